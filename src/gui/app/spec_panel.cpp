#include "gui/app/spec_panel.h"

#include <QApplication>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QStyle>
#include <QToolButton>

#include "gui/document/spec_document.h"
#include "gui/platform/messages.h"
#include "gui/platform/unit_system_setting.h"
#include "gui/widgets/fmt_edit.h"
#include "psy/air_state.h"
#include "spec/spec_edits.h"

namespace velmora::gui {

namespace {

// One row of the panel: the field, how it reads and what its button does.
struct FieldRow {
    SpecField field;
    const char* name;  // object names: <name>Edit, <name>Units, <name>Button
    UnitsType units;
    const char* format;
    const char* buttonTip;  // null: the row has no button
};

const FieldRow kRows[kSpecFieldCount] = {
    {SpecField::Barometer, "barometer", utPressureBar, "%0.3f", QT_TRANSLATE_NOOP("SpecPanel", "Barometer and altitude")},
    {SpecField::Ambient, "ambient", utTemperature, "%0.1f/%0.1f",
     QT_TRANSLATE_NOOP("SpecPanel", "Moist air state of the ambient")},
    {SpecField::SetPoint, "setPoint", utTemperature, "%0.1f/%0.1f",
     QT_TRANSLATE_NOOP("SpecPanel", "Moist air state of the set point")},
    {SpecField::AirFlow, "airflow", utAirFlowPrim, "%0.3f", QT_TRANSLATE_NOOP("SpecPanel", "Airflow")},
    {SpecField::FreshAir, "freshAir", utProportion, "%0.3f", nullptr},
    {SpecField::ADP, "adp", utTemperature, "%0.1f", nullptr},
    {SpecField::BF, "bypass", utProportion, "%0.3f", nullptr},
    {SpecField::OnCoil, "onCoil", utTemperature, "%0.1f/%0.1f", QT_TRANSLATE_NOOP("SpecPanel", "Moist air state on the coil")},
    {SpecField::OffCoil, "offCoil", utTemperature, "%0.1f/%0.1f",
     QT_TRANSLATE_NOOP("SpecPanel", "Moist air state off the coil")},
    {SpecField::TotalDuty, "totalDuty", utDutyPrim, "%0.3f", QT_TRANSLATE_NOOP("SpecPanel", "Cooling duty")},
    {SpecField::WaterIn, "coolant", utTemperature, "%0.1f", QT_TRANSLATE_NOOP("SpecPanel", "Chilled water, or the refrigerant")},
};

constexpr int kEditMinWidth = 96, kUnitsMinWidth = 56;

}  // namespace

SpecPanel::SpecPanel(JobList& jobs, QWidget* parent) : QWidget(parent), jobs_(jobs) {
    setObjectName("specPanel");
    build();
    // A field the specification's problems name wears a red frame.
    setStyleSheet("QLineEdit[problem=\"true\"] { border: 1px solid #c62828; background: #fff4f2; }");
    connect(&jobs_, &JobList::changed, this, [this] { ShowSpecification(); });
}

void SpecPanel::build() {
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(4, 4, 4, 4);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(7);
    for (const FieldRow& r : kRows) {
        const int i = static_cast<int>(r.field);
        const QString name = QString::fromLatin1(r.name);
        auto* edit = new FmtEdit(this);
        edit->setObjectName(name + "Edit");
        auto* units = new FmtEditLabel(this);
        units->setObjectName(name + "Units");
        units->setMinimumWidth(kUnitsMinWidth);
        edit->SetFormatType(ft_Fixed);
        edit->SetSigDigs(5);
        edit->SetFormatStr(r.format);
        edit->SetUnitsType(r.units);
        edit->SetUnitsLabel(units);
        edit->setMinimumWidth(kEditMinWidth);
        edit->setAlignment(Qt::AlignRight);
        if (r.field == SpecField::WaterIn) {
            // The coolant row's caption is the link that switches the coolant.
            coolantLabel_ = new QLabel(this);
            coolantLabel_->setObjectName("coolantLabel");
            coolantLabel_->setCursor(Qt::PointingHandCursor);
            coolantLabel_->setToolTip(tr("Click to switch between chilled water and refrigerant"));
            coolantLabel_->installEventFilter(this);
            grid->addWidget(coolantLabel_, i, 0);
        } else {
            auto* caption = new QLabel(tr(SpecFieldCaption(r.field)), this);
            caption->setBuddy(edit);
            grid->addWidget(caption, i, 0);
        }
        grid->addWidget(edit, i, 1);
        grid->addWidget(units, i, 2);
        if (r.buttonTip) {
            auto* b = new QToolButton(this);
            b->setObjectName(name + "Button");
            b->setText("…");
            b->setToolTip(tr(r.buttonTip));
            b->setFocusPolicy(Qt::NoFocus);
            b->setAutoRaise(true);
            grid->addWidget(b, i, 3);
            buttons_[i] = b;
        }
        edits_[i] = edit;
        units_[i] = units;
    }
    // The fields carry no range of their own: the edit refuses a value
    // outside the core's range, naming the field and the range.
    grid->setRowStretch(kSpecFieldCount, 1);
    grid->setColumnStretch(1, 1);

    for (int i = 0; i < kSpecFieldCount; ++i) {
        const auto f = static_cast<SpecField>(i);
        connect(FieldEdit(f), &CustomEdit::exited, this, [this, f] { onFieldCommitted(f); });
        FieldEdit(f)->setProperty("caption", tr(SpecFieldCaption(f)));
        connect(FieldEdit(f), &CustomEdit::entryRefused, this, &SpecPanel::notice);
        if (QToolButton* b = FieldButton(f)) {
            connect(b, &QToolButton::clicked, this, [this, f] {
                // The field takes the focus first, so the one left behind
                // is committed; the refrigerant dialog moves none.
                if (!(f == SpecField::WaterIn && doc().Spec().Coolant == coolDirectExpansion)) {
                    FieldEdit(f)->setFocus(Qt::OtherFocusReason);
                    CommitFocusedField();
                }
                emit buttonClicked(f);
            });
        }
    }
}

QToolButton* SpecPanel::FieldButton(SpecField f) const { return buttons_[static_cast<int>(f)]; }

void SpecPanel::ShowSpecification() {
    const Specification& s = doc().Spec();
    auto pair = [](const AirStateRec& a) { return QString::fromStdString(FormatDbWb(a, "%0.1f")); };
    FieldEdit(SpecField::Barometer)->SetValue(s.BP);
    FieldEdit(SpecField::Ambient)->SetValue(pair(s.Ambient));
    FieldEdit(SpecField::SetPoint)->SetValue(pair(s.SetPoint));
    FieldEdit(SpecField::AirFlow)->SetValue(s.Qai);
    FieldEdit(SpecField::FreshAir)->SetValue(s.FreshAir);
    FieldEdit(SpecField::ADP)->SetValue(s.ADP.db);
    FieldEdit(SpecField::BF)->SetValue(s.BF);
    FieldEdit(SpecField::OnCoil)->SetValue(pair(s.OnCoil));
    FieldEdit(SpecField::OffCoil)->SetValue(pair(s.OffCoil));
    FieldEdit(SpecField::TotalDuty)->SetValue(s.Qt);
    FieldEdit(SpecField::WaterIn)->SetValue(s.Twi);
    // A refresh replaces whatever a field held unsaved.
    for (int i = 0; i < kSpecFieldCount; ++i) FieldEdit(static_cast<SpecField>(i))->SetModified(false);
    showCoolant();
    markProblems();
}

void SpecPanel::markProblems() {
    QStringList tips[kSpecFieldCount];
    for (const SpecProblem& p : doc().Problems())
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

void SpecPanel::onFieldCommitted(SpecField f) {
    FmtEdit* e = FieldEdit(f);
    if (!e->Modified()) return;
    e->SetModified(false);
    const QVariant v = e->Value();
    const QString caption = f == SpecField::WaterIn ? coolantCaption() : tr(SpecFieldCaption(f));
    const Specification before = doc().Spec();
    Guarded(
        [&] {
            try {
                if (IsAirStateField(f)) {  // read by the core as typed, in the field's unit
                    const int unit = e->unitsType() == utTemperature ? e->UnitsValue() : kCelsiusUnit;
                    const std::string typed = e->EnteredText().toStdString();
                    doc().Apply(caption, [&](Specification& s) { return ApplyFieldEdit(s, f, typed, unit); });
                } else if (v.typeId() == QMetaType::Double) {
                    doc().Apply(caption, [&](Specification& s) { return ApplyFieldNumber(s, f, v.toDouble()); });
                } else {  // text that is no number: the core says what is wrong
                    doc().Apply(caption, [&](Specification& s) { return ApplyFieldEdit(s, f, v.toString().toStdString()); });
                }
            } catch (const EditRefused& refused) {
                throw EditRefused(refused.field, refusalInFieldUnits(refused, e));
            }
        },
        this);
    // A refused entry never stays in its field, and an entry that changed
    // nothing is written back in its format: the field shows what the
    // specification holds. (A change has refreshed the fields already.)
    if (doc().Spec() == before) ShowSpecification();
}

std::string SpecPanel::refusalInFieldUnits(const EditRefused& refused, const FmtEdit* e) {
    // A refusal speaks the unit the value was typed in: the field's own, or
    // the system's for a quantity the field does not show.
    if (!refused.range) return RefusalText(refused, UnitSystemSetting::Instance().System());
    const RangeRefusal& r = *refused.range;
    const int shown = e->unitsType() == r.type
                          ? e->UnitsValue()
                          : SystemUnitsIndex(UnitSystemSetting::Instance().System(), r.type, r.siIndex);
    return RefusalText(refused, shown);
}

void SpecPanel::CommitFocusedField() {
    if (auto* w = qobject_cast<CustomEdit*>(QApplication::focusWidget()); w && w->parentWidget() == this &&
                                                                            w->Modified())
        w->CommitAndExit();
}

QString SpecPanel::coolantCaption() const {
    return doc().Spec().Coolant == coolChilledWater ? tr("Water") : tr("Refrigerant");
}

void SpecPanel::SwitchCoolant() {
    Guarded(
        [this] {
            doc().Apply(tr("Coolant"), [](Specification& s) {
                s.Coolant = s.Coolant == coolChilledWater ? coolDirectExpansion : coolChilledWater;
                return EditOutcome{{}, CheckSpecification(s)};
            });
        },
        this);
}

void SpecPanel::showCoolant() {
    const bool water = doc().Spec().Coolant == coolChilledWater;
    // A refrigerant is named: the results depend on which one.
    const QString caption = water ? coolantCaption()
                                  : tr("Refrigerant %1").arg(QString::fromStdString(doc().Spec().Refrigerant).toHtmlEscaped());
    coolantLabel_->setText(QString("<a href=\"#\" style=\"color:%1;\">%2</a>")
                               .arg(palette().color(QPalette::Link).name(), caption));
    QToolButton* button = FieldButton(SpecField::WaterIn);
    button->setIcon(QIcon(water ? ":/velmora/water.svg" : ":/velmora/refrigerant.svg"));
    button->setToolTip(water ? tr("Chilled water") : tr("Refrigerant"));
}

bool SpecPanel::eventFilter(QObject* o, QEvent* e) {
    if (o == coolantLabel_ && e->type() == QEvent::MouseButtonRelease) {
        SwitchCoolant();
        return true;
    }
    return QWidget::eventFilter(o, e);
}

}  // namespace velmora::gui
