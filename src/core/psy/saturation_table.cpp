#include "psy/saturation_table.h"

#include <numbers>

namespace velmora::psy {

const SaturationTable& SaturationTable::Instance() {
    static const SaturationTable table;
    return table;
}

// Interpolation at the kCoeffs Chebyshev nodes of each segment, turned into
// plain coefficients in x: c_k = (2/n) sum_j f(x_j) T_k(x_j) (c_0 halved), and
// T_k in powers of x by T_k+1 = 2 x T_k - T_k-1.
SaturationTable::SaturationTable() {
    constexpr int n = kCoeffs;
    std::array<Poly, n> cheb{};  // T_k's coefficients in powers of x
    cheb[0][0] = 1;
    cheb[1][1] = 1;
    for (int k = 2; k < n; ++k) {
        for (int i = 0; i < n; ++i) cheb[k][i] = (i > 0 ? 2 * cheb[k - 1][i - 1] : 0.0) - cheb[k - 2][i];
    }
    std::array<double, n> nodes{};
    for (int j = 0; j < n; ++j) nodes[j] = std::cos(std::numbers::pi * (j + 0.5) / n);
    for (int s = 0; s < kSegments; ++s) {
        const bool ice = s < kIceSegments;
        const double mid = kTMin + (s + 0.5) * kWidth;
        std::array<SaturationTerms, n> at{};
        for (int j = 0; j < n; ++j) at[j] = SaturationTermsAt(mid + nodes[j] * kWidth / 2, ice);
        Segment& g = segments_[s];
        auto fit = [&](Poly& out, double SaturationTerms::*term) {
            out.fill(0);
            for (int k = 0; k < n; ++k) {
                double ck = 0;
                for (int j = 0; j < n; ++j) ck += at[j].*term * std::cos(std::numbers::pi * k * (j + 0.5) / n);
                ck *= (k == 0 ? 1.0 : 2.0) / n;
                for (int i = 0; i < n; ++i) out[i] += ck * cheb[k][i];
            }
        };
        fit(g.lne, &SaturationTerms::lne);
        fit(g.m, &SaturationTerms::m);
        fit(g.b, &SaturationTerms::b);
        fit(g.c, &SaturationTerms::c);
    }
}

}  // namespace velmora::psy
