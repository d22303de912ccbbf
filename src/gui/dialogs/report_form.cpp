/*
 * Shows the specification report and runs its toolbar commands: print, preview, PDF export, copy,
 * mail, printer setup and font. ShowReport fills two documents from one model. The window's
 * document holds the chart as an image resource, and printed_ omits it because PrintReport draws
 * the chart itself. Print, preview and export all read printed_, so ShowReport must run before
 * them, and each can add comparison pages when the check box asks for them. The font, its colour,
 * the check box and the window placement are kept in settings under kSection; they are read in the
 * constructor and written whenever the window hides or loses activation.
 */
#include "gui/dialogs/report_form.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QHBoxLayout>
#include <QImage>
#include <QPageLayout>
#include <QPainter>
#include <QTextCursor>
#include <QTextDocument>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QStatusBar>
#include <QTextEdit>
#include <QToolBar>
#include <QVBoxLayout>

#include "common/errors.h"
#include "common/pdf_target.h"
#include "gui/dialogs/report_printing.h"
#include "gui/platform/mail_sender.h"
#include "gui/platform/messages.h"
#include "gui/platform/setting_entry.h"
#include "gui/platform/settings_store.h"

namespace velmora::gui {
namespace {

// Serves both as the settings section of the entries below and as the window's object name.
constexpr const char* kSection = "ReportForm";
// The tab stops the window starts with, in points.
const QList<qreal> kInitialTabs{90, 155};
constexpr int kMinWidth = 230, kMinHeight = 320;
// In pixels, fixed whatever the window's width.
constexpr int kMarginStripWidth = 24;
// The text is laid out as wide as on A4 paper inside the margins, so that the
// window shows the page's layout (a narrower window scrolls).
constexpr double kPageTextWidthMm = 185;
// At 96 dpi the text width is 185 / 25.4 * 96 ≈ 699 pixels.
constexpr double kMmPerInch = 25.4;
// The chart's picture in the window, in pixels (the printed chart's shape).
constexpr int kChartImageWidth = 640, kChartImageHeight = 446;
// The URL under which ShowReport registers the chart's image in the shown document; the report's
// HTML refers to the picture by this name.
constexpr const char* kChartResource = "report-chart:chart.png";

// Colours are kept as the integer 0x00BBGGRR.
int colorValue(const QColor& c) { return c.red() | (c.green() << 8) | (c.blue() << 16); }
// Inverse of colorValue, e.g. 0x00FF8000 gives red 0x00, green 0x80 and blue 0xFF; alpha is not
// stored, so the colour comes back opaque.
QColor colorFromValue(int v) { return QColor(v & 0xff, (v >> 8) & 0xff, (v >> 16) & 0xff); }

// The report's font; the size and family default to the system's report font.
const SettingEntry<double> kFontSize{kSection, "FontSize", 0};
const SettingEntry<QString> kFontName{kSection, "FontName", QString()};
// Black is stored as 0.
const SettingEntry<int> kFontColor{kSection, "FontColor", colorValue(Qt::black)};
// Whether the printed report ends with the open jobs side by side.
const SettingEntry<bool> kComparisonPage{kSection, "ComparisonPage", false};

}  // namespace

// The printer lives as long as the window, so settings made in Printer Setup carry over to later
// prints, previews and PDF exports.
ReportForm::ReportForm(QWidget* parent)
    : QDialog(parent),
      printer_(std::make_unique<QPrinter>(QPrinter::HighResolution)),
      printed_(std::make_unique<QTextDocument>()) {
    setObjectName(kSection);
    setWindowTitle(tr("Report"));
    setSizeGripEnabled(true);
    setMinimumSize(kMinWidth, kMinHeight);
    resize(780, 820);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* toolBar = new QToolBar(this);
    toolBar->setObjectName("toolBar");
    toolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // Each action runs its handler inside Guarded, so the FileError that print and exportPdf throw
    // is raised within that call.
    auto command = [this, toolBar](const char* name, const QString& caption, const QString& hint,
                                   void (ReportForm::*handler)()) {
        QAction* a = toolBar->addAction(caption);
        a->setObjectName(name);
        a->setToolTip(hint);
        a->setStatusTip(hint);
        connect(a, &QAction::triggered, this, [this, handler] { Guarded([this, handler] { (this->*handler)(); }, this); });
    };
    command("printAction", tr("&Print"), tr("Send report to printer"), &ReportForm::print);
    command("previewAction", tr("Pre&view"), tr("Show the printed pages"), &ReportForm::preview);
    command("exportPdfAction", tr("Export P&DF..."), tr("Save the printed pages as a PDF file"),
            &ReportForm::exportPdf);
    command("copyAction", tr("C&opy"), tr("Copy report to the clipboard"), &ReportForm::copyText);
    command("emailAction", tr("&Email"), tr("Send as EMail"), &ReportForm::mailReport);
    command("printerSetupAction", tr("&Setup"), tr("Printer setup"), &ReportForm::setUpPrinter);
    command("fontAction", tr("&Font"), tr("Set report font"), &ReportForm::chooseFont);
    comparisonBox_ = new QCheckBox(tr("Add co&mparison page"), toolBar);
    comparisonBox_->setObjectName("comparisonPageBox");
    comparisonBox_->setToolTip(tr("Print and export the open jobs side by side on a page after the report"));
    comparisonBox_->setChecked(kComparisonPage.Value());
    // The choice is stored as soon as it is toggled, not only when the window closes.
    connect(comparisonBox_, &QCheckBox::toggled, this, [](bool on) { kComparisonPage.SetValue(on); });
    toolBar->addWidget(comparisonBox_);
    QAction* close = toolBar->addAction(tr("&Close"));
    close->setObjectName("closeAction");
    connect(close, &QAction::triggered, this, &QDialog::close);
    column->addWidget(toolBar);

    auto* page = new QWidget(this);
    auto* row = new QHBoxLayout(page);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    // A white strip left of the text, as the paper's margin.
    auto* marginStrip = new QWidget(page);
    marginStrip->setObjectName("marginStrip");
    marginStrip->setFixedWidth(kMarginStripWidth);
    marginStrip->setAutoFillBackground(true);
    QPalette white = marginStrip->palette();
    white.setColor(QPalette::Window, Qt::white);
    marginStrip->setPalette(white);
    reportText_ = new QTextEdit(page);
    reportText_->setObjectName("reportText");
    reportText_->setReadOnly(true);
    reportText_->setFrameShape(QFrame::NoFrame);
    reportText_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    reportText_->setLineWrapMode(QTextEdit::FixedPixelWidth);
    // A fixed pixel width keeps the page's line breaks; a window narrower than this scrolls
    // sideways rather than rewrapping.
    reportText_->setLineWrapColumnOrWidth(qRound(kPageTextWidthMm / kMmPerInch * logicalDpiX()));
    QPalette paper = reportText_->palette();
    paper.setColor(QPalette::Base, Qt::white);
    reportText_->setPalette(paper);
    row->addWidget(marginStrip);
    row->addWidget(reportText_, 1);
    column->addWidget(page, 1);
    statusBar_ = new QStatusBar(this);
    statusBar_->setObjectName("statusBar");
    statusBar_->setSizeGripEnabled(false);
    column->addWidget(statusBar_);
    showStatus(tr("Ready"));

    mailSender_ = new MailSender(this);

    RestoreFormPlacement(this, false, true);
    // The remembered size and family override the default report font; the colour defaults to
    // black.
    QFont font = DefaultReportFont();
    font.setPointSizeF(kFontSize.ValueOr(font.pointSizeF()));
    font.setFamily(kFontName.ValueOr(font.family()));
    SetReportFont(font, colorFromValue(kFontColor.Value()));
    // Comes after SetReportFont because tabsFor spreads the stops by the document's default font;
    // SetReportFont applied the still-empty tabs_.
    SetTabs(kInitialTabs);
    // Falls back to the application name when no display name is set.
    ReportTitle = QApplication::applicationDisplayName();
    if (ReportTitle.isEmpty()) ReportTitle = QApplication::applicationName();
}

ReportForm::~ReportForm() = default;

// Applies only to the shown document; printed_ keeps the layout that BuildReportDocument gives it.
void ReportForm::SetTabs(const QList<qreal>& positions) {
    tabs_ = positions;
    ApplyTabStops(reportText_->document(), tabs_);
}

// Without PaintChart the chart source stays empty, so the shown report has no picture. printed_
// gets the shown font before it is built, because its layout uses the document's default font.
void ReportForm::ShowReport(const ReportModel& model, const std::vector<ReportLine>& lines) {
    lines_ = lines;
    QTextDocument* shown = reportText_->document();
    QString chartSource;
    if (PaintChart) {
        QImage chart(kChartImageWidth, kChartImageHeight, QImage::Format_RGB32);
        chart.fill(Qt::white);
        QPainter painter(&chart);
        PaintChart(&painter, QRectF(chart.rect()));
        painter.end();
        chartSource = kChartResource;
        shown->addResource(QTextDocument::ImageResource, QUrl(chartSource), chart);
    }
    BuildReportDocument(shown, model, chartSource);
    reportText_->moveCursor(QTextCursor::Start);  // the report opens at its head
    printed_->setDefaultFont(shown->defaultFont());
    BuildReportDocument(printed_.get(), model);
    // Disabled when there is no source or fewer than two cells; comparisonPages then returns null
    // whatever the box's checked state.
    comparisonBox_->setEnabled(ComparisonSource && ComparisonSource().cells.size() > 1);
}

std::unique_ptr<ComparisonPages> ReportForm::comparisonPages() const {
    // ComparisonSource is called again here, so the pages show the jobs open at print time; the
    // cell count is checked once more because it can differ from the count seen by ShowReport.
    if (!comparisonBox_->isEnabled() || !comparisonBox_->isChecked() || !ComparisonSource) return nullptr;
    ComparisonTable table = ComparisonSource();
    if (table.cells.size() < 2) return nullptr;
    return std::make_unique<ComparisonPages>(std::move(table), printed_->defaultFont());
}

QString ReportForm::StatusText() const { return statusBar_->currentMessage(); }

void ReportForm::showStatus(const QString& text) { statusBar_->showMessage(text); }

QFont ReportForm::ReportFont() const { return reportText_->document()->defaultFont(); }

void ReportForm::SetReportFont(const QFont& font, const QColor& color) {
    fontColor_ = color;
    reportText_->setFont(font);
    reportText_->document()->setDefaultFont(font);
    printed_->setDefaultFont(font);
    QPalette p = reportText_->palette();
    p.setColor(QPalette::Text, color);
    reportText_->setPalette(p);
    ApplyTabStops(reportText_->document(), tabs_);
}

// With BeforeModal set, the window is shown modelessly, the hook runs and the call returns at once
// without a modal loop.
void ReportForm::Execute() {
    showStatus(tr("Ready"));
    if (BeforeModal) {
        show();
        BeforeModal(this);
        return;
    }
    exec();
}

void ReportForm::refresh() {
    // A refresh that resizes the window must not start another one.
    if (!RefreshHandler || refreshing_) return;
    refreshing_ = true;
    RefreshHandler();
    refreshing_ = false;
}

// --- commands -------------------------------------------------------------------------

void ReportForm::print() {
    showStatus(tr("Printing report"));
    printer_->setDocName(ReportTitle);
    // A cancelled dialog leaves go false: nothing is printed and only the status is reset.
    const bool go = PrintDialogRunner ? PrintDialogRunner(printer_.get())
                                      : QPrintDialog(printer_.get(), this).exec() == QDialog::Accepted;
    const auto comparison = comparisonPages();
    // The status goes back to Ready before the throw, so the status line does not stay on
    // "Printing report" after the error.
    if (go && !PrintReport(printer_.get(), *printed_, fontColor_, PaintChart, ReportFooterText(), comparison.get())) {
        showStatus(tr("Ready"));
        throw FileError("The printer could not be opened...");
    }
    showStatus(tr("Ready"));
}

void ReportForm::preview() {
    showStatus(tr("Preview of the printed report"));
    printer_->setDocName(ReportTitle);
    QPrintPreviewDialog preview(printer_.get(), this);
    preview.setWindowTitle(tr("Print Preview - %1").arg(ReportTitle));
    // paintRequested can fire more than once, for example when the preview's page setup changes,
    // and each time the pages are built anew with fresh comparison pages.
    connect(&preview, &QPrintPreviewDialog::paintRequested, this,
            [this](QPrinter* p) {
                const auto comparison = comparisonPages();
                PrintReport(p, *printed_, fontColor_, PaintChart, ReportFooterText(), comparison.get());
            });
    if (PreviewRunner) PreviewRunner(&preview);
    else preview.exec();
    showStatus(tr("Ready"));
}

// For "/jobs/a.b.spec" completeBaseName drops only the last suffix, which gives "/jobs/a.b.pdf".
QString ReportForm::defaultPdfName() const {
    const QString spec = SpecFileName ? SpecFileName() : QString();
    if (!spec.isEmpty()) {
        const QFileInfo f(spec);
        return f.absolutePath() + "/" + f.completeBaseName() + ".pdf";
    }
    return AppFolders().UserDataFolder + "Report.pdf";
}

void ReportForm::exportPdf() {
    const QString start = defaultPdfName();
    QString path = PdfFileChooser
                       ? PdfFileChooser(start)
                       : QFileDialog::getSaveFileName(this, tr("Export PDF"), start, tr("PDF document (*.pdf)"));
    if (path.isEmpty()) return;
    // "report" becomes "report.pdf", while "report.txt" is kept as typed.
    if (QFileInfo(path).suffix().isEmpty()) path += ".pdf";
    // The file chooser has asked before replacing a file; the specification
    // itself, a pipe or a folder is refused all the same.
    CheckPdfTarget(path.toStdString(), SpecFileName ? SpecFileName().toStdString() : std::string(), true);
    showStatus(tr("Writing %1").arg(QFileInfo(path).fileName()));
    // Only the page size is taken from this layout; ExportReportPdf sets its own fixed margins.
    const QPageLayout layout = printer_->pageLayout();  // the paper of Printer Setup
    const auto comparison = comparisonPages();
    if (!ExportReportPdf(path, ReportTitle, *printed_, fontColor_, PaintChart, &layout, comparison.get())) {
        showStatus(tr("Ready"));
        throw FileError(("Unable to write to " + path + "...").toStdString());
    }
    showStatus(tr("Saved as %1").arg(QFileInfo(path).fileName()));
}

void ReportForm::copyText() {
    // The text report, its columns tab-separated: it pastes into a
    // spreadsheet or a mail as it reads.
    QStringList text;
    for (const ReportLine& l : lines_) text << QString::fromStdString(l.text);
    // With no text lines, the editor's plain text is copied instead.
    QApplication::clipboard()->setText(lines_.empty() ? reportText_->toPlainText() : text.join('\n'));
    showStatus(tr("Copied to Clipboard..."));
}

void ReportForm::mailReport() {
    // The recipient and attachment lists are cleared each time, so nothing carries over from an
    // earlier mail.
    mailSender_->Recipients.clear();
    mailSender_->Attachments.clear();
    mailSender_->Subject = ReportTitle;
    // Aligned columns read better in a plain-text mail than tabs.
    mailSender_->Body =
        lines_.empty() ? reportText_->toPlainText() : QString::fromStdString(ReportPlainText(lines_));
    showStatus(MailSender::MailProgram().isEmpty() ? tr("No mail client available") : tr("Opening the mail client"));
    // A single-shot connection runs once for this Send and then disconnects, so repeated mails do
    // not pile up handlers.
    connect(
        mailSender_, &MailSender::finished, this,
        [this](int result) {
            if (result == MailSender::kMailOpened) showStatus(tr("Ready"));
            else if (result == MailSender::kNoMailClient) showStatus(tr("No mail client available"));
            else showStatus(tr("The mail client failed (error %1)").arg(result));
        },
        Qt::SingleShotConnection);
    mailSender_->Send();
}

void ReportForm::setUpPrinter() {
    showStatus(tr("Set up printer"));
    if (PrinterSetupRunner) PrinterSetupRunner(printer_.get());
    else QPageSetupDialog(printer_.get(), this).exec();
    showStatus(tr("Ready"));
}

// FontChooser edits font in place and returns whether to apply it. The colour is kept, and refresh
// lets RefreshHandler rebuild the report in the new font.
void ReportForm::chooseFont() {
    showStatus(tr("Select suitable font for report"));
    QFont font = ReportFont();
    bool ok = false;
    if (FontChooser) {
        ok = FontChooser(font);
    } else {
        font = QFontDialog::getFont(&ok, font, this, tr("Report Font"));
    }
    if (ok) {
        SetReportFont(font, fontColor_);
        refresh();
    }
    showStatus(tr("Ready"));
}

// --- window events ------------------------------------------------------------------

void ReportForm::saveSettings() {
    SaveFormPlacement(this);
    const QFont f = ReportFont();
    kFontSize.SetValue(f.pointSizeF());
    // Stored in the 0x00BBGGRR form that colorFromValue reads back in the constructor.
    kFontColor.SetValue(colorValue(fontColor_));
    kFontName.SetValue(f.family());
}

void ReportForm::resizeEvent(QResizeEvent* e) {
    QDialog::resizeEvent(e);
    // Resizes before the first show do not regenerate the report.
    if (isVisible()) refresh();
}

void ReportForm::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    showStatus(tr("Ready"));
}

void ReportForm::hideEvent(QHideEvent* e) {
    // Settings are saved before the base class hides the window.
    saveSettings();
    QDialog::hideEvent(e);
}

void ReportForm::changeEvent(QEvent* e) {
    QDialog::changeEvent(e);
    // Settings are also saved when the visible window loses activation, not only when it hides.
    if (e->type() == QEvent::ActivationChange && !isActiveWindow() && isVisible()) saveSettings();
}

}  // namespace velmora::gui
