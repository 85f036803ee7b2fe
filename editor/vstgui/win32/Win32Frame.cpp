/*
 * Hosts a frame in a child window of a host-supplied parent and turns that window's messages into
 * calls on the frame. create builds the object and its window and stores the object in the
 * window's user data, through which the static window procedure hands each message to handle.
 * Painting goes through an offscreen back buffer only below system major version 6, where the
 * window is not composited. OLE and GDI+ taken in the constructor are given back in the
 * destructor, after drag and drop is revoked. setSize, getPosition and getSize walk up the parent
 * chain to reach the host's windows.
 */
#include "editor/vstgui/win32/Win32Frame.h"

#include <ole2.h>
#include <windowsx.h>

#include <cmath>

#include "editor/vstgui/CFrame.h"
#include "editor/vstgui/COffscreenContext.h"
#include "editor/vstgui/win32/CDropTarget.h"
#include "editor/vstgui/win32/FrameWindowClass.h"
#include "editor/vstgui/win32/GDIPlusGlobals.h"
#include "plugin/boundary/win32/ModuleHandle.h"

namespace VSTGUI {

namespace {
// From this major version on the window gets WS_EX_COMPOSITED, so the system double-buffers it and
// backBuffer returns nullptr; below it the frame paints through its own offscreen context.
constexpr DWORD kFirstCompositedVersion = 6;
// A parent more than this much bigger than the window it holds belongs to the host.
constexpr int kHostWindowMargin = 60;
// setSize stops, leaving the rest of the chain alone, once the accumulated growth in either
// direction passes this many pixels.
constexpr int kHostResizeMargin = 80;

bool isDown(int virtualKey) {
    // Bit 15 of the result is set while the key or button is held at the moment of the call, not
    // as of the message being handled.
    return (GetAsyncKeyState(virtualKey) & 0x8000) != 0;
}

// GetKeyState is negative while a key is down as of the current message; used where the message
// itself carries no modifier flags, as for the wheel and a lost capture.
CButtonState modifierState() {
    CButtonState state = 0;
    if (GetKeyState(VK_SHIFT) < 0) state |= kShift;
    if (GetKeyState(VK_CONTROL) < 0) state |= kControl;
    if (GetKeyState(VK_MENU) < 0) state |= kAlt;
    return state;
}

// Not in every SDK's headers: Windows 8.1 and 10 1703 on.
constexpr UINT kDpiChanged = 0x02E0;
constexpr UINT kDpiChangedAfterParent = 0x02E3;

// The window's resolution where Windows tells it per window (10 1607 on), else the screen's.
double dotsPerInchOf(HWND window) {
    using DpiForWindow = UINT(WINAPI*)(HWND);
    // Looked up at run time so the module still loads where user32 has no GetDpiForWindow; a zero
    // answer also falls back to the screen's resolution.
    HMODULE user = GetModuleHandleA("user32.dll");
    const auto dpiForWindow =
        user
            ? reinterpret_cast<DpiForWindow>(reinterpret_cast<void*>(GetProcAddress(user, "GetDpiForWindow")))
            : nullptr;
    if (dpiForWindow) {
        if (const UINT dpi = dpiForWindow(window)) return dpi;
    }
    // With no screen device context the result is 0.
    HDC screen = GetDC(nullptr);
    if (!screen) return 0;
    const int dpi = GetDeviceCaps(screen, LOGPIXELSX);
    ReleaseDC(nullptr, screen);
    return dpi;
}

// GET_X_LPARAM and GET_Y_LPARAM sign-extend, so points left of or above the window stay negative
// while the mouse is captured.
CPoint clientPoint(LPARAM lParam) {
    return CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
}

int width(const RECT& r) {
    return r.right - r.left;
}
int height(const RECT& r) {
    return r.bottom - r.top;
}

// setSize neither resizes an MDI client nor goes above one; the class name compares
// case-insensitively, and a name longer than the buffer is cut short and cannot match.
bool isMdiClient(HWND window) {
    char name[32] = {};
    GetClassNameA(window, name, sizeof(name));
    return lstrcmpiA(name, "MDIClient") == 0;
}
}  // namespace

// Buttons, Control and Shift come from the message's key flags; Alt is not among them, so it is
// read from the key state as of the message.
CButtonState buttonStateFromKeyFlags(WPARAM keyFlags) {
    CButtonState state = 0;
    if (keyFlags & MK_LBUTTON) state |= kLButton;
    if (keyFlags & MK_RBUTTON) state |= kRButton;
    if (keyFlags & MK_MBUTTON) state |= kMButton;
    if (keyFlags & MK_XBUTTON1) state |= kButton4;
    if (keyFlags & MK_XBUTTON2) state |= kButton5;
    if (keyFlags & MK_CONTROL) state |= kControl;
    if (keyFlags & MK_SHIFT) state |= kShift;
    if (GetKeyState(VK_MENU) < 0) state |= kAlt;
    return state;
}

float wheelDistance(WPARAM wParam) {
    // The high word is the signed wheel delta, so it is read as short before widening; dividing by
    // WHEEL_DELTA gives notches, e.g. 240 gives 2 and -120 gives -1.
    const int delta = static_cast<short>(HIWORD(wParam));
    return static_cast<float>(delta / WHEEL_DELTA);
}

// 0 when the call fails, which createWindow and backBuffer then treat as an older, uncomposited
// system.
DWORD Win32Frame::systemMajorVersion() {
    OSVERSIONINFOA info = {};
    info.dwOSVersionInfoSize = sizeof(info);
    return GetVersionExA(&info) ? info.dwMajorVersion : 0;
}

// OLE is initialized for drag and drop and GDI+ held for drawing, both undone in the destructor;
// the version is read once here and decides both compositing and the back buffer.
Win32Frame::Win32Frame(CFrame* frame, HWND parent) : frame_(frame), parent_(parent) {
    OleInitialize(nullptr);
    GDIPlusGlobals::acquire();
    majorVersion_ = systemMajorVersion();
}

// When the window cannot be made the object is deleted, its destructor giving OLE and GDI+ back,
// and nullptr is returned; otherwise the caller owns the returned object.
Win32Frame* Win32Frame::create(CFrame* frame, void* parentWindow, const CRect& size) {
    if (!frame || !parentWindow) return nullptr;
    auto* window = new Win32Frame(frame, static_cast<HWND>(parentWindow));
    if (!window->createWindow(size)) {
        delete window;
        return nullptr;
    }
    return window;
}

bool Win32Frame::createWindow(const CRect& size) {
    // Takes a use of the shared window class; a failed creation gives it back at once, a
    // successful one in the destructor.
    FrameWindowClass::use(windowProcedure);
    const DWORD extendedStyle = majorVersion_ >= kFirstCompositedVersion ? WS_EX_COMPOSITED : 0;
    window_ = CreateWindowExA(extendedStyle, FrameWindowClass::name(), "Window",
                              WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, 0, 0,
                              static_cast<int>(size.getWidth()), static_cast<int>(size.getHeight()), parent_,
                              nullptr, platform::moduleHandle(), nullptr);
    if (!window_) {
        FrameWindowClass::release();
        return false;
    }
    // Until this line messages reach windowProcedure with no object and go to the default
    // procedure; from here they reach handle.
    SetWindowLongPtrA(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    return true;
}

Win32Frame::~Win32Frame() {
    // Drag and drop is revoked while OLE is still initialized, since RevokeDragDrop is an OLE
    // call.
    setDropActive(false);
    OleUninitialize();
    releaseBackBuffer();
    if (window_) {
        // Messages from here on go to the default procedure.
        SetWindowLongPtrA(window_, GWLP_USERDATA, 0);
        // The host may already have destroyed the window, in which case the stale handle is only
        // forgotten.
        if (IsWindow(window_)) DestroyWindow(window_);
        window_ = nullptr;
        FrameWindowClass::release();
    }
    GDIPlusGlobals::release();
}

LRESULT CALLBACK Win32Frame::windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // Null before createWindow stores the object and again after the destructor clears it.
    auto* self = reinterpret_cast<Win32Frame*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    if (!self || !self->frame_) return DefWindowProcA(window, message, wParam, lParam);
    return self->handle(message, wParam, lParam);
}

LRESULT Win32Frame::handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_PAINT:
            return onPaint();
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN:
        case WM_MBUTTONDOWN:
        case WM_XBUTTONDOWN:
            return onButtonDown(wParam, lParam, false);
        case WM_LBUTTONDBLCLK:
        case WM_RBUTTONDBLCLK:
        case WM_MBUTTONDBLCLK:
        case WM_XBUTTONDBLCLK:
            return onButtonDown(wParam, lParam, true);
        case WM_LBUTTONUP:
        case WM_RBUTTONUP:
        case WM_MBUTTONUP:
        case WM_XBUTTONUP:
            return onButtonUp(wParam, lParam);
        case WM_CAPTURECHANGED:
            // lParam is the window taking the capture; a release giving it back has cleared captured_.
            if (reinterpret_cast<HWND>(lParam) != window_) onCaptureLost();
            return 0;
        case WM_CANCELMODE:
            // Sent when a dialog or menu takes over; the default procedure then releases the capture.
            onCaptureLost();
            break;
        case WM_MOUSEMOVE: {
            CPoint where = clientPoint(lParam);
            frame_->platformMouseMoved(where, buttonStateFromKeyFlags(GET_KEYSTATE_WPARAM(wParam)));
            return 0;
        }
        case WM_MOUSEWHEEL:
            // After the frame has seen the wheel, the message still goes on to the default
            // procedure.
            onWheel(wParam, lParam);
            break;
        case WM_MOUSELEAVE: {
            // The leave message carries no coordinates, so the cursor position is read now.
            CPoint where;
            getCurrentMouseLocation(where);
            frame_->platformMouseExited(where, getCurrentMouseButtons());
            return 0;
        }
        case kDpiChanged:
            // Sent to top-level windows, with the new resolution.
            frame_->systemScaleChanged(LOWORD(wParam) / 96.0);
            return 0;
        case kDpiChangedAfterParent:
            // A child window gets no resolution in this message, so it is read back; e.g. 144 dots
            // per inch gives a scale of 1.5.
            frame_->systemScaleChanged(dotsPerInchOf(window_) / 96.0);
            return 0;
        case WM_ERASEBKGND:
            // Every pixel is painted by the views; erasing first would only flicker.
            return 1;
        case WM_DESTROY:
            // The host destroyed its window (and so ours) before closing the editor.
            frame_->setOpenFlag(false);
            // The parent is forgotten and the message still goes on to the default procedure.
            parent_ = nullptr;
            break;
        default:
            break;
    }
    return DefWindowProcA(window_, message, wParam, lParam);
}

