#pragma once
// One input of a job in steps: the field, from, to and the number of steps,
// a table of every step's results (a refused step in its row with the
// reason), and a step taken back as a new job.
#include <QDialog>
#include <functional>
#include <vector>

#include "cases/sweep.h"
#include "spec/specification.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace velmora {
class RefrigLib;
}

namespace velmora::gui {

class SweepDialog : public QDialog {
    Q_OBJECT
public:
    SweepDialog(const Specification& job, const RefrigLib& lib, QWidget* parent = nullptr);

    const std::vector<SweepRow>& Rows() const { return rows_; }

    QComboBox* FieldBox() const { return field_; }
    QLineEdit* FromEdit() const { return from_; }
    QLineEdit* ToEdit() const { return to_; }
    QLineEdit* StepsEdit() const { return steps_; }
    QPushButton* RunButton() const { return run_; }
    QPushButton* TakeButton() const { return take_; }
    QTableWidget* Table() const { return table_; }
    QLabel* StatusLabel() const { return status_; }

    // Called with the job of the selected step by "Take as New Job".
    std::function<void(const Specification&)> OnTakeJob;

private:
    void runSweep();
    void takeSelected();

    Specification job_;
    const RefrigLib& lib_;
    std::vector<SweepRow> rows_;
    QComboBox* field_;
    QLineEdit* from_;
    QLineEdit* to_;
    QLineEdit* steps_;
    QPushButton* run_;
    QPushButton* take_;
    QTableWidget* table_;
    QLabel* status_;
};

}  // namespace velmora::gui
