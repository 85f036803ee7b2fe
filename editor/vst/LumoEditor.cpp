#include "editor/vst/LumoEditor.h"

#include "plugin/sdk/AudioEffect.h"

CLumoEditor::CLumoEditor(CHostAdapter& adapter, AudioEffect* vstEffect, int32_t width, int32_t height)
    : AEffGUIEditor(vstEffect), window_(adapter, width, height) {
    takeWindowSize();
    window_.setHostResize([this](int32_t w, int32_t h) { return resizeHostWindow(w, h); });
}

AudioEffect* CLumoEditor::getEffect() {
    return effect;
}

bool CLumoEditor::takeWindowSize() {
    const ERect before = rect;
    rect.top = 0;
    rect.left = 0;
    rect.bottom = static_cast<int16_t>(window_.height());
    rect.right = static_cast<int16_t>(window_.width());
    return rect.bottom != before.bottom || rect.right != before.right;
}

bool CLumoEditor::resizeHostWindow(int32_t width, int32_t height) {
    takeWindowSize();
    return effect != nullptr && effect->callHost(audioMasterSizeWindow, width, height) != 0;
}

bool CLumoEditor::getRect(ERect** out) {
    takeWindowSize();
    return AEffGUIEditor::getRect(out);
}

bool CLumoEditor::open(void* ptr) {
    // The host window is deliberately not recorded in the base: isOpen stays false.
    window_.open(ptr, this);
    frame = window_.frame();
    // The parent's display may have another scale than the one the host sized its window for.
    if (takeWindowSize()) resizeHostWindow(window_.width(), window_.height());
    return true;
}

void CLumoEditor::close() {
    frame = nullptr;
    window_.close();
}

void CLumoEditor::idle() {
    window_.refresh();
    AEffGUIEditor::idle();
}
