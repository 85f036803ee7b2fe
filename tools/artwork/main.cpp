// orbitone-artwork: paints the three panel images and their 2x renderings (name@2x.png). Usage:
// orbitone-artwork <output folder> (the committed copies live in resources/orbitone2_gfx/).
#include <cairo.h>

#include <cstdio>
#include <string>

#include "tools/artwork/BackgroundArtwork.h"
#include "tools/artwork/KnobArtwork.h"
#include "tools/artwork/PngWriter.h"
#include "tools/artwork/RadarArtwork.h"

namespace {
// Takes ownership of the surface: it is destroyed whether or not the write succeeded, so the
// caller must not use it afterwards, and a failed write is only reported here, not fatal.
bool save(cairo_surface_t* surface, const std::string& path) {
    const bool ok = artwork::writeRgbaPng(surface, path);
    cairo_surface_destroy(surface);
    if (!ok) std::fprintf(stderr, "orbitone-artwork: cannot write %s\n", path.c_str());
    return ok;
}
}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: orbitone-artwork <output folder>\n");
        return 2;
    }
    const std::string folder = argv[1];
    bool ok = true;
    for (const double scale : {1.0, 2.0}) {
        const std::string suffix = scale == 1 ? ".png" : "@2x.png";
        // The call comes before "&& ok" so each image is still painted and saved after an earlier
        // failure; ok ends false if any of the six writes failed, and the process then exits with
        // 1.
        ok = save(artwork::paintRadar(scale), folder + "/radar" + suffix) && ok;
        ok = save(artwork::paintBackground(scale), folder + "/bg" + suffix) && ok;
        ok = save(artwork::paintKnob(scale), folder + "/sliderknob" + suffix) && ok;
    }
    return ok ? 0 : 1;
}
