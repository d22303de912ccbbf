/*
 * Converts between numbers and text. TryTextToFloat is a strict parser that takes a sign, digits,
 * one point and an exponent, while CleanNumberText strips stray characters from typed text. Format
 * is a printf-like formatter built on to_chars for fixed, general and scientific output;
 * FormatFloat, FormatInt and FormatString wrap it with one argument, and FormatValue picks the
 * format by FormatType. Helpers choose decimals from significant digits, round half to even, check
 * ranges with unit-conversion slack, and split delimited fields.
 */
#include "units/number_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include "common/errors.h"

namespace velmora {
namespace {

// Limits closer than this are no range at all.
constexpr double kNoRangeWidth = 0.00001;
// The relative rounding of a value converted to display units and back.
constexpr double kConversionSlack = 1e-9;


bool containsAny(std::string_view s, std::string_view chars) {
    return s.find_first_of(chars) != std::string_view::npos;
}

[[noreturn]] void notAFloat(std::string_view text) {
    throw ConversionError("'" + std::string(text) + "' is not a valid floating point value");
}

// Fixed notation with `decimals` decimals, correctly rounded; "-0.00" loses
// its sign.
std::string fixedText(double v, int decimals) {
    // Non-finite values never reach to_chars and print as NAN, INF or -INF.
    if (!std::isfinite(v)) return std::isnan(v) ? "NAN" : (v > 0 ? "INF" : "-INF");
    // 400 characters hold any double in fixed notation with up to 40 decimals: about 309 integer
    // digits plus the sign, the point and the decimals.
    char buf[400];
    auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, std::clamp(decimals, 0, 40));
    std::string s(buf, r.ptr);
    // A result made only of '-', '0' and '.' is a zero that kept its sign, so -0.004 at two
    // decimals gives "-0.00", which becomes "0.00".
    if (s[0] == '-' && s.find_first_not_of("-0.") == std::string::npos) s.erase(0, 1);
    return s;
}

void trimZeros(std::string& mant) {
    // Only a mantissa with a point loses trailing zeros, so "100" stays, "1.500" becomes "1.5" and
    // "2.000" becomes "2".
    if (mant.find('.') == std::string::npos) return;
    while (!mant.empty() && mant.back() == '0') mant.pop_back();
    if (!mant.empty() && mant.back() == '.') mant.pop_back();
}

// General notation with p significant digits: fixed while the value has no
// more than p integer digits and |v| >= 1e-5, else mantissa "E" exponent.
std::string generalText(double v, int p) {
    if (!std::isfinite(v)) return fixedText(v, 0);
    // A precision of zero or less means 15 digits, and anything above 17, the most a double needs,
    // is capped.
    if (p <= 0) p = 15;
    if (p > 17) p = 17;
    if (v == 0) return "0";
    char buf[64];
    // Scientific form with p−1 decimals gives p significant digits and the exponent after
    // rounding, so 99.96 at p=3 reads "1.00e+02" with exponent 2 and then prints "100".
    auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific, p - 1);
    std::string sci(buf, r.ptr);
    const auto epos = sci.find('e');
    const int e = std::atoi(sci.c_str() + epos + 1);
    // For example, 1234.5 at p=6 has e=3, so fixed notation with 6−1−3=2 decimals gives "1234.50",
    // trimmed to "1234.5"; 1234567 at p=6 has e=6, and 7 > 6, so it prints "1.23457E6".
    if (e + 1 <= p && std::fabs(v) >= 0.00001) {
        std::string s = fixedText(v, std::max(0, p - 1 - e));
        trimZeros(s);
        return s;
    }
    std::string mant = sci.substr(0, epos);
    trimZeros(mant);
    return mant + "E" + std::to_string(e);
}

// The exponent always carries its sign and at least three digits, so 1234.5 with two decimals
// prints "1.23E+003".
std::string sciText(double v, int p) {
    if (!std::isfinite(v)) return fixedText(v, 0);
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific, std::clamp(p, 0, 17));
    std::string sci(buf, r.ptr);
    const auto epos = sci.find('e');
    const int e = std::atoi(sci.c_str() + epos + 1);
    std::string ex = std::to_string(std::abs(e));
    while (ex.size() < 3) ex.insert(0, "0");
    return sci.substr(0, epos) + "E" + (e < 0 ? "-" : "+") + ex;
}

