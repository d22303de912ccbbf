#pragma once
// The one-dimensional root finder of the moist-air library: Newton's method
// with the analytic slope, kept inside a bracket.
#include <algorithm>
#include <cmath>
#include <limits>

namespace velmora::psy {

// A step across a kink of f's slope is trusted only when this much smaller:
// the slope's jump makes its error a fraction of the step, not its square.
constexpr double kAcrossKink = 1e-6;

struct NewtonPoint {
    double f, df;  // value and slope at the trial point
};

// Root of an increasing f on (lo, hi), from the start x: Newton steps with the
// analytic slope, a bisection whenever a step leaves the bracket that the signs
// seen so far keep. A value that is not a number counts as positive (beyond
// the end where f is defined). Returns false after `cap` steps; `done` is the
// step size below which the quadratic convergence leaves nothing to gain
// (kAcrossKink times that for a step across `kink`, where f's slope jumps).
template <class F>
bool NewtonInBracket(F&& f, double lo, double hi, double x, double done, int cap, double& root,
                     double kink = std::numeric_limits<double>::quiet_NaN()) {
    for (int i = 0; i < cap; ++i) {
        const NewtonPoint p = f(x);
        if (p.f == 0) {
            root = x;
            return true;
        }
        if (p.f < 0) lo = x;
        else hi = x;
        double next = x - p.f / p.df;
        // A root on an end of the bracket (a saturated state, say) may sit a
        // rounding beyond it: step onto the end rather than halve towards it.
        if (next < lo && next > lo - done) next = lo;
        if (next > hi && next < hi + done) next = hi;
        if (!(next >= lo && next <= hi)) next = 0.5 * (lo + hi);
        const bool across = (next < kink) != (x < kink);
        if (std::fabs(next - x) <= (across ? done * kAcrossKink : done)) {
            root = next;
            return true;
        }
        x = next;
    }
    root = x;
    return false;
}

}  // namespace velmora::psy
