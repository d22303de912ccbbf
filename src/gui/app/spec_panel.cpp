#include "gui/app/spec_panel.h"

#include <QApplication>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QStyle>
#include <QToolButton>

#include "gui/document/spec_document.h"
#include "gui/platform/messages.h"
#include "gui/widgets/fmt_edit.h"
#include "psy/air_state.h"
#include "spec/spec_edits.h"

namespace velmora::gui {

SpecPanel::SpecPanel(SpecDocument& doc, QWidget* parent) : QWidget(parent), doc_(doc) {
    setObjectName("Panel1");
    build();
    // A field the specification's problems name wears a red frame.
    setStyleSheet("QLineEdit[problem=\"true\"] { border: 1px solid #c62828; background: #fff4f2; }");
    connect(&doc_, &SpecDocument::changed, this, [this] { ShowSpecification(); });
}

void SpecPanel::build() {
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(4, 4, 4, 4);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(7);
    int rowIndex = 0;
    auto row = [&](const QString& caption, FmtEdit*& edit, const char* editName, FmtEditLabel*& label,
                   const char* labelName, UnitsType type, const char* format, const char* designText,
                   QToolButton** button, const char* buttonName, const QString& tip) {
        auto* cap = new QLabel(caption, this);
        edit = new FmtEdit(this);
        edit->setObjectName(editName);
        label = new FmtEditLabel(this);
        label->setObjectName(labelName);
        label->setMinimumWidth(56);
        edit->SetFormatType(ft_Fixed);
        edit->SetSigDigs(5);
        edit->SetFormatStr(format);
        edit->setText(designText);
        edit->SetUnitsType(type);
        edit->SetUnitsLabel(label);
        edit->setMinimumWidth(96);
        edit->setAlignment(Qt::AlignRight);
        cap->setBuddy(edit);
        grid->addWidget(cap, rowIndex, 0);
        grid->addWidget(edit, rowIndex, 1);
        grid->addWidget(label, rowIndex, 2);
        if (button) {
            auto* b = new QToolButton(this);
            b->setObjectName(buttonName);
            b->setText("…");
            b->setToolTip(tip);
            b->setFocusPolicy(Qt::NoFocus);
            b->setAutoRaise(true);
            grid->addWidget(b, rowIndex, 3);
            *button = b;
        }
        ++rowIndex;
    };
    row(tr("Barometer"), BarometerEd, "BarometerEd", BaromLabel, "BaromLabel", utPressureBar, "%0.3f", "101.325",
        &PressureBtn, "PressureBtn", tr("Barometer and altitude"));
    BarometerEd->SetRange(kPressureRange.lo, kPressureRange.hi);
    row(tr("Ambient"), AmbientEd, "AmbientEd", AmbLabel, "AmbLabel", utTemperature, "%0.1f/%0.1f", "32.0/21.0",
        &AmbientBtn, "AmbientBtn", tr("Moist air state of the ambient"));
    row(tr("SetPoint"), SetPointEd, "SetPointEd", FmtEditLabel1, "FmtEditLabel1", utTemperature, "%0.1f/%0.1f",
        "22.5/16.0", &SetPointBtn, "SetPointBtn", tr("Moist air state of the set point"));
    row(tr("Airflow"), AirFlowEd, "AirFlowEd", AirflowLabel, "AirflowLabel", utAirFlowPrim, "%0.3f", "1.000",
        &AirflowBtn, "AirflowBtn", tr("Airflow"));
    row(tr("Fresh Air"), FreshAirEd, "FreshAirEd", FmtEditLabel2, "FmtEditLabel2", utProportion, "%0.3f", "0.050",
        nullptr, nullptr, {});
    FreshAirEd->SetRange(kFractionRange.lo, kFractionRange.hi);
    row(tr("ADP"), ADPEd, "ADPEd", FmtEditLabel3, "FmtEditLabel3", utTemperature, "%0.1f", "9.0", nullptr, nullptr, {});
    row(tr("Coil Bypass"), BFEd, "BFEd", FmtEditLabel4, "FmtEditLabel4", utProportion, "%0.3f", "0.150", nullptr,
        nullptr, {});
    BFEd->SetRange(kFractionRange.lo, kFractionRange.hi);
    row(tr("On Coil"), OnCoilEd, "OnCoilEd", OnCoilLabel, "OnCoilLabel", utTemperature, "%0.1f/%0.1f", "25.0/17.0",
        &OnCoilBtn, "OnCoilBtn", tr("Moist air state on the coil"));
    row(tr("Off Coil"), OffCoilEd, "OffCoilEd", OffCoilLabel, "OffCoilLabel", utTemperature, "%0.1f/%0.1f",
        "13.0/12.0", &OffCoilBtn, "OffCoilBtn", tr("Moist air state off the coil"));
    row(tr("Total Duty"), TotalDutyEd, "TotalDutyEd", DutyLabel, "DutyLabel", utDutyPrim, "%0.3f", "20.000",
        &DutyBtn, "DutyBtn", tr("Cooling duty"));
    // The coolant row: its caption is the clickable coolant label.
    row(QString(), WaterInEd, "WaterInEd", WaterInLabel, "WaterInLabel", utTemperature, "%0.1f", "6.0", &FluidBtn,
        "FluidBtn", tr("Chilled water, or the refrigerant"));
    FluidLabel = new QLabel(this);
    FluidLabel->setObjectName("FluidLabel");
    FluidLabel->setCursor(Qt::PointingHandCursor);
    FluidLabel->setToolTip(tr("Click to switch between chilled water and refrigerant"));
    delete grid->itemAtPosition(rowIndex - 1, 0)->widget();
    grid->addWidget(FluidLabel, rowIndex - 1, 0);
    FluidLabel->installEventFilter(this);
    grid->setRowStretch(rowIndex, 1);
    grid->setColumnStretch(1, 1);

    for (int i = 0; i < kSpecFieldCount; ++i) {
        const auto f = static_cast<SpecField>(i);
        connect(FieldEdit(f), &CustomEdit::exited, this, [this, f] { fieldExit(f); });
        if (QToolButton* b = FieldButton(f)) {
            connect(b, &QToolButton::clicked, this, [this, f] {
                // The field takes the focus first, so the one left behind
                // runs its exit handler; the refrigerant dialog moves none.
                if (!(f == SpecField::WaterIn && doc_.Spec().Coolant == coolDirectExpansion)) {
                    FieldEdit(f)->setFocus(Qt::OtherFocusReason);
                    CommitFocusedField();
                }
                emit buttonClicked(f);
            });
        }
    }
}

FmtEdit* SpecPanel::FieldEdit(SpecField f) const {
    FmtEdit* const edits[] = {BarometerEd, AmbientEd, SetPointEd, AirFlowEd, FreshAirEd, ADPEd,
                               BFEd,        OnCoilEd,  OffCoilEd,  TotalDutyEd, WaterInEd};
    return edits[static_cast<int>(f)];
}

QToolButton* SpecPanel::FieldButton(SpecField f) const {
    switch (f) {
    case SpecField::Barometer: return PressureBtn;
    case SpecField::Ambient: return AmbientBtn;
    case SpecField::SetPoint: return SetPointBtn;
    case SpecField::AirFlow: return AirflowBtn;
    case SpecField::OnCoil: return OnCoilBtn;
    case SpecField::OffCoil: return OffCoilBtn;
    case SpecField::TotalDuty: return DutyBtn;
    case SpecField::WaterIn: return FluidBtn;
    default: return nullptr;
    }
}

void SpecPanel::ShowSpecification() {
    const Specification& s = doc_.Spec();
    BarometerEd->SetValue(s.BP);
    AmbientEd->SetValue(QString::fromStdString(FormatDbWb(s.Ambient, "%0.1f")));
    SetPointEd->SetValue(QString::fromStdString(FormatDbWb(s.SetPoint, "%0.1f")));
    AirFlowEd->SetValue(s.Qai);
    FreshAirEd->SetValue(s.FreshAir);
    ADPEd->SetValue(s.ADP.db);
    BFEd->SetValue(s.BF);
    OnCoilEd->SetValue(QString::fromStdString(FormatDbWb(s.OnCoil, "%0.1f")));
    OffCoilEd->SetValue(QString::fromStdString(FormatDbWb(s.OffCoil, "%0.1f")));
    TotalDutyEd->SetValue(s.Qt);
    WaterInEd->SetValue(s.Twi);
    // A refresh replaces whatever a field held unsaved.
    for (int i = 0; i < kSpecFieldCount; ++i) FieldEdit(static_cast<SpecField>(i))->SetModified(false);
    showCoolant();
    markProblems();
}

void SpecPanel::markProblems() {
    QStringList tips[kSpecFieldCount];
    for (const SpecProblem& p : doc_.Problems())
        tips[static_cast<int>(p.field)] << QString::fromStdString(p.message);
    for (int i = 0; i < kSpecFieldCount; ++i) {
        FmtEdit* e = FieldEdit(static_cast<SpecField>(i));
        const bool marked = !tips[i].isEmpty();
        if (e->property("problem").toBool() != marked) {
            e->setProperty("problem", marked);
            e->style()->unpolish(e);
            e->style()->polish(e);
        }
        e->setToolTip(tips[i].join("\n"));
    }
}

void SpecPanel::fieldExit(SpecField f) {
    FmtEdit* e = FieldEdit(f);
    if (!e->Modified()) return;
    e->SetModified(false);
    const QVariant v = e->Value();
    const QString caption = f == SpecField::WaterIn ? coolantCaption() : tr(SpecFieldCaption(f));
    const Specification before = doc_.Spec();
    Guarded(
        [&] {
            if (!IsAirStateField(f) && v.typeId() == QMetaType::Double)
                doc_.Apply(caption, [&](Specification& s) { return ApplyFieldNumber(s, f, v.toDouble()); });
            else  // an air state, or text that is no number: the core says what is wrong
                doc_.Apply(caption, [&](Specification& s) { return ApplyFieldEdit(s, f, v.toString().toStdString()); });
        },
        this);
    // A refused entry never stays in its field, and an entry that changed
    // nothing is written back in its format: the field shows what the
    // specification holds. (A change has refreshed the fields already.)
    if (doc_.Spec() == before) ShowSpecification();
}

void SpecPanel::CommitFocusedField() {
    if (auto* w = qobject_cast<CustomEdit*>(QApplication::focusWidget()); w && w->parentWidget() == this &&
                                                                            w->Modified())
        w->CommitAndExit();
}

QString SpecPanel::coolantCaption() const {
    return doc_.Spec().Coolant == coolChilledWater ? tr("Water") : tr("Refrigerant");
}

void SpecPanel::FluidLabelClick() {
    Guarded(
        [this] {
            doc_.Apply(tr("Coolant"), [](Specification& s) {
                s.Coolant = s.Coolant == coolChilledWater ? coolDirectExpansion : coolChilledWater;
                return EditOutcome{{}, CheckSpecification(s)};
            });
        },
        this);
}

void SpecPanel::showCoolant() {
    const bool water = doc_.Spec().Coolant == coolChilledWater;
    FluidLabel->setText(QString("<a href=\"#\" style=\"color:%1;\">%2</a>")
                            .arg(palette().color(QPalette::Link).name(), coolantCaption()));
    FluidBtn->setIcon(QIcon(water ? ":/velmora/water.svg" : ":/velmora/refrigerant.svg"));
    FluidBtn->setToolTip(water ? tr("Chilled water") : tr("Refrigerant"));
}

bool SpecPanel::eventFilter(QObject* o, QEvent* e) {
    if (o == FluidLabel && e->type() == QEvent::MouseButtonRelease) {
        FluidLabelClick();
        return true;
    }
    return QWidget::eventFilter(o, e);
}

}  // namespace velmora::gui
