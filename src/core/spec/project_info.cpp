#include "spec/project_info.h"

#include <cctype>

#include "common/errors.h"

namespace velmora {
namespace {

constexpr int kMonths = 12;
constexpr int kDaysInMonth[kMonths] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
constexpr int kFebruary = 2;
constexpr size_t kDateLength = 10;  // YYYY-MM-DD

bool isLeapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }

std::string trimmed(const std::string& s) {
    size_t b = 0, e = s.size();
    while (b < e && isBlank(s[b])) ++b;
    while (e > b && isBlank(s[e - 1])) --e;
    return s.substr(b, e - b);
}

// Each line trimmed at its end, the whole without blank lines around it.
std::string trimmedLines(const std::string& s) {
    std::string out, line;
    auto flush = [&] {
        while (!line.empty() && isBlank(line.back())) line.pop_back();
        out += line;
        line.clear();
    };
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\r' && i + 1 < s.size() && s[i + 1] == '\n') continue;
        if (s[i] == '\n' || s[i] == '\r') {
            flush();
            out += '\n';
        } else {
            line += s[i];
        }
    }
    flush();
    return trimmed(out);
}

}  // namespace

bool ProjectInfo::Empty() const {
    return Name.empty() && Number.empty() && Comments.empty() && Date.empty() && Author.empty() && Company.empty();
}

bool IsProjectDate(const std::string& t) {
    if (t.size() != kDateLength || t[4] != '-' || t[7] != '-') return false;
    for (size_t i : {0u, 1u, 2u, 3u, 5u, 6u, 8u, 9u})
        if (!std::isdigit(static_cast<unsigned char>(t[i]))) return false;
    const int y = std::stoi(t.substr(0, 4)), m = std::stoi(t.substr(5, 2)), d = std::stoi(t.substr(8, 2));
    if (y < 1 || m < 1 || m > kMonths || d < 1) return false;
    const int days = kDaysInMonth[m - 1] + (m == kFebruary && isLeapYear(y) ? 1 : 0);
    return d <= days;
}

ProjectInfo NormalizedProject(const ProjectInfo& p) {
    ProjectInfo n{trimmed(p.Name),  trimmed(p.Number), trimmedLines(p.Comments), trimmed(p.Date),
                  trimmed(p.Author), trimmed(p.Company)};
    if (!n.Date.empty() && !IsProjectDate(n.Date))
        throw ConversionError("Project date \"" + n.Date + "\" is not a date written YYYY-MM-DD...");
    return n;
}

std::string EscapeProfileText(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default: out += c;
        }
    }
    return out;
}

std::string UnescapeProfileText(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\' || i + 1 == text.size()) {
            out += text[i];
            continue;
        }
        const char n = text[++i];
        if (n == 'n') out += '\n';
        else if (n == 'r') out += '\r';
        else if (n == 't') out += '\t';
        else if (n == '\\') out += '\\';
        else out += std::string{'\\', n};  // not ours: kept as written
    }
    return out;
}

}  // namespace velmora
