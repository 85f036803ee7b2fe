#include "effect/PanningEngine.h"

#include <algorithm>
#include <cmath>

#include "effect/MotionModes.h"
#include "effect/QuillEffect.h"
#include "effect/SineCosine.h"
#include "plugin/boundary/MonotonicClock.h"
#include "plugin/boundary/ReverseFunctions.h"
#include "runtime/ScriptNumbers.h"

using quill::isZero;

namespace {

constexpr double kHalfPi = 3.14159265358979323846 / 2;
constexpr double kMonoFactor = 0.708;

// The slider-derived values the gain law uses, read once per block: a change made on another thread
// meanwhile takes effect at the next block, which the settings version then makes recompute.
struct GainSettings {
    explicit GainSettings(const EffectVariables& var)
        : smoothCoef(var.smoothCoef),
          centerWeight(var.centerWeight),
          zoneOn(!isZero(var.zoneOn)),
          zoneCenterGain(var.zoneCenterGain),
          zoneEdgeGain(var.zoneEdgeGain) {}
    double smoothCoef;
    double centerWeight;
    bool zoneOn;
    double zoneCenterGain, zoneEdgeGain;
};

double zoneGainAt(const GainSettings& s, double x, double y) {
    if (!s.zoneOn) return 1;
    const double dx = 0.5 - x;
    const double dy = 0.5 - y;
    const double d = std::sqrt(dx * dx + dy * dy);
    if (d > 0.5) return s.zoneEdgeGain;
    return (1 - 2 * d) * s.zoneCenterGain + 2 * d * s.zoneEdgeGain;
}

// A channel's smoothing and gains as the audio thread works on them: loaded from the shared channel
// at the start of a block and stored back at its end, so that the sample loop keeps them in registers.
// Pairs go together through the vector unit: the x and y of a position, L and R, Ls and Rs.
struct ChannelGains {
    explicit ChannelGains(const PanChannel& ch)
        : smooth(_mm_set_pd(ch.smoothY, ch.smoothX)),
          at(_mm_set_pd(ch.gainY, ch.gainX)),
          sines(_mm_set_pd(ch.sinY, ch.sinX)),
          cosines(_mm_set_pd(ch.cosY, ch.cosX)),
          centerShare(ch.centerShare),
          zoneGain(ch.zoneGain),
          front(_mm_set_pd(ch.gainR, ch.gainL)),
          center(ch.gainC),
          rear(_mm_set_pd(ch.gainRs, ch.gainLs)) {}

    void store(PanChannel& ch) const {
        ch.smoothX = lowLane(smooth);
        ch.smoothY = highLane(smooth);
        ch.gainX = lowLane(at);
        ch.gainY = highLane(at);
        ch.sinX = lowLane(sines);
        ch.sinY = highLane(sines);
        ch.cosX = lowLane(cosines);
        ch.cosY = highLane(cosines);
        ch.centerShare = centerShare;
        ch.zoneGain = zoneGain;
        ch.gainL = lowLane(front);
        ch.gainR = highLane(front);
        ch.gainC = center;
        ch.gainLs = lowLane(rear);
        ch.gainRs = highLane(rear);
    }

