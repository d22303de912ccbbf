/*
 * Reads a typed number under one rule. The text is trimmed and may start with a sign; any comma in
 * the integer part must fall between groups of three; the rest goes to TryTextToFloat, and only
 * finite magnitudes up to kLargestEntry pass. Failures return a message naming the field,
 * EntryNumberOrThrow turns that message into a ConversionError, and RangeMessage builds the
 * matching out-of-range sentence.
 */
#include "units/entry_number.h"

#include <cmath>

#include "common/errors.h"
#include "units/number_text.h"

namespace velmora {
namespace {

constexpr size_t kGroupDigits = 3;

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Only spaces and tabs are trimmed; a newline or other whitespace stays in the text and makes the
// entry fail later.
std::string_view trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// The integer part without its thousands separators, or nothing when a comma
// does not sit between whole groups: "1,234" and "12,000" are numbers,
// "5,5", ",5", "1,23,456" and "1234,567" are not.
std::optional<std::string> withoutGroupCommas(std::string_view whole) {
    if (whole.find(',') == std::string_view::npos) return std::string(whole);
    std::string out;
    size_t groupStart = 0;
    bool first = true;
    while (true) {
        const size_t comma = whole.find(',', groupStart);
        const std::string_view group = whole.substr(groupStart, comma == std::string_view::npos ? whole.npos
                                                                                                : comma - groupStart);
        // The first group takes one to three digits and every later group exactly three, so
        // "1,23,456" fails at "23" and "1234,567" fails at "1234".
        const bool ok = first ? (group.size() >= 1 && group.size() <= kGroupDigits) : group.size() == kGroupDigits;
        if (!ok) return std::nullopt;
        for (char c : group)
            if (!isDigit(c)) return std::nullopt;
        out += group;
        // The last group is the text after the final comma, so a trailing comma as in "12," leaves
        // an empty group that fails the size test.
        if (comma == std::string_view::npos) return out;
        groupStart = comma + 1;
        first = false;
    }
}

}  // namespace

EntryNumber ReadEntryNumber(std::string_view text, std::string_view field) {
    const std::string_view s = trimmed(text);
    const std::string shown = "'" + std::string(text) + "'";
    const std::string where = " in " + std::string(field);
    if (s.empty()) return {std::nullopt, std::string(field) + " is empty: type a number"};
    size_t signEnd = (s[0] == '+' || s[0] == '-') ? 1 : 0;
    // The integer part runs to the point or the exponent.
    size_t intEnd = signEnd;
    while (intEnd < s.size() && (isDigit(s[intEnd]) || s[intEnd] == ',')) ++intEnd;
    // whole holds only digits and commas, so a comma after the point, as in "1.2,3", stays in the
    // tail and is never treated as grouping.
    const std::string_view whole = s.substr(signEnd, intEnd - signEnd);
    if (whole.find(',') != std::string_view::npos) {
        const auto plain = withoutGroupCommas(whole);
        if (!plain)
            return {std::nullopt, shown + where + " is not a number: \".\" is the decimal point, and a comma may "
                                          "only separate thousands (12,000)"};
        // The sign, the plain digits and the untouched tail are joined, so "-12,000.5" becomes
        // "-12000.5".
        std::string rebuilt(s.substr(0, signEnd));
        rebuilt += *plain;
        rebuilt += s.substr(intEnd);
        // Commas after the integer part, as in "1,000.5,0", survive the rebuild and refuse the
        // entry here.
        if (rebuilt.find(',') != std::string::npos)
            return {std::nullopt, shown + where + " is not a number: a comma may only separate thousands"};
        double v;
        if (!TryTextToFloat(rebuilt, v)) return {std::nullopt, shown + where + " is not a number"};
        // Overflow already fails in TryTextToFloat; this also refuses finite values above 1e15,
        // such as "2,000,000,000,000,000".
        if (!std::isfinite(v) || std::fabs(v) > kLargestEntry)
            return {std::nullopt, shown + where + " is too large to be a value"};
        return {v, {}};
    }
    double v;
    // A comma outside a leading integer part, as in ".5,0" or "5.0,", reaches this branch and is
    // refused.
    if (s.find(',') != std::string_view::npos)
        return {std::nullopt, shown + where + " is not a number: a comma may only separate thousands (12,000)"};
    if (!TryTextToFloat(s, v)) return {std::nullopt, shown + where + " is not a number"};
    if (!std::isfinite(v) || std::fabs(v) > kLargestEntry)
        return {std::nullopt, shown + where + " is too large to be a value"};
    return {v, {}};
}

double EntryNumberOrThrow(std::string_view text, std::string_view field) {
    const EntryNumber n = ReadEntryNumber(text, field);
    if (!n.value) throw ConversionError(n.error + "...");
    return *n.value;
}

std::string RangeMessage(double v, const InputRange& r, std::string_view what, std::string_view unit) {
    const std::string u(unit);
    // A NaN or infinite value prints as "not a number"; a finite value shows six significant
    // digits.
    const std::string shown = std::isfinite(v) ? FloatToText(v, 6) : std::string("not a number");
    // An open lower bound reads "above lo and up to hi", and a closed one reads "from lo to hi".
    return "The " + std::string(what) + " (" + shown + u + ") must lie " + (r.loOpen ? "above " : "from ") +
           FloatToText(r.lo) + (r.loOpen ? " and up to " : " to ") + FloatToText(r.hi) + u;
}

}  // namespace velmora
