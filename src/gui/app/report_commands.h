#pragma once
// The main window's report, help and properties commands: Report Preview
// (the report window, made once for the run), Printer Setup, Help Contents,
// E-mail for Help and File Properties.
#include "gui/dialogs/comparison_pages.h"
#include "gui/document/job_list.h"
#include <QObject>
#include <QString>
#include <QUrl>
#include <functional>

class QWidget;

namespace velmora::gui {

class ClimateLayer;
class FileCommands;
class MailSender;
class PropertiesForm;
class ReportForm;
class JobList;
class SpecDocument;

class ReportCommands : public QObject {
    Q_OBJECT
public:
    // Makes the report window and the properties dialog for the window's
    // document. commitField commits the field being typed in first.
    ReportCommands(QWidget* window, JobList& jobs, FileCommands& files, std::function<void()> commitField);
    // The weather year the printed chart shows: the window chart's layer.
    std::function<const ClimateLayer*()> ShownClimate;

    static constexpr const char* kHelpSubject = "Velmora. Request for assistance";

    // Writes the current specification into the report window.
    void RefreshReport();
    void PreviewReport();
    void SetUpPrinter();
    void ShowHelp();
    void MailForHelp();
    void ShowProperties();

    // The help page of the program.
    static QString HelpFile();
    // The body of the mail for help, lines ending in "\r\n".
    static QString HelpEmailBody(const QString& sender);

    // Replaces the desktop's opening of a page (tests); returns success.
    std::function<bool(const QUrl&)> UrlOpener;

private:
    ComparisonTable comparisonTable() const;

    QWidget* window_;
    JobList& jobs_;
    SpecDocument& doc() const { return *jobs_.Active(); }
    FileCommands& files_;
    std::function<void()> commitField_;
    ReportForm* reportForm_;
    PropertiesForm* propertiesForm_;
    MailSender* mailSender_;
};

}  // namespace velmora::gui
