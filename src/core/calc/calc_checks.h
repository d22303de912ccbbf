#pragma once
// Guards shared by the side calculators: C++ does not trap a division by zero
// or an overflow, so every plain division and every result a calculator keeps
// goes through these and fails with a calculation error instead of leaving
// inf or NaN behind.
#include <cmath>
#include <string>

#include "common/errors.h"

namespace velmora {

// v itself, or CalcError("<what> is not a number...") when it is not finite.
inline double RequireFinite(double v, const char* what) {
    if (!std::isfinite(v)) throw CalcError(std::string(what) + " is not a number...");
    return v;
}

// n ÷ d, or CalcError(message) for a zero divisor or a quotient that is not finite.
inline double GuardedDivide(double n, double d, const char* message) {
    const double q = n / d;
    if (d == 0 || !std::isfinite(q)) throw CalcError(message);
    return q;
}

}  // namespace velmora
