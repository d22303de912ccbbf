#pragma once
// What a window keeps to open the moist air state tool for one of its air
// states: load it with Pressure and Temperature, Execute, and
// on 1 (accepted) read Temperature (or State) back.
#include <QString>

#include "gui/tools/aircon_dlg.h"
#include "psy/psy_point.h"

namespace velmora::gui {

class AirStateBox;

class AirStateDlg : public AirConDlg {
    Q_OBJECT
public:
    explicit AirStateDlg(QObject* parent = nullptr, const QString& name = QStringLiteral("AirStateDlg"));

    // Barometric pressure, kPa. Writing it rebuilds the state from the
    // temperature text at the new pressure.
    double Pressure() const;
    void SetPressure(double kPa);
    // "db/wb" with one decimal (°C). Writing it rebuilds the state from the
    // text at the current pressure (a dry bulb alone: 50 % relative
    // humidity); an unusable text gives 24/17.
    QString Temperature() const;
    void SetTemperature(const QString& text);
    // The whole state, for callers that want more than one decimal.
    const AirStateRec& State() const { return Point->State; }
    void SetState(const AirStateRec& state) { Point->State = state; }

    // Shows the tool for item (none: its own default point). Returns 1
    // when the user accepted a valid state in a modal showing, 2 when
    // cancelled, 0 for a window left open on its own.
    int Execute(AirconItem* item = nullptr, int left = kNoFormPosition, int top = kNoFormPosition);
    // The window of the current modeless showing, if any.
    AirStateBox* Box() const;

    bool EditPressure = true;
    PsyPoint* Point;

protected:
    void LoadRowUnits() override;

private:
    // The state of a "db/wb" text at kPa; an unusable text gives 24/17.
    void setState(const QString& text, double kPa);

    QString temperatureText_;  // as last given, for a change of pressure
};

}  // namespace velmora::gui
