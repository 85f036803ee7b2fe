#include "editor/PanelWindow.h"

#include "editor/EditorPlatform.h"
#include "editor/LumoView.h"
#include "editor/PanelScale.h"
#include "editor/vstgui/CFrame.h"
#include "editor/vstgui/IPlatformFrame.h"
#include "plugin/bridge/BridgeCalls.h"

using VSTGUI::CFrame;
using VSTGUI::CRect;

CPanelWindow::CPanelWindow(CHostAdapter& adapter, int32_t width, int32_t height)
    : baseWidth(width),
      baseHeight(height),
      systemScale_(editorplatform::systemScale(nullptr)),
      adapter_(adapter) {}

double CPanelWindow::scale() const {
    const double user = panel_scale::userOverride();
    if (user > 0.0) return user;
    if (hostScale_ > 0.0) return hostScale_;
    return systemScale_ > 0.0 ? systemScale_ : 1.0;
}

int32_t CPanelWindow::width() const {
    return panel_scale::scaledLength(baseWidth, scale());
}

int32_t CPanelWindow::height() const {
    return panel_scale::scaledLength(baseHeight, scale());
}

void CPanelWindow::setHostScale(double factor) {
    const double before = scale();
    hostScale_ = factor > 0.0 ? panel_scale::held(factor) : 0.0;
    applyScale(before);
}

void CPanelWindow::setSystemScale(double factor) {
    const double before = scale();
    systemScale_ = factor > 0.0 ? panel_scale::held(factor) : 0.0;
    applyScale(before);
}

void CPanelWindow::applyScale(double before) {
    if (scale() == before || frame_ == nullptr) return;
    // The frame keeps its panel units; its window takes the new device size and is drawn anew.
    frame_->setScale(scale());
    if (resizeRequest_) resizeRequest_(width(), height());
}

void CPanelWindow::open(void* parent, VSTGUI::VSTGUIEditorInterface* editor) {
    // A second open without a close would strand the first window and its connection.
    close();
    // The display the window opens on tells its factor, or none (then the panel is at 1).
    systemScale_ = editorplatform::systemScale(parent);
    // Views and drawing in panel units; the window in device pixels at the scale.
    const CRect panel(0, 0, baseWidth, baseHeight);
    frame_ = new CFrame(panel, parent, editor, scale());
    // The platform layer's word on a display change (Windows' DPI messages).
    frame_->setSystemScaleListener([this](double factor) { setSystemScale(factor); });
    view_ = new CLumoView(panel, &adapter_);
    frame_->addView(view_);
}

void CPanelWindow::close() {
    if (frame_ == nullptr) return;
    CFrame* closing = frame_;
    frame_ = nullptr;
    closing->forget();
}

void CPanelWindow::refresh() {
    if (view_ != nullptr && frame_ != nullptr) BridgeCalls(adapter_).editorIdle();
}

void CPanelWindow::handleEvents() {
    if (frame_ == nullptr) return;
    editorplatform::handleWindowEvents(frame_);
    frame_->idle();
}

void CPanelWindow::idle() {
    refresh();
    handleEvents();
}

int32_t CPanelWindow::redraw() {
    // Without a frame the view is gone, even though the pointer keeps its old value.
    if (view_ == nullptr || frame_ == nullptr) return 0;
    view_->invalidRect(view_->viewRect);
    return 1;
}

void* CPanelWindow::nativeHandle() const {
    return frame_ != nullptr && frame_->getPlatformFrame() != nullptr
               ? frame_->getPlatformFrame()->nativeHandle()
               : nullptr;
}

int CPanelWindow::eventDescriptor() const {
    return frame_ != nullptr && frame_->getPlatformFrame() != nullptr
               ? frame_->getPlatformFrame()->eventDescriptor()
               : -1;
}
