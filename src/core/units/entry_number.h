#pragma once
// The one rule for a number a user types, a script passes or a file holds:
// "." is the decimal separator; a comma is a thousands separator only where it
// sits in whole groups of three ("12,000", "1,234.5"); any other comma
// ("5,5"), letters, a unit, trailing junk ("25/", "95kPa", "0x65"), inf, nan
// and magnitudes no quantity here reaches refuse the entry. And the one range
// rule: a value outside its range is refused, never moved to the limit.
#include <optional>
#include <string>
#include <string_view>

namespace velmora {

// Beyond this magnitude no entry of the program is meant (and doubles stop
// holding every integer exactly).
inline constexpr double kLargestEntry = 1e15;

struct EntryNumber {
    std::optional<double> value;
    std::string error;  // empty when value holds; else names the field and what is wrong
};

// The number of text under the rule above; field names the entry in the
// message ("the Barometer field", "Pressure").
EntryNumber ReadEntryNumber(std::string_view text, std::string_view field);

// The same, throwing ConversionError with the message.
double EntryNumberOrThrow(std::string_view text, std::string_view field);

// The range of an input, in reference units.
struct InputRange {
    double lo;
    double hi;
    bool loOpen;  // true: lo itself is not allowed
    bool Contains(double v) const { return (loOpen ? v > lo : v >= lo) && v <= hi; }
};

// "The <what> (<v><unit>) must lie from <lo> to <hi><unit>"; the caller adds
// where to change it.
std::string RangeMessage(double v, const InputRange& r, std::string_view what, std::string_view unit);

}  // namespace velmora
