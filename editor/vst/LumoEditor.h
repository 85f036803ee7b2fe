// The VST edition's editor: the SDK's editor base around the panel window, so that the host's editor
// requests (rectangle, open, close, idle, keys) reach the panel.
#pragma once

#include "editor/PanelWindow.h"
#include "editor/vst/AEffGUIEditor.h"

class CHostAdapter;

class CLumoEditor : public AEffGUIEditor {
  public:
    // vstEffect is the VST adapter the SDK base answers to the host; width and height are the
    // panel's size in panel units.
    CLumoEditor(CHostAdapter& adapter, AudioEffect* vstEffect, int32_t width, int32_t height);

    // GUI thread (all operations below).
    AudioEffect* getEffect() override;
    // The panel's size at the scale in force, in device pixels.
    bool getRect(ERect** rect) override;
    // Builds a fresh frame and view in the host's window; never fails.
    bool open(void* ptr) override;
    void close() override;
    // Runs the effect's timed refresh, then the frame's idle.
    void idle() override;

    CPanelWindow& window() { return window_; }

  private:
    // The rectangle at the window's size; whether that changed it.
    bool takeWindowSize();
    // Asks the host's window to follow the panel's size.
    bool resizeHostWindow(int32_t width, int32_t height);

    CPanelWindow window_;
};
