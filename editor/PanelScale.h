// The panel's scale factor: the bounds every source is held to, the size it makes of the panel, and
// the user's override for hosts that tell nothing. Any thread; nothing here keeps state.
#pragma once

#include <cstdint>

namespace panel_scale {

constexpr double kSmallest = 1.0;
constexpr double kLargest = 3.0;

// A factor a source may report, held to [1, 3]; a factor that is not a number, infinite or not
// positive is 1.
double held(double factor);
// A panel length (panel units) at the factor: the nearest device pixel.
int32_t scaledLength(int32_t length, double factor);
// ORBITONE_SCALE from the environment, held to [1, 3]; 0 when it is unset or not a number.
double userOverride();
// The factor of a display's resolution in dots per inch, 96 being 1; 0 for a resolution that tells
// nothing (not positive, not a number).
double fromDotsPerInch(double dotsPerInch);

}  // namespace panel_scale