// A string argument is parsed strictly, and text that is not a number throws ConversionError.
double argAsDouble(const FormatArg& a) {
    if (auto d = std::get_if<double>(&a)) return *d;
    if (auto i = std::get_if<long long>(&a)) return static_cast<double>(*i);
    return TextToFloat(std::get<std::string>(a));
}

}  // namespace

// These tests look for the letter anywhere in the format, so "%s" counts as a string format and
// "%0.2f" as a real one; general formats count as real too.
bool IsStringFormat(std::string_view f) { return containsAny(f, "sS"); }
bool IsIntegerFormat(std::string_view f) { return containsAny(f, "dD"); }
bool IsGeneralFormat(std::string_view f) { return containsAny(f, "gG"); }
bool IsRealFormat(std::string_view f) { return containsAny(f, "fF") || IsGeneralFormat(f); }
bool IsPairFormat(std::string_view f) { return containsAny(f, "/"); }

int FormatDecimals(std::string_view f) {
    const auto p = f.find('.');
    // Only the one digit after the point counts: "%0.2f" gives 2, "%0.12f" gives 1, and a format
    // without a digit there gives 0.
    if (p == std::string_view::npos || p + 1 >= f.size()) return 0;
    const char c = f[p + 1];
    return c >= '0' && c <= '9' ? c - '0' : 0;
}

int SigDigitsDecimals(int sigDigits, int maxDecimals, double value) {
    const std::string s = fixedText(value, maxDecimals);
    const auto dot = s.find('.');
    // The integer length is measured on the value printed with maxDecimals decimals, and a leading
    // minus counts as one character.
    const int len = static_cast<int>(dot == std::string::npos ? s.size() : dot);
    int result;
    // With one integer character the result is the index of the first non-zero decimal plus one,
    // or 3 if every decimal is zero: 0.00456 gives 5 (index 4) and 5.0 gives 3.
    if (len == 1) {
        result = 3;
        for (size_t i = 2; i < s.size(); ++i) {
            if (s[i] != '0') { result = static_cast<int>(i) + 1; break; }
        }
    } else {
        // Otherwise decimals fill up the significant digits, so 123.4 with 4 significant digits
        // gives 1 decimal, and 12345 gives 0.
        result = sigDigits > len ? sigDigits - len : 0;
    }
    return std::min(result, maxDecimals);
}

std::string SigDigitsFormat(int sigDigits, int maxDecimals, double value) {
    return "%0." + std::to_string(SigDigitsDecimals(sigDigits, maxDecimals, value)) + "f";
}

// Spaces are dropped first. A slash splits a pair and each side is cleaned on its own; further
// slashes on the right are dropped, so "1 2/3/4" becomes "12/34".
std::string CleanNumberText(std::string_view text) {
    std::string s;
    for (char c : text)
        if (c != ' ') s += c;
    const auto slash = s.find('/');
    if (slash != std::string::npos) {
        std::string first = s.substr(0, slash), rest;
        for (char c : s.substr(slash + 1))
            if (c != '/') rest += c;
        return CleanNumberText(first) + "/" + CleanNumberText(rest);
    }
    // Empty text, or a lone minus sign further on, reads as "0".
    if (s.empty()) return "0";
    // One "E" only.
    {
        std::string t;
        bool seenE = false;
        for (char c : s) {
            // Lower-case e becomes E, and only the first E is kept, so "1e5e2" becomes "1E52".
            if (c == 'e') c = 'E';
            if (c == 'E') {
                if (seenE) continue;
                seenE = true;
            }
            t += c;
        }
        s = t;
    }
    // Minus signs: the first character stays; later ones only directly after an E.
    if (s.size() > 1) {
        std::string t(1, s[0]);
        for (size_t i = 1; i < s.size(); ++i) {
            // A minus stays at the start, or right after an E that is not the first character:
            // "5-3" becomes "53", "1E-3" stays, and "E-3" loses its minus.
            if (s[i] == '-' && !(i > 1 && s[i - 1] == 'E')) continue;
            t += s[i];
        }
        s = t;
    }
    if (s == "-") return "0";
    // One "." only.
    {
        // Only the first point is kept, so "1.2.3" becomes "1.23".
        std::string t;
        bool seenDot = false;
        for (char c : s) {
            if (c == '.') {
                if (seenDot) continue;
                seenDot = true;
            }
            t += c;
        }
        s = t;
    }
    // A leading E gets a mantissa of 1, so "E5" becomes "1E5".
    if (s[0] == 'E') s.insert(0, "1");
    const auto e = s.find('E');
    if (e != std::string::npos && e + 1 < s.size()) {
        // A point inside the exponent is removed, so "1E2.5" becomes "1E25".
        const auto dot = s.find('.', e + 1);
        if (dot != std::string::npos) s.erase(dot, 1);
        const std::string ex = s.substr(e + 1);
        long long n = 0;
        const char* b = ex.data();
        const char* end = ex.data() + ex.size();
        if (b != end && *b == '+') ++b;  // an explicit plus: 1E+5
        // After the cleaning the exponent must be an integer; anything else, such as a letter left
        // in it, throws ConversionError.
        auto r = std::from_chars(b, end, n);
        if (r.ec == std::errc::result_out_of_range) n = 1000;  // far beyond 300 either way
        else if (r.ec != std::errc() || r.ptr != end) notAFloat(s);
        // An exponent beyond ±300 is cut to its first two characters, so "1E-400" becomes "1E-4"
        // and "1E999" becomes "1E99".
        if (std::llabs(n) > 300) s = s.substr(0, e + 1) + ex.substr(0, 2);
    }
    return s;
}

