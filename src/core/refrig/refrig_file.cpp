#include "refrig/refrig_file.h"

#include "common/profile.h"
#include "common/regular_file_reader.h"

namespace velmora {
namespace {

// Entries only a refrigerant's section has: a section with none of them is
// of another kind of file.
constexpr const char* kFluidKeys[] = {"TCrit", "PCrit", "RNumber", "dp", "dpx", "bp", "lh"};

bool isUtf16(const std::string& data) {
    if (data.size() >= 2 && ((data[0] == '\xFF' && data[1] == '\xFE') || (data[0] == '\xFE' && data[1] == '\xFF')))
        return true;
    // Without a byte-order mark: ASCII text as UTF-16 has every other byte zero.
    return data.size() >= 2 && (data[0] == '\0') != (data[1] == '\0');
}

// Text has no control characters but the line and page breaks and the tab.
bool isText(const std::string& data) {
    for (char c : data) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 && c != '\t' && c != '\n' && c != '\r' && c != '\f' && c != '\v') return false;
    }
    return true;
}

}  // namespace

RefrigFile::RefrigFile(const std::string& path) {
    ini_.SetUnicode(true);
    if (path.empty()) return;
    const std::string builtIn = ": only the built-in R22 is available...";
    const std::string named = "The refrigerant data file " + path;
    std::optional<std::string> data;
    try {
        data = ReadRegularFileIfExists(path, kMaxRefrigFileBytes);
    } catch (const UnreadableFileError& e) {
        problem_ = named + " cannot be read (" + e.Reason() + ")" + builtIn;
        return;
    }
    if (!data) {
        problem_ = named + " is missing" + builtIn;
        return;
    }
    if (data->find_first_not_of(" \t\r\n") == std::string::npos) {
        problem_ = named + " is empty" + builtIn;
        return;
    }
    if (isUtf16(*data)) {
        problem_ = named + " is UTF-16 text, not plain text" + builtIn;
        return;
    }
    if (!isText(*data) || ini_.LoadData(FirstOccurrencesOnly(*data)) < 0) {
        ini_.Reset();
        problem_ = named + " is not a text file" + builtIn;
        return;
    }
    CSimpleIniA::TNamesDepend sections;
    ini_.GetAllSections(sections);
    sections.sort(CSimpleIniA::Entry::LoadOrder());
    bool anyFluid = false;
    for (const auto& s : sections) {
        if (!*s.pItem) continue;
        names_.emplace_back(s.pItem);
        for (const char* key : kFluidKeys) anyFluid = anyFluid || ini_.GetValue(s.pItem, key, nullptr) != nullptr;
    }
    if (names_.empty()) problem_ = named + " holds no refrigerants" + builtIn;
    // Another kind of profile file (a specification, say) has sections, but
    // none with a critical temperature.
    else if (!anyFluid) {
        names_.clear();
        ini_.Reset();
        problem_ = named + " is not a refrigerant data file (no section has a refrigerant's entries)" + builtIn;
    }
}

bool RefrigFile::HasSection(const std::string& name) const {
    return !name.empty() && ini_.SectionExists(name.c_str());
}

}  // namespace velmora
