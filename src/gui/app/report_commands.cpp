#include "gui/app/report_commands.h"

#include <QDesktopServices>
#include <QPageSetupDialog>

#include "common/version.h"
#include "gui/app/file_commands.h"
#include "gui/chart/chart_print.h"
#include "gui/app/main_window.h"
#include "gui/app/spec_panel.h"
#include "gui/dialogs/properties_form.h"
#include "gui/dialogs/report_form.h"
#include "gui/dialogs/report_printing.h"
#include "gui/platform/desktop.h"
#include "gui/platform/mail_sender.h"
#include "gui/platform/messages.h"
#include "gui/platform/settings_store.h"
#include "spec/spec_report.h"

namespace velmora::gui {

ReportCommands::ReportCommands(MainWindow* form)
    : QObject(form),
      ReportForm1(new ReportForm(form)),
      PropertiesForm1(new PropertiesForm(form)),
      MapiControl1(new MailSender(this)),
      form_(form) {
    setObjectName("ReportCommands");
    ReportForm1->ReportTitle = QString::fromLatin1(kProductName);
    ReportForm1->PaintChart = [form](QPainter* p, const QRectF& r) { PaintSpecChart(p, r, &form->Document()); };
    ReportForm1->SpecFileName = [form] { return form->FileName(); };
    // The report window's start-up step: the report's tab stops, and the
    // report regenerated when its width or font changes.
    ReportForm1->SetTabs(kReportTabStops);
    ReportForm1->RefreshHandler = [this] { RefreshReport(); };
    PropertiesForm1->SetFileName([form] { return form->FileName(); });
    // xdg-email reports no cancel of its own: no mail client took it.
    connect(MapiControl1, &MailSender::finished, this, [this](int result) {
        if (result != MailSender::kNoMailClient) return;
        ShowMessage(tr("No mail client available...\nPlease write to %1 and attach %2")
                        .arg(Maker().email, form_->FileName()),
                    MessageKind::Information, form_);
    });
}

void ReportCommands::RefreshReport() { ReportForm1->ShowReport(BuildReportLines(form_->Spec(), CaptionText())); }

void ReportCommands::ReportPrintExecute() {
    form_->Panel1->CommitFocusedField();
    RefreshReport();
    ReportForm1->Execute();
}

void ReportCommands::ReportPrinterSetupExecute() {
    if (ReportForm1->PrinterSetupRunner) ReportForm1->PrinterSetupRunner(ReportForm1->Printer());
    else QPageSetupDialog(ReportForm1->Printer(), form_).exec();
}

QString ReportCommands::HelpFile() { return AppFolders().ProgramFolder + "Help/Velmora.htm"; }

void ReportCommands::HelpContentsExecute() {
    // A page the desktop cannot open is its business: no message here.
    const QUrl url = QUrl::fromLocalFile(HelpFile());
    if (UrlOpener) UrlOpener(url);
    else QDesktopServices::openUrl(url);
}

QString ReportCommands::HelpEmailBody(const QString& sender) {
    return "Att: Aldermoor\r\n\r\nDescription of problem.\r\n\r\n\r\n\r\n" + Maker().user + "\r\n" + Maker().company +
           "\r\n" + sender;
}

void ReportCommands::HelpEmailExecute() {
    // The specification goes with the mail as it stands in the window.
    if (!form_->fileCommands_->Save()) return;
    const QString sender = UserMailAddress();
    MailSender* m = MapiControl1;
    m->Recipients = QStringList{Maker().email};
    m->CopyTo.clear();
    m->BlindCopyTo.clear();
    m->Subject = kHelpSubject;
    m->Attachments = QStringList{form_->FileName()};
    m->Body = HelpEmailBody(sender);
    m->Send();
}

void ReportCommands::FilePropertiesExecute() { PropertiesForm1->Execute(); }

}  // namespace velmora::gui
