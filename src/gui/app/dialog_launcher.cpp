#include "gui/app/dialog_launcher.h"

#include "gui/document/spec_document.h"
#include "gui/app/spec_panel.h"
#include "gui/dialogs/airflow_form.h"
#include "gui/dialogs/alt_barom_form.h"
#include "gui/dialogs/duty_form.h"
#include "gui/dialogs/refrig_type_form.h"
#include "gui/dialogs/select_location_form.h"
#include "gui/dialogs/water_form.h"
#include "gui/platform/messages.h"
#include "gui/platform/settings_store.h"
#include "refrig/refrig_lib.h"
#include "spec/spec_accepts.h"

namespace velmora::gui {

DialogLauncher::DialogLauncher(JobList& jobs, SpecPanel* panel, QWidget* window)
    : QObject(window), jobs_(jobs), window_(window) {
    setObjectName("DialogLauncher");
    connect(panel, &SpecPanel::buttonClicked, this, [this](SpecField f) {
        if (Serves(f)) Guarded([&] { open(f); }, window_);
    });
}

bool DialogLauncher::Serves(SpecField f) {
    return f == SpecField::Barometer || f == SpecField::AirFlow || f == SpecField::TotalDuty ||
           f == SpecField::WaterIn;
}

void DialogLauncher::open(SpecField f) {
    switch (f) {
    case SpecField::Barometer: openBarometer(); break;
    case SpecField::AirFlow: openAirflow(); break;
    case SpecField::TotalDuty: openDuty(); break;
    case SpecField::WaterIn: openCoolant(); break;
    default: break;
    }
}

SelectLocationForm* DialogLauncher::LocationPicker() {
    if (!picker_) picker_ = new SelectLocationForm(AppFolders().SharedFilesFolder, window_, UserLocationsFolder());
    return picker_;
}

void DialogLauncher::openBarometer() {
    AltBaromForm dlg([this] { return LocationPicker(); }, window_);
    dlg.Load(BaromCalcFor(doc().Spec()));
    dlg.AcceptAction = [&] {
        doc().Apply(tr("Barometer"), [&](Specification& s) { return AcceptBarometer(s, dlg.Calc()); });
    };
    dlg.Execute();
}

void DialogLauncher::openAirflow() {
    AirflowForm dlg(window_);
    dlg.Load(AirflowCalcFor(doc().Spec()));
    dlg.AcceptAction = [&] {
        doc().Apply(tr("Airflow"), [&](Specification& s) { return AcceptAirflow(s, dlg.Calc()); });
    };
    dlg.Execute();
}

void DialogLauncher::openDuty() {
    DutyForm dlg(window_);
    dlg.Load(DutyCalcFor(doc().Spec()));
    dlg.AcceptAction = [&] { doc().Apply(tr("Duty"), [&](Specification& s) { return AcceptDuty(s, dlg.Calc()); }); };
    dlg.Execute();
}

void DialogLauncher::openCoolant() {
    if (doc().Spec().Coolant == coolChilledWater) {
        WaterForm dlg(AppFolders().SharedFilesFolder + "SteelPipe.ini", window_);
        dlg.Load(WaterCalcFor(doc().Spec()));
        dlg.AcceptAction = [&] {
            doc().Apply(tr("Water"), [&](Specification& s) { return AcceptWater(s, dlg.Calc()); });
        };
        dlg.Execute();
        return;
    }
    const RefrigLib& lib = doc().refrigLib();
    RefrigTypeForm dlg(lib, window_);
    dlg.Load(RefrigCalcFor(doc().Spec(), lib));
    dlg.AcceptAction = [&] {
        doc().Apply(tr("Refrigerant"), [&](Specification& s) { return AcceptRefrigerant(s, dlg.Calc()); });
    };
    dlg.Execute();
}

}  // namespace velmora::gui
