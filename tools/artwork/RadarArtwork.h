#pragma once

#include <cairo.h>

namespace artwork {

// 500 x 500: the listening field seen from above, front at the top.
// scale: pixels per unit (1 for the panel's own images, 2 for their 2x renderings).
cairo_surface_t* paintRadar(double scale = 1);

}  // namespace artwork
