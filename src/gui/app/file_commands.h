#pragma once
// The file commands of the main window on its document: New, Open, Save,
// Save As, and the questions before unsaved work is discarded or a file
// changed on disk is saved over.
#include <QObject>
#include <QString>
#include <functional>

class QWidget;

namespace velmora::gui {

class SpecDocument;

class FileCommands : public QObject {
    Q_OBJECT
public:
    // commitField commits the field being typed in, so that what is saved is
    // what the window shows.
    FileCommands(QWidget* window, SpecDocument& doc, std::function<void()> commitField);

    // Before the document's work is replaced: true when it may go (saved, or
    // the user let it go).
    bool ConfirmDiscard();
    // False when the user kept the work (nothing new then).
    bool New(const QString& fileName);
    void Open();
    bool OpenPath(const QString& path);
    bool Save();
    bool SaveAs();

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
    SpecDocument& doc_;
    std::function<void()> commitField_;
};

}  // namespace velmora::gui
