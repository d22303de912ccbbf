#pragma once
// The unit a user chose for each field of a window, kept for each unit
// system: the SI choices in the section, the IP choices in the section with
// "IP" after its name, so that switching systems between two runs restores
// each system's own choice.
#include <QString>

#include "gui/platform/setting_entry.h"

namespace velmora::gui {

class CustomEdit;

class UnitsChoiceSettings {
public:
    explicit UnitsChoiceSettings(const QString& section, SettingsStore store = SettingsStore::Program);

    // Gives the edit its remembered units (siDefault in SI when none).
    void Load(CustomEdit* edit, const QString& key, int siDefault) const;
    void Save(const CustomEdit* edit, const QString& key) const;

private:
    SettingGroup<int> si_;
    SettingGroup<int> ip_;
};

}  // namespace velmora::gui
