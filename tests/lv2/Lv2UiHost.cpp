/*
 * Opens the bundle's UI binary once per process and makes one UI in the host window, giving it
 * parent, instance-access, resize, URID-map and, when there are options, options features. The
 * UI's writes are recorded, and those to control ports are copied into the plug-in instance's
 * controls, while portEvent carries values the other way. cycles() runs the instance, exposes the
 * window and idles the UI, in that order, for each host cycle.
 */
#include "tests/lv2/Lv2UiHost.h"

#include <dlfcn.h>
#include <lv2/instance-access/instance-access.h>

#include <stdexcept>
#include <utility>
#include <string>

namespace lv2test {

namespace {

// The UI binary named by the bundle, opened once and kept, as hosts keep plug-in libraries.
const LV2UI_Descriptor* uiDescriptor() {
    // A static local, so the lookup runs once and its answer, null included, serves every later
    // UiHost.
    static const LV2UI_Descriptor* descriptor = [] {
        const LilvPlugin* plugin = World::shared().plugin();
        if (plugin == nullptr) return static_cast<const LV2UI_Descriptor*>(nullptr);
        LilvUIs* uis = lilv_plugin_get_uis(plugin);
        const LV2UI_Descriptor* found = nullptr;
        // Each listed UI is searched; when several descriptors match, the last one found is kept.
        LILV_FOREACH(uis, i, uis) {
            const LilvUI* ui = lilv_uis_get(uis, i);
            char* path = lilv_file_uri_parse(lilv_node_as_uri(lilv_ui_get_binary_uri(ui)), nullptr);
            void* library = dlopen(path, RTLD_NOW | RTLD_LOCAL);
            lilv_free(path);
            auto entry = library
                             ? reinterpret_cast<LV2UI_DescriptorFunction>(dlsym(library, "lv2ui_descriptor"))
                             : nullptr;
            // Descriptor indices run from 0 until the entry answers null.
            for (uint32_t index = 0; entry != nullptr; ++index) {
                const LV2UI_Descriptor* d = entry(index);
                if (d == nullptr) break;
                // A descriptor counts only when its URI is the UI's own URI.
                if (std::string(d->URI) == lilv_node_as_uri(lilv_ui_get_uri(ui))) found = d;
            }
        }
        lilv_uis_free(uis);
        return found;
    }();
    return descriptor;
}

}  // namespace

UiHost::UiHost(Instance& plugin, editortest::HostWindow& window, std::vector<LV2_Options_Option> options)
    : plugin_(plugin), window_(window), options_(std::move(options)) {
    descriptor_ = uiDescriptor();
    if (descriptor_ == nullptr) throw std::runtime_error("the bundle has no loadable UI");
    // The callback gets this handle back and casts it to the UiHost.
    resize_.handle = this;
    // Keeps the last size asked for and counts the requests; answering 0 accepts each one.
    resize_.ui_resize = [](LV2UI_Feature_Handle self, int width, int height) {
        static_cast<UiHost*>(self)->resizedWidth = width;
        static_cast<UiHost*>(self)->resizedHeight = height;
        ++static_cast<UiHost*>(self)->resizes;
        return 0;
    };
    parentFeature_ = {LV2_UI__parent, window.handle()};
    instanceFeature_ = {LV2_INSTANCE_ACCESS_URI, plugin.handle()};
    resizeFeature_ = {LV2_UI__resize, &resize_};
    mapFeature_ = {LV2_URID__map, World::shared().uris().mapFeature()};
    // A zeroed option ends the list.
    options_.push_back({});
    optionsFeature_ = {LV2_OPTIONS__options, options_.data()};
    // The options feature goes in only when the caller gave at least one option, because the
    // terminator alone makes the size 1; otherwise a nullptr ends the list at that place.
    const LV2_Feature* features[] = {&parentFeature_,
                                     &instanceFeature_,
                                     &resizeFeature_,
                                     &mapFeature_,
                                     options_.size() > 1 ? &optionsFeature_ : nullptr,
                                     nullptr};
    // As a host does, a written value goes to the plug-in's control port.
    auto write = [](LV2UI_Controller self, uint32_t port, uint32_t size, uint32_t format,
                    const void* buffer) {
        // Only the plain float form, format 0 with a float's size, is taken; other writes are
        // dropped without a record.
        if (format != 0 || size != sizeof(float)) return;
        auto* host = static_cast<UiHost*>(self);
        const float value = *static_cast<const float*>(buffer);
        host->writes.push_back({port, value});
        // Every float write is recorded, but only control ports reach the instance, shifted by
        // kFirstControl.
        if (port >= kFirstControl && port < kFirstControl + kControls)
            host->plugin_.control(port - kFirstControl) = value;
    };
    // The bundle path gets a trailing slash; a failed instantiate leaves handle_ null, which
    // valid() reports.
    handle_ = descriptor_->instantiate(descriptor_, kPluginUri, ORBITONE_LV2_BUNDLE "/", write, this,
                                       &widget_, features);
    // The idle interface is optional; without it cycles() only runs audio and exposes the window.
    if (descriptor_->extension_data != nullptr)
        idle_ = static_cast<const LV2UI_Idle_Interface*>(descriptor_->extension_data(LV2_UI__idleInterface));
    // Hosts tell a new UI what every control holds.
    for (uint32_t p = 0; p < kControls; ++p) portEvent(kFirstControl + p, plugin.control(p));
}

UiHost::~UiHost() {
    if (handle_ != nullptr) descriptor_->cleanup(handle_);
}

void UiHost::cycles(int count, bool audio) {
    const std::vector<float> silence(256, 0.0f);
    for (int i = 0; i < count; ++i) {
        if (audio) plugin_.run(silence, silence);
        window_.exposeChildren();
        if (idle_ != nullptr && handle_ != nullptr) idle_->idle(handle_);
    }
}

void UiHost::portEvent(uint32_t port, float value) {
    if (handle_ != nullptr && descriptor_->port_event != nullptr)
        descriptor_->port_event(handle_, port, sizeof value, 0, &value);
}

long UiHost::setOptions(std::vector<LV2_Options_Option> options) {
    const auto* interface =
        descriptor_->extension_data != nullptr
            ? static_cast<const LV2_Options_Interface*>(descriptor_->extension_data(LV2_OPTIONS__interface))
            : nullptr;
    // -1 when the UI has no options interface, its interface lacks set, or there is no UI
    // instance.
    if (interface == nullptr || interface->set == nullptr || handle_ == nullptr) return -1;
    // The terminator goes onto the caller's copy, which lives until set returns.
    options.push_back({});
    return interface->set(handle_, options.data());
}

LV2_Options_Option scaleOption(const char* type, uint32_t size, const void* value) {
    UridMap& uris = World::shared().uris();
    // Applies to the instance itself (subject 0) under the scale-factor key, with the value's type
    // mapped from the given URI.
    return {LV2_OPTIONS_INSTANCE, 0, uris.map(LV2_UI__scaleFactor), size, uris.map(type), value};
}

bool UiHost::lastWrite(uint32_t port, float& value) const {
    // Searched from the newest write, so the latest value for the port wins.
    for (auto it = writes.rbegin(); it != writes.rend(); ++it) {
        if (it->port == port) {
            value = it->value;
            return true;
        }
    }
    return false;
}

}  // namespace lv2test
