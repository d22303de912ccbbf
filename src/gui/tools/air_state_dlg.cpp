/*
 * Sets up the moist air state tool: a default point built from "25/17" at standard atmosphere, the
 * pressure and temperature accessors, and opening an AirStateBox on the current item. Each setter
 * rebuilds the whole state from a dry/wet bulb text at a pressure.
 */
#include "gui/tools/air_state_dlg.h"

#include <QWidget>

#include "common/constants.h"
#include "gui/tools/air_state_box.h"
#include "psy/air_state.h"
#include "psy/air_state_rows.h"

namespace velmora::gui {
namespace {

constexpr double kDefaultPressure = kStandardAtmosphere;
// Relative humidity used when the text gives no wet bulb.
constexpr double kTextRh = 0.5;
const char* const kDefaultTemperature = "25/17";
const char* const kFallbackTemperature = "24/17";

}  // namespace

AirStateDlg::AirStateDlg(QObject* parent, const QString& name) : AirConDlg(parent, name) {
    Caption = tr("Moist Air State");
    temperatureText_ = kDefaultTemperature;
    AirStateRec s;
    SetStateFromText(kDefaultTemperature, s, kDefaultPressure, kTextRh);
    auto point = std::make_unique<PsyPoint>(s, "Node", 1, "Air");
    Point = point.get();
    DefaultItem = std::move(point);
    SetItemName(tr("Moist Air"));
    RowUnits = AirStateDefaultRowUnits();
    ReadSettings();
}

double AirStateDlg::Pressure() const { return Point->State.pa; }

// The state is rebuilt from the last temperature text, so a state solved from other properties is
// replaced.
void AirStateDlg::SetPressure(double kPa) { setState(temperatureText_, kPa); }

// Read from the state rather than from temperatureText_, with one decimal.
QString AirStateDlg::Temperature() const { return QString::fromStdString(FormatDbWb(Point->State, "%0.1f")); }

void AirStateDlg::SetTemperature(const QString& text) { setState(text, Point->State.pa); }

// Text that does not parse falls back to "24/17" at the same pressure, and that fallback replaces
// the stored text.
void AirStateDlg::setState(const QString& text, double kPa) {
    temperatureText_ = text;
    AirStateRec s;
    try {
        SetStateFromText(text.toStdString(), s, kPa, kTextRh);
    } catch (const std::exception&) {
        temperatureText_ = kFallbackTemperature;
        SetStateFromText(kFallbackTemperature, s, kPa, kTextRh);
    }
    Point->State = s;
}

int AirStateDlg::Execute(AirconItem* item, int left, int top) {
    Prepare(item, left, top);
    auto* box = new AirStateBox(qobject_cast<QWidget*>(parent()));
    box->Item = CurrentItem;
    box->SetPressureEditable(EditPressure);
    return ShowBox(box);
}

AirStateBox* AirStateDlg::Box() const {
    return CurrentItem ? static_cast<AirStateBox*>(static_cast<AirConBox*>(CurrentItem->Box)) : nullptr;
}

void AirStateDlg::LoadRowUnits() {
    AirConDlg::LoadRowUnits();
    // A stored index outside its row's list of units (a setting from another
    // version) falls back to the row's reference unit.
    for (int r = rowPressure; r < kAirStateRowCount && r < static_cast<int>(RowUnits.size()); ++r)
        if (RowUnits[r] < 0 || RowUnits[r] >= UnitsCount(AirStateRowDefinition(r).unitsType)) RowUnits[r] = 0;
}

}  // namespace velmora::gui
