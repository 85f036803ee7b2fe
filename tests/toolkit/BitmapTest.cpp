/*
 * Checks the embedded image resources and the bitmap class: which resource ids hold PNG data, the
 * sizes they decode to, drawing at 1x and 2x scale, transparency, alpha-blended and offset
 * drawing, and loading from files and memory. A 2x rendering sits at its image's id plus
 * kDataResourceAt2x, and a CBitmap built from an image id carries that rendering too.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "editor/vstgui/CBitmap.h"
#include "editor/vstgui/COffscreenContext.h"
#include "resources/DataResources.h"

using namespace VSTGUI;

TEST(DataResources, TheThreeImagesAndTheir2xRenderingsAreEmbeddedAsPngAndNothingElse) {
    // Each of ids 0 to 2 and its 2x counterpart must be found.
    for (int id : {0, 1, 2, kDataResourceAt2x, kDataResourceAt2x + 1, kDataResourceAt2x + 2}) {
        const unsigned char* bytes = nullptr;
        size_t size = 0;
        ASSERT_TRUE(findDataResource(id, &bytes, &size)) << id;
        // A PNG file opens with an 8-byte signature whose bytes 1 to 3 spell PNG, so more than 8
        // bytes are needed and those three are compared.
        ASSERT_GT(size, 8u);
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes) + 1, 3), "PNG");
    }
    const unsigned char* bytes = nullptr;
    size_t size = 0;
    // Ids just past each range and a negative id find nothing.
    EXPECT_FALSE(findDataResource(3, &bytes, &size));
    EXPECT_FALSE(findDataResource(kDataResourceAt2x + 3, &bytes, &size));
    EXPECT_FALSE(findDataResource(-1, &bytes, &size));
}

TEST(Bitmap, ResourceImagesDecodeAtTheirPanelSizes) {
    const struct {
        int id;
        double width, height;
    } expected[] = {{0, 500, 500}, {1, 1130, 540}, {2, 32, 15}};
    for (const auto& e : expected) {
        CBitmap bitmap(CResourceDescription(e.id));
        EXPECT_EQ(bitmap.getWidth(), e.width) << e.id;
        EXPECT_EQ(bitmap.getHeight(), e.height) << e.id;
    }
    CBitmap missing(CResourceDescription(7));
    EXPECT_EQ(missing.getWidth(), 0);
    EXPECT_TRUE(missing.loadFromResource(CResourceDescription("no such name")));
    EXPECT_EQ(missing.getHeight(), 0);
}

// A resource brings its 2x rendering: drawn at 2 its pixels are that rendering's, at 1 the image's own.
TEST(Bitmap, AtTwoAResourceDrawsIts2xRenderingPixelForPixel) {
    CBitmap knob(CResourceDescription(2));
    ASSERT_TRUE(knob.hasDenserRendering());
    EXPECT_EQ(knob.getWidth(), 32);
    const unsigned char* bytes = nullptr;
    size_t size = 0;
    ASSERT_TRUE(findDataResource(kDataResourceAt2x + 2, &bytes, &size));
    CBitmap rendering;
    ASSERT_TRUE(rendering.loadFromMemory(bytes, size));
    ASSERT_EQ(rendering.getWidth(), 64);
    for (const double scale : {1.0, 2.0}) {
        // The target is 32 x 15 in logical units, so at scale 2 its pixel grid is 64 x 30. The
        // loops therefore walk 15 * scale rows of 32 * scale pixels. At 2 they compare against the
        // 64-pixel-wide rendering, and at 1 against the image itself.
        COffscreenContext target(nullptr, 32, 15, kBlackCColor, scale);
        knob.draw(&target, CRect(0, 0, 32, 15));
        const CBitmap& expected = scale == 1 ? knob : rendering;
        for (int y = 0; y < 15 * scale; ++y) {
            for (int x = 0; x < 32 * scale; ++x) {
                CColor got, want;
                ASSERT_TRUE(target.getBitmap()->readPixel(x, y, got));
                ASSERT_TRUE(expected.readPixel(x, y, want));
                ASSERT_EQ(got, want) << scale << ": " << x << ", " << y;
            }
        }
    }
}

TEST(Bitmap, KnobImageHasTransparentPixels) {
    CBitmap knob(CResourceDescription(2));
    CColor corner;
    ASSERT_TRUE(knob.readPixel(31, 0, corner));
    EXPECT_EQ(corner.alpha, 0);
    CColor body;
    ASSERT_TRUE(knob.readPixel(13, 7, body));
    EXPECT_EQ(body.alpha, 255);
}

TEST(Bitmap, AlphaBlendAt128DrawsHalfOpaqueAnd255Copies) {
    COffscreenContext source(nullptr, 20, 20);
    source.setFillColor(CColor{255, 0, 0, 255});
    source.fillRect(CRect(0, 0, 10, 20));
    source.setFillColor(CColor{0, 0, 255, 255});
    source.fillRect(CRect(10, 0, 20, 20));
    CBitmap* image = source.getBitmap();

    COffscreenContext half(nullptr, 40, 40);
    // Destination (5, 5)-(15, 15) takes the source from (0, 0), so pixel (7, 7) comes from source
    // (2, 2) in the red left half; at 128 it arrives about half opaque with red kept at 255.
    image->drawAlphaBlend(&half, CRect(5, 5, 15, 15), CPoint(0, 0), 128);
    CColor c;
    ASSERT_TRUE(half.getBitmap()->readPixel(7, 7, c));
    EXPECT_NEAR(c.alpha, 128, 1);
    EXPECT_EQ(c.red, 255);

    COffscreenContext full(nullptr, 40, 40);
    // With offset (2, 3) the destination (5, 5)-(10, 10) lands on pixels (7, 8) up to but not
    // including (12, 13): both inner corners read blue, while (12, 13) and (6, 7) just outside
    // stay transparent.
    full.setOffset(CPoint(2, 3));
    // The source area starts at (10, 0): the blue half, unscaled, only 5 x 5 of it.
    image->draw(&full, CRect(5, 5, 10, 10), CPoint(10, 0));
    ASSERT_TRUE(full.getBitmap()->readPixel(7, 8, c));
    EXPECT_EQ(c, (CColor{0, 0, 255, 255}));
    ASSERT_TRUE(full.getBitmap()->readPixel(11, 12, c));
    EXPECT_EQ(c, (CColor{0, 0, 255, 255}));
    ASSERT_TRUE(full.getBitmap()->readPixel(12, 13, c));
    EXPECT_EQ(c.alpha, 0);
    ASSERT_TRUE(full.getBitmap()->readPixel(6, 7, c));
    EXPECT_EQ(c.alpha, 0);

    image->drawAlphaBlend(nullptr, CRect(0, 0, 5, 5), CPoint(), 128);  // no context: nothing
}

TEST(Bitmap, FileLoadingDecodesPngAndRejectsOtherFiles) {
    COffscreenContext ctx(nullptr, 7, 3);
    ctx.setFillColor(CColor{10, 20, 30, 255});
    ctx.fillRect(CRect(0, 0, 7, 3));
    // The file is written to the test temporary directory, read back, then deleted so the second
    // load fails.
    const std::string path = ::testing::TempDir() + "toolkit_bitmap_test.png";
    ASSERT_TRUE(ctx.getBitmap()->writePng(path.c_str()));
    CBitmap loaded;
    EXPECT_TRUE(loaded.loadFromFile(path.c_str()));
    EXPECT_EQ(loaded.getWidth(), 7);
    EXPECT_EQ(loaded.getHeight(), 3);
    std::remove(path.c_str());
    // A failed load leaves the bitmap empty, width 0, rather than keeping the earlier 7 x 3 image.
    EXPECT_FALSE(loaded.loadFromFile(path.c_str()));
    EXPECT_EQ(loaded.getWidth(), 0);
    EXPECT_FALSE(loaded.loadFromFile(nullptr));
    const unsigned char junk[] = {1, 2, 3, 4};
    EXPECT_FALSE(loaded.loadFromMemory(junk, sizeof junk));
}
