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

    void QsEdExit() { edit(DutyField::Qs, QsEd); }
    void QtEdExit() { edit(DutyField::Qt, QtEd); }
    void SHREdExit() { edit(DutyField::SHR, SHREd); }

    FmtEdit *QsEd, *QtEd, *SHREd;
    QLabel *Image1, *Image2;  // beside QsEd and QtEd: the held duty

protected:
    void ShowValues() override;

private:
    void edit(DutyField field, FmtEdit* e);
    DutyCalc calc_;
};

}  // namespace velmora::gui
