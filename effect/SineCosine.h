// Sine and cosine of two angles at once in SSE2, for the per-sample motion and gain law. Every build
// target has SSE2 (the 32-bit Windows tool chain turns it on). Over the angles the engine produces the
// results stay within about one unit in the last place of the C library's; angles beyond a few dozen
// turns, infinities and NaN take the library's own path.
#pragma once

#include <emmintrin.h>

#include <cmath>

#if !defined(__SSE2__)
#error "The engine's sine and cosine need SSE2 (-msse2)."
#endif

struct SineCosine {
    __m128d sin;
    __m128d cos;
};

namespace sine_cosine {

constexpr double kTwoOverPi = 0.63661977236758134308;
// Pi / 2 in two parts: the first has 33 significant bits, so that its product with any quadrant count
// below 2^20 is exact and the reduction loses nothing.
constexpr double kHalfPiHigh = 1.57079632673412561417e+00;
constexpr double kHalfPiLow = 6.07710050650619224932e-11;
// Past this the two-part reduction would lose accuracy; the engine's angles stay far below it.
constexpr double kReducedLimit = 256.0;

// Taylor coefficients through x^17 for the sine and x^18 for the cosine: on |r| <= pi / 4 the first
// term left out is below 1e-19.
constexpr double kSin[] = {-1.0 / 6,
                           1.0 / 120,
                           -1.0 / 5040,
                           1.0 / 362880,
                           -1.0 / 39916800.0,
                           1.0 / 6227020800.0,
                           -1.0 / 1307674368000.0,
                           1.0 / 355687428096000.0};
constexpr double kCos[] = {-1.0 / 2,
                           1.0 / 24,
                           -1.0 / 720,
                           1.0 / 40320,
                           -1.0 / 3628800.0,
                           1.0 / 479001600.0,
                           -1.0 / 87178291200.0,
                           1.0 / 20922789888000.0,
                           -1.0 / 6402373705728000.0};

// The short series of a turn as whole vectors in memory: a set1 of a constant inside a loop becomes a
// scalar load and a shuffle, where a vector constant is an operand of the arithmetic itself.
struct alignas(16) Pair {
    double lanes[2];
    __m128d get() const { return _mm_load_pd(lanes); }
};
constexpr Pair kTurnSin3{{-1.0 / 6, -1.0 / 6}};
constexpr Pair kTurnSin5{{1.0 / 120, 1.0 / 120}};
constexpr Pair kTurnCos2{{-0.5, -0.5}};
constexpr Pair kTurnCos4{{1.0 / 24, 1.0 / 24}};
constexpr Pair kOne{{1.0, 1.0}};

inline __m128d select(__m128d mask, __m128d whenSet, __m128d otherwise) {
    return _mm_or_pd(_mm_and_pd(mask, whenSet), _mm_andnot_pd(mask, otherwise));
}

// The lanes the reduction cannot serve, answered by the library; cold.
SineCosine libraryPath(__m128d radians, SineCosine fast);

// The first thing every form does: the remainder r of the angle after the nearest multiple of pi / 2
// (counted by quadrant), what r's rounding left out (tail) and r^2.
struct Reduced {
    __m128i quadrant;  // two 32-bit counts, each spread over its 64-bit lane
    __m128d r, tail, z;
};

inline Reduced reduce(__m128d radians) {
    // Nearest quadrant count (the processor's rounding, to nearest unless a host changed it; any
    // integer keeps the reduction exact, only the remainder's range would grow).
    const __m128i count = _mm_cvtpd_epi32(_mm_mul_pd(radians, _mm_set1_pd(kTwoOverPi)));
    const __m128d q = _mm_cvtepi32_pd(count);
    const __m128d t = _mm_sub_pd(radians, _mm_mul_pd(q, _mm_set1_pd(kHalfPiHigh)));
    const __m128d w = _mm_mul_pd(q, _mm_set1_pd(kHalfPiLow));
    // |t| >= |w| makes the subtraction that recovers the tail exact.
    const __m128d r = _mm_sub_pd(t, w);
    const __m128d tail = _mm_sub_pd(_mm_sub_pd(t, r), w);
    return {_mm_shuffle_epi32(count, _MM_SHUFFLE(1, 1, 0, 0)), r, tail, _mm_mul_pd(r, r)};
}

// sin r and cos r from a polynomial p of the sine's (ps) or of the cosine's (pc) series:
// sin(r + tail) = sin r + tail cos r and cos(r + tail) = cos r - tail sin r, to the precision kept;
// cos r = 1 - z / 2 + z^2 pc, where 1 - z / 2 is rounded and what that rounding lost added back.
inline __m128d sineForm(const Reduced& a, __m128d ps) {
    const __m128d half = _mm_mul_pd(_mm_set1_pd(0.5), a.z);
    const __m128d tailCos = _mm_sub_pd(a.tail, _mm_mul_pd(half, a.tail));
    return _mm_add_pd(a.r, _mm_add_pd(_mm_mul_pd(_mm_mul_pd(a.r, a.z), ps), tailCos));
}
inline __m128d cosineForm(const Reduced& a, __m128d pc) {
    const __m128d half = _mm_mul_pd(_mm_set1_pd(0.5), a.z);
    const __m128d head = _mm_sub_pd(_mm_set1_pd(1.0), half);
    const __m128d lost = _mm_sub_pd(_mm_sub_pd(_mm_set1_pd(1.0), head), half);
    return _mm_add_pd(
        head, _mm_add_pd(lost, _mm_sub_pd(_mm_mul_pd(_mm_mul_pd(a.z, a.z), pc), _mm_mul_pd(a.r, a.tail))));
}

// Lanes whose count is odd, as a full mask, and the sign bit where bit 1 of (count + add) is set.
inline __m128d oddLanes(__m128i count) {
    const __m128i one = _mm_set1_epi32(1);
    return _mm_castsi128_pd(_mm_cmpeq_epi32(_mm_and_si128(count, one), one));
}
inline __m128d signWhereBitOne(__m128i count, int add) {
    const __m128i bitOne = _mm_set_epi32(0, 2, 0, 2);
    return _mm_castsi128_pd(
        _mm_slli_epi64(_mm_and_si128(_mm_add_epi32(count, _mm_set1_epi32(add)), bitOne), 62));
}

inline bool outsideReduction(__m128d radians) {
    const __m128d magnitude = _mm_andnot_pd(_mm_set1_pd(-0.0), radians);
    // Not below the limit, which NaN is not either.
    return _mm_movemask_pd(_mm_cmpnlt_pd(magnitude, _mm_set1_pd(kReducedLimit))) != 0;
}

}  // namespace sine_cosine

