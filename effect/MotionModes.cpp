#include "effect/MotionModes.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

#include "effect/SineCosine.h"
#include "runtime/ScriptNumbers.h"

using quill::isZero;
using quill::nearlyEqual;

// The channel's motion settings and its target position are shared with the panel and the slider
// section: a run reads the settings once into its own copies and stores only its last target.
namespace {

constexpr double kRandomMax = RandomSource::kMax;
constexpr double kRandomReciprocal = 1 / kRandomMax;

// 0 if v <= 0 (or NaN), else the smaller of v and 1, on both lanes: max answers its second operand
// for NaN.
__m128d clampUnit(__m128d v) {
    return _mm_min_pd(_mm_max_pd(v, _mm_setzero_pd()), _mm_set1_pd(1.0));
}

double wrapDegrees(double angle) {
    if (angle < 0) angle += 360;
    if (angle >= 360) angle -= 360;
    return angle;
}

double sign(double v) {
    return v > 0 ? 1 : (v < 0 ? -1 : 0);
}

// The state steps of one sample, mode by mode. Rotate, Cruise and Fish Bowl record the angles (and
// radius) their position comes from; Randomize places its point at once. Each works over a run on
// copies of its channel's state, which stay in registers, and stores them back at the end.

// Whether a one-angle run starting at angle, turning at most |step| a sample, stays clear of both
// ends of the turn (its steps need no wrap) and within half the turn limit of where it started.
bool staysNear(double angle, double step) {
    const double reach = std::fabs(step) * kMotionRun;
    return angle > reach + 1 && angle + reach + 1 < 360 &&
           reach * quill::kDegreesToRadians < 0.5 * TurningSineCosine::kTurnLimit;
}

class RotateSteps {
  public:
    RotateSteps(MotionRun& run, double) : run_(run), step_(run.stepDeg), angle_(run.ch->rotAngle) {
        if (isZero(run.ch->motionStarted)) {
            angle_ = step_ > 0 ? 90 : (step_ < 0 ? -90 : 0);
            run.ch->motionStarted = 1;
        }
        run.near = staysNear(angle_, step_);
    }
    void step(int j, RandomSource&) {
        run_.angleX[j] = angle_;
        angle_ = run_.near ? angle_ + step_ : wrapDegrees(angle_ + step_);
    }
    void finish() { run_.ch->rotAngle = angle_; }

  private:
    MotionRun& run_;
    const double step_;
    double angle_;
};

class CruiseSteps {
  public:
    CruiseSteps(MotionRun& run, double)
        : run_(run),
          step_(run.stepDeg),
          sign_(sign(run.stepDeg)),
          angleX_(run.ch->cruiseAngleX),
          angleY_(run.ch->cruiseAngleY) {
        if (isZero(run.ch->motionStarted)) {
            run.ch->rotAngle = 0;
            angleY_ = 0;
            run.ch->motionStarted = 1;
        }
    }
    void step(int j, RandomSource& random) {
        int draw1 = 0, draw2 = 0;
        random.nextPair(draw1, draw2);
        const double r1 = draw1;
        const double r2 = draw2;
        // r * 100 / 32767 and r * 200 / 32767 by the reciprocal: a division would take most of the
        // step, and the two differ by at most one unit in the last place.
        const double jitterX = (50 - r1 * 100 * kRandomReciprocal) * 0.00001;
        const double jitterY = (50 - r2 * 200 * kRandomReciprocal) * 0.00002;
        run_.angleX[j] = angleX_;
        run_.angleY[j] = angleY_;
        angleX_ = wrapDegrees(angleX_ + step_ + sign_ * jitterX);
        angleY_ = wrapDegrees(angleY_ + step_ + sign_ * jitterY);
    }
    void finish() {
        run_.ch->cruiseAngleX = angleX_;
        run_.ch->cruiseAngleY = angleY_;
    }

