// The host's scale factor among a UI's LV2 options (ui:scaleFactor, a float or a double atom), at
// instantiation and through the options interface later. GUI thread.
#pragma once

#include <lv2/options/options.h>
#include <lv2/urid/urid.h>

class CPanelWindow;

class CLv2UiScale {
  public:
    // Without a map (null, or one without its function) no option is understood.
    explicit CLv2UiScale(const LV2_URID_Map* map);

    // The factor the options tell, 0 when they tell none usable (absent, of another type, without a
    // value, or not a positive number). Null options tell none.
    double factorIn(const LV2_Options_Option* options) const;
    // The options interface's set: a usable factor goes to the window; the answer is the options'
    // status, bad keys and values marked and otherwise ignored.
    uint32_t apply(const LV2_Options_Option* options, CPanelWindow& window) const;

  private:
    // The factor of one ui:scaleFactor option; 0 when its value is unusable.
    double valueOf(const LV2_Options_Option& option) const;

    LV2_URID scaleFactor_ = 0;
    LV2_URID float_ = 0;
    LV2_URID double_ = 0;
};
