#include "sitedata/win1252.h"

#include <cstdint>

namespace velmora {
namespace {

// Code points of bytes 0x80..0x9F; the rest of the code page equals Latin-1.
constexpr char32_t kHigh[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char32_t codePoint(unsigned char b) { return b >= 0x80 && b < 0xA0 ? kHigh[b - 0x80] : b; }

void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Decodes one UTF-8 sequence at text[i]; advances i. Returns false for a
// malformed, overlong or surrogate sequence.
bool nextCodePoint(std::string_view text, size_t& i, char32_t& c) {
    const auto b0 = static_cast<unsigned char>(text[i]);
    int extra;
    if (b0 < 0x80) { c = b0; extra = 0; }
    else if (b0 >= 0xC2 && b0 <= 0xDF) { c = b0 & 0x1F; extra = 1; }
    else if (b0 >= 0xE0 && b0 <= 0xEF) { c = b0 & 0x0F; extra = 2; }
    else if (b0 >= 0xF0 && b0 <= 0xF4) { c = b0 & 0x07; extra = 3; }
    else return false;
    if (text.size() - i <= static_cast<size_t>(extra)) return false;
    for (int k = 1; k <= extra; ++k) {
        const auto b = static_cast<unsigned char>(text[i + k]);
        if ((b & 0xC0) != 0x80) return false;
        c = (c << 6) | (b & 0x3F);
    }
    if ((extra == 2 && c < 0x800) || (extra == 3 && (c < 0x10000 || c > 0x10FFFF)) || (c >= 0xD800 && c <= 0xDFFF))
        return false;
    i += extra + 1;
    return true;
}

char32_t foldCodePoint(char32_t c) {
    if (c >= 'A' && c <= 'Z') return c + 0x20;
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 0x20;
    switch (c) {
    case 0x0160: return 0x0161;
    case 0x0152: return 0x0153;
    case 0x017D: return 0x017E;
    case 0x0178: return 0x00FF;
    default: return c;
    }
}

}  // namespace

std::string Win1252ToUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (char ch : bytes) appendUtf8(out, codePoint(static_cast<unsigned char>(ch)));
    return out;
}

std::optional<std::string> Utf8ToWin1252(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        char32_t c;
        if (!nextCodePoint(text, i, c)) return std::nullopt;
        if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
            out += static_cast<char>(c);
            continue;
        }
        int found = -1;
        for (int k = 0; k < 32 && found < 0; ++k)
            if (kHigh[k] == c) found = k;
        if (found < 0) return std::nullopt;
        out += static_cast<char>(0x80 + found);
    }
    return out;
}

bool IsValidUtf8(std::string_view text) {
    size_t i = 0;
    char32_t c;
    while (i < text.size())
        if (!nextCodePoint(text, i, c)) return false;
    return true;
}

std::string FoldCaseUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        const size_t start = i;
        char32_t c;
        if (!nextCodePoint(text, i, c)) {  // keep a stray byte as it is
            out += text[i++];
            continue;
        }
        if (c < 0x80) out += static_cast<char>(foldCodePoint(c));
        else if (const char32_t f = foldCodePoint(c); f != c) appendUtf8(out, f);
        else out.append(text.substr(start, i - start));
    }
    return out;
}

}  // namespace velmora