    __m128d smooth;
    __m128d at;  // the position of the last gain computation
    __m128d sines, cosines;
    double centerShare;
    double zoneGain;
    __m128d front;  // L, R
    double center;
    __m128d rear;  // Ls, Rs
    // The turned sines of the block's recomputations, x and y terms, carried from run to run.
    TurningSineCosine xTerms, yTerms;
};

// The speaker gains of position (x, y).
__attribute__((always_inline)) inline void applyGainLaw(const GainSettings& s, ChannelGains& g,
                                                        __m128d position, TurningSineCosine& terms) {
    const SineCosine t = terms.at(_mm_mul_pd(position, _mm_set1_pd(kHalfPi)));
    // The law takes sqrt(sin^2) and sqrt(1 - sin^2) of each angle, which are |sin| and |cos|: the
    // sine and cosine themselves for positions in the square (angles of 0 to 90 degrees).
    const __m128d noSign = _mm_set1_pd(-0.0);
    g.sines = _mm_andnot_pd(noSign, t.sin);
    g.cosines = _mm_andnot_pd(noSign, t.cos);
    const double sinX = lowLane(g.sines);
    const double p = sinX * sinX;
    g.centerShare = (1 - std::fabs((p - 0.5) * 2)) * s.centerWeight;
    g.zoneGain = zoneGainAt(s, lowLane(position), highLane(position));
    const __m128d zoneGain = _mm_set1_pd(g.zoneGain);
    // (cos x, sin x) shared between front and back by cos y and sin y.
    const __m128d across = _mm_unpacklo_pd(g.cosines, g.sines);
    const __m128d cosY = _mm_unpackhi_pd(g.cosines, g.cosines);
    const __m128d sinY = _mm_unpackhi_pd(g.sines, g.sines);
    const __m128d frontShare = _mm_set1_pd(1 - g.centerShare);
    g.front = _mm_mul_pd(_mm_mul_pd(_mm_mul_pd(across, cosY), frontShare), zoneGain);
    g.center = g.centerShare * lowLane(cosY) * g.zoneGain;
    g.rear = _mm_mul_pd(_mm_mul_pd(across, sinY), zoneGain);
}

// One smoothing step towards the target (x, y) and, when the position moved, new gains. Kept in the
// sample loop: a call there would save and restore the loop's vector registers at every sample.
__attribute__((always_inline)) inline void panTowards(const GainSettings& s, ChannelGains& g, __m128d target,
                                                      TurningSineCosine& terms) {
    __m128d position = target;
    if (s.smoothCoef < 1) {
        g.smooth = _mm_add_pd(g.smooth, _mm_mul_pd(_mm_set1_pd(s.smoothCoef), _mm_sub_pd(target, g.smooth)));
        position = g.smooth;
    }
    // Both axes within the tolerance of the last computation (NaN is not).
    const __m128d moved = _mm_andnot_pd(_mm_set1_pd(-0.0), _mm_sub_pd(position, g.at));
    if (_mm_movemask_pd(_mm_cmplt_pd(moved, _mm_set1_pd(quill::kTolerance))) == 3) return;
    g.at = position;
    applyGainLaw(s, g, position, terms);
}

// Display refresh and latency reports on the host's behalf; this effect raises neither.
void runtimeBlockDuties(TQuillEffect& effect) {
    EffectVariables& var = effect.var;
    if (!isZero(var.displayRefreshFlag)) {
        const double now = static_cast<double>(platform::monotonicMilliseconds());
        if (now - var.lastDisplayRefreshMs > 250) {
            var.displayRefreshFlag = 0;
            adapterUpdateDisplay(effect.adapter);
            var.lastDisplayRefreshMs = now;
        }
    }
    if (!quill::nearlyEqual(var.latency, var.reportedLatency)) {
        var.reportedLatency = var.latency;
        adapterSetInitialDelay(effect.adapter, quill::toIndex(var.latency));
    }
}

// What a sample frame reads besides the channels' own state, taken once per block.
struct FrameSettings {
    explicit FrameSettings(const TQuillEffect& effect)
        : gains(effect.var),
          outputGain(effect.var.outputGain),
          sendCGain(effect.var.sendCGain),
          sendLfeGain(effect.var.sendLfeGain),
          twoInputs(!isZero(effect.var.stereoInput)),
          playState(effect.var.playState),
          sampleRate(effect.host.sampleRate),
          motionMode{effect.var.ch[0].motionMode, effect.var.ch[1].motionMode} {}
    GainSettings gains;
    double outputGain;
    double sendCGain, sendLfeGain;
    bool twoInputs;
    double playState;
    double sampleRate;
    double motionMode[2];  // each channel's Animation value
};

// The display lowers the peaks on its own thread; storing only a raise keeps from undoing its decay.
void raisePeak(SharedDouble& peak, double level) {
    if (peak.load() < level) peak.store(level);
}

// The block's peaks, raised into the shared ones at its end.
struct BlockPeaks {
    // The largest magnitudes: max answers its second operand for NaN, and so keeps the peak.
    static __m128d raised(__m128d peak, __m128d v) {
        return _mm_max_pd(_mm_andnot_pd(_mm_set1_pd(-0.0), v), peak);
    }

    __m128d in = _mm_setzero_pd();                                            // L, R
    __m128d out[3] = {_mm_setzero_pd(), _mm_setzero_pd(), _mm_setzero_pd()};  // pairs of outputs

