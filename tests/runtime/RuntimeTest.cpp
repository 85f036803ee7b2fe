// The script runtime on its own: strings, file records, sliders, state framing and the timed refresh.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "runtime/FileRecord.h"
#include "runtime/FolderListing.h"
#include "runtime/PluginPaths.h"
#include "runtime/Quill.h"
#include "runtime/RandomSource.h"
#include "runtime/ScriptNumbers.h"
#include "tests/support/ManualClock.h"

namespace {

// Counts the sections the runtime runs and saves three sliders.
class CountingEffect : public TQuill {
  public:
    void DoInit() override { ++inits; }
    void DoSlider() override { ++sliderRuns; }
    // Writes sliders 1 to saved into file 0 as the state. With saved at 0 nothing is written,
    // which the state test uses to get an empty chunk.
    void DoSerialize() override {
        for (int k = 1; k <= saved; ++k) FileValue(files[0], sliders[k]);
    }
    int inits = 0;
    int sliderRuns = 0;
    int saved = 3;

    // The timed refresh against a clock and repaint hook the test controls.
    int repaints = 0;
    // RefreshClock returns this value. Tests set it to any 32-bit reading, including the negative
    // ones seen once an unsigned clock passes 2^31.
    int32_t clockMs = 0;

  protected:
    // With these overrides, DoGfxTimer's repaints are counted instead of drawn, against a clock
    // the test moves by hand.
    void RequestRepaint() override { ++repaints; }
    int32_t RefreshClock() const override { return clockMs; }
};

std::vector<float> stateWith(std::initializer_list<float> values) {
    return std::vector<float>(values);
}

}  // namespace

TEST(ScriptNumbers, IndexConversionForgivesRoundingBelowAnInteger) {
    // Values within about 1e-4 below an integer round up to it: 5.99995 gives 6, but 5.9998, which
    // is 0.0002 below, gives 5. -2.99995 goes to -3 the same way. Values out of range saturate to
    // INT32_MAX, and NaN maps to INT32_MIN.
    EXPECT_EQ(quill::toIndex(5.99995), 6);
    EXPECT_EQ(quill::toIndex(6.0), 6);
    EXPECT_EQ(quill::toIndex(5.9998), 5);
    EXPECT_EQ(quill::toIndex(-2.99995), -3);
    EXPECT_EQ(quill::toIndex(1e300), INT32_MAX);
    EXPECT_EQ(quill::toIndex(std::nan("")), INT32_MIN);
}

TEST(Strings, LookupCreatesAndCounts) {
    CountingEffect effect;
    // Looking up an absent index creates an empty entry and counts it. 5.99995 and 6.0 reach the
    // same slot 6, while 5.9998 reaches slot 5, the second entry. DoOpen then empties both the
    // table and the count.
    EXPECT_EQ(effect.StringGet(5.99995), "");
    EXPECT_EQ(effect.stringCount, 1);
    effect.StringSet(6, "six");
    EXPECT_EQ(effect.StringGet(6.0), "six");
    EXPECT_EQ(effect.StringGet(5.9998), "");
    EXPECT_EQ(effect.stringCount, 2);
    effect.DoOpen();
    EXPECT_TRUE(effect.strings.empty());
    EXPECT_EQ(effect.stringCount, 0);
}

TEST(FileRecords, WritingAppendsAndReadingStopsAtTheEnd) {
    FileRecord record;
    ResetFileRecord(record, FileRecord::kWriting);
    // The marker at position 1 stands for a state already begun. Each double written is appended
    // after it as a float.
    record.data.push_back(-1000.0f);
    record.position = 1;
    double a = 1.5, b = -2.0;
    FileValue(record, a);
    FileValue(record, b);
    EXPECT_EQ(record.data, (std::vector<float>{-1000.0f, 1.5f, -2.0f}));

    ResetFileRecord(record, FileRecord::kReading);
    // Reading from position 1 skips the marker, so 7 and 8 are taken. Past the end, the targets
    // keep their values, 0 and 42.
    record.data = {-1000.0f, 7.0f, 8.0f};
    record.position = 1;
    double values[4] = {0, 0, 0, 42};
    for (double& v : values) FileValue(record, v);
    EXPECT_EQ(values[0], 7.0);
    EXPECT_EQ(values[1], 8.0);
    EXPECT_EQ(values[2], 0.0);
    EXPECT_EQ(values[3], 42.0);

    ResetFileRecord(record, FileRecord::kClosed);
    FileValue(record, a);
    EXPECT_TRUE(record.data.empty());
}

