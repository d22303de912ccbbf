#include "gui/platform/unit_system_setting.h"

#include <QSettings>

#include "gui/platform/settings_store.h"

namespace velmora::gui {
namespace {

constexpr const char* kKey = "Units/System";

}  // namespace

UnitSystemSetting& UnitSystemSetting::Instance() {
    static UnitSystemSetting* setting = new UnitSystemSetting;  // lives as long as the program
    return *setting;
}

void UnitSystemSetting::SetSystem(UnitSystem system) {
    OpenCommonSettings()->setValue(kKey, QString(UnitSystemName(system)));
    UseForSession(system);
}

void UnitSystemSetting::UseForSession(UnitSystem system) {
    if (system == system_) return;
    system_ = system;
    emit systemChanged(system);
}

void UnitSystemSetting::Load() {
    const auto stored = UnitSystemFromName(OpenCommonSettings()->value(kKey).toString().toStdString());
    SetSystem(stored.value_or(UnitSystem::SI));
}

void UnitSystemSetting::ResetFieldUnits() { emit fieldUnitsReset(system_); }

}  // namespace velmora::gui