    void raise(EffectVariables& var) const {
        raisePeak(var.inPeakL, lowLane(in));
        raisePeak(var.inPeakR, highLane(in));
        for (int n = 0; n < 3; ++n) {
            raisePeak(var.outPeak[2 * n], lowLane(out[n]));
            raisePeak(var.outPeak[2 * n + 1], highLane(out[n]));
        }
    }
};

// Where a processed channel's targets come from in a run of samples: its motion, or the position it
// holds, read once per run (a stride of 0).
struct ChannelTargets {
    const double* x;
    const double* y;
    int stride;
    __m128d at(int i) const { return _mm_loadh_pd(_mm_load_sd(x + i * stride), y + i * stride); }
};

// The two samples of a pair of outputs at frame j.
inline void storePair(float* first, float* second, int32_t j, __m128d v) {
    const __m128 f = _mm_cvtpd_ps(v);
    _mm_store_ss(first + j, f);
    _mm_store_ss(second + j, _mm_shuffle_ps(f, f, _MM_SHUFFLE(1, 1, 1, 1)));
}
inline void storePair(double* first, double* second, int32_t j, __m128d v) {
    _mm_store_sd(first + j, v);
    _mm_storeh_pd(second + j, v);
}

// Two consecutive samples of one channel, frames j and j + 1.
inline __m128d loadTwo(const float* p) {
    return _mm_cvtps_pd(_mm_castsi128_ps(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p))));
}
inline __m128d loadTwo(const double* p) {
    return _mm_loadu_pd(p);
}
inline void storeTwo(float* p, __m128d v) {
    _mm_storel_epi64(reinterpret_cast<__m128i*>(p), _mm_castps_si128(_mm_cvtpd_ps(v)));
}
inline void storeTwo(double* p, __m128d v) {
    _mm_storeu_pd(p, v);
}

// The last frame of a run and its channels' signals, for the script variables.
struct RunEnd {
    __m128d frame[3] = {_mm_setzero_pd(), _mm_setzero_pd(), _mm_setzero_pd()};
    double s1 = 0, s2 = 0, monoSum = 0;
};

// A channel's gains over a run, found before any frame is mixed. Set 0 is what the channel enters the
// run with, set k its k-th recomputation; each sample names the set it mixes with. Finding the
// positions first keeps the smoothing's chain free of the gain law, and the law's recomputations,
// taken together, free of the unpredictable branch of whether a sample moved.
struct GainTrack {
    __m128d position[kMotionRun + 2];  // one more for the pair an odd count of recomputations ends with
    __m128d front[kMotionRun + 2];     // L, R
    __m128d rear[kMotionRun + 2];      // Ls, Rs
    double center[kMotionRun + 2];
    int set[kMotionRun];
    int sets = 1;
};

// The smoothing steps of a run and the positions at which the gains are recomputed: those that moved
// by the tolerance on an axis since the last recomputation (NaN always has). The state is held in
// locals, apart from the arrays the steps write, so that it stays in registers.
class PositionTracker {
  public:
    PositionTracker(const GainSettings& s, ChannelGains& g, GainTrack& track)
        : g_(g),
          track_(track),
          smooth_(g.smooth),
          at_(g.at),
          coef_(_mm_set1_pd(s.smoothCoef)),
          smoothing_(s.smoothCoef < 1) {
        track.front[0] = g.front;
        track.rear[0] = g.rear;
        track.center[0] = g.center;
    }
    __attribute__((always_inline)) void step(__m128d target, int i) {
        __m128d position = target;
        if (smoothing_) {
            smooth_ = _mm_add_pd(smooth_, _mm_mul_pd(coef_, _mm_sub_pd(target, smooth_)));
            position = smooth_;
        }
        const __m128d moved = _mm_andnot_pd(_mm_set1_pd(-0.0), _mm_sub_pd(position, at_));
        __m128d kept = _mm_cmplt_pd(moved, _mm_set1_pd(quill::kTolerance));
        kept = _mm_and_pd(kept, _mm_shuffle_pd(kept, kept, 1));
        // Written at the next set whether or not it becomes one: no branch.
        track_.position[sets_] = position;
        sets_ += 1 - (_mm_movemask_pd(kept) & 1);
        track_.set[i] = sets_ - 1;
        at_ = _mm_or_pd(_mm_and_pd(kept, at_), _mm_andnot_pd(kept, position));
    }
    // A held target the smoothing has reached for good: a step leaves its state as it is, bit for bit,
    // so every sample of the run is the first one over again.
    bool steady(const ChannelTargets& targets) const {
        if (targets.stride != 0) return false;
        if (!smoothing_) return true;
        const __m128d target = targets.at(0);
        const __m128d next = _mm_add_pd(smooth_, _mm_mul_pd(coef_, _mm_sub_pd(target, smooth_)));
        return _mm_movemask_epi8(_mm_cmpeq_epi32(_mm_castpd_si128(next), _mm_castpd_si128(smooth_))) ==
               0xFFFF;
    }
    void hold(const ChannelTargets& targets, int count) {
        step(targets.at(0), 0);
        for (int i = 1; i < count; ++i) track_.set[i] = sets_ - 1;
    }
    void finish() {
        g_.smooth = smooth_;
        g_.at = at_;
        track_.sets = sets_;
    }

