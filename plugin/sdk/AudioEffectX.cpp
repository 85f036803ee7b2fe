/*
 * Extends the effect base with the VST 2.x opcodes. dispatcher() handles each of those opcodes
 * itself or hands it to a virtual hook, and any other opcode goes to the base dispatcher. It
 * checks pointer arguments first, so hooks that take a buffer are never called with null. The host
 * services pass straight to callHost.
 */
#include "plugin/sdk/AudioEffectX.h"

#include "plugin/sdk/AEffEditor.h"

namespace {
// The host's float modifier argument as the key code's byte. Converting NaN or a value outside
// 0..255 is undefined; such a value counts as no modifier.
uint8_t modifierByte(float value) {
    // The negated test also catches NaN, since every comparison with NaN is false. For example,
    // 255.9f gives 255, while 256.0f or -0.5f gives 0.
    if (!(value >= 0.0f && value < 256.0f)) return 0;
    return static_cast<uint8_t>(value);
}
}  // namespace

AudioEffectX::AudioEffectX(audioMasterCallback audioMaster, int32_t numPrograms, int32_t numParams)
    : AudioEffect(audioMaster, numPrograms, numParams) {}

void AudioEffectX::resume() {
    // A non-const array, because canDo takes char* and a string literal cannot bind to it.
    static char receiveMidi[] = "receiveVstMidiEvent";
    // This runs on every resume, so each resume asks the host for MIDI again when the synth flag
    // is set or the effect answers 1 to this capability.
    if ((cEffect.flags & effFlagsIsSynth) != 0 || canDo(receiveMidi) == 1) wantEvents();
}

VstTimeInfo* AudioEffectX::getTimeInfo(int32_t filter) {
    // The filter travels as the value argument. A host answer of 0 comes back as a null pointer.
    return reinterpret_cast<VstTimeInfo*>(callHost(audioMasterGetTime, 0, filter));
}

bool AudioEffectX::updateDisplay() {
    return callHost(audioMasterUpdateDisplay) != 0;
}

bool AudioEffectX::ioChanged() {
    return callHost(audioMasterIOChanged) != 0;
}

void AudioEffectX::wantEvents() {
    callHost(audioMasterWantMidi, 0, 1);
}

intptr_t AudioEffectX::dispatcher(int32_t opcode, int32_t index, intptr_t value, void* ptr, float opt) {
    switch (opcode) {
        case effProcessEvents:
            return ptr != nullptr ? processEvents(static_cast<VstEvents*>(ptr)) : 0;
        case effCanBeAutomated:
            // Every parameter index is reported as automatable.
            return 1;
        case effGetProgramNameIndexed:
            if (ptr == nullptr) return 0;
            // The value carries the first argument of the hook, and index the second.
            return getProgramNameIndexed(static_cast<int32_t>(value), index, static_cast<char*>(ptr)) ? 1 : 0;
        case effGetPlugCategory:
            // 2 when the synth flag is set, otherwise 0.
            return (cEffect.flags & effFlagsIsSynth) != 0 ? 2 : 0;
        case effGetEffectName:
            return ptr != nullptr && getEffectName(static_cast<char*>(ptr)) ? 1 : 0;
        case effGetVendorString:
            return ptr != nullptr && getVendorString(static_cast<char*>(ptr)) ? 1 : 0;
        case effGetProductString:
            return ptr != nullptr && getProductString(static_cast<char*>(ptr)) ? 1 : 0;
        case effGetVendorVersion:
            return getVendorVersion();
        case effCanDo:
            return ptr != nullptr ? canDo(static_cast<char*>(ptr)) : 0;
        case effGetVstVersion:
            return getVstVersion();
        case effVendorSpecific:
            return vendorSpecific(index, value, ptr, opt);
        case effEditKeyDown:
        case effEditKeyUp: {
            if (editor == nullptr) return 0;
            // The key code is built from index, the low byte of value (0x1FF becomes 0xFF) and the
            // modifier from opt.
            VstKeyCode key{index, static_cast<uint8_t>(value), modifierByte(opt)};
            const bool handled = opcode == effEditKeyDown ? editor->onKeyDown(key) : editor->onKeyUp(key);
            return static_cast<uint8_t>(handled);
        }
        case effSetEditKnobMode:
            return editor != nullptr ? static_cast<uint8_t>(editor->setKnobMode(static_cast<int32_t>(value)))
                                     : 0;
        case effGetCurrentMidiProgram:
            return -1;
        case effGetSpeakerArrangement:
            // Both outputs are cleared: value is treated as the address of a pointer, and so is
            // ptr.
            if (value != 0) *reinterpret_cast<void**>(value) = nullptr;
            if (ptr != nullptr) *static_cast<void**>(ptr) = nullptr;
            return 0;
        case effSetTotalSampleToProcess:
            // Echoes the host's proposed total back unchanged.
            return value;
        default:
            return AudioEffect::dispatcher(opcode, index, value, ptr, opt);
    }
}
