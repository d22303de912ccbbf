#include "calc/pipe_table.h"

#include <algorithm>

#include <SimpleIni.h>

#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>

#include "calc/nominal_pipe_size.h"
#include "common/errors.h"
#include "common/regular_file_reader.h"
#include "units/entry_number.h"
#include "common/text_util.h"
#include "units/number_text.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;

// The best difference before any size qualifies: larger than any a table gives.
constexpr double kNoDifference = 2147483647;

[[noreturn]] void malformed(const std::string& source, std::size_t line, const std::string& why) {
    throw FileError("The pipe table " + source + " is not valid: line " + std::to_string(line) + " " + why + "...");
}

// Length of the UTF-8 sequence starting at s[i], or 0 when it is not one.
std::size_t utf8Length(std::string_view s, std::size_t i) {
    const auto b = static_cast<unsigned char>(s[i]);
    std::size_t n;
    if (b < 0x80) return 1;
    if (b >= 0xC2 && b <= 0xDF) n = 2;
    else if (b >= 0xE0 && b <= 0xEF) n = 3;
    else if (b >= 0xF0 && b <= 0xF4) n = 4;
    else return 0;
    if (i + n > s.size()) return 0;
    for (std::size_t k = 1; k < n; ++k)
        if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return 0;
    const auto b1 = static_cast<unsigned char>(s[i + 1]);
    if ((b == 0xE0 && b1 < 0xA0) || (b == 0xED && b1 > 0x9F) || (b == 0xF0 && b1 < 0x90) || (b == 0xF4 && b1 > 0x8F))
        return 0;  // overlong, surrogate or beyond U+10FFFF
    return n;
}

// Checks the text line by line: blank lines, comments (";" or "#"),
// "[section]" and "key=value" inside a section; no name twice. Returns the
// number of sections.
std::size_t checkText(std::string_view text, const std::string& source) {
    if (text.size() > PipeTable::kMaxFileBytes)
        throw FileError("The pipe table " + source + " is too large to be a pipe table...");
    std::size_t pos = 0, lineNo = 0, sections = 0;
    if (text.substr(0, 3) == "\xEF\xBB\xBF") pos = 3;
    std::set<std::string> names, keys;
    bool inSection = false;
    while (pos < text.size()) {
        ++lineNo;
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view raw = text.substr(pos, end - pos);
        pos = end + 1;
        for (std::size_t i = 0; i < raw.size();) {
            if (raw[i] == '\0') malformed(source, lineNo, "holds a NUL byte: this is not a text file");
            const std::size_t n = utf8Length(raw, i);
            if (n == 0) malformed(source, lineNo, "is not UTF-8 text");
            i += n;
        }
        const std::string line = Trim(raw.size() && raw.back() == '\r' ? raw.substr(0, raw.size() - 1) : raw);
        if (line.empty() || line[0] == ';' || line[0] == '#') continue;
        if (line[0] == '[') {
            if (line.back() != ']') malformed(source, lineNo, "opens a section without closing it with \"]\"");
            std::string name = Trim(std::string_view(line).substr(1, line.size() - 2));
            if (name.empty()) malformed(source, lineNo, "names no pipe size");
            if (name.find_first_of("[]") != std::string::npos)
                malformed(source, lineNo, "has a bracket inside the size name");
            std::string folded = name;
            for (char& c : folded) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            if (!names.insert(folded).second) malformed(source, lineNo, "repeats the size [" + name + "]");
            if (++sections > PipeTable::kMaxSizes)
                throw FileError("The pipe table " + source + " lists more than " + std::to_string(PipeTable::kMaxSizes) +
                                " sizes...");
            keys.clear();
            inSection = true;
            continue;
        }
        const auto eq = line.find('=');
        if (eq == std::string::npos) malformed(source, lineNo, "is not a [size], a key=value entry or a comment");
        std::string key = Trim(std::string_view(line).substr(0, eq));
        if (key.empty()) malformed(source, lineNo, "has a value without a key");
        if (!inSection) malformed(source, lineNo, "has an entry before the first [size]");
        for (char& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (!keys.insert(key).second) malformed(source, lineNo, "repeats the key \"" + key + "\" of its size");
    }
    return sections;
}

// A missing entry has no value; one that is present must be a number.
std::optional<double> readNumber(const CSimpleIniA& ini, const std::string& source, const char* section,
                                 const char* key) {
    const char* v = ini.GetValue(section, key, nullptr);
    if (!v || Trim(v).empty()) return std::nullopt;
    const EntryNumber n =
        ReadEntryNumber(v, "the entry \"" + std::string(key) + "\" of [" + section + "]");
    if (!n.value) throw FileError("The pipe table " + source + ": " + n.error + "...");
    return n.value;
}

}  // namespace

PipeTable PipeTable::Parse(std::string_view text, const std::string& source) {
    const std::size_t count = checkText(text, source);
    CSimpleIniA ini;
    ini.SetUnicode(true);
    CSimpleIniA::TNamesDepend sections;
    if (ini.LoadData(text.data(), text.size()) >= 0) ini.GetAllSections(sections);
    // The reader must see the sizes the check saw, or the table is not used.
    if (sections.size() != count) throw FileError("The pipe table " + source + " cannot be read...");
    sections.sort(CSimpleIniA::Entry::LoadOrder());
    PipeTable t;
    for (const auto& s : sections) {
        PipeSize p;
        p.name = s.pItem;
        p.mf = readNumber(ini, source, s.pItem, "mf");
        p.insideDiameter = readNumber(ini, source, s.pItem, "id");
        const char* nps = ini.GetValue(s.pItem, "nps", nullptr);
        p.nps = nps ? Trim(nps) : NominalPipeSizeOfDn(p.name);
        t.sizes_.push_back(std::move(p));
    }
    // A file of another kind (a specification, say) has sections too, but no
    // size with a flow or a bore.
    const bool anySize = std::any_of(t.sizes_.begin(), t.sizes_.end(),
                                     [](const PipeSize& p) { return p.mf || p.insideDiameter; });
    if (!t.sizes_.empty() && !anySize)
        throw FileError("The pipe table " + source + " is not a pipe table: no [size] has a flow \"mf\" or a bore \"id\"...");
    return t;
}

PipeTable PipeTable::Load(const std::string& path) {
    std::optional<std::string> text;
    try {
        text = ReadRegularFileIfExists(path, kMaxFileBytes);
    } catch (const UnreadableFileError& e) {
        throw FileError("Unable to read the pipe table " + path + ": " + e.Reason() + "...");
    }
    if (!text) return {};
    return Parse(*text, path);
}

std::optional<std::size_t> PipeTable::Choose(double mw) const {
    if (sizes_.empty()) return std::nullopt;
    const double threshold = mw * kFlowShare;
    double best = kNoDifference;
    std::optional<std::size_t> chosen;
    for (std::size_t i = 0; i < sizes_.size(); ++i) {
        if (!sizes_[i].mf) continue;
        const double mf = *sizes_[i].mf;
        if (mf == mw) return i;
        if (mf > threshold && mf - threshold < best) {
            best = mf - threshold;
            chosen = i;
        }
    }
    return chosen ? chosen : sizes_.size() - 1;
}

}  // namespace velmora
