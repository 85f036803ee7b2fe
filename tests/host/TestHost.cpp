/*
 * Implements the test host's instance: make() calls the entry point with the static callback while
 * creating_ points at the instance, so a callback made before the effect record's user field is
 * set still finds its host state; later callbacks find it through user. Each call into the plug-in
 * passes through counted(), which bumps the process-wide totals. dispatch() also notes whether the
 * last mains-changed request resumed, so that close() and the destructor suspend first. The block
 * helpers build per-channel buffers for the single-call process overloads, and processSignal also
 * splits the signal into blocks and rewrites the host's time info for each block.
 */
#include "tests/host/TestHost.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <utility>

// Non-null only while make() is inside the entry point.
TestInstance* TestInstance::creating_ = nullptr;
std::atomic<uint64_t> TestInstance::dispatcherCalls_{0};
std::atomic<uint64_t> TestInstance::entryCalls_{0};

// Throws before any instance exists when the module lacks the name.
TestInstance::TestInstance(const TestModule& module, const char* entryName, HostState host)
    : state_(std::move(host)) {
    EntryProc entry = module.entry(entryName);
    if (entry == nullptr) throw std::runtime_error(std::string("no entry point ") + entryName);
    make(entry);
}

TestInstance::TestInstance(EntryProc entry, HostState host) : state_(std::move(host)) {
    make(entry);
}

void TestInstance::make(EntryProc entry) {
    // The entry-point call counts toward the entry total but not the dispatcher total.
    counted(false);
    creating_ = this;
    // The plug-in may call back during this call, for instance for the version, before the
    // record's user field can point here.
    effect_ = entry(&TestInstance::callback);
    creating_ = nullptr;
    // A null answer leaves effect_ null, so dispatch() answers 0 and the destructor skips close().
    if (effect_ != nullptr) effect_->user = this;
}

TestInstance::~TestInstance() {
    // Skipped when close() has already run, since close() nulls effect_.
    if (effect_ != nullptr) close();
}

intptr_t TestInstance::close() {
    // resumed_ holds the value of the last effMainsChanged request, so an instance already
    // suspended is not suspended twice.
    if (resumed_) dispatch(effMainsChanged, 0, 0);
    const intptr_t answer = dispatch(effClose);
    // After this, dispatch() answers 0 without calling the plug-in.
    effect_ = nullptr;
    return answer;
}

void TestInstance::counted(bool dispatcher) const {
    if (dispatcher) dispatcherCalls_.fetch_add(1, std::memory_order_relaxed);
    entryCalls_.fetch_add(1, std::memory_order_relaxed);
}

intptr_t VSTCALLBACK TestInstance::callback(AEffect* effect, int32_t opcode, int32_t index, intptr_t value,
                                            void*, float opt) {
    // The record's user field when it is set, otherwise the instance being made; outside
    // construction creating_ is null and the call answers 0.
    TestInstance* self =
        effect != nullptr && effect->user != nullptr ? static_cast<TestInstance*>(effect->user) : creating_;
    if (self == nullptr) return 0;
    HostState& s = self->state_;
    switch (opcode) {
        case audioMasterVersion:
            return s.version;
        case audioMasterAutomate: {
            AutomationTally& t = self->tally_;
            t.calls.fetch_add(1);
            // The negated range test is also true for NaN, since every comparison with NaN is
            // false; fetch_add answers the count before the increment, so only the first bad call
            // stores its index and value. For example, 1.5 then -1 gives bad 2 and firstBadValue
            // 1.5.
            if (!(opt >= 0.0f && opt <= 1.0f) && t.bad.fetch_add(1) == 0) {
                t.firstBadIndex.store(index);
                t.firstBadValue.store(opt);
            }
            // The tally counts every call, but the list grows only while recording is on.
            if (s.record) s.automations.push_back({index, opt});
            return 0;
        }
        case audioMasterWantMidi:
            if (s.record) ++s.wantMidiCalls;
            return s.serviceAnswer;
        case audioMasterGetTime:
            if (s.record) s.getTimeFilters.push_back(static_cast<int32_t>(value));
            // The address of the host state's own time info, so changes the test makes there, such
            // as setPlaying, reach the plug-in on its next request.
            return s.giveTime ? reinterpret_cast<intptr_t>(&s.time) : 0;
        case audioMasterUpdateDisplay:
            if (s.record) ++s.updateDisplayCalls;
            return s.serviceAnswer;
        case audioMasterIdle:
            if (s.record) ++s.idleCalls;
            return s.serviceAnswer;
        case audioMasterSizeWindow:
            if (s.record) s.sizeWindowRequests.push_back({index, static_cast<int32_t>(value)});
            return s.serviceAnswer;
        default:
            return 0;
    }
}