TEST(State, SaveFramesTheSerializedValuesBehindTheMarker) {
    CountingEffect effect;
    effect.sliders[1] = 0.25;
    effect.sliders[3] = -4;
    void* data = nullptr;
    // The 16 bytes are the -1000 marker, then the three saved sliders as one float each, with
    // slider 2 left at 0.
    ASSERT_EQ(effect.DoGetChunk(&data, false), 16);
    const float* values = static_cast<const float*>(data);
    EXPECT_EQ(values[0], -1000.0f);
    EXPECT_EQ(values[1], 0.25f);
    EXPECT_EQ(values[3], -4.0f);

    effect.saved = 0;
    data = nullptr;
    // With nothing serialized, no chunk is made at all, not even the marker: the size is 0 and
    // data stays null.
    EXPECT_EQ(effect.DoGetChunk(&data, false), 0);
    EXPECT_EQ(data, nullptr);
}

TEST(State, LoadRunsInitOnlyOnTheFirstLoad) {
    CountingEffect effect;
    // DoResume runs init once. The first DoSetChunk runs it again and loads 9 into slider 1, but
    // later loads do not, as initCount also shows.
    effect.DoResume();
    EXPECT_EQ(effect.inits, 1);
    std::vector<float> state = stateWith({-1000.0f, 9.0f});
    EXPECT_EQ(effect.DoSetChunk(state.data(), 8, false), 8);
    EXPECT_EQ(effect.inits, 2);
    EXPECT_EQ(effect.sliderRuns, 2);
    EXPECT_EQ(effect.sliders[1], 9.0);
    EXPECT_EQ(effect.DoSetChunk(state.data(), 8, false), 8);
    EXPECT_EQ(effect.inits, 2);
    EXPECT_EQ(effect.initCount, 2);

    const std::vector<float> wrongMarker = stateWith({-999.0f, 1.0f});
    // A chunk with the wrong marker, a 3-byte one and a null one are each reported as taken in
    // full, yet none loads a value: slider 1 keeps 9. sliderRuns reaches 3 with the wrong-marker
    // chunk and the other two leave it there.
    EXPECT_EQ(effect.DoSetChunk(wrongMarker.data(), 8, false), 8);
    EXPECT_EQ(effect.sliderRuns, 3);
    EXPECT_EQ(effect.DoSetChunk(wrongMarker.data(), 3, false), 3);
    EXPECT_EQ(effect.DoSetChunk(nullptr, 260, false), 260);
    EXPECT_EQ(effect.sliderRuns, 3);
    EXPECT_EQ(effect.sliders[1], 9.0);
}

TEST(TimedRefresh, RepaintsOnlyAfterThePeriodAtItsRate) {
    CountingEffect effect;
    // Rate 0 never repaints. At rate 30 the period is 1000/30 = 33.33 ms from the last repaint.
    // The first call repaints, the readings 20 and 33 ms later do not, 34 ms does, and a further
    // 35 ms does again.
    effect.gfxRate = 0;
    effect.clockMs = 1000;
    effect.DoGfxTimer();
    EXPECT_EQ(effect.repaints, 0);

    effect.gfxRate = 30;
    effect.DoGfxTimer();
    EXPECT_EQ(effect.repaints, 1);
    effect.clockMs += 20;
    effect.DoGfxTimer();
    effect.clockMs += 13;  // 33 ms: not more than 33.33
    effect.DoGfxTimer();
    EXPECT_EQ(effect.repaints, 1);
    effect.clockMs += 1;
    effect.DoGfxTimer();
    EXPECT_EQ(effect.repaints, 2);
    effect.clockMs += 35;
    effect.DoGfxTimer();
    EXPECT_EQ(effect.repaints, 3);
}

