#include "common/profile.h"

#include <set>

#include "common/text_util.h"
#include "units/number_text.h"

namespace velmora {
namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

bool isBlank(char c) { return c == ' ' || c == '\t'; }

std::string lowerAscii(std::string_view s) {
    std::string o(s);
    for (char& c : o)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return o;
}

std::string_view trimBlanks(std::string_view s) {
    while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
    return s;
}

}  // namespace

double ProfileReadFloat(const CSimpleIniA& ini, const char* section, const char* key, double def) {
    const char* v = ini.GetValue(section, key, nullptr);
    double d;
    if (v && TryTextToFloat(v, d)) return d;
    return def;
}

std::string FirstOccurrencesOnly(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::set<std::string> sections{""};  // entries before any section header
    std::set<std::string> keys;
    bool skipping = false;
    size_t pos = 0;
    while (pos < text.size()) {
        // A line ends at CR or LF; the break characters stay with it.
        size_t end = text.find_first_of("\r\n", pos);
        if (end == std::string_view::npos) end = text.size();
        size_t next = end;
        while (next < text.size() && (text[next] == '\r' || text[next] == '\n')) ++next;
        std::string_view line = text.substr(pos, end - pos);
        const std::string_view whole = text.substr(pos, next - pos);
        if (pos == 0 && line.substr(0, kUtf8Bom.size()) == kUtf8Bom) line.remove_prefix(kUtf8Bom.size());
        pos = next;

        const std::string_view body = trimBlanks(line);
        bool keep = !skipping;
        if (!body.empty() && body[0] == '[') {
            const size_t close = body.find(']');
            if (close != std::string_view::npos) {
                const std::string name = lowerAscii(trimBlanks(body.substr(1, close - 1)));
                skipping = !sections.insert(name).second;
                keep = !skipping;
                keys.clear();
            }
        } else if (!skipping && !body.empty() && body[0] != ';' && body[0] != '#') {
            const size_t eq = body.find('=');
            if (eq != std::string_view::npos && eq > 0) keep = keys.insert(lowerAscii(trimBlanks(body.substr(0, eq)))).second;
        }
        if (keep) out += whole;
    }
    return out;
}

}  // namespace velmora
