// The real module's editor at a scale: the window's size from the user's ORBITONE_SCALE and from the X
// server's Xft.dpi, and drags with the X pointer at 1.5 and 2 setting what the same drags set at 1.
// GoogleTest comes before the X headers, whose None macro it would trip over.
#include <gtest/gtest.h>

#include <X11/Xatom.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "EditorInstance.h"
#include "HostWindow.h"
#include "editor/vst/LumoEditor.h"
#include "editor/vstgui/CFrame.h"
#include "plugin/vst/Lumo.h"
#include "tests/host/TestHost.h"
#include "tests/support/ScaleOverride.h"

using namespace editortest;
using testsupport::ScaleOverride;

namespace {

constexpr int kSmoothing = 6;
constexpr int kControlOne = 0;  // the parameter of the panel's control 1 (row 100)

// The root window's resource database as xrdb would set it, put back as it was when this goes: the
// server outlives the test.
class RootResources {
  public:
    RootResources(Display* display, const std::string& resources)
        : display_(display), root_(DefaultRootWindow(display)) {
        if (const char* before = XResourceManagerString(display)) {
            before_ = before;
            hadBefore_ = true;
        }
        set(resources);
    }
    ~RootResources() {
        if (hadBefore_) {
            set(before_);
        } else {
            XDeleteProperty(display_, root_, XA_RESOURCE_MANAGER);
            XSync(display_, False);
        }
    }
    RootResources(const RootResources&) = delete;
    RootResources& operator=(const RootResources&) = delete;

