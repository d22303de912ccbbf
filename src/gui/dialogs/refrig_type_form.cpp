#include "gui/dialogs/refrig_type_form.h"

#include <QFontDatabase>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <cmath>

#include "gui/widgets/fmt_edit.h"
#include "refrig/refrig_lib.h"
#include "spec/spec_check.h"

namespace velmora::gui {
namespace {
constexpr QSize kMinimumSize(420, 350);
constexpr QSize kMaximumSize(600, 600);
constexpr int kListWidth = 110;
constexpr double kInitialTemperature = 6.0;  // °C, as edTemp first shows it
// The suction temperatures the specification takes; the pressure edit keeps
// to the current refrigerant's saturation pressures over them.
constexpr double kMinTemperature = kCoolantTempRange.lo;  // °C
constexpr double kMaxTemperature = kCoolantTempRange.hi;  // °C
}  // namespace

RefrigTypeForm::RefrigTypeForm(const RefrigLib& lib, QWidget* parent)
    // It keeps nothing between runs, not even its place.
    : CalcDialog(parent, {"RefrigTypeForm", NavigationKind::Edit, false, false, {}, false}), lib_(lib) {
    setWindowTitle(tr("Refrigerant"));
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setMinimumSize(kMinimumSize);
    setMaximumSize(kMaximumSize);

    RefrigList = new QListWidget(this);
    RefrigList->setObjectName("RefrigList");
    RefrigList->setFixedWidth(kListWidth);
    auto* state = new QWidget(this);
    auto* grid = new QGridLayout(state);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setColumnStretch(1, 1);
    Label3 = new QLabel(tr("Saturated Vapor State"), this);
    Label3->setObjectName("Label3");
    QFont bold = Label3->font();
    bold.setBold(true);
    Label3->setFont(bold);
    grid->addWidget(Label3, 0, 0, 1, 3);
    edTemp = AddEdit({"edTemp", tr("Temperature"), utTemperature, "%0.1f", "6.0", kMinTemperature, kMaxTemperature},
                     nullptr, grid);
    edPress = AddEdit({"edPress", tr("Abs. Pressure"), utPressure, "%0.3f", "500.00", 0, 0, ft_Auto}, nullptr, grid);
    AcceptBtn = new QPushButton(tr("OK"), this);
    AcceptBtn->setObjectName("AcceptBtn");
    grid->addWidget(AcceptBtn, NextRow(grid), 1, Qt::AlignLeft);
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName("Memo1");
    Memo1->setReadOnly(true);
    Memo1->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Body()->addWidget(RefrigList, 0, 0, 2, 1);
    Body()->addWidget(state, 0, 1);
    Body()->addWidget(Memo1, 1, 1);
    Body()->setRowStretch(1, 1);

    connect(RefrigList, &QListWidget::currentRowChanged, this, [this] { Run([this] { RefrigListClick(); }); });
    OnExit(edTemp, [this] { edTempExit(); });
    OnExit(edPress, [this] { edPressExit(); });
    connect(AcceptBtn, &QPushButton::clicked, this, &CalcDialog::AcceptClick);

    // The list shows the file's first refrigerant; the calculator keeps its own.
    fillList();
    {
        const QSignalBlocker quiet(RefrigList);
        RefrigList->setCurrentRow(RefrigList->count() > 0 ? 0 : -1);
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
    calc_.Init(lib_, temperature);
    ShowValues();
}

void RefrigTypeForm::fillList() {
    const QSignalBlocker quiet(RefrigList);
    RefrigList->clear();
    for (const std::string& name : lib_.RefrigNames()) RefrigList->addItem(QString::fromStdString(name));
}

void RefrigTypeForm::FormActivate() {
    fillList();
    {
        const QSignalBlocker quiet(RefrigList);
        const auto found = RefrigList->findItems(QString::fromStdString(calc_.RefrigerantName()), Qt::MatchFixedString);
        RefrigList->setCurrentRow(found.isEmpty() ? -1 : RefrigList->row(found.front()));
        if (found.isEmpty()) RefrigList->clearSelection();
    }
    SetStatus(tr("Select refrigerant and press OK"));
    Run([this] {
        calc_.EditTemperature(lib_, calc_.Temperature());
        ShowValues();
        showReadout();
    });
}

void RefrigTypeForm::RefrigListClick() {
    const QListWidgetItem* item = RefrigList->currentItem();
    if (!item) return;
    calc_.SelectRefrigerant(lib_, item->text().toStdString());
    ShowValues();
    showReadout();
}

void RefrigTypeForm::edTempExit() {
    calc_.EditTemperature(lib_, NumberIn(edTemp));
    ShowValues();
}

void RefrigTypeForm::edPressExit() {
    calc_.EditPressure(lib_, NumberIn(edPress));
    ShowValues();
}

void RefrigTypeForm::ShowValues() {
    edTemp->SetValue(calc_.Temperature());
    edPress->SetValue(calc_.Pressure());
}

void RefrigTypeForm::updatePressureRange() {
    // A refrigerant without a saturation curve there has no range to keep to.
    double lo = 0, hi = 0;
    try {
        const Refrigerant& fluid = lib_.FluidOrR22(calc_.RefrigerantName());
        lo = fluid.SatPressure(kMinTemperature);
        hi = fluid.SatPressure(kMaxTemperature);
    } catch (const std::exception&) {
        lo = hi = 0;
    }
    if (std::isfinite(lo) && std::isfinite(hi) && lo > 0 && hi > lo) edPress->SetRange(lo, hi);
    else edPress->SetRange(0, 0);
}

void RefrigTypeForm::showReadout() {
    updatePressureRange();
    // A blend's edits hold its dew point; the read-out gives the bubble point.
    Label3->setText(lib_.FluidOrR22(calc_.RefrigerantName()).Glides() ? tr("Saturated Vapor State (dew point)")
                                                                    : tr("Saturated Vapor State"));
    QStringList lines;
    for (const std::string& line : calc_.Readout(lib_)) lines << QString::fromStdString(line);
    Memo1->setPlainText(lines.join('\n'));
}

void RefrigTypeForm::showEvent(QShowEvent* e) {
    CalcDialog::showEvent(e);
    FormActivate();
}

}  // namespace velmora::gui
