#include "gui/dialogs/alt_barom_form.h"

#include <QGridLayout>
#include <QSettings>
#include <QShowEvent>
#include <QStyle>
#include <QToolButton>

#include "common/constants.h"
#include "gui/dialogs/select_location_form.h"
#include "gui/platform/settings_store.h"
#include "gui/widgets/fmt_edit.h"
#include "units/number_text.h"

namespace velmora::gui {
namespace {
// The suite's shared section: every program of the maker shows the same site.
constexpr const char* kSection = "Barometer";
}  // namespace

AltBaromForm::AltBaromForm(PickerSource picker, QWidget* parent)
    : CalcDialog(parent, {"AltBaromForm", NavigationKind::Dialog, false, true, kSection}), picker_(std::move(picker)) {
    setWindowTitle(tr("Barometer"));
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    edPa = AddEdit({"edPa", tr("Pressure"), utPressureBar, "%0.3f", "101.325", BaromCalc::kMinPressure,
                    BaromCalc::kMaxPressure});
    edAlt = AddEdit({"edAlt", tr("Altitude"), utAltitude, "%0.1f", "0.0", BaromCalc::kMinAltitude,
                     BaromCalc::kMaxAltitude});
    SpeedButton1 = new QToolButton(this);
    SpeedButton1->setObjectName("SpeedButton1");
    QIcon find = QIcon::fromTheme("edit-find");
    SpeedButton1->setIcon(find.isNull() ? style()->standardIcon(QStyle::SP_FileDialogContentsView) : find);
    SpeedButton1->setToolTip(tr("Search for Location"));
    SpeedButton1->setFocusPolicy(Qt::NoFocus);
    Body()->addWidget(SpeedButton1, 1, 3);
    ToolButton1->setToolTip(tr("Return pressure to calling program"));
    setMinimumWidth(360);  // room for a place name and its design state in the status line

    OnExit(edPa, [this] { edPaExit(); });
    OnExit(edAlt, [this] { edAltExit(); });
    connect(SpeedButton1, &QToolButton::clicked, this, [this] { Run([this] { SpeedButton1Click(); }); });
    RememberUnits(edPa, "Pressure units", 0);
    RememberUnits(edAlt, "Altitude units", 0);
    FinishCreation();

    auto s = UnitsSettings();
    lastLocation_ = s->value(QString(kSection) + "/LastLocation").toString();
    double P = kStandardAtmosphere;
    TryTextToFloat(s->value(QString(kSection) + "/Pressure").toString().toStdString(), P);
    Run([&] { calc_.SetPressure(P); });
    ShowValues();
}

std::unique_ptr<QSettings> AltBaromForm::UnitsSettings() const { return OpenCommonSettings(); }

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
    if (!e->spontaneous()) FormActivate();
}

void AltBaromForm::FormActivate() {
    calc_.Activate();
    ShowValues();
    if (picker_) picker_();  // made now, so the first search opens at once
}

void AltBaromForm::edPaExit() {
    calc_.EditPressure(NumberIn(edPa));
    ShowValues();
}

void AltBaromForm::edAltExit() {
    calc_.EditAltitude(NumberIn(edAlt));
    ShowValues();
}

void AltBaromForm::SpeedButton1Click() {
    SelectLocationForm* picker = picker_ ? picker_() : nullptr;
    if (!picker) return;
    picker->SetLastLocation(lastLocation_);
    // The kept picker belongs to the main window; while it runs it is this
    // dialog's, so that it opens over it and hands the focus back to it.
    struct Borrowed {
        QWidget* picker;
        QWidget* home;
        ~Borrowed() { picker->setParent(home, picker->windowFlags()); }
    } borrowed{picker, picker->parentWidget()};
    picker->setParent(this, picker->windowFlags());
    const int result = picker->Execute();
    if (result != QDialog::Accepted || !picker->HasLocation()) return;
    const Location& place = picker->ChosenLocation();
    calc_.TakePlace(place.Name, place.Altitude, {place.CoolingDB, place.CoolingWB});
    lastLocation_ = picker->ResultText();
    ShowValues();
}

void AltBaromForm::ShowValues() {
    edPa->SetValue(calc_.Pressure());
    edAlt->SetValue(calc_.Altitude());
    SetStatus(QString::fromStdString(calc_.Status()));
}

void AltBaromForm::Closing() {
    auto s = UnitsSettings();
    s->setValue(QString(kSection) + "/LastLocation", lastLocation_);
    s->setValue(QString(kSection) + "/Pressure", QString::fromStdString(FloatToText(calc_.Pressure(), 17)));
    s->setValue(QString(kSection) + "/Altitude", QString::fromStdString(FloatToText(calc_.Altitude(), 17)));
}

}  // namespace velmora::gui
