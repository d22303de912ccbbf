#include "psy/dew_point_table.h"

#include <algorithm>
#include <cmath>

#include "psy/chebyshev_fit.h"
#include "psy/saturation.h"
#include "psy/saturation_table.h"

namespace velmora::psy {
namespace {

constexpr double kTLow = SaturationTable::kTMin;     // °C
constexpr double kWidth = SaturationTable::kWidth;   // K
constexpr int kTriple = SaturationTable::kIceSegments;  // the end at the triple point
constexpr int kNodeSteps = 30;  // Newton steps for each node, far more than it takes

double segmentEnd(int k) { return k == kTriple ? kIceSwitch : kTLow + k * kWidth; }

double lnRef(double t, double& slope) {
    double lnps = 0;
    SaturationTable::Instance().LnAt(t, DewPointTable::kPRef, 1.0 / DewPointTable::kPRef, lnps, slope);
    return lnps;
}

}  // namespace

DewPointTable::DewPointTable() {
    double slope = 0;
    for (int k = 0; k <= kSegments; ++k) ends_[k] = lnRef(segmentEnd(k), slope);
    for (int s = 0; s < kSegments; ++s) {
        const double lo = segmentEnd(s), hi = segmentEnd(s + 1);
        Segment& g = segments_[s];
        g.mid = 0.5 * (ends_[s] + ends_[s + 1]);
        g.halfWidth = 0.5 * (ends_[s + 1] - ends_[s]);
        g.invHalfWidth = 1.0 / g.halfWidth;
        std::array<double, kFitCoeffs> t{}, b{}, c{};
        for (int j = 0; j < kFitCoeffs; ++j) {
            const double y = g.mid + ChebyshevNode(j) * g.halfWidth;
            double tj = lo + (y - ends_[s]) / (ends_[s + 1] - ends_[s]) * (hi - lo);
            for (int i = 0; i < kNodeSteps; ++i) tj -= (lnRef(tj, slope) - y) / slope;
            const SaturationTerms terms = SaturationTermsAt(tj, tj < kIceSwitch);
            t[j] = tj;
            b[j] = terms.b;
            c[j] = terms.c;
        }
        g.t = ChebyshevFit(t);
        g.b = ChebyshevFit(b);
        g.c = ChebyshevFit(c);
    }
    bucketScale_ = kBuckets / (ends_[kSegments] - ends_[0]);
    for (int i = 0, k = 0; i < kBuckets; ++i) {
        const double y = ends_[0] + i / bucketScale_;
        while (k + 1 < kSegments && ends_[k + 1] <= y) ++k;
        bucket_[i] = k;
    }
}

bool DewPointTable::Start(double y, double P, double iP, double& t, double& dtdy, bool& settled) const {
    if (!(y >= ends_[0] && y < ends_[kSegments])) return false;
    int k = bucket_[std::min(static_cast<int>((y - ends_[0]) * bucketScale_), kBuckets - 1)];
    if (k + 1 < kSegments && y >= ends_[k + 1]) ++k;
    const Segment& g = segments_[k];
    const double iw = g.invHalfWidth;
    const double x = (y - g.mid) * iw;
    // y' + S(y') = y with the pressure's share S = dP b + dInvP c (in units of
    // x): a first pass takes S at y, then a Newton step from there, with
    // 1 / (1 + S') as its series (S' is below 0.01, the term left out below 1e-6
    // of a step that is itself below 1e-4). The polynomials go on past the ends.
    const double dP = (P - kPRef) * iw, dInvP = (iP - 1.0 / kPRef) * iw;
    FitPoly share;  // S as one polynomial of x
    for (int i = 0; i < kFitCoeffs; ++i) share[i] = dP * g.b[i] + dInvP * g.c[i];
    const double x1 = x - PolyAt(share, x);
    const double s1 = PolyAt(share, x1), ds1 = PolySlope(share, x1);
    const double inv = 1 - ds1 + ds1 * ds1;  // 1 / (1 + S')
    const double xRef = x1 - (x1 + s1 - x) * inv;
    t = PolyAt(g.t, xRef);
    dtdy = PolySlope(g.t, xRef) * iw * inv;  // dy'/dy = 1 / (1 + S')
    // Where y' stays inside the segment, b and c are smooth all the way and the
    // step leaves the start on the root; across an end (a kink of the model)
    // the start is only close.
    settled = std::fabs(x1) < 1 && std::fabs(xRef) < 1;
    return true;
}

}  // namespace velmora::psy
