/*
 * Shows one refrigerant's saturation properties: a fluid list, a temperature and a pressure field,
 * and a read-only readout. All state lives in calc_, and the widgets are only a view of it. Each
 * user change runs through edit(), which calls calc_ and puts the result or the exception's
 * message on the status bar. showState() then rewrites every widget from calc_, with updating_ set
 * so that the signals its own setters raise do not feed back into calc_. Closing the window stores
 * its placement, the fluid and the SI temperature in the settings.
 */
#include "gui/programs/refrigerant_window.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFontDatabase>
#include <QFormLayout>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QVBoxLayout>
#include <exception>

#include "gui/platform/settings_store.h"
#include "gui/platform/unit_system_setting.h"
#include "refrig/refrig_lib.h"
#include "gui/platform/setting_entry.h"

namespace velmora::gui {
namespace {

constexpr const char* kSection = "RefrigerantForm";
constexpr double kDefaultTemperature = 5.0;
// The fluid and temperature shown last; the library's first fluid at first.
const SettingEntry<QString> kLastRefrigerant{kSection, "Refrigerant", QString()};
const SettingEntry<double> kLastTemperature{kSection, "Temperature", kDefaultTemperature};
// The spin boxes' limits; the library refuses what lies outside its own.
constexpr double kTemperatureMin = -100, kTemperatureMax = 200;
constexpr double kPressureMin = 1, kPressureMax = 20000;
// The two edits in the unit system: °C and kPa (the first unit of each
// list), or °F and psia.
constexpr int kSiIndex = 0;

// Converts an SI value into the unit system's shown unit. For example, the -100 and 200 °C limits
// become -148 and 392 °F in the °F/psia system.
double shown(UnitsType type, double v) {
    const UnitSystem system = UnitSystemSetting::Instance().System();
    return ShowQuantity(system, type, kSiIndex, v, "", "").value;
}
// The inverse of shown(): a value typed in the shown unit is turned back into SI before calc_ sees
// it.
double typed(UnitsType type, double v) {
    return ReadQuantity(UnitSystemSetting::Instance().System(), type, kSiIndex, v);
}
// The leading space keeps the unit apart from the number in the spin box, as in "5.00 °C".
QString suffix(UnitsType type, const char* si) {
    return " " + QString::fromStdString(QuantityLabel(UnitSystemSetting::Instance().System(), type, kSiIndex, si));
}

}  // namespace

RefrigerantWindow::RefrigerantWindow(const RefrigLib& lib, QWidget* parent) : QMainWindow(parent), lib_(lib) {
    setObjectName(kSection);
    setWindowTitle(tr("Refrigerant Properties"));
    setWindowIcon(QIcon(":/velmora/refrigerant.svg"));
    auto* central = new QWidget(this);
    auto* column = new QVBoxLayout(central);
    auto* form = new QFormLayout;
    refrigerantList_ = new QComboBox(central);
    refrigerantList_->setObjectName("refrigerantList");
    for (const std::string& n : lib_.RefrigNames()) refrigerantList_->addItem(QString::fromStdString(n));
    temperatureEdit_ = new QDoubleSpinBox(central);
    temperatureEdit_->setObjectName("temperatureEdit");
    // The range is given in shown units, so the same physical limits hold in either unit system.
    temperatureEdit_->setRange(shown(utTemperature, kTemperatureMin), shown(utTemperature, kTemperatureMax));
    temperatureEdit_->setDecimals(2);
    temperatureEdit_->setSuffix(suffix(utTemperature, "°C"));
    pressureEdit_ = new QDoubleSpinBox(central);
    pressureEdit_->setObjectName("pressureEdit");
    pressureEdit_->setRange(shown(utPressure, kPressureMin), shown(utPressure, kPressureMax));
    pressureEdit_->setDecimals(1);
    pressureEdit_->setSuffix(suffix(utPressure, "kPa"));
    form->addRow(tr("&Refrigerant:"), refrigerantList_);
    form->addRow(tr("Saturation &temperature:"), temperatureEdit_);
    form->addRow(tr("Saturation &pressure (abs):"), pressureEdit_);
    column->addLayout(form);
    readout_ = new QPlainTextEdit(central);
    readout_->setObjectName("readout");
    readout_->setReadOnly(true);
    readout_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    column->addWidget(readout_, 1);
    setCentralWidget(central);
    resize(460, 380);
    RestoreFormPlacement(this, false, true);

    // With no stored setting, the name calc_ reports before Init is the fallback.
    const QString remembered = kLastRefrigerant.ValueOr(QString::fromStdString(calc_.RefrigerantName()));
    // The remembered fluid is used only while the list still holds it. Running Init through edit()
    // puts a refusal on the status bar instead of letting it escape the constructor.
    edit([&] {
        const std::string name =
            refrigerantList_->findText(remembered) >= 0 ? remembered.toStdString() : calc_.RefrigerantName();
        calc_.Init(lib_, name, kLastTemperature.Value());
    });
    showState();

    // setCurrentText in showState raises this signal, so updating_ keeps that echo from calling
    // SelectRefrigerant again.
    connect(refrigerantList_, &QComboBox::currentTextChanged, this, [this](const QString& name) {
        if (!updating_) edit([&] { calc_.SelectRefrigerant(lib_, name.toStdString()); });
    });
    // editingFinished fires when the field is left or Enter is pressed, so calc_ is asked once per
    // entry rather than once per keystroke.
    connect(temperatureEdit_, &QDoubleSpinBox::editingFinished, this, [this] {
        if (!updating_) edit([&] { calc_.EditTemperature(lib_, typed(utTemperature, temperatureEdit_->value())); });
    });
    connect(pressureEdit_, &QDoubleSpinBox::editingFinished, this, [this] {
        if (!updating_) edit([&] { calc_.EditPressure(lib_, typed(utPressure, pressureEdit_->value())); });
    });
}

// showState runs after both success and failure, so after a refusal the fields show what calc_
// holds again rather than the rejected entry.
void RefrigerantWindow::edit(const std::function<void()>& body) {
    try {
        body();
        statusBar()->showMessage(tr("Ready..."));
    } catch (const std::exception& e) {
        statusBar()->showMessage(QString::fromUtf8(e.what()));
    }
    showState();
}

// updating_ stays true through every setter so the connected slots ignore the changes made here.
void RefrigerantWindow::showState() {
    updating_ = true;
    refrigerantList_->setCurrentText(QString::fromStdString(calc_.RefrigerantName()));
    temperatureEdit_->setValue(shown(utTemperature, calc_.Temperature()));
    pressureEdit_->setValue(shown(utPressure, calc_.Pressure()));
    QStringList lines;
    for (const std::string& l : calc_.Readout(lib_, UnitSystemSetting::Instance().System()))
        lines << QString::fromStdString(l);
    readout_->setPlainText(lines.join('\n'));
    updating_ = false;
}

// The temperature is stored in SI, so it is restored correctly even if the unit system changes
// before the next start.
void RefrigerantWindow::closeEvent(QCloseEvent* e) {
    SaveFormPlacement(this);
    kLastRefrigerant.SetValue(QString::fromStdString(calc_.RefrigerantName()));
    kLastTemperature.SetValue(calc_.Temperature());
    e->accept();
}

}  // namespace velmora::gui