  private:
    MotionRun& run_;
    const double step_, sign_;
    double angleX_, angleY_;
};

class FishBowlSteps {
  public:
    FishBowlSteps(MotionRun& run, double sampleRate) : run_(run) {
        PanChannel& ch = *run.ch;
        if (isZero(ch.bowlReady)) {
            ch.bowlReady = 1;
            ch.bowlDirection = 1;
            ch.bowlRate = 44100 / sampleRate * 0.1;
            if (!std::isfinite(ch.bowlRate)) ch.bowlRate = 0;
        }
        ease_ = std::fabs(run.stepDeg) * ch.bowlRate;
        direction_ = ch.bowlDirection;
        turn_ = run.stepDeg * direction_;
        target_ = ch.bowlTarget;
        radius_ = ch.bowlRadius;
        angle_ = ch.bowlAngle;
        // A reversal keeps the turn per sample.
        run.near = staysNear(angle_, run.stepDeg);
    }
    void step(int j, RandomSource& random) {
        // r / 32767 > 0.99997 holds for r = 32767 alone (32766 / 32767 is 0.9999695): no division.
        if (random.next() > RandomSource::kMax - 1) newTarget(random);
        radius_ += ease_ * (target_ - radius_);
        run_.angleX[j] = angle_;
        run_.radius[j] = radius_;
        angle_ = run_.near ? angle_ + turn_ : wrapDegrees(angle_ + turn_);
    }
    void finish() {
        PanChannel& ch = *run_.ch;
        ch.bowlDirection = direction_;
        ch.bowlTarget = target_;
        ch.bowlRadius = radius_;
        ch.bowlAngle = angle_;
    }

  private:
    void newTarget(RandomSource& random) {
        if (random.next() / kRandomMax >= 0.98) {
            direction_ = -direction_;
            turn_ = run_.stepDeg * direction_;
        }
        target_ = random.next() / kRandomMax * 0.5 + 0.5;
    }

    MotionRun& run_;
    double ease_, direction_, turn_, target_, radius_, angle_;
};

// Moves a coordinate towards the other half of its axis by a random amount, within 0..1.
double nextRandomCoordinate(double v, RandomSource& random) {
    const double r = random.next() / kRandomMax;
    return v < 0.5 ? std::min(1.0, v + r) : std::max(0.0, v - r);
}

// Randomize's segment, held in registers over a run: the end points as (x, y) lanes, and the fraction
// a sample adds, which changes only with the segment.
class RandomizeSteps {
  public:
    RandomizeSteps(MotionRun& run, double) : run_(run), advance_(std::fabs(run.stepDeg) * 0.009) {
        PanChannel& ch = *run.ch;
        // Entered from another mode, the segment end held from an earlier run, or the (0, 0) of one
        // that never ran, says nothing of where the channel is now.
        if (isZero(ch.motionStarted) || run.entered) {
            ch.randToX = run.startX;
            ch.randToY = run.startY;
            ch.motionStarted = 1;
        }
        // The first segment after a switch starts where the slider section has just put the channel.
        if (run.entered) ch.randFraction = 1;
        fromX_ = ch.randFromX;
        fromY_ = ch.randFromY;
        toX_ = ch.randToX;
        toY_ = ch.randToY;
        fraction_ = ch.randFraction;
        length_ = ch.randLength;
        segmentChanged();
    }
    void step(int j, RandomSource& random) {
        // A segment of no length is finished: continuing it would divide a step by 0.00001 and throw
        // the point far past its end.
        if (!(fraction_ < 1) || length_ <= 0) {
            startSegment(random);
        } else {
            fraction_ += increment_;
        }
        const __m128d f = _mm_set1_pd(fraction_);
        const __m128d along =
            _mm_add_pd(_mm_mul_pd(_mm_sub_pd(_mm_set1_pd(1.0), f), from_), _mm_mul_pd(f, to_));
        const __m128d p = clampUnit(_mm_add_pd(_mm_mul_pd(along, scale_), offset_));
        _mm_store_sd(run_.x + j, p);
        _mm_storeh_pd(run_.y + j, p);
    }
    void finish() {
        PanChannel& ch = *run_.ch;
        ch.randFromX = fromX_;
        ch.randFromY = fromY_;
        ch.randToX = toX_;
        ch.randToY = toY_;
        ch.randFraction = fraction_;
        ch.randLength = length_;
    }

