/*
 * Runs the barometer dialog: a pressure edit and an altitude edit bound to a BaromCalc, plus a
 * find button that borrows the shared location picker. Editing either value sends it to the
 * calculator, and ShowValues writes both back with a status line. The last location text, pressure
 * and altitude live in the shared Barometer settings section. The location and pressure are read
 * at the end of the constructor, and all three are written in Closing, which runs on any result.
 */
#include "gui/dialogs/alt_barom_form.h"

#include <QGridLayout>
#include <QShowEvent>
#include <QStyle>
#include <QToolButton>

#include "common/constants.h"
#include "gui/dialogs/select_location_form.h"
#include "gui/platform/setting_entry.h"
#include "gui/platform/unit_system_setting.h"
#include "gui/platform/settings_store.h"
#include "gui/widgets/fmt_edit.h"
#include "units/number_text.h"

namespace velmora::gui {
namespace {
// The suite's shared section: every program of the maker shows the same site.
constexpr const char* kSection = "Barometer";
// With nothing stored, these give no location, the standard atmosphere and zero altitude, all kept
// in the common store.
const SettingEntry<QString> kLastLocation{kSection, "LastLocation", QString(), SettingsStore::Common};
const SettingEntry<double> kLastPressure{kSection, "Pressure", kStandardAtmosphere, SettingsStore::Common};
const SettingEntry<double> kLastAltitude{kSection, "Altitude", 0, SettingsStore::Common};
}  // namespace

// Dialog-style key navigation, no size restored, a toolbar, and units remembered under the shared
// section in the common store.
AltBaromForm::AltBaromForm(PickerSource picker, QWidget* parent)
    : CalcDialog(parent, {"AltBaromForm", NavigationKind::Dialog, false, true, kSection, SettingsStore::Common}),
      picker_(std::move(picker)) {
    setWindowTitle(tr("Barometer"));
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    pressureEdit_ = AddEdit({"pressureEdit", tr("Pressure"), utPressureBar, "%0.3f", "101.325",
                             BaromCalc::kMinPressure, BaromCalc::kMaxPressure});
    altitudeEdit_ = AddEdit({"altitudeEdit", tr("Altitude"), utAltitude, "%0.1f", "0.0", BaromCalc::kMinAltitude,
                             BaromCalc::kMaxAltitude});
    auto* findButton = new QToolButton(this);
    findButton->setObjectName("findPlaceButton");
    QIcon find = QIcon::fromTheme("edit-find");
    findButton->setIcon(find.isNull() ? style()->standardIcon(QStyle::SP_FileDialogContentsView) : find);
    findButton->setToolTip(tr("Search for Location"));
    findButton->setFocusPolicy(Qt::NoFocus);
    // Row 1, column 3 puts the button beside the altitude row, past its units label in column 2.
    Body()->addWidget(findButton, 1, 3);
    AcceptButton()->setToolTip(tr("Return pressure to calling program"));
    setMinimumWidth(360);  // room for a place name and its design state in the status line

    OnCommitted(pressureEdit_, [this] { onPressureCommitted(); });
    OnCommitted(altitudeEdit_, [this] { onAltitudeCommitted(); });
    // findPlace runs inside Run, so an error from the picker or the calculator shows the error box
    // instead of leaving the slot.
    connect(findButton, &QToolButton::clicked, this, [this] { Run([this] { findPlace(); }); });
    RememberUnits(pressureEdit_, "Pressure units", 0);
    RememberUnits(altitudeEdit_, "Altitude units", 0);
    // FinishCreation loads the remembered units before ShowValues below writes the stored values
    // into the edits.
    FinishCreation();

    lastLocation_ = kLastLocation.Value();
    // A stored pressure the calculator refuses shows the error box, and construction still goes on
    // to display whatever calc_ holds.
    Run([&] { calc_.SetPressure(kLastPressure.Value()); });
    ShowValues();
}

void AltBaromForm::SetPressure(double P) {
    calc_.SetPressure(P);
    ShowValues();
}

void AltBaromForm::SetAltitude(double z) {
    calc_.SetAltitude(z);
    ShowValues();
}

void AltBaromForm::Load(const BaromCalc& calc) {
    calc_ = calc;
    ShowValues();
}

void AltBaromForm::showEvent(QShowEvent* e) {
    CalcDialog::showEvent(e);
    // Spontaneous show events come from the window system; only the program's own show activates
    // the calculator and builds the picker ahead of the first search.
    if (e->spontaneous()) return;
    calc_.Activate();
    ShowValues();
    if (picker_) picker_();  // made now, so the first search opens at once
}

void AltBaromForm::onPressureCommitted() {
    calc_.EditPressure(NumberIn(pressureEdit_));
    ShowValues();
}

void AltBaromForm::onAltitudeCommitted() {
    calc_.EditAltitude(NumberIn(altitudeEdit_));
    ShowValues();
}

void AltBaromForm::findPlace() {
    // With no source, or a source returning null, the button does nothing.
    SelectLocationForm* picker = picker_ ? picker_() : nullptr;
    if (!picker) return;
    picker->SetLastLocation(lastLocation_);
    // The kept picker belongs to the main window; while it runs it is this
    // dialog's, so that it opens over it and hands the focus back to it.
    struct Borrowed {
        QWidget* picker;
        QWidget* home;
        // The destructor returns the picker to its own parent on every exit path, including an
        // exception from Execute. Passing its windowFlags back keeps it a separate window, because
        // setParent alone would reset the flags.
        ~Borrowed() { picker->setParent(home, picker->windowFlags()); }
    } borrowed{picker, picker->parentWidget()};
    picker->setParent(this, picker->windowFlags());
    const int result = picker->Execute();
    // A cancelled search, or one without a location, leaves the calculator and lastLocation_
    // unchanged.
    if (result != QDialog::Accepted || !picker->HasLocation()) return;
    const Location& place = picker->ChosenLocation();
    lastLocation_ = picker->ResultText();
    calc_.TakePlace(place.Name, place.Altitude, {place.CoolingDB, place.CoolingWB}, lastLocation_.toStdString(),
                    picker->IsAllDatabases() ? std::string() : picker->DatabaseName().toStdString());
    ShowValues();
}

void AltBaromForm::ShowValues() {
    pressureEdit_->SetValue(calc_.Pressure());
    altitudeEdit_->SetValue(calc_.Altitude());
    // The status text follows the current unit system setting.
    SetStatus(QString::fromStdString(calc_.Status(UnitSystemSetting::Instance().System())));
}

void AltBaromForm::Closing() {
    kLastLocation.SetValue(lastLocation_);
    kLastPressure.SetValue(calc_.Pressure());
    kLastAltitude.SetValue(calc_.Altitude());
}

}  // namespace velmora::gui
