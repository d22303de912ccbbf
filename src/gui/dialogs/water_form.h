#pragma once
// The chilled water dialog: inlet and outlet temperature and water flow
// against the duty they carry, with a steel pipe size for the flow.
#include "calc/pipe_table.h"
#include "calc/water_calc.h"
#include "gui/dialogs/calc_dialog.h"

class QCheckBox;
class QComboBox;
class QToolButton;

namespace velmora::gui {

class WaterForm : public CalcDialog {
    Q_OBJECT
public:
    // pipeTablePath: "SteelPipe.ini"; a missing table leaves the size list empty.
    explicit WaterForm(const QString& pipeTablePath, QWidget* parent = nullptr);

    // Loads the dialog (°C, °C, l/s) and chooses the pipe for the flow.
    void SetWater(double Twi, double Two, double mw);
    // The same from a calculator the caller loaded.
    void Load(const WaterCalc& calc);
    const WaterCalc& Calc() const { return calc_; }

    // Every exit runs its handler, changed or not.
    void TwiEdExit() { edit(WaterField::Twi, TwiEd); }
    void TwoEdExit() { edit(WaterField::Two, TwoEd); }
    void mwEdExit() { edit(WaterField::mw, mwEd); }
    void SpeedButton1Click();
    void CBDutyClick();

    FmtEdit *TwiEd, *TwoEd, *mwEd;
    QComboBox* ComboBox1;  // the pipe sizes, in the table's order
    QToolButton* SpeedButton1;
    QCheckBox* CBDuty;

protected:
    void ShowValues() override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void edit(WaterField field, FmtEdit* e);
    void choosePipe(double mw);

    WaterCalc calc_;
    PipeTable pipes_;
};

}  // namespace velmora::gui
