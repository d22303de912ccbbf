#pragma once
// The start of the dew point's solve (SaturationTemperature) from y = ln(p):
// the inverse of SaturationTable at one atmosphere as piecewise polynomials
// in y, and the pressure's share of ln(ps) as polynomials beside it.
//
// With ln ps(t, P) = ln ps(t, kPRef) + (P - kPRef) b(t) + (1/P - 1/kPRef) c(t)
// (the terms of SaturationTermsAt), the dew point of p at P is the one of
// y' at kPRef, where y' + (P - kPRef) b + (1/P - 1/kPRef) c = y with b and c
// taken at y' (as polynomials of it beside the inverse): a first pass with b
// and c at y, then a Newton step. One segment per segment of SaturationTable
// from -100 to 100 °C (the ice branch's last one up to 0.01 °C), degree 7 in
// the segment's x in -1..1, interpolated at Chebyshev nodes of y when first
// used. Where y' stays inside the segment of y the start is the root within
// 1e-9 K (the inverse at kPRef holds within 1e-10 K); where it crosses a
// segment's end, a kink of the model (the triple point, -40 °C, 90 °C), it
// lies within 1e-5 K (0.003 K beside the triple point) and the solve takes its
// usual steps (tests/core/saturation_table_test.cpp).
#include <array>

namespace velmora::psy {

class DewPointTable {
public:
    static constexpr double kPRef = 101.325;  // kPa
    static constexpr int kSegments = 20;       // -100..100 °C

    static const DewPointTable& Instance() {  // inline: once per dew point
        static const DewPointTable table;
        return table;
    }

    // The start for p = exp(y) at P (iP = 1/P) and the inverse slope dt/d ln(ps)
    // there, K; false where y lies beyond the table. `settled`: the start is
    // the root itself, within 1e-9 K (tests/core/saturation_table_test.cpp).
    bool Start(double y, double P, double iP, double& t, double& dtdy, bool& settled) const;

private:
    DewPointTable();
    static constexpr int kCoeffs = 8;
    static constexpr int kBuckets = 128;  // a uniform index into the segments
    using Poly = std::array<double, kCoeffs>;
    struct Segment {
        double mid, halfWidth, invHalfWidth;  // in y
        Poly t, b, c;
    };
    std::array<Segment, kSegments> segments_;
    std::array<double, kSegments + 1> ends_;  // in y
    std::array<int, kBuckets> bucket_;         // the segment at each bucket's start
    double bucketScale_ = 0;
};

}  // namespace velmora::psy