LRESULT Win32Frame::onPaint() {
    // The update region only tells whether anything is invalid; an empty or failed one skips
    // BeginPaint and draws nothing.
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    const int kind = GetUpdateRgn(window_, region, FALSE);
    if (kind != NULLREGION && kind != ERROR) {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(window_, &paint);
        // The paint's device pixels in the frame's units, and the whole units around them that the
        // frame draws.
        const double scale = frame_->getScale();
        const CRect device(paint.rcPaint.left, paint.rcPaint.top, paint.rcPaint.right, paint.rcPaint.bottom);
        const CRect units(device.left / scale, device.top / scale, device.right / scale,
                          device.bottom / scale);
        // At scale 1.5 a paint rectangle 3,3 to 10,10 becomes units 2,2 to 6.67,6.67, and the
        // frame draws 2,2 to 7,7, so partly covered units are drawn whole.
        const CRect drawn = scale == 1 ? device
                                       : CRect(std::floor(units.left), std::floor(units.top),
                                               std::ceil(units.right), std::ceil(units.bottom));
        COffscreenContext* buffer = backBuffer();
        if (buffer) {
            // The frame draws into the buffer, then only the unit rectangle is copied to a context
            // on the paint DC, at its own top-left.
            frame_->drawRect(buffer, drawn);
            CDrawContext* target = new CDrawContext(frame_, dc, window_);
            buffer->copyFrom(target, units, CPoint(units.left, units.top));
            // forget drops this code's reference to the temporary context, as with the unbuffered
            // one below.
            target->forget();
        } else {
            CDrawContext* context = new CDrawContext(frame_, dc, window_);
            frame_->drawRect(context, drawn);
            context->forget();
        }
        EndPaint(window_, &paint);
    }
    DeleteObject(region);
    return 0;
}

