#pragma once
// The chilled water dialog: inlet and outlet temperature and water flow
// against the duty they carry, with a steel pipe size for the flow.
#include "calc/pipe_table.h"
#include "calc/water_calc.h"
#include "gui/dialogs/calc_dialog.h"

class QCheckBox;
class QComboBox;
class QLabel;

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

protected:
    void ShowValues() override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    // The user committed a value in the field's edit; every commit counts,
    // changed or not.
    void onWaterCommitted(WaterField field, FmtEdit* e);
    // The size button: the pipe for the flow shown.
    void sizePipe();
    void onModifyDutyToggled(bool modify);
    void choosePipe(double mw);
    // The sizes by DN in SI; in IP by NPS with the DN beside it.
    void showPipeNames();

    WaterCalc calc_;
    PipeTable pipes_;
    FmtEdit *inletEdit_, *outletEdit_, *flowEdit_;
    QComboBox* pipeSizeBox_;  // the pipe sizes, in the table's order
    QLabel* pipeCaption_;
    QCheckBox* modifyDutyBox_;
};

}  // namespace velmora::gui
