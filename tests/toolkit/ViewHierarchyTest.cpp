/*
 * Exercises the view toolkit through a frame whose window layer only records the rectangles it is
 * asked to invalidate. It covers reference counting, adding and removing views, mouse, wheel and
 * key dispatch, invalidation, idle redraws, hit testing, view attributes and the deferred
 * background fill of a damaged paint. Most tests use FrameFixture, a 1130 x 540 frame over a
 * RecordingWindow that writes into invalidations. They end with removeAll(true), so views handed
 * to the frame are released before the fixture forgets the frame. ProbeView counts its events,
 * keeps the last point and can flag its own destruction.
 */
#include <gtest/gtest.h>

#include <vector>

#include "editor/vstgui/CBitmap.h"
#include "editor/vstgui/CFrame.h"
#include "editor/vstgui/COffscreenContext.h"
#include "editor/vstgui/IPlatformFrame.h"
#include "editor/vstgui/PaintDamage.h"

using namespace VSTGUI;

namespace {

// A window layer that records what reaches the window.
class RecordingWindow : public IPlatformFrame {
  public:
    // The log belongs to the caller and must outlive this window.
    explicit RecordingWindow(std::vector<CRect>* log) : log_(log) {}
    void invalidRect(const CRect& rect) override { log_->push_back(rect); }
    // Every other call answers with a fixed value, so nothing is drawn to or read from a real
    // window.
    CDrawContext* createDrawContext() override { return nullptr; }
    bool getCurrentMouseLocation(CPoint&) override { return false; }
    int32_t getCurrentMouseButtons() override { return 0; }
    void setMouseCursor(int32_t) override {}
    void trackMouseLeave() override {}
    bool setDropActive(bool) override { return true; }
    bool setSize(CCoord, CCoord) override { return true; }
    bool getPosition(CPoint&) override { return false; }
    bool getSize(CRect&) override { return false; }

  private:
    std::vector<CRect>* log_;
};

// A view that records the events it receives and answers as told.
class ProbeView : public CView {
  public:
    ProbeView(const CRect& size, CMouseEventResult answer = kMouseEventHandled, bool* destroyed = nullptr)
        : CView(size), answer_(answer), destroyed_(destroyed) {}
    // The flag lets a test see the moment the last reference is dropped.
    ~ProbeView() override {
        if (destroyed_) *destroyed_ = true;
    }
    // answer_ decides what a press returns, so a test can make a view refuse it or report it not
    // implemented.
    CMouseEventResult onMouseDown(CPoint& where, const CButtonState&) override {
        ++presses;
        lastPoint = where;
        return answer_;
    }
    CMouseEventResult onMouseMoved(CPoint& where, const CButtonState&) override {
        ++moves;
        lastPoint = where;
        return kMouseEventHandled;
    }
    CMouseEventResult onMouseUp(CPoint& where, const CButtonState&) override {
        ++releases;
        lastPoint = where;
        return kMouseEventHandled;
    }
    // The older-style mouse handler, counted apart so a test can see when dispatch falls back to
    // it.
    void mouse(CDrawContext*, CPoint& where, int32_t) override {
        ++oldStyleCalls;
        lastPoint = where;
    }
    int presses = 0, moves = 0, releases = 0, oldStyleCalls = 0;
    CPoint lastPoint;

  private:
    CMouseEventResult answer_;
    bool* destroyed_;
};

struct FrameFixture : ::testing::Test {
    std::vector<CRect> invalidations;
    // invalidations is declared first, so it exists when the frame is built and is destroyed only
    // after the destructor body has forgotten the frame.
    CFrame* frame = new CFrame(CRect(0, 0, 1130, 540), nullptr, new RecordingWindow(&invalidations));
    ~FrameFixture() override { frame->forget(); }
};

}  // namespace

TEST(BaseObject, CountStartsAtOneAndForgetAtZeroDestroys) {
    bool destroyed = false;
    auto* view = new ProbeView(CRect(0, 0, 10, 10), kMouseEventHandled, &destroyed);
    // A new object starts with one reference; remember adds one and each forget drops one,
    // destroying it at zero.
    EXPECT_EQ(view->getNbReference(), 1);
    view->remember();
    view->forget();
    EXPECT_FALSE(destroyed);
    view->forget();
    EXPECT_TRUE(destroyed);
}