  private:
    ChannelGains& g_;
    GainTrack& track_;
    __m128d smooth_, at_;
    const __m128d coef_;
    const bool smoothing_;
    int sets_ = 1;
};

template <bool kTwoInputs>
void trackRun(const GainSettings& s, const ChannelTargets* targets, int count, ChannelGains* g,
              GainTrack* track) {
    PositionTracker first(s, g[0], track[0]);
    PositionTracker second(s, g[1], track[1]);
    const bool steadyFirst = first.steady(targets[0]);
    const bool steadySecond = kTwoInputs && second.steady(targets[1]);
    if (steadyFirst) first.hold(targets[0], count);
    if (steadySecond) second.hold(targets[1], count);
    if (kTwoInputs && !steadyFirst && !steadySecond) {
        // Both channels in one loop: their smoothing chains overlap.
        for (int i = 0; i < count; ++i) {
            first.step(targets[0].at(i), i);
            second.step(targets[1].at(i), i);
        }
    } else if (!steadyFirst) {
        for (int i = 0; i < count; ++i) first.step(targets[0].at(i), i);
    } else if (kTwoInputs && !steadySecond) {
        for (int i = 0; i < count; ++i) second.step(targets[1].at(i), i);
    }
    first.finish();
    if (kTwoInputs) second.finish();
}

// zoneGainAt on both lanes of a pair of positions' x and y.
__m128d zoneGainsAt(const GainSettings& s, __m128d x, __m128d y) {
    const __m128d half = _mm_set1_pd(0.5);
    const __m128d dx = _mm_sub_pd(half, x);
    const __m128d dy = _mm_sub_pd(half, y);
    const __m128d d = _mm_sqrt_pd(_mm_add_pd(_mm_mul_pd(dx, dx), _mm_mul_pd(dy, dy)));
    const __m128d twice = _mm_mul_pd(_mm_set1_pd(2.0), d);
    const __m128d edge = _mm_set1_pd(s.zoneEdgeGain);
    const __m128d inside =
        _mm_add_pd(_mm_mul_pd(_mm_sub_pd(_mm_set1_pd(1.0), twice), _mm_set1_pd(s.zoneCenterGain)),
                   _mm_mul_pd(twice, edge));
    const __m128d outside = _mm_cmpgt_pd(d, half);
    return _mm_or_pd(_mm_and_pd(outside, edge), _mm_andnot_pd(outside, inside));
}

