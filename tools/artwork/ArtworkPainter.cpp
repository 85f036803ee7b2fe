/*
 * Small Cairo helpers. createImage makes an ARGB32 image whose pixel size is the unit size times
 * scale, rounded. createPainter makes a context that draws in units on that image. The path and
 * text helpers draw with whatever source is current. Callers own the returned surface and context.
 */
#include "tools/artwork/ArtworkPainter.h"

#include <cmath>

namespace artwork {

cairo_surface_t* createImage(int width, int height, double scale) {
    // Rounding is to the nearest pixel with halves going up, so 32 x 15 units at 1.5 give 48 x 23
    // pixels.
    return cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(std::lround(width * scale)),
                                      static_cast<int>(std::lround(height * scale)));
}

cairo_t* createPainter(cairo_surface_t* image, double scale) {
    cairo_t* cr = cairo_create(image);
    // At 1 the context is left as it always was, so that the 1x images stay as committed.
    if (scale != 1) cairo_scale(cr, scale, scale);
    return cr;
}

void setRgb(cairo_t* cr, double r, double g, double b, double a) {
    cairo_set_source_rgba(cr, r, g, b, a);
}

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double radius) {
    const double pi = 3.14159265358979323846;
    // A new sub-path keeps the first arc from being joined to an earlier current point.
    cairo_new_sub_path(cr);
    // Each cairo_arc is joined by a straight line to the end of the one before, and those lines
    // form the straight sides, running clockwise from the top-right corner.
    cairo_arc(cr, x + w - radius, y + radius, radius, -pi / 2, 0);
    cairo_arc(cr, x + w - radius, y + h - radius, radius, 0, pi / 2);
    cairo_arc(cr, x + radius, y + h - radius, radius, pi / 2, pi);
    cairo_arc(cr, x + radius, y + radius, radius, pi, 3 * pi / 2);
    cairo_close_path(cr);
}

void centredText(cairo_t* cr, const char* text, double cx, double baseline) {
    cairo_text_extents_t e;
    cairo_text_extents(cr, text, &e);
    // Subtracting x_bearing centres the inked extent of the text, rather than its advance origin,
    // on cx.
    cairo_move_to(cr, cx - e.x_bearing - e.width / 2, baseline);
    cairo_show_text(cr, text);
}

}  // namespace artwork
