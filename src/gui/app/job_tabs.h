#pragma once
// One tab per open job above the fields and the chart: the job's name, a
// "*" while it holds unsaved changes, its file as the tooltip, and a close
// button. Clicking a tab makes its job the active one.
#include <QTabBar>
#include <functional>

namespace velmora::gui {

class JobList;

class JobTabs : public QTabBar {
    Q_OBJECT
public:
    JobTabs(JobList& jobs, QWidget* parent = nullptr);

    // Runs before a click switches jobs (the field being typed in is
    // committed to the job it belongs to).
    std::function<void()> BeforeSwitch;

    // What a tab of a job says.
    static QString TabText(const QString& title, bool modified);

private:
    void showJob(int index);
    void showActive();

    JobList& jobs_;
    bool following_ = false;  // the tabs follow the list, not the user
};

}  // namespace velmora::gui
