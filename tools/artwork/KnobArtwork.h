#pragma once

#include <cairo.h>

namespace artwork {

// 32 x 15: the slider knob; its body is the 26 pixels the display's travel arithmetic assumes.
// scale: pixels per unit (1 for the panel's own images, 2 for their 2x renderings).
cairo_surface_t* paintKnob(double scale = 1);

}  // namespace artwork
