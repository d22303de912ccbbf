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
#include "refrig/refrig_lib.h"

namespace velmora::gui {
namespace {

constexpr const char* kSection = "RefrigerantForm";
constexpr double kDefaultTemperature = 5.0;
// The spin boxes' limits; the library refuses what lies outside its own.
constexpr double kTemperatureMin = -100, kTemperatureMax = 200;
constexpr double kPressureMin = 1, kPressureMax = 20000;

}  // namespace

RefrigerantWindow::RefrigerantWindow(const RefrigLib& lib, QWidget* parent) : QMainWindow(parent), lib_(lib) {
    setObjectName(kSection);
    setWindowTitle(tr("Refrigerant Properties"));
    setWindowIcon(QIcon(":/velmora/refrigerant.svg"));
    auto* central = new QWidget(this);
    auto* column = new QVBoxLayout(central);
    auto* form = new QFormLayout;
    RefrigList = new QComboBox(central);
    RefrigList->setObjectName("RefrigList");
    for (const std::string& n : lib_.RefrigNames()) RefrigList->addItem(QString::fromStdString(n));
    TemperatureEd = new QDoubleSpinBox(central);
    TemperatureEd->setObjectName("TemperatureEd");
    TemperatureEd->setRange(kTemperatureMin, kTemperatureMax);
    TemperatureEd->setDecimals(2);
    TemperatureEd->setSuffix(" °C");
    PressureEd = new QDoubleSpinBox(central);
    PressureEd->setObjectName("PressureEd");
    PressureEd->setRange(kPressureMin, kPressureMax);
    PressureEd->setDecimals(1);
    PressureEd->setSuffix(" kPa");
    form->addRow(tr("&Refrigerant:"), RefrigList);
    form->addRow(tr("Saturation &temperature:"), TemperatureEd);
    form->addRow(tr("Saturation &pressure (abs):"), PressureEd);
    column->addLayout(form);
    Readout = new QPlainTextEdit(central);
    Readout->setObjectName("Readout");
    Readout->setReadOnly(true);
    Readout->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    column->addWidget(Readout, 1);
    setCentralWidget(central);
    resize(460, 380);
    RestoreFormPlacement(this, false, true);

    const QString remembered = ReadString(kSection, "Refrigerant", QString::fromStdString(calc_.RefrigerantName()));
    edit([&] {
        const std::string name = RefrigList->findText(remembered) >= 0 ? remembered.toStdString() : calc_.RefrigerantName();
        calc_.Init(lib_, name, ReadFloat(kSection, "Temperature", kDefaultTemperature));
    });
    showState();

    connect(RefrigList, &QComboBox::currentTextChanged, this, [this](const QString& name) {
        if (!updating_) edit([&] { calc_.SelectRefrigerant(lib_, name.toStdString()); });
    });
    connect(TemperatureEd, &QDoubleSpinBox::editingFinished, this, [this] {
        if (!updating_) edit([&] { calc_.EditTemperature(lib_, TemperatureEd->value()); });
    });
    connect(PressureEd, &QDoubleSpinBox::editingFinished, this, [this] {
        if (!updating_) edit([&] { calc_.EditPressure(lib_, PressureEd->value()); });
    });
}

void RefrigerantWindow::edit(const std::function<void()>& body) {
    try {
        body();
        statusBar()->showMessage(tr("Ready..."));
    } catch (const std::exception& e) {
        statusBar()->showMessage(QString::fromUtf8(e.what()));
    }
    showState();
}

void RefrigerantWindow::showState() {
    updating_ = true;
    RefrigList->setCurrentText(QString::fromStdString(calc_.RefrigerantName()));
    TemperatureEd->setValue(calc_.Temperature());
    PressureEd->setValue(calc_.Pressure());
    QStringList lines;
    for (const std::string& l : calc_.Readout(lib_)) lines << QString::fromStdString(l);
    Readout->setPlainText(lines.join('\n'));
    updating_ = false;
}

void RefrigerantWindow::closeEvent(QCloseEvent* e) {
    SaveFormPlacement(this);
    WriteString(kSection, "Refrigerant", QString::fromStdString(calc_.RefrigerantName()));
    WriteFloat(kSection, "Temperature", calc_.Temperature());
    e->accept();
}

}  // namespace velmora::gui
