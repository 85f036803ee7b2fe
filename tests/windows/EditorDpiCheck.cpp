// The editor of Orbitone.dll on a display of 144 dpi (Wine's LogPixels, which tools/test-windows.sh
// sets in a prefix of its own): the host window's resolution makes the panel 1.5 times its size, a
// radar drag lands where the same drag in panel pixels lands at 1, and the DPI messages resize it. The
// program declares itself aware of the resolution, as a host that scales its plug-ins' windows itself
// does; Windows would stretch an unaware host's windows instead and tell it 96.
// Usage: EditorDpiCheck <path to Orbitone.dll>
#include <gtest/gtest.h>
#include <windows.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "tests/host/TestHost.h"
#include "tests/windows/CheckMain.h"
#include "tests/windows/HostWindow.h"

namespace {

constexpr double kScale = 1.5;

std::string frameClassName(const TestModule& module) {
    char name[64];
    std::snprintf(name, sizeof name, "Plugin%p", module.handle());
    return name;
}

// The cursor on a panel point of the frame, in the frame's device pixels.
void moveCursorToPanelPoint(HWND frame, int x, int y) {
    moveCursorTo(frame, static_cast<int>(std::lround(x * kScale)), static_cast<int>(std::lround(y * kScale)));
}

void cycles(TestInstance& plugin, HWND host, int count) {
    for (int i = 0; i < count; ++i) {
        pumpMessages();
        plugin.dispatch(effEditIdle);
        RedrawWindow(host, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    }
}

}  // namespace

TEST(EditorDpi, AParentAt144DpiGivesThePanelAt1Point5) {
    SetProcessDPIAware();
    const TestModule module(checkArgument(0, "Orbitone.dll"));
    ASSERT_TRUE(module.loaded()) << "LoadLibrary opens the DLL";
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSX);
    ReleaseDC(nullptr, screen);
    ASSERT_EQ(dpi, 144) << "the prefix's resolution";

    HostWindow host("Orbitone DPI host", 0, 0);
    TestInstance plugin(module, "VSTPluginMain");
    plugin.start();
    plugin.dispatch(effEditOpen, 0, 0, host.handle());
    HWND frame = FindWindowExA(host.handle(), nullptr, frameClassName(module).c_str(), "Window");
    ASSERT_NE(frame, nullptr) << "the frame window is a child of the host window";
    RECT client;
    GetClientRect(frame, &client);
    EXPECT_EQ(client.right, 1695);
    EXPECT_EQ(client.bottom, 810);
    cycles(plugin, host.handle(), 3);

    // From the radar's centre to (170, 194) in panel pixels: u = 0.3, v = 0.348.
    SetForegroundWindow(host.handle());
    moveCursorToPanelPoint(frame, 270, 270);
    cycles(plugin, host.handle(), 2);
    leftButton(true);
    cycles(plugin, host.handle(), 2);
    for (int step = 1; step <= 4; ++step) {
        moveCursorToPanelPoint(frame, 270 - 25 * step, 270 - 19 * step);
        cycles(plugin, host.handle(), 1);
    }
    cycles(plugin, host.handle(), 2);
    leftButton(false);
    cycles(plugin, host.handle(), 2);
    EXPECT_NEAR(plugin.getParameter(0), 0.3f, 1e-3);
    EXPECT_NEAR(plugin.getParameter(1), 0.348f, 1e-3);

    // Windows' word of a new resolution: the one a top-level window is told, then the parent's again
    // after a change below it.
    constexpr UINT kDpiChanged = 0x02E0, kDpiChangedAfterParent = 0x02E3;
    RECT suggested = {0, 0, 2260, 1080};
    SendMessageA(frame, kDpiChanged, MAKEWPARAM(192, 192), reinterpret_cast<LPARAM>(&suggested));
    cycles(plugin, host.handle(), 1);
    GetClientRect(frame, &client);
    EXPECT_TRUE(client.right == 2260 && client.bottom == 1080) << "at 192 dpi the panel at 2";
    SendMessageA(frame, kDpiChangedAfterParent, 0, 0);
    cycles(plugin, host.handle(), 1);
    GetClientRect(frame, &client);
    EXPECT_TRUE(client.right == 1695 && client.bottom == 810) << "the parent's 144 dpi again";
    plugin.dispatch(effEditClose);
}
