/*
 * Keeps an offscreen image of the frame's leading commands that stayed the same between frames,
 * with their hashes, so a repaint starts from it instead of replaying them. update compares the
 * frame's hashes with the frame before and with those already drawn: if the image's own commands
 * no longer lead the frame, it is drawn again from the first command and the damage checkpoint is
 * reset; otherwise only newly settled commands are added. copyOnto then lays an area of it onto
 * the target.
 */
#include "display/SettledPrefix.h"

#include <algorithm>

#include "editor/vstgui/COffscreenContext.h"
#include "plugin/boundary/HostAdapter.h"

using VSTGUI::CRect;

namespace {

// How many commands the frame starts with that hashes lists too.
size_t sharedStart(const std::vector<PaintCommand>& commands, const std::vector<uint64_t>& hashes) {
    // Compares only up to the shorter list; hashes matching at 0..2 of five commands give 3.
    const size_t n = std::min(commands.size(), hashes.size());
    size_t i = 0;
    while (i < n && commands[i].hash == hashes[i]) ++i;
    return i;
}

}  // namespace

SettledPrefix::~SettledPrefix() {
    if (image_ != nullptr) image_->forget();
}

void SettledPrefix::reset(int32_t width, int32_t height, double scale) {
    if (image_ != nullptr) image_->forget();
    image_ = new VSTGUI::COffscreenContext(nullptr, width, height, VSTGUI::kBlackCColor, scale);
    width_ = width;
    height_ = height;
    scale_ = scale;
    hashes_.clear();
}

void SettledPrefix::update(const PaintRecording& frame, const std::vector<uint64_t>& previousFrame,
                           CHostAdapter* adapter, TileDamage& damage) {
    const std::vector<PaintCommand>& commands = frame.commands();
    if (commands.empty() || image_ == nullptr) return;
    const size_t settled = sharedStart(commands, previousFrame);
    if (hashes_.empty() || sharedStart(commands, hashes_) < hashes_.size()) {
        // Something the image holds changed: it is drawn again from the surface's cover on.
        hashes_.clear();
        damage.resetCheckpoint();
        // The cover is drawn even when nothing matched: settled 0 still draws command 0.
        draw(frame, 0, std::max<size_t>(1, settled), adapter, damage);
    } else if (settled > hashes_.size()) {
        // Only commands newly matching are added: hashes_ holding 2 and settled 5 draws 2, 3 and
        // 4.
        draw(frame, hashes_.size(), settled, adapter, damage);
    }
}

void SettledPrefix::draw(const PaintRecording& frame, size_t from, size_t to, CHostAdapter* adapter,
                         TileDamage& damage) {
    const std::vector<PaintCommand>& commands = frame.commands();
    // Replay draws through the adapter's current context, so it points at the image until the loop
    // ends.
    VSTGUI::CDrawContext* paint = adapter->currentContext;
    adapter->currentContext = image_;
    image_->setClipRect(CRect(0, 0, width_, height_));
    for (size_t i = from; i < to; ++i) {
        frame.replay(commands[i], adapter);
        hashes_.push_back(commands[i].hash);
        damage.addToCheckpoint(commands[i]);
    }
    adapter->currentContext = paint;
}

void SettledPrefix::copyOnto(VSTGUI::CDrawContext& target, const PixelBox& area, bool opaque) const {
    if (image_ == nullptr) return;
    // Device pixels to image units, as PanelFrameCache::unitsOf does.
    const CRect dest(area.left / scale_, area.top / scale_, area.right / scale_, area.bottom / scale_);
    const VSTGUI::CPoint from(dest.left, dest.top);
    if (opaque) {
        image_->copyOpaqueFrom(&target, dest, from);
    } else {
        image_->copyFrom(&target, dest, from);
    }
}