// sin and cos of both lanes of radians. Any thread.
inline SineCosine sineCosine(__m128d radians) {
    using namespace sine_cosine;
    const Reduced a = reduce(radians);
    // Written out: compilers leave such short loops rolled, with a load and a shuffle per step.
    const __m128d z = a.z;
    __m128d ps = _mm_add_pd(_mm_mul_pd(_mm_set1_pd(kSin[7]), z), _mm_set1_pd(kSin[6]));
    ps = _mm_add_pd(_mm_mul_pd(ps, z), _mm_set1_pd(kSin[5]));
    ps = _mm_add_pd(_mm_mul_pd(ps, z), _mm_set1_pd(kSin[4]));
    ps = _mm_add_pd(_mm_mul_pd(ps, z), _mm_set1_pd(kSin[3]));
    ps = _mm_add_pd(_mm_mul_pd(ps, z), _mm_set1_pd(kSin[2]));
    ps = _mm_add_pd(_mm_mul_pd(ps, z), _mm_set1_pd(kSin[1]));
    ps = _mm_add_pd(_mm_mul_pd(ps, z), _mm_set1_pd(kSin[0]));
    __m128d pc = _mm_add_pd(_mm_mul_pd(_mm_set1_pd(kCos[8]), z), _mm_set1_pd(kCos[7]));
    pc = _mm_add_pd(_mm_mul_pd(pc, z), _mm_set1_pd(kCos[6]));
    pc = _mm_add_pd(_mm_mul_pd(pc, z), _mm_set1_pd(kCos[5]));
    pc = _mm_add_pd(_mm_mul_pd(pc, z), _mm_set1_pd(kCos[4]));
    pc = _mm_add_pd(_mm_mul_pd(pc, z), _mm_set1_pd(kCos[3]));
    pc = _mm_add_pd(_mm_mul_pd(pc, z), _mm_set1_pd(kCos[2]));
    pc = _mm_add_pd(_mm_mul_pd(pc, z), _mm_set1_pd(kCos[1]));
    const __m128d s = sineForm(a, ps);
    const __m128d c = cosineForm(a, pc);
    // Quadrant n (mod 4): sin is s, c, -s, -c and cos is c, -s, -c, s.
    const __m128d odd = oddLanes(a.quadrant);
    SineCosine result{_mm_xor_pd(select(odd, c, s), signWhereBitOne(a.quadrant, 0)),
                      _mm_xor_pd(select(odd, s, c), signWhereBitOne(a.quadrant, 1))};
    if (__builtin_expect(outsideReduction(radians), 0)) return libraryPath(radians, result);
    return result;
}

