#pragma once
// One-dimensional root finders of the moist-air library: Newton's method kept
// inside a bracket, and Brent's method for the one search (the coil line) whose
// function has no handy derivative.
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

// Brent's method on a bracket [a, b] with f(a), f(b) of opposite sign.
template <class F>
bool Brent(F&& f, double a, double b, double fa, double fb, double tol, int cap, double& root) {
    if (fa == 0) { root = a; return true; }
    if (fb == 0) { root = b; return true; }
    if ((fa > 0) == (fb > 0)) return false;
    double c = a, fc = fa, d = b - a, e = d;
    for (int iter = 0; iter < cap; ++iter) {
        if ((fb > 0) == (fc > 0)) { c = a; fc = fa; d = e = b - a; }
        if (std::fabs(fc) < std::fabs(fb)) { a = b; b = c; c = a; fa = fb; fb = fc; fc = fa; }
        const double tol1 = 2 * std::numeric_limits<double>::epsilon() * std::fabs(b) + 0.5 * tol;
        const double xm = 0.5 * (c - b);
        if (std::fabs(xm) <= tol1 || fb == 0) { root = b; return true; }
        if (std::fabs(e) >= tol1 && std::fabs(fa) > std::fabs(fb)) {
            const double s = fb / fa;
            double p, q;
            if (a == c) {
                p = 2 * xm * s;
                q = 1 - s;
            } else {
                const double qq = fa / fc, r = fb / fc;
                p = s * (2 * xm * qq * (qq - r) - (b - a) * (r - 1));
                q = (qq - 1) * (r - 1) * (s - 1);
            }
            if (p > 0) q = -q; else p = -p;
            const double min1 = 3 * xm * q - std::fabs(tol1 * q), min2 = std::fabs(e * q);
            if (2 * p < std::min(min1, min2)) { e = d; d = p / q; }
            else { d = xm; e = d; }
        } else {
            d = xm; e = d;
        }
        a = b; fa = fb;
        b += std::fabs(d) > tol1 ? d : std::copysign(tol1, xm);
        fb = f(b);
        if (!std::isfinite(fb)) return false;
    }
    root = b;
    return false;
}

}  // namespace velmora::psy
