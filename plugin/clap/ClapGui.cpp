/*
 * Drives the panel window through CLAP's gui, timer-support and posix-fd-support extensions.
 * attach keeps the host's extension tables, dropping any that lacks a function this code calls.
 * create registers a timer and builds the window at the adapter's declared size; setParent opens
 * it in the host's window, attaches it to the adapter and registers its event descriptor. Each
 * timer tick or readable descriptor runs refresh, and destroy undoes these steps in reverse, also
 * from the destructor. The C entry points find the instance, check the main thread and forward to
 * its CClapGui.
 */
#include "plugin/clap/ClapGui.h"

#include <cmath>
#include <cstring>

#include "plugin/clap/ClapAdapter.h"
#include "plugin/clap/ClapHostExtension.h"
#include "plugin/clap/ClapInstance.h"
#include "plugin/clap/ClapWindow.h"

namespace {

// About the 30 frames a second the panel asks for at most, as VST hosts' editor idle comes.
constexpr uint32_t kTimerPeriodMs = 20;

}  // namespace

CClapGui::~CClapGui() {
    destroy();
}

void CClapGui::attach(const clap_host_t* host, CClapAdapter* adapter) {
    host_ = host;
    adapter_ = adapter;
    // A timer table missing either function counts as none, which makes supports refuse every API.
    timers_ = clapHostExtension<clap_host_timer_support_t>(host, CLAP_EXT_TIMER_SUPPORT);
    if (timers_ != nullptr && (timers_->register_timer == nullptr || timers_->unregister_timer == nullptr))
        timers_ = nullptr;
    // Descriptors are optional; without them the panel refreshes only on timer ticks.
    descriptors_ = clapHostExtension<clap_host_posix_fd_support_t>(host, kClapExtPosixFdSupport);
    if (descriptors_ != nullptr &&
        (descriptors_->register_fd == nullptr || descriptors_->unregister_fd == nullptr))
        descriptors_ = nullptr;
    // Without request_resize the host counts as having no gui table, so requestResize answers
    // false.
    hostGui_ = clapHostExtension<clap_host_gui_t>(host, CLAP_EXT_GUI);
    if (hostGui_ != nullptr && hostGui_->request_resize == nullptr) hostGui_ = nullptr;
}

// Only embedding, and only where the host's timer can drive the refresh.
bool CClapGui::supports(const char* api, bool floating) const {
    return !floating && api != nullptr && std::strcmp(api, clapwindow::api()) == 0 && timers_ != nullptr &&
           adapter_ != nullptr;
}

bool CClapGui::create(const char* api, bool floating) {
    // A second create while a window exists fails rather than replacing it.
    if (window_ != nullptr || !supports(api, floating)) return false;
    int32_t width = 0, height = 0;
    // editorSize fails until the effect has declared its panel, so no window is made before then.
    if (!adapter_->editorSize(width, height)) return false;
    // On failure timer_ is set back to CLAP_INVALID_ID, so it keeps meaning that no timer is
    // registered.
    if (!timers_->register_timer(host_, kTimerPeriodMs, &timer_)) {
        timer_ = CLAP_INVALID_ID;
        return false;
    }
    window_ = std::make_unique<CPanelWindow>(*adapter_, width, height);
    // A scale that setScale took before create is applied here; hostScale_ stays 0 while none has
    // arrived.
    if (hostScale_ > 0.0) window_->setHostScale(hostScale_);
    // The lambda captures this; the window is a member, reset in destroy, so the capture never
    // outlives the object.
    window_->setHostResize([this](int32_t w, int32_t h) { return requestResize(w, h); });
    return true;
}

bool CClapGui::setScale(double factor) {
    // Example: 0, -1 or NaN returns false and leaves hostScale_ and the window as they were.
    if (!std::isfinite(factor) || factor <= 0.0) return false;
    hostScale_ = factor;
    if (window_ != nullptr) window_->setHostScale(factor);
    return true;
}

bool CClapGui::requestResize(int32_t width, int32_t height) {
    // The panel's signed size is cast to the host's unsigned type; false when the host offers no
    // resize.
    return hostGui_ != nullptr &&
           hostGui_->request_resize(host_, static_cast<uint32_t>(width), static_cast<uint32_t>(height));
}

void CClapGui::destroy() {
    // Without a window this returns at once, so a second destroy, or the destructor after one,
    // does nothing.
    if (window_ == nullptr) return;
    if (fd_ >= 0 && descriptors_ != nullptr) descriptors_->unregister_fd(host_, fd_);
    fd_ = -1;
    if (timer_ != CLAP_INVALID_ID) timers_->unregister_timer(host_, timer_);
    timer_ = CLAP_INVALID_ID;
    // The window is withdrawn from the adapter before it is closed and freed, so no later repaint
    // request from the effect reaches it.
    adapter_->detachWindow(window_.get());
    window_->close();
    window_.reset();
}

bool CClapGui::size(uint32_t& width, uint32_t& height) const {
    if (window_ == nullptr) return false;
    width = static_cast<uint32_t>(window_->width());
    height = static_cast<uint32_t>(window_->height());
    return true;
}

bool CClapGui::setParent(const clap_window_t* window) {
    // The host's window must use the same window API this panel offers and carry a usable parent
    // handle.
    if (window_ == nullptr || window == nullptr || window->api == nullptr ||
        std::strcmp(window->api, clapwindow::api()) != 0 || clapwindow::parentOf(*window) == nullptr)
        return false;
    // A repeated setParent first drops the descriptor registered for the previous opening.
    if (fd_ >= 0 && descriptors_ != nullptr) descriptors_->unregister_fd(host_, fd_);
    fd_ = -1;
    window_->open(clapwindow::parentOf(*window));
    adapter_->attachWindow(window_.get());
    if (descriptors_ != nullptr) {
        fd_ = window_->eventDescriptor();
        // A window with no event descriptor, or a host that refuses it, leaves fd_ at -1, so only
        // the timer refreshes.
        if (fd_ >= 0 && !descriptors_->register_fd(host_, fd_, kClapPosixFdRead)) fd_ = -1;
    }
    return true;
}

