// CFrame's constructor on X11: the frame's logic on a child window of the host's X window.
#include <cmath>

#include "editor/vstgui/CFrame.h"
#include "editor/vstgui/x11/X11Frame.h"

namespace VSTGUI {

CFrame::CFrame(const CRect& size, void* parentWindow, VSTGUIEditorInterface* editor, double scale)
    : CFrame(size, editor, nullptr) {
    if (std::isfinite(scale) && scale > 0) scale_ = scale;
    // Without a usable parent the frame lives on without a window.
    platformFrame_ = X11Frame::create(this, parentWindow,
                                      CRect(0, 0, toDevice(size.getWidth()), toDevice(size.getHeight())));
}

}  // namespace VSTGUI
