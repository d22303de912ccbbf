#pragma once
// The fields of the specification: eleven formatted edits with units, the
// buttons that open the side dialogs beside them, and the coolant label.
// Leaving a changed field is one step on the document; a refused entry gives
// the field back what the specification holds. Fields that a problem of the
// specification names are marked, with the problem as their tooltip.
#include "gui/document/job_list.h"
#include <QWidget>
#include <array>
#include <string>

#include "spec/spec_field.h"

namespace velmora {
class EditRefused;
}

class QLabel;
class QToolButton;

namespace velmora::gui {

class FmtEdit;
class FmtEditLabel;
class JobList;
class SpecDocument;

class SpecPanel : public QWidget {
    Q_OBJECT
public:
    explicit SpecPanel(JobList& jobs, QWidget* parent = nullptr);

    // Writes every field from the specification and marks its problems.
    void ShowSpecification();
    FmtEdit* FieldEdit(SpecField f) const { return edits_[static_cast<int>(f)]; }
    FmtEditLabel* FieldUnits(SpecField f) const { return units_[static_cast<int>(f)]; }
    QToolButton* FieldButton(SpecField f) const;  // null for the fields without one
    // The coolant's caption, a link that switches between water and refrigerant.
    QLabel* CoolantLabel() const { return coolantLabel_; }
    // A field being typed in is committed as leaving it would.
    void CommitFocusedField();
    // Switches the coolant between chilled water and refrigerant (one step).
    void SwitchCoolant();

signals:
    // A field's button was pressed, after its field took the focus (so that
    // the field left behind was committed). The coolant's button names WaterIn.
    void buttonClicked(velmora::SpecField field);
    // A word for the status line (a character a field refused).
    void notice(const QString& text);

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void build();
    void onFieldCommitted(SpecField f);
    static std::string refusalInFieldUnits(const EditRefused& refused, const FmtEdit* e);
    void showCoolant();
    void markProblems();
    QString coolantCaption() const;

    JobList& jobs_;

    SpecDocument& doc() const { return *jobs_.Active(); }
    std::array<FmtEdit*, kSpecFieldCount> edits_{};
    std::array<FmtEditLabel*, kSpecFieldCount> units_{};
    std::array<QToolButton*, kSpecFieldCount> buttons_{};
    QLabel* coolantLabel_ = nullptr;
};

}  // namespace velmora::gui