void CClapGui::refresh() {
    if (window_ == nullptr) return;
    window_->idle();
    adapter_->panelTick();
}

void CClapGui::timer(clap_id id) {
    // Ticks of any other timer id are ignored.
    if (id == timer_) refresh();
}

void CClapGui::descriptor(int fd) {
    // The fd >= 0 test keeps a stray -1 from matching fd_ while no descriptor is registered.
    if (fd >= 0 && fd == fd_) refresh();
}

namespace {

CClapGui* guiOn(const clap_plugin_t* plugin, const char* call) {
    // Each entry point reaches the instance's CClapGui only when threads.main accepts the call,
    // named for it; otherwise the call acts as if there were no GUI.
    ClapInstance* instance = clapInstanceOf(plugin);
    return instance != nullptr && instance->threads.main(call) ? &instance->gui : nullptr;
}

bool CLAP_ABI isApiSupported(const clap_plugin_t* plugin, const char* api, bool floating) {
    CClapGui* gui = guiOn(plugin, "clap_plugin_gui.is_api_supported");
    return gui != nullptr && gui->supports(api, floating);
}

bool CLAP_ABI preferredApi(const clap_plugin_t* plugin, const char** api, bool* floating) {
    // Offers embedding in the platform's window API whenever the call is valid, even before
    // create.
    if (guiOn(plugin, "clap_plugin_gui.get_preferred_api") == nullptr || api == nullptr ||
        floating == nullptr)
        return false;
    *api = clapwindow::api();
    *floating = false;
    return true;
}

bool CLAP_ABI create(const clap_plugin_t* plugin, const char* api, bool floating) {
    CClapGui* gui = guiOn(plugin, "clap_plugin_gui.create");
    return gui != nullptr && gui->create(api, floating);
}

void CLAP_ABI destroy(const clap_plugin_t* plugin) {
    if (CClapGui* gui = guiOn(plugin, "clap_plugin_gui.destroy")) gui->destroy();
}

bool CLAP_ABI setScale(const clap_plugin_t* plugin, double scale) {
    CClapGui* gui = guiOn(plugin, "clap_plugin_gui.set_scale");
    return gui != nullptr && gui->setScale(scale);
}

bool CLAP_ABI getSize(const clap_plugin_t* plugin, uint32_t* width, uint32_t* height) {
    CClapGui* gui = guiOn(plugin, "clap_plugin_gui.get_size");
    return gui != nullptr && width != nullptr && height != nullptr && gui->size(*width, *height);
}

// The panel has one size, so the host may not resize it and gets no hints.
bool CLAP_ABI canResize(const clap_plugin_t*) {
    return false;
}

bool CLAP_ABI resizeHints(const clap_plugin_t*, clap_gui_resize_hints_t*) {
    return false;
}

// The one size there is at the scale in force.
bool CLAP_ABI adjustSize(const clap_plugin_t* plugin, uint32_t* width, uint32_t* height) {
    return getSize(plugin, width, height);
}

bool CLAP_ABI setSize(const clap_plugin_t* plugin, uint32_t width, uint32_t height) {
    uint32_t w = 0, h = 0;
    // Only the current size is accepted; example: a 600 by 400 panel accepts setSize(600, 400) and
    // refuses (800, 400).
    return getSize(plugin, &w, &h) && w == width && h == height;
}

bool CLAP_ABI setParent(const clap_plugin_t* plugin, const clap_window_t* window) {
    CClapGui* gui = guiOn(plugin, "clap_plugin_gui.set_parent");
    return gui != nullptr && gui->setParent(window);
}

// Floating windows are not offered.
bool CLAP_ABI setTransient(const clap_plugin_t*, const clap_window_t*) {
    return false;
}

void CLAP_ABI suggestTitle(const clap_plugin_t*, const char*) {}

// The embedded window shows with its parent; the host hides it by hiding that.
bool CLAP_ABI show(const clap_plugin_t* plugin) {
    uint32_t w = 0, h = 0;
    // True whenever a window exists; nothing is shown or hidden here.
    return getSize(plugin, &w, &h);
}

bool CLAP_ABI hide(const clap_plugin_t* plugin) {
    return show(plugin);
}

void CLAP_ABI onTimer(const clap_plugin_t* plugin, clap_id id) {
    if (CClapGui* gui = guiOn(plugin, "clap_plugin_timer_support.on_timer")) gui->timer(id);
}

void CLAP_ABI onFd(const clap_plugin_t* plugin, int fd, uint32_t) {
    if (CClapGui* gui = guiOn(plugin, "clap_plugin_posix_fd_support.on_fd")) gui->descriptor(fd);
}

}  // namespace

const clap_plugin_gui_t* clapGuiExtension() {
    // The functions follow the order of clap_plugin_gui_t's fields, from is_api_supported to hide.
    static const clap_plugin_gui_t extension = {
        isApiSupported, preferredApi, create,    destroy,      setScale,     getSize, canResize, resizeHints,
        adjustSize,     setSize,      setParent, setTransient, suggestTitle, show,    hide};
    return &extension;
}

const clap_plugin_timer_support_t* clapTimerExtension() {
    static const clap_plugin_timer_support_t extension = {onTimer};
    return &extension;
}

const clap_plugin_posix_fd_support_t* clapPosixFdExtension() {
    static const clap_plugin_posix_fd_support_t extension = {onFd};
    return &extension;
}
