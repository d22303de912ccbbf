#pragma once
// Text for JSON output: strings escaped and always valid UTF-8, numbers that
// are never inf or NaN (JSON has neither: such a value is null).
#include <string>

namespace velmora {

// A quoted JSON string: quotes, backslashes and control characters escaped;
// a well-formed UTF-8 sequence copied, any other byte taken as Latin-1 (the
// names of older files).
std::string JsonString(const std::string& s);

// The number with significantDigits, or null when it is not finite.
std::string JsonNumber(double v, int significantDigits = 15);

}  // namespace velmora
