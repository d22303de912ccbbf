/*
 * Keeps sensible duty, total duty and sensible heat ratio in step through one DutyCalc. Each
 * committed edit passes its field tag and number to calc_.Edit, and ShowValues then rewrites all
 * three edits from the calculator, so a change in one edit shows at once in the other two. The pin
 * marker is shown beside the duty that Held() names. SetDuty and Load replace the calculator's
 * state from outside and also end with ShowValues.
 */
#include "gui/dialogs/duty_form.h"

#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>

#include "gui/widgets/fmt_edit.h"
#include "spec/spec_report.h"

namespace velmora::gui {
namespace {

constexpr int kMarkerSize = 14;

// A small pin pointing at the held duty's edit.
QPixmap heldMarker(const QColor& colour) {
    QPixmap pm(kMarkerSize, kMarkerSize);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    QPainterPath arrow;
    arrow.moveTo(2, kMarkerSize / 2.0);
    arrow.lineTo(kMarkerSize - 3, 2);
    arrow.lineTo(kMarkerSize - 3, kMarkerSize - 2);
    arrow.closeSubpath();
    p.drawPath(arrow);
    return pm;
}

}  // namespace

DutyForm::DutyForm(QWidget* parent)
    : CalcDialog(parent, {"DutyForm", NavigationKind::Edit, true, true, "DutyDlgUnits"}) {
    setWindowTitle(tr("Duty"));
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    const EditSpec duty{"sensibleDutyEdit", tr("Sensible Duty"), utDutyPrim, "%0.3f", "1.000", DutyCalc::kMinDuty,
                        DutyCalc::kMaxDuty};
    sensibleEdit_ = AddEdit(duty);
    EditSpec total = duty;
    total.name = "totalDutyEdit";
    total.caption = tr("Total Duty");
    totalEdit_ = AddEdit(total);
    ratioEdit_ = AddEdit({"sensibleHeatRatioEdit", tr("Sensible Heat Ratio"), utProportion, "%0.3f", "1.000",
                          DutyCalc::kMinSHR, DutyCalc::kMaxSHR});
    AcceptButton()->setToolTip(tr("Return the duties to the specification"));

    // One pixmap in the palette's highlight colour, shared by both markers.
    const QPixmap marker = heldMarker(palette().color(QPalette::Highlight));
    auto makeMarker = [&](const char* name, int row) {
        auto* l = new QLabel(this);
        l->setObjectName(name);
        l->setPixmap(marker);
        l->setFixedSize(kMarkerSize, kMarkerSize);
        l->setToolTip(tr("Held: editing the ratio keeps this duty"));
        QSizePolicy keep = l->sizePolicy();
        keep.setRetainSizeWhenHidden(true);  // the edits do not move when the marker does
        l->setSizePolicy(keep);
        Body()->addWidget(l, row, 3);
        return l;
    };
    sensibleHeldMarker_ = makeMarker("sensibleHeldMarker", 0);
    totalHeldMarker_ = makeMarker("totalHeldMarker", 1);

    // All three edits go to the same handler; the DutyField tag tells the calculator which value
    // the number replaces.
    OnCommitted(sensibleEdit_, [this] { onDutyCommitted(DutyField::Qs, sensibleEdit_); });
    OnCommitted(totalEdit_, [this] { onDutyCommitted(DutyField::Qt, totalEdit_); });
    OnCommitted(ratioEdit_, [this] { onDutyCommitted(DutyField::SHR, ratioEdit_); });
    RememberUnits(sensibleEdit_, "Qs", 0);
    RememberUnits(totalEdit_, "Qt", 0);
    RememberUnits(ratioEdit_, "SHR", 2);  // "ratio"
    FinishCreation();
    // The edits and markers start from the calculator's own state, not from the edit specs.
    ShowValues();
}

// The calculator takes total first, then sensible, so the arguments must not be swapped.
void DutyForm::SetDuty(double total, double sensible) {
    calc_.SetDuty(total, sensible);
    ShowValues();
}

void DutyForm::onDutyCommitted(DutyField field, FmtEdit* e) {
    calc_.Edit(field, NumberIn(e));
    ShowValues();
}

void DutyForm::ShowValues() {
    sensibleEdit_->SetValue(calc_.Qs());
    totalEdit_->SetValue(calc_.Qt());
    // When the calculator has no ratio, the edit shows kUndefinedText instead of a number.
    if (const auto shr = calc_.SHR()) ratioEdit_->SetValue(*shr);
    else ratioEdit_->setText(QString::fromUtf8(kUndefinedText));
    // Each marker is visible only while Held() names its own duty.
    sensibleHeldMarker_->setVisible(calc_.Held() == HeldDuty::Sensible);
    totalHeldMarker_->setVisible(calc_.Held() == HeldDuty::Total);
}

// The dialog keeps its own copy, so edits made here do not change the caller's calculator.
void DutyForm::Load(const DutyCalc& calc) {
    calc_ = calc;
    ShowValues();
}

}  // namespace velmora::gui
