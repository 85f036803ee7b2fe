/*
 * Implements the root of the view tree on top of the container it derives from. Window events
 * arrive in device pixels, are mapped to frame units, and go to the modal view when there is one,
 * otherwise through the container to the children. Mouse moves the container leaves unhandled
 * drive hover tracking, which keeps one view as the mouse-over view and sends it enter, move and
 * exit calls. Focus changes are serialized by a file-level flag. Redraws are clipped to the update
 * area, and invalidations are widened outward to whole device pixels.
 */
#include "editor/vstgui/CFrame.h"

#include <cmath>
#include <cstring>

#include "editor/vstgui/CDrawContext.h"
#include "editor/vstgui/IPlatformFrame.h"
#include "editor/vstgui/VSTGUIEditorInterface.h"
#include "editor/vstgui/ViewMessages.h"

namespace VSTGUI {

namespace {
// Setting the focus notifies views that may in turn set it; one change at a time.
bool focusChangeInProgress = false;
}  // namespace

CFrame::CFrame(const CRect& size, VSTGUIEditorInterface* editor, IPlatformFrame* platformFrame)
    : CViewContainer(size, nullptr, nullptr), editor_(editor), platformFrame_(platformFrame) {
    // The frame is its own parent frame and counts as attached from the start.
    parentFrame_ = this;
    attached_ = true;
}

// Cursor and drop state are reset while the window layer still exists, because it is deleted last;
// the modal view is detached without being released.
CFrame::~CFrame() {
    if (modalView_) {
        CView* modal = modalView_;
        modalView_ = nullptr;
        removeView(modal, false);
    }
    setCursor(0);
    setDropActive(false);
    if (frameContext_) frameContext_->forget();
    frameContext_ = nullptr;
    focusView_ = nullptr;
    mouseOverView_ = nullptr;
    removeAll(true);
    parentFrame_ = nullptr;
    delete platformFrame_;
    platformFrame_ = nullptr;
}

void CFrame::draw(CDrawContext* context) {
    drawRect(context, size_);
}

// Picks a context: the caller's or the frame's own (remembered so the closing forget balances), or
// a new one from the window layer, which that forget then releases.
void CFrame::drawRect(CDrawContext* context, const CRect& updateRect) {
    firstDraw_ = false;
    CDrawContext* ctx = context;
    if (ctx)
        ctx->remember();
    else if (frameContext_) {
        ctx = frameContext_;
        ctx->remember();
    } else {
        ctx = createDrawContext();
    }
    if (!ctx) return;
    // The clip becomes the update rectangle cut to the current clip, e.g. update (350,250,500,400)
    // within (0,0,400,300) gives (350,250,400,300); the old clip is restored afterwards, even when
    // an empty update rectangle skips drawing.
    CRect oldClip;
    ctx->getClipRect(oldClip);
    CRect clip = updateRect;
    clip.bound(oldClip);
    ctx->setClipRect(clip);
    if (updateRect.getWidth() > 0 && updateRect.getHeight() > 0) CViewContainer::drawRect(ctx, updateRect);
    ctx->setClipRect(oldClip);
    ctx->forget();
}

// At other scales the rectangle grows outward: at 1.5, (10.5,3,20.2,7) becomes (15,4,31,11).
void CFrame::invalidRect(const CRect& rect) {
    if (!visible_ || !platformFrame_) return;
    if (scale_ == 1) {
        platformFrame_->invalidRect(rect);
        return;
    }
    // Every device pixel the rectangle touches.
    platformFrame_->invalidRect(CRect(std::floor(rect.left * scale_), std::floor(rect.top * scale_),
                                      std::ceil(rect.right * scale_), std::ceil(rect.bottom * scale_)));
}

// Non-finite, non-positive and unchanged scales are ignored; otherwise the window is resized to
// the frame's size in device pixels and the whole frame is redrawn.
void CFrame::setScale(double scale) {
    if (!std::isfinite(scale) || scale <= 0 || scale == scale_) return;
    scale_ = scale;
    if (platformFrame_) platformFrame_->setSize(toDevice(size_.getWidth()), toDevice(size_.getHeight()));
    invalid();
}

// Only forwards a valid factor; the frame's own scale changes only when something calls setScale.
void CFrame::systemScaleChanged(double factor) {
    if (scaleListener_ && std::isfinite(factor) && factor > 0) scaleListener_(factor);
}

// For example, 301 units at scale 1.25 gives round(376.25) = 376 pixels.
CCoord CFrame::toDevice(CCoord value) const {
    return scale_ == 1 ? value : std::round(value * scale_);
}

// No rounding: device x 151 at scale 1.5 gives about 100.67 units.
CPoint CFrame::toFrameUnits(const CPoint& device) const {
    return scale_ == 1 ? device : CPoint(device.x / scale_, device.y / scale_);
}

CMouseEventResult CFrame::platformMouseDown(const CPoint& device, const CButtonState& buttons) {
    CPoint where = toFrameUnits(device);
    return onMouseDown(where, buttons);
}

CMouseEventResult CFrame::platformMouseUp(const CPoint& device, const CButtonState& buttons) {
    CPoint where = toFrameUnits(device);
    return onMouseUp(where, buttons);
}

CMouseEventResult CFrame::platformMouseMoved(const CPoint& device, const CButtonState& buttons) {
    CPoint where = toFrameUnits(device);
    return onMouseMoved(where, buttons);
}

CMouseEventResult CFrame::platformMouseExited(const CPoint& device, const CButtonState& buttons) {
    CPoint where = toFrameUnits(device);
    return onMouseExited(where, buttons);
}

bool CFrame::platformWheel(const CPoint& device, const CMouseWheelAxis& axis, const float& distance,
                           const CButtonState& buttons) {
    return onWheel(toFrameUnits(device), axis, distance, buttons);
}

// The frame's own dirty flag is cleared because the whole-frame invalidation covers it.
void CFrame::invalid() {
    setDirty(false);
    invalidRect(size_);
}

// The stored view receives the exit in its own coordinates and is then forgotten.
void CFrame::clearMouseOverView(CPoint& where, const CButtonState& buttons) {
    if (!mouseOverView_) return;
    CPoint local = where;
    mouseOverView_->frameToLocal(local);
    mouseOverView_->onMouseExited(local, buttons);
    mouseOverView_ = nullptr;
}

// The press view is reset and focus dropped before dispatch; a modal view gets the press in frame
// coordinates, bypassing every other view.
CMouseEventResult CFrame::onMouseDown(CPoint& where, const CButtonState& buttons) {
    mouseDownView_ = nullptr;
    if (focusView_) setFocusView(nullptr);
    clearMouseOverView(where, buttons);
    if (modalView_) return modalView_->onMouseDown(where, buttons);
    return CViewContainer::onMouseDown(where, buttons);
}

CMouseEventResult CFrame::onMouseUp(CPoint& where, const CButtonState& buttons) {
    if (modalView_) return modalView_->onMouseUp(where, buttons);
    return CViewContainer::onMouseUp(where, buttons);
}

// The first move after an exit asks the window layer for a leave notification; onMouseExited
// resets the flag so the next move asks again.
CMouseEventResult CFrame::onMouseMoved(CPoint& where, const CButtonState& buttons) {
    if (!mouseTracking_) {
        mouseTracking_ = true;
        if (platformFrame_) platformFrame_->trackMouseLeave();
    }
    if (modalView_) return modalView_->onMouseMoved(where, buttons);
    // Read before the container handles the move; while no press is held, the hover view sees no
    // buttons.
    const bool captured = mouseDownView_ != nullptr;
    const CMouseEventResult result = CViewContainer::onMouseMoved(where, buttons);
    if (result != kMouseEventNotHandled) return result;

    // Only moves the container left unhandled reach here: the same view gets a move, otherwise the
    // old view exits and the new one enters.
    CView* view = getViewAt(where, true);
    if (view && view == mouseOverView_) {
        CPoint local = where;
        view->frameToLocal(local);
        return view->onMouseMoved(local, captured ? buttons : 0);
    }
    clearMouseOverView(where, buttons);
    mouseOverView_ = view;
    if (view) {
        CPoint local = where;
        view->frameToLocal(local);
        view->onMouseEntered(local, buttons);
    }
    return kMouseEventHandled;
}

CMouseEventResult CFrame::onMouseExited(CPoint& where, const CButtonState& buttons) {
    clearMouseOverView(where, buttons);
    mouseTracking_ = false;
    return kMouseEventHandled;
}

bool CFrame::onWheel(const CPoint& where, const float& distance, const CButtonState& buttons) {
    return onWheel(where, kMouseWheelAxisY, distance, buttons);
}

bool CFrame::onWheel(const CPoint& where, const CMouseWheelAxis& axis, const float& distance,
                     const CButtonState& buttons) {
    // Wheel events are dropped while a view holds the pressed button.
    if (mouseDownView_) return false;
    if (modalView_) return modalView_->onWheel(where, axis, distance, buttons);
    return CViewContainer::onWheel(where, axis, distance, buttons);
}

// The focus view answers first, then the modal view; -1 means unhandled. An unhandled Tab moves
// focus, backwards when bit 0 of the modifier is set.
int32_t CFrame::onKeyDown(VstKeyCode& keyCode) {
    int32_t answer = -1;
    if (focusView_) answer = focusView_->onKeyDown(keyCode);
    if (answer == -1 && modalView_) answer = modalView_->onKeyDown(keyCode);
    if (answer != -1) return answer;
    const uint8_t kTabKey = 2;
    const uint8_t kShiftModifier = 1;
    if (keyCode.virt == kTabKey)
        return advanceNextFocusView(focusView_, (keyCode.modifier & kShiftModifier) != 0) ? 1 : -1;
    return -1;
}

int32_t CFrame::onKeyUp(VstKeyCode& keyCode) {
    int32_t answer = -1;
    if (focusView_) answer = focusView_->onKeyUp(keyCode);
    if (answer == -1 && modalView_) answer = modalView_->onKeyUp(keyCode);
    return answer;
}

bool CFrame::isTypeOf(const char* className) const {
    return (className && std::strcmp(className, "CFrame") == 0) || CViewContainer::isTypeOf(className);
}

void CFrame::idle() {
    if (open_) invalidateDirtyViews();
}

void CFrame::doIdleStuff() {
    if (editor_) editor_->doIdleStuff();
}

// Fails when closed or unchanged; the window gets device pixels (400 units at 1.5 is 600) and the
// frame keeps its top-left corner.
bool CFrame::setSize(CCoord width, CCoord height) {
    if (!open_) return false;
    if (width == size_.getWidth() && height == size_.getHeight()) return false;
    if (platformFrame_) platformFrame_->setSize(toDevice(width), toDevice(height));
    setViewSize(CRect(size_.left, size_.top, size_.left + width, size_.top + height), true);
    return true;
}

bool CFrame::getPosition(CPoint& where) const {
    return platformFrame_ && platformFrame_->getPosition(where);
}

bool CFrame::getSize(CRect& size) const {
    return platformFrame_ && platformFrame_->getSize(size);
}

// A new view is refused while another is modal or when it is already attached; null removes the
// current one, which is not released.
bool CFrame::setModalView(CView* view) {
    if (view && (modalView_ || view->isAttached())) return false;
    if (modalView_) removeView(modalView_, false);
    modalView_ = view;
    if (view) return addView(view);
    return true;
}

void CFrame::beginEdit(int32_t index) {
    if (editor_) editor_->beginEdit(index);
}

void CFrame::endEdit(int32_t index) {
    if (editor_) editor_->endEdit(index);
}

bool CFrame::getCurrentMouseLocation(CPoint& where) const {
    CPoint device;
    if (!platformFrame_ || !platformFrame_->getCurrentMouseLocation(device)) return false;
    where = toFrameUnits(device);
    return true;
}

CButtonState CFrame::getCurrentMouseButtons() const {
    return platformFrame_ ? platformFrame_->getCurrentMouseButtons() : 0;
}

void CFrame::setCursor(int32_t type) {
    if (platformFrame_) platformFrame_->setMouseCursor(type);
}

// Sends the message to every container between the view and the frame.
static void notifyAncestors(CView* view, const char* message) {
    for (CView* p = view->getParentView(); p && !p->isTypeOf("CFrame"); p = p->getParentView())
        p->notify(view, message);
}

// A call made while a change is running is dropped, not queued. The new view is stored before any
// notification and announced before the old one loses focus; views that do not want focus are
// stored but not notified.
void CFrame::setFocusView(CView* view) {
    if (focusChangeInProgress) return;
    focusChangeInProgress = true;
    CView* old = focusView_;
    focusView_ = view;
    if (view && view->wantsFocus()) {
        view->setDirty(true);
        notifyAncestors(view, kMsgNewFocusView);
    }
    if (old && old->wantsFocus()) {
        old->setDirty(true);
        notifyAncestors(old, kMsgOldFocusView);
        old->looseFocus();
    }
    focusChangeInProgress = false;
}

// Clears every stored pointer to the view so none dangles after removal.
void CFrame::onViewRemoved(CView* view) {
    if (mouseOverView_ == view) mouseOverView_ = nullptr;
    if (focusView_ == view) focusView_ = nullptr;
    if (mouseDownView_ == view) mouseDownView_ = nullptr;
}

// The flag is stored even without a window layer, and the result is always true.
bool CFrame::setDropActive(bool active) {
    if (platformFrame_) platformFrame_->setDropActive(active);
    dropActive_ = active;
    return true;
}

// Only direct children are checked, against their view size; deeper descendants are not visited.
void CFrame::invalidate(const CRect& rect) {
    for (CCView* n = first_; n; n = n->next)
        if (n->view->getViewSize().rectOverlap(rect)) n->view->setDirty(true);
}

CDrawContext* CFrame::createDrawContext() const {
    return platformFrame_ ? platformFrame_->createDrawContext() : nullptr;
}

}  // namespace VSTGUI