TEST_F(FrameFixture, AddingTheSameViewTwiceFailsAndNullIsRefused) {
    auto* view = new ProbeView(CRect(0, 0, 10, 10));
    EXPECT_TRUE(frame->addView(view));
    // A view already in the frame is refused a second time.
    EXPECT_FALSE(frame->addView(view));
    EXPECT_FALSE(frame->addView(nullptr));
    EXPECT_EQ(frame->getNbViews(), 1);
    EXPECT_EQ(view->getNbReference(), 2);  // the creator's, handed over to the frame, and the frame's
}

TEST(ViewContainer, ViewAddedTwiceToADetachedContainerIsListedOnce) {
    auto* container = new CViewContainer(CRect(0, 0, 100, 100), nullptr);
    auto* view = new ProbeView(CRect(0, 0, 10, 10));
    EXPECT_TRUE(container->addView(view));
    // A container not in a frame leaves its children unattached, yet still refuses a duplicate.
    EXPECT_FALSE(view->isAttached());
    EXPECT_FALSE(container->addView(view));
    EXPECT_EQ(container->getNbViews(), 1);
    container->forget();
    // Destroying the container released its reference, leaving only the creator's.
    EXPECT_EQ(view->getNbReference(), 1);
    view->forget();
}

TEST_F(FrameFixture, ContainerAddedToFrameAttachesItsChildren) {
    auto* container = new CViewContainer(CRect(100, 100, 200, 200), nullptr);
    auto* child = new ProbeView(CRect(10, 10, 20, 20));
    container->addView(child);
    EXPECT_FALSE(child->isAttached());
    frame->addView(container);
    // Attachment reaches down: adding the container attaches its child and gives it the frame.
    EXPECT_TRUE(child->isAttached());
    EXPECT_EQ(child->getFrame(), frame);
    // The container's creator handed its reference over; the child's creator kept one.
    frame->removeAll(true);
    EXPECT_FALSE(child->isAttached());
    EXPECT_EQ(child->getNbReference(), 1);
    child->forget();
}

TEST_F(FrameFixture, LastAddedOfTwoOverlappingViewsGetsThePressAndTheFollowingEvents) {
    auto* below = new ProbeView(CRect(0, 0, 100, 100));
    auto* above = new ProbeView(CRect(50, 50, 150, 150));
    frame->addView(below);
    frame->addView(above);
    CPoint where(60, 70);
    // (60, 70) lies in both views; the one added later is on top and takes the press.
    EXPECT_EQ(frame->onMouseDown(where, kLButton), kMouseEventHandled);
    EXPECT_EQ(above->presses, 1);
    EXPECT_EQ(below->presses, 0);
    CPoint move(300, 300);  // outside every view: the holder still gets it
    EXPECT_EQ(frame->onMouseMoved(move, kLButton), kMouseEventHandled);
    EXPECT_EQ(above->moves, 1);
    CPoint up(61, 71);
    EXPECT_EQ(frame->onMouseUp(up, 0), kMouseEventHandled);
    EXPECT_EQ(above->releases, 1);
    // After the first release ends the hold, a second one is not handled, though (61, 71) is still
    // over both views.
    EXPECT_EQ(frame->onMouseUp(up, 0), kMouseEventNotHandled);
    frame->removeAll(true);
}

TEST_F(FrameFixture, PositionsReachChildrenInTheirContainersCoordinates) {
    auto* container = new CViewContainer(CRect(100, 200, 300, 400), nullptr);
    auto* child = new ProbeView(CRect(10, 20, 50, 60));
    container->addView(child);
    // The creator's reference is dropped here; the container's keeps the child alive for the
    // checks below.
    child->forget();
    frame->addView(container);
    CPoint where(115, 225);
    EXPECT_EQ(frame->onMouseDown(where, kLButton), kMouseEventHandled);
    // (115, 225) less the container's origin (100, 200) gives (15, 25): the child gets the point
    // in its container's coordinates, not its own.
    EXPECT_EQ(child->lastPoint, CPoint(15, 25));
    frame->removeAll(true);
}

