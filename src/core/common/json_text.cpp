#include "common/json_text.h"

#include <cmath>

#include "units/number_text.h"

namespace velmora {

std::string JsonString(const std::string& s) {
    static const char hex[] = "0123456789abcdef";
    std::string o = "\"";
    auto escape = [&](unsigned char c) { o += std::string("\\u00") + hex[c >> 4] + hex[c & 0xF]; };
    for (size_t i = 0; i < s.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        if (c == '"' || c == '\\') {
            o += '\\';
            o += static_cast<char>(c);
        } else if (c < 0x20 || c == 0x7F) {
            escape(c);
        } else if (c < 0x80) {
            o += static_cast<char>(c);
        } else {
            // Copy a well-formed UTF-8 sequence; any other byte is Latin-1.
            const size_t len = c >= 0xC2 && c <= 0xDF ? 2 : c >= 0xE0 && c <= 0xEF ? 3 : c >= 0xF0 && c <= 0xF4 ? 4 : 0;
            bool ok = len > 0 && i + len <= s.size();
            for (size_t k = 1; ok && k < len; ++k) ok = (static_cast<unsigned char>(s[i + k]) & 0xC0) == 0x80;
            if (ok) {
                // No overlong forms, no surrogates, nothing past U+10FFFF.
                const unsigned char n = static_cast<unsigned char>(s[i + 1]);
                ok = !(c == 0xE0 && n < 0xA0) && !(c == 0xED && n >= 0xA0) && !(c == 0xF0 && n < 0x90) &&
                     !(c == 0xF4 && n >= 0x90);
            }
            if (ok) {
                o.append(s, i, len);
                i += len - 1;
            } else {
                escape(c);
            }
        }
    }
    return o + "\"";
}

std::string JsonNumber(double v, int significantDigits) {
    if (!std::isfinite(v)) return "null";
    return FormatFloat("%0." + std::to_string(significantDigits) + "g", v);
}

}  // namespace velmora