LRESULT Win32Frame::onButtonDown(WPARAM wParam, LPARAM lParam, bool doubleClick) {
    CPoint where = clientPoint(lParam);
    CButtonState buttons = buttonStateFromKeyFlags(GET_KEYSTATE_WPARAM(wParam));
    if (doubleClick) buttons |= kDoubleClick;
    // Capture is taken only when the frame handled the press, so the drag keeps its moves and its
    // release even outside the window.
    if (frame_->platformMouseDown(where, buttons) == kMouseEventHandled) {
        SetCapture(window_);
        captured_ = true;
    }
    return 0;
}

LRESULT Win32Frame::onButtonUp(WPARAM wParam, LPARAM lParam) {
    CPoint where = clientPoint(lParam);
    frame_->platformMouseUp(where, buttonStateFromKeyFlags(GET_KEYSTATE_WPARAM(wParam)));
    // captured_ is cleared before ReleaseCapture so the WM_CAPTURECHANGED it causes finds no
    // capture and does not send the frame a second mouse up.
    captured_ = false;
    ReleaseCapture();
    return 0;
}

void Win32Frame::onCaptureLost() {
    // Sends the frame a release at the current cursor position so a drag in progress ends when
    // another window or a menu takes the capture.
    if (!captured_) return;
    captured_ = false;
    CPoint where;
    getCurrentMouseLocation(where);
    frame_->platformMouseUp(where, modifierState());
    // Released only if still held here; when another window took the capture, releasing would take
    // it from that one.
    if (GetCapture() == window_) ReleaseCapture();
}

