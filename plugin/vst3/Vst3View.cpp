/*
 * Presents the panel as a VST 3 view. Two C function tables forward each host call to a CVst3View,
 * which is found from the face pointer through ownerOf. The object starts with one reference and
 * is deleted when unref brings the count to 0. It holds a reference on the plug-in face for its
 * whole life, and one on the frame while a frame is set. attach opens the window in the host's
 * parent, registers it with the adapter and starts the timer that drives tick; remove undoes these
 * steps in reverse. The size follows the window; size requests get the panel's own size back.
 */
#include "plugin/vst3/Vst3View.h"

#include <cmath>
#include <cstring>

#include "editor/PanelWindow.h"
#include "plugin/boundary/MonotonicClock.h"
#include "plugin/vst3/Vst3Adapter.h"
#include "runtime/Quill.h"

namespace {

// The panel refreshes at least 30 times a second while the mouse is used on it.
constexpr long long kQuietMilliseconds = 100;

// When no owner is found, every entry point answers invalid argument.
CVst3View* view(void* self) {
    return ownerOf<CVst3View>(self);
}

// Only the native platform string matches; a null type is refused.
v3_result V3_API isPlatformTypeSupported(void*, const char* type) {
    return type != nullptr && std::strcmp(type, V3_VIEW_PLATFORM_TYPE_NATIVE) == 0 ? kResultTrue
                                                                                   : kResultFalse;
}

v3_result V3_API attached(void* self, void* parent, const char* type) {
    CVst3View* v = view(self);
    return v != nullptr ? v->attach(parent, type) : kInvalidArgument;
}

v3_result V3_API removed(void* self) {
    CVst3View* v = view(self);
    return v != nullptr ? v->remove() : kInvalidArgument;
}

// The panel has no wheel control.
v3_result V3_API onWheel(void*, float) {
    return V3_FALSE;
}

// The panel takes no keys.
v3_result V3_API onKey(void*, int16_t, int16_t, int16_t) {
    return V3_FALSE;
}

v3_result V3_API getSize(void* self, v3_view_rect* rect) {
    CVst3View* v = view(self);
    if (v == nullptr || rect == nullptr) return V3_INVALID_ARG;
    v->size(*rect);
    return V3_OK;
}

// The panel has one size: any other is answered with it.
v3_result V3_API onSize(void* self, v3_view_rect* rect) {
    return view(self) != nullptr && rect != nullptr ? kResultOk : kInvalidArgument;
}

v3_result V3_API onFocus(void*, v3_bool) {
    return V3_OK;
}

v3_result V3_API setFrame(void* self, v3_plugin_frame** frame) {
    CVst3View* v = view(self);
    return v != nullptr ? v->setFrame(frame) : kInvalidArgument;
}

v3_result V3_API canResize(void*) {
    return V3_FALSE;
}

v3_result V3_API checkSizeConstraint(void* self, v3_view_rect* rect) {
    CVst3View* v = view(self);
    if (v == nullptr || rect == nullptr) return V3_INVALID_ARG;
    // The proposed rect is overwritten with the panel's size. A host asking for 800x400 gets the
    // current size back, with V3_OK.
    v->size(*rect);
    return V3_OK;
}

v3_result V3_API setContentScaleFactor(void* self, float factor) {
    CVst3View* v = view(self);
    return v != nullptr ? v->setContentScale(factor) : kInvalidArgument;
}

// Shares the unknown functions, so query, ref and unref reached through either face act on the
// same object and count.
const v3_plugin_view_content_scale_cpp kScaleTable = {Vst3Unknown<CVst3View>::functions,
                                                      {setContentScaleFactor}};

// Entries follow the view interface's order. onKey fills both the key-down slot and the key-up
// slot.
const v3_plugin_view_cpp kViewTable = {
    Vst3Unknown<CVst3View>::functions,
    {isPlatformTypeSupported, attached, removed, onWheel, onKey, onKey, getSize, onSize, onFocus, setFrame,
     canResize, checkSizeConstraint},
};

void tickView(void* context) {
    // The context is the view that attach passed to the timer.
    static_cast<CVst3View*>(context)->tick();
}

}  // namespace

v3_plugin_view** CVst3View::create(CVst3Adapter& adapter, void* pluginFace) {
    int32_t width = 0, height = 0;
    // There is no view without a plug-in face or when the adapter reports no editor size.
    if (pluginFace == nullptr || !adapter.editorSize(width, height)) return nullptr;
    auto* created = new CVst3View(adapter, pluginFace, width, height);
    // The host receives face_, and its one reference is the count's starting value of 1.
    return reinterpret_cast<v3_plugin_view**>(&created->face_);
}

