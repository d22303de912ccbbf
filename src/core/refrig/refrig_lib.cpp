/*
 * Builds the refrigerant library from the data file. RefrigFile reads and parses the file, then
 * each section is read into a RefrigData that starts as a copy of the built-in R22. Scalars and
 * texts a section leaves out therefore keep R22's values. A constant that is not a number within
 * its span drops the whole file, while a coefficient list that fails to convert is only recorded
 * against that list. Lookups go by the upper-cased section name, and the built-in R22 answers for
 * "R22" when the file has no such section.
 */
#include "refrig/refrig_lib.h"

#include <SimpleIni.h>

#include <algorithm>
#include <cctype>
#include <climits>

#include "common/errors.h"
#include "common/profile.h"
#include "units/entry_number.h"
#include "common/text_util.h"
#include "refrig/refrig_file.h"
#include "units/number_text.h"

namespace velmora {
namespace {

// A bad entry is quoted in messages up to this length.
constexpr size_t kShownEntryLength = 40;
// A classic list key that a section leaves out counts as this many zeros.
constexpr const char* kMissingList = "0,0,0,0,0,0,0,0,0,0";

// Returns def when the entry is absent, does not convert, or lies outside the int32 range.
int32_t readInt(const CSimpleIniA& ini, const char* section, const char* key, int32_t def) {
    const char* v = ini.GetValue(section, key, nullptr);
    if (!v) return def;
    try {
        const long long n = TextToInt(v);
        // n is held as long long, so an entry such as 3000000000 fails this test and gives def
        // instead of wrapping in the cast below.
        if (n < INT32_MIN || n > INT32_MAX) return def;
        return static_cast<int32_t>(n);
    } catch (const ConversionError&) {
        return def;
    }
}

// Only an absent key gives def; an entry that is present is taken as written, so an empty entry
// replaces the default with an empty string.
std::string readText(const CSimpleIniA& ini, const char* section, const char* key, const std::string& def) {
    const char* v = ini.GetValue(section, key, nullptr);
    return v ? std::string(v) : def;
}

// Converts the first N numbers of text; returns the problem, or empty. A
// list that does not convert is left all zeros.
template <size_t N>
std::string parseList(const std::string& text, const std::string& where, std::array<double, N>& out) {
    // Zero-filling first makes every early return below leave the list all zeros, as promised.
    out.fill(0);
    std::vector<std::string> parts;
    size_t start = 0;
    // Collects at most N+1 pieces and never splits the text beyond them. For N = 3 and "1,2,3,4,5"
    // the parts are 1, 2, 3 and "4", and "5" is never looked at; surplus numbers are ignored, not
    // an error.
    while (parts.size() <= N) {
        const auto p = text.find(',', start);
        parts.push_back(Trim(text.substr(start, p == std::string::npos ? std::string::npos : p - start)));
        if (p == std::string::npos) break;
        start = p + 1;
    }
    // Too few pieces is the only count error. An empty text still gives one empty piece, so for N
    // = 3 it reports "1 numbers where 3 are needed".
    if (parts.size() < N)
        return where + std::to_string(parts.size()) + " numbers where " + std::to_string(N) + " are needed...";
    // Converting into a scratch array keeps a failure partway through from leaving out half
    // filled.
    std::array<double, N> values{};
    for (size_t i = 0; i < N; ++i) {
        if (!TryTextToFloat(parts[i], values[i])) {
            // Quotes at most kShownEntryLength characters of the bad entry and marks a cut with
            // "...".
            std::string shown = parts[i].substr(0, kShownEntryLength);
            if (shown.size() < parts[i].size()) shown += "...";
            return where + "'" + shown + "' is not a valid floating point value...";
        }
    }
    out = values;
    return {};
}

// Bundles what each of the 23 list reads needs. errors is indexed by RefrigList, and an empty
// string there means the list converted.
struct SectionReader {
    const CSimpleIniA& ini;
    const std::string& file;
    const char* section;
    std::array<std::string, kRefrigListCount>& errors;

