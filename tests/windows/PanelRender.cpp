/*
 * Runs one Orbitone instance in-process behind a host callback that answers only the version
 * query. The instance is opened at 44100 Hz with mains switched on. Each frame sets the mouse
 * variables, gives the adapter a fresh offscreen context for the duration of DoGfx, and keeps that
 * context so pixel can read the result back. firstDifference scans two such renders row by row.
 * fx(), frame, setSlider, withoutArtwork and useFrameCache dereference fx_, so they need ready()
 * to be true.
 */
#include "tests/windows/PanelRender.h"

#include <cstdlib>
#include <string>

#include "editor/vstgui/CBitmap.h"
#include "display/PanelDisplay.h"
#include "editor/vstgui/COffscreenContext.h"
#include "plugin/vst/PluginFactory.h"

namespace {
intptr_t VSTCALLBACK quietHost(AEffect*, int32_t opcode, int32_t, intptr_t, void*, float) {
    return opcode == audioMasterVersion ? 2400 : 0;
}
}  // namespace

PanelRender::PanelRender(double scale) : scale_(scale) {
    // When creation returns null the constructor stops with every pointer null, and ready() then
    // reports false.
    record_ = createOrbitoneInstance(quietHost);
    if (!record_) return;
    // The record's object is cast to the AudioEffect base first and only then down to CLumo.
    adapter_ = static_cast<CLumo*>(static_cast<AudioEffect*>(record_->object));
    fx_ = static_cast<TQuillEffect*>(adapter_->effect);
    // Open, sample rate and mains-on are sent in host order, before any frame or slider call.
    record_->dispatcher(record_, effOpen, 0, 0, nullptr, 0);
    record_->dispatcher(record_, effSetSampleRate, 0, 0, nullptr, 44100.0f);
    record_->dispatcher(record_, effMainsChanged, 0, 1, nullptr, 0);
}

PanelRender::~PanelRender() {
    if (context_) context_->forget();
    if (record_) record_->dispatcher(record_, effClose, 0, 0, nullptr, 0);
}

void PanelRender::frame(double x, double y, double flags) {
    fx_->mouseX = x;
    fx_->mouseY = y;
    fx_->mouseFlags = flags;
    // The previous frame's context is released before a new one is made, so only the latest frame
    // stays readable.
    if (context_) context_->forget();
    // The size is 1130 x 540 panel units at scale_ device pixels each, which gives 2260 x 1080
    // pixels at scale 2.
    context_ = new VSTGUI::COffscreenContext(nullptr, 1130, 540, VSTGUI::kBlackCColor, scale_);
    // currentContext is set only around DoGfx, so nothing is drawn outside a frame call.
    adapter_->currentContext = context_;
    fx_->DoGfx();
    adapter_->currentContext = nullptr;
}

void PanelRender::setSlider(int number, double value) {
    fx_->sliders[number] = value;
    fx_->DoSlider();
}

void PanelRender::withoutArtwork() {
    fx_->constStrings.clear();
}

void PanelRender::useFrameCache(bool on) {
    panelOf(*fx_).cache.setEnabled(on);
}

std::string PanelRender::firstDifference(const PanelRender& other) const {
    // Bounds are in device pixels, matching the context that frame creates: 540 * scale_ rows by
    // 1130 * scale_ columns.
    for (int y = 0; y < 540 * scale_; ++y) {
        for (int x = 0; x < 1130 * scale_; ++x) {
            const VSTGUI::CColor a = pixel(x, y);
            const VSTGUI::CColor b = other.pixel(x, y);
            if (a != b)
                return "(" + std::to_string(x) + ", " + std::to_string(y) + "): " + describe(a) + " vs " +
                       describe(b);
        }
    }
    // The result is also empty when neither panel has painted, since both then read transparent
    // black everywhere.
    return "";
}

VSTGUI::CColor PanelRender::pixel(int x, int y) const {
    // Transparent black is returned until a frame has been painted.
    VSTGUI::CColor color{0, 0, 0, 0};
    if (context_) context_->getBitmap()->readPixel(x, y, color);
    return color;
}

bool colorNear(const VSTGUI::CColor& a, const VSTGUI::CColor& b) {
    // Each channel may differ by one at most, so 228 against 229 passes and 228 against 230 fails.
    auto close = [](int x, int y) { return std::abs(x - y) <= 1; };
    return close(a.red, b.red) && close(a.green, b.green) && close(a.blue, b.blue) && close(a.alpha, b.alpha);
}

std::string describe(const VSTGUI::CColor& c) {
    return "(" + std::to_string(c.red) + ", " + std::to_string(c.green) + ", " + std::to_string(c.blue) +
           ", " + std::to_string(c.alpha) + ")";
}