// The sines and cosines of angles that move by small steps: each is the sine and cosine of a base angle
// turned by the distance d from it (sin(a + d) = sin a cos d + cos a sin d), a fraction of the cost of
// a full sine and cosine. The base is the first angle taken in full; so is every angle that has moved
// too far from it (a jump, a wrap, a long steady turn), which becomes the next base. No value waits for
// the one before it, and each is one turn from a full one: one or two units in the last place.
class TurningSineCosine {
  public:
    // Below this distance the short series below leave out less than 1e-19 (d^6 / 720 of cos d); at
    // the usual speeds a run of motion turns that far only every few dozen samples.
    static constexpr double kTurnLimit = 0.002;

    SineCosine at(__m128d radians) {
        if (valid_) {
            const __m128d d = _mm_sub_pd(radians, radians_);
            const __m128d magnitude = _mm_andnot_pd(_mm_set1_pd(-0.0), d);
            if (_mm_movemask_pd(_mm_cmplt_pd(magnitude, _mm_set1_pd(kTurnLimit))) == 3) return turned(d);
        }
        return start(radians);
    }
    // The angles in full, and the base from now on.
    SineCosine start(__m128d radians) {
        valid_ = true;
        radians_ = radians;
        terms_ = sineCosine(radians);
        return terms_;
    }
    // Angles the caller knows to lie within the turn limit of the base.
    SineCosine near(__m128d radians) const { return turned(_mm_sub_pd(radians, radians_)); }

  private:
    SineCosine turned(__m128d d) const {
        using namespace sine_cosine;
        const __m128d z = _mm_mul_pd(d, d);
        const __m128d sinD = _mm_add_pd(
            d, _mm_mul_pd(_mm_mul_pd(d, z), _mm_add_pd(kTurnSin3.get(), _mm_mul_pd(z, kTurnSin5.get()))));
        const __m128d cosD = _mm_add_pd(
            kOne.get(), _mm_mul_pd(z, _mm_add_pd(kTurnCos2.get(), _mm_mul_pd(z, kTurnCos4.get()))));
        return {_mm_add_pd(_mm_mul_pd(terms_.sin, cosD), _mm_mul_pd(terms_.cos, sinD)),
                _mm_sub_pd(_mm_mul_pd(terms_.cos, cosD), _mm_mul_pd(terms_.sin, sinD))};
    }

    bool valid_ = false;
    __m128d radians_ = _mm_setzero_pd();
    SineCosine terms_{_mm_setzero_pd(), _mm_setzero_pd()};
};

