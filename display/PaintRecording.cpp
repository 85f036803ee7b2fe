/*
 * Records the panel's drawing calls as commands instead of drawing them, each keeping its
 * coordinates and the draw mode and colours the context had, and replays one command at a time
 * onto an adapter's current context. As each command is added, seal gives it a box in device
 * pixels, grown by a margin for its kind, and a 64-bit hash of the values its kind draws with.
 * Texts share one buffer of NUL-terminated strings addressed by offset, and each text command
 * keeps a font reference until clear. The scale of the last context seen turns boxes from panel
 * units into device pixels.
 */
#include "display/PaintRecording.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "display/GraphicsBridges.h"
#include "display/ImageBridges.h"
#include "editor/vstgui/CDrawContext.h"
#include "editor/vstgui/CFontDesc.h"
#include "editor/vstgui/ViewTypes.h"
#include "plugin/boundary/HostAdapter.h"

using VSTGUI::CColor;
using VSTGUI::CDrawContext;

namespace {

// Pixel margins around a command's coordinates: an anti-aliased line or outline reaches a pixel
// beyond its end points (which the context also rounds), a text is clipped to its rectangle, an
// image lies in its destination rounded to whole pixels.
constexpr int kLineMargin = 3;
constexpr int kShapeMargin = 2;
constexpr int kClippedMargin = 1;

// Far enough outside any surface; a command whose coordinates are not numbers is taken to reach
// everywhere, which is never wrong, only slower.
constexpr double kFar = 1 << 20;

// Clamping to ±kFar before rounding keeps the int32_t conversion in range; below, 3.2 gives 3 and
// -0.5 gives -1, while above, 3.2 gives 4.
int32_t pixelBelow(double v) {
    return static_cast<int32_t>(std::floor(std::max(-kFar, std::min(kFar, v))));
}
int32_t pixelAbove(double v) {
    return static_cast<int32_t>(std::ceil(std::max(-kFar, std::min(kFar, v))));
}

// An order-sensitive 64-bit mix: each word is XORed in, multiplied by a constant and has its high
// bits folded down, so the same values in another order hash differently.
class Hash {
  public:
    void word(uint64_t v) {
        h_ ^= v;
        h_ *= 0x9E3779B97F4A7C15ull;
        h_ ^= h_ >> 29;
    }
    // The bit pattern is hashed, so 0.0 and -0.0 count as different values.
    void real(double v) {
        uint64_t bits = 0;
        std::memcpy(&bits, &v, sizeof bits);
        word(bits);
    }
    void color(const CColor& c) { word(VSTGUI::toArgb(c)); }
    void text(const char* s) {
        for (; *s != '\0'; ++s) word(static_cast<unsigned char>(*s));
        // A terminator no byte can produce, so a font name "Ar" with text "ial" hashes apart from
        // the name "Arial" with an empty text.
        word(0x100);
    }
    uint64_t value() const { return h_; }

  private:
    uint64_t h_ = 0x243F6A8885A308D3ull;
};

// Only the style values from kDrawStroked to kDrawFilledAndStroked inclusive are accepted.
bool validStyle(int32_t style) {
    return style >= VSTGUI::kDrawStroked && style <= VSTGUI::kDrawFilledAndStroked;
}

}  // namespace

// Images and texts are clipped to their rectangle, so any part of one draws as it would whole. A
// rect qualifies only when it is filled, not anti-aliased and has whole-number edges. Lines and
// ellipses never qualify.
bool drawsTheSameWhenCut(const PaintCommand& c) {
    switch (c.kind) {
        case PaintKind::kImage:
        case PaintKind::kText:
            return true;
        case PaintKind::kRect:
            return c.style == VSTGUI::kDrawFilled && c.drawMode != VSTGUI::kAntialias &&
                   std::floor(c.left) == c.left && std::floor(c.top) == c.top &&
                   std::floor(c.right) == c.right && std::floor(c.bottom) == c.bottom;
        case PaintKind::kLine:
        case PaintKind::kEllipse:
            return false;
    }
    // Reached only for a kind value outside the enumeration.
    return false;
}

PaintRecording::~PaintRecording() {
    clear();
}

