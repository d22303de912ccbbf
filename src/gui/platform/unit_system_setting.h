#pragma once
// The unit system the window shows values in (SI or IP): one setting for
// every field, panel, dialog and tool window, kept in the suite's shared
// settings so that the tool programs follow it too. Widgets watch it and
// convert themselves; nothing else needs to be told.
#include <QObject>

#include "units/unit_system.h"

namespace velmora::gui {

class UnitSystemSetting : public QObject {
    Q_OBJECT
public:
    static UnitSystemSetting& Instance();

    UnitSystem System() const { return system_; }
    // Switches and remembers the system; every watcher converts at once.
    void SetSystem(UnitSystem system);
    // Switches without remembering: a batch program that prints in a system
    // of its own leaves the user's choice alone.
    void UseForSession(UnitSystem system);
    // Reads the remembered system (SI when none); call once at start-up.
    void Load();
    // Asks every field to drop the units chosen for it in the current system.
    void ResetFieldUnits();

signals:
    void systemChanged(velmora::UnitSystem system);
    void fieldUnitsReset(velmora::UnitSystem system);

private:
    UnitSystemSetting() = default;
    UnitSystem system_ = UnitSystem::SI;
};

}  // namespace velmora::gui
