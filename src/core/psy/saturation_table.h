#pragma once
// The saturation of saturation.cpp as piecewise polynomials in t, for the
// evaluations of every state: one exponential and a few polynomials instead
// of the branches' logarithms, powers and exponentials.
//
// Each 10 K segment from -100 to 200 °C holds, for its branch (ice below
// 0.01 °C, liquid water above), the four terms of SaturationTermsAt as
// polynomials of degree 7 in the segment's own x in -1..1, interpolated at
// Chebyshev nodes when the table is first used. The segment ends fall on the
// kinks of the model (-40 °C and 90 °C, where the correction to the real-gas
// mixture is held or continued, 100 °C, where Greenspan's fits end, and 0 °C);
// the ice branch's last segment goes on over 0..0.01 °C. Within each segment
// the terms are smooth, and the table follows the model within 5e-12 in
// ln(ps) (tests/core/saturation_table_test.cpp checks it).
//
// Outside -100..200 °C, and where the pure saturation pressure nears P (there
// Greenspan's factor is held at its limits), the table answers no and the
// model itself is evaluated.
#include <array>
#include <cmath>
#include <limits>

#include "psy/chebyshev_fit.h"
#include "psy/fast_exp.h"
#include "psy/saturation.h"

namespace velmora::psy {

class SaturationTable {
public:
    static constexpr double kTMin = -100.0, kTMax = 200.0;  // °C
    static constexpr double kWidth = 10.0;                   // K
    static constexpr int kSegments = 30;
    static constexpr int kIceSegments = 10;  // -100..0 °C
    static constexpr int kCoeffs = kFitCoeffs;
    // The table answers only while ps stays this far below P: then the pure
    // saturation pressure (ps over an enhancement factor above 0.99) is below P.
    static constexpr double kMaxPsOverP = 0.98;

    // Inline: every state asks for it several times.
    static const SaturationTable& Instance() {
        static const SaturationTable table;
        return table;
    }

    // Saturation at t and P into s (with d ln(ps)/dt when kSlope, not a number
    // otherwise); false where the table does not answer.
    template <bool kSlope>
    bool At(double t, double P, Saturation& s) const;

    // ps and ln(ps) alone (s.f and s.dlnps not numbers): one polynomial of the
    // terms summed, for states that need neither the factor nor the slope.
    bool PressureAt(double t, double P, Saturation& s) const;

    // ln(ps) and d ln(ps)/dt at t and P, iP = 1/P, without the check against P:
    // beyond kMaxPsOverP the polynomials go on smoothly past the model's own
    // value, so a solve whose root lies below kMaxPsOverP P (a dew point) may
    // take its trial steps there. False outside -100..200 °C.
    bool LnAt(double t, double P, double iP, double& lnps, double& dlnps) const;

private:
    SaturationTable();
    int segmentOf(double t) const;
    using Poly = FitPoly;
    struct Segment {
        Poly lne, m, b, c;  // the terms of SaturationTermsAt
        Poly lm;            // lne + m, for the forms that need ln ps alone
    };
    std::array<Segment, kSegments> segments_;

    // The segment of t and t's place x in it, -1..1; null outside -100..200 °C.
    const Segment* locate(double t, double& x) const;
    // base + P b + c / P coefficient by coefficient (iP = 1/P): the pressure's
    // share mixed into one polynomial.
    static Poly withPressure(const Poly& base, const Segment& g, double P, double iP);

    static double poly(const Poly& a, double x) { return PolyAt(a, x); }
    static double slope(const Poly& a, double x) { return PolySlope(a, x); }
};

inline int SaturationTable::segmentOf(double t) const {
    const int k = static_cast<int>((t - kTMin) * (1.0 / kWidth));
    return t < kIceSwitch && k >= kIceSegments ? kIceSegments - 1 : k;  // 0..0.01 °C: the ice segment goes on
}

inline const SaturationTable::Segment* SaturationTable::locate(double t, double& x) const {
    if (!(t >= kTMin && t < kTMax)) return nullptr;
    const int k = segmentOf(t);
    x = (t - kTMin - (k + 0.5) * kWidth) * (2.0 / kWidth);
    return &segments_[k];
}

inline SaturationTable::Poly SaturationTable::withPressure(const Poly& base, const Segment& g, double P, double iP) {
    Poly a;
    for (int i = 0; i < kCoeffs; ++i) a[i] = base[i] + P * g.b[i] + iP * g.c[i];
    return a;
}

inline bool SaturationTable::LnAt(double t, double P, double iP, double& lnps, double& dlnps) const {
    double x;
    const Segment* g = locate(t, x);
    if (!g) return false;
    const Poly a = withPressure(g->lm, *g, P, iP);  // ln ps = lne + m + P b + c / P
    lnps = poly(a, x);
    dlnps = slope(a, x) * (2.0 / kWidth);
    return true;
}

inline bool SaturationTable::PressureAt(double t, double P, Saturation& s) const {
    double x;
    const Segment* g = locate(t, x);
    if (!g) return false;
    const double lnps = poly(withPressure(g->lm, *g, P, 1.0 / P), x);  // ln ps = lne + m + P b + c / P
    const double ps = FastExp(lnps);
    if (!(ps < kMaxPsOverP * P)) return false;
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    s = {ps, lnps, kNaN, kNaN};
    return true;
}

template <bool kSlope>
inline bool SaturationTable::At(double t, double P, Saturation& s) const {
    double x;
    const Segment* g = locate(t, x);
    if (!g) return false;
    const Poly f = withPressure(g->m, *g, P, 1.0 / P);  // ln f = m + P b + c / P
    const double lnf = poly(f, x);
    const double lnps = poly(g->lne, x) + lnf;
    const double ps = FastExp(lnps);
    if (!(ps < kMaxPsOverP * P)) return false;
    s.ps = ps;
    s.lnps = lnps;
    s.f = ExpSmall(lnf);
    if constexpr (kSlope) {
        s.dlnps = (slope(g->lne, x) + slope(f, x)) * (2.0 / kWidth);
    } else {
        s.dlnps = std::numeric_limits<double>::quiet_NaN();
    }
    return true;
}

}  // namespace velmora::psy