// A clock counted from boot reads 2^31 and more after 24.9 days of uptime and wraps after 49.7.
TEST(TimedRefresh, KeepsItsPeriodFromAnyClockReadingAndAcrossTheWrap) {
    // 0x80000000 reads as INT32_MIN, 0x7FFFFFF0 turns negative 16 ms in, 0xFFFFFF00 wraps to 0
    // during the 34 ms steps, and 5 is an ordinary start.
    for (const uint32_t start : {0x80000000u, 0xFFFFFF00u, 0x7FFFFFF0u, 5u}) {
        SCOPED_TRACE(start);
        CountingEffect effect;
        effect.gfxRate = 30;
        uint32_t now = start;
        effect.clockMs = static_cast<int32_t>(now);
        effect.DoGfxTimer();
        EXPECT_EQ(effect.repaints, 1) << "a refresh that never fired is due";
        int expected = 1;
        // 40 steps of 34 ms and 40 of 20 ms: every step of 34 ms repaints, every second step of 20 ms.
        for (int step = 0; step < 80; ++step) {
            const bool longStep = step < 40;
            now += longStep ? 34 : 20;
            effect.clockMs = static_cast<int32_t>(now);
            effect.DoGfxTimer();
            // After the 40 long steps, the last repaint was on the last of them. Short step 40 is
            // 20 ms past it and step 41 is 40 ms past, so only the odd steps repaint.
            if (longStep || step % 2 == 1) ++expected;
            ASSERT_EQ(effect.repaints, expected) << "at step " << step << ", clock " << now;
        }
    }
}

TEST(TimedRefresh, OpenMakesTheNextRefreshDueAgain) {
    CountingEffect effect;
    effect.gfxRate = 30;
    effect.clockMs = static_cast<int32_t>(0x90000000u);
    effect.DoGfxTimer();
    // DoOpen makes the refresh due again, so it repaints only 1 ms later. The next 1 ms step falls
    // within the period and does not.
    effect.DoOpen();
    effect.gfxRate = 30;
    effect.clockMs += 1;
    effect.DoGfxTimer();
    EXPECT_EQ(effect.repaints, 2);
    effect.clockMs += 1;
    effect.DoGfxTimer();
    EXPECT_EQ(effect.repaints, 2);
}

// Without an override the timed refresh measures with the plug-in's monotonic clock, which a test
// may stand in for; the system's comes back after it.
TEST(TimedRefresh, MeasuresWithTheMonotonicClockATestMayReplace) {
    class PlainClockEffect : public TQuill {
      public:
        // Without an override, RefreshClock reads the plug-in's monotonic clock cut to 32 bits.
        // The ManualClock at 0xFFFFFFF0 reads as -16, and 20 ms later it has wrapped to 4.
        int32_t clock() const { return RefreshClock(); }
    } effect;
    {
        testsupport::ManualClock manual(0xFFFFFFF0LL);
        EXPECT_EQ(effect.clock(), -16);  // a 32-bit tick count, wrapping
        manual.advance(20);
        EXPECT_EQ(effect.clock(), 4);
    }
    using namespace std::chrono;
    const auto systemMs = [] {
        return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
    };
    const long long before = systemMs();
    // Once the ManualClock is gone, the reading falls between two steady_clock readings in
    // milliseconds, so it counts on the same clock.
    const long long reading = platform::monotonicMilliseconds();
    EXPECT_GE(reading, before);
    EXPECT_LE(reading, systemMs());
}

