// The real panel in an X window, whose paints send the screen only what changed: after every frame
// the window's pixels (read back from the server) must be those of the same frame drawn in full by a
// second instance, through moving sources, an unmap and map, and a new scale. A mark drawn on the
// window behind the editor's back shows that a frame which leaves its place alone does not send it,
// and a frame with nothing new makes no X request.
// GoogleTest comes before the X headers, whose None macro it would trip over.
#include <gtest/gtest.h>

#include <X11/Xutil.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "HostWindow.h"
#include "display/PanelDisplay.h"
#include "editor/vst/LumoEditor.h"
#include "editor/vstgui/CBitmap.h"
#include "editor/vstgui/CFrame.h"
#include "editor/vstgui/COffscreenContext.h"
#include "editor/vstgui/x11/X11Frame.h"
#include "effect/QuillEffect.h"
#include "plugin/sdk/aeffect.h"
#include "plugin/vst/Lumo.h"
#include "plugin/vst/PluginFactory.h"

using namespace editortest;

namespace {

constexpr int kWidth = 1130;
constexpr int kHeight = 540;
constexpr int kInputs = 12;  // the slider of the number of inputs
constexpr unsigned long kMark = 0x12ab34;
constexpr int kMarkSize = 3;

intptr_t quietHost(AEffect*, int32_t opcode, int32_t, intptr_t, void*, float) {
    return opcode == audioMasterVersion ? 2400 : 0;
}

struct Plugin {
    Plugin() {
        record = createOrbitoneInstance(quietHost);
        adapter = static_cast<CLumo*>(static_cast<AudioEffect*>(record->object));
        fx = static_cast<TQuillEffect*>(adapter->effect);
        record->dispatcher(record, effOpen, 0, 0, nullptr, 0);
        record->dispatcher(record, effSetSampleRate, 0, 0, nullptr, 44100.0f);
        record->dispatcher(record, effMainsChanged, 0, 1, nullptr, 0);
        fx->sliders[kInputs] = 1;  // two inputs
        fx->DoSlider();
    }
    ~Plugin() {
        record->dispatcher(record, effEditClose, 0, 0, nullptr, 0);
        record->dispatcher(record, effClose, 0, 0, nullptr, 0);
    }
    Plugin(const Plugin&) = delete;
    Plugin& operator=(const Plugin&) = delete;

