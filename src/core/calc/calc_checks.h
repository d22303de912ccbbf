#pragma once
// Guards shared by the side calculators: C++ does not trap a division by zero
// or an overflow, so every division (common/divide.h) and every result a
// calculator keeps is checked and fails with a calculation error instead of
// leaving inf or NaN behind.
#include <cmath>
#include <string>

#include "common/divide.h"
#include "common/errors.h"

namespace velmora {

// v itself, or CalcError("<what> is not a number...") when it is not finite.
inline double RequireFinite(double v, const char* what) {
    if (!std::isfinite(v)) throw CalcError(std::string(what) + " is not a number...");
    return v;
}

}  // namespace velmora
