#pragma once
// The one division of the core that can have no result. C++ does not trap a
// division by zero or an overflow, so a quotient that might be undefined goes
// through Divide: as a value that may be missing (a sensible heat ratio of a
// coil doing no work), or as a step that must succeed (a flow from a duty),
// which fails with a calculation error instead of leaving inf or NaN behind.
#include <cmath>
#include <optional>

#include "common/errors.h"

namespace velmora {

// n ÷ d; nothing when d is zero or the quotient is not a finite number.
inline std::optional<double> Divide(double n, double d) {
    if (d == 0) return std::nullopt;
    const double q = n / d;
    if (!std::isfinite(q)) return std::nullopt;
    return q;
}

// n ÷ d, or CalcError(message) when the quotient has no value.
inline double Divide(double n, double d, const char* message) {
    const std::optional<double> q = Divide(n, d);
    if (!q) throw CalcError(message);
    return *q;
}

}  // namespace velmora