    AEffect* record = nullptr;
    CLumo* adapter = nullptr;
    TQuillEffect* fx = nullptr;
};

class WindowDamage : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_NE(shown.record->dispatcher(shown.record, effEditOpen, 0, 0, host.handle(), 0), 0);
        panel = &static_cast<CLumoEditor*>(shown.adapter->getEditor())->window();
        // The panel's hover state stays that of the reference: the pointer rests outside the editor.
        host.movePointer(1270, 1010);
        host.exposeChildren();
        idle();
        // The reference draws every frame in full, straight onto a fresh surface.
        panelOf(*full.fx).cache.setEnabled(false);
    }

    void moveSources(int step) {
        for (TQuillEffect* fx : {shown.fx, full.fx}) {
            fx->var.ch[0].shownX = 0.5 + 0.4 * std::cos(step * 0.7);
            fx->var.ch[0].shownY = 0.5 + 0.4 * std::sin(step * 0.7);
            fx->var.ch[1].shownX = 0.5 - 0.3 * std::cos(step * 1.1);
            fx->var.ch[1].shownY = 0.5 + 0.2 * std::sin(step * 1.3);
        }
    }

    // One host idle; everything the editor sent has reached the server when it returns. The number
    // of X requests the idle made.
    unsigned long idle() {
        auto* platform = dynamic_cast<VSTGUI::X11Frame*>(panel->frame()->getPlatformFrame());
        if (platform == nullptr) {
            ADD_FAILURE() << "no X11 frame";
            return 0;
        }
        const unsigned long before = NextRequest(platform->getDisplay());
        shown.record->dispatcher(shown.record, effEditIdle, 0, 0, nullptr, 0);
        const unsigned long requests = NextRequest(platform->getDisplay()) - before;
        XSync(platform->getDisplay(), False);
        return requests;
    }

    // The timed refresh's paint: the whole view invalidated, as the effect's redraw does.
    unsigned long refresh() {
        panel->redraw();
        return idle();
    }

    Window editorWindow() const {
        const std::vector<Window> children = host.children();
        return children.size() == 1 ? children[0] : 0;
    }

    // The window's pixel at a point, 0xRRGGBB.
    unsigned long windowPixel(int x, int y) {
        XImage* image = XGetImage(host.display(), editorWindow(), x, y, 1, 1, AllPlanes, ZPixmap);
        if (image == nullptr) return ~0UL;
        const unsigned long pixel = XGetPixel(image, 0, 0) & 0xffffff;
        XDestroyImage(image);
        return pixel;
    }

    // The first pixel where the window (its part on the screen, less the mark) differs from the
    // reference's frame at the scale, or "" when none does.
    std::string differenceFromFullFrame(double scale, int mark = 0) {
        auto* surface = new VSTGUI::COffscreenContext(nullptr, kWidth, kHeight, VSTGUI::kBlackCColor, scale);
        full.adapter->currentContext = surface;
        full.fx->DoGfx();
        full.adapter->currentContext = nullptr;
        const int width = std::min(surface->devicePixel(kWidth), DisplayWidth(host.display(), 0));
        const int height = std::min(surface->devicePixel(kHeight), DisplayHeight(host.display(), 0));
        XImage* image = XGetImage(host.display(), editorWindow(), 0, 0, static_cast<unsigned>(width),
                                  static_cast<unsigned>(height), AllPlanes, ZPixmap);
        std::string difference = image == nullptr ? "no image" : "";
        for (int y = 0; y < height && difference.empty(); ++y) {
            for (int x = y < mark ? mark : 0; x < width && difference.empty(); ++x) {
                VSTGUI::CColor want;
                surface->getBitmap()->readPixel(x, y, want);
                const unsigned long pixel = XGetPixel(image, x, y);
                const unsigned long expected =
                    (static_cast<unsigned long>(want.red) << 16) | (want.green << 8) | want.blue;
                if ((pixel & 0xffffff) != expected)
                    difference = "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
            }
        }
        if (image != nullptr) XDestroyImage(image);
        surface->forget();
        return difference;
    }

    HostWindow host{0, 0, 1280, 1024};
    Plugin shown;
    Plugin full;
    CPanelWindow* panel = nullptr;
};

TEST_F(WindowDamage, TheWindowShowsTheFullFrameThroughMovesAnExposureAndANewScale) {
    ASSERT_EQ(differenceFromFullFrame(1), "") << "first paint";
    // A mark in the panel's top-left corner, which the moving sources never reach.
    GC gc = XCreateGC(host.display(), editorWindow(), 0, nullptr);
    XSetForeground(host.display(), gc, kMark);
    XFillRectangle(host.display(), editorWindow(), gc, 0, 0, kMarkSize, kMarkSize);
    XFreeGC(host.display(), gc);
    host.sync();
    // Once the panel has settled after the open, a frame with nothing new sends nothing at all.
    refresh();
    EXPECT_EQ(refresh(), 0u);
    EXPECT_EQ(windowPixel(1, 1), kMark);
    for (int step = 1; step <= 4; ++step) {
        moveSources(step);
        EXPECT_GT(refresh(), 0u) << "step " << step;
        ASSERT_EQ(windowPixel(1, 1), kMark) << "the still corner was sent, step " << step;
        EXPECT_EQ(differenceFromFullFrame(1, kMarkSize), "") << "step " << step;
    }
    // The server loses the window's pixels: they all come back, with the next move in the same paint.
    XUnmapWindow(host.display(), editorWindow());
    XMapWindow(host.display(), editorWindow());
    host.sync();
    moveSources(5);
    refresh();
    EXPECT_EQ(differenceFromFullFrame(1), "") << "after a map";
    for (int step = 6; step <= 7; ++step) {
        moveSources(step);
        refresh();
        EXPECT_EQ(differenceFromFullFrame(1), "") << "step " << step;
    }
    panel->setHostScale(1.5);
    idle();  // the resized window waits for its repaint
    EXPECT_EQ(differenceFromFullFrame(1.5), "") << "at the new scale";
    for (int step = 8; step <= 10; ++step) {
        moveSources(step);
        refresh();
        EXPECT_EQ(differenceFromFullFrame(1.5), "") << "step " << step << " at 1.5";
    }
}

}  // namespace
