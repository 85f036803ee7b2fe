/*
 * Turns the factors hosts, systems and the user report into one scale for the panel. Each nonzero
 * result passes through held, so it lies in [1, 3]. A source that tells nothing gives 0, so the
 * caller can pass over it.
 */
#include "editor/PanelScale.h"

#include <cmath>
#include <cstdlib>

namespace panel_scale {

double held(double factor) {
    if (!std::isfinite(factor) || factor <= 0.0) return 1.0;
    return factor < kSmallest ? kSmallest : (factor > kLargest ? kLargest : factor);
}

int32_t scaledLength(int32_t length, double factor) {
    return static_cast<int32_t>(std::lround(static_cast<double>(length) * held(factor)));
}

double userOverride() {
    const char* text = std::getenv("ORBITONE_SCALE");
    if (text == nullptr || *text == '\0') return 0.0;
    char* end = nullptr;
    const double factor = std::strtod(text, &end);
    // Trailing garbage ("1.5x") makes the whole value unreadable rather than half-read.
    if (end == text || *end != '\0' || !std::isfinite(factor) || factor <= 0.0) return 0.0;
    return held(factor);
}

double fromDotsPerInch(double dotsPerInch) {
    if (!std::isfinite(dotsPerInch) || dotsPerInch <= 0.0) return 0.0;
    // 96 dots per inch is factor 1, so 144 gives 1.5, and 72 gives 0.75, which held raises to 1.
    return held(dotsPerInch / 96.0);
}

}  // namespace panel_scale