TEST_F(FrameFixture, NotImplementedPressReachesTheOldStyleHandlerAndIsReportedAsSuch) {
    auto* view = new ProbeView(CRect(0, 0, 100, 100), kMouseEventNotImplemented);
    frame->addView(view);
    CPoint where(10, 10);
    // The frame passes the not-implemented answer on, and the press also reached the old-style
    // handler.
    EXPECT_EQ(frame->onMouseDown(where, kLButton), kMouseEventNotImplemented);
    EXPECT_EQ(view->presses, 1);
    EXPECT_EQ(view->oldStyleCalls, 1);
    // Not holding the mouse: a move is answered not handled by the container.
    CPoint move(20, 20);
    // Calling the container's own handler skips CFrame's override of it.
    EXPECT_EQ(static_cast<CViewContainer*>(frame)->CViewContainer::onMouseMoved(move, kLButton),
              kMouseEventNotHandled);
    EXPECT_EQ(view->moves, 0);
    frame->removeAll(true);
}

TEST_F(FrameFixture, PressOutsideEveryChildOrOnAnInvisibleOneIsNotHandled) {
    auto* view = new ProbeView(CRect(0, 0, 100, 100));
    frame->addView(view);
    CPoint outside(500, 500);
    // (500, 500) is inside the frame but outside its only view.
    EXPECT_EQ(frame->onMouseDown(outside, kLButton), kMouseEventNotHandled);
    view->setVisible(false);
    CPoint inside(10, 10);
    // Hit testing skips an invisible view, so its press count stays 0.
    EXPECT_EQ(frame->onMouseDown(inside, kLButton), kMouseEventNotHandled);
    EXPECT_EQ(view->presses, 0);
    frame->removeAll(true);
}

TEST_F(FrameFixture, InvalidatingAnInvisibleOrDetachedViewReachesNoWindow) {
    auto* detached = new ProbeView(CRect(0, 0, 10, 10));
    detached->invalid();
    EXPECT_TRUE(invalidations.empty());

    auto* container = new CViewContainer(CRect(0, 0, 100, 100), nullptr);
    auto* inDetachedContainer = new ProbeView(CRect(0, 0, 10, 10));
    container->addView(inDetachedContainer);
    // A child of a container that is not in a frame is not attached either, so again nothing is
    // logged.
    inDetachedContainer->invalid();
    EXPECT_TRUE(invalidations.empty());

    frame->addView(detached);
    invalidations.clear();  // adding invalidates once
    // Hidden, the view's invalidation is dropped; shown again, it reaches the window once, as its
    // rectangle in frame coordinates.
    detached->setVisible(false);
    detached->invalid();
    EXPECT_TRUE(invalidations.empty());
    detached->setVisible(true);
    detached->invalid();
    ASSERT_EQ(invalidations.size(), 1u);
    EXPECT_EQ(invalidations[0], CRect(0, 0, 10, 10));

    // The creator's reference on the child goes first, then forgetting the container releases the
    // rest.
    inDetachedContainer->forget();
    container->forget();
    frame->removeAll(true);
}

TEST_F(FrameFixture, NestedInvalidationIsMovedAndClippedByEachContainer) {
    auto* container = new CViewContainer(CRect(100, 100, 200, 200), nullptr);
    auto* child = new ProbeView(CRect(90, 90, 130, 130));  // sticks out of its container
    container->addView(child);
    child->forget();
    frame->addView(container);
    invalidations.clear();
    child->invalid();
    ASSERT_EQ(invalidations.size(), 1u);
    // The child's (90, 90)-(130, 130) moves by the container origin to (190, 190)-(230, 230), then
    // is clipped to the container's (100, 100)-(200, 200), leaving (190, 190)-(200, 200).
    EXPECT_EQ(invalidations[0], CRect(190, 190, 200, 200));
    frame->removeAll(true);
}

