/*
 * Creates one effect instance per test in-process, with a host callback that records automation
 * into file-level vectors, then opens it at 44100 Hz and switches it on. A frame is drawn by
 * pointing the adapter's currentContext at a fresh offscreen surface while the drawing runs. The
 * pixel helpers read that surface until the next paint replaces it. The recording vectors are
 * shared by all instances, so SetUp and clearAutomation empty them.
 */
#include "tests/display/PanelFixture.h"

#include <algorithm>
#include <cstdlib>

#include "editor/vstgui/CBitmap.h"
#include "editor/vstgui/COffscreenContext.h"
#include "plugin/vst/PluginFactory.h"

namespace {

// File-level because the host callback is a plain function with no context of its own.
std::vector<int32_t> automated;
std::vector<float> automatedValues;

intptr_t recordingHost(AEffect*, int32_t opcode, int32_t index, intptr_t, void*, float value) {
    // Reports version 2400, records each automation index with its value, and answers 0 to
    // everything else.
    if (opcode == audioMasterVersion) return 2400;
    if (opcode == audioMasterAutomate) {
        automated.push_back(index);
        automatedValues.push_back(value);
    }
    return 0;
}

}  // namespace

::testing::AssertionResult colorNear(const VSTGUI::CColor& a, const VSTGUI::CColor& e) {
    // Each channel may differ by one, so 127 against 128 passes and 126 against 128 fails.
    const auto close = [](int x, int y) { return std::abs(x - y) <= 1; };
    if (close(a.red, e.red) && close(a.green, e.green) && close(a.blue, e.blue) && close(a.alpha, e.alpha))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "got (" << int(a.red) << ", " << int(a.green) << ", " << int(a.blue) << ", " << int(a.alpha)
           << "), expected (" << int(e.red) << ", " << int(e.green) << ", " << int(e.blue) << ", "
           << int(e.alpha) << ")";
}

void PanelFixture::SetUp() {
    automated.clear();
    automatedValues.clear();
    record = createOrbitoneInstance(recordingHost);
    // On failure the assertion returns from SetUp, leaving adapter and fx null.
    ASSERT_NE(record, nullptr);
    // The instance's object is the adapter, and the adapter's effect is the effect whose variables
    // the helpers set.
    adapter = static_cast<CLumo*>(static_cast<AudioEffect*>(record->object));
    fx = static_cast<TQuillEffect*>(adapter->effect);
    record->dispatcher(record, effOpen, 0, 0, nullptr, 0);
    record->dispatcher(record, effSetSampleRate, 0, 0, nullptr, 44100.0f);
    record->dispatcher(record, effMainsChanged, 0, 1, nullptr, 0);
}

void PanelFixture::TearDown() {
    if (context != nullptr) context->forget();
    context = nullptr;
    if (record != nullptr) {
        record->dispatcher(record, effClose, 0, 0, nullptr, 0);
    }
}

void PanelFixture::frame(double x, double y, double flags) {
    fx->mouseX = x;
    fx->mouseY = y;
    fx->mouseFlags = flags;
    paint([this] { fx->DoGfx(); });
}

void PanelFixture::paint(const std::function<void()>& draw) {
    if (context != nullptr) context->forget();
    // A new 1130 by 540 surface at the fixture's scale for every paint; currentContext is cleared
    // once drawing ends so nothing draws into it later.
    context = new VSTGUI::COffscreenContext(nullptr, 1130, 540, VSTGUI::kBlackCColor, scale);
    adapter->currentContext = context;
    draw();
    adapter->currentContext = nullptr;
}

void PanelFixture::withoutArtwork() {
    fx->constStrings.clear();
}

VSTGUI::CColor PanelFixture::pixel(int x, int y) const {
    VSTGUI::CColor color{0, 0, 0, 0};
    // Before any frame it returns transparent black; coordinates are device pixels.
    if (context != nullptr) context->getBitmap()->readPixel(x, y, color);
    return color;
}

// Half-open ranges, so an area with x1 <= x0 or y1 <= y0 counts 0.
int PanelFixture::inkCount(int x0, int y0, int x1, int y1) const {
    int count = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) count += pixel(x, y).alpha > 0 ? 1 : 0;
    return count;
}

int PanelFixture::maxAlpha(int x0, int y0, int x1, int y1) const {
    int highest = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) highest = std::max(highest, static_cast<int>(pixel(x, y).alpha));
    return highest;
}

int PanelFixture::alphaSum(int x0, int y0, int x1, int y1) const {
    int sum = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) sum += pixel(x, y).alpha;
    return sum;
}

void PanelFixture::setSlider(int number, double value) {
    fx->sliders[number] = value;
    fx->DoSlider();
}

std::vector<int32_t> PanelFixture::automatedIndices() const {
    return automated;
}

std::vector<float> PanelFixture::automationValues() const {
    return automatedValues;
}

void PanelFixture::clearAutomation() {
    automated.clear();
    automatedValues.clear();
}
