// The user's scale override (ORBITONE_SCALE) set for the life of one test, and gone after it, so that
// no other test of the program sees it (null: none set). The panel reads it at every size request.
#pragma once

#include <cstdlib>

namespace testsupport {

class ScaleOverride {
  public:
    explicit ScaleOverride(const char* value) {
        if (value != nullptr) setenv("ORBITONE_SCALE", value, 1);
    }
    ~ScaleOverride() { unsetenv("ORBITONE_SCALE"); }
    ScaleOverride(const ScaleOverride&) = delete;
    ScaleOverride& operator=(const ScaleOverride&) = delete;
};

}  // namespace testsupport
