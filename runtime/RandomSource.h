// The motion modes' random source: 0..32767 with the same sequence on every platform (the C
// library's rand() differs between them).
#pragma once

#include <emmintrin.h>

#include <cstdint>

class RandomSource {
  public:
    static constexpr int kMax = 32767;

    explicit RandomSource(uint32_t seed = 1) : state_(seed) {}

    int next() {
        state_ = state_ * kMultiplier + kIncrement;
        return drawOf(state_);
    }

    // The next two draws, as two calls of next() give them; both states come from the current one, so
    // that neither multiplication waits for the other.
    void nextPair(int& first, int& second) {
        const uint32_t one = state_ * kMultiplier + kIncrement;
        state_ = state_ * kMultiplierTwice + kIncrementTwice;
        first = drawOf(one);
        second = drawOf(state_);
    }

    // The sequence four draws at a time in vector lanes: each lane steps four places along it, so
    // that no multiplication waits for the one before.
    class Lanes {
      public:
        explicit Lanes(const RandomSource& source) {
            uint32_t first[4];
            uint32_t s = source.state_;
            for (uint32_t& lane : first) lane = s = s * kMultiplier + kIncrement;
            states_ = _mm_loadu_si128(reinterpret_cast<const __m128i*>(first));
        }
        // The next four draws, in order from the low lane.
        __m128i draws() const { return _mm_and_si128(_mm_srli_epi32(states_, 16), _mm_set1_epi32(0x7FFF)); }
        void advance() {
            states_ = _mm_add_epi32(multiplyLanes(states_, _mm_set1_epi32(static_cast<int>(kMultiplierFour))),
                                    _mm_set1_epi32(static_cast<int>(kIncrementFour)));
        }
        // Leaves the generator where it is after the first used (1 to 4) of the current four draws.
        void finish(RandomSource& source, int used) const {
            uint32_t lanes[4];
            _mm_storeu_si128(reinterpret_cast<__m128i*>(lanes), states_);
            source.state_ = lanes[used - 1];
        }

      private:
        __m128i states_;
    };

    // The next count draws, as count calls of next() give them.
    void fill(int* draws, int count) {
        if (count <= 0) return;
        Lanes lanes(*this);
        int i = 0;
        for (; i + 4 < count; i += 4) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(draws + i), lanes.draws());
            lanes.advance();
        }
        // The last one to four draws come from the states in hand; the generator ends on the last used.
        int last[4];
        _mm_storeu_si128(reinterpret_cast<__m128i*>(last), lanes.draws());
        const int rest = count - i;
        for (int k = 0; k < rest; ++k) draws[i + k] = last[k];
        lanes.finish(*this, rest);
    }

  private:
    // The low 32 bits of each lane's product (SSE2 multiplies two lanes at a time).
    static __m128i multiplyLanes(__m128i a, __m128i b) {
        const __m128i even = _mm_mul_epu32(a, b);
        const __m128i odd = _mm_mul_epu32(_mm_srli_epi64(a, 32), _mm_srli_epi64(b, 32));
        return _mm_unpacklo_epi32(_mm_shuffle_epi32(even, _MM_SHUFFLE(0, 0, 2, 0)),
                                  _mm_shuffle_epi32(odd, _MM_SHUFFLE(0, 0, 2, 0)));
    }

    static constexpr uint32_t kMultiplier = 214013u;
    static constexpr uint32_t kIncrement = 2531011u;
    // Two steps at once: s (a a) + (a c + c), all modulo 2^32.
    static constexpr uint32_t kMultiplierTwice = kMultiplier * kMultiplier;
    static constexpr uint32_t kIncrementTwice = kMultiplier * kIncrement + kIncrement;
    // Four steps: two steps twice.
    static constexpr uint32_t kMultiplierFour = kMultiplierTwice * kMultiplierTwice;
    static constexpr uint32_t kIncrementFour = kMultiplierTwice * kIncrementTwice + kIncrementTwice;

    static int drawOf(uint32_t state) { return static_cast<int>((state >> 16) & 0x7FFF); }

    uint32_t state_;
};