// The gain law at each recomputed position of the run, two positions at a time: the x terms of both
// in one vector and the y terms in another, every lane of the sines and cosines used. The channel
// keeps the last one's terms. Each gain is formed in the order applyGainLaw forms it.
template <bool kZone>
void computeTrackedGains(const GainSettings& s, ChannelGains& g, GainTrack& track) {
    const int last = track.sets - 1;
    if (last < 1) return;
    // An odd count's last pair repeats its last position.
    track.position[track.sets] = track.position[last];
    const __m128d noSign = _mm_set1_pd(-0.0);
    const __m128d toAngle = _mm_set1_pd(kHalfPi);
    const __m128d one = _mm_set1_pd(1.0);
    const __m128d centerWeight = _mm_set1_pd(s.centerWeight);
    TurningSineCosine& xTerms = g.xTerms;
    TurningSineCosine& yTerms = g.yTerms;
    __m128d sinX = _mm_setzero_pd(), cosX = sinX, sinY = sinX, cosY = sinX, share = sinX, zone = one;
    for (int k = 1; k <= last; k += 2) {
        const __m128d a = track.position[k];
        const __m128d b = track.position[k + 1];
        const __m128d x = _mm_unpacklo_pd(a, b);
        const __m128d y = _mm_unpackhi_pd(a, b);
        const SineCosine tx = xTerms.at(_mm_mul_pd(x, toAngle));
        const SineCosine ty = yTerms.at(_mm_mul_pd(y, toAngle));
        sinX = _mm_andnot_pd(noSign, tx.sin);
        cosX = _mm_andnot_pd(noSign, tx.cos);
        sinY = _mm_andnot_pd(noSign, ty.sin);
        cosY = _mm_andnot_pd(noSign, ty.cos);
        const __m128d p = _mm_mul_pd(sinX, sinX);
        const __m128d spread =
            _mm_andnot_pd(noSign, _mm_mul_pd(_mm_sub_pd(p, _mm_set1_pd(0.5)), _mm_set1_pd(2.0)));
        share = _mm_mul_pd(_mm_sub_pd(one, spread), centerWeight);
        const __m128d frontShare = _mm_sub_pd(one, share);
        __m128d left = _mm_mul_pd(_mm_mul_pd(cosX, cosY), frontShare);
        __m128d right = _mm_mul_pd(_mm_mul_pd(sinX, cosY), frontShare);
        __m128d center = _mm_mul_pd(share, cosY);
        __m128d leftRear = _mm_mul_pd(cosX, sinY);
        __m128d rightRear = _mm_mul_pd(sinX, sinY);
        // A zone gain of 1 changes nothing: left out.
        if (kZone) {
            zone = zoneGainsAt(s, x, y);
            left = _mm_mul_pd(left, zone);
            right = _mm_mul_pd(right, zone);
            center = _mm_mul_pd(center, zone);
            leftRear = _mm_mul_pd(leftRear, zone);
            rightRear = _mm_mul_pd(rightRear, zone);
        }
        track.front[k] = _mm_unpacklo_pd(left, right);
        track.front[k + 1] = _mm_unpackhi_pd(left, right);
        track.rear[k] = _mm_unpacklo_pd(leftRear, rightRear);
        track.rear[k + 1] = _mm_unpackhi_pd(leftRear, rightRear);
        _mm_storeu_pd(track.center + k, center);
    }
    // The last pair's second lane is the last position, repeated or not.
    g.sines = _mm_unpackhi_pd(sinX, sinY);
    g.cosines = _mm_unpackhi_pd(cosX, cosY);
    g.centerShare = highLane(share);
    g.zoneGain = highLane(zone);
    g.front = track.front[last];
    g.rear = track.rear[last];
    g.center = track.center[last];
}

void computeTrackedGains(const GainSettings& s, ChannelGains& g, GainTrack& track) {
    if (s.zoneOn) {
        computeTrackedGains<true>(s, g, track);
    } else {
        computeTrackedGains<false>(s, g, track);
    }
}