// cos of the low lane and sin of the high lane, for a path whose x follows one angle's cosine and y
// another's sine, turned from a base as TurningSineCosine turns: with the base's terms arranged as
// p = (cos b0, sin b1) and q = (-sin b0, cos b1), each value is p cos d + q sin d, half the final
// products of a full turn.
class TurningCosineSine {
  public:
    // Any angle: turned when it is near the base, else taken in full as the next base.
    __m128d at(__m128d radians) {
        const __m128d magnitude = _mm_andnot_pd(_mm_set1_pd(-0.0), _mm_sub_pd(radians, base_));
        const __m128d near = _mm_cmplt_pd(magnitude, _mm_set1_pd(TurningSineCosine::kTurnLimit));
        if (__builtin_expect(valid_ && _mm_movemask_pd(near) == 3, 1)) return turned(radians);
        return start(radians);
    }
    // An angle the caller knows to lie within the turn limit of the base.
    __m128d turned(__m128d radians) const {
        using namespace sine_cosine;
        const __m128d d = _mm_sub_pd(radians, base_);
        const __m128d z = _mm_mul_pd(d, d);
        const __m128d sinD = _mm_add_pd(
            d, _mm_mul_pd(_mm_mul_pd(d, z), _mm_add_pd(kTurnSin3.get(), _mm_mul_pd(z, kTurnSin5.get()))));
        const __m128d cosD = _mm_add_pd(
            kOne.get(), _mm_mul_pd(z, _mm_add_pd(kTurnCos2.get(), _mm_mul_pd(z, kTurnCos4.get()))));
        return _mm_add_pd(_mm_mul_pd(p_, cosD), _mm_mul_pd(q_, sinD));
    }
    // Two of them at once, each step of the one beside the same step of the other: two chains of
    // dependent products in flight rather than one.
    void turned(__m128d first, __m128d second, __m128d& firstValue, __m128d& secondValue) const {
        const __m128d c3 = _mm_set1_pd(-1.0 / 6), c5 = _mm_set1_pd(1.0 / 120);
        const __m128d c2 = _mm_set1_pd(-0.5), c4 = _mm_set1_pd(1.0 / 24), one = _mm_set1_pd(1.0);
        const __m128d d0 = _mm_sub_pd(first, base_), d1 = _mm_sub_pd(second, base_);
        const __m128d z0 = _mm_mul_pd(d0, d0), z1 = _mm_mul_pd(d1, d1);
        const __m128d dz0 = _mm_mul_pd(d0, z0), dz1 = _mm_mul_pd(d1, z1);
        const __m128d s0 = _mm_add_pd(c3, _mm_mul_pd(z0, c5)), s1 = _mm_add_pd(c3, _mm_mul_pd(z1, c5));
        const __m128d k0 = _mm_add_pd(c2, _mm_mul_pd(z0, c4)), k1 = _mm_add_pd(c2, _mm_mul_pd(z1, c4));
        const __m128d sin0 = _mm_add_pd(d0, _mm_mul_pd(dz0, s0)), sin1 = _mm_add_pd(d1, _mm_mul_pd(dz1, s1));
        const __m128d cos0 = _mm_add_pd(one, _mm_mul_pd(z0, k0)), cos1 = _mm_add_pd(one, _mm_mul_pd(z1, k1));
        firstValue = _mm_add_pd(_mm_mul_pd(p_, cos0), _mm_mul_pd(q_, sin0));
        secondValue = _mm_add_pd(_mm_mul_pd(p_, cos1), _mm_mul_pd(q_, sin1));
    }
    // The angle in full, and the base from now on.
    __m128d start(__m128d radians) {
        valid_ = true;
        base_ = radians;
        const SineCosine full = sineCosine(radians);
        // (cos, sin) and (-sin, cos): the low lane from the cosine's side, the high from the sine's.
        p_ = _mm_move_sd(full.sin, full.cos);
        q_ = _mm_move_sd(full.cos, _mm_xor_pd(full.sin, _mm_set_pd(0.0, -0.0)));
        return p_;
    }

  private:
    bool valid_ = false;
    __m128d base_ = _mm_setzero_pd();
    __m128d p_ = _mm_setzero_pd(), q_ = _mm_setzero_pd();
};

// Both lanes of a vector as doubles.
inline double lowLane(__m128d v) {
    return _mm_cvtsd_f64(v);
}
inline double highLane(__m128d v) {
    return _mm_cvtsd_f64(_mm_unpackhi_pd(v, v));
}
