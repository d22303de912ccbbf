/*
 * Stores one edit's unit choice in two setting groups, SI under the section and IP under the
 * section name plus "IP". kNoChoice marks an entry that was never saved.
 */
#include "gui/widgets/units_choice_settings.h"

#include "gui/widgets/fmt_edit.h"

namespace velmora::gui {
namespace {
constexpr int kNoChoice = -1;
}

UnitsChoiceSettings::UnitsChoiceSettings(const QString& section, SettingsStore store)
    : si_(section, kNoChoice, store), ip_(section + "IP", kNoChoice, store) {}

void UnitsChoiceSettings::Load(CustomEdit* edit, const QString& key, int siDefault) const {
    edit->SetUnitsValueIn(UnitSystem::SI, si_.Entry(key).ValueOr(siDefault));
    // An IP entry still at kNoChoice leaves the edit's IP units as they are, while SI falls back
    // to siDefault.
    if (const int ip = ip_.Entry(key).Value(); ip != kNoChoice) edit->SetUnitsValueIn(UnitSystem::IP, ip);
}

void UnitsChoiceSettings::Save(const CustomEdit* edit, const QString& key) const {
    si_.Entry(key).SetValue(edit->UnitsValueIn(UnitSystem::SI));
    ip_.Entry(key).SetValue(edit->UnitsValueIn(UnitSystem::IP));
}

}  // namespace velmora::gui
