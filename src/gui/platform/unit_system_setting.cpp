#include "gui/platform/setting_entry.h"
#include "gui/platform/unit_system_setting.h"

#include "gui/platform/settings_store.h"

namespace velmora::gui {
namespace {

// Shared by the suite, so that the tool programs follow the window.
const SettingEntry<QString> kSystemSetting{"Units", "System", QString(), SettingsStore::Common};

}  // namespace

UnitSystemSetting& UnitSystemSetting::Instance() {
    static UnitSystemSetting* setting = new UnitSystemSetting;  // lives as long as the program
    return *setting;
}

void UnitSystemSetting::SetSystem(UnitSystem system) {
    kSystemSetting.SetValue(QString(UnitSystemName(system)));
    UseForSession(system);
}

void UnitSystemSetting::UseForSession(UnitSystem system) {
    if (system == system_) return;
    system_ = system;
    emit systemChanged(system);
}

void UnitSystemSetting::Load() {
    const auto stored = UnitSystemFromName(kSystemSetting.Value().toStdString());
    SetSystem(stored.value_or(UnitSystem::SI));
}

void UnitSystemSetting::ResetFieldUnits() { emit fieldUnitsReset(system_); }

}  // namespace velmora::gui
