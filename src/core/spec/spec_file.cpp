#include "spec/spec_file.h"

#include <SimpleIni.h>

#include "common/errors.h"
#include "common/profile.h"
#include "common/safe_file.h"
#include "psy/air_state.h"
#include "refrig/refrig_lib.h"
#include "spec/spec_profile.h"
#include "units/number_text.h"

namespace velmora {
namespace {

// Loads the profile file; a missing file is an empty profile. A file that is
// not text in any profile sense is an error.
bool loadProfile(CSimpleIniA& ini, const std::string& path) { return LoadSpecProfile(ini, path); }

TAirStateRec readState(const CSimpleIniA& ini, const std::string& path, const char* section, const char* key,
                       const char* def, double P) {
    const char* v = ini.GetValue(section, key, nullptr);
    const std::string text = v ? v : def;
    TAirStateRec r;
    try {
        SetStateFromText(text, r, P, 0.5);
    } catch (const ConversionError& e) {
        throw FileError(path + ": the entry \"" + key + "\" of [" + section + "] is not an air state (" + e.what() +
                        ")...");
    }
    return r;
}

std::string f3(double v) { return FormatFloat("%0.3f", v); }

}  // namespace

void WriteSpecFile(const TSpecification& s, const TRefrigLib& /*lib*/, const std::string& path) {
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
    put("Ambient", "Pressure", f3(s.BP));
    put("Ambient", "Altitude", f3(s.SiteAltitude));
    put("Ambient", "Temperature", FormatDbWb(s.Ambient, "%0.2f"));
    put("Room", "Set Point", FormatDbWb(s.SetPoint, "%0.2f"));
    put("Room", "Sensible Load", f3(s.Qs));
    put("Room", "Total Load", f3(s.Qt));
    put("Room", "Massflow", f3(s.ma));
    put("Room", "Supply Air", FormatDbWb(s.OffCoil, "%0.2f"));
    put("Fresh Air", "Massflow", f3(s.FreshAir * s.ma));
    put("Fresh Air", "Fraction", f3(s.FreshAir));
    put("Coil", "Inlet Airflow", f3(s.Qai));
    put("Coil", "Inlet Temperature", FormatDbWb(s.OnCoil, "%0.2f"));
    put("Coil", "Outlet Temperature", FormatDbWb(s.OffCoil, "%0.2f"));
    put("Coil", "ADP", FormatFloat("%0.2f", s.ADP.db));
    put("Coil", "BF", f3(s.BF));
    put("Coil", "Coil Type", s.Coolant == coolDirectExpansion ? "Direct Expansion" : "Chilled Water");
    put("Coil", "Sensible Duty", f3(s.Qs));
    put("Coil", "Total Duty", f3(s.Qt));
    put("Water", "Supply Temperature", f3(s.Twi));
    put("Water", "DT", f3(s.Two - s.Twi));
    put("Water", "Flow", f3(s.mw));
    put("Refrigerant", "Type", s.Refrigerant);
    put("Refrigerant", "Suction", f3(s.Suction));
    put("Refrigerant", "Pressure", f3(s.SuctionPressure));

    std::string saved;
    if (ini.Save(saved) < 0) throw FileError(failure);
    // One blank line between sections, as a profile file usually has.
    std::string text;
    for (char c : saved) {
        if (c == '\n' && text.size() >= 2 && text[text.size() - 1] == '\n' && text[text.size() - 2] == '\n') continue;
        text += c;
    }
    SafeWriteFile(path, text);
}

void ReadSpecFile(TSpecification& spec, TRefrigLib& lib, const std::string& path, std::vector<std::string>* warnings) {
    CSimpleIniA ini;
    loadProfile(ini, path);
    TSpecification s = spec;
    s.BP = ProfileReadFloat(ini, "Ambient", "Pressure", 101.325);
    s.SiteAltitude = Altitude(s.BP);
    s.Qai = ProfileReadFloat(ini, "Coil", "Inlet AirFlow", 10.0);
    s.FreshAir = ProfileReadFloat(ini, "Fresh Air", "Fraction", 0.12);
    const double adp = ProfileReadFloat(ini, "Coil", "ADP", 9.0);
    SetState(s.ADP, s.BP, adp, adp, 0);
    s.BF = ProfileReadFloat(ini, "Coil", "BF", 0.15);
    s.Qt = ProfileReadFloat(ini, "Coil", "Total Duty", s.Qt);
    s.Twi = ProfileReadFloat(ini, "Water", "Supply Temperature", 6.0);
    s.Ambient = readState(ini, path, "Ambient", "Temperature", "32/21", s.BP);
    {
        const char* v = ini.GetValue("Room", "Set Point", nullptr);
        if (v) s.SetPoint = readState(ini, path, "Room", "Set Point", "", s.BP);
        else SetState(s.SetPoint, s.BP, 22.5, 0.5, 3);
    }
    s.OnCoil = readState(ini, path, "Coil", "Inlet Temperature", "25/17", s.BP);
    s.OffCoil = readState(ini, path, "Coil", "Outlet Temperature", "13/12", s.BP);
    const char* type = ini.GetValue("Refrigerant", "Type", "R22");
    s.Refrigerant = type;
    s.Suction = ProfileReadFloat(ini, "Refrigerant", "Suction", 6.0);
    s.SuctionPressure = ProfileReadFloat(ini, "Refrigerant", "Pressure", 602.608);
    s.Calculate();
    lib.Select(s.Refrigerant);
    if (warnings && !lib.IsAvailable(s.Refrigerant)) warnings->push_back(path + ": " + lib.UnknownNameWarning(s.Refrigerant));
    spec = s;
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
    return x;
}

}  // namespace velmora
