#pragma once
// The main window: a tab per open job, the active job's fields and results
// on the left, the chart filling the rest, tool bar above, status bar
// below. It holds the jobs (each a document: specification, history, file)
// and the parts that work on the active one; every change goes through a
// document.
#include <QMainWindow>
#include <QPointer>
#include <functional>

#include "gui/document/job_list.h"
#include "spec/spec_field.h"

class QAction;
class QLabel;
class QToolBar;
class QToolButton;
class QUndoGroup;
class QUndoStack;

namespace velmora {
class RefrigLib;
}

namespace velmora::gui {

class AboutBoxDlg;
class AirStateButtons;
class ChartView;
class FileCommands;
class FmtEdit;
class FmtEditLabel;
class HandOverServer;
class JobSession;
class JobTabs;
class CaseCommands;
class ReportCommands;
class ResultsPanel;
class SpecPanel;
class WeatherCommands;

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    // arguments: the command line's words, joined into one file name that
    // is opened at the first activation.
    MainWindow(const RefrigLib& lib, const QStringList& arguments, QWidget* parent = nullptr);
    ~MainWindow() override;

    // The active job.
    SpecDocument& Document() { return *jobs_->Active(); }
    const Specification& Spec() const { return jobs_->Active()->Spec(); }
    QString FileName() const { return jobs_->Active()->FileName(); }
    QUndoStack* UndoStack() const { return jobs_->Active()->UndoStack(); }
    JobList& Jobs() { return *jobs_; }
    JobTabs* Tabs() const { return tabs_; }

    // The parts a user works with, for automation and tests.
    FmtEdit* FieldEdit(SpecField f) const;
    FmtEditLabel* FieldUnits(SpecField f) const;
    QToolButton* FieldButton(SpecField f) const;
    // A command by its object name ("FileSave", "ZoomIn", "Barometer"...).
    QAction* Action(const QString& name) const;
    ChartView* Chart() const { return chart_; }
    CaseCommands* Cases() const { return caseCommands_; }
    // What the status line says now.
    QString StatusText() const;

    // Tests and automation: replace the file dialogs (empty result: cancelled).
    std::function<QString(const QString& start)>& OpenFileChooser();
    std::function<QString(const QString& start)>& SaveFileChooser();
    std::function<QString(const QString& start)>& ExportFileChooser() { return exportFileChooser_; }

    // The splash screen, shown while the window is built when the user
    // chose it, gives way (before the window is first shown).
    void EndSplash();

signals:
    void specificationChanged();

protected:
    void closeEvent(QCloseEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void buildLayout();
    void buildStatusBar();
    void buildActions();
    void buildToolBar();
    void buildMenus();
    void connectDocument();
    void showActiveJob();
    void loadSettings();
    void saveSettings();
    void showFileName(const QString& name);
    void showReady();
    void showNotice(const QString& text);
    void showStatus();
    void showSpecification();
    void commitFocusedField();
    void openCommandLineFile();

    // Commands.
    void newSpecification();
    void exportChart();
    void copyToClipboard();
    void showAbout();

    const RefrigLib& lib_;
    JobList* jobs_;
    JobTabs* tabs_ = nullptr;
    QUndoGroup* undoGroup_ = nullptr;
    CaseCommands* caseCommands_ = nullptr;
    FileCommands* fileCommands_;
    SpecPanel* specPanel_ = nullptr;
    ResultsPanel* resultsPanel_ = nullptr;
    ChartView* chart_ = nullptr;
    AirStateButtons* airStateButtons_ = nullptr;
    WeatherCommands* weatherCommands_ = nullptr;
    ReportCommands* reportCommands_ = nullptr;
    AboutBoxDlg* aboutBox_ = nullptr;
    HandOverServer* handOver_ = nullptr;
    JobSession* session_ = nullptr;

    QToolBar* toolBar_ = nullptr;
    QLabel* readyLabel_ = nullptr;    // "Ready..." once a file command has run
    QLabel* messageLabel_ = nullptr;  // what an entry became, or the first problem
    QLabel* cursorLabel_ = nullptr;   // the chart's state under the mouse
    QLabel* fileLabel_ = nullptr;     // the file name, shortened to fit
    // View: the background line families, by ChartLineFamily.
    QList<QAction*> lineFamilyActions_;
    QList<QAction*> toolsActions_;

    std::function<QString(const QString& start)> exportFileChooser_;
    QStringList commandLineFiles_;
    QString notice_;
    bool firstActivation_ = true;
};

}  // namespace velmora::gui
