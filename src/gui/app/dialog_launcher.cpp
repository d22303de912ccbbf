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

namespace {
// Runs a side dialog already loaded from the specification; its Accept
// applies accept(specification, the dialog's calculator) as one undo step.
template <typename Dialog, typename Accept>
void runDialog(SpecDocument& doc, Dialog& dlg, const QString& step, Accept accept) {
    dlg.AcceptAction = [&] { doc.Apply(step, [&](Specification& s) { return accept(s, dlg.Calc()); }); };
    dlg.Execute();
}
}  // namespace

void DialogLauncher::openBarometer() {
    AltBaromForm dlg([this] { return LocationPicker(); }, window_);
    dlg.Load(BaromCalcFor(doc().Spec()));
    runDialog(doc(), dlg, tr("Barometer"), AcceptBarometer);
}

void DialogLauncher::openAirflow() {
    AirflowForm dlg(window_);
    dlg.Load(AirflowCalcFor(doc().Spec()));
    runDialog(doc(), dlg, tr("Airflow"), AcceptAirflow);
}

void DialogLauncher::openDuty() {
    DutyForm dlg(window_);
    dlg.Load(DutyCalcFor(doc().Spec()));
    runDialog(doc(), dlg, tr("Duty"), AcceptDuty);
}

void DialogLauncher::openCoolant() {
    if (doc().Spec().Coolant == coolChilledWater) {
        WaterForm dlg(AppFolders().SharedFilesFolder + "SteelPipe.ini", window_);
        dlg.Load(WaterCalcFor(doc().Spec()));
        runDialog(doc(), dlg, tr("Water"), AcceptWater);
        return;
    }
    const RefrigLib& lib = doc().refrigLib();
    RefrigTypeForm dlg(lib, window_);
    dlg.Load(RefrigCalcFor(doc().Spec(), lib));
    runDialog(doc(), dlg, tr("Refrigerant"), AcceptRefrigerant);
}

}  // namespace velmora::gui