// The shape is checked by hand before from_chars. It allows an optional sign, digits with at most
// one point and at least one digit in all, then an optional exponent with its own digits, and
// nothing after. "5." and ".5" pass; "-", ".", "1e" and "0x10" fail.
bool TryTextToFloat(std::string_view text, double& value) {
    size_t b = 0, e = text.size();
    while (b < e && (text[b] == ' ' || text[b] == '\t')) ++b;
    while (e > b && (text[e - 1] == ' ' || text[e - 1] == '\t')) --e;
    std::string_view s = text.substr(b, e - b);
    if (s.empty()) return false;
    size_t i = 0;
    bool neg = false;
    if (s[i] == '+' || s[i] == '-') { neg = s[i] == '-'; ++i; }
    const size_t start = i;
    int digits = 0;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') { ++i; ++digits; }
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') { ++i; ++digits; }
    }
    if (digits == 0) return false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
        int ed = 0;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') { ++i; ++ed; }
        if (ed == 0) return false;
    }
    if (i != s.size()) return false;
    // The sign is left out here and applied at the end.
    std::string body(s.substr(start));
    // from_chars takes neither a leading "+" nor an exponent "+": drop them.
    if (auto p = body.find("E+"); p != std::string::npos) body.erase(p + 1, 1);
    if (auto p = body.find("e+"); p != std::string::npos) body.erase(p + 1, 1);
    double v = 0;
    auto r = std::from_chars(body.data(), body.data() + body.size(), v);
    if (r.ec == std::errc::result_out_of_range) {
        // Underflow reads as zero, overflow is not a number we can hold.
        const auto ep = body.find_first_of("eE");
        // An out-of-range result with a negative exponent is an underflow and reads as 0, as
        // "1e-400" does; "1e400" is refused.
        if (ep != std::string::npos && body[ep + 1] == '-') v = 0;
        else return false;
    } else if (r.ec != std::errc() || r.ptr != body.data() + body.size()) {
        return false;
    }
    value = neg ? -v : v;
    return true;
}

double TextToFloat(std::string_view text) {
    double v;
    if (!TryTextToFloat(text, v)) notAFloat(text);
    return v;
}

// Only spaces are trimmed and one leading plus is removed; an empty text, any other character, or
// a value beyond long long throws ConversionError.
long long TextToInt(std::string_view text) {
    size_t b = 0, e = text.size();
    while (b < e && text[b] == ' ') ++b;
    while (e > b && text[e - 1] == ' ') --e;
    std::string s(text.substr(b, e - b));
    if (!s.empty() && s[0] == '+') s.erase(0, 1);
    long long v = 0;
    auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    if (s.empty() || r.ec != std::errc() || r.ptr != s.data() + s.size())
        throw ConversionError("'" + std::string(text) + "' is not a valid integer value");
    return v;
}

