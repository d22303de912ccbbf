#include "spec/spec_file.h"

#include <SimpleIni.h>

#include <cmath>
#include <optional>

#include "common/errors.h"
#include "common/profile.h"
#include "common/safe_file.h"
#include "psy/air_state.h"
#include "common/constants.h"
#include "refrig/refrig_lib.h"
#include "spec/spec_profile.h"
#include "spec/suction_state.h"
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

AirStateRec readState(const CSimpleIniA& ini, const std::string& path, const char* section, const char* key,
                       const char* def, double P) {
    const char* v = ini.GetValue(section, key, nullptr);
    const std::string text = v ? v : def;
    AirStateRec r;
    int32_t status = psyOk;
    try {
        SetStateFromText(text, r, P, 0.5, &status);
    } catch (const ConversionError& e) {
        throw FileError(path + ": " + entryName(section, key) + " is not an air state (" + e.what() + ")...");
    }
    const std::string why = status != psyOk ? PsyStatusText(status) : WhyNotReal(r);
    if (!why.empty()) throw FileError(path + ": " + entryName(section, key) + " is not a real air state (" + why + ")...");
    return r;
}

// A number entry with the edits' range: missing or empty takes the default,
// anything else must be a number within the range.
double readNumber(const CSimpleIniA& ini, const std::string& path, const char* section, const char* key, double def,
                  const InputRange& range, const char* unit) {
    const double v = ProfileReadFloat(ini, section, key, def);
    if (!range.Contains(v))
        throw FileError(path + ": " + entryName(section, key) + " (" + FloatToText(v, 6) + unit + ") must lie " +
                        (range.loOpen ? "above " : "from ") + FloatToText(range.lo) +
                        (range.loOpen ? " and up to " : " to ") + FloatToText(range.hi) + unit + "...");
    return v;
}

double readFinite(const CSimpleIniA& ini, const std::string& path, const char* section, const char* key, double def) {
    const double v = ProfileReadFloat(ini, section, key, def);
    if (!std::isfinite(v)) throw FileError(path + ": " + entryName(section, key) + " is not a finite number...");
    return v;
}

std::string f3(double v) { return FormatFloat("%0.3f", v); }
// A calculated value that has no number (a zero divisor) is written empty.
std::string result3(std::optional<double> v) { return v && std::isfinite(*v) ? f3(*v) : std::string(); }
// An input the reader takes back: as many decimals as reproduce it.
std::string input(double v, int decimals) { return PreciseFixed(v, decimals); }
std::string inputState(const AirStateRec& st) { return input(st.db, 2) + "/" + input(st.wb, 2); }

constexpr const char* kProjectSection = "Project";
struct ProjectKey {
    const char* key;
    std::string ProjectInfo::*field;
};
const ProjectKey kProjectKeys[] = {{"Name", &ProjectInfo::Name},     {"Number", &ProjectInfo::Number},
                                   {"Comments", &ProjectInfo::Comments}, {"Date", &ProjectInfo::Date},
                                   {"Author", &ProjectInfo::Author}, {"Company", &ProjectInfo::Company}};

// A job without project data leaves no [Project] entries of ours behind;
// entries of the section we do not know stay.
void writeProject(CSimpleIniA& ini, const ProjectInfo& p, const std::string& failure) {
    for (const ProjectKey& k : kProjectKeys) {
        if (p.Empty()) {
            ini.Delete(kProjectSection, k.key, true);
        } else if (ini.SetValue(kProjectSection, k.key, EscapeProfileText(p.*k.field).c_str()) < 0) {
            throw FileError(failure);
        }
    }
}

ProjectInfo readProject(const CSimpleIniA& ini, const std::string& path) {
    ProjectInfo p;
    for (const ProjectKey& k : kProjectKeys)
        p.*k.field = UnescapeProfileText(ini.GetValue(kProjectSection, k.key, ""));
    try {
        return NormalizedProject(p);
    } catch (const ConversionError& e) {
        throw FileError(path + ": " + entryName(kProjectSection, "Date") + " is not a date (" + e.what() + ")");
    }
}

}  // namespace

