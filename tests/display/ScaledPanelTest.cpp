// The panel painted at 2 device pixels per panel pixel: twice the size, the radar's rim and centre, a
// control's knob and a text's baseline at twice their places, and the text drawn at the device
// resolution, not the 1x frame enlarged.
#include <cmath>
#include <functional>
#include <vector>

#include "editor/vstgui/CBitmap.h"
#include "editor/vstgui/COffscreenContext.h"
#include "tests/display/PanelFixture.h"

namespace {

int brightness(const VSTGUI::CColor& c) {
    return (c.red + c.green + c.blue) / 3;
}

class ScaledPanel : public PanelFixture {
  protected:
    using Test = std::function<bool(const VSTGUI::CColor&)>;

    // Along the row y (panel pixels) from x0 on, the first device pixel the test holds for; -1 if none.
    int firstInRow(int x0, int x1, int y, const Test& test) const {
        const int row = static_cast<int>(y * scale);
        for (int x = static_cast<int>(x0 * scale); x < x1 * scale; ++x)
            if (test(pixel(x, row))) return x;
        return -1;
    }
    // The lowest device row of the panel rectangle with a pixel the test holds for; -1 if none.
    int lastRowIn(int x0, int y0, int x1, int y1, const Test& test) const {
        for (int y = static_cast<int>(y1 * scale) - 1; y >= y0 * scale; --y)
            for (int x = static_cast<int>(x0 * scale); x < x1 * scale; ++x)
                if (test(pixel(x, y))) return y;
        return -1;
    }

    // The highest such row.
    int firstRowIn(int x0, int y0, int x1, int y1, const Test& test) const {
        for (int y = static_cast<int>(y0 * scale); y < y1 * scale; ++y)
            for (int x = static_cast<int>(x0 * scale); x < x1 * scale; ++x)
                if (test(pixel(x, y))) return y;
        return -1;
    }

    struct Landmarks {
        int rimLeft, centreLeft, knobLeft, textBaseline, textTop;
    };
    Landmarks landmarks() const {
        const Test rim = [](const VSTGUI::CColor& c) { return c.green > 120 && c.red < 100; };
        const Test bright = [](const VSTGUI::CColor& c) { return brightness(c) > 170; };
        // The rim crosses the radar's middle row at its left; the centre's ring lies beyond the
        // crossing lines, from x 260 on; control 1's knob is the brightest thing in its row; the label
        // "Send To C" (control 8's row, no descenders) has its baseline on its lowest ink.
        return {firstInRow(0, 100, 270, rim), firstInRow(258, 300, 270, rim),
                firstInRow(780, 1050, 107, bright), lastRowIn(620, 265, 765, 290, bright),
                firstRowIn(620, 265, 765, 290, bright)};
    }
};

TEST_F(ScaledPanel, AtTwoTheLandmarksAreAtTwiceTheirPlacesAndTextIsDrawnAtTheDeviceResolution) {
    frame(-10, -10, 0);
    const Landmarks at1 = landmarks();
    std::vector<VSTGUI::CColor> oneX;
    for (int y = 0; y < 540; ++y)
        for (int x = 0; x < 1130; ++x) oneX.push_back(pixel(x, y));

    scale = 2;
    frame(-10, -10, 0);
    EXPECT_EQ(context->getBitmap()->getWidth(), 1130);
    VSTGUI::CColor beyond;
    EXPECT_TRUE(context->getBitmap()->readPixel(2259, 1079, beyond));
    EXPECT_FALSE(context->getBitmap()->readPixel(2260, 1079, beyond));
    const Landmarks at2 = landmarks();
    for (const auto& mark :
         {std::make_pair(at1.rimLeft, at2.rimLeft), std::make_pair(at1.centreLeft, at2.centreLeft),
          std::make_pair(at1.knobLeft, at2.knobLeft), std::make_pair(at1.textBaseline, at2.textBaseline),
          std::make_pair(at1.textTop, at2.textTop)}) {
        ASSERT_GE(mark.first, 0);
        // Within a device pixel of twice the place, either side of the doubled panel pixel.
        EXPECT_NEAR(mark.second, 2 * mark.first + 0.5, 1.5) << "1x at " << mark.first;
    }

    // The labels' column: the 1x frame with each pixel doubled would match the 2x frame nearly
    // everywhere; glyphs drawn at the resolution differ from it along every edge.
    int differing = 0;
    for (int y = 200; y < 2 * 345; ++y)
        for (int x = 2 * 620; x < 2 * 765; ++x)
            differing += std::abs(brightness(pixel(x, y)) - brightness(oneX[(y / 2) * 1130 + x / 2])) > 40;
    EXPECT_GT(differing, 1000);
}

}  // namespace
