#include "gui/dialogs/water_form.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QToolButton>

#include "gui/platform/messages.h"
#include "gui/widgets/fmt_edit.h"
#include "spec/spec_check.h"

namespace velmora::gui {
namespace {
constexpr QSize kMinimumSize(264, 254);
// The edits keep to what a chilled water circuit can be: the temperatures
// the specification takes for its coolant, and a flow no coil exceeds.
constexpr double kMinTemperature = kCoolantTempRange.lo;  // °C
constexpr double kMaxTemperature = kCoolantTempRange.hi;  // °C
constexpr double kMaxFlow = 100000;                       // l/s
}  // namespace

WaterForm::WaterForm(const QString& pipeTablePath, QWidget* parent)
    : CalcDialog(parent, {"WaterForm", NavigationKind::Edit, true, true, "WaterDlgUnits"}) {
    setWindowTitle(tr("Water"));
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setMinimumSize(kMinimumSize);
    TwiEd = AddEdit({"TwiEd", tr("Water Inlet"), utTemperature, "%0.1f", "6.0", kMinTemperature, kMaxTemperature});
    TwoEd = AddEdit({"TwoEd", tr("Water Outlet"), utTemperature, "%0.1f", "12.0", kMinTemperature, kMaxTemperature});
    mwEd = AddEdit({"mwEd", tr("Water Flow"), utWaterFlow, "%0.3f", "6.000", 0, kMaxFlow});

    const int row = NextRow();
    auto* pipeCaption = new QLabel(tr("Pipe Size, mm"), this);
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName("ComboBox1");
    pipeCaption->setBuddy(ComboBox1);
    SpeedButton1 = new QToolButton(this);
    SpeedButton1->setObjectName("SpeedButton1");
    SpeedButton1->setText("…");
    SpeedButton1->setToolTip(tr("Auto size pipe..."));
    SpeedButton1->setFocusPolicy(Qt::NoFocus);
    Body()->addWidget(pipeCaption, row, 0);
    Body()->addWidget(ComboBox1, row, 1);
    Body()->addWidget(SpeedButton1, row, 2, Qt::AlignLeft);
    CBDuty = new QCheckBox(tr("Modify Duty on edit"), this);
    CBDuty->setObjectName("CBDuty");
    CBDuty->setChecked(true);
    Body()->addWidget(CBDuty, row + 1, 0, 1, 3);
    Body()->setRowStretch(row + 2, 1);
    ToolButton1->setToolTip(tr("Return the water temperatures and flow to the specification"));

    // A damaged table is reported and listed as empty: the balance of the
    // water side does not need it.
    Guarded([&] { pipes_ = PipeTable::Load(pipeTablePath.toStdString()); }, this);
    for (const PipeSize& p : pipes_.Sizes()) ComboBox1->addItem(QString::fromStdString(p.name));
    ComboBox1->setCurrentIndex(ComboBox1->count() > 0 ? 0 : -1);
    ComboBox1->installEventFilter(this);

    OnExit(TwiEd, [this] { TwiEdExit(); }, ExitRule::Always);
    OnExit(TwoEd, [this] { TwoEdExit(); }, ExitRule::Always);
    OnExit(mwEd, [this] { mwEdExit(); }, ExitRule::Always);
    connect(SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });
    connect(CBDuty, &QCheckBox::toggled, this, [this] { CBDutyClick(); });
    RememberUnits(TwiEd, "twi", 0);
    RememberUnits(TwoEd, "two", 0);
    RememberUnits(mwEd, "mw", 0);
    FinishCreation();
    ShowValues();
}

void WaterForm::SetWater(double Twi, double Two, double mw) {
    calc_.SetWater(Twi, Two, mw);
    ShowValues();
    choosePipe(calc_.mw());
}

void WaterForm::edit(WaterField field, FmtEdit* e) {
    calc_.Edit(field, NumberIn(e));
    ShowValues();
}

void WaterForm::SpeedButton1Click() { choosePipe(calc_.mw()); }

void WaterForm::CBDutyClick() { calc_.SetModifyDuty(CBDuty->isChecked()); }

void WaterForm::choosePipe(double mw) {
    const auto chosen = pipes_.Choose(mw);
    if (!chosen) return;
    ComboBox1->setCurrentIndex(ComboBox1->findText(QString::fromStdString(pipes_.Sizes()[*chosen].name)));
}

void WaterForm::ShowValues() {
    TwiEd->SetValue(calc_.Twi());
    TwoEd->SetValue(calc_.Two());
    mwEd->SetValue(calc_.mw());
    SetStatus(QString::fromStdString(calc_.DutyLine()));
}

bool WaterForm::eventFilter(QObject* o, QEvent* e) {
    // Up and Down move between the controls rather than through the sizes.
    if (o == ComboBox1 && e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Down || key == Qt::Key_Up) {
            focusNextPrevChild(key == Qt::Key_Down);
            return true;
        }
    }
    return CalcDialog::eventFilter(o, e);
}

void WaterForm::Load(const WaterCalc& calc) {
    calc_ = calc;
    calc_.SetModifyDuty(CBDuty->isChecked());
    ShowValues();
    choosePipe(calc_.mw());
}

}  // namespace velmora::gui
