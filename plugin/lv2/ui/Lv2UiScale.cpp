/*
 * Maps the scale-factor key and the float and double atom types once, then reads scale factors
 * from LV2 option arrays, which end at a key of 0. factorIn returns the last usable factor, while
 * apply hands each usable one to the window and ORs error flags into the status it returns.
 */
#include "plugin/lv2/ui/Lv2UiScale.h"

#include <lv2/atom/atom.h>
#include <lv2/ui/ui.h>

#include <cmath>
#include <cstring>

#include "editor/PanelWindow.h"

CLv2UiScale::CLv2UiScale(const LV2_URID_Map* map) {
    // Without a map every URID stays 0, so factorIn finds nothing and apply marks every key bad.
    if (map == nullptr || map->map == nullptr) return;
    scaleFactor_ = map->map(map->handle, LV2_UI__scaleFactor);
    float_ = map->map(map->handle, LV2_ATOM__Float);
    double_ = map->map(map->handle, LV2_ATOM__Double);
}

double CLv2UiScale::valueOf(const LV2_Options_Option& option) const {
    if (option.value == nullptr) return 0.0;
    double factor = 0.0;
    // Copied out: the host's value need not be aligned for its type.
    if (option.type == float_ && option.size >= sizeof(float)) {
        float value = 0.0f;
        std::memcpy(&value, option.value, sizeof value);
        factor = value;
    } else if (option.type == double_ && option.size >= sizeof(double)) {
        std::memcpy(&factor, option.value, sizeof factor);
    }
    // Example: a float 1.5 gives 1.5, while NaN, 0 or -2 give 0.
    return std::isfinite(factor) && factor > 0.0 ? factor : 0.0;
}

double CLv2UiScale::factorIn(const LV2_Options_Option* options) const {
    if (options == nullptr || scaleFactor_ == 0) return 0.0;
    double factor = 0.0;
    for (const LV2_Options_Option* o = options; o->key != 0; ++o) {
        if (o->key != scaleFactor_) continue;
        const double value = valueOf(*o);
        // A later usable factor replaces an earlier one, and an unusable one leaves it.
        if (value > 0.0) factor = value;
    }
    return factor;
}

uint32_t CLv2UiScale::apply(const LV2_Options_Option* options, CPanelWindow& window) const {
    if (options == nullptr) return LV2_OPTIONS_SUCCESS;
    uint32_t status = LV2_OPTIONS_SUCCESS;
    for (const LV2_Options_Option* o = options; o->key != 0; ++o) {
        if (scaleFactor_ == 0 || o->key != scaleFactor_) {
            status |= LV2_OPTIONS_ERR_BAD_KEY;
            continue;
        }
        const double factor = valueOf(*o);
        if (factor > 0.0) {
            window.setHostScale(factor);
        } else {
            status |= LV2_OPTIONS_ERR_BAD_VALUE;
        }
    }
    return status;
}
