#pragma once
// The refrigerant selection dialog: the refrigerants of the data file, the
// saturated vapour state as a temperature and a pressure that follow each
// other, and a read-out of the chosen refrigerant's properties. The dialog's
// calculator holds the chosen refrigerant; the caller takes it on OK.
#include "calc/refrig_calc.h"
#include "gui/dialogs/calc_dialog.h"

class QLabel;
class QListWidget;
class QPlainTextEdit;

namespace velmora {
class RefrigLib;
}

namespace velmora::gui {

class RefrigTypeForm : public CalcDialog {
    Q_OBJECT
public:
    explicit RefrigTypeForm(const RefrigLib& lib, QWidget* parent = nullptr);

    // Loads the suction temperature, °C; the pressure follows.
    void Init(double temperature);
    // The same from a calculator the caller loaded.
    void Load(const RefrigCalc& calc);
    const RefrigCalc& Calc() const { return calc_; }

protected:
    void ShowValues() override;
    void showEvent(QShowEvent* e) override;

private:
    void chooseRefrigerant();
    void onTemperatureCommitted();
    void onPressureCommitted();
    void fillList();
    void showReadout();
    void updatePressureRange();

    const RefrigLib& lib_;
    RefrigCalc calc_;
    QListWidget* refrigerantList_;
    FmtEdit *temperatureEdit_, *pressureEdit_;
    QPlainTextEdit* readout_;  // the chosen refrigerant's properties
    QLabel* heading_;           // "Saturated Vapor State", naming the dew point for a blend
};

}  // namespace velmora::gui
