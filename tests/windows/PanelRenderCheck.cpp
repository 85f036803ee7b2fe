// The panel painted through GDI+ into an offscreen image, from the DATA resources linked into this
// program, checked at the places the Linux panel tests check. Wine's GDI+ does not anti-alias fills,
// so only solid interiors and whole-pixel colours are compared.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "editor/vstgui/CBitmap.h"
#include "resources/DataResources.h"
#include "tests/windows/PanelRender.h"

namespace {

// These checks pass this mouse-flags value to frame for a held left button; 0 means no button.
constexpr double kLeft = 1;

}  // namespace

TEST(PanelRender, Artwork) {
    PanelRender panel;
    // The mouse at (-100, -100) lies outside the panel, so no control reacts to it.
    panel.frame(-100, -100, 0);
    // Expected pixels come from decoding the same resource the panel draws, not from fixed
    // colours.
    VSTGUI::CBitmap background(VSTGUI::CResourceDescription(1));
    EXPECT_EQ(static_cast<double>(background.getWidth()), static_cast<double>(1130))
        << "resource 1 decodes 1130 wide";
    EXPECT_EQ(static_cast<double>(background.getHeight()), static_cast<double>(540))
        << "resource 1 decodes 540 high";
    VSTGUI::CBitmap radar(VSTGUI::CResourceDescription(0));
    EXPECT_EQ(static_cast<double>(radar.getWidth()), static_cast<double>(500))
        << "resource 0 decodes 500 wide";
    int matching = 0, compared = 0;
    // These four points near the corners and the bottom edge are the ones the check expects to
    // show only background.
    for (const auto& p :
         {std::make_pair(5, 5), std::make_pair(1120, 5), std::make_pair(5, 535), std::make_pair(700, 530)}) {
        VSTGUI::CColor expected;
        background.readPixel(p.first, p.second, expected);
        ++compared;
        matching += panel.pixel(p.first, p.second) == expected ? 1 : 0;
    }
    EXPECT_EQ(matching, compared) << "background image shows outside the radar and controls";
}

TEST(PanelRender, Knob) {
    PanelRender panel;
    panel.setSlider(6, 30);
    const double x = 770 + 13 + 126;
    // This first frame moves the mouse there with no button, so the next frame, with kLeft, is
    // seen as a press at the same spot.
    panel.frame(x, 227, 0);
    panel.frame(x, 227, kLeft);
    // The slider was set to 30 beforehand, so reading 0 shows that the press itself changed it.
    EXPECT_EQ(static_cast<double>(panel.fx().sliders[6]), static_cast<double>(0))
        << "a press on the zone control sets its middle";
    VSTGUI::CBitmap knob(VSTGUI::CResourceDescription(2));
    EXPECT_EQ(static_cast<double>(knob.getWidth()), static_cast<double>(32)) << "resource 2 decodes 32 wide";
    int compared = 0, matching = 0;
    for (int kx = 0; kx < 32; ++kx) {
        VSTGUI::CColor expected;
        knob.readPixel(kx, 7, expected);
        // Only fully opaque knob pixels are compared, because partly transparent ones blend with
        // whatever lies beneath them.
        if (expected.alpha != 255) continue;
        ++compared;
        // Row 7 of the knob image is compared with panel row 228, and image column kx with panel
        // column 897 + kx.
        matching += panel.pixel(897 + kx, 228) == expected ? 1 : 0;
    }
    // Requiring more than 10 compared pixels keeps the check from passing on a row with almost no
    // opaque pixels.
    EXPECT_TRUE(compared > 10 && matching == compared)
        << "the knob image is drawn with its left edge at x 897"
        << ": " << std::to_string(matching) + " of " + std::to_string(compared) + " opaque pixels match";
}

// At 2 the knob is its 2x rendering (resource 102), pixel for pixel, at twice its place.
TEST(PanelRender, KnobAt2x) {
    PanelRender panel(2);
    panel.setSlider(6, 30);
    const double x = 770 + 13 + 126;
    panel.frame(x, 227, 0);
    panel.frame(x, 227, kLeft);
    const unsigned char* bytes = nullptr;
    size_t size = 0;
    ASSERT_TRUE(findDataResource(kDataResourceAt2x + 2, &bytes, &size)) << "the knob's 2x rendering";
    VSTGUI::CBitmap rendering;
    ASSERT_TRUE(rendering.loadFromMemory(bytes, size));
    int compared = 0, matching = 0;
    for (int kx = 0; kx < 64; ++kx) {
        VSTGUI::CColor expected;
        // Row 14 of the 2x image is compared with panel row 456 (2 * 228), and column kx with
        // panel column 1794 + kx.
        rendering.readPixel(kx, 14, expected);
        if (expected.alpha != 255) continue;
        ++compared;
        matching += panel.pixel(2 * 897 + kx, 2 * 228) == expected ? 1 : 0;
    }
    EXPECT_TRUE(compared > 20 && matching == compared)
        << "the knob's 2x rendering is drawn with its left edge at x 1794"
        << ": " << std::to_string(matching) + " of " + std::to_string(compared) + " opaque pixels match";
}