TEST_F(FrameFixture, IdleTurnsDirtyViewsIntoInvalidations) {
    auto* container = new CViewContainer(CRect(100, 100, 200, 200), nullptr);
    auto* child = new ProbeView(CRect(10, 10, 20, 20));
    container->addView(child);
    child->forget();
    frame->addView(container);
    invalidations.clear();
    child->setDirty(true);
    // Idle turns each dirty view into one invalidation, (10, 10)-(20, 20) moved by (100, 100), and
    // clears the flag, so a second idle logs nothing.
    frame->idle();
    ASSERT_EQ(invalidations.size(), 1u);
    EXPECT_EQ(invalidations[0], CRect(110, 110, 120, 120));
    EXPECT_FALSE(child->isDirty());
    invalidations.clear();
    frame->idle();
    EXPECT_TRUE(invalidations.empty());
    frame->removeAll(true);
}

TEST_F(FrameFixture, RemoveAllWithReleaseDestroysAViewHandedOver) {
    bool destroyed = false;
    frame->addView(new ProbeView(CRect(0, 0, 10, 10), kMouseEventHandled, &destroyed));
    // The frame held the only reference, so releasing it destroys the view.
    frame->removeAll(true);
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(frame->getNbViews(), 0);
}

TEST_F(FrameFixture, RemoveWithoutReleaseLeavesTheCreatorsReference) {
    bool destroyed = false;
    auto* view = new ProbeView(CRect(0, 0, 10, 10), kMouseEventHandled, &destroyed);
    frame->addView(view);
    // Without release the frame drops only its own reference, and removing the same view again
    // fails.
    EXPECT_TRUE(frame->removeView(view, false));
    EXPECT_FALSE(destroyed);
    EXPECT_FALSE(view->isAttached());
    EXPECT_EQ(view->getNbReference(), 1);
    EXPECT_FALSE(frame->removeView(view, false));
    view->forget();
    EXPECT_TRUE(destroyed);
}

TEST_F(FrameFixture, RemovingTheViewHoldingTheMouseStopsDeliveringToIt) {
    auto* view = new ProbeView(CRect(0, 0, 100, 100));
    frame->addView(view);
    CPoint where(10, 10);
    frame->onMouseDown(where, kLButton);
    // Removing the view that holds the mouse ends the hold, so the later release reaches no view.
    frame->removeView(view, false);
    CPoint up(10, 10);
    EXPECT_EQ(frame->onMouseUp(up, 0), kMouseEventNotHandled);
    EXPECT_EQ(view->releases, 0);
    view->forget();
}

TEST_F(FrameFixture, WheelAndKeysFollowTheDispatchRules) {
    struct WheelView : CView {
        using CView::CView;
        bool onWheel(const CPoint&, const float& d, const CButtonState&) override {
            distance = d;
            return true;
        }
        int32_t onKeyDown(VstKeyCode&) override { return 7; }
        float distance = 0;
    };
    auto* view = new WheelView(CRect(0, 0, 100, 100));
    frame->addView(view);
    EXPECT_TRUE(frame->onWheel(CPoint(10, 10), kMouseWheelAxisX, 2.f, 0));
    EXPECT_EQ(view->distance, -2.f);  // horizontal reaches a one-axis view reversed
    // The one-axis call passes 3 unchanged; at (500, 500) no view is hit and false comes back.
    EXPECT_TRUE(frame->onWheel(CPoint(10, 10), 3.f, 0));
    EXPECT_EQ(view->distance, 3.f);
    EXPECT_FALSE(frame->onWheel(CPoint(500, 500), 1.f, 0));
    // The frame offers keys to its focus view only, and there is none.
    VstKeyCode key{'a', 0, 0};
    EXPECT_EQ(frame->onKeyDown(key), -1);
    // The container's own handler offers the key to its children, and WheelView answers 7.
    EXPECT_EQ(frame->CViewContainer::onKeyDown(key), 7);
    frame->removeAll(true);
}