// The frames of a run once each sample's gains are known: both inputs or their mono sum panned into
// the six outputs, in pairs L R, C LFE, Ls Rs.
template <bool kTwoInputs, typename Sample>
void mixRun(const FrameSettings& f, const Sample* in0, const Sample* in1, Sample* const* out, int32_t j0,
            int count, const GainTrack* track, BlockPeaks& peaks, RunEnd& end) {
    const GainTrack& t1 = track[0];
    const GainTrack& t2 = track[kTwoInputs ? 1 : 0];
    const __m128d outputGain = _mm_set1_pd(f.outputGain);
    Sample* const outL = out[0];
    Sample* const outR = out[1];
    Sample* const outC = out[2];
    Sample* const outLfe = out[3];
    Sample* const outLs = out[4];
    Sample* const outRs = out[5];
    __m128d peakIn = peaks.in, peakFront = peaks.out[0], peakMiddle = peaks.out[1], peakRear = peaks.out[2];
    __m128d front = end.frame[0], middle = end.frame[1], rear = end.frame[2];
    __m128d ab = _mm_setzero_pd();
    double monoSum = end.monoSum;
    int i = 0;
    if (count >= 2) {
        // Frames two at a time, each output's pair of samples in one vector: the same products in the
        // same order as frame by frame below, with half the conversions and stores. The peaks gather
        // per output and fold into the pairs afterwards.
        const __m128d noSign = _mm_set1_pd(-0.0);
        const __m128d mono = _mm_set1_pd(kMonoFactor);
        const __m128d sendCGain = _mm_set1_pd(f.sendCGain), sendLfeGain = _mm_set1_pd(f.sendLfeGain);
        __m128d peak[8];
        for (__m128d& v : peak) v = _mm_setzero_pd();
        const auto raise = [&](int n, __m128d v) { peak[n] = _mm_max_pd(_mm_andnot_pd(noSign, v), peak[n]); };
        __m128d a = _mm_setzero_pd(), b = a, m = a, left = a, right = a, center = a, lfe = a, leftRear = a,
                rightRear = a;
        for (; i + 1 < count; i += 2) {
            const int32_t j = j0 + i;
            const __m128d input0 = loadTwo(in0 + j);
            const __m128d input1 = loadTwo(in1 + j);
            raise(6, input0);
            raise(7, input1);
            a = _mm_mul_pd(outputGain, input0);
            b = _mm_mul_pd(outputGain, input1);
            m = _mm_mul_pd(_mm_add_pd(a, b), mono);
            const __m128d sendC = _mm_mul_pd(_mm_mul_pd(m, sendCGain), mono);
            lfe = _mm_mul_pd(_mm_mul_pd(m, sendLfeGain), mono);
            const int k1 = t1.set[i], k1Next = t1.set[i + 1];
            const __m128d front1 = t1.front[k1], front1Next = t1.front[k1Next];
            const __m128d rear1 = t1.rear[k1], rear1Next = t1.rear[k1Next];
            const __m128d center1 = _mm_loadh_pd(_mm_load_sd(t1.center + k1), t1.center + k1Next);
            if (kTwoInputs) {
                const int k2 = t2.set[i], k2Next = t2.set[i + 1];
                const __m128d front2 = t2.front[k2], front2Next = t2.front[k2Next];
                const __m128d rear2 = t2.rear[k2], rear2Next = t2.rear[k2Next];
                const __m128d center2 = _mm_loadh_pd(_mm_load_sd(t2.center + k2), t2.center + k2Next);
                left = _mm_add_pd(_mm_mul_pd(a, _mm_unpacklo_pd(front1, front1Next)),
                                  _mm_mul_pd(b, _mm_unpacklo_pd(front2, front2Next)));
                right = _mm_add_pd(_mm_mul_pd(a, _mm_unpackhi_pd(front1, front1Next)),
                                   _mm_mul_pd(b, _mm_unpackhi_pd(front2, front2Next)));
                center = _mm_add_pd(_mm_add_pd(_mm_mul_pd(a, center1), _mm_mul_pd(b, center2)), sendC);
                leftRear = _mm_add_pd(_mm_mul_pd(a, _mm_unpacklo_pd(rear1, rear1Next)),
                                      _mm_mul_pd(b, _mm_unpacklo_pd(rear2, rear2Next)));
                rightRear = _mm_add_pd(_mm_mul_pd(a, _mm_unpackhi_pd(rear1, rear1Next)),
                                       _mm_mul_pd(b, _mm_unpackhi_pd(rear2, rear2Next)));
            } else {
                left = _mm_mul_pd(m, _mm_unpacklo_pd(front1, front1Next));
                right = _mm_mul_pd(m, _mm_unpackhi_pd(front1, front1Next));
                center = _mm_add_pd(_mm_mul_pd(m, center1), sendC);
                leftRear = _mm_mul_pd(m, _mm_unpacklo_pd(rear1, rear1Next));
                rightRear = _mm_mul_pd(m, _mm_unpackhi_pd(rear1, rear1Next));
            }
            storeTwo(outL + j, left);
            storeTwo(outR + j, right);
            storeTwo(outC + j, center);
            storeTwo(outLfe + j, lfe);
            storeTwo(outLs + j, leftRear);
            storeTwo(outRs + j, rightRear);
            raise(0, left);
            raise(1, right);
            raise(2, center);
            raise(3, lfe);
            raise(4, leftRear);
            raise(5, rightRear);
        }
        // Each pair of peaks' two frames into the pair accumulators; the last frame is the pair's second.
        const auto fold = [](__m128d pairPeak, __m128d first, __m128d second) {
            return _mm_max_pd(_mm_max_pd(_mm_unpacklo_pd(first, second), _mm_unpackhi_pd(first, second)),
                              pairPeak);
        };
        peakFront = fold(peakFront, peak[0], peak[1]);
        peakMiddle = fold(peakMiddle, peak[2], peak[3]);
        peakRear = fold(peakRear, peak[4], peak[5]);
        peakIn = fold(peakIn, peak[6], peak[7]);
        front = _mm_unpackhi_pd(left, right);
        middle = _mm_unpackhi_pd(center, lfe);
        rear = _mm_unpackhi_pd(leftRear, rightRear);
        ab = _mm_unpackhi_pd(a, b);
        monoSum = highLane(m);
    }
    for (; i < count; ++i) {
        const int32_t j = j0 + i;
        // Both inputs are read before any output of the frame is written: buffers may be shared.
        const __m128d input = _mm_set_pd(static_cast<double>(in1[j]), static_cast<double>(in0[j]));
        peakIn = BlockPeaks::raised(peakIn, input);
        ab = _mm_mul_pd(outputGain, input);
        const double a = lowLane(ab);
        const double b = highLane(ab);
        monoSum = (a + b) * kMonoFactor;
        const double sendC = monoSum * f.sendCGain * kMonoFactor;
        const double lfe = monoSum * f.sendLfeGain * kMonoFactor;
        const int k1 = t1.set[i];
        double center;
        if (kTwoInputs) {
            const int k2 = t2.set[i];
            const __m128d v1 = _mm_unpacklo_pd(ab, ab);
            const __m128d v2 = _mm_unpackhi_pd(ab, ab);
            front = _mm_add_pd(_mm_mul_pd(v1, t1.front[k1]), _mm_mul_pd(v2, t2.front[k2]));
            center = a * t1.center[k1] + b * t2.center[k2] + sendC;
            rear = _mm_add_pd(_mm_mul_pd(v1, t1.rear[k1]), _mm_mul_pd(v2, t2.rear[k2]));
        } else {
            const __m128d v1 = _mm_set1_pd(monoSum);
            front = _mm_mul_pd(v1, t1.front[k1]);
            center = monoSum * t1.center[k1] + sendC;
            rear = _mm_mul_pd(v1, t1.rear[k1]);
        }
        middle = _mm_set_pd(lfe, center);
        storePair(outL, outR, j, front);
        storePair(outC, outLfe, j, middle);
        storePair(outLs, outRs, j, rear);
        peakFront = BlockPeaks::raised(peakFront, front);
        peakMiddle = BlockPeaks::raised(peakMiddle, middle);
        peakRear = BlockPeaks::raised(peakRear, rear);
    }
    peaks.in = peakIn;
    peaks.out[0] = peakFront;
    peaks.out[1] = peakMiddle;
    peaks.out[2] = peakRear;
    end.frame[0] = front;
    end.frame[1] = middle;
    end.frame[2] = rear;
    if (count > 0) {
        end.s1 = kTwoInputs ? lowLane(ab) : monoSum;
        if (kTwoInputs) end.s2 = highLane(ab);
    }
    end.monoSum = monoSum;
}

