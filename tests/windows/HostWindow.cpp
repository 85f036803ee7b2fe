/*
 * Creates a visible 1200 x 620 top-level window whose class uses the default window procedure, and
 * destroys that window when its owner goes away. The free functions drive input as a user would.
 * moveCursorTo turns a client point into absolute screen coordinates and sends a move, leftButton
 * presses or releases wherever the cursor is, and pumpMessages dispatches whatever is queued. The
 * window class is registered on the first construction in the process.
 */
#include "tests/windows/HostWindow.h"

namespace {
const char* const kHostClass = "OrbitoneTestHost";

void registerHostClass() {
    // The static flag makes every later HostWindow skip registration of the same class name.
    static bool registered = false;
    if (registered) return;
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = DefWindowProcA;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH));
    windowClass.lpszClassName = kHostClass;
    RegisterClassA(&windowClass);
    registered = true;
}
}  // namespace

HostWindow::HostWindow(const char* title, int x, int y) {
    registerHostClass();
    // WS_CLIPCHILDREN keeps the host's own background painting off any child windows placed inside
    // it.
    window_ = CreateWindowExA(0, kHostClass, title, WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_CLIPCHILDREN, x, y,
                              1200, 620, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
}

HostWindow::~HostWindow() {
    if (window_) DestroyWindow(window_);
}

void pumpMessages() {
    MSG message;
    // PM_REMOVE takes each message off the queue, so the loop ends as soon as the queue is empty
    // instead of waiting.
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
}

void moveCursorTo(HWND window, int x, int y) {
    POINT p = {x, y};
    ClientToScreen(window, &p);
    INPUT input = {};
    input.type = INPUT_MOUSE;
    // Absolute input uses a 0..65535 range across the screen, so with a 1920-wide screen x 959
    // becomes 959 * 65535 / 1919 = 32750 after integer division.
    input.mi.dx = static_cast<LONG>(p.x * 65535 / (GetSystemMetrics(SM_CXSCREEN) - 1));
    input.mi.dy = static_cast<LONG>(p.y * 65535 / (GetSystemMetrics(SM_CYSCREEN) - 1));
    input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    SendInput(1, &input, sizeof input);
}

void leftButton(bool down) {
    INPUT input = {};
    input.type = INPUT_MOUSE;
    // No coordinates are set, so the press or release lands wherever the last move left the
    // cursor.
    input.mi.dwFlags = down ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_LEFTUP;
    SendInput(1, &input, sizeof input);
}