TEST(PanelRender, RadarDots) {
    PanelRender panel;
    // Without artwork, everything DoGfx does not draw stays transparent, so the dot colours are
    // read unblended.
    panel.withoutArtwork();
    panel.setSlider(12, 1);  // two inputs
    TQuillEffect& fx = panel.fx();
    // In this check pos is read back as a target dot and shown as a current dot. The expected
    // centres below fit 20 + 500 * value on both axes: 0.25 gives 145, 0.75 gives 395 and 0.5
    // gives 270.
    fx.var.ch[0].posX = 0.25;
    fx.var.ch[0].posY = 0.25;
    fx.var.ch[0].shownX = 0.75;
    fx.var.ch[0].shownY = 0.5;
    fx.var.ch[1].posX = 0.1;
    fx.var.ch[1].posY = 0.9;
    fx.var.ch[1].shownX = 0.6;
    fx.var.ch[1].shownY = 0.8;
    panel.frame(-100, -100, 0);
    const struct {
        int x, y;
        VSTGUI::CColor color;
        const char* what;
    } dots[] = {{145, 145, {0, 255, 0, 255}, "CH1 target dot"},
                {395, 270, {0, 191, 0, 255}, "CH1 current dot"},
                {70, 470, {255, 0, 0, 255}, "CH2 target dot"},
                {320, 420, {191, 0, 0, 255}, "CH2 current dot"}};
    for (const auto& d : dots)
        EXPECT_TRUE(panel.pixel(d.x, d.y) == d.color) << d.what << ": " << describe(panel.pixel(d.x, d.y));
}

TEST(PanelRender, Meters) {
    PanelRender panel;
    panel.withoutArtwork();
    // The left input is at 1.0, the right input is above full scale at 1.2, and the first output
    // is at 0.5.
    panel.fx().var.inPeakL = 1.0;
    panel.fx().var.inPeakR = 1.2;
    panel.fx().var.outPeak[0] = 0.5;
    panel.frame(-100, -100, 0);
    const VSTGUI::CColor belowFullScale{0, 229, 0, 204};
    EXPECT_TRUE(colorNear(panel.pixel(538, 31), belowFullScale)) << "input meter top"
                                                                 << ": " << describe(panel.pixel(538, 31));
    EXPECT_TRUE(colorNear(panel.pixel(538, 529), belowFullScale)) << "input meter bottom"
                                                                  << ": " << describe(panel.pixel(538, 529));
    // A transparent pixel in row 30 shows that the input bar ends at row 31.
    EXPECT_EQ(static_cast<int>(panel.pixel(538, 30).alpha), 0) << "input meter stops at y 31";
    EXPECT_TRUE(colorNear(panel.pixel(543, 31), VSTGUI::CColor{255, 51, 51, 204}))
        << "full-scale meter colour"
        << ": " << describe(panel.pixel(543, 31));
    EXPECT_TRUE(colorNear(panel.pixel(559, 178), VSTGUI::CColor{0, 229, 229, 204}))
        << "output meter height"
        << ": " << describe(panel.pixel(559, 178));
    EXPECT_EQ(static_cast<int>(panel.pixel(559, 177).alpha), 0) << "output meter top edge";
}

// The frame cache against full frames: the same moves on two panels, every pixel compared; at 1 and 2
// device pixels per panel pixel.
TEST(PanelRender, CachedFrames) {
    // Both scales run the same sequence, so the cached and full drawing paths are compared at 1x
    // and at 2x.
    for (const double scale : {1.0, 2.0}) {
        PanelRender cached(scale);
        PanelRender full(scale);
        // Only this panel turns the cache off; the other keeps its default setting.
        full.useFrameCache(false);
        std::string difference;
        int frames = 0;
        for (PanelRender* panel : {&cached, &full}) {
            // Identical slider settings on both panels before any frame leave the cache as the
            // only difference between them.
            panel->setSlider(12, 1);
            panel->setSlider(20, 1);
            panel->setSlider(22, 0.6);
        }
        // The loop stops at the first frame that differs, so frames counts the frames painted up
        // to and including that one.
        for (int i = 0; i < 8 && difference.empty(); ++i) {
            for (PanelRender* panel : {&cached, &full}) {
                TQuillEffect& fx = panel->fx();
                // Channel 1 moves 0.4 radians per frame around a circle of radius 0.3 about the
                // centre, so i = 0 puts it at (0.8, 0.5).
                fx.var.ch[0].shownX = 0.5 + 0.3 * std::cos(0.4 * i);
                fx.var.ch[0].shownY = 0.5 + 0.3 * std::sin(0.4 * i);
                fx.var.ch[1].shownX = 0.2 + 0.05 * i;
                fx.var.inPeakL = 0.1 * i;
                fx.var.outPeak[3] = 1.1 - 0.1 * i;
                // A drag along the Smoothing control from the fourth frame on.
                panel->frame(800 + 20 * i, 247, i >= 3 ? 1 : 0);
            }
            difference = cached.firstDifference(full);
            ++frames;
        }
        EXPECT_TRUE(difference.empty())
            << "at " + std::to_string(scale) + ": cached frames equal full frames (" +
                   std::to_string(frames) + " frames)"
            << ": " << difference;
    }
}