// Frames j0 .. j0 + count - 1 (count at most kMotionRun) of the sample section. The channels'
// smoothing and gains are the block's own copies in g.
template <typename Sample>
void renderRun(TQuillEffect& effect, const FrameSettings& f, const Sample* in0, const Sample* in1,
               Sample* const* out, int32_t j0, int count, ChannelGains* g, BlockPeaks& peaks, RunEnd& end) {
    EffectVariables& var = effect.var;
    const int processed = f.twoInputs ? 2 : 1;
    MotionRun motion[2];
    double held[2][2];
    ChannelTargets targets[2] = {};
    int moving = 0;
    for (int c = 0; c < processed; ++c) {
        PanChannel& ch = var.ch[c];
        const MotionMode mode = runningMode(f.playState, f.motionMode[c]);
        held[c][0] = ch.posX;
        held[c][1] = ch.posY;
        targets[c] = {&held[c][0], &held[c][1], 0};
        // A switch of mode shows at the first moving sample after it: a run has one mode throughout.
        const bool switched = !isZero(f.playState) && !quill::nearlyEqual(ch.lastMovedMode, f.motionMode[c]);
        if (!isZero(f.playState)) ch.lastMovedMode = f.motionMode[c];
        if (mode == kManual) continue;
        motion[moving].ch = &ch;
        motion[moving].mode = mode;
        motion[moving].entered = switched;
        targets[c] = {motion[moving].x, motion[moving].y, 1};
        ++moving;
    }
    runMotion(motion, moving, count, f.sampleRate, effect.random);
    GainTrack track[2];
    if (f.twoInputs) {
        trackRun<true>(f.gains, targets, count, g, track);
        computeTrackedGains(f.gains, g[0], track[0]);
        computeTrackedGains(f.gains, g[1], track[1]);
        mixRun<true>(f, in0, in1, out, j0, count, track, peaks, end);
    } else {
        trackRun<false>(f.gains, targets, count, g, track);
        computeTrackedGains(f.gains, g[0], track[0]);
        mixRun<false>(f, in0, in1, out, j0, count, track, peaks, end);
    }
    var.monoSum = end.monoSum;
    var.ch[0].signal = end.s1;
    if (f.twoInputs) var.ch[1].signal = end.s2;
}

