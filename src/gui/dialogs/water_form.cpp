/*
 * Builds the chilled water dialog: three formatted edits for inlet temperature, outlet temperature
 * and flow, a pipe size box filled from a pipe table, and a check box that sets whether edits
 * change the duty. Each commit in an edit is passed to the WaterCalc as an edit of its field.
 * ShowValues then writes the calculator's values back into all three edits and its duty line into
 * the status. The pipe is chosen for the calculator's flow when values come in through SetWater or
 * Load or when the size button is pressed, not on each edit. A change of unit system relabels the
 * pipe sizes and shows the values again.
 */
#include "gui/dialogs/water_form.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QToolButton>

#include "gui/platform/messages.h"
#include "gui/platform/unit_system_setting.h"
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
    inletEdit_ = AddEdit(
        {"waterInletEdit", tr("Water Inlet"), utTemperature, "%0.1f", "6.0", kMinTemperature, kMaxTemperature});
    outletEdit_ = AddEdit(
        {"waterOutletEdit", tr("Water Outlet"), utTemperature, "%0.1f", "12.0", kMinTemperature, kMaxTemperature});
    flowEdit_ = AddEdit({"waterFlowEdit", tr("Water Flow"), utWaterFlow, "%0.3f", "6.000", 0, kMaxFlow});

    // The pipe row goes at row and the check box at row + 1, and row + 2 takes all spare height so
    // the controls stay at the top.
    const int row = NextRow();
    pipeCaption_ = new QLabel(this);
    pipeCaption_->setObjectName("pipeSizeCaption");
    pipeSizeBox_ = new QComboBox(this);
    pipeSizeBox_->setObjectName("pipeSizeBox");
    pipeCaption_->setBuddy(pipeSizeBox_);
    auto* sizeButton = new QToolButton(this);
    sizeButton->setObjectName("sizePipeButton");
    sizeButton->setText("…");
    sizeButton->setToolTip(tr("Auto size pipe..."));
    // NoFocus keeps Tab on the edits and the size box.
    sizeButton->setFocusPolicy(Qt::NoFocus);
    Body()->addWidget(pipeCaption_, row, 0);
    Body()->addWidget(pipeSizeBox_, row, 1);
    Body()->addWidget(sizeButton, row, 2, Qt::AlignLeft);
    modifyDutyBox_ = new QCheckBox(tr("Modify Duty on edit"), this);
    modifyDutyBox_->setObjectName("modifyDutyBox");
    modifyDutyBox_->setChecked(true);
    Body()->addWidget(modifyDutyBox_, row + 1, 0, 1, 3);
    Body()->setRowStretch(row + 2, 1);
    AcceptButton()->setToolTip(tr("Return the water temperatures and flow to the specification"));

    // A damaged table is reported and listed as empty: the balance of the
    // water side does not need it.
    Guarded([&] { pipes_ = PipeTable::Load(pipeTablePath.toStdString()); }, this);
    showPipeNames();
    // The first size, or none with an empty table; showPipeNames kept the -1 it found in the still
    // empty box.
    pipeSizeBox_->setCurrentIndex(pipeSizeBox_->count() > 0 ? 0 : -1);
    // Sizes are relabelled for the new system and the values shown again in its units.
    connect(&UnitSystemSetting::Instance(), &UnitSystemSetting::systemChanged, this, [this] {
        showPipeNames();
        ShowValues();
    });
    pipeSizeBox_->installEventFilter(this);

    OnCommitted(inletEdit_, [this] { onWaterCommitted(WaterField::Twi, inletEdit_); }, ExitRule::Always);
    OnCommitted(outletEdit_, [this] { onWaterCommitted(WaterField::Two, outletEdit_); }, ExitRule::Always);
    OnCommitted(flowEdit_, [this] { onWaterCommitted(WaterField::mw, flowEdit_); }, ExitRule::Always);
    connect(sizeButton, &QToolButton::clicked, this, &WaterForm::sizePipe);
    connect(modifyDutyBox_, &QCheckBox::toggled, this, &WaterForm::onModifyDutyToggled);
    RememberUnits(inletEdit_, "twi", 0);
    RememberUnits(outletEdit_, "two", 0);
    RememberUnits(flowEdit_, "mw", 0);
    FinishCreation();
    // Writes the calculator's starting values over the default texts given to the edits.
    ShowValues();
}

void WaterForm::SetWater(double Twi, double Two, double mw) {
    // The calculator is loaded first, so ShowValues and the pipe choice use the new flow.
    calc_.SetWater(Twi, Two, mw);
    ShowValues();
    choosePipe(calc_.mw());
}

void WaterForm::onWaterCommitted(WaterField field, FmtEdit* e) {
    calc_.Edit(field, NumberIn(e));
    ShowValues();
}

void WaterForm::sizePipe() { choosePipe(calc_.mw()); }

void WaterForm::onModifyDutyToggled(bool modify) { calc_.SetModifyDuty(modify); }

void WaterForm::choosePipe(double mw) {
    // Choose gives an index into the table's sizes, which is also the box row, as showPipeNames
    // adds one item per size in order; with no size found the box keeps its selection.
    const auto chosen = pipes_.Choose(mw);
    if (!chosen) return;
    pipeSizeBox_->setCurrentIndex(static_cast<int>(*chosen));
}

void WaterForm::showPipeNames() {
    const bool ip = UnitSystemSetting::Instance().System() == UnitSystem::IP;
    pipeCaption_->setText(ip ? tr("Pipe Size, NPS") : tr("Pipe Size, mm"));
    // The selected row is kept across the relabel, as the box holds the same sizes in the same
    // order; e.g. row 4 stays row 4 when DN names change to NPS.
    const int at = pipeSizeBox_->currentIndex();
    pipeSizeBox_->clear();
    for (const PipeSize& p : pipes_.Sizes()) {
        const bool nps = ip && !p.nps.empty();
        // In IP a size reads e.g. "1/2 (DN 15)"; a size with no NPS name shows only its DN name.
        pipeSizeBox_->addItem(QString::fromStdString(nps ? p.nps + " (DN " + p.name + ")" : p.name));
    }
    pipeSizeBox_->setCurrentIndex(at);
}

void WaterForm::ShowValues() {
    inletEdit_->SetValue(calc_.Twi());
    outletEdit_->SetValue(calc_.Two());
    flowEdit_->SetValue(calc_.mw());
    SetStatus(QString::fromStdString(calc_.CoolingDutyLine(UnitSystemSetting::Instance().System())));
}

bool WaterForm::eventFilter(QObject* o, QEvent* e) {
    // Up and Down move between the controls rather than through the sizes.
    if (o == pipeSizeBox_ && e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Down || key == Qt::Key_Up) {
            // Down moves to the next control, Up to the previous.
            focusNextPrevChild(key == Qt::Key_Down);
            return true;
        }
    }
    return CalcDialog::eventFilter(o, e);
}

void WaterForm::Load(const WaterCalc& calc) {
    calc_ = calc;
    // The check box wins over the loaded calculator's own setting, so dialog and calculator agree.
    calc_.SetModifyDuty(modifyDutyBox_->isChecked());
    ShowValues();
    choosePipe(calc_.mw());
}

}  // namespace velmora::gui
