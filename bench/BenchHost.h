// The VST 2.4 host the in-process benches give the plug-in: it answers the version and the transport,
// which the bench sets; every other request answers 0.
#pragma once

#include <cstdint>

#include "plugin/sdk/aeffect.h"

namespace benchhost {

inline VstTimeInfo& transport() {
    static VstTimeInfo time{};
    return time;
}

inline intptr_t VSTCALLBACK callback(AEffect*, int32_t opcode, int32_t, intptr_t, void*, float) {
    if (opcode == audioMasterVersion) return 2400;
    if (opcode == audioMasterGetTime) return reinterpret_cast<intptr_t>(&transport());
    return 0;
}

}  // namespace benchhost