template <typename Sample>
void renderFrames(TQuillEffect& effect, const Sample* in0, const Sample* in1, Sample* const* out,
                  int32_t frames) {
    if (frames <= 0) return;
    EffectVariables& var = effect.var;
    const FrameSettings f(effect);
    ChannelGains gains[2] = {ChannelGains(var.ch[0]), ChannelGains(var.ch[1])};
    BlockPeaks peaks;
    RunEnd end;
    for (int32_t j0 = 0; j0 < frames; j0 += kMotionRun) {
        const int count = static_cast<int>(std::min<int32_t>(kMotionRun, frames - j0));
        renderRun(effect, f, in0, in1, out, j0, count, gains, peaks, end);
    }
    // A channel that was not processed keeps its values, and keeps showing where it last was.
    gains[0].store(var.ch[0]);
    publishPosition(var.ch[0]);
    if (f.twoInputs) {
        gains[1].store(var.ch[1]);
        publishPosition(var.ch[1]);
    }
    peaks.raise(var);
    for (int n = 0; n < 3; ++n) {
        effect.spl[2 * n] = lowLane(end.frame[n]);
        effect.spl[2 * n + 1] = highLane(end.frame[n]);
    }
}

}  // namespace

void publishPosition(PanChannel& ch) {
    // A parameter change on another thread may have put the recompute marker into the gain position
    // since the block's last gains were computed: only a position in the square is shown.
    const double x = ch.gainX;
    const double y = ch.gainY;
    if (!(x >= 0 && x <= 1 && y >= 0 && y <= 1)) return;
    ch.shownX = x;
    ch.shownY = y;
    ch.shownFromAudio = true;
}

// Outside the block engine (the init section, tests): one smoothing step and the gains, on copies of
// the shared values stored back at once.
void computeGains(const EffectVariables& var, PanChannel& ch, double targetX, double targetY) {
    TurningSineCosine terms;
    ChannelGains gains(ch);
    panTowards(GainSettings(var), gains, _mm_set_pd(targetY, targetX), terms);
    gains.store(ch);
}

void blockSection(TQuillEffect& effect) {
    runtimeBlockDuties(effect);
    const uint32_t version = effect.settingsVersion.load(std::memory_order_acquire);
    if (version != effect.settingsVersionSeen) {
        effect.settingsVersionSeen = version;
        for (PanChannel& ch : effect.var.ch) ch.gainX = ch.gainY = kForceGainRecompute;
    }
    HostValues& host = effect.host;
    double tempo = 0, numerator = 0, denominator = 0;
    adapterGetTempoAndSignature(effect.adapter, &tempo, &numerator, &denominator);
    host.tempo = tempo;
    host.timeSigNumerator = numerator;
    host.timeSigDenominator = denominator;
    const int playing = adapterIsPlaying(effect.adapter) ? 1 : 0;
    const int recording = adapterIsRecording(effect.adapter) ? 4 : 0;
    host.beatPosition = adapterGetPpqPos(effect.adapter);
    effect.var.playState = playing | recording;
    if (isZero(effect.var.playState)) {
        for (PanChannel& ch : effect.var.ch) ch.motionStarted = 0;
    }
}

void sampleSection(TQuillEffect& effect) {
    double* spl = effect.spl;
    double* const out[6] = {spl, spl + 1, spl + 2, spl + 3, spl + 4, spl + 5};
    renderFrames(effect, spl, spl + 1, out, 1);
}

void sampleSectionBlock(TQuillEffect& effect, const float* in0, const float* in1, float* const* out,
                        int32_t frames) {
    renderFrames(effect, in0, in1, out, frames);
}

void sampleSectionBlock(TQuillEffect& effect, const double* in0, const double* in1, double* const* out,
                        int32_t frames) {
    renderFrames(effect, in0, in1, out, frames);
}
