#pragma once
// exp(x) inline, within 2 ulp of the exact value for |x| < 700 (std::exp
// beyond). One state of the moist-air library takes a dozen exponentials, and
// the call into the maths library with its error handling costs as much as the
// arithmetic itself.
//
// x = (32 m + j) ln2/32 + r with |r| <= ln2/64; exp(x) = 2^m 2^(j/32) exp(r),
// 2^(j/32) from a table of correctly rounded values, exp(r) from its series to
// r^6 (the first term left out is below 3e-18).
#include <bit>
#include <cmath>
#include <cstdint>

namespace velmora::psy {

inline double FastExp(double x) {
    static constexpr double kTable[32] = {
        0x1.0000000000000p+0, 0x1.059b0d3158574p+0, 0x1.0b5586cf9890fp+0, 0x1.11301d0125b51p+0,
        0x1.172b83c7d517bp+0, 0x1.1d4873168b9aap+0, 0x1.2387a6e756238p+0, 0x1.29e9df51fdee1p+0,
        0x1.306fe0a31b715p+0, 0x1.371a7373aa9cbp+0, 0x1.3dea64c123422p+0, 0x1.44e086061892dp+0,
        0x1.4bfdad5362a27p+0, 0x1.5342b569d4f82p+0, 0x1.5ab07dd485429p+0, 0x1.6247eb03a5585p+0,
        0x1.6a09e667f3bcdp+0, 0x1.71f75e8ec5f74p+0, 0x1.7a11473eb0187p+0, 0x1.82589994cce13p+0,
        0x1.8ace5422aa0dbp+0, 0x1.93737b0cdc5e5p+0, 0x1.9c49182a3f090p+0, 0x1.a5503b23e255dp+0,
        0x1.ae89f995ad3adp+0, 0x1.b7f76f2fb5e47p+0, 0x1.c199bdd85529cp+0, 0x1.cb720dcef9069p+0,
        0x1.d5818dcfba487p+0, 0x1.dfc97337b9b5fp+0, 0x1.ea4afa2a490dap+0, 0x1.f50765b6e4540p+0};
    constexpr double kInvLn2N = 46.16624130844683;  // 32 / ln 2
    constexpr double kLn2NHi = 0x1.62e42fef00000p-6, kLn2NLo = 0x1.473de6af278edp-39;  // ln2/32, split
    constexpr double kRange = 700.0;
    constexpr double kShift = 0x1.8p52;  // adding it rounds to an integer (round to nearest)
    if (!(std::fabs(x) < kRange)) return std::exp(x);
    const double kd = (x * kInvLn2N + kShift) - kShift;
    const double r = (x - kd * kLn2NHi) - kd * kLn2NLo;
    const auto n = static_cast<int64_t>(kd);
    const double scale =
        std::bit_cast<double>(std::bit_cast<uint64_t>(kTable[n & 31]) + (static_cast<uint64_t>(n >> 5) << 52));
    const double r2 = r * r;
    const double q = r + r2 * (0.5 + r * (1.0 / 6)) + r2 * r2 * (1.0 / 24 + r * (1.0 / 120) + r2 * (1.0 / 720));
    return scale + scale * q;
}

// exp for the small arguments of the library (enhancement factors, steps
// between nearby temperatures): the series to x^7, exact to rounding below
// kSmallExp; ExpSmall takes FastExp beyond.
constexpr double kSmallExp = 0.03;
inline double ExpSeries(double x) {
    const double x2 = x * x, x4 = x2 * x2;  // Estrin's scheme: a short dependency chain
    return (1 + x) + x2 * (1.0 / 2 + x * (1.0 / 6)) +
           x4 * ((1.0 / 24 + x * (1.0 / 120)) + x2 * (1.0 / 720 + x * (1.0 / 5040)));
}
inline double ExpSmall(double x) { return std::fabs(x) < kSmallExp ? ExpSeries(x) : FastExp(x); }

}  // namespace velmora::psy
