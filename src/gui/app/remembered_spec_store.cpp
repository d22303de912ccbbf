#include "gui/app/remembered_spec_store.h"

#include "gui/platform/settings_store.h"

namespace velmora::gui {
namespace {
constexpr const char* kSection = "Specification";

std::string readText(const char* key, const std::string& def) {
    return ReadString(kSection, key, QString::fromStdString(def)).toStdString();
}
void writeText(const char* key, const std::string& v) { WriteString(kSection, key, QString::fromStdString(v)); }
}  // namespace

RememberedSpec ReadRememberedSpec() {
    RememberedSpec r;
    r.BP = ReadFloat(kSection, "BP", r.BP);
    r.Ambient = readText("Ambient", r.Ambient);
    r.SetPoint = readText("SetPoint", r.SetPoint);
    r.Qai = ReadFloat(kSection, "Qai", r.Qai);
    r.FreshAir = ReadFloat(kSection, "FreshAir", r.FreshAir);
    r.adp = ReadFloat(kSection, "adp", r.adp);
    r.bf = ReadFloat(kSection, "bf", r.bf);
    r.OnCoil = readText("OnCoil", r.OnCoil);
    r.OffCoil = readText("OffCoil", r.OffCoil);
    r.Qt = ReadFloat(kSection, "Qt", r.Qt);
    r.twi = ReadFloat(kSection, "twi", r.twi);
    r.two = ReadFloat(kSection, "two", r.two);
    r.mw = ReadFloat(kSection, "mw", r.mw);
    return r;
}

void WriteRememberedSpec(const RememberedSpec& r) {
    WriteFloat(kSection, "BP", r.BP);
    writeText("Ambient", r.Ambient);
    writeText("SetPoint", r.SetPoint);
    WriteFloat(kSection, "Qai", r.Qai);
    WriteFloat(kSection, "FreshAir", r.FreshAir);
    WriteFloat(kSection, "adp", r.adp);
    WriteFloat(kSection, "bf", r.bf);
    writeText("OnCoil", r.OnCoil);
    writeText("OffCoil", r.OffCoil);
    WriteFloat(kSection, "Qt", r.Qt);
    WriteFloat(kSection, "twi", r.twi);
    WriteFloat(kSection, "two", r.two);
    WriteFloat(kSection, "mw", r.mw);
}

}  // namespace velmora::gui
