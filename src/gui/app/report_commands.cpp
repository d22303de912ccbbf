#include "gui/app/report_commands.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QPageSetupDialog>

#include "common/errors.h"
#include "common/version.h"
#include "gui/app/file_commands.h"
#include "gui/chart/chart_print.h"
#include "gui/document/spec_document.h"
#include "gui/dialogs/properties_form.h"
#include "gui/dialogs/report_form.h"
#include "gui/dialogs/report_printing.h"
#include "gui/platform/desktop.h"
#include "gui/platform/mail_sender.h"
#include "gui/platform/messages.h"
#include "gui/platform/settings_store.h"
#include "gui/platform/unit_system_setting.h"
#include "calc/pipe_table.h"
#include "cases/comparison.h"
#include "spec/report_model.h"
#include "spec/report_render.h"
#include "spec/spec_report.h"

namespace velmora::gui {

ReportCommands::ReportCommands(QWidget* window, JobList& jobs, FileCommands& files,
                               std::function<void()> commitField)
    : QObject(window),
      window_(window),
      jobs_(jobs),
      files_(files),
      commitField_(std::move(commitField)),
      reportForm_(new ReportForm(window)),
      propertiesForm_(new PropertiesForm(window)),
      mailSender_(new MailSender(this)) {
    setObjectName("ReportCommands");
    reportForm_->ReportTitle = QString::fromLatin1(kProductName);
    reportForm_->PaintChart = [this](QPainter* p, const QRectF& r) {
        PaintSpecChart(p, r, &doc(), ShownClimate ? ShownClimate() : nullptr);
    };
    reportForm_->SpecFileName = [this] { return doc().FileName(); };
    reportForm_->ComparisonSource = [this] { return comparisonTable(); };
    // The report window's start-up step: the report's tab stops, and the
    // report regenerated when its width or font changes.
    reportForm_->SetTabs(kReportTabStops);
    reportForm_->RefreshHandler = [this] { RefreshReport(); };
    connect(&UnitSystemSetting::Instance(), &UnitSystemSetting::systemChanged, this, [this] {
        if (reportForm_->isVisible()) RefreshReport();
    });
    propertiesForm_->SetFileName([this] { return doc().FileName(); });
    // xdg-email reports no cancel of its own: no mail client took it.
    connect(mailSender_, &MailSender::finished, this, [this](int result) {
        if (result != MailSender::kNoMailClient) return;
        ShowMessage(tr("No mail client available...\nPlease write to %1 and attach %2")
                        .arg(Maker().email, doc().FileName()),
                    MessageKind::Information, window_);
    });
}

ComparisonTable ReportCommands::comparisonTable() const {
    if (jobs_.Count() < 2) return {};
    // The differences are to the job the report is of.
    std::vector<CaseJob> cases;
    for (const SpecDocument* d : jobs_.Jobs()) cases.push_back({JobList::Title(*d).toStdString(), d->Spec()});
    const size_t reference = static_cast<size_t>(jobs_.ActiveIndex());
    const UnitSystem units = UnitSystemSetting::Instance().System();
    const Comparison c = CompareJobs(cases, reference, doc().refrigLib());
    return {tr("Jobs compared: differences to %1, in %2 units")
                .arg(QString::fromStdString(cases[reference].name), units == UnitSystem::SI ? "SI" : "IP"),
            ComparisonCells(c, CellPrecision::Shown, units)};
}

void ReportCommands::RefreshReport() {
    const Specification& s = doc().Spec();
    // The pipe is shown for information: a damaged table leaves it out.
    PipeTable pipes;
    try {
        pipes = PipeTable::Load((AppFolders().SharedFilesFolder + "SteelPipe.ini").toStdString());
    } catch (const FileError&) {
    }
    const std::string file = QFileInfo(doc().FileName()).fileName().toStdString();
    // The report speaks the window's unit system; its copied text in IP is
    // the same model's.
    const UnitSystem units = UnitSystemSetting::Instance().System();
    const ReportModel model = BuildReportModel(s, doc().refrigLib(), &pipes, file, CaptionText(), units);
    reportForm_->ShowReport(model, units == UnitSystem::SI ? BuildReportLines(s, doc().refrigLib(), CaptionText())
                                                           : ReportTextLines(model));
}

void ReportCommands::PreviewReport() {
    commitField_();
    RefreshReport();
    reportForm_->Execute();
}

void ReportCommands::SetUpPrinter() {
    if (reportForm_->PrinterSetupRunner) reportForm_->PrinterSetupRunner(reportForm_->Printer());
    else QPageSetupDialog(reportForm_->Printer(), window_).exec();
}

QString ReportCommands::HelpFile() { return AppFolders().ProgramFolder + "Help/Velmora.htm"; }

void ReportCommands::ShowHelp() {
    const QString page = HelpFile();
    if (!QFileInfo(page).isFile())
        throw FileError(tr("The help page %1 is missing: the program's installation is incomplete...").arg(page).toStdString());
    const QUrl url = QUrl::fromLocalFile(page);
    const bool opened = UrlOpener ? UrlOpener(url) : QDesktopServices::openUrl(url);
    if (!opened)
        ShowMessage(tr("No program to show web pages is set up on this desktop...\nOpen %1 in a web browser.").arg(page),
                    MessageKind::Information, window_);
}

QString ReportCommands::HelpEmailBody(const QString& sender) {
    return "Att: Aldermoor\r\n\r\nDescription of problem.\r\n\r\n\r\n\r\n" + Maker().user + "\r\n" + Maker().company +
           "\r\n" + sender;
}

void ReportCommands::MailForHelp() {
    // The specification goes with the mail as it stands in the window.
    if (!files_.Save()) return;
    const QString sender = UserMailAddress();
    MailSender* m = mailSender_;
    m->Recipients = QStringList{Maker().email};
    m->CopyTo.clear();
    m->BlindCopyTo.clear();
    m->Subject = kHelpSubject;
    m->Attachments = QStringList{doc().FileName()};
    m->Body = HelpEmailBody(sender);
    m->Send();
}

void ReportCommands::ShowProperties() {
    propertiesForm_->SetProject(doc().Spec().Project);
    if (propertiesForm_->Execute() == QDialog::Accepted) doc().SetProject(propertiesForm_->Project());
}

}  // namespace velmora::gui
