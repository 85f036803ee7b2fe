/*
 * Builds the panel window inside the host's X11 parent around a running instance reached through
 * instance access. The window is sized at the host's scale, and a panel is attached to the
 * instance's effect for as long as the UI lives. create refuses when a needed feature is missing,
 * and the destructor undoes its attachments in reverse. portEvent passes host control values into
 * the sync object, and idle handles the window's events before sending the panel's changes back
 * through the write function.
 */
#include "plugin/lv2/ui/Lv2Ui.h"

#include <lv2/instance-access/instance-access.h>

#include <cstdint>
#include <cstring>

#include "effect/QuillEffect.h"
#include "plugin/bridge/AdapterKit.h"
#include "plugin/lv2/Lv2Features.h"
#include "plugin/lv2/Lv2Instance.h"

CLv2Ui* CLv2Ui::create(const LV2_Feature* const* features, LV2UI_Write_Function write,
                       LV2UI_Controller controller, LV2UI_Widget* widget) {
    void* parent = const_cast<void*>(lv2FeatureData(features, LV2_UI__parent));
    auto* instance =
        static_cast<Lv2Instance*>(const_cast<void*>(lv2FeatureData(features, LV2_INSTANCE_ACCESS_URI)));
    if (parent == nullptr || instance == nullptr || widget == nullptr) return nullptr;
    CAdapterKit* kit = instance->kit;
    if (kit == nullptr || kit->effect == nullptr) return nullptr;
    int32_t width = 0;
    int32_t height = 0;
    // editorSize fails until the effect has declared its panel, so no UI exists before then.
    if (!kit->editorSize(width, height)) return nullptr;

    const auto* map = static_cast<const LV2_URID_Map*>(lv2FeatureData(features, LV2_URID__map));
    const auto* resize = static_cast<const LV2UI_Resize*>(lv2FeatureData(features, LV2_UI__resize));
    // A resize feature without its function counts as absent.
    if (resize != nullptr && resize->ui_resize == nullptr) resize = nullptr;

    auto* ui = new CLv2Ui(*instance, write, controller, width, height, map, resize);
    // The size the host's window is asked for below is the one at the host's factor.
    const auto* options =
        static_cast<const LV2_Options_Option*>(lv2FeatureData(features, LV2_OPTIONS__options));
    const double factor = ui->scale_.factorIn(options);
    if (factor > 0.0) ui->window_.setHostScale(factor);
    // The panel is the UI's: the DSP binary carries nothing of the display.
    ui->effect().AttachPanel(makeEffectPanel());
    ui->window_.open(parent);
    void* window = ui->window_.nativeHandle();
    // Deleting the UI here runs the destructor, which also detaches the window and takes the panel
    // back off the effect.
    if (window == nullptr) {
        delete ui;
        return nullptr;
    }
    // The window is attached to the kit only once it has a native handle.
    kit->attachWindow(&ui->window_);
    *widget = window;
    if (resize != nullptr) resize->ui_resize(resize->handle, ui->window_.width(), ui->window_.height());
    return ui;
}

CLv2Ui::CLv2Ui(Lv2Instance& instance, LV2UI_Write_Function write, LV2UI_Controller controller, int32_t width,
               int32_t height, const LV2_URID_Map* map, const LV2UI_Resize* resize)
    : instance_(instance),
      kit_(*instance.kit),
      window_(*instance.kit, width, height),
      write_(write),
      controller_(controller),
      scale_(map),
      resize_(resize) {
    // Without the host's resize feature the window gets no callback; a ui_resize result of 0
    // counts as success.
    if (resize_ != nullptr) {
        window_.setHostResize(
            [this](int32_t w, int32_t h) { return resize_->ui_resize(resize_->handle, w, h) == 0; });
    }
}

CLv2Ui::~CLv2Ui() {
    kit_.detachWindow(&window_);
    window_.close();
    effect().AttachPanel(nullptr);
}

TQuillEffect& CLv2Ui::effect() const {
    // The instance's effect is this plug-in's, made by the DSP binary's instantiation.
    return static_cast<TQuillEffect&>(*kit_.effect);
}

void CLv2Ui::portEvent(uint32_t port, uint32_t size, uint32_t format, const void* buffer) {
    // Only single-float values (format 0) on control ports are taken; the control's index is its
    // port minus kFirstControl.
    if (format != 0 || size != sizeof(float) || buffer == nullptr || !lv2ports::isControlPort(port)) return;
    float value = 0;
    std::memcpy(&value, buffer, sizeof value);
    sync_.hostValue(port - lv2ports::kFirstControl, value);
}

int CLv2Ui::idle() {
    window_.idle();
    // Collection is skipped once the instance has no effect; returning 0 keeps the host idling the
    // UI.
    if (kit_.effect != nullptr) sync_.collect(*kit_.effect, instance_.controls, write_, controller_);
    return 0;
}

uint32_t CLv2Ui::setOptions(const LV2_Options_Option* options) {
    return scale_.apply(options, window_);
}
