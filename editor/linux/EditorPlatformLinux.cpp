// The editor's operating-system services on Linux.
#include <X11/Xlib.h>
#include <X11/Xresource.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "editor/EditorPlatform.h"
#include "editor/PanelScale.h"
#include "editor/vstgui/CFrame.h"
#include "editor/vstgui/IPlatformFrame.h"
#include "editor/vstgui/x11/X11Frame.h"

namespace editorplatform {

void sleepMilliseconds(uint32_t milliseconds) {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

// Drag and drop is not offered on Linux, so there is nothing to set up.
void initializeComponentServices() {}
void releaseComponentServices() {}

void handleWindowEvents(VSTGUI::CFrame* frame) {
    // The editor's connection is its own: nobody but this idle reads its events.
    if (frame != nullptr && frame->getPlatformFrame() != nullptr) frame->getPlatformFrame()->handleEvents();
}

// Xft.dpi is the desktop's one resolution setting (96 = 1) that toolkits on X share; the server keeps
// it in the resource database of the root window. The parent does not matter: it is per server.
double systemScale(void* /*parent*/) {
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) return 0.0;
    double factor = 0.0;
    if (const char* resources = XResourceManagerString(display)) {
        XrmInitialize();
        XrmDatabase database = XrmGetStringDatabase(resources);
        char* type = nullptr;
        XrmValue value{};
        if (database != nullptr && XrmGetResource(database, "Xft.dpi", "Xft.Dpi", &type, &value) &&
            value.addr != nullptr) {
            factor = panel_scale::fromDotsPerInch(std::strtod(value.addr, nullptr));
        }
        if (database != nullptr) XrmDestroyDatabase(database);
    }
    XCloseDisplay(display);
    return factor;
}

void dispatchOnePendingPaint() {
    VSTGUI::X11Frame::paintOneWaitingFrame();
}

}  // namespace editorplatform