  private:
    void startSegment(RandomSource& random) {
        fraction_ = 0;
        fromX_ = toX_;
        fromY_ = toY_;
        toX_ = nextRandomCoordinate(toX_, random);
        toY_ = nextRandomCoordinate(toY_, random);
        const double dy = fromY_ - toY_;
        const double dx = fromX_ - toX_;
        length_ = std::sqrt(dy * dy + dx * dx);
        segmentChanged();
    }
    void segmentChanged() {
        increment_ = advance_ / (length_ + 0.00001);
        from_ = _mm_set_pd(fromY_, fromX_);
        to_ = _mm_set_pd(toY_, toX_);
    }

    MotionRun& run_;
    const double advance_;
    const __m128d scale_ = _mm_set_pd(run_.scaleY, run_.scaleX);
    const __m128d offset_ = _mm_set_pd(run_.offsetY, run_.offsetX);
    double fromX_, fromY_, toX_, toY_, fraction_, length_, increment_ = 0;
    __m128d from_, to_;
};

// The second channel of a run that moves only one.
class NoSteps {
  public:
    NoSteps(MotionRun&, double) {}
    void step(int, RandomSource&) {}
    void finish() {}
};

// Both channels through the run, sample by sample in channel order as they draw from one generator,
// with the generator's state kept in a register meanwhile.
template <class First, class Second>
void stepRuns(MotionRun& first, MotionRun& second, int frames, double sampleRate, RandomSource& random) {
    RandomSource draws = random;
    First a(first, sampleRate);
    Second b(second, sampleRate);
    for (int j = 0; j < frames; ++j) {
        a.step(j, draws);
        b.step(j, draws);
    }
    a.finish();
    b.finish();
    random = draws;
}

template <class First>
void stepWithSecond(MotionRun* runs, int count, int frames, double sampleRate, RandomSource& random) {
    MotionRun& first = runs[0];
    MotionRun& second = count > 1 ? runs[1] : runs[0];
    switch (count > 1 ? second.mode : kManual) {
        case kRotate:
            return stepRuns<First, RotateSteps>(first, second, frames, sampleRate, random);
        case kCruise:
            return stepRuns<First, CruiseSteps>(first, second, frames, sampleRate, random);
        case kRandomize:
            return stepRuns<First, RandomizeSteps>(first, second, frames, sampleRate, random);
        case kFishBowl:
            return stepRuns<First, FishBowlSteps>(first, second, frames, sampleRate, random);
        case kManual:
            return stepRuns<First, NoSteps>(first, second, frames, sampleRate, random);
    }
}

void stepAll(MotionRun* runs, int count, int frames, double sampleRate, RandomSource& random) {
    switch (count > 0 ? runs[0].mode : kManual) {
        case kRotate:
            return stepWithSecond<RotateSteps>(runs, count, frames, sampleRate, random);
        case kCruise:
            return stepWithSecond<CruiseSteps>(runs, count, frames, sampleRate, random);
        case kRandomize:
            return stepWithSecond<RandomizeSteps>(runs, count, frames, sampleRate, random);
        case kFishBowl:
            return stepWithSecond<FishBowlSteps>(runs, count, frames, sampleRate, random);
        case kManual:
            if (count > 1) stepAll(runs + 1, count - 1, frames, sampleRate, random);
            return;
    }
}

// Cruise over a run without the chain from one sample's draws to the next: the run's draws first (the
// generator's own sequence, several states at once), then the angle steps they make, then the angles
// as running sums. Each angle is wrapped as the step-by-step form wraps it; the sums differ from that
// form only in rounding. Larger steps than this, or angles outside one turn, take the sample-by-sample
// path: a run's turn must stay within one wrap.
constexpr double kSummedStepLimit = 1.0;

__m128d wrapDegrees(__m128d angle) {
    const __m128d turn = _mm_set1_pd(360);
    angle = _mm_add_pd(angle, _mm_and_pd(_mm_cmplt_pd(angle, _mm_setzero_pd()), turn));
    return _mm_sub_pd(angle, _mm_and_pd(_mm_cmpge_pd(angle, turn), turn));
}

bool withinOneTurn(double angle) {
    return angle >= 0 && angle < 360;
}

// Cruise's start step, as CruiseSteps takes it; true when the run's angles can be summed.
bool startSummedCruise(MotionRun& run) {
    PanChannel& ch = *run.ch;
    if (isZero(ch.motionStarted)) {
        ch.rotAngle = 0;
        ch.cruiseAngleY = 0;
        ch.motionStarted = 1;
    }
    return std::fabs(run.stepDeg) <= kSummedStepLimit && withinOneTurn(ch.cruiseAngleX) &&
           withinOneTurn(ch.cruiseAngleY);
}

// Cruise over a run: its angles as running sums of their steps, each wrapped as the step-by-step form
// wraps it, and each sample's target placed from them at once, cos(angle x) and sin(angle y) together,
// turned from a base; the draws come in from the caller, r1 and r2 of a sample in the two lanes. The
// targets' work fills the time the sums and the generator's lanes wait on their own chains.
class CruiseSum {
  public:
    void start(MotionRun& run, int frames) {
        run_ = &run;
        ch_ = run.ch;
        // step + sgn(step) * (50 - r * spread / 32767) * unit, with spread 100 and unit 0.00001 for
        // x, 200 and 0.00002 for y, taken as r * perDraw + base: the same sum, its rounding in the last
        // place of a jitter some ten thousand times smaller than a degree.
        const __m128d direction = _mm_set1_pd(sign(run.stepDeg));
        const __m128d unit = _mm_mul_pd(direction, _mm_set_pd(0.00002, 0.00001));
        perDraw_ = _mm_mul_pd(_mm_mul_pd(_mm_set_pd(-200, -100), _mm_set1_pd(kRandomReciprocal)), unit);
        base_ = _mm_add_pd(_mm_set1_pd(run.stepDeg), _mm_mul_pd(_mm_set1_pd(50), unit));
        const double reach = (std::fabs(run.stepDeg) + 0.003) * frames;
        const double low = std::min(ch_->cruiseAngleX, ch_->cruiseAngleY);
        const double high = std::max(ch_->cruiseAngleX, ch_->cruiseAngleY);
        wraps_ = !(low > reach && high + reach < 360);
        angle_ = _mm_set_pd(ch_->cruiseAngleY, ch_->cruiseAngleX);
        // (v * 0.5 + 0.5) * scale + offset as v * (0.5 * scale) + (0.5 * scale + offset).
        const __m128d scale = _mm_set_pd(run.scaleY, run.scaleX);
        halfScale_ = _mm_mul_pd(_mm_set1_pd(0.5), scale);
        middle_ = _mm_add_pd(halfScale_, _mm_set_pd(run.offsetY, run.offsetX));
    }
    // Whether a run can reach either end of the turn, and its sums need the wraps.
    bool wraps() const { return wraps_; }

