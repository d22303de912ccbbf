#pragma once
// The file commands of the main window on its jobs: New, Open, Save, Save
// As, Close and Duplicate, and the questions before unsaved work is
// discarded or a file changed on disk is saved over. Save and Save As work
// on the active job.
#include <QObject>
#include <QString>
#include <functional>

class QWidget;

namespace velmora::gui {

class JobList;
class SpecDocument;

class FileCommands : public QObject {
    Q_OBJECT
public:
    // commitField commits the field being typed in, so that what is saved is
    // what the window shows.
    FileCommands(QWidget* window, JobList& jobs, std::function<void()> commitField);

    // Before the active job's work goes: true when it may go (saved, or the
    // user let it go).
    bool ConfirmDiscard();
    // Before the window closes: asks for each job with unsaved changes, each
    // shown in turn; false when the user kept one.
    bool ConfirmDiscardAll();
    // A new untitled job.
    void New();
    void Open();
    // Adds a job read from path, or shows the job that already shows it.
    bool OpenPath(const QString& path);
    // An untitled job is saved as a file the user names.
    bool Save();
    bool SaveAs();
    // Closes the job at index after the question of unsaved work; false
    // when the user kept it.
    bool Close(int index);
    // The active job copied into a new untitled job.
    void Duplicate();

    // Tests and automation: replace the file dialogs (empty result: cancelled).
    std::function<QString(const QString& start)> OpenFileChooser;
    std::function<QString(const QString& start)> SaveFileChooser;

    // A file dialog of the window with the program's conventions.
    static QString ChooseFile(QWidget* parent, const std::function<QString(const QString&)>& chooser,
                              const QString& title, const QString& start, const QString& filter, bool save,
                              const char* name);

signals:
    void ready();

private:
    QWidget* window_;
    SpecDocument& doc() const;
    JobList& jobs_;
    std::function<void()> commitField_;
};

}  // namespace velmora::gui