void Win32Frame::onWheel(WPARAM wParam, LPARAM lParam) {
    // The wheel message carries screen coordinates.
    RECT window;
    // Screen coordinates made relative to the window's top-left, e.g. screen x 500 on a window
    // whose left edge is 420 gives x 80.
    GetWindowRect(window_, &window);
    const CPoint where(GET_X_LPARAM(lParam) - window.left, GET_Y_LPARAM(lParam) - window.top);
    frame_->platformWheel(where, kMouseWheelAxisY, wheelDistance(wParam), modifierState());
}

COffscreenContext* Win32Frame::backBuffer() {
    // Composited systems draw straight into the window's DC.
    if (majorVersion_ >= kFirstCompositedVersion) return nullptr;
    // Made on first need at the frame's view size and scale; setSize drops it so the next paint
    // makes one of the new size.
    if (!backBuffer_) {
        const CRect& size = frame_->getViewSize();
        backBuffer_ =
            new COffscreenContext(frame_, static_cast<int>(size.getWidth()),
                                  static_cast<int>(size.getHeight()), kBlackCColor, frame_->getScale());
    }
    return backBuffer_;
}

void Win32Frame::releaseBackBuffer() {
    if (backBuffer_) backBuffer_->forget();
    backBuffer_ = nullptr;
}

void Win32Frame::invalidRect(const CRect& rect) {
    // With no window there is nothing to invalidate; TRUE asks for an erase, which WM_ERASEBKGND
    // answers without drawing.
    if (!window_) return;
    RECT r = {static_cast<LONG>(rect.left), static_cast<LONG>(rect.top), static_cast<LONG>(rect.right),
              static_cast<LONG>(rect.bottom)};
    InvalidateRect(window_, &r, TRUE);
}

CDrawContext* Win32Frame::createDrawContext() {
    if (!window_) return nullptr;
    // The window handle as the system context asks the context to take the window's own DC.
    return new CDrawContext(frame_, window_, window_);
}

bool Win32Frame::getCurrentMouseLocation(CPoint& where) {
    POINT cursor;
    RECT window;
    // The result is relative to the window rectangle's top-left, the same origin onWheel uses.
    if (!window_ || !GetCursorPos(&cursor) || !GetWindowRect(window_, &window)) return false;
    where = CPoint(cursor.x - window.left, cursor.y - window.top);
    return true;
}

int32_t Win32Frame::getCurrentMouseButtons() {
    // The asynchronous state is that of the physical buttons: undo a user's swap.
    const bool swapped = FrameWindowClass::buttonsSwapped();
    CButtonState state = 0;
    // E.g. with the buttons swapped, holding the physical left button sets kRButton.
    if (isDown(VK_LBUTTON)) state |= swapped ? kRButton : kLButton;
    if (isDown(VK_MBUTTON)) state |= kMButton;
    if (isDown(VK_RBUTTON)) state |= swapped ? kLButton : kRButton;
    if (isDown(VK_SHIFT)) state |= kShift;
    if (isDown(VK_CONTROL)) state |= kControl;
    if (isDown(VK_MENU)) state |= kAlt;
    return state;
}

void Win32Frame::setMouseCursor(int32_t type) {
    // The cursor showing at the first call is saved once and stands for the default from then on.
    if (!cursorSaved_) {
        defaultCursor_ = GetCursor();
        cursorSaved_ = true;
    }
    LPCSTR shape = nullptr;
    switch (type) {
        case 1:
            shape = IDC_WAIT;
            break;
        case 2:
            shape = IDC_SIZEWE;
            break;
        case 3:
            shape = IDC_SIZENS;
            break;
        case 4:
            shape = IDC_SIZEALL;
            break;
        case 5:
            shape = IDC_SIZENESW;
            break;
        case 6:
            shape = IDC_SIZENWSE;
            break;
        case 8:
            shape = IDC_NO;
            break;
        case 9:
            shape = IDC_HAND;
            break;
        default:
            break;  // 0, the copy cursor 7 and anything unknown restore the saved one
    }
    SetCursor(shape ? LoadCursorA(nullptr, shape) : defaultCursor_);
}