    // The angles where the run starts, degrees (x, y); the caller carries them from step to step in a
    // register.
    __m128d angles() const { return angle_; }

    // Places sample j at the given angles and answers the next sample's.
    template <bool kWraps>
    __attribute__((always_inline)) __m128d step(int j, __m128d angle, __m128d r) const {
        const __m128d at =
            _mm_mul_pd(kWraps ? wrapDegrees(angle) : angle, _mm_set1_pd(quill::kDegreesToRadians));
        const __m128d next = _mm_add_pd(angle, _mm_add_pd(_mm_mul_pd(r, perDraw_), base_));
        const __m128d cosSin = run_->cruiseTerms.at(at);
        const __m128d p = clampUnit(_mm_add_pd(_mm_mul_pd(cosSin, halfScale_), middle_));
        _mm_store_sd(run_->x + j, p);
        _mm_storeh_pd(run_->y + j, p);
        return next;
    }

    void finish(__m128d angle) {
        const __m128d last = wrapDegrees(angle);
        ch_->cruiseAngleX = lowLane(last);
        ch_->cruiseAngleY = highLane(last);
        run_->placed = true;
    }

  private:
    MotionRun* run_ = nullptr;
    PanChannel* ch_ = nullptr;
    __m128d perDraw_, base_, angle_, halfScale_, middle_;
    bool wraps_ = true;
};

// The draws of a run, four a time from the generator's lanes, into the sums: with two cruising
// channels a sample's four draws are the first channel's r1, r2 and then the second's; with one,
// two samples' r1, r2. The angles stay in registers throughout.
template <bool kWraps, bool kTwo>
void sumCruiseRuns(CruiseSum* sums, int frames, RandomSource& random) {
    RandomSource::Lanes lanes(random);
    const CruiseSum& first = sums[0];
    const CruiseSum& second = sums[kTwo ? 1 : 0];
    __m128d angle0 = first.angles();
    __m128d angle1 = second.angles();
    const int units = (kTwo ? 2 : 1) * frames;  // pairs of draws, at least one
    for (int u = 0;; u += 2) {
        const __m128i d = lanes.draws();
        const __m128d low = _mm_cvtepi32_pd(d);
        if (!kTwo && u + 1 == units) {
            // One sample left: two draws of the four.
            angle0 = first.step<kWraps>(u, angle0, low);
            lanes.finish(random, 2);
            break;
        }
        const __m128d high = _mm_cvtepi32_pd(_mm_shuffle_epi32(d, _MM_SHUFFLE(3, 2, 3, 2)));
        if (kTwo) {
            angle0 = first.step<kWraps>(u / 2, angle0, low);
            angle1 = second.step<kWraps>(u / 2, angle1, high);
        } else {
            angle0 = first.step<kWraps>(u, angle0, low);
            angle0 = first.step<kWraps>(u + 1, angle0, high);
        }
        if (u + 2 == units) {
            lanes.finish(random, 4);
            break;
        }
        lanes.advance();
    }
    sums[0].finish(angle0);
    if (kTwo) sums[1].finish(angle1);
}

template <bool kWraps>
void sumCruiseRuns(CruiseSum* sums, int cruising, int frames, RandomSource& random) {
    if (cruising == 2) {
        sumCruiseRuns<kWraps, true>(sums, frames, random);
    } else {
        sumCruiseRuns<kWraps, false>(sums, frames, random);
    }
}

// The runs when they are Cruise and Rotate only, with a Cruise among them; false (and nothing drawn)
// when they need the sample-by-sample path.
bool stepSummedCruise(MotionRun* runs, int count, int frames, RandomSource& random) {
    int cruising = 0;
    for (int r = 0; r < count; ++r) {
        if (runs[r].mode == kCruise) {
            ++cruising;
        } else if (runs[r].mode != kRotate) {
            return false;
        }
    }
    if (cruising == 0) return false;
    for (int r = 0; r < count; ++r) {
        if (runs[r].mode == kCruise && !startSummedCruise(runs[r])) return false;
    }
    // The Cruise runs' angles and targets, their draws taken together.
    CruiseSum sums[2];
    bool wraps = false;
    for (int r = 0, c = 0; r < count; ++r) {
        if (runs[r].mode != kCruise) continue;
        sums[c].start(runs[r], frames);
        wraps = wraps || sums[c].wraps();
        ++c;
    }
    if (wraps) {
        sumCruiseRuns<true>(sums, cruising, frames, random);
    } else {
        sumCruiseRuns<false>(sums, cruising, frames, random);
    }
    for (int r = 0; r < count; ++r) {
        MotionRun& run = runs[r];
        if (run.mode != kRotate) continue;
        // Rotate draws nothing: its steps run on their own.
        RotateSteps steps(run, 0);
        for (int j = 0; j < frames; ++j) steps.step(j, random);
        steps.finish();
    }
    return true;
}

// cos(angleX) and sin(angleY) of samples j and j + 1, angles in degrees, turned from a base pair.
// Rotate and Fish Bowl use one angle for both terms; a near run is turned from its first pair
// without the distance checks.
template <bool kOneAngle, bool kNear>
class CircleTerms {
  public:
    explicit CircleTerms(const MotionRun& run) : run_(run) {
        if (kNear) x_.start(radiansAt(run.angleX, 0));
    }