// The text before the first slash is the first value and everything after it the second, so a
// second slash makes the second parse throw; without a slash only first is set.
PairValue ParsePair(std::string_view text) {
    PairValue p;
    const auto slash = text.find('/');
    if (slash != std::string_view::npos) {
        p.first = TextToFloat(text.substr(0, slash));
        p.second = TextToFloat(text.substr(slash + 1));
        p.hasSeparator = true;
    } else {
        p.first = TextToFloat(text);
    }
    return p;
}

long long RoundHalfEven(double v) {
    if (!std::isfinite(v)) throw ConversionError("Invalid floating point operation");
    // 9.2e18 lies just below the long long limit, so the cast cannot overflow; 2.5 rounds to 2 and
    // 3.5 to 4.
    if (std::fabs(v) >= 9.2e18) throw ConversionError("Integer overflow");
    return static_cast<long long>(std::nearbyint(v));  // default rounding mode: to even
}

std::string FormatValue(double value, std::string_view format, FormatType type, int sigDigits) {
    if (IsIntegerFormat(format)) return FormatInt(format, RoundHalfEven(value));
    // Integer formats round half to even; a format that is neither integer nor real gives an empty
    // string.
    if (!IsRealFormat(format)) return {};
    switch (type) {
    case ft_Auto:
        // ft_Auto ignores the format's decimals and derives them from sigDigits, capped at 12.
        return FormatFloat(SigDigitsFormat(sigDigits, 12, value), value);
    case ft_AutoOverride: {
        const int d = FormatDecimals(format);
        // The format is kept while the value is at least 10^(2−d). With "%0.1f" that is 10, so
        // 12.34 prints "12.3", while 0.0456 and any negative value switch to significant digits.
        if (value >= std::pow(10.0, 2 - d)) return FormatFloat(format, value);
        return FormatFloat(SigDigitsFormat(sigDigits, 12, value), value);
    }
    case ft_Fixed:
    case ft_Manual:
    default:
        return FormatFloat(format, value);
    }
}

bool RangeCheck(double& v, double low, double high, bool stringFormat) {
    if (stringFormat) return true;
    // Limits closer than kNoRangeWidth make no range, and every value passes.
    if (std::fabs(low - high) < kNoRangeWidth) return true;
    // Only the rounding of a conversion between units is forgiven.
    const double slack = kConversionSlack * std::max(std::fabs(low), std::fabs(high));
    return v >= low - slack && v <= high + slack;
}

// Fields count from 1 after the whole text is trimmed of spaces. The field found loses only its
// leading spaces, and a missing field gives an empty string: field 3 of "a,b" is empty.
std::string NthField(int n, char delimiter, std::string_view text) {
    size_t b = 0, e = text.size();
    while (b < e && text[b] == ' ') ++b;
    while (e > b && text[e - 1] == ' ') --e;
    text = text.substr(b, e - b);
    int field = 1;
    size_t start = 0;
    while (true) {
        const auto pos = text.find(delimiter, start);
        if (field == n) {
            std::string_view f = text.substr(start, pos == std::string_view::npos ? std::string_view::npos : pos - start);
            size_t k = 0;
            while (k < f.size() && f[k] == ' ') ++k;
            return std::string(f.substr(k));
        }
        if (pos == std::string_view::npos) return {};
        start = pos + 1;
        ++field;
    }
}

std::string SubstituteChar(char from, char to, std::string_view text) {
    std::string s(text);
    std::replace(s.begin(), s.end(), from, to);
    return s;
}