  private:
    void set(const std::string& text) {
        XChangeProperty(display_, root_, XA_RESOURCE_MANAGER, XA_STRING, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
        XSync(display_, False);
    }

    Display* display_;
    Window root_;
    std::string before_;
    bool hadBefore_ = false;
};

void paint(TestInstance& plugin, HostWindow& host) {
    host.exposeChildren();
    plugin.dispatch(effEditIdle);
}

// The editor's window size while open, as the X server has it.
std::pair<int, int> openWindowSize(HostWindow& host) {
    const std::vector<Window> children = host.children();
    XWindowAttributes attributes;
    if (children.size() != 1 || !XGetWindowAttributes(host.display(), children[0], &attributes))
        return {0, 0};
    return {attributes.width, attributes.height};
}

// The editor's window size in the host window from an open to its close.
std::pair<int, int> editorWindowSize(TestInstance& plugin, HostWindow& host) {
    EXPECT_NE(plugin.dispatch(effEditOpen, 0, 0, host.handle()), 0);
    paint(plugin, host);
    const std::pair<int, int> size = openWindowSize(host);
    plugin.dispatch(effEditClose);
    return size;
}

TEST(ScaledEditor, TheWindowHasThePanelsSizeAtTheUsersScale) {
    for (const auto& expected :
         {std::make_pair("1.5", std::make_pair(1695, 810)), std::make_pair("2", std::make_pair(2260, 1080)),
          std::make_pair("1.25", std::make_pair(1413, 675))}) {
        ScaleOverride scale(expected.first);
        TestInstance plugin;
        HostWindow host(0, 0, 2300, 1100);
        EXPECT_EQ(editorWindowSize(plugin, host), expected.second) << expected.first;
    }
}

TEST(ScaledEditor, AnXftDpiOf192GivesTwiceTheSize) {
    TestInstance plugin;
    HostWindow host(0, 0, 2300, 1100);
    {
        RootResources resources(host.display(), "Xft.dpi:\t192\n");
        EXPECT_EQ(editorWindowSize(plugin, host), std::make_pair(2260, 1080));
    }
    EXPECT_EQ(editorWindowSize(plugin, host), std::make_pair(1130, 540));
}

TEST(ScaledEditor, ANewScaleWhileOpenResizesTheWindowAsksTheHostToFollowAndPaintsAtIt) {
    EditorInstance instance;
    HostWindow host(0, 0, 2300, 1100);
    ASSERT_TRUE(instance.open(host.handle()));
    CPanelWindow& window = static_cast<CLumoEditor*>(instance.adapter()->getEditor())->window();
    std::vector<std::pair<int32_t, int32_t>> requests;
    window.setHostResize([&](int32_t width, int32_t height) {
        requests.emplace_back(width, height);
        return true;
    });
    host.exposeChildren();
    instance.idle();
    ASSERT_EQ(openWindowSize(host), std::make_pair(1130, 540));

    const int paintsBefore = instance.probe().paints;
    window.setHostScale(2);
    instance.idle();  // the resized window waits for its repaint
    EXPECT_EQ(openWindowSize(host), std::make_pair(2260, 1080));
    EXPECT_EQ(window.frame()->getScale(), 2);
    EXPECT_GT(instance.probe().paints, paintsBefore);
    window.setHostScale(0);
    instance.idle();
    EXPECT_EQ(openWindowSize(host), std::make_pair(1130, 540));
    EXPECT_EQ(requests, (std::vector<std::pair<int32_t, int32_t>>{{2260, 1080}, {1130, 540}}));
    instance.close();
}

// The parameters after a press at the path's first point (panel pixels), moves along it and a release,
// with the panel at the scale and the host window placed so that the path lies on the screen.
std::vector<float> dragAt(const char* factor, int hostLeft, const std::vector<std::pair<int, int>>& path,
                          const std::vector<int32_t>& parameters) {
    ScaleOverride override(factor);
    const double scale = factor != nullptr ? std::strtod(factor, nullptr) : 1;
    TestInstance plugin;
    plugin.setParameter(kSmoothing, 0);
    plugin.start();
    HostWindow host(hostLeft, 0, 2300, 1100);
    EXPECT_NE(plugin.dispatch(effEditOpen, 0, 0, host.handle()), 0);
    paint(plugin, host);
    const auto moveTo = [&](const std::pair<int, int>& point) {
        host.movePointer(static_cast<int>(std::lround(point.first * scale)),
                         static_cast<int>(std::lround(point.second * scale)));
        paint(plugin, host);
    };
    // The window takes the first move in as the pointer's entry: a second one tells the panel where it
    // is, and it rests there before the press, as a control asks.
    moveTo({path.front().first - 2, path.front().second});
    moveTo(path.front());
    paint(plugin, host);
    host.button(1, true);
    for (const auto& point : path) moveTo(point);
    paint(plugin, host);
    host.button(1, false);
    paint(plugin, host);
    plugin.dispatch(effEditClose);
    std::vector<float> values;
    for (int32_t index : parameters) values.push_back(plugin.getParameter(index));
    return values;
}

TEST(ScaledEditor, DragsOnTheRadarAndAControlSetTheSameValuesAtEveryScale) {
    // The radar from its centre towards the back left; control 1 (the first channel's left-right
    // position) along its row. Panel points whose
    // device pixels are whole at 1.5, so that the pointer lands on the same panel points.
    const std::vector<std::pair<int, int>> radar{{270, 270}, {240, 310}, {180, 390}, {120, 470}};
    const std::vector<std::pair<int, int>> control{{800, 108}, {850, 108}, {940, 110}, {1000, 108}};
    // The control lies beyond the screen's right edge at 2 unless the host window starts left of it.
    const std::vector<float> controlAt1 = dragAt(nullptr, 0, control, {kControlOne});
    const std::vector<float> radarAt1 = dragAt(nullptr, 0, radar, {0, 1});
    ASSERT_NEAR(radarAt1[0], 0.2f, 1e-4);
    ASSERT_NEAR(radarAt1[1], 0.9f, 1e-4);
    ASSERT_GT(controlAt1[0], 0.8f);  // moved from the middle by the drag
    for (const char* factor : {"1.5", "2"}) {
        const int controlHostLeft = -static_cast<int>(std::strtod(factor, nullptr) * 700);
        EXPECT_EQ(dragAt(factor, 0, radar, {0, 1}), radarAt1) << factor;
        EXPECT_EQ(dragAt(factor, controlHostLeft, control, {kControlOne}), controlAt1) << factor;
    }
}

}  // namespace
