#pragma once
// The fields of the specification: eleven formatted edits with units, the
// buttons that open the side dialogs beside them, and the coolant label.
// Leaving a changed field is one step on the document; a refused entry gives
// the field back what the specification holds. Fields that a problem of the
// specification names are marked, with the problem as their tooltip.
#include <QWidget>

#include "spec/spec_field.h"

class QLabel;
class QToolButton;

namespace velmora::gui {

class FmtEdit;
class FmtEditLabel;
class SpecDocument;

class SpecPanel : public QWidget {
    Q_OBJECT
public:
    explicit SpecPanel(SpecDocument& doc, QWidget* parent = nullptr);

    // Writes every field from the specification and marks its problems.
    void ShowSpecification();
    FmtEdit* FieldEdit(SpecField f) const;
    QToolButton* FieldButton(SpecField f) const;  // null for the fields without one
    // A field being typed in is committed as leaving it would.
    void CommitFocusedField();

    // Exit handlers.
    void BarometerEdExit() { fieldExit(SpecField::Barometer); }
    void AmbientEdExit() { fieldExit(SpecField::Ambient); }
    void SetPointEdExit() { fieldExit(SpecField::SetPoint); }
    void AirFlowEdExit() { fieldExit(SpecField::AirFlow); }
    void FreshAirEdExit() { fieldExit(SpecField::FreshAir); }
    void ADPEdExit() { fieldExit(SpecField::ADP); }
    void BFEdExit() { fieldExit(SpecField::BF); }
    void OnCoilEdExit() { fieldExit(SpecField::OnCoil); }
    void OffCoilEdExit() { fieldExit(SpecField::OffCoil); }
    void TotalDutyEdExit() { fieldExit(SpecField::TotalDuty); }
    void WaterInEdExit() { fieldExit(SpecField::WaterIn); }
    void FluidLabelClick();

    FmtEdit *BarometerEd, *AmbientEd, *SetPointEd, *AirFlowEd, *FreshAirEd, *ADPEd, *BFEd, *OnCoilEd, *OffCoilEd,
        *TotalDutyEd, *WaterInEd;
    FmtEditLabel *BaromLabel, *AmbLabel, *FmtEditLabel1, *AirflowLabel, *FmtEditLabel2, *FmtEditLabel3,
        *FmtEditLabel4, *OnCoilLabel, *OffCoilLabel, *DutyLabel, *WaterInLabel;
    QToolButton *PressureBtn, *AmbientBtn, *SetPointBtn, *AirflowBtn, *OnCoilBtn, *OffCoilBtn, *DutyBtn, *FluidBtn;
    QLabel* FluidLabel;

signals:
    // A field's button was pressed, after its field took the focus (so that
    // the field left behind ran its exit handler). FluidBtn names WaterIn.
    void buttonClicked(velmora::SpecField field);

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void build();
    void fieldExit(SpecField f);
    void showCoolant();
    void markProblems();
    QString coolantCaption() const;

    SpecDocument& doc_;
};

}  // namespace velmora::gui
