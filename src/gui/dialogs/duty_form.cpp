#include "gui/dialogs/duty_form.h"

#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>

#include "gui/widgets/fmt_edit.h"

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
    const EditSpec duty{"QsEd", tr("Sensible Duty"), utDutyPrim, "%0.3f", "1.000", DutyCalc::kMinDuty,
                        DutyCalc::kMaxDuty};
    QsEd = AddEdit(duty);
    EditSpec total = duty;
    total.name = "QtEd";
    total.caption = tr("Total Duty");
    QtEd = AddEdit(total);
    SHREd = AddEdit({"SHREd", tr("Sensible Heat Ratio"), utProportion, "%0.3f", "1.000", DutyCalc::kMinSHR,
                     DutyCalc::kMaxSHR});
    ToolButton1->setToolTip(tr("Return the duties to the specification"));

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
    Image1 = makeMarker("Image1", 0);
    Image2 = makeMarker("Image2", 1);

    OnExit(QsEd, [this] { QsEdExit(); });
    OnExit(QtEd, [this] { QtEdExit(); });
    OnExit(SHREd, [this] { SHREdExit(); });
    RememberUnits(QsEd, "Qs", 0);
    RememberUnits(QtEd, "Qt", 0);
    RememberUnits(SHREd, "SHR", 2);  // "ratio"
    FinishCreation();
    ShowValues();
}

void DutyForm::SetDuty(double total, double sensible) {
    calc_.SetDuty(total, sensible);
    ShowValues();
}

void DutyForm::edit(DutyField field, FmtEdit* e) {
    calc_.Edit(field, NumberIn(e));
    ShowValues();
}

void DutyForm::ShowValues() {
    QsEd->SetValue(calc_.Qs());
    QtEd->SetValue(calc_.Qt());
    SHREd->SetValue(calc_.SHR());
    Image1->setVisible(calc_.Held() == HeldDuty::Sensible);
    Image2->setVisible(calc_.Held() == HeldDuty::Total);
}

void DutyForm::Load(const DutyCalc& calc) {
    calc_ = calc;
    ShowValues();
}

}  // namespace velmora::gui