intptr_t TestInstance::dispatch(int32_t opcode, int32_t index, intptr_t value, void* ptr, float opt) {
    if (effect_ == nullptr) return 0;
    counted(true);
    // Set before the call, so it follows the request even when the plug-in refuses it.
    if (opcode == effMainsChanged) resumed_ = value != 0;
    const intptr_t answer = effect_->dispatcher(effect_, opcode, index, value, ptr, opt);
    if (state_.trace)
        std::fprintf(stderr, "dispatcher(%d, %d, %lld, %p, %g) = %lld\n", opcode, index,
                     static_cast<long long>(value), ptr, static_cast<double>(opt),
                     static_cast<long long>(answer));
    return answer;
}

void TestInstance::start(float sampleRate, int32_t blockSize, bool resume) {
    sampleRate_ = sampleRate;
    dispatch(effOpen);
    dispatch(effSetSampleRate, 0, 0, nullptr, sampleRate);
    dispatch(effSetBlockSize, 0, blockSize);
    if (resume) dispatch(effMainsChanged, 0, 1);
}

void TestInstance::changeSampleRate(float sampleRate) {
    sampleRate_ = sampleRate;
    dispatch(effMainsChanged, 0, 0);
    dispatch(effSetSampleRate, 0, 0, nullptr, sampleRate);
    dispatch(effMainsChanged, 0, 1);
}

void TestInstance::setParameter(int32_t index, float value) {
    counted(false);
    if (state_.trace) std::fprintf(stderr, "setParameter(%d, %g)\n", index, static_cast<double>(value));
    effect_->setParameter(effect_, index, value);
}

float TestInstance::getParameter(int32_t index) {
    counted(false);
    return effect_->getParameter(effect_, index);
}

std::string TestInstance::text(int32_t opcode, int32_t index) {
    // Filled with a mark, so that a text the plug-in leaves unterminated shows.
    char buffer[256];
    // A plug-in that writes nothing leaves 255 mark bytes; the zero in the last byte keeps the
    // string within the buffer.
    std::memset(buffer, 0x7F, sizeof buffer);
    buffer[sizeof buffer - 1] = 0;
    dispatch(opcode, index, 0, buffer);
    return buffer;
}