    void at(int j, __m128d& cosX, __m128d& sinY) {
        const SineCosine tx = kNear ? x_.near(radiansAt(run_.angleX, j)) : x_.at(radiansAt(run_.angleX, j));
        cosX = tx.cos;
        sinY = kOneAngle ? tx.sin : y_.at(radiansAt(run_.angleY, j)).sin;
    }

  private:
    static __m128d radiansAt(const double* angles, int j) {
        return _mm_mul_pd(_mm_loadu_pd(angles + j), _mm_set1_pd(quill::kDegreesToRadians));
    }

    const MotionRun& run_;
    TurningSineCosine x_, y_;
};

// The targets of the modes that move on a circle, two samples at a time, by the scalar steps'
// formulas in their order of operations.
template <bool kOneAngle, bool kBowl, bool kNear>
void placeOnCircles(MotionRun& run, int frames) {
    const __m128d half = _mm_set1_pd(0.5);
    const __m128d scaleX = _mm_set1_pd(run.scaleX), scaleY = _mm_set1_pd(run.scaleY);
    const __m128d offsetX = _mm_set1_pd(run.offsetX), offsetY = _mm_set1_pd(run.offsetY);
    // An odd run's last pair repeats its last sample.
    if (frames % 2 != 0) {
        run.angleX[frames] = run.angleX[frames - 1];
        if (!kOneAngle) run.angleY[frames] = run.angleY[frames - 1];
        if (kBowl) run.radius[frames] = run.radius[frames - 1];
    }
    CircleTerms<kOneAngle, kNear> terms(run);
    for (int j = 0; j < frames; j += 2) {
        __m128d cosX, sinY;
        terms.at(j, cosX, sinY);
        __m128d x = _mm_mul_pd(_mm_add_pd(_mm_mul_pd(cosX, half), half), scaleX);
        __m128d y = _mm_mul_pd(_mm_add_pd(_mm_mul_pd(sinY, half), half), scaleY);
        if (kBowl) {
            const __m128d radius = _mm_loadu_pd(run.radius + j);
            const __m128d inset = _mm_mul_pd(_mm_sub_pd(_mm_set1_pd(1.0), radius), half);
            x = _mm_add_pd(_mm_mul_pd(x, radius), inset);
            y = _mm_add_pd(_mm_mul_pd(y, radius), inset);
        }
        _mm_storeu_pd(run.x + j, clampUnit(_mm_add_pd(x, offsetX)));
        _mm_storeu_pd(run.y + j, clampUnit(_mm_add_pd(y, offsetY)));
    }
}

void placeOnCircles(MotionRun& run, int frames) {
    switch (run.mode) {
        case kRotate:
            return run.near ? placeOnCircles<true, false, true>(run, frames)
                            : placeOnCircles<true, false, false>(run, frames);
        case kFishBowl:
            return run.near ? placeOnCircles<true, true, true>(run, frames)
                            : placeOnCircles<true, true, false>(run, frames);
        case kCruise:
            return placeOnCircles<false, false, false>(run, frames);
        default:
            return;
    }
}

}  // namespace

MotionMode runningMode(double playState, double motionMode) {
    if (isZero(motionMode) || isZero(playState)) return kManual;
    for (MotionMode mode : {kRotate, kCruise, kRandomize, kFishBowl}) {
        if (nearlyEqual(motionMode, mode)) return mode;
    }
    return kManual;
}

void runMotion(MotionRun* runs, int count, int frames, double sampleRate, RandomSource& random) {
    if (frames <= 0) return;
    for (int r = 0; r < count; ++r) runs[r].readSettings();
    if (!stepSummedCruise(runs, count, frames, random)) stepAll(runs, count, frames, sampleRate, random);
    for (int r = 0; r < count; ++r) {
        MotionRun& run = runs[r];
        if (run.mode == kManual) continue;
        if (run.mode != kRandomize && !run.placed) placeOnCircles(run, frames);
        run.ch->posX = run.x[frames - 1];
        run.ch->posY = run.y[frames - 1];
    }
}
