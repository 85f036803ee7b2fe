#pragma once

#include <cairo.h>

namespace artwork {

// 1130 x 540: the panel with troughs under the controls, headings, product name and meter scale.
// scale: pixels per unit (1 for the panel's own images, 2 for their 2x renderings).
cairo_surface_t* paintBackground(double scale = 1);

}  // namespace artwork
