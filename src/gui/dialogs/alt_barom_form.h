#pragma once
// The barometer and altitude dialog: site pressure and altitude following
// each other, or the altitude and the cooling design conditions of a place
// taken from the location picker.
#include <QString>
#include <functional>

#include "calc/barom_calc.h"
#include "gui/dialogs/calc_dialog.h"

namespace velmora::gui {

class SelectLocationForm;

class AltBaromForm : public CalcDialog {
    Q_OBJECT
public:
    // The picker is the program's one picker, made on first use and kept.
    using PickerSource = std::function<SelectLocationForm*()>;
    explicit AltBaromForm(PickerSource picker, QWidget* parent = nullptr);

    // The pressure (kPa) and its altitude.
    void SetPressure(double P);
    // The altitude (m) and its pressure.
    void SetAltitude(double z);
    // The same from a calculator the caller loaded.
    void Load(const BaromCalc& calc);
    const BaromCalc& Calc() const { return calc_; }
    // The picker's result text of the last place accepted, shared with the
    // other programs of the suite.
    QString LastLocation() const { return lastLocation_; }

protected:
    void ShowValues() override;
    void Closing() override;
    void showEvent(QShowEvent* e) override;

private:
    void onPressureCommitted();
    void onAltitudeCommitted();
    // The find button: a place from the picker gives the altitude and,
    // where it has them, the design conditions.
    void findPlace();

    PickerSource picker_;
    BaromCalc calc_;
    QString lastLocation_;
    FmtEdit *pressureEdit_, *altitudeEdit_;
};

}  // namespace velmora::gui