std::vector<uint8_t> TestInstance::chunk(int32_t presetFlag) {
    void* data = nullptr;
    const intptr_t size = dispatch(effGetChunk, presetFlag, 0, &data);
    // A size of zero or less, or no pointer, gives an empty chunk; otherwise the bytes are copied
    // out of the plug-in's memory.
    if (size <= 0 || data == nullptr) return {};
    return std::vector<uint8_t>(static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
}

void TestInstance::setPlaying(bool playing, bool recording) {
    // Replaces every flag, so valid-bits set earlier, such as by processSignal, are cleared:
    // setPlaying(true) leaves only kVstTransportPlaying.
    state_.time.flags = (playing ? kVstTransportPlaying : 0) | (recording ? kVstTransportRecording : 0);
}

void TestInstance::process(float** inputs, float** outputs, int32_t frames) {
    counted(false);
    if (state_.trace) std::fprintf(stderr, "processReplacing(%d frames)\n", frames);
    effect_->processReplacing(effect_, inputs, outputs, frames);
}

void TestInstance::process(double** inputs, double** outputs, int32_t frames) {
    counted(false);
    if (state_.trace) std::fprintf(stderr, "processDoubleReplacing(%d frames)\n", frames);
    effect_->processDoubleReplacing(effect_, inputs, outputs, frames);
}

namespace {

template <typename Sample>
std::vector<std::vector<Sample>> constantBlock(TestInstance& instance, const std::vector<Sample>& levels,
                                               int32_t frames) {
    // Six channels whatever the plug-in declares: levels past six are ignored, and channels
    // without a level are silent.
    const size_t channels = 6;
    std::vector<std::vector<Sample>> in(channels, std::vector<Sample>(static_cast<size_t>(frames), 0));
    std::vector<std::vector<Sample>> out(channels, std::vector<Sample>(static_cast<size_t>(frames), 0));
    std::vector<Sample*> inPtr(channels), outPtr(channels);
    for (size_t k = 0; k < channels; ++k) {
        if (k < levels.size()) std::fill(in[k].begin(), in[k].end(), levels[k]);
        inPtr[k] = in[k].data();
        outPtr[k] = out[k].data();
    }
    instance.process(inPtr.data(), outPtr.data(), frames);
    return out;
}

}  // namespace

std::vector<std::vector<float>> TestInstance::process(const std::vector<float>& levels, int32_t frames) {
    return constantBlock<float>(*this, levels, frames);
}

std::vector<std::vector<double>> TestInstance::processDouble(const std::vector<double>& levels,
                                                             int32_t frames) {
    return constantBlock<double>(*this, levels, frames);
}

Channels TestInstance::processSignal(const Channels& input, const std::vector<int32_t>& blockSizes,
                                     double tempo) {
    // The signal's length is that of its first channel.
    const size_t frames = input.empty() ? 0 : input[0].size();
    // One buffer per declared input: extra input channels are dropped and missing ones stay
    // silent.
    Channels in(static_cast<size_t>(effect_->numInputs), std::vector<float>(frames));
    std::copy(input.begin(), input.begin() + static_cast<std::ptrdiff_t>(std::min(input.size(), in.size())),
              in.begin());
    Channels out(static_cast<size_t>(effect_->numOutputs), std::vector<float>(frames));
    size_t done = 0;
    for (size_t call = 0; done < frames; ++call) {
        // Sizes repeat in turn: for 500 frames and {100, 300}, the calls have 100, 300 and 100
        // frames.
        const size_t size =
            blockSizes.empty() ? frames : static_cast<size_t>(blockSizes[call % blockSizes.size()]);
        // The last call is clipped to the frames that remain.
        const auto count = static_cast<int32_t>(std::min(frames - done, size));
        std::vector<float*> ins, outs;
        for (auto& channel : in) ins.push_back(channel.data() + done);
        for (auto& channel : out) outs.push_back(channel.data() + done);
        if (tempo > 0) {
            VstTimeInfo& time = state_.time;
            // Cleared for each block, so only the fields set here are valid.
            time = VstTimeInfo{};
            time.samplePos = static_cast<double>(done);
            time.sampleRate = sampleRate_;
            time.tempo = tempo;
            // Quarter notes since the start: 44100 frames at 44100 Hz and tempo 120 give 2.
            time.ppqPos = static_cast<double>(done) / sampleRate_ * tempo / 60.0;
            time.timeSigNumerator = time.timeSigDenominator = 4;
            time.flags = kVstTransportPlaying | kVstPpqPosValid | kVstTempoValid | kVstTimeSigValid;
        }
        process(ins.data(), outs.data(), count);
        done += static_cast<size_t>(count);
    }
    return out;
}
