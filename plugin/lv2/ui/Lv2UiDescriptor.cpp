// The UI binary's LV2 descriptor.
#include <lv2/ui/ui.h>

#include <cstring>

#include "plugin/lv2/ui/Lv2Ui.h"

// Exports the descriptor function with default visibility so the host can find it by name.
#define ORBITONE_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

constexpr const char* kUiUri = "urn:velmora:orbitone#ui";

LV2UI_Handle instantiate(const LV2UI_Descriptor*, const char*, const char*, LV2UI_Write_Function write,
                         LV2UI_Controller controller, LV2UI_Widget* widget,
                         const LV2_Feature* const* features) {
    // A null handle from create tells the host that instantiation failed.
    return CLv2Ui::create(features, write, controller, widget);
}

void cleanup(LV2UI_Handle handle) {
    delete static_cast<CLv2Ui*>(handle);
}

void portEvent(LV2UI_Handle handle, uint32_t port, uint32_t size, uint32_t format, const void* buffer) {
    // Calls with a null handle are dropped.
    if (handle != nullptr) static_cast<CLv2Ui*>(handle)->portEvent(port, size, format, buffer);
}

int idle(LV2UI_Handle handle) {
    // A null handle answers 1, which tells the host to stop idling this UI.
    return handle != nullptr ? static_cast<CLv2Ui*>(handle)->idle() : 1;
}

// Nothing of the UI is for the host to read back.
uint32_t getOptions(LV2_Handle, LV2_Options_Option*) {
    return LV2_OPTIONS_ERR_BAD_KEY;
}

uint32_t setOptions(LV2_Handle handle, const LV2_Options_Option* options) {
    // A null handle gets a generic failure rather than a per-key status.
    if (handle == nullptr) return LV2_OPTIONS_ERR_UNKNOWN;
    return static_cast<CLv2Ui*>(handle)->setOptions(options);
}

const void* extensionData(const char* uri) {
    static const LV2UI_Idle_Interface idleInterface = {idle};
    static const LV2_Options_Interface optionsInterface = {getOptions, setOptions};
    if (uri == nullptr) return nullptr;
    // Only the idle and options interfaces are offered; any other URI, or a null one, gets null.
    if (std::strcmp(uri, LV2_UI__idleInterface) == 0) return &idleInterface;
    if (std::strcmp(uri, LV2_OPTIONS__interface) == 0) return &optionsInterface;
    return nullptr;
}

const LV2UI_Descriptor kDescriptor = {kUiUri, instantiate, cleanup, portEvent, extensionData};

}  // namespace

ORBITONE_EXPORT const LV2UI_Descriptor* lv2ui_descriptor(uint32_t index) {
    // This binary has a single UI, so every index other than 0 gets null.
    return index == 0 ? &kDescriptor : nullptr;
}
