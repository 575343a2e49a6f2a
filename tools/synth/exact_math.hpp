#pragma once

#include <bit>
#include <cstdint>

namespace content::synth {

// Sine, exponential and tanh from additions and multiplications only. The C library picks
// among several implementations of sinf and expf by processor at run time, which may round
// differently; these give the same bits on every x86-64 or ARM machine, so a build's sounds
// are the same bytes wherever it runs. Their accuracy (about 1e-6) is far below what 16-bit
// samples can show.

/// The largest whole number not above x, for |x| < 2^31 (without a library call on
/// processors that lack a rounding instruction).
inline float floor_of(float x) {
    float t = static_cast<float>(static_cast<std::int32_t>(x));
    return t > x ? t - 1.0f : t;
}

/// sin(2π × turns).
inline float sin_turns(float turns) {
    float q = turns - floor_of(turns);  // [0, 1)
    float sign = 1.0f;
    if (q >= 0.5f) {
        q -= 0.5f;
        sign = -1.0f;
    }
    float y = 2.0f * q;                    // sin(π y), y in [0, 1)
    float z = y < 0.5f ? y : 1.0f - y;     // symmetric about y = 0.5
    float x = 3.14159265358979f * z;       // [0, π/2]
    float x2 = x * x;
    // Taylor series to x^11: error below 6e-8 on [0, π/2].
    float p = 1.0f - x2 / 110.0f;
    p = 1.0f - x2 / 72.0f * p;
    p = 1.0f - x2 / 42.0f * p;
    p = 1.0f - x2 / 20.0f * p;
    p = 1.0f - x2 / 6.0f * p;
    return sign * x * p;
}

/// sin(radians).
inline float sin_of(float radians) { return sin_turns(radians * 0.159154943091895f); }

/// 2^x.
inline float exp2_of(float x) {
    if (x < -126.0f) return 0.0f;
    if (x > 127.0f) x = 127.0f;
    float n = floor_of(x);
    float f = x - n;  // [0, 1)
    // 2^f = e^(f ln 2) by its Taylor series to the 7th power: error below 2e-7.
    float u = f * 0.693147180559945f;
    float p = 1.0f + u / 7.0f;
    p = 1.0f + u / 6.0f * p;
    p = 1.0f + u / 5.0f * p;
    p = 1.0f + u / 4.0f * p;
    p = 1.0f + u / 3.0f * p;
    p = 1.0f + u / 2.0f * p;
    p = 1.0f + u * p;
    // 2^n built from its exponent bits.
    auto scale = std::bit_cast<float>(static_cast<std::uint32_t>(static_cast<std::int32_t>(n) + 127) << 23);
    return p * scale;
}

/// e^x.
inline float exp_of(float x) { return exp2_of(x * 1.44269504088896f); }

/// tanh(x).
inline float tanh_of(float x) {
    if (x > 9.0f) return 1.0f;
    if (x < -9.0f) return -1.0f;
    return 1.0f - 2.0f / (exp_of(2.0f * x) + 1.0f);
}

}  // namespace content::synth
