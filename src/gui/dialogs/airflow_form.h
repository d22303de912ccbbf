#pragma once
// The airflow dialog: the coil airflow as inlet and outlet volume flow, mass
// flow, face velocity or mass flux; editing one recomputes the other four at
// the densities and face area fixed when the dialog was loaded.
#include "calc/airflow_calc.h"
#include "gui/dialogs/calc_dialog.h"

namespace velmora::gui {

class AirflowForm : public CalcDialog {
    Q_OBJECT
public:
    explicit AirflowForm(QWidget* parent = nullptr);

    // Loads the dialog (m³/s, m³/s, kg/s, m/s); the densities and the face
    // area follow from these.
    void SetFlows(double Qai, double Qao, double ma, double Vx);
    // The same from a calculator the caller loaded.
    void Load(const AirflowCalc& calc);
    const AirflowCalc& Calc() const { return calc_; }

protected:
    void ShowValues() override;

private:
    static constexpr int kFieldCount = 5;
    FmtEdit* edit(AirflowField f) const { return edits_[static_cast<int>(f)]; }
    // The user committed a value in one of the five edits.
    void onFlowCommitted(AirflowField field);
    AirflowCalc calc_;
    FmtEdit* edits_[kFieldCount];
};

}  // namespace velmora::gui
