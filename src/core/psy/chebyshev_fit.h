#pragma once
// Polynomials of degree 7 on x in -1..1 for the saturation tables: the fit of
// a smooth function by interpolation at the Chebyshev nodes (near the best
// fit of its degree), turned into plain coefficients, and their evaluation by
// Estrin's scheme (pairs, then pairs of pairs: a short dependency chain).
#include <array>
#include <cmath>
#include <numbers>

namespace velmora::psy {

constexpr int kFitCoeffs = 8;
using FitPoly = std::array<double, kFitCoeffs>;

inline double PolyAt(const FitPoly& a, double x) {
    const double x2 = x * x, x4 = x2 * x2;
    return ((a[0] + a[1] * x) + x2 * (a[2] + a[3] * x)) + x4 * ((a[4] + a[5] * x) + x2 * (a[6] + a[7] * x));
}

// d/dx of PolyAt.
inline double PolySlope(const FitPoly& a, double x) {
    const double x2 = x * x, x4 = x2 * x2;
    return ((a[1] + 2 * a[2] * x) + x2 * (3 * a[3] + 4 * a[4] * x)) + x4 * ((5 * a[5] + 6 * a[6] * x) + x2 * (7 * a[7]));
}

// The Chebyshev nodes x_j = cos(pi (j + 1/2) / n).
inline double ChebyshevNode(int j) { return std::cos(std::numbers::pi * (j + 0.5) / kFitCoeffs); }

// Coefficients in powers of x of the interpolant through values[j] at node j:
// c_k = (2/n) sum_j f(x_j) T_k(x_j) (c_0 halved), with T_k in powers of x from
// T_k+1 = 2 x T_k - T_k-1.
inline FitPoly ChebyshevFit(const std::array<double, kFitCoeffs>& values) {
    constexpr int n = kFitCoeffs;
    std::array<FitPoly, n> cheb{};
    cheb[0][0] = 1;
    cheb[1][1] = 1;
    for (int k = 2; k < n; ++k) {
        for (int i = 0; i < n; ++i) cheb[k][i] = (i > 0 ? 2 * cheb[k - 1][i - 1] : 0.0) - cheb[k - 2][i];
    }
    FitPoly out{};
    for (int k = 0; k < n; ++k) {
        double ck = 0;
        for (int j = 0; j < n; ++j) ck += values[j] * std::cos(std::numbers::pi * k * (j + 0.5) / n);
        ck *= (k == 0 ? 1.0 : 2.0) / n;
        for (int i = 0; i < n; ++i) out[i] += ck * cheb[k][i];
    }
    return out;
}

}  // namespace velmora::psy
