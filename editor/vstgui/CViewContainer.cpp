/*
 * Keeps child views in a doubly linked list from first_ to last_. Children draw in list order, so
 * the last child is topmost, and mouse, key, wheel and drag routing search from last_ backwards.
 * Each listed child holds one reference, taken in adopt and released in removeView or removeAll.
 * Attach and remove notices pass down to the children while the container is attached. Drawing
 * shifts the context's offsets by the container's top-left, clips to the update area, paints the
 * background (possibly owing the fill to PaintDamage) and then each child. A handled press makes a
 * child mouseDownView_, which then gets the moves and the release; dropView_ tracks the child
 * under a drag.
 */
#include "editor/vstgui/CViewContainer.h"

#include <cstring>

#include "editor/vstgui/CBitmap.h"
#include "editor/vstgui/CControl.h"
#include "editor/vstgui/CDrawContext.h"
#include "editor/vstgui/CFrame.h"
#include "editor/vstgui/PaintDamage.h"
#include "editor/vstgui/ViewMessages.h"

namespace VSTGUI {

// parentFrame_ is set directly; a null background leaves none set.
CViewContainer::CViewContainer(const CRect& size, CFrame* frame, CBitmap* background) : CView(size) {
    parentFrame_ = frame;
    if (background) setBackground(background);
}

// The copy holds copies of the children; it is detached like any new view.
CViewContainer::CViewContainer(const CViewContainer& other)
    : CView(other),
      backgroundColor_(other.backgroundColor_),
      backgroundOffset_(other.backgroundOffset_),
      drawInOffscreen_(other.drawInOffscreen_) {
    // Copies are appended in the source's order, so drawing order and the topmost child match the
    // original.
    for (CCView* n = other.first_; n; n = n->next) {
        CView* copy = n->view->newCopy();
        addView(copy);
        copy->forget();  // the container's reference is the only one
    }
}

// Only the container's own references go; a creator that kept one still holds it.
CViewContainer::~CViewContainer() {
    // Besides releasing the children, removeAll clears mouseDownView_ and dropView_ and tells the
    // frame of each removal.
    removeAll(false);
}

CMessageResult CViewContainer::notify(CBaseObject* sender, const char* message) {
    // This compares pointers, so only the kMsgCheckIfViewContainer object itself answers here;
    // another string with the same text goes on to CView.
    if (message == kMsgCheckIfViewContainer) return kMessageNotified;
    return CView::notify(sender, message);
}

void CViewContainer::draw(CDrawContext* context) {
    drawRect(context, size_);
}

void CViewContainer::drawRect(CDrawContext* context, const CRect& updateRect) {
    if (!context) return;
    const CPoint oldWindowOffset = context->getWindowOffset();
    const CPoint oldOffset = context->getOffset();
    // Children's sizes are local to the container, so both offsets move by its top-left; both are
    // restored at the end.
    context->setWindowOffset(oldWindowOffset + size_.getTopLeft());
    context->setOffset(oldOffset + size_.getTopLeft());

    CRect oldClip;
    context->getClipRect(oldClip);
    // The update rect comes in parent coordinates: it is bounded by size_, moved to local
    // coordinates and then cut by the context's current clip. Example: size_ (10,10,110,60) and
    // update (0,0,50,50) give (10,10,50,50), then (0,0,40,40).
    CRect clipped = updateRect;
    clipped.bound(size_);
    clipped.offset(-size_.left, -size_.top);
    clipped.bound(oldClip);
    context->setClipRect(clipped);

    // The background comes first so that the children paint over it.
    drawBackgroundRect(context, clipped);

    for (CCView* n = first_; n; n = n->next) {
        CView* child = n->view;
        if (!checkUpdateRect(child, clipped)) continue;
        // Each child's clip is narrowed to its own box so it cannot paint outside it, but it still
        // receives the whole clipped update rect.
        CRect childClip = child->getViewSize();
        childClip.bound(clipped);
        context->setClipRect(childClip);
        child->drawRect(context, clipped);
    }

    context->setClipRect(oldClip);
    context->setOffset(oldOffset);
    context->setWindowOffset(oldWindowOffset);
    // Clearing dirty_ after a paint stops invalidateDirtyViews from invalidating this container
    // again.
    setDirty(false);
}

void CViewContainer::drawBackgroundRect(CDrawContext* context, const CRect& updateRect) {
    if (!context) return;
    // The background area is in local coordinates: the container's whole box from (0,0).
    const CRect area(0, 0, size_.getWidth(), size_.getHeight());
    if (background_) {
        CRect oldClip;
        context->getClipRect(oldClip);
        // The bitmap's clip is narrowed only for this draw; the bitmap sits at the local origin at
        // its own size, shifted by backgroundOffset_.
        CRect clip = updateRect;
        clip.bound(oldClip);
        context->setClipRect(clip);
        const CRect dest(0, 0, background_->getWidth(), background_->getHeight());
        if (transparent_)
            background_->drawTransparent(context, dest, backgroundOffset_);
        else
            background_->draw(context, dest, backgroundOffset_);
        context->setClipRect(oldClip);
    } else if (!(backgroundColor_.alpha == 255 && transparent_)) {
        // On a window's buffer the fill waits for the first drawing, which a view that replaces
        // every pixel it sends forgives.
        CRect clip;
        // With a PaintDamage on the context, the fill is first offered as owed, with the colour,
        // local area, current clip and offset. It is refused when a fill is already owed, and the
        // code then fills at once.
        PaintDamage* damage = context->getDamage();
        if (damage != nullptr &&
            damage->oweFill({backgroundColor_, area, context->getClipRect(clip), context->getOffset()}))
            return;
        // Any fill still owed is settled first, so the fills land in the order they were drawn.
        context->payOwedBackground();
        context->setFillColor(backgroundColor_);
        // The frame colour matches the fill so the stroked edge of kDrawFilledAndStroked blends
        // in.
        context->setFrameColor(backgroundColor_);
        context->drawRect(area, kDrawFilledAndStroked);
    }
}

void CViewContainer::invalidRect(const CRect& rect) {
    // While detached or hidden, invalidation is dropped.
    if (!attached_ || !visible_) return;
    CRect r = rect;
    // rect is local: it is moved into parent coordinates and bounded by size_. Example:
    // (0,0,500,500) in size_ (10,10,110,60) becomes (10,10,110,60). An empty result sends nothing.
    r.offset(size_.left, size_.top);
    r.bound(size_);
    if (r.isEmpty()) return;
    CView::invalidRect(r);
}

bool CViewContainer::isDirty() const {
    // A dirty container is dirty as a whole; otherwise any visible dirty child makes it so, and
    // hidden children never count.
    if (dirty_) return true;
    for (CCView* n = first_; n; n = n->next)
        if (n->view->isVisible() && n->view->isDirty()) return true;
    return false;
}

bool CViewContainer::invalidateDirtyViews() {
    if (!visible_) return true;
    // A dirty container invalidates its whole box in one call instead of going through its
    // children. The method returns true on every path.
    if (dirty_) {
        // The frame has no parent to hand its own size to; it takes it itself.
        if (!parentView_ && static_cast<CView*>(parentFrame_) == this)
            invalidRect(size_);
        else
            CView::invalidRect(size_);
        return true;
    }
    for (CCView* n = first_; n; n = n->next) {
        CView* child = n->view;
        // Only visible dirty children are invalidated; nested containers recurse, so only their
        // dirty parts are sent.
        if (!child->isDirty() || !child->isVisible()) continue;
        if (isContainer(child))
            static_cast<CViewContainer*>(child)->invalidateDirtyViews();
        else
            child->invalid();
    }
    return true;
}

CMouseEventResult CViewContainer::pressChild(CView* child, CPoint& where, const CButtonState& buttons) {
    // Any of the right button or the listed modifier keys sends the press to the control's
    // listener first.
    const CButtonState modifiers = kRButton | kShift | kControl | kAlt | kApple;
    if (child->isTypeOf("CControl") && (buttons & modifiers)) {
        CControlListener* listener = static_cast<CControl*>(child)->getListener();
        // A nonzero answer from the listener consumes the press, and the control then gets no
        // onMouseDown.
        if (listener && listener->controlModifierClicked(static_cast<CControl*>(child), buttons) != 0)
            return kMouseEventHandled;
    }
    const CMouseEventResult result = child->onMouseDown(where, buttons);
    // Only a handled press captures the later moves and release.
    if (result == kMouseEventHandled) {
        mouseDownView_ = child;
    } else if (result == kMouseEventNotImplemented) {
        // Views written before event methods existed still get the press through mouse().
        CDrawContext* context = parentFrame_ ? parentFrame_->createDrawContext() : nullptr;
        // The context lives only for this call and is released after it; without a frame, mouse()
        // receives null. mouseDownView_ stays unset, so no moves or release follow.
        child->mouse(context, where, buttons);
        if (context) context->forget();
    }
    // The child's result is passed up unchanged, kMouseEventNotImplemented included.
    return result;
}

CMouseEventResult CViewContainer::onMouseDown(CPoint& where, const CButtonState& buttons) {
    CPoint local = toLocal(where);
    // The search runs from topmost to bottom. Only the first visible, mouse-enabled child that
    // passes the hit test gets the press, even if it then declines it.
    for (CCView* n = last_; n; n = n->previous) {
        CView* child = n->view;
        if (child->isVisible() && child->getMouseEnabled() && child->hitTest(local, buttons))
            return pressChild(child, local, buttons);
    }
    return kMouseEventNotHandled;
}

CMouseEventResult CViewContainer::onMouseUp(CPoint& where, const CButtonState& buttons) {
    if (!mouseDownView_) return kMouseEventNotHandled;
    CPoint local = toLocal(where);
    CView* view = mouseDownView_;
    // The capture is cleared before the call, so it ends whatever the child does in onMouseUp.
    mouseDownView_ = nullptr;
    view->onMouseUp(local, buttons);
    return kMouseEventHandled;
}

CMouseEventResult CViewContainer::onMouseMoved(CPoint& where, const CButtonState& buttons) {
    if (!mouseDownView_) return kMouseEventNotHandled;
    CPoint local = toLocal(where);
    if (mouseDownView_->onMouseMoved(local, buttons) == kMouseEventHandled) return kMouseEventHandled;
    // A child that stops handling moves loses the capture, so its later release is not delivered.
    mouseDownView_ = nullptr;
    return kMouseEventNotHandled;
}

bool CViewContainer::onWheel(const CPoint& where, const float& distance, const CButtonState& buttons) {
    // The single-distance form scrolls the vertical axis.
    return onWheel(where, kMouseWheelAxisY, distance, buttons);
}

bool CViewContainer::onWheel(const CPoint& where, const CMouseWheelAxis& axis, const float& distance,
                             const CButtonState& buttons) {
    // getViewAt converts the point itself, so it gets where as received, while the child gets it
    // local. Hidden children are skipped, but mouse-disabled ones are not.
    CView* child = getViewAt(where, false);
    if (!child) return false;
    return child->onWheel(toLocal(where), axis, distance, buttons);
}

// Drags go to the direct child under the pointer; the one that last had the drag hears when it leaves.
void CViewContainer::onDragEnter(CDragContainer* drag, const CPoint& where) {
    const CPoint local = toLocal(where);
    if (dropView_) dropView_->onDragLeave(drag, local);
    // The same drag entering again first closes any earlier target with onDragLeave.
    dropView_ = getViewAt(where, false);
    if (dropView_) dropView_->onDragEnter(drag, local);
}

void CViewContainer::onDragMove(CDragContainer* drag, const CPoint& where) {
    const CPoint local = toLocal(where);
    CView* view = getViewAt(where, false);
    // Over the same child the drag just moves; over a different one the old target leaves before
    // the new one enters.
    if (view == dropView_) {
        if (view) view->onDragMove(drag, local);
        return;
    }
    if (dropView_) dropView_->onDragLeave(drag, local);
    dropView_ = view;
    if (dropView_) dropView_->onDragEnter(drag, local);
}

void CViewContainer::onDragLeave(CDragContainer* drag, const CPoint& where) {
    if (dropView_) dropView_->onDragLeave(drag, toLocal(where));
    dropView_ = nullptr;
}

bool CViewContainer::onDrop(CDragContainer* drag, const CPoint& where) {
    const CPoint local = toLocal(where);
    CView* view = getViewAt(where, false);
    // A previous target that is not under the drop hears onDragLeave. The target itself gets
    // onDrop and then onDragLeave, whether it took the drop or not.
    if (dropView_ && dropView_ != view) dropView_->onDragLeave(drag, local);
    dropView_ = nullptr;
    if (!view) return false;
    const bool taken = view->onDrop(drag, local);
    view->onDragLeave(drag, local);
    return taken;
}

int32_t CViewContainer::onKeyDown(VstKeyCode& keyCode) {
    // Keys go to the topmost child first; the first answer other than -1 ends the search, and -1
    // means no child took the key.
    for (CCView* n = last_; n; n = n->previous) {
        const int32_t answer = n->view->onKeyDown(keyCode);
        if (answer != -1) return answer;
    }
    return -1;
}

int32_t CViewContainer::onKeyUp(VstKeyCode& keyCode) {
    for (CCView* n = last_; n; n = n->previous) {
        const int32_t answer = n->view->onKeyUp(keyCode);
        if (answer != -1) return answer;
    }
    return -1;
}

CPoint& CViewContainer::frameToLocal(CPoint& point) const {
    // The container's own top-left is removed first; CView's conversion then handles the rest of
    // the point.
    point.offset(-size_.left, -size_.top);
    return CView::frameToLocal(point);
}

CPoint& CViewContainer::localToFrame(CPoint& point) const {
    point.offset(size_.left, size_.top);
    return CView::localToFrame(point);
}

bool CViewContainer::attached(CView* parent) {
    // Children attach only after the container's own attach succeeded, with the container as their
    // parent.
    if (!CView::attached(parent)) return false;
    for (CCView* n = first_; n; n = n->next) n->view->attached(this);
    return true;
}

bool CViewContainer::removed(CView* parent) {
    if (!attached_) return false;
    // Children are removed before the container itself, and the mouse capture is dropped with
    // them.
    for (CCView* n = first_; n; n = n->next) n->view->removed(this);
    mouseDownView_ = nullptr;
    return CView::removed(parent);
}

bool CViewContainer::isTypeOf(const char* className) const {
    // A null className falls through to CView::isTypeOf.
    return (className && std::strcmp(className, "CViewContainer") == 0) || CView::isTypeOf(className);
}

CViewContainer::CCView* CViewContainer::findNode(CView* view) const {
    for (CCView* n = first_; n; n = n->next)
        if (n->view == view) return n;
    return nullptr;
}

// A node appended at the end draws last and is topmost for hit tests.
void CViewContainer::appendNode(CCView* node) {
    node->previous = last_;
    node->next = nullptr;
    if (last_)
        last_->next = node;
    else
        first_ = node;
    last_ = node;
}

// first_ and last_ are fixed when the node sits at an end. The node's own links are left as they
// are, since the callers delete it.
void CViewContainer::unlinkNode(CCView* node) {
    if (node->previous)
        node->previous->next = node->next;
    else
        first_ = node->next;
    if (node->next)
        node->next->previous = node->previous;
    else
        last_ = node->previous;
}

void CViewContainer::adopt(CView* view) {
    // This reference is the one removeView and removeAll release. When the container is attached,
    // the new child is attached and invalidated so it gets painted.
    view->remember();
    if (attached_) {
        view->attached(this);
        view->invalid();
    }
}

// A view already listed here is refused too: in a detached container it is not yet attached, and
// listing it twice would release it twice.
bool CViewContainer::addView(CView* view) {
    if (!view || view->isAttached() || isChild(view)) return false;
    appendNode(new CCView{view, nullptr, nullptr});
    adopt(view);
    return true;
}

bool CViewContainer::addView(CView* view, const CRect& mouseableArea, bool mouseEnabled) {
    if (!view || view->isAttached() || isChild(view)) return false;
    // The mouseable area and enabled flag are set only after the checks pass, so a refused view is
    // left unchanged; addView then repeats the checks.
    view->setMouseableArea(mouseableArea);
    view->setMouseEnabled(mouseEnabled);
    return addView(view);
}

bool CViewContainer::addView(CView* view, CView* before) {
    CCView* beforeNode = findNode(before);
    // A null or unlisted before appends at the end.
    if (!beforeNode) return addView(view);
    if (!view || view->isAttached() || isChild(view)) return false;
    // The new node goes just ahead of before, so before still draws over it and wins hit tests.
    CCView* node = new CCView{view, beforeNode, beforeNode->previous};
    if (beforeNode->previous)
        beforeNode->previous->next = node;
    else
        first_ = node;
    beforeNode->previous = node;
    adopt(view);
    return true;
}

bool CViewContainer::removeView(CView* view, bool withForget) {
    CCView* node = findNode(view);
    if (!node) return false;
    // The child is invalidated while still listed, so its area repaints without it.
    view->invalid();
    if (parentFrame_) parentFrame_->onViewRemoved(view);
    if (mouseDownView_ == view) mouseDownView_ = nullptr;
    if (dropView_ == view) dropView_ = nullptr;
    if (attached_) view->removed(this);
    unlinkNode(node);
    delete node;
    // One forget balances adopt's remember; withForget releases a second reference, the caller's.
    if (withForget) view->forget();
    view->forget();
    return true;
}

bool CViewContainer::removeAll(bool withForget) {
    // Both captures are cleared up front, since every child goes.
    mouseDownView_ = nullptr;
    dropView_ = nullptr;
    // Children are taken from the front until the list is empty.
    while (first_) {
        CCView* node = first_;
        CView* view = node->view;
        if (parentFrame_) parentFrame_->onViewRemoved(view);
        if (attached_) view->removed(this);
        unlinkNode(node);
        delete node;
        if (withForget) view->forget();
        view->forget();
    }
    return true;
}

bool CViewContainer::isChild(CView* view) const {
    return view && findNode(view) != nullptr;
}

int32_t CViewContainer::getNbViews() const {
    int32_t count = 0;
    // The count comes from walking the list, so it costs one step per child.
    for (CCView* n = first_; n; n = n->next) ++count;
    return count;
}

CView* CViewContainer::getView(int32_t index) const {
    if (index < 0) return nullptr;
    // index counts down once per node: index 2 returns the third child, and an index past the end
    // gives nullptr.
    for (CCView* n = first_; n; n = n->next, --index)
        if (index == 0) return n->view;
    return nullptr;
}

CView* CViewContainer::getViewAt(const CPoint& where, bool deep) const {
    const CPoint local = toLocal(where);
    // The search runs topmost first over visible children; mouse enabling is not checked. With
    // deep, a hit container is searched inside, and the container itself is returned when nothing
    // within it is hit.
    for (CCView* n = last_; n; n = n->previous) {
        CView* child = n->view;
        if (!child->isVisible() || !child->getViewSize().pointInside(local)) continue;
        if (deep && isContainer(child)) {
            CView* inner = static_cast<CViewContainer*>(child)->getViewAt(local, true);
            return inner ? inner : child;
        }
        return child;
    }
    return nullptr;
}

CViewContainer* CViewContainer::getContainerAt(const CPoint& where, bool deep) {
    const CPoint local = toLocal(where);
    for (CCView* n = last_; n; n = n->previous) {
        CView* child = n->view;
        if (!child->isVisible() || !child->getViewSize().pointInside(local) || !isContainer(child)) continue;
        auto* container = static_cast<CViewContainer*>(child);
        return deep ? container->getContainerAt(local, true) : container;
    }
    // When no visible child container lies under the point, the result is this, so it is never
    // null.
    return this;
}

void CViewContainer::setBackgroundColor(const CColor& color) {
    backgroundColor_ = color;
    setDirty(true);
}

bool CViewContainer::advanceNextFocusView(CView* oldFocus, bool reverse) {
    CCView* start = nullptr;
    // The search starts just past oldFocus in the chosen direction, or at the matching end when
    // oldFocus is not a child. A nested container is searched before it is itself offered focus.
    // Without a frame nothing gets focus, and false means no candidate was found.
    if (CCView* old = findNode(oldFocus))
        start = reverse ? old->previous : old->next;
    else
        start = reverse ? last_ : first_;
    for (CCView* n = start; n; n = reverse ? n->previous : n->next) {
        CView* child = n->view;
        if (!child->isVisible()) continue;
        if (isContainer(child) && static_cast<CViewContainer*>(child)->advanceNextFocusView(nullptr, reverse))
            return true;
        if (child->wantsFocus() && parentFrame_) {
            parentFrame_->setFocusView(child);
            return true;
        }
    }
    return false;
}

CRect CViewContainer::getVisibleSize(const CRect& childRect) const {
    CRect visible = getVisibleSize();
    // The container's visible size is moved into local coordinates by its top-left, then cuts
    // childRect.
    visible.offset(-size_.left, -size_.top);
    CRect result = childRect;
    result.bound(visible);
    return result;
}

CView* CViewContainer::getCurrentView() const {
    if (!parentFrame_) return nullptr;
    CPoint where;
    parentFrame_->getCurrentMouseLocation(where);
    frameToLocal(where);
    // The top-left is added back because getViewAt converts the point to local itself.
    return getViewAt(where + size_.getTopLeft(), false);
}

bool CViewContainer::checkUpdateRect(CView* view, const CRect& rect) {
    // A null or hidden view never needs drawing.
    return view && view->isVisible() && view->checkUpdate(rect);
}

bool CViewContainer::hitTestSubViews(const CPoint& where, const CButtonState& buttons) {
    const CPoint local = toLocal(where);
    for (CCView* n = last_; n; n = n->previous) {
        CView* child = n->view;
        // This uses the same order and tests as onMouseDown, so it is true exactly when a press
        // here would be passed to a child.
        if (child->isVisible() && child->getMouseEnabled() && child->hitTest(local, buttons)) return true;
    }
    return false;
}

}  // namespace VSTGUI
