#pragma once
// The window's commands over several jobs: View → Compare Jobs (a dock with
// the jobs side by side, kept up to date as any job changes), View → Show
// All Jobs (the other jobs' processes on the chart, faded, each in its own
// colour) and Tools → Sweep (one input of the active job in steps; a step
// taken becomes a new job).
#include <QColor>
#include <QObject>
#include <functional>

class QAction;
class QDockWidget;
class QMainWindow;

namespace velmora::gui {

class ChartView;
class ComparisonView;
class JobList;
class SpecDocument;
class SweepDialog;

class CaseCommands : public QObject {
    Q_OBJECT
public:
    // commitField commits the field being typed in, so that what is compared
    // or swept is what the window shows.
    CaseCommands(QMainWindow* window, JobList& jobs, ChartView& chart, std::function<void()> commitField);

    QAction* CompareAction() const { return compare_; }
    QAction* ShowAllAction() const { return showAll_; }
    QAction* SweepAction() const { return sweep_; }
    ComparisonView* Comparison() const { return view_; }

    // The colour a job is drawn in when the other jobs are shown.
    static QColor JobColour(int index);

    void LoadSettings();
    void SaveSettings() const;

private:
    void refreshComparison();
    void refreshChart();
    void openSweep();

    QMainWindow* window_;
    JobList& jobs_;
    ChartView& chart_;
    std::function<void()> commitField_;
    QAction* compare_;
    QAction* showAll_;
    QAction* sweep_;
    QDockWidget* dock_;
    ComparisonView* view_;
};

}  // namespace velmora::gui