CVst3View::CVst3View(CVst3Adapter& adapter, void* pluginFace, int32_t width, int32_t height)
    : face_{&kViewTable, this},
      scaleFace_{&kScaleTable, this},
      adapter_(adapter),
      pluginFace_(pluginFace),
      window_(std::make_unique<CPanelWindow>(adapter, width, height)) {
    // Keeps the plug-in object alive until the destructor releases it.
    unknownOf(static_cast<v3_funknown**>(pluginFace_)).ref(pluginFace_);
    // The window is owned through window_, so this captured view outlives the callback's holder.
    window_->setHostResize([this](int32_t w, int32_t h) { return resizeInFrame(w, h); });
}

CVst3View::~CVst3View() {
    // Detaches first if still attached, then drops the frame's reference and releases the plug-in
    // last.
    remove();
    setFrame(nullptr);
    unknownOf(static_cast<v3_funknown**>(pluginFace_)).unref(pluginFace_);
}

uint32_t CVst3View::unref() {
    // fetch_sub returns the old count, so subtracting 1 gives the count left. For example, 2
    // leaves 1 and nothing is deleted. acq_rel makes earlier writes visible to the delete.
    const uint32_t left = references_.fetch_sub(1, std::memory_order_acq_rel) - 1;
    if (left == 0) delete this;
    return left;
}

v3_result CVst3View::query(const v3_tuid iid, void** object) {
    // Each successful query adds a reference that the host must unref.
    if (v3_tuid_match(iid, v3_plugin_view_content_scale_iid)) {
        ref();
        *object = &scaleFace_;
        return V3_OK;
    }
    if (!v3_tuid_match(iid, v3_funknown_iid) && !v3_tuid_match(iid, v3_plugin_view_iid))
        return V3_NO_INTERFACE;
    ref();
    *object = &face_;
    return V3_OK;
}

v3_result CVst3View::attach(void* parent, const char* platformType) {
    if (parent == nullptr || isPlatformTypeSupported(nullptr, platformType) != V3_TRUE) return V3_FALSE;
    // A second attach is refused while the first is in force.
    if (attached_) return V3_FALSE;
    window_->open(parent);
    // A window that got no native handle is closed again, and attached_ stays false.
    if (window_->nativeHandle() == nullptr) {
        window_->close();
        return V3_FALSE;
    }
    attached_ = true;
    // The adapter gets the window before the timer can tick. The timer is given frame_ as it is
    // now, which may be null.
    adapter_.attachWindow(window_.get());
    timer_.start(frame_, window_->eventDescriptor(), tickView, this);
    return V3_OK;
}

v3_result CVst3View::remove() {
    // Answers false when not attached, so the destructor can call it unconditionally.
    if (!attached_) return V3_FALSE;
    attached_ = false;
    // The timer stops before teardown, so no tick runs on a window being closed. Open gestures end
    // before the window is detached.
    timer_.stop();
    adapter_.endGestures();
    adapter_.detachWindow(window_.get());
    window_->close();
    return V3_OK;
}

v3_result CVst3View::setFrame(v3_plugin_frame** frame) {
    // The new frame is referenced before the old one is released, so setting the same frame again
    // never drops its last reference in between.
    if (frame != nullptr) unknownOf(frame).ref(frame);
    if (frame_ != nullptr) unknownOf(frame_).unref(frame_);
    frame_ = frame;
    return V3_OK;
}

void CVst3View::tick() {
    // Ticks that arrive after remove do nothing.
    if (!attached_) return;
    window_->idle();
    // The panel applies a drag's last position at its first paint after the release: a gesture ends
    // once no button is held and the panel has changed nothing for longer than it takes between
    // two paints while in use.
    TQuill* effect = adapter_.effect;
    const long long quiet = platform::monotonicMilliseconds() - adapter_.lastEditTime();
    // For example, no button held and the last edit 120 ms ago ends the gestures; 60 ms ago waits
    // for a later tick. Without an effect, gestures are not ended here.
    if (effect != nullptr && effect->mouseFlags == 0 && quiet >= kQuietMilliseconds) adapter_.endGestures();
}

void CVst3View::size(v3_view_rect& rect) const {
    rect.left = 0;
    rect.top = 0;
    rect.right = window_->width();
    rect.bottom = window_->height();
}

v3_result CVst3View::setContentScale(float factor) {
    // NaN, infinity, 0 and negative factors are refused, and the window keeps its scale.
    if (!std::isfinite(factor) || factor <= 0.0f) return kInvalidArgument;
    window_->setHostScale(factor);
    return kResultOk;
}

bool CVst3View::resizeInFrame(int32_t width, int32_t height) {
    // Refused while there is no frame or the view is detached.
    if (frame_ == nullptr || !attached_) return false;
    v3_view_rect rect{0, 0, width, height};
    // Counts as done only when the frame answers kResultOk.
    return callsOf(frame_).resize_view(frame_, reinterpret_cast<v3_plugin_view**>(&face_), &rect) ==
           kResultOk;
}