// Each font reference taken in text is released here. The text buffer empties as well, so offsets
// start again at 0.
void PaintRecording::clear() {
    for (PaintCommand& command : commands_) {
        if (command.font != nullptr) command.font->forget();
    }
    commands_.clear();
    text_.clear();
}

// The draw mode and all three colours are copied whatever the kind; seal hashes only those the
// kind uses. scale_ takes the context's scale on every add, so the last context seen decides how
// every later box is converted.
PaintCommand& PaintRecording::add(PaintKind kind, const CDrawContext& context, double left, double top,
                                  double right, double bottom) {
    commands_.emplace_back();
    PaintCommand& command = commands_.back();
    command.kind = kind;
    command.left = left;
    command.top = top;
    command.right = right;
    command.bottom = bottom;
    command.drawMode = context.getDrawMode();
    command.fillColor = context.getFillColor();
    command.frameColor = context.getFrameColor();
    command.fontColor = context.getFontColor();
    scale_ = context.getScale();
    return command;
}

// The command's pixel box and hash, from its coordinates and the state its kind draws with.
void PaintRecording::seal(PaintCommand& c, int margin) {
    const double coordinates[] = {c.left, c.top, c.right, c.bottom, c.srcX, c.srcY};
    const bool finite = std::all_of(std::begin(coordinates), std::end(coordinates),
                                    [](double v) { return std::isfinite(v); });
    // For example, a line from (10.5, 20) to (3, 8.2) with margin 3 gives the box 0, 5, 14, 23 in
    // panel units before toDevice.
    if (finite) {
        c.box = toDevice(
            {pixelBelow(std::min(c.left, c.right)) - margin, pixelBelow(std::min(c.top, c.bottom)) - margin,
             pixelAbove(std::max(c.left, c.right)) + margin, pixelAbove(std::max(c.top, c.bottom)) + margin});
    } else {
        // Non-finite coordinates give a ±kFar box, which covers any surface.
        c.box = {-static_cast<int32_t>(kFar), -static_cast<int32_t>(kFar), static_cast<int32_t>(kFar),
                 static_cast<int32_t>(kFar)};
    }
    Hash hash;
    hash.word(static_cast<uint64_t>(c.kind));
    hash.word(static_cast<uint32_t>(c.style));
    // Images are copied pixel for pixel whatever the smoothing, which a frame leaves as it was for them.
    if (c.kind != PaintKind::kImage) hash.word(static_cast<uint32_t>(c.drawMode));
    // Coordinates go in as bit patterns, so a move of even a fraction of a pixel changes the hash;
    // srcX and srcY are hashed for every kind.
    for (double v : coordinates) hash.real(v);
    switch (c.kind) {
        case PaintKind::kLine:
            hash.color(c.frameColor);
            break;
        case PaintKind::kRect:
        case PaintKind::kEllipse:
            // Only the colours the style uses: the other is whatever an earlier drawing left.
            if (c.style != VSTGUI::kDrawStroked) hash.color(c.fillColor);
            if (c.style != VSTGUI::kDrawFilled) hash.color(c.frameColor);
            break;
        case PaintKind::kText:
            hash.color(c.fontColor);
            // A font without a name hashes like an empty name.
            hash.text(c.font->getName() != nullptr ? c.font->getName() : "");
            hash.real(c.font->getSize());
            hash.word(static_cast<uint32_t>(c.font->getStyle()));
            // Reads up to the NUL that text appended after this string.
            hash.text(text_.c_str() + c.textStart);
            break;
        case PaintKind::kImage:
            // The image is identified by the value imageContent gives for its holder, not by the
            // holder's address.
            hash.word(imageContent(c.image));
            break;
    }
    c.hash = hash.value();
}

// Rounds outward so the device box covers every pixel the unit box touches: at scale 1.5 the unit
// box 0, 5, 14, 23 becomes 0, 7, 21, 35.
PixelBox PaintRecording::toDevice(const PixelBox& units) const {
    if (scale_ == 1) return units;
    const auto below = [this](int32_t v) { return pixelBelow(v * scale_); };
    const auto above = [this](int32_t v) { return pixelAbove(v * scale_); };
    return {below(units.left), below(units.top), above(units.right), above(units.bottom)};
}

void PaintRecording::line(const CDrawContext& context, double x1, double y1, double x2, double y2) {
    PaintCommand& c = add(PaintKind::kLine, context, x1, y1, x2, y2);
    seal(c, kLineMargin);
}

