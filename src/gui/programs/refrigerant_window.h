#pragma once
// The refrigerant properties program's window: pick a refrigerant, give a
// saturation temperature or pressure, read its properties.
#include <QMainWindow>
#include <functional>

#include "calc/refrig_calc.h"

class QComboBox;
class QDoubleSpinBox;
class QPlainTextEdit;

namespace velmora {
class RefrigLib;
}

namespace velmora::gui {

class RefrigerantWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit RefrigerantWindow(const RefrigLib& lib, QWidget* parent = nullptr);

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void showState();
    // Runs an edit; a refusal goes to the status bar and changes nothing.
    void edit(const std::function<void()>& body);

    const RefrigLib& lib_;
    RefrigCalc calc_;
    bool updating_ = false;
    QComboBox* refrigerantList_;
    QDoubleSpinBox *temperatureEdit_, *pressureEdit_;
    QPlainTextEdit* readout_;
};

}  // namespace velmora::gui