TEST(View, EdgesTouchingCountAsOverlapAndHitTestIncludesEdges) {
    CView view(CRect(10, 10, 20, 20));
    // (20, 20)-(30, 30) only touches the corner of (10, 10)-(20, 20) and still counts; a rectangle
    // starting at x 21 does not.
    EXPECT_TRUE(view.checkUpdate(CRect(20, 20, 30, 30)));
    EXPECT_FALSE(view.checkUpdate(CRect(21, 10, 30, 20)));
    // The hit test takes the right and bottom edge at 20 as inside, 20.5 as outside.
    EXPECT_TRUE(view.hitTest(CPoint(20, 20), 0));
    EXPECT_FALSE(view.hitTest(CPoint(20.5, 20), 0));
    view.setViewSize(CRect(0, 0, 5, 5));
    EXPECT_TRUE(view.hitTest(CPoint(20, 20), 0));  // the mouse-sensitive area stays
}

TEST(View, AttributesAreStoredCopiedAndRemoved) {
    CView view(CRect(0, 0, 1, 1));
    const int value = 42;
    EXPECT_TRUE(view.setAttribute(1, sizeof value, &value));
    // The copy carries its source's attribute, and the test owns the copy's reference.
    CView* copy = view.newCopy();
    int out = 0;
    int32_t outSize = 0;
    EXPECT_TRUE(copy->getAttribute(1, sizeof out, &out, outSize));
    EXPECT_EQ(out, 42);
    EXPECT_FALSE(view.getAttribute(1, 1, &out, outSize));  // buffer too small
    EXPECT_TRUE(view.removeAttribute(1));
    EXPECT_FALSE(view.getAttributeSize(1, outSize));
    // A negative size is refused.
    EXPECT_FALSE(view.setAttribute(2, -1, &value));
    copy->forget();
}

// A view that fills a small square, after forgiving the fill its container left owing when told to.
class SquareView : public CView {
  public:
    SquareView(const CRect& size, bool forgive, bool draws = true)
        : CView(size), forgive_(forgive), draws_(draws) {}
    void draw(CDrawContext* context) override {
        // forgiveFill marks the fill still owed before this view's drawing as not wanted.
        if (forgive_) context->getDamage()->forgiveFill();
        if (!draws_) return;
        context->setFillColor(MakeCColor(255, 0, 0));
        context->drawRect(CRect(2, 2, 6, 6), kDrawFilled);
    }

  private:
    bool forgive_, draws_;
};

TEST_F(FrameFixture, OnAPaintWithDamageTheBackgroundFillWaitsForTheFirstDrawingUnlessForgiven) {
    const CColor green = MakeCColor(0, 255, 0);
    frame->setBackgroundColor(green);
    auto* view = new SquareView(CRect(0, 0, 20, 20), false);
    frame->addView(view);
    // Each paint draws into a fresh 20 x 20 buffer that holds the damage only for the drawRect
    // call; the caller forgets the buffer.
    const auto paint = [&](PaintDamage& damage) {
        auto* buffer = new COffscreenContext(frame, 20, 20);
        damage.begin(0);
        buffer->setDamage(&damage);
        frame->drawRect(buffer, CRect(0, 0, 20, 20));
        buffer->setDamage(nullptr);
        return buffer;
    };
    CColor square, beside;
    PaintDamage damage;
    COffscreenContext* paid = paint(damage);
    paid->getBitmap()->readPixel(3, 3, square);
    paid->getBitmap()->readPixel(10, 10, beside);
    EXPECT_EQ(square, MakeCColor(255, 0, 0));
    EXPECT_EQ(beside, green);  // filled before the square, not over it
    // Once the square was drawn the owed fill was made, so nothing is owing.
    EXPECT_FALSE(damage.owesFill());
    paid->forget();

    frame->removeAll();
    frame->addView(new SquareView(CRect(0, 0, 20, 20), true));
    COffscreenContext* forgiven = paint(damage);
    forgiven->getBitmap()->readPixel(10, 10, beside);
    // Forgiven, the fill is never made, so a pixel beside the square stays transparent.
    EXPECT_EQ(beside.alpha, 0);
    forgiven->forget();

    // A paint that draws nothing leaves the fill owing, for the window to make.
    frame->removeAll();
    frame->addView(new SquareView(CRect(0, 0, 20, 20), false, false));
    COffscreenContext* blank = paint(damage);
    EXPECT_TRUE(damage.owesFill());
    blank->forget();
}
