/*
 * Keeps one platform image and, for numbered resources, an optional 2x rendering. Every load first
 * disposes and then adopts, which records the pixel size and derives the size in units from it.
 * The draw, blend and opaque-copy calls all end in drawArea. drawArea pays the context's owed
 * background, maps the destination to device pixels, picks a rendering and hands the rest to the
 * platform backend.
 */
#include "editor/vstgui/CBitmap.h"

#include <cmath>

#include "editor/vstgui/CDrawContext.h"
#include "editor/vstgui/ImageSizeLimit.h"
#include "resources/DataResources.h"

namespace VSTGUI {

namespace {
// Truncates towards zero as a cast does, but a non-finite value gives 0 and magnitudes past 1e9
// are clamped, so the cast stays defined.
int32_t toPixels(double v) {
    if (!std::isfinite(v)) return 0;
    if (v > 1e9) return 1000000000;
    if (v < -1e9) return -1000000000;
    return static_cast<int32_t>(v);
}
}  // namespace

CBitmap::CBitmap() = default;

CBitmap::CBitmap(const CResourceDescription& description) {
    loadFromResource(description);
}

CBitmap::CBitmap(CCoord width, CCoord height, double density) {
    if (!std::isfinite(density) || density <= 0) density = 1;
    // At density 1 the size is truncated; otherwise it is rounded, e.g. width 100.3 at density 1.5
    // gives round(150.45) = 150 pixels; negative sizes become 0 below.
    const int32_t w = density == 1 ? toPixels(width) : toPixels(std::round(width * density));
    const int32_t h = density == 1 ? toPixels(height) : toPixels(std::round(height * density));
    adopt(platformCreateEmpty(w > 0 ? w : 0, h > 0 ? h : 0), density);
}

CBitmap::~CBitmap() {
    dispose();
}

void CBitmap::draw(CDrawContext* context, const CRect& dest, const CPoint& offset) {
    drawAlphaBlend(context, dest, offset, 255);
}

void CBitmap::drawTransparent(CDrawContext* context, const CRect& dest, const CPoint& offset) {
    drawAlphaBlend(context, dest, offset, 255);
}

void CBitmap::drawAlphaBlend(CDrawContext* context, const CRect& dest, const CPoint& offset, uint8_t alpha) {
    drawArea(context, dest, offset, alpha, false);
}

void CBitmap::copyOpaque(CDrawContext* context, const CRect& dest, const CPoint& offset) {
    drawArea(context, dest, offset, 255, true);
}

bool CBitmap::isOpaque() const {
    return image_ && platformIsOpaque();
}

void CBitmap::drawArea(CDrawContext* context, const CRect& dest, const CPoint& offset, uint8_t alpha,
                       bool replace) {
    if (!image_ || !context || !context->getPlatform()) return;
    // A background the context still owes must be painted first, or it would later cover the
    // image.
    context->payOwedBackground();
    const double scale = context->getScale();
    const CPoint& origin = context->getOffset();
    // Unscaled path: destination, context origin and source offset are each truncated to whole
    // pixels, and pixels are copied at zoom 1.
    if (scale == 1 && density_ == 1) {
        const int32_t left = toPixels(dest.left);
        const int32_t top = toPixels(dest.top);
        const int32_t width = toPixels(dest.right) - left;
        const int32_t height = toPixels(dest.bottom) - top;
        if (width <= 0 || height <= 0) return;
        platformDraw(image_, context, left + toPixels(origin.x), top + toPixels(origin.y), width, height,
                     toPixels(offset.x), toPixels(offset.y), 1, alpha, replace);
        return;
    }
    if (!std::isfinite(offset.x) || !std::isfinite(offset.y)) return;
    // The origin is added before rounding, so views that share an edge share its device pixel: at
    // scale 1.5, left 10 and right 13 give 15 and round(19.5) = 20, width 5.
    const int32_t left = context->devicePixel(dest.left + origin.x);
    const int32_t top = context->devicePixel(dest.top + origin.y);
    const int32_t width = context->devicePixel(dest.right + origin.x) - left;
    const int32_t height = context->devicePixel(dest.bottom + origin.y) - top;
    if (width <= 0 || height <= 0) return;
    // The least dense rendering at or above the scale, else the densest there is.
    const Platform* image = image_;
    double density = density_;
    if (denser_) {
        const bool ownEnough = density_ >= scale;
        const bool denserEnough = kDenserDensity >= scale;
        // Both enough: the smaller density; neither: the larger; else the one that is. Scale 1.5,
        // own density 1: only the 2x rendering is enough, so it is used; scale 1: both are, and
        // own (1) is smaller.
        const bool useDenser = ownEnough == denserEnough
                                   ? (ownEnough ? kDenserDensity < density_ : kDenserDensity > density_)
                                   : denserEnough;
        if (useDenser) {
            image = denser_;
            density = kDenserDensity;
        }
    }
    // zoom is device pixels per image pixel, e.g. scale 1.5 on the 2x rendering gives 0.75, a
    // scale-down. The offset is in units, so it is multiplied by the density, and it is rounded
    // only at zoom 1 so whole pixels are copied.
    const double zoom = scale / density;
    double srcX = offset.x * density;
    double srcY = offset.y * density;
    if (zoom == 1) {
        srcX = std::round(srcX);
        srcY = std::round(srcY);
    }
    platformDraw(image, context, left, top, width, height, srcX, srcY, zoom, alpha, replace);
}

void CBitmap::dispose() {
    if (image_) platformFree(image_);
    image_ = nullptr;
    if (denser_) platformFree(denser_);
    denser_ = nullptr;
    density_ = 1;
    pixelWidth_ = 0;
    pixelHeight_ = 0;
    noAlpha_ = false;
    width_ = 0;
    height_ = 0;
}

bool CBitmap::loadFromResource(const CResourceDescription& description) {
    dispose();
    resourceDescription_ = description;
    // Only integer resources with an id below kDataResourceAt2x look for a 2x rendering, at id +
    // kDataResourceAt2x; the answer is true even when decoding failed.
    if (adopt(platformDecodeResource(description)) &&
        description.type == CResourceDescription::kIntegerType && description.id >= 0 &&
        description.id < kDataResourceAt2x)
        adoptDenser(platformDecodeResource(CResourceDescription(description.id + kDataResourceAt2x)));
    return true;
}

bool CBitmap::unload() {
    dispose();
    return false;
}

bool CBitmap::loadFromFile(const char* path) {
    dispose();
    // A null path or a file over the size limit is refused before decoding; the dispose above
    // leaves the bitmap empty on any failure.
    return path && !pngFileExceedsSizeLimit(path) && adopt(platformDecodeFile(path));
}

bool CBitmap::loadFromMemory(const unsigned char* bytes, size_t size) {
    dispose();
    return bytes && size > 0 && !pngExceedsSizeLimit(bytes, size) && adopt(platformDecodeMemory(bytes, size));
}

bool CBitmap::readPixel(int32_t x, int32_t y, CColor& color) const {
    // Bounds are the own rendering's pixel size, not units and not the 2x rendering.
    if (!image_ || x < 0 || y < 0 || x >= pixelWidth_ || y >= pixelHeight_) return false;
    return platformReadPixel(x, y, color);
}

bool CBitmap::writePng(const char* path) const {
    return image_ && path && platformWritePng(path);
}

bool CBitmap::adopt(Platform* image, double density) {
    if (!image) return false;
    image_ = image;
    density_ = density;
    platformSize(image, pixelWidth_, pixelHeight_);
    // Units are pixels over density, e.g. 300 pixels at density 1.5 make 200 units.
    width_ = density == 1 ? pixelWidth_ : pixelWidth_ / density;
    height_ = density == 1 ? pixelHeight_ : pixelHeight_ / density;
    return true;
}

void CBitmap::adoptDenser(Platform* image) {
    if (!image) return;
    int32_t w = 0;
    int32_t h = 0;
    platformSize(image, w, h);
    // A rendering of another picture would draw that picture at the scale: it is not taken.
    if (std::abs(w - pixelWidth_ * kDenserDensity) > 1 || std::abs(h - pixelHeight_ * kDenserDensity) > 1) {
        platformFree(image);
        return;
    }
    denser_ = image;
}

}  // namespace VSTGUI
