// The editor's operating-system services on Windows.
#include <ole2.h>
#include <windows.h>

#include "editor/EditorPlatform.h"
#include "editor/PanelScale.h"

namespace editorplatform {

void sleepMilliseconds(uint32_t milliseconds) {
    Sleep(milliseconds);
}

// OLE carries the window's drag and drop; each OleInitialize is balanced by one OleUninitialize.
void initializeComponentServices() {
    OleInitialize(nullptr);
}
void releaseComponentServices() {
    OleUninitialize();
}

// The host's message loop delivers the window's messages.
void handleWindowEvents(VSTGUI::CFrame*) {}

// Per-monitor where Windows offers it (GetDpiForWindow, Windows 10 1607 on), else the system's
// resolution. A host that is not DPI-aware is told 96 by both and Windows stretches its windows itself.
double systemScale(void* parent) {
    HWND window = static_cast<HWND>(parent);
    using DpiForWindow = UINT(WINAPI*)(HWND);
    HMODULE user = GetModuleHandleA("user32.dll");
    auto dpiForWindow =
        user != nullptr
            ? reinterpret_cast<DpiForWindow>(reinterpret_cast<void*>(GetProcAddress(user, "GetDpiForWindow")))
            : nullptr;
    if (window != nullptr && IsWindow(window) && dpiForWindow != nullptr) {
        const UINT dpi = dpiForWindow(window);
        if (dpi != 0) return panel_scale::fromDotsPerInch(dpi);
    }
    HDC screen = GetDC(nullptr);
    if (screen == nullptr) return 0.0;
    const int dpi = GetDeviceCaps(screen, LOGPIXELSX);
    ReleaseDC(nullptr, screen);
    return panel_scale::fromDotsPerInch(dpi);
}

void dispatchOnePendingPaint() {
    MSG message;
    if (PeekMessageA(&message, nullptr, WM_PAINT, WM_PAINT, PM_REMOVE)) DispatchMessageA(&message);
}

}  // namespace editorplatform