void WriteSpecFile(const Specification& s, const RefrigLib& lib, const std::string& path) {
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

    writeProject(ini, s.Project, failure);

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
    SafeWriteFile(path, text);
}

std::vector<SpecProblem> ReadSpecFile(Specification& spec, const RefrigLib& lib, const std::string& path,
                                      std::vector<std::string>* warnings) {
    CSimpleIniA ini;
    loadProfile(ini, path);
    Specification s = spec;
    s.BP = readNumber(ini, path, "Ambient", "Pressure", kStandardAtmosphere, kPressureRange, " kPa");
    s.SiteAltitude = Altitude(s.BP);
    s.Qai = readNumber(ini, path, "Coil", "Inlet AirFlow", 10.0, kAirflowRange, " m³/s");
    s.FreshAir = readNumber(ini, path, "Fresh Air", "Fraction", 0.12, kFractionRange, "");
    const double adp = readNumber(ini, path, "Coil", "ADP", 9.0, kADPRange, " °C");
    if (SetState(s.ADP, s.BP, adp, adp, pairDbWb) != psyOk)
        throw FileError(path + ": " + entryName("Coil", "ADP") + " is no saturated state at this pressure...");
    s.BF = readNumber(ini, path, "Coil", "BF", 0.15, kFractionRange, "");
    s.Qt = readFinite(ini, path, "Coil", "Total Duty", s.Qt);
    s.Twi = readNumber(ini, path, "Water", "Supply Temperature", 6.0, kCoolantTempRange, " °C");
    s.Ambient = readState(ini, path, "Ambient", "Temperature", "32/21", s.BP);
    if (ini.GetValue("Room", "Set Point", nullptr)) s.SetPoint = readState(ini, path, "Room", "Set Point", "", s.BP);
    else SetState(s.SetPoint, s.BP, 22.5, 0.5, pairDbRh);
    s.OnCoil = readState(ini, path, "Coil", "Inlet Temperature", "25/17", s.BP);
    s.OffCoil = readState(ini, path, "Coil", "Outlet Temperature", "13/12", s.BP);
    const char* type = ini.GetValue("Refrigerant", "Type", "R22");
    s.Refrigerant = type;
    s.Suction = readFinite(ini, path, "Refrigerant", "Suction", 6.0);
    s.Project = readProject(ini, path);
    s.Calculate();
    if (warnings && !lib.IsAvailable(s.Refrigerant)) warnings->push_back(path + ": " + lib.UnknownNameWarning(s.Refrigerant));
    spec = s;
    return CheckSpecification(spec);
}

SpecFileExtras ReadSpecFileExtras(const std::string& path) {
    CSimpleIniA ini;
    SpecFileExtras x;
    if (!loadProfile(ini, path)) return x;
    if (const char* t = ini.GetValue("Coil", "Coil Type", nullptr)) {
        const std::string type = t;
        if (type == "Direct Expansion") x.coolant = coolDirectExpansion;
        else if (type == "Chilled Water") x.coolant = coolChilledWater;
    }
    if (const char* d = ini.GetValue("Water", "DT", nullptr)) {
        double v;
        if (TryTextToFloat(d, v) && v != 0) x.dt = v;
    }
    if (const char* h = ini.GetValue("Coil", "Airflow Held", nullptr)) {
        if (std::string(h) == kYes) x.airflowHeld = true;
        else if (std::string(h) == kNo) x.airflowHeld = false;
    }
    return x;
}

Specification LoadSpecFile(const RefrigLib& lib, const std::string& path, std::vector<std::string>* warnings) {
    Specification s;
    s.NewSpecification();
    const SpecFileExtras extras = ReadSpecFileExtras(path);
    ReadSpecFile(s, lib, path, warnings);
    if (extras.coolant) s.Coolant = *extras.coolant;
    if (extras.dt) {
        s.Two = s.Twi + *extras.dt;
        s.CalcDuties();
    }
    if (extras.airflowHeld) s.AirflowHeld = *extras.airflowHeld;
    return s;
}

}  // namespace velmora
