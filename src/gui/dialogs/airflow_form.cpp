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
    const Row rows[kFieldCount] = {
        {AirflowField::Qai, "QaiEd", tr("Inlet Volume Flow"), utAirFlowPrim, "%0.3f", "1.000", "Qai"},
        {AirflowField::Qao, "QaoEd", tr("Outlet Volume Flow"), utAirFlowPrim, "%0.3f", "1.000", "Qao"},
        {AirflowField::ma, "maEd", tr("Air Mass Flow"), utMassFlow, "%0.3f", "1.000", "ma"},
        {AirflowField::Vx, "VxEd", tr("Velocity at Inlet"), utVelocity, "%0.2f", "1.00", "Vx"},
        {AirflowField::Ga, "GaEd", tr("Air Mass Flux"), utMassFlux, "%0.3f", "1.000", "Ga"},
    };
    for (const Row& r : rows) {
        FmtEdit* e = AddEdit({r.name, r.caption, r.units, r.format, r.initialText, AirflowCalc::kMinValue,
                               AirflowCalc::kMaxValue});
        edits_[static_cast<int>(r.field)] = e;
        OnExit(e, [this, f = r.field] { edit(f); });
        RememberUnits(e, r.key, 0);
    }
    QaiEd = Edit(AirflowField::Qai), QaoEd = Edit(AirflowField::Qao), maEd = Edit(AirflowField::ma);
    VxEd = Edit(AirflowField::Vx), GaEd = Edit(AirflowField::Ga);
    ToolButton1->setToolTip(tr("Return the airflow to the specification"));
    FinishCreation();
}

void AirflowForm::SetFlows(double Qai, double Qao, double ma, double Vx) {
    calc_.SetFlows(Qai, Qao, ma, Vx);
    ShowValues();
}

void AirflowForm::edit(AirflowField field) {
    calc_.Edit(field, NumberIn(Edit(field)));
    ShowValues();
}

void AirflowForm::ShowValues() {
    for (int i = 0; i < kFieldCount; ++i) {
        const auto f = static_cast<AirflowField>(i);
        Edit(f)->SetValue(calc_.Value(f));
    }
}

void AirflowForm::Load(const AirflowCalc& calc) {
    calc_ = calc;
    ShowValues();
}

}  // namespace velmora::gui
