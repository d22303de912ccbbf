#pragma once
// The cooling duty dialog: sensible duty, total duty and sensible heat ratio
// kept consistent, with a marker beside the duty that an edited ratio keeps.
#include "calc/duty_calc.h"
#include "gui/dialogs/calc_dialog.h"

class QLabel;

namespace velmora::gui {

class DutyForm : public CalcDialog {
    Q_OBJECT
public:
    explicit DutyForm(QWidget* parent = nullptr);

    // Loads the dialog: total and sensible duty, kW.
    void SetDuty(double total, double sensible);
    // The same from a calculator the caller loaded.
    void Load(const DutyCalc& calc);
    const DutyCalc& Calc() const { return calc_; }

protected:
    void ShowValues() override;

private:
    // The user committed a value in the field's edit.
    void onDutyCommitted(DutyField field, FmtEdit* e);

    DutyCalc calc_;
    FmtEdit *sensibleEdit_, *totalEdit_, *ratioEdit_;
    QLabel *sensibleHeldMarker_, *totalHeldMarker_;  // beside the duty that an edited ratio keeps
};

}  // namespace velmora::gui
