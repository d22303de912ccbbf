#include "spec/spec_file.h"

#include <SimpleIni.h>

#include <cmath>
#include <optional>

#include "common/errors.h"
#include "common/profile.h"
#include "common/safe_file.h"
#include "common/text_util.h"
#include "psy/air_state.h"
#include "common/constants.h"
#include "refrig/refrig_lib.h"
#include "spec/spec_profile.h"
#include "spec/suction_state.h"
#include "units/entry_number.h"
#include "units/number_text.h"

namespace velmora {
namespace {
constexpr const char* kYes = "Yes";
constexpr const char* kNo = "No";
}  // namespace
namespace {

// Loads the profile file; a missing file is an empty profile. A file that is
// not text in any profile sense is an error.
bool loadProfile(CSimpleIniA& ini, const std::string& path) { return LoadSpecProfile(ini, path); }

std::string entryName(const char* section, const char* key) {
    return std::string("the entry \"") + key + "\" of [" + section + "]";
}

// Any finite number: a result the file carries for its readers.
constexpr InputRange kAnyEntry{-kLargestEntry, kLargestEntry, false};

// An entry's text, or nothing when it is missing or blank (a sparse file is
// legal: such an entry takes its default).
std::optional<std::string> entryText(const CSimpleIniA& ini, const char* section, const char* key) {
    const char* v = ini.GetValue(section, key, nullptr);
    if (!v) return std::nullopt;
    const std::string text = Trim(v);
    if (text.empty()) return std::nullopt;
    return text;
}

AirStateRec readState(const CSimpleIniA& ini, const std::string& path, const char* section, const char* key,
                       const char* def, double P, std::vector<std::string>* warnings) {
    const std::string text = entryText(ini, section, key).value_or(def);
    AirStateRec r;
    int32_t status = psyOk;
    std::string note;
    try {
        note = SetStateFromText(text, r, P, 0.5, &status);
    } catch (const ConversionError& e) {
        throw FileError(path + ": " + entryName(section, key) + " is not an air state (" + e.what() + ")...");
    }
    const std::string why = status != psyOk ? PsyStatusText(status) : WhyNotReal(r);
    if (!why.empty()) throw FileError(path + ": " + entryName(section, key) + " is not a real air state (" + why + ")...");
    if (!note.empty() && warnings) warnings->push_back(path + ": " + entryName(section, key) + " " + text + ": " + note);
    return r;
}

// A number entry: missing or blank takes the default; anything else must be a
// number under the entry rule, within the range.
double readNumber(const CSimpleIniA& ini, const std::string& path, const char* section, const char* key, double def,
                  const InputRange& range, const char* unit) {
    const auto text = entryText(ini, section, key);
    if (!text) return def;
    const EntryNumber n = ReadEntryNumber(*text, entryName(section, key));
    if (!n.value) throw FileError(path + ": " + n.error + "...");
    if (!range.Contains(*n.value))
        throw FileError(path + ": " + RangeMessage(*n.value, range, entryName(section, key), unit) + "...");
    return *n.value;
}

std::string f3(double v) { return FormatFloat("%0.3f", v); }
// A calculated value that has no number (a zero divisor) is written empty.
std::string result3(std::optional<double> v) { return v && std::isfinite(*v) ? f3(*v) : std::string(); }
// An input the reader takes back: as many decimals as reproduce it.
std::string input(double v, int decimals) { return PreciseFixed(v, decimals); }
std::string inputState(const AirStateRec& st) { return input(st.db, 2) + "/" + input(st.wb, 2); }

// Free-text sections: one entry per member, escaped so that any text
// survives. A section whose members are all empty leaves no entries of ours
// behind; entries of the section we do not know stay.
template <typename Info>
struct TextKey {
    const char* key;
    std::string Info::*field;
};

constexpr const char* kProjectSection = "Project";
const TextKey<ProjectInfo> kProjectKeys[] = {
    {"Name", &ProjectInfo::Name},         {"Number", &ProjectInfo::Number}, {"Comments", &ProjectInfo::Comments},
    {"Date", &ProjectInfo::Date},         {"Author", &ProjectInfo::Author}, {"Company", &ProjectInfo::Company}};

constexpr const char* kSiteSection = "Site";
const TextKey<SiteInfo> kSiteKeys[] = {
    {"Place", &SiteInfo::Place}, {"Database", &SiteInfo::Database}, {"Outdoor Source", &SiteInfo::OutdoorSource}};

template <typename Info, size_t N>
void writeText(CSimpleIniA& ini, const char* section, const TextKey<Info> (&keys)[N], const Info& info,
               const std::string& failure) {
    for (const TextKey<Info>& k : keys) {
        if (info.Empty()) {
            ini.Delete(section, k.key, true);
        } else if (ini.SetValue(section, k.key, EscapeProfileText(info.*k.field).c_str()) < 0) {
            throw FileError(failure);
        }
    }
}

template <typename Info, size_t N>
Info readText(const CSimpleIniA& ini, const char* section, const TextKey<Info> (&keys)[N]) {
    Info info;
    for (const TextKey<Info>& k : keys) info.*k.field = UnescapeProfileText(ini.GetValue(section, k.key, ""));
    return info;
}

ProjectInfo readProject(const CSimpleIniA& ini, const std::string& path) {
    try {
        return NormalizedProject(readText(ini, kProjectSection, kProjectKeys));
    } catch (const ConversionError& e) {
        throw FileError(path + ": " + entryName(kProjectSection, "Date") + " is not a date (" + e.what() + ")");
    }
}

}  // namespace

std::string SpecFileText(const Specification& s, const RefrigLib& lib, const std::string& path) {
    const std::string failure = "Unable to write to " + path;
    CSimpleIniA ini;
    ini.SetUnicode(true);
    ini.SetSpaces(false);
    try {
        loadProfile(ini, path);  // keep what we do not write ourselves
    } catch (const FileError&) {
        ini.Reset();             // an unreadable old file is replaced whole
        ini.SetUnicode(true);
        ini.SetSpaces(false);
    }
    auto put = [&](const char* section, const char* key, const std::string& value) {
        if (ini.SetValue(section, key, value.c_str()) < 0) throw FileError(failure);
    };
    // The inputs that loading takes back carry the decimals they need to give
    // the same results again; the results are written as the report shows them.
    put("Ambient", "Pressure", input(s.BP, 3));
    put("Ambient", "Altitude", f3(s.SiteAltitude));
    put("Ambient", "Temperature", inputState(s.Ambient));
    put("Room", "Set Point", inputState(s.SetPoint));
    put("Room", "Sensible Load", result3(s.Qs));
    put("Room", "Total Load", result3(s.Qt));
    put("Room", "Massflow", result3(s.ma));
    put("Room", "Supply Air", FormatDbWb(s.OffCoil, "%0.2f"));
    put("Fresh Air", "Massflow", result3(s.FreshAir * s.ma));
    put("Fresh Air", "Fraction", input(s.FreshAir, 3));
    put("Coil", "Inlet Airflow", input(s.Qai, 3));
    put("Coil", "Inlet Temperature", inputState(s.OnCoil));
    put("Coil", "Outlet Temperature", inputState(s.OffCoil));
    put("Coil", "ADP", input(s.ADP.db, 2));
    put("Coil", "BF", input(s.BF, 3));
    put("Coil", "Coil Type", s.Coolant == coolDirectExpansion ? "Direct Expansion" : "Chilled Water");
    put("Coil", "Airflow Held", s.AirflowHeld ? kYes : kNo);
    put("Coil", "Sensible Duty", result3(s.Qs));
    put("Coil", "Total Duty", result3(s.Qt));
    put("Water", "Supply Temperature", input(s.Twi, 3));
    put("Water", "DT", input(s.Two - s.Twi, 3));
    put("Water", "Flow", result3(s.mw));
    put("Refrigerant", "Type", s.Refrigerant);
    put("Refrigerant", "Suction", input(s.Suction, 3));
    // Written for readers of the file; loading derives it again.
    const std::optional<double> suctionPressure = SuctionOf(s, lib).pressure;
    put("Refrigerant", "Pressure", suctionPressure ? f3(*suctionPressure) : std::string());

    writeText(ini, kProjectSection, kProjectKeys, s.Project, failure);
    writeText(ini, kSiteSection, kSiteKeys, s.Site, failure);

    std::string saved;
    if (ini.Save(saved) < 0) throw FileError(failure);
    // A comment after the last entry belongs to no entry: the profile drops
    // it, so it is carried over here.
    saved += TrailingSpecComment(path);
    // One blank line between sections, as a profile file usually has.
    std::string text;
    for (char c : saved) {
        if (c == '\n' && text.size() >= 2 && text[text.size() - 1] == '\n' && text[text.size() - 2] == '\n') continue;
        text += c;
    }
    return text;
}

void WriteSpecFile(const Specification& s, const RefrigLib& lib, const std::string& path) {
    SafeWriteFile(path, SpecFileText(s, lib, path));
}

void CreateSpecFile(const Specification& s, const RefrigLib& lib, const std::string& path) {
    SafeCreateFile(path, SpecFileText(s, lib, path));
}

namespace {

// The inputs of a loaded profile into spec (all or nothing), and recalculated.
void readInputs(const CSimpleIniA& ini, Specification& spec, const RefrigLib& lib, const std::string& path,
                std::vector<std::string>* warnings) {
    Specification s = spec;
    s.BP = readNumber(ini, path, "Ambient", "Pressure", kStandardAtmosphere, kPressureRange, " kPa");
    s.SiteAltitude = Altitude(s.BP);
    s.Qai = readNumber(ini, path, "Coil", "Inlet AirFlow", 10.0, kAirflowRange, " m³/s");
    s.FreshAir = readNumber(ini, path, "Fresh Air", "Fraction", 0.12, kFractionRange, "");
    const double adp = readNumber(ini, path, "Coil", "ADP", 9.0, kADPRange, " °C");
    if (SetState(s.ADP, s.BP, adp, adp, pairDbWb) != psyOk)
        throw FileError(path + ": " + entryName("Coil", "ADP") + " is no saturated state at this pressure...");
    s.BF = readNumber(ini, path, "Coil", "BF", 0.15, kFractionRange, "");
    s.Qt = readNumber(ini, path, "Coil", "Total Duty", s.Qt, kAnyEntry, " kW");
    s.Twi = readNumber(ini, path, "Water", "Supply Temperature", 6.0, kCoolantTempRange, " °C");
    s.Ambient = readState(ini, path, "Ambient", "Temperature", "32/21", s.BP, warnings);
    if (entryText(ini, "Room", "Set Point")) s.SetPoint = readState(ini, path, "Room", "Set Point", "", s.BP, warnings);
    else SetState(s.SetPoint, s.BP, 22.5, 0.5, pairDbRh);
    s.OnCoil = readState(ini, path, "Coil", "Inlet Temperature", "25/17", s.BP, warnings);
    s.OffCoil = readState(ini, path, "Coil", "Outlet Temperature", "13/12", s.BP, warnings);
    const char* type = ini.GetValue("Refrigerant", "Type", "R22");
    s.Refrigerant = type;
    s.Suction = readNumber(ini, path, "Refrigerant", "Suction", 6.0, kCoolantTempRange, " °C");
    s.Project = readProject(ini, path);
    s.Site = readText(ini, kSiteSection, kSiteKeys);
    s.Calculate();
    if (warnings && !lib.IsAvailable(s.Refrigerant)) warnings->push_back(path + ": " + lib.UnknownNameWarning(s.Refrigerant));
    spec = s;
}

SpecFileExtras extrasOf(const CSimpleIniA& ini, const std::string& path) {
    SpecFileExtras x;
    if (const char* t = ini.GetValue("Coil", "Coil Type", nullptr)) {
        const std::string type = t;
        if (type == "Direct Expansion") x.coolant = coolDirectExpansion;
        else if (type == "Chilled Water") x.coolant = coolChilledWater;
    }
    if (const auto d = entryText(ini, "Water", "DT")) {
        const EntryNumber n = ReadEntryNumber(*d, entryName("Water", "DT"));
        if (!n.value) throw FileError(path + ": " + n.error + "...");
        if (*n.value != 0) x.dt = *n.value;
    }
    if (const char* h = ini.GetValue("Coil", "Airflow Held", nullptr)) {
        if (std::string(h) == kYes) x.airflowHeld = true;
        else if (std::string(h) == kNo) x.airflowHeld = false;
    }
    return x;
}

}  // namespace

std::vector<SpecProblem> ReadSpecFile(Specification& spec, const RefrigLib& lib, const std::string& path,
                                      std::vector<std::string>* warnings) {
    CSimpleIniA ini;
    loadProfile(ini, path);
    readInputs(ini, spec, lib, path, warnings);
    return CheckSpecification(spec);
}

SpecFileExtras ReadSpecFileExtras(const std::string& path) {
    CSimpleIniA ini;
    if (!loadProfile(ini, path)) return {};
    return extrasOf(ini, path);
}

Specification LoadSpecFile(const RefrigLib& lib, const std::string& path, std::vector<std::string>* warnings) {
    // The file is read once for its inputs and its extras.
    CSimpleIniA ini;
    loadProfile(ini, path);
    Specification s;
    s.NewSpecification();
    const SpecFileExtras extras = extrasOf(ini, path);
    readInputs(ini, s, lib, path, warnings);
    if (extras.coolant) s.Coolant = *extras.coolant;
    if (extras.dt) {
        s.Two = s.Twi + *extras.dt;
        s.CalcDuties();
    }
    if (extras.airflowHeld) s.AirflowHeld = *extras.airflowHeld;
    return s;
}

}  // namespace velmora
