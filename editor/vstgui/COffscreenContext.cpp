/*
 * Builds a drawing context on a bitmap it creates and owns, after turning non-finite extents and
 * bad scales into usable values. The destructor releases that bitmap. Copies into another context
 * go through the bitmap's own draw or opaque copy.
 */
#include "editor/vstgui/COffscreenContext.h"

#include <cmath>

#include "editor/vstgui/CBitmap.h"

namespace VSTGUI {

namespace {
// A NaN or infinite extent becomes 0, so the bitmap and the clip are sized from finite numbers.
double finiteOrZero(double v) {
    return std::isfinite(v) ? v : 0;
}
}  // namespace

COffscreenContext::COffscreenContext(CFrame* frame, CCoord width, CCoord height, const CColor& background,
                                     double scale)
    : CDrawContext(frame, nullptr, nullptr),
      width_(finiteOrZero(width)),
      height_(finiteOrZero(height)),
      backgroundColor_(background) {
    // A NaN, infinite, zero or negative scale falls back to 1; for example -2 becomes 1.
    if (!std::isfinite(scale) || scale <= 0) scale = 1;
    bitmap_ = new CBitmapForOC(width_, height_, scale);
    attachToBitmap(bitmap_);
    setScale(scale);
    // A negative extent puts that edge at the origin instead.
    setInitialClip(CRect(std::fmin(0.0, width_), std::fmin(0.0, height_), std::fmax(0.0, width_),
                         std::fmax(0.0, height_)));
}

COffscreenContext::~COffscreenContext() {
    if (bitmap_) bitmap_->forget();
    bitmap_ = nullptr;
}

CBitmap* COffscreenContext::getBitmap() const {
    return bitmap_;
}

void COffscreenContext::copyFrom(CDrawContext* target, const CRect& dest, const CPoint& offset) {
    if (bitmap_) bitmap_->draw(target, dest, offset);
}

void COffscreenContext::copyOpaqueFrom(CDrawContext* target, const CRect& dest, const CPoint& offset) {
    if (bitmap_) bitmap_->copyOpaque(target, dest, offset);
}

}  // namespace VSTGUI
