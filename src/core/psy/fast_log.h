#pragma once
// ln(x) inline for the positive normal numbers of the library (std::log for
// the rest), within 3e-16 (1 + |ln x|) of the exact value: the dew point
// of every state starts from the logarithm of its vapour pressure, and the
// call into the maths library sits on that solve's chain.
//
// x = 2^e m with m in [1, 2); m = c_i (1 + u) with c_i the middle of the
// 64th of [1, 2) that m lies in, so |u| < 1/128; ln x = e ln2 + ln c_i +
// log1p(u), log1p from its series to u^7 (the first term left out is below
// 2e-18). The table of ln c_i and 1/c_i is built at compile time from the
// series of atanh in long double.
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>

namespace velmora::psy {
namespace fast_log_detail {

constexpr int kBits = 6;  // 64 cells over [1, 2)
constexpr int kCells = 1 << kBits;
constexpr int kAtanhTerms = 40;  // z <= 1/3: the term left out is below 1e-40

// ln(c) = 2 atanh((c - 1) / (c + 1)), by its series.
constexpr long double lnSeries(long double c) {
    const long double z = (c - 1) / (c + 1), z2 = z * z;
    long double sum = 0, power = z;
    for (int k = 0; k < kAtanhTerms; ++k) {
        sum += power / (2 * k + 1);
        power *= z2;
    }
    return 2 * sum;
}

struct Cell {
    double inv, ln;  // 1 / c_i and ln c_i
};

constexpr std::array<Cell, kCells> makeCells() {
    std::array<Cell, kCells> cells{};
    for (int i = 0; i < kCells; ++i) {
        const long double c = 1.0L + (i + 0.5L) / kCells;
        const double inv = static_cast<double>(1.0L / c);
        // ln of the c that the rounded inverse stands for, so that m * inv - 1 is exact in meaning.
        cells[i] = {inv, static_cast<double>(-lnSeries(static_cast<long double>(inv)))};
    }
    return cells;
}

inline constexpr std::array<Cell, kCells> kCellTable = makeCells();

}  // namespace fast_log_detail

inline double FastLog(double x) {
    using namespace fast_log_detail;
    constexpr double kLn2 = 0.6931471805599453094;
    constexpr uint64_t kMantissa = (uint64_t{1} << 52) - 1, kOneExponent = uint64_t{1023} << 52;
    if (!(x >= 0x1p-1022 && x <= 0x1.fffffffffffffp+1023)) return std::log(x);
    const uint64_t bits = std::bit_cast<uint64_t>(x);
    const int e = static_cast<int>(bits >> 52) - 1023;
    const double m = std::bit_cast<double>((bits & kMantissa) | kOneExponent);  // in [1, 2)
    const Cell& cell = kCellTable[(bits & kMantissa) >> (52 - kBits)];
    const double u = m * cell.inv - 1;  // |u| < 1/128
    const double u2 = u * u, u4 = u2 * u2;  // Estrin's scheme: a short dependency chain
    const double series = u + u2 * ((-1.0 / 2 + u * (1.0 / 3)) + u2 * (-1.0 / 4 + u * (1.0 / 5))) +
                          u4 * u2 * (-1.0 / 6 + u * (1.0 / 7));
    return (e * kLn2 + cell.ln) + series;
}

}  // namespace velmora::psy