PaintCommand* PaintRecording::shape(PaintKind kind, const CDrawContext& context, double left, double top,
                                    double right, double bottom, int32_t style) {
    // An unknown style records nothing, and rect and ellipse then report false.
    if (!validStyle(style)) return nullptr;
    PaintCommand& c = add(kind, context, left, top, right, bottom);
    c.style = style;
    seal(c, kShapeMargin);
    return &c;
}

bool PaintRecording::rect(const CDrawContext& context, double left, double top, double right, double bottom,
                          int32_t style) {
    PaintCommand* c = shape(PaintKind::kRect, context, left, top, right, bottom, style);
    if (c == nullptr) return false;
    if (drawsTheSameWhenCut(*c)) {
        // Exactly the device pixels the context fills (its whole-pixel fills land on device edges).
        c->box = {context.devicePixel(std::min(left, right)), context.devicePixel(std::min(top, bottom)),
                  context.devicePixel(std::max(left, right)), context.devicePixel(std::max(top, bottom))};
        // This second hash holds only kind, draw mode and fill colour, with no coordinates, so
        // rects filled the same way share it wherever they lie; setting the low bit keeps it from
        // ever being zero.
        Hash fill;
        fill.word(static_cast<uint64_t>(c->kind));
        fill.word(static_cast<uint32_t>(c->drawMode));
        fill.color(c->fillColor);
        c->fillHash = fill.value() | 1;
    }
    return true;
}

bool PaintRecording::ellipse(const CDrawContext& context, double left, double top, double right,
                             double bottom, int32_t style) {
    return shape(PaintKind::kEllipse, context, left, top, right, bottom, style) != nullptr;
}

void PaintRecording::text(const CDrawContext& context, const char* utf8, double left, double top,
                          double right, double bottom, int32_t alignment) {
    // Without a font the context draws no text.
    if (utf8 == nullptr || context.getFont() == nullptr) return;
    PaintCommand& c = add(PaintKind::kText, context, left, top, right, bottom);
    // For texts, style carries the alignment, which seal hashes and replay passes back.
    c.style = alignment;
    c.font = context.getFont();
    // Balanced by the forget in clear.
    c.font->remember();
    // The offset is taken before appending; later appends may move the buffer's storage, but the
    // offset stays valid.
    c.textStart = text_.size();
    text_.append(utf8);
    text_.push_back('\0');
    seal(c, kClippedMargin);
}

void PaintRecording::image(const CDrawContext& context, ImageHolder* holder, double left, double top,
                           double right, double bottom, double srcX, double srcY) {
    PaintCommand& c = add(PaintKind::kImage, context, left, top, right, bottom);
    c.image = holder;
    c.srcX = srcX;
    c.srcY = srcY;
    seal(c, kClippedMargin);
}

// Everything the kind draws with is set before drawing, because the context keeps whatever the
// previous replay left. Rects and ellipses get both colours since their style may use either.
void PaintRecording::replay(const PaintCommand& c, CHostAdapter* adapter) const {
    CDrawContext* context = adapter->currentContext;
    context->setDrawMode(c.drawMode);
    switch (c.kind) {
        case PaintKind::kLine:
            context->setFrameColor(c.frameColor);
            contextMoveTo(adapter, c.left, c.top);
            contextLineTo(adapter, c.right, c.bottom);
            break;
        case PaintKind::kRect:
            context->setFillColor(c.fillColor);
            context->setFrameColor(c.frameColor);
            contextDrawRect(adapter, c.left, c.top, c.right, c.bottom, c.style);
            break;
        case PaintKind::kEllipse:
            context->setFillColor(c.fillColor);
            context->setFrameColor(c.frameColor);
            contextDrawEllipse(adapter, c.left, c.top, c.right, c.bottom, c.style);
            break;
        case PaintKind::kText:
            context->setFont(c.font);
            context->setFontColor(c.fontColor);
            contextDrawTextInRect(adapter, text_.c_str() + c.textStart, c.left, c.top, c.right, c.bottom, 0,
                                  c.style);
            break;
        case PaintKind::kImage:
            imageDraw(c.image, adapter, c.left, c.top, c.right, c.bottom, c.srcX, c.srcY);
            break;
    }
}