// Each % directive reads flags, a width capped at 1000, a precision capped at 40 and one
// conversion letter; "%%" prints a percent sign.
std::string Format(std::string_view f, const std::vector<FormatArg>& args) {
    std::string out;
    size_t argi = 0;
    for (size_t i = 0; i < f.size(); ++i) {
        if (f[i] != '%') { out += f[i]; continue; }
        if (i + 1 < f.size() && f[i + 1] == '%') { out += '%'; ++i; continue; }
        size_t j = i + 1;
        bool left = false, zero = false;
        while (j < f.size() && (f[j] == '-' || f[j] == '0' || f[j] == '+' || f[j] == ' ' || f[j] == '#')) {
            if (f[j] == '-') left = true;
            if (f[j] == '0') zero = true;
            ++j;
        }
        // A width from data is bounded: no format may ask for a huge string.
        int width = 0;
        while (j < f.size() && f[j] >= '0' && f[j] <= '9') width = std::min(width * 10 + (f[j++] - '0'), 1000);
        int prec = -1;
        if (j < f.size() && f[j] == '.') {
            ++j;
            prec = 0;
            while (j < f.size() && f[j] >= '0' && f[j] <= '9') prec = std::min(prec * 10 + (f[j++] - '0'), 40);
        }
        // A directive cut off by the end of the format is copied as it stands.
        if (j >= f.size()) { out.append(f.substr(i)); break; }
        const char conv = f[j];
        // Arguments are consumed in order; once they run out, each value conversion prints
        // nothing.
        if (argi >= args.size() && std::string_view("fFgGeEdDuUsS").find(conv) != std::string_view::npos) {
            i = j;  // a conversion without its value writes nothing
            continue;
        }
        const FormatArg arg = argi < args.size() ? args[argi] : FormatArg(std::string());
        std::string piece;
        switch (conv) {
        case 'f': case 'F':
            ++argi;
            // Without a precision, f prints 2 decimals, g 15 significant digits and e 14 decimals;
            // an e precision of n gives n−1 decimals.
            piece = fixedText(argAsDouble(arg), prec < 0 ? 2 : prec);
            break;
        case 'g': case 'G':
            ++argi;
            piece = generalText(argAsDouble(arg), prec < 0 ? 15 : prec);
            break;
        case 'e': case 'E':
            ++argi;
            piece = sciText(argAsDouble(arg), prec < 0 ? 14 : std::max(prec - 1, 0));
            break;
        case 'd': case 'D': case 'u': case 'U': {
            ++argi;
            long long n;
            // An integer argument prints as it is; a double or a text is rounded half to even, and
            // text that is not a number throws.
            if (auto p = std::get_if<long long>(&arg)) n = *p;
            else n = RoundHalfEven(argAsDouble(arg));
            piece = std::to_string(n);
            // A precision pads the digits with zeros after the sign, so "%.4d" of -7 gives
            // "-0007".
            if (prec > 0) {
                const bool neg = n < 0;
                std::string digits = neg ? piece.substr(1) : piece;
                while (static_cast<int>(digits.size()) < prec) digits.insert(0, "0");
                piece = (neg ? "-" : "") + digits;
            }
            break;
        }
        case 's': case 'S': {
            ++argi;
            if (auto p = std::get_if<std::string>(&arg)) piece = *p;
            else piece = FloatToText(argAsDouble(arg), 15);
            // A string precision truncates, so "%.3s" of "Pressure" gives "Pre".
            if (prec >= 0 && static_cast<int>(piece.size()) > prec) piece.resize(prec);
            break;
        }
        default:
            // An unknown conversion letter is copied with its flags and width and takes no
            // argument.
            out.append(f.substr(i, j - i + 1));
            i = j;
            continue;
        }
        // Padding goes on the left with spaces, on the right with the - flag, or as zeros after
        // any minus for the 0 flag except with strings; "%05.1f" of -2.5 gives "-02.5".
        if (static_cast<int>(piece.size()) < width) {
            const size_t pad = width - piece.size();
            if (left) piece.append(pad, ' ');
            else if (zero && conv != 's' && conv != 'S') {
                const size_t at = (!piece.empty() && piece[0] == '-') ? 1 : 0;
                piece.insert(at, pad, '0');
            } else piece.insert(0, pad, ' ');
        }
        out += piece;
        i = j;
    }
    return out;
}

std::string FormatFloat(std::string_view format, double value) { return Format(format, {value}); }
std::string FormatInt(std::string_view format, long long value) { return Format(format, {value}); }
std::string FormatString(std::string_view format, std::string_view value) {
    return Format(format, {std::string(value)});
}

// Decimals grow from minDecimals up to 17 until the text parses back to the same double, so 0.1 at
// minDecimals 1 stops at "0.1"; if no count fits, the 17-decimal text stands.
std::string PreciseFixed(double value, int minDecimals) {
    constexpr int kMaxDecimals = 17;
    std::string text = fixedText(value, minDecimals);
    if (!std::isfinite(value)) return text;
    for (int d = minDecimals; d <= kMaxDecimals; ++d) {
        text = fixedText(value, d);
        double back;
        if (TryTextToFloat(text, back) && back == value) break;
    }
    return text;
}

std::string FloatToText(double value, int significantDigits) {
    return generalText(value, significantDigits);
}

}  // namespace velmora