    std::string where(const char* key) const {
        return "The refrigerant data file " + file + ", refrigerant " + section + ", list " + key + ": ";
    }
    // A classic list: missing counts as zeros.
    template <size_t N>
    void list(RefrigList id, const char* key, std::array<double, N>& out) const {
        // An absent key reads as kMissingList. Its ten zeros cover the longest classic list (ic,
        // eight numbers), so a missing list becomes all zeros, not R22's coefficients.
        errors[id] = parseList(readText(ini, section, key, kMissingList), where(key), out);
    }
    // A reduced-temperature list: missing leaves the classic form in charge.
    template <size_t N>
    void optionalList(RefrigList id, const char* key, std::optional<std::array<double, N>>& out) const {
        // An absent key returns before out is touched, so the optional stays empty and the classic
        // form serves.
        const char* v = ini.GetValue(section, key, nullptr);
        if (!v) return;
        std::array<double, N> values{};
        // out is set even when parsing failed, to zeros. errors[id] then holds the problem, and
        // require() throws before those zeros are used.
        errors[id] = parseList(v, where(key), values);
        out = values;
    }
};

// The physical span of the temperatures and of the positive constants of a
// refrigerant's entry: anything beyond is no refrigerant.
constexpr InputRange kFluidTemperatureRange{-273.15, 1000.0, false};  // °C
constexpr InputRange kFluidPositiveRange{0.0, 1e6, true};            // kPa, kg/m³, kg/kmol

// A constant of the section: a missing entry keeps the built-in value; one
// that is present must be a number within its span, else FileError naming
// the file, the refrigerant and the entry.
double readConstant(const CSimpleIniA& ini, const std::string& file, const char* section, const char* key, double def,
                    const InputRange& range) {
    const char* v = ini.GetValue(section, key, nullptr);
    // A blank entry counts as missing and keeps the built-in value.
    if (!v || Trim(v).empty()) return def;
    const std::string where = "The refrigerant data file " + file + ", refrigerant " + section + ", entry " + key;
    // ReadEntryNumber yields either a value or an error text. The FileError thrown here ends this
    // section's read, and the library constructor turns it into the file's status.
    const EntryNumber n = ReadEntryNumber(v, where);
    if (!n.value) throw FileError(n.error + "...");
    if (!range.Contains(*n.value)) throw FileError(RangeMessage(*n.value, range, where, "") + "...");
    return *n.value;
}

// Constants may throw and abandon the section. List problems are collected into errors and handed
// to the Refrigerant, so a bad list fails only the properties that use it.
std::unique_ptr<const Refrigerant> readSection(const CSimpleIniA& ini, const std::string& file, const char* s) {
    RefrigData d = BuiltInR22();
    std::array<std::string, kRefrigListCount> errors{};
    d.InternalNumber = readInt(ini, s, "InternalNumber", d.InternalNumber);
    d.RNumber = readText(ini, s, "RNumber", d.RNumber);
    d.Formula = readText(ini, s, "Formula", d.Formula);
    d.ChemicalName = readText(ini, s, "ChemicalName", d.ChemicalName);
    d.CASNumber = readText(ini, s, "CASNumber", d.CASNumber);
    d.Components = readInt(ini, s, "Components", d.Components);
    d.RefState = readText(ini, s, "RefState", d.RefState);
    d.SourceFile = readText(ini, s, "SourceFile", d.SourceFile);
    d.FluidType = readText(ini, s, "FluidType", d.FluidType);
    d.TCrit = readConstant(ini, file, s, "TCrit", d.TCrit, kFluidTemperatureRange);
    d.PCrit = readConstant(ini, file, s, "PCrit", d.PCrit, kFluidPositiveRange);
    d.DCrit = readConstant(ini, file, s, "DCrit", d.DCrit, kFluidPositiveRange);
    d.wm = readConstant(ini, file, s, "wm", d.wm, kFluidPositiveRange);
    d.TTrip = readConstant(ini, file, s, "TTrip", d.TTrip, kFluidTemperatureRange);
    d.TBoil = readConstant(ini, file, s, "TBoil", d.TBoil, kFluidTemperatureRange);
    d.TMax = readConstant(ini, file, s, "TMax", d.TMax, kFluidTemperatureRange);
    d.TMin = readConstant(ini, file, s, "TMin", d.TMin, kFluidTemperatureRange);
    // A list that does not convert fails only the operations that use it.
    const SectionReader r{ini, file, s, errors};
    r.list(rlDp, "dp", d.dp);
    r.list(rlBp, "bp", d.bp);
    r.list(rlLh, "lh", d.lh);
    r.list(rlTh, "th", d.th);
    r.list(rlVh, "vh", d.vh);
    r.list(rlSh, "sh", d.sh);
    r.list(rlVv, "vv", d.vv);
    r.list(rlSv, "sv", d.sv);
    r.list(rlIc, "ic", d.ic);
    r.list(rlSc, "sc", d.sc);
    r.list(rlLv, "lv", d.lv);
    r.list(rlCl, "cl", d.cl);
    r.list(rlCv, "cv", d.cv);
    r.list(rlUl, "ul", d.ul);
    r.list(rlUv, "uv", d.uv);
    r.list(rlKl, "kl", d.kl);
    r.list(rlKv, "kv", d.kv);
    r.optionalList(rlDpx, "dpx", d.dpx);
    r.optionalList(rlBpx, "bpx", d.bpx);
    r.optionalList(rlLhx, "lhx", d.lhx);
    r.optionalList(rlVhx, "vhx", d.vhx);
    r.optionalList(rlLvx, "lvx", d.lvx);
    r.optionalList(rlVvx, "vvx", d.vvx);
    return std::make_unique<const Refrigerant>(std::move(d), std::move(errors));
}

// The cast to unsigned char keeps std::toupper from receiving a negative char value.
std::string upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

}  // namespace

// A function-local static is built once, on first use, with initialisation that C++11 makes
// thread-safe. Every caller shares it.
const RefrigData& BuiltInR22() {
    static const RefrigData data;
    return data;
}

RefrigLib::RefrigLib(std::string dataFile)
    : file_(std::move(dataFile)), builtIn_(std::make_unique<const Refrigerant>(BuiltInR22())) {
    // RefrigFile does not throw. When the file cannot serve, it has no section names, so the loop
    // does nothing and problem_ carries its sentence.
    const RefrigFile source(file_);
    problem_ = source.Problem();
    for (const std::string& name : source.SectionNames()) {
        // Sections differing only in case share one upper-cased key. The first in file order is
        // kept, and later ones are neither read nor listed.
        if (fluids_.count(upper(name))) continue;  // the first of sections that differ only in case
        try {
            fluids_[upper(name)] = readSection(source.Profile(), file_, name.c_str());
        } catch (const FileError& e) {
            // Only the first failing constant's message is kept. Later sections are still read,
            // only to be discarded below.
            if (problem_.empty()) problem_ = std::string(e.what()) + " Only the built-in R22 is available...";
            continue;
        }
        names_.push_back(name);
    }
    // A bad constant makes the whole file suspect: none of it is used, and
    // the data file's status names the entry.
    if (!problem_.empty()) {
        // After any problem the library holds no file refrigerants at all, and find() can answer
        // only with the built-in R22.
        fluids_.clear();
        names_.clear();
    }
    // RefrigNames() is sorted ignoring case; stable_sort keeps file order among names that compare
    // equal.
    std::stable_sort(names_.begin(), names_.end(),
                     [](const std::string& a, const std::string& b) { return LessIgnoreCase(a, b); });
}

RefrigLib::~RefrigLib() = default;

// The file's section is tried first, so a file that has an R22 section overrides the built-in one.
const Refrigerant* RefrigLib::find(const std::string& name) const {
    if (const auto it = fluids_.find(upper(name)); it != fluids_.end()) return it->second.get();
    if (EqualsIgnoreCase(name, BuiltInR22().RNumber)) return builtIn_.get();
    return nullptr;
}

const Refrigerant& RefrigLib::Fluid(const std::string& name) const {
    if (const Refrigerant* f = find(name)) return *f;
    const std::string why = problem_.empty() ? "" : " (no refrigerant data file could be read)";
    throw CalcError("unknown refrigerant " + name + why + "...");
}

const Refrigerant& RefrigLib::FluidOrR22(const std::string& name) const {
    const Refrigerant* f = find(name);
    // The second find always succeeds: it returns the file's R22 if there is one, else builtIn_,
    // which "R22" always matches.
    return f ? *f : *find(BuiltInR22().RNumber);
}

// names_ is empty after a file problem, so then every name resolves to "R22".
std::string RefrigLib::ResolvedName(const std::string& name) const {
    for (const std::string& n : names_)
        if (EqualsIgnoreCase(n, name)) return n;
    return BuiltInR22().RNumber;
}

// Unlike IsAvailable, this ignores the built-in R22.
bool RefrigLib::Contains(const std::string& name) const { return fluids_.count(upper(name)) != 0; }

bool RefrigLib::IsAvailable(const std::string& name) const { return find(name) != nullptr; }

const std::string& RefrigLib::DataFileStatus() const { return problem_; }

std::string RefrigLib::UnknownNameWarning(const std::string& name) const {
    const std::string why = problem_.empty() ? "" : " (no refrigerant data file could be read)";
    // An empty name gets its own wording rather than "unknown refrigerant" with a blank name.
    if (name.empty()) return "no refrigerant named" + why + ": using R22 for the calculation...";
    return "unknown refrigerant " + name + why + ": using R22 for the calculation; the name " + name +
           " is kept in the file...";
}

}  // namespace velmora
