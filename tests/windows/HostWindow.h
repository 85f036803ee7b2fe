// A host's top-level window for the editor checks, the message pump of its thread, and the mouse as a
// user moves it (SendInput).
#pragma once

#include <windows.h>

class HostWindow {
  public:
    HostWindow(const char* title, int x, int y);
    ~HostWindow();
    HostWindow(const HostWindow&) = delete;
    HostWindow& operator=(const HostWindow&) = delete;

    HWND handle() const { return window_; }

  private:
    HWND window_ = nullptr;
};

// Dispatches every message waiting for this thread. Input sent with SendInput is waiting when it
// returns (Wine queues it at once), so one call delivers it.
void pumpMessages();

// The cursor at a point of window's client area.
void moveCursorTo(HWND window, int x, int y);
// The left button pressed or released where the cursor is.
void leftButton(bool down);
