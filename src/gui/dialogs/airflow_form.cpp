/*
 * Builds the five airflow edits from one table and keeps them in step with an AirflowCalc. Each
 * row makes an edit, stores it in edits_ under its field's enum value, wires its commit to
 * onFlowCommitted and registers its units. A committed entry goes to calc_.Edit for that one
 * field. ShowValues then rewrites all five edits from the calculator.
 */
#include "gui/dialogs/airflow_form.h"

#include <QToolButton>

#include "gui/widgets/fmt_edit.h"

namespace velmora::gui {

AirflowForm::AirflowForm(QWidget* parent)
    : CalcDialog(parent, {"AirflowForm", NavigationKind::Edit, true, true, "AirflowDlgUnits"}) {
    setWindowTitle(tr("Air Flow Calculator"));
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    struct Row {
        AirflowField field;
        const char* name;
        QString caption;
        UnitsType units;
        const char* format;
        const char* initialText;
        const char* key;
    };
    // Each edit is stored at the index of its field, and ShowValues casts indices 0 to 4 back to
    // fields, so every field must have exactly one row.
    const Row rows[kFieldCount] = {
        {AirflowField::Qai, "inletFlowEdit", tr("Inlet Volume Flow"), utAirFlowPrim, "%0.3f", "1.000", "Qai"},
        {AirflowField::Qao, "outletFlowEdit", tr("Outlet Volume Flow"), utAirFlowPrim, "%0.3f", "1.000", "Qao"},
        {AirflowField::ma, "massFlowEdit", tr("Air Mass Flow"), utMassFlow, "%0.3f", "1.000", "ma"},
        {AirflowField::Vx, "velocityEdit", tr("Velocity at Inlet"), utVelocity, "%0.2f", "1.00", "Vx"},
        {AirflowField::Ga, "massFluxEdit", tr("Air Mass Flux"), utMassFlux, "%0.3f", "1.000", "Ga"},
    };
    for (const Row& r : rows) {
        FmtEdit* e = AddEdit({r.name, r.caption, r.units, r.format, r.initialText, AirflowCalc::kMinValue,
                               AirflowCalc::kMaxValue});
        edits_[static_cast<int>(r.field)] = e;
        OnCommitted(e, [this, f = r.field] { onFlowCommitted(f); });
        // Registered units are read only by FinishCreation below, so this call must come before
        // it.
        RememberUnits(e, r.key, 0);
    }
    AcceptButton()->setToolTip(tr("Return the airflow to the specification"));
    FinishCreation();
}

void AirflowForm::SetFlows(double Qai, double Qao, double ma, double Vx) {
    calc_.SetFlows(Qai, Qao, ma, Vx);
    ShowValues();
}

void AirflowForm::onFlowCommitted(AirflowField field) {
    // NumberIn throws on empty or non-numeric text; the Run inside OnCommitted then shows the
    // error and calls ShowValues to put the calculator's values back.
    calc_.Edit(field, NumberIn(edit(field)));
    ShowValues();
}

void AirflowForm::ShowValues() {
    for (int i = 0; i < kFieldCount; ++i) {
        const auto f = static_cast<AirflowField>(i);
        // The edited field is rewritten too, so it shows the value the calculator accepted.
        edit(f)->SetValue(calc_.Value(f));
    }
}

void AirflowForm::Load(const AirflowCalc& calc) {
    calc_ = calc;
    ShowValues();
}

}  // namespace velmora::gui
