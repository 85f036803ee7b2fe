/*
 * Keeps the drawing state (clip, offset, colours, pen, font, scale) and turns each call into
 * device coordinates for the platform hooks. Setters skip unchanged values and count each real
 * change. Every drawing call first pays a background fill the damage tracker may owe, so deferred
 * fills land beneath what is drawn. The clip is stored shifted by the offset and handed back
 * unshifted.
 */
#include "editor/vstgui/CDrawContext.h"

#include <cmath>
#include <vector>

#include "editor/vstgui/CFontDesc.h"
#include "editor/vstgui/CFrame.h"
#include "editor/vstgui/PaintDamage.h"

namespace VSTGUI {

namespace {
// Polygons up to this many points are converted without touching the heap.
constexpr int32_t kPolygonStackPoints = 30;

bool isFinite(const CPoint& p) {
    return std::isfinite(p.x) && std::isfinite(p.y);
}
bool isFinite(const CRect& r) {
    return std::isfinite(r.left) && std::isfinite(r.top) && std::isfinite(r.right) && std::isfinite(r.bottom);
}
// Towards zero, as a cast does, but saturating: a cast of a value outside int32_t is undefined.
int32_t toInt(double v) {
    // The bound is 2^29. NaN fails the first test and so maps to the negative bound.
    constexpr double kLimit = 1 << 29;
    if (!(v > -kLimit)) return -static_cast<int32_t>(kLimit);
    if (v > kLimit) return static_cast<int32_t>(kLimit);
    return static_cast<int32_t>(v);
}
}  // namespace

CDrawContext::CDrawContext(CFrame* frame, void* systemContext, void* window)
    : frame_(frame), window_(window) {
    // Without a frame the clip is 1000 x 1000 units, as resetClipRect also gives.
    clip_ = frame ? frame->getViewSize() : CRect(0, 0, 1000, 1000);
    font_ = kSystemFont;
    // The context holds a reference on its font, dropped on replacement and in the destructor.
    if (font_) font_->remember();
    // Without a system context there is no target until attachToBitmap; every drawing call checks
    // platformHasTarget.
    if (!systemContext) return;
    platformCreate(systemContext);
    // A window's context draws at the window's scale.
    if (frame) setScale(frame->getScale());
}

CDrawContext::~CDrawContext() {
    if (font_) font_->forget();
    platformDestroy();
}

// Any earlier platform state is destroyed first, so a context can be pointed at another bitmap.
void CDrawContext::attachToBitmap(CBitmap* bitmap) {
    platformDestroy();
    platformCreateForBitmap(bitmap);
}

void CDrawContext::payOwedBackground() {
    if (damage_ == nullptr || !damage_->owesFill()) return;
    // takeFill clears the debt before drawRect below, which pays again and so finds nothing owed.
    // The caller's offset, clip and colours are saved and restored. Offset is restored before clip
    // because setClipRect shifts by the current offset.
    const PaintDamage::Fill fill = damage_->takeFill();
    const CPoint offset = offset_;
    CRect clip;
    getClipRect(clip);
    const CColor fillColor = fillColor_;
    const CColor frameColor = frameColor_;
    setOffset(fill.offset);
    setClipRect(fill.clip);
    setFillColor(fill.color);
    // The frame colour also takes the fill colour, so the outline drawRect adds matches the fill.
    setFrameColor(fill.color);
    drawRect(fill.area, kDrawFilledAndStroked);
    setFillColor(fillColor);
    setFrameColor(frameColor);
    setOffset(offset);
    setClipRect(clip);
}

void CDrawContext::moveTo(const CPoint& point) {
    // The pen is kept in device coordinates; a non-finite point leaves it where it was.
    if (isFinite(point)) penPosition_ = toDevice(point);
}

void CDrawContext::lineTo(const CPoint& point) {
    if (!isFinite(point)) return;
    const CPoint to = toDevice(point);
    if (platformHasTarget()) {
        payOwedBackground();
        platformLine(toInt(penPosition_.x), toInt(penPosition_.y), toInt(to.x), toInt(to.y));
    }
    // The pen moves even without a target, so a later line starts where the caller expects.
    penPosition_ = to;
}

void CDrawContext::drawLines(const CPoint* pairs, int32_t count) {
    if (!pairs) return;
    // pairs holds 2 x count points, each pair one separate segment.
    for (int32_t i = 0; i < count; ++i) {
        moveTo(pairs[2 * i]);
        lineTo(pairs[2 * i + 1]);
    }
}

void CDrawContext::drawPolygon(const CPoint* points, int32_t count, CDrawStyle style, bool closed) {
    if (!points || count <= 0 || !platformHasTarget()) return;
    float stackBuffer[2 * kPolygonStackPoints];
    std::vector<float> heapBuffer;
    float* xy = stackBuffer;
    if (count > kPolygonStackPoints) {
        heapBuffer.resize(2 * static_cast<size_t>(count));
        xy = heapBuffer.data();
    }
    for (int32_t i = 0; i < count; ++i) {
        // One non-finite point drops the whole polygon before anything, even the owed background,
        // is drawn.
        if (!isFinite(points[i])) return;
        xy[2 * i] = static_cast<float>(points[i].x + offset_.x);
        xy[2 * i + 1] = static_cast<float>(points[i].y + offset_.y);
    }
    const bool fill = style == kDrawFilled || style == kDrawFilledAndStroked;
    const bool stroke = style == kDrawStroked || style == kDrawFilledAndStroked;
    payOwedBackground();
    platformPolygon(xy, count, fill, stroke, closed);
}

void CDrawContext::drawRect(const CRect& rect, CDrawStyle style) {
    if (!isFinite(rect) || !platformHasTarget()) return;
    CRect r = rect;
    // Normalizing lets rectangles with swapped edges draw the same.
    r.normalize().offset(offset_.x, offset_.y);
    payOwedBackground();
    if (style == kDrawFilled || style == kDrawFilledAndStroked)
        platformFillRect(r.left, r.top, r.getWidth(), r.getHeight());
    // The outline's right and bottom pixels then fall on the fill's last column and row.
    if (style == kDrawStroked || style == kDrawFilledAndStroked)
        platformStrokeRect(r.left, r.top, r.getWidth() - 1, r.getHeight() - 1);
}

void CDrawContext::fillRect(const CRect& rect) {
    if (!isFinite(rect) || !platformHasTarget()) return;
    CRect r = rect;
    r.normalize().offset(offset_.x, offset_.y);
    payOwedBackground();
    platformFillRect(r.left, r.top, r.getWidth(), r.getHeight());
}

void CDrawContext::drawEllipse(const CRect& rect, CDrawStyle style) {
    if (!isFinite(rect) || !platformHasTarget()) return;
    CRect r = rect;
    r.normalize().offset(offset_.x, offset_.y);
    const double x = toInt(r.left);
    const double y = toInt(r.top);
    // Truncated, less one, as in drawRect: a 10-wide rectangle gives an ellipse box 9 wide.
    const double w = toInt(r.getWidth()) - 1;
    const double h = toInt(r.getHeight()) - 1;
    const bool fill = style == kDrawFilled || style == kDrawFilledAndStroked;
    const bool stroke = style == kDrawStroked || style == kDrawFilledAndStroked;
    payOwedBackground();
    platformEllipse(x, y, w, h, fill, stroke);
}

void CDrawContext::drawArc(const CRect& rect, float startAngle, float endAngle, CDrawStyle style) {
    if (!isFinite(rect) || !std::isfinite(startAngle) || !std::isfinite(endAngle) || !platformHasTarget())
        return;
    // Angles are in degrees; an end before the start wraps: start 300, end 30 gives end 390 and a
    // sweep of 90.
    if (endAngle < startAngle) endAngle += 360.f;
    const double sweep = std::fabs(endAngle - startAngle);
    CRect r = rect;
    r.offset(offset_.x, offset_.y);
    const bool fill = style == kDrawFilled || style == kDrawFilledAndStroked;
    const bool stroke = style == kDrawStroked || style == kDrawFilledAndStroked;
    payOwedBackground();
    platformArc(r.left, r.top, r.getWidth(), r.getHeight(), startAngle, sweep, fill, stroke);
}

void CDrawContext::drawPoint(const CPoint& point, const CColor& color) {
    const CColor oldColor = frameColor_;
    const CCoord oldWidth = lineWidth_;
    // A one-unit line at width 1 in the given colour; the pen colour and width are put back after.
    setLineWidthIfChanged(1);
    setFrameColor(color);
    moveTo(point);
    lineTo(CPoint(point.x + 1, point.y));
    setFrameColor(oldColor);
    setLineWidthIfChanged(oldWidth);
}

CColor CDrawContext::getPoint(const CPoint&) const {
    return kBlackCColor;
}

void CDrawContext::setScale(double scale) {
    // Non-finite, non-positive and unchanged scales are ignored.
    if (!std::isfinite(scale) || scale <= 0 || scale == scale_) return;
    scale_ = scale;
    if (platformHasTarget()) platformApplyScale();
}

int32_t CDrawContext::devicePixel(double coordinate) const {
    // Scale 1 truncates; otherwise rounds: 10.4 at 1.5 gives round(15.6) = 16.
    if (scale_ == 1) return toInt(coordinate);
    return toInt(std::round(coordinate * scale_));
}

void CDrawContext::setLineStyle(int32_t style) {
    if (style == lineStyle_) return;
    lineStyle_ = style;
    countStateChange();
    platformApplyLineStyle();
}

void CDrawContext::setLineWidth(CCoord width) {
    if (!std::isfinite(width) || width < 0) return;
    lineWidth_ = width;
    countStateChange();
    platformApplyPen();
}

void CDrawContext::setLineWidthIfChanged(CCoord width) {
    if (width != lineWidth_) setLineWidth(width);
}

void CDrawContext::setDrawMode(int32_t mode) {
    if (mode == drawMode_) return;
    drawMode_ = mode;
    countStateChange();
    platformApplyDrawMode();
}

void CDrawContext::setClipRect(const CRect& clip) {
    if (!isFinite(clip)) return;
    CRect c = clip;
    c.offset(offset_.x, offset_.y);
    // Compared after shifting, so setting the clip already in force changes nothing and counts
    // nothing.
    if (c == clip_) return;
    clip_ = c;
    countStateChange();
    // Each edge is rounded on its own: the pixels of the intersection of two clips are then those both
    // clips hold, so that a text clipped within a partial repaint covers what it covers in a full one.
    if (platformHasTarget()) {
        const int32_t left = devicePixel(c.left);
        const int32_t top = devicePixel(c.top);
        platformSetClip(left, top, devicePixel(c.right) - left, devicePixel(c.bottom) - top);
    }
}

CRect& CDrawContext::getClipRect(CRect& clip) const {
    clip = clip_;
    // Undoing the offset makes getClipRect's result a value setClipRect takes back unchanged.
    clip.offset(-offset_.x, -offset_.y);
    return clip;
}

void CDrawContext::resetClipRect() {
    setClipRect(frame_ ? frame_->getViewSize() : CRect(0, 0, 1000, 1000));
}

void CDrawContext::setFillColor(const CColor& color) {
    if (color == fillColor_) return;
    fillColor_ = color;
    // The fill colour needs no platform call; the frame colour also sets the pen.
    countStateChange();
}

void CDrawContext::setFrameColor(const CColor& color) {
    if (color == frameColor_) return;
    frameColor_ = color;
    countStateChange();
    platformApplyPen();
}

void CDrawContext::setFontColor(const CColor& color) {
    // Unlike the other setters this counts a change even for the same colour.
    fontColor_ = color;
    countStateChange();
}

void CDrawContext::setFont(CFontDesc* font, CCoord size, int32_t style) {
    if (!font) return;
    // A size that is not positive (or NaN) and style -1 take the font's own.
    if (!(size > 0)) size = font->getSize();
    if (style == -1) style = font->getStyle();
    CFontDesc* next = font;
    // A matching font is shared with one more reference, else a new one is made. The new one is
    // remembered before the old is forgotten, so setting the current font again never drops its
    // last reference first.
    if (size == font->getSize() && style == font->getStyle())
        next->remember();
    else
        next = new CFontDesc(font->getName(), size, style);
    if (font_) font_->forget();
    font_ = next;
}

CCoord CDrawContext::getStringWidth(const char* utf8) {
    if (!utf8 || !font_ || !platformHasTarget()) return -1;
    return platformStringWidth(utf8);
}

void CDrawContext::drawString(const char* utf8, const CPoint& point, bool antialias) {
    if (!utf8 || !font_ || !platformHasTarget() || !isFinite(point)) return;
    // point.y is the text's bottom line: its top is y + 1 minus the font height.
    const double top = point.y + offset_.y + 1 - platformFontHeight();
    payOwedBackground();
    platformDrawString(utf8, point.x + offset_.x, top, antialias);
}

void CDrawContext::drawString(const char* utf8, const CRect& rect, int32_t hAlign, bool antialias) {
    if (!utf8 || !font_ || !platformHasTarget() || !isFinite(rect)) return;
    const CCoord width = getStringWidth(utf8);
    // Centred unless left or right is asked: rect 0..100 with text 40 wide gives x = 30. Rect
    // 0..20 at font size 10 gives y = 20 - (10 - 5 + 1) = 14.
    CCoord x = rect.left + rect.getWidth() / 2 - width / 2;
    if (hAlign == kLeftText)
        x = rect.left;
    else if (hAlign == kRightText)
        x = rect.right - width;
    const CCoord y = rect.bottom - (rect.getHeight() / 2 - font_->getSize() / 2 + 1);

    CRect oldClip;
    getClipRect(oldClip);
    CRect clip = rect;
    // The text's clip is the rectangle within the clip already in force, which is restored after.
    clip.bound(oldClip);
    setClipRect(clip);
    drawString(utf8, CPoint(x, y), antialias);
    setClipRect(oldClip);
}

void CDrawContext::getMouseLocation(CPoint& point) const {
    // The window offset starts at the window's own origin and grows by each container's top-left.
    point = CPoint();
    if (frame_) frame_->getCurrentMouseLocation(point);
    // The frame's mouse location less the accumulated window offset gives the point in this
    // context's coordinates.
    point = point - windowOffset_;
}

CButtonState CDrawContext::getMouseButtons() const {
    return frame_ ? frame_->getCurrentMouseButtons() : 0;
}

}  // namespace VSTGUI
