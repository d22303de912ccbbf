/*
 * A dialog for choosing the job's refrigerant from the library and inspecting its saturated vapor
 * state, all held in one RefrigCalc. Picking a list row calls SelectRefrigerant. Committing the
 * temperature or pressure edit calls the matching Edit method on the calculator. ShowValues writes
 * both values back to the edits. showReadout also updates the pressure edit's allowed range, the
 * heading and the read-out text. Each time the dialog is shown, it refills the list from the
 * library and reselects the calculator's refrigerant with signals blocked, so this does not count
 * as a new choice.
 */
#include "gui/dialogs/refrig_type_form.h"

#include <QFontDatabase>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSignalBlocker>
#include <cmath>

#include "gui/platform/unit_system_setting.h"
#include "gui/widgets/fmt_edit.h"
#include "refrig/refrig_lib.h"
#include "spec/spec_check.h"

namespace velmora::gui {
namespace {
constexpr QSize kMinimumSize(420, 350);
constexpr QSize kMaximumSize(600, 600);
constexpr int kListWidth = 110;
// Passed to calc_.Init when the dialog is built.
constexpr double kInitialTemperature = 6.0;  // °C, as the temperature edit first shows it
// The suction temperatures the specification takes; the pressure edit keeps
// to the current refrigerant's saturation pressures over them.
constexpr double kMinTemperature = kCoolantTempRange.lo;  // °C
// updatePressureRange turns these two temperatures into the pressure edit's limits.
constexpr double kMaxTemperature = kCoolantTempRange.hi;  // °C
}  // namespace

RefrigTypeForm::RefrigTypeForm(const RefrigLib& lib, QWidget* parent)
    // It keeps nothing between runs, not even its place.
    : CalcDialog(parent, {"RefrigTypeForm", NavigationKind::Edit, false, false, {}, SettingsStore::Program, false}), lib_(lib) {
    setWindowTitle(tr("Refrigerant"));
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setMinimumSize(kMinimumSize);
    setMaximumSize(kMaximumSize);

    refrigerantList_ = new QListWidget(this);
    refrigerantList_->setObjectName("refrigerantList");
    refrigerantList_->setFixedWidth(kListWidth);
    auto* state = new QWidget(this);
    auto* grid = new QGridLayout(state);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setColumnStretch(1, 1);
    heading_ = new QLabel(tr("Saturated Vapor State"), this);
    heading_->setObjectName("stateHeading");
    QLabel* heading = heading_;
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    grid->addWidget(heading, 0, 0, 1, 3);
    temperatureEdit_ = AddEdit(
        {"temperatureEdit", tr("Temperature"), utTemperature, "%0.1f", "6.0", kMinTemperature, kMaxTemperature},
        nullptr, grid);
    pressureEdit_ =
        AddEdit({"pressureEdit", tr("Abs. Pressure"), utPressure, "%0.3f", "500.00", 0, 0, ft_Auto}, nullptr, grid);
    auto* okButton = new QPushButton(tr("OK"), this);
    okButton->setObjectName("okButton");
    auto* cancelButton = new QPushButton(tr("Cancel"), this);
    cancelButton->setObjectName("cancelButton");
    cancelButton->setToolTip(tr("Close without changing the job's refrigerant"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(okButton);
    buttons->addWidget(cancelButton);
    buttons->addStretch(1);
    grid->addLayout(buttons, NextRow(grid), 1, 1, 2);
    readout_ = new QPlainTextEdit(this);
    readout_->setObjectName("readout");
    readout_->setReadOnly(true);
    readout_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    readout_->setLineWrapMode(QPlainTextEdit::NoWrap);
    // The list sits in the left column across both rows; the state edits and the read-out stack on
    // the right.
    Body()->addWidget(refrigerantList_, 0, 0, 2, 1);
    Body()->addWidget(state, 0, 1);
    Body()->addWidget(readout_, 1, 1);
    Body()->setRowStretch(1, 1);

    connect(refrigerantList_, &QListWidget::currentRowChanged, this, [this] { Run([this] { chooseRefrigerant(); }); });
    OnCommitted(temperatureEdit_, [this] { onTemperatureCommitted(); });
    OnCommitted(pressureEdit_, [this] { onPressureCommitted(); });
    connect(okButton, &QPushButton::clicked, this, &RefrigTypeForm::acceptEntries);
    connect(cancelButton, &QPushButton::clicked, this, &RefrigTypeForm::reject);

    // The list shows the file's first refrigerant; the calculator keeps its own.
    fillList();
    {
        // Blocked so that selecting row 0 does not run chooseRefrigerant; the calculator is set up
        // separately below.
        const QSignalBlocker quiet(refrigerantList_);
        refrigerantList_->setCurrentRow(refrigerantList_->count() > 0 ? 0 : -1);
    }
    Run([this] { calc_.Init(lib_, kInitialTemperature); });
    FinishCreation();
    resize(kMinimumSize);
    ShowValues();
}

void RefrigTypeForm::Load(const RefrigCalc& calc) {
    calc_ = calc;
    ShowValues();
}

void RefrigTypeForm::Init(double temperature) {
    // Reinitialises from the library at this temperature and shows the result.
    calc_.Init(lib_, temperature);
    ShowValues();
}

void RefrigTypeForm::fillList() {
    // Without the blocker, clearing and refilling would fire currentRowChanged and select a
    // refrigerant.
    const QSignalBlocker quiet(refrigerantList_);
    refrigerantList_->clear();
    for (const std::string& name : lib_.RefrigNames()) refrigerantList_->addItem(QString::fromStdString(name));
}

void RefrigTypeForm::showEvent(QShowEvent* e) {
    CalcDialog::showEvent(e);
    // Every showing lists the refrigerants again, on the library's own.
    fillList();
    {
        const QSignalBlocker quiet(refrigerantList_);
        const auto found =
            refrigerantList_->findItems(QString::fromStdString(calc_.RefrigerantName()), Qt::MatchFixedString);
        refrigerantList_->setCurrentRow(found.isEmpty() ? -1 : refrigerantList_->row(found.front()));
        if (found.isEmpty()) refrigerantList_->clearSelection();
    }
    SetStatus(tr("Select refrigerant and press OK"));
    Run([this] {
        // Reapplies the calculator's own temperature, then refreshes the edits and the read-out
        // for the refrigerant now selected.
        calc_.EditTemperature(lib_, calc_.Temperature());
        ShowValues();
        showReadout();
    });
}

void RefrigTypeForm::chooseRefrigerant() {
    const QListWidgetItem* item = refrigerantList_->currentItem();
    // When the list is empty or has no current row, the calculator is left unchanged.
    if (!item) return;
    calc_.SelectRefrigerant(lib_, item->text().toStdString());
    ShowValues();
    showReadout();
}

void RefrigTypeForm::onTemperatureCommitted() {
    calc_.EditTemperature(lib_, NumberIn(temperatureEdit_));
    ShowValues();
}

void RefrigTypeForm::onPressureCommitted() {
    calc_.EditPressure(lib_, NumberIn(pressureEdit_));
    ShowValues();
}

// Refreshes only the two edits; the heading, pressure range and read-out change only in
// showReadout.
void RefrigTypeForm::ShowValues() {
    temperatureEdit_->SetValue(calc_.Temperature());
    pressureEdit_->SetValue(calc_.Pressure());
}

void RefrigTypeForm::updatePressureRange() {
    // A refrigerant without a saturation curve there has no range to keep to.
    double lo = 0, hi = 0;
    try {
        const Refrigerant& fluid = lib_.FluidOrR22(calc_.RefrigerantName());
        // Saturation pressures at the lowest and highest allowed temperatures become the pressure
        // edit's bounds.
        lo = fluid.SatPressure(kMinTemperature);
        hi = fluid.SatPressure(kMaxTemperature);
    } catch (const std::exception&) {
        lo = hi = 0;
    }
    // The range is applied only when both ends are finite, the low end is positive and the high
    // end exceeds it. Otherwise, as after an exception, the edit gets 0 to 0.
    if (std::isfinite(lo) && std::isfinite(hi) && lo > 0 && hi > lo) pressureEdit_->SetRange(lo, hi);
    else pressureEdit_->SetRange(0, 0);
}

void RefrigTypeForm::showReadout() {
    updatePressureRange();
    // A blend's edits hold its dew point; the read-out gives the bubble point.
    heading_->setText(lib_.FluidOrR22(calc_.RefrigerantName()).Glides() ? tr("Saturated Vapor State (dew point)")
                                                                    : tr("Saturated Vapor State"));
    QStringList lines;
    // The read-out lines follow the program's unit system setting and are joined one per line.
    for (const std::string& line : calc_.Readout(lib_, UnitSystemSetting::Instance().System()))
        lines << QString::fromStdString(line);
    readout_->setPlainText(lines.join('\n'));
}

}  // namespace velmora::gui
