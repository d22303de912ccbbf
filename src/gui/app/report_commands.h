#pragma once
// The main window's report, help and properties commands: Report Preview
// (the report window, made once for the run), Printer Setup, Help Contents,
// E-mail for Help and File Properties.
#include <QObject>
#include <QString>
#include <QUrl>
#include <functional>

namespace velmora::gui {

class MailSender;
class PropertiesForm;
class ReportForm;
class MainWindow;

class ReportCommands : public QObject {
    Q_OBJECT
public:
    // Makes the report window and the properties dialog, and wires them to
    // the window's specification.
    explicit ReportCommands(MainWindow* form);

    static constexpr const char* kHelpSubject = "Velmora. Request for assistance";

    // Writes the current specification into the report window.
    void RefreshReport();
    void ReportPrintExecute();
    void ReportPrinterSetupExecute();
    void HelpContentsExecute();
    void HelpEmailExecute();
    void FilePropertiesExecute();

    // The help page of the program.
    static QString HelpFile();
    // The body of the mail for help, lines ending in "\r\n".
    static QString HelpEmailBody(const QString& sender);

    ReportForm* ReportForm1;
    PropertiesForm* PropertiesForm1;
    MailSender* MapiControl1;

    // Replaces the desktop's opening of a page (tests); returns success.
    std::function<bool(const QUrl&)> UrlOpener;

private:
    MainWindow* form_;
};

}  // namespace velmora::gui
