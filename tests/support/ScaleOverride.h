// The user's scale override (ORBITONE_SCALE) set for the life of one test, and gone after it, so that
// no other test of the program sees it. The panel reads it at every size request.
#pragma once

#include <cstdlib>
#include <ostream>

namespace testsupport {

class ScaleOverride {
  public:
    explicit ScaleOverride(const char* value) { setenv("ORBITONE_SCALE", value, 1); }
    ~ScaleOverride() { unsetenv("ORBITONE_SCALE"); }
    ScaleOverride(const ScaleOverride&) = delete;
    ScaleOverride& operator=(const ScaleOverride&) = delete;
};

// The sizes the tests expect at their factors: round(1130 s) x round(540 s).
struct PanelSize {
    int width;
    int height;
    bool operator==(const PanelSize& other) const { return width == other.width && height == other.height; }
};

inline std::ostream& operator<<(std::ostream& out, const PanelSize& size) {
    return out << size.width << " x " << size.height;
}

}  // namespace testsupport