TEST(Sliders, AFileSliderListsRegularFilesOnly) {
    namespace fs = std::filesystem;
    const fs::path folder = fs::temp_directory_path() / "orbitone-listing-test";
    fs::remove_all(folder);
    fs::create_directories(folder / "sub");
    std::ofstream(folder / "a.dat") << "x";
    std::ofstream(folder / "b.dat") << "y";
    std::ofstream(folder / ".hidden") << "z";
    SliderRecord record;
    // The subfolder and the dot-file are left out. The listing is sorted before comparing because
    // its order is not fixed.
    ListFolder(folder.string(), record);
    std::sort(record.texts.begin(), record.texts.end());
    EXPECT_EQ(record.texts, (std::vector<std::string>{"a.dat", "b.dat"}));
    fs::remove_all(folder);

    CountingEffect effect;
    effect.sliders[9] = 3;
    // A folder that does not exist leaves the record with one placeholder text and the range,
    // default and step checked below. Slider 9 gets the declared default 2, not the 3 it held or
    // the record's 0.
    const int index = effect.AddSlider(9, nullptr, 2, -5, 5, 1, "no-such-folder-here", "", "", "Files");
    const SliderRecord& files = effect.sliderRecords[static_cast<size_t>(index)];
    EXPECT_EQ(files.texts, (std::vector<std::string>{"(No Data Files)"}));
    EXPECT_EQ(files.minimum, 0);
    EXPECT_EQ(files.maximum, 0);
    EXPECT_EQ(files.defaultValue, 0);
    EXPECT_EQ(files.step, 0.5);
    EXPECT_EQ(effect.sliders[9], 2);  // the declared default, not the record's reset one
}

TEST(Paths, ALeadingSeparatorIsDropped) {
    // A leading backslash or slash is dropped, so both forms name the same file inside the plug-in
    // folder, which ends in '/'.
    EXPECT_EQ(PluginPath("\\images\\a.png"), PluginPath("images\\a.png"));
    EXPECT_EQ(PluginPath("/a.png"), PluginFolder() + "a.png");
    const std::string folder = PluginFolder();
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(folder.back(), '/');
}

TEST(RandomSource, SameSequenceEverywhereWithinRange) {
    RandomSource random;
    // The classic linear congruential step from seed 1.
    EXPECT_EQ(random.next(), 41);
    EXPECT_EQ(random.next(), 18467);
    EXPECT_EQ(random.next(), 6334);
    int low = RandomSource::kMax, high = 0;
    for (int i = 0; i < 100000; ++i) {
        const int r = random.next();
        low = std::min(low, r);
        high = std::max(high, r);
    }
    EXPECT_EQ(low, 0);
    EXPECT_EQ(high, RandomSource::kMax);
}

TEST(RandomSource, PairsContinueTheSequenceOfSingleDraws) {
    RandomSource single(12345), paired(12345);
    for (int i = 0; i < 10000; ++i) {
        int first = -1, second = -1;
        // Each pair equals two single draws from the same seed. The single draws mixed in every
        // third pair keep the two streams in step.
        paired.nextPair(first, second);
        ASSERT_EQ(first, single.next()) << "pair " << i;
        ASSERT_EQ(second, single.next()) << "pair " << i;
        // Mixed with single draws.
        if (i % 3 == 0) {
            ASSERT_EQ(paired.next(), single.next());
        }
    }
}

TEST(RandomSource, FilledDrawsContinueTheSequenceOfSingleDraws) {
    // Every count around the four lanes, each fill continuing where the last one (or a single draw) left.
    RandomSource single(987), filled(987);
    for (int count = 0; count <= 13; ++count) {
        int draws[16] = {};
        // Counts 0 to 13 include fills that are not a multiple of four. Each fill must match that
        // many single draws, and the next single draw must carry on from it.
        filled.fill(draws, count);
        for (int i = 0; i < count; ++i)
            ASSERT_EQ(draws[i], single.next()) << "count " << count << ", draw " << i;
        ASSERT_EQ(filled.next(), single.next()) << "after a fill of " << count;
    }
}
