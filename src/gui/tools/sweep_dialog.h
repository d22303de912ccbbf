#pragma once
// One input of a job in steps: the field, from, to and the number of steps,
// a table of every step's results (a refused step in its row with the
// reason) with a plot of them, and a step taken back as a new job. Values
// are typed and shown in the window's unit system. The design percentile is
// offered when a weather year is shown.
#include <QDialog>
#include <functional>
#include <memory>
#include <vector>

#include "cases/sweep.h"
#include "spec/spec_setting.h"
#include "spec/specification.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace velmora {
class RefrigLib;
struct WeatherYear;
}

namespace velmora::gui {

class SweepPlot;

class SweepDialog : public QDialog {
    Q_OBJECT
public:
    // weather: the year the design percentile is taken from; none: the
    // percentile is refused with the reason.
    SweepDialog(const Specification& job, const RefrigLib& lib, std::shared_ptr<const WeatherYear> weather = {},
                QWidget* parent = nullptr);
    ~SweepDialog() override;

    const std::vector<SweepRow>& Rows() const { return rows_; }

    QComboBox* FieldBox() const { return field_; }
    QLineEdit* FromEdit() const { return from_; }
    QLineEdit* ToEdit() const { return to_; }
    QLineEdit* StepsEdit() const { return steps_; }
    QPushButton* RunButton() const { return run_; }
    QPushButton* TakeButton() const { return take_; }
    QTableWidget* Table() const { return table_; }
    QLabel* StatusLabel() const { return status_; }
    SweepPlot* Plot() const { return plot_; }
    QComboBox* CurvesBox() const { return curves_; }
    // The field box's row of the design percentile, after the settings.
    static constexpr int kPercentileRow = kSpecSettingCount;

    // Called with the job of the selected step by "Take as New Job".
    std::function<void(const Specification&)> OnTakeJob;

private:
    void fillFields();
    void runSweep();
    void showRows();
    void showIn(UnitSystem system);
    void takeSelected();

    Specification job_;
    const RefrigLib& lib_;
    std::shared_ptr<const WeatherYear> weather_;
    SweepRequest request_{};  // of the rows run
    std::vector<SweepRow> rows_;
    UnitSystem shownSystem_ = UnitSystem::SI;
    QComboBox* field_;
    QLineEdit* from_;
    QLineEdit* to_;
    QLineEdit* steps_;
    QPushButton* run_;
    QPushButton* take_;
    QTableWidget* table_;
    QLabel* status_;
    SweepPlot* plot_;
    QComboBox* curves_;
};

}  // namespace velmora::gui