void Win32Frame::trackMouseLeave() {
    if (!window_) return;
    // Asks for one WM_MOUSELEAVE the next time the cursor leaves; that message ends the request,
    // so it must be made again for the next leave.
    TRACKMOUSEEVENT track = {};
    track.cbSize = sizeof(track);
    track.dwFlags = TME_LEAVE;
    track.hwndTrack = window_;
    TrackMouseEvent(&track);
}

bool Win32Frame::setDropActive(bool active) {
    if (!window_) return false;
    if (dropTarget_) {
        // The registration holds the target's only reference: revoking destroys it.
        RevokeDragDrop(window_);
        dropTarget_ = nullptr;
    }
    if (active) {
        // Held for the registration call, so that a refused one destroys the target.
        dropTarget_ = new CDropTarget(frame_);
        dropTarget_->AddRef();
        const bool registered = RegisterDragDrop(window_, dropTarget_) == S_OK;
        dropTarget_->Release();
        // A refused registration leaves no drop target; the method still returns true whenever a
        // window exists.
        if (!registered) dropTarget_ = nullptr;
    }
    return true;
}

bool Win32Frame::setSize(CCoord newWidth, CCoord newHeight) {
    // The back buffer is dropped even when there is no window, so the next paint makes one of the
    // new size.
    releaseBackBuffer();
    if (!window_) return true;
    const int w = static_cast<int>(newWidth);
    const int h = static_cast<int>(newHeight);
    // Grow each enclosing window by what the last one grew, until a window's border says it is the
    // host's (growth above the margin) or the growth equals a dialog frame.
    const int dialogFrames = 2 * GetSystemMetrics(SM_CYDLGFRAME);
    // E.g. for 400 by 300, our window is set to that; a parent 6 wider and 6 taller makes the
    // growth 6,6 and is then set to 406 by 306, while a parent 100 wider ends the walk with that
    // parent unchanged.
    int growthX = 0;
    int growthY = 0;
    HWND current = window_;
    while (growthX != dialogFrames) {
        HWND parent = GetParent(current);
        if (!parent || isMdiClient(parent)) break;
        RECT currentRect, parentRect;
        GetWindowRect(current, &currentRect);
        GetWindowRect(parent, &parentRect);
        SetWindowPos(current, HWND_TOP, 0, 0, w + growthX, h + growthY, SWP_NOMOVE);
        growthX += width(parentRect) - width(currentRect);
        growthY += height(parentRect) - height(currentRect);
        if (growthX > kHostResizeMargin || growthY > kHostResizeMargin) return true;
        // A parent smaller than its child gives negative growth, which is not carried up.
        if (growthX < 0) growthX = 0;
        if (growthY < 0) growthY = 0;
        current = parent;
    }
    SetWindowPos(current, HWND_TOP, 0, 0, w + growthX, h + growthY, SWP_NOMOVE);
    return true;
}

bool Win32Frame::getPosition(CPoint& where) {
    if (!window_) return false;
    HWND current = window_;
    for (;;) {
        HWND parent = GetParent(current);
        // The walk stops at a window with both caption bits set, at the top, or before a parent
        // more than the margin bigger than the current window.
        if (!parent || (GetWindowLongA(current, GWL_STYLE) & WS_CAPTION) == WS_CAPTION) break;
        RECT currentRect, parentRect;
        GetWindowRect(current, &currentRect);
        GetWindowRect(parent, &parentRect);
        if (width(parentRect) - width(currentRect) > kHostWindowMargin ||
            height(parentRect) - height(currentRect) > kHostWindowMargin)
            break;
        current = parent;
    }
    RECT rect;
    GetWindowRect(current, &rect);
    POINT topLeft = {rect.left, rect.top};
    // The top-left in the parent's client coordinates, or in screen coordinates for a window with
    // no parent.
    if (HWND parent = GetParent(current)) ScreenToClient(parent, &topLeft);
    where = CPoint(topLeft.x, topLeft.y);
    return true;
}

bool Win32Frame::getSize(CRect& size) {
    HWND parent = window_ ? GetParent(window_) : nullptr;
    if (!parent) return false;
    RECT rect;
    GetWindowRect(parent, &rect);
    // The parent's rectangle moved from screen coordinates into its own parent's client
    // coordinates; with no grandparent GetParent gives null and the rectangle stays in screen
    // coordinates.
    MapWindowPoints(HWND_DESKTOP, GetParent(parent), reinterpret_cast<POINT*>(&rect), 2);
    size = CRect(rect.left, rect.top, rect.right, rect.bottom);
    return true;
}

}  // namespace VSTGUI
