// Cost of processing: nanoseconds per frame for 6-channel blocks of 512 frames through the plug-in's
// processReplacing, next to two baselines: a 6-channel copy (the memory limit) and a plain loop panning
// two inputs into six outputs with fixed gains (the arithmetic limit of this job).
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/RatioReporter.h"
#include "bench/BenchHost.h"
#include "plugin/sdk/aeffect.h"
#include "plugin/vst/PluginFactory.h"

namespace {

// At 48 kHz, 512 frames last about 10.7 ms, and every per-frame figure divides by this count.
constexpr int kFrames = 512;
constexpr int kChannels = 6;

// One block's six inputs and six outputs, built once per case and reused by every iteration. The
// first input carries a sawtooth of period 100 from -0.5 to 0.49, the second one of period 77 from
// -0.25 to 0.25, and the other four inputs stay silent.
struct Block {
    Block() : in(kChannels, std::vector<float>(kFrames)), out(kChannels, std::vector<float>(kFrames)) {
        for (int j = 0; j < kFrames; ++j) {
            in[0][j] = 0.5f * static_cast<float>((j % 100) - 50) / 50.0f;
            in[1][j] = 0.25f * static_cast<float>((j % 77) - 38) / 38.0f;
        }
        for (int k = 0; k < kChannels; ++k) {
            inPtr[k] = in[k].data();
            outPtr[k] = out[k].data();
        }
    }
    std::vector<std::vector<float>> in, out;
    float* inPtr[kChannels];
    float* outPtr[kChannels];
};

// The frame count is turned into an inverted rate, so the counter comes out as seconds per frame,
// which main scales by 1e9: 1000 iterations of 512 frames in 0.1 s make 5.12e6 frames a second,
// inverted 1.95e-7 s, shown as 195 ns/frame.
void setFramesPerSecond(benchmark::State& state) {
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kFrames);
    state.counters["ns_per_frame"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kFrames,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["ns_per_frame"].value *= 1;
}

// Parameters (index and normalised value) are set before effOpen, and the sample rate and block
// size before effMainsChanged with 1 resumes the instance.
AEffect* makeInstance(std::initializer_list<std::pair<int, float>> settings) {
    benchhost::transport().flags = kVstTransportPlaying;
    AEffect* e = createOrbitoneInstance(benchhost::callback);
    for (const auto& s : settings) e->setParameter(e, s.first, s.second);
    e->dispatcher(e, effOpen, 0, 0, nullptr, 0);
    e->dispatcher(e, effSetSampleRate, 0, 0, nullptr, 48000.0f);
    e->dispatcher(e, effSetBlockSize, 0, kFrames, nullptr, 0);
    e->dispatcher(e, effMainsChanged, 0, 1, nullptr, 0);
    return e;
}

// The instance is closed with effClose after the timed loop, so each case needs a fresh one.
void runPlugin(benchmark::State& state, AEffect* e, bool glide) {
    Block block;
    // The flag flips before it is used, so the targets go 0, 1, 0, 1 from the first block on.
    bool left = false;
    for (auto _ : state) {
        // A new far target every block keeps the smoothing and the gain law busy.
        if (glide) e->setParameter(e, 0, (left = !left) ? 0.0f : 1.0f);
        e->processReplacing(e, block.inPtr, block.outPtr, kFrames);
        // This stops the compiler from dropping the output stores as unused.
        benchmark::ClobberMemory();
    }
    setFramesPerSecond(state);
    e->dispatcher(e, effClose, 0, 0, nullptr, 0);
}

void BM_Copy6(benchmark::State& state) {
    Block block;
    for (auto _ : state) {
        for (int k = 0; k < kChannels; ++k) {
            const float* in = block.inPtr[k];
            float* out = block.outPtr[k];
            for (int j = 0; j < kFrames; ++j) out[j] = in[j];
        }
        benchmark::ClobberMemory();
    }
    setFramesPerSecond(state);
}

void BM_FixedGainPan(benchmark::State& state) {
    Block block;
    // Each output gets its own gain for each of the two inputs; output 3 gets zero from both. The
    // products are formed in double and rounded to float once per sample.
    const double g1[kChannels] = {0.29, 0.29, 0.29, 0.0, 0.5, 0.5};
    const double g2[kChannels] = {0.1, 0.7, 0.2, 0.0, 0.3, 0.6};
    for (auto _ : state) {
        for (int j = 0; j < kFrames; ++j) {
            const double a = block.inPtr[0][j];
            const double b = block.inPtr[1][j];
            for (int k = 0; k < kChannels; ++k)
                block.outPtr[k][j] = static_cast<float>(a * g1[k] + b * g2[k]);
        }
        benchmark::ClobberMemory();
    }
    setFramesPerSecond(state);
}

void BM_StaticPosition(benchmark::State& state) {
    runPlugin(state, makeInstance({}), false);
}
void BM_SmoothingGlide(benchmark::State& state) {
    runPlugin(state, makeInstance({{6, 1.0f}}), true);
}

void BM_Motion(benchmark::State& state) {
    // DenseRange(1, 4) gives modes 1 to 4, normalised to 0.25, 0.5, 0.75 and 1. Parameters 11 and
    // 17 both take the value, with parameter 9 at 1.
    const float mode = static_cast<float>(state.range(0)) / 4.0f;
    runPlugin(state, makeInstance({{9, 1.0f}, {11, mode}, {17, mode}}), false);
}

BENCHMARK(BM_Copy6);
BENCHMARK(BM_FixedGainPan);
BENCHMARK(BM_StaticPosition);
BENCHMARK(BM_SmoothingGlide);
BENCHMARK(BM_Motion)->ArgName("mode")->DenseRange(1, 4);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // Each case's nanoseconds per frame against the fixed-gain loop's.
    RatioReporter reporter("BM_FixedGainPan", "ns/frame", [](const benchmark::BenchmarkReporter::Run& run) {
        const auto counter = run.counters.find("ns_per_frame");
        // A run without the counter gives -1; otherwise seconds per frame become nanoseconds.
        return counter == run.counters.end() ? -1.0 : counter->second.value * 1e9;
    });
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
