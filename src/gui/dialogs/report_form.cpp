#include "gui/dialogs/report_form.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QHBoxLayout>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QStatusBar>
#include <QTextEdit>
#include <QToolBar>
#include <QVBoxLayout>

#include "common/errors.h"
#include "gui/dialogs/report_printing.h"
#include "gui/platform/mapi_control.h"
#include "gui/platform/messages.h"
#include "gui/platform/settings_store.h"

namespace velmora::gui {
namespace {

constexpr const char* kSection = "ReportForm";
// The tab stops the window starts with, in points.
const QList<qreal> kInitialTabs{90, 155};
constexpr int kMinWidth = 230, kMinHeight = 320;
constexpr int kMarginStripWidth = 24;

// Colours are kept as the integer 0x00BBGGRR.
int colorValue(const QColor& c) { return c.red() | (c.green() << 8) | (c.blue() << 16); }
QColor colorFromValue(int v) { return QColor(v & 0xff, (v >> 8) & 0xff, (v >> 16) & 0xff); }

}  // namespace

ReportForm::ReportForm(QWidget* parent)
    : QDialog(parent), printer_(std::make_unique<QPrinter>(QPrinter::HighResolution)) {
    setObjectName(kSection);
    setWindowTitle(tr("Report"));
    setSizeGripEnabled(true);
    setMinimumSize(kMinWidth, kMinHeight);
    resize(640, 720);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    ToolBar1 = new QToolBar(this);
    ToolBar1->setObjectName("ToolBar1");
    ToolBar1->setToolButtonStyle(Qt::ToolButtonTextOnly);
    auto button = [this](const char* name, const QString& caption, const QString& hint,
                         void (ReportForm::*handler)()) {
        QAction* a = ToolBar1->addAction(caption);
        a->setObjectName(name);
        a->setToolTip(hint);
        a->setStatusTip(hint);
        connect(a, &QAction::triggered, this, [this, handler] { Guarded([this, handler] { (this->*handler)(); }, this); });
        return a;
    };
    ButtonPrint = button("ButtonPrint", tr("&Print"), tr("Send report to printer"), &ReportForm::ButtonPrintClick);
    ButtonPreview = button("ButtonPreview", tr("Pre&view"), tr("Show the printed pages"), &ReportForm::ButtonPreviewClick);
    ButtonPdf = button("ButtonPdf", tr("Export P&DF..."), tr("Save the printed pages as a PDF file"),
                       &ReportForm::ButtonPdfClick);
    ButtonCopy = button("ButtonCopy", tr("C&opy"), tr("Copy report to  Windows clipboard"), &ReportForm::ButtonCopyClick);
    ButtonEMail = button("ButtonEMail", tr("&Email"), tr("Send as EMail"), &ReportForm::ButtonEMailClick);
    ButtonSetup = button("ButtonSetup", tr("&Setup"), tr("Printer setup"), &ReportForm::ButtonSetupClick);
    ButtonFont = button("ButtonFont", tr("&Font"), tr("Set report font"), &ReportForm::ButtonFontClick);
    ButtonClose = ToolBar1->addAction(tr("&Close"));
    ButtonClose->setObjectName("ButtonClose");
    connect(ButtonClose, &QAction::triggered, this, &QDialog::close);
    column->addWidget(ToolBar1);

    auto* page = new QWidget(this);
    auto* row = new QHBoxLayout(page);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    TabPanel = new QWidget(page);
    TabPanel->setObjectName("TabPanel");
    TabPanel->setFixedWidth(kMarginStripWidth);
    TabPanel->setAutoFillBackground(true);
    QPalette white = TabPanel->palette();
    white.setColor(QPalette::Window, Qt::white);
    TabPanel->setPalette(white);
    RichEdit1 = new QTextEdit(page);
    RichEdit1->setObjectName("RichEdit1");
    RichEdit1->setReadOnly(true);
    RichEdit1->setFrameShape(QFrame::NoFrame);
    RichEdit1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    RichEdit1->setLineWrapMode(QTextEdit::WidgetWidth);
    QPalette paper = RichEdit1->palette();
    paper.setColor(QPalette::Base, Qt::white);
    RichEdit1->setPalette(paper);
    row->addWidget(TabPanel);
    row->addWidget(RichEdit1, 1);
    column->addWidget(page, 1);
    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName("StatusBar1");
    StatusBar1->setSizeGripEnabled(false);
    column->addWidget(StatusBar1);
    showStatus(tr("Ready"));

    MapiControl1 = new MailSender(this);

    RestoreFormPlacement(this, false, true);
    QFont font = DefaultReportFont();
    font.setPointSizeF(ReadFloat(kSection, "FontSize", font.pointSizeF()));
    font.setFamily(ReadString(kSection, "FontName", font.family()));
    SetReportFont(font, colorFromValue(ReadInteger(kSection, "FontColor", colorValue(Qt::black))));
    SetTabs(kInitialTabs);
    ReportTitle = QApplication::applicationDisplayName();
    if (ReportTitle.isEmpty()) ReportTitle = QApplication::applicationName();
}

ReportForm::~ReportForm() = default;

void ReportForm::SetTabs(const QList<qreal>& positions) {
    tabs_ = positions;
    ApplyTabStops(RichEdit1->document(), tabs_);
}

void ReportForm::ShowReport(const std::vector<ReportLine>& lines) {
    lines_ = lines;
    BuildReportDocument(RichEdit1->document(), lines_, tabs_);
}

QString ReportForm::StatusText() const { return StatusBar1->currentMessage(); }

void ReportForm::showStatus(const QString& text) { StatusBar1->showMessage(text); }

QFont ReportForm::ReportFont() const { return RichEdit1->document()->defaultFont(); }

void ReportForm::SetReportFont(const QFont& font, const QColor& color) {
    fontColor_ = color;
    RichEdit1->setFont(font);
    RichEdit1->document()->setDefaultFont(font);
    QPalette p = RichEdit1->palette();
    p.setColor(QPalette::Text, color);
    RichEdit1->setPalette(p);
    ApplyTabStops(RichEdit1->document(), tabs_);
}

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

void ReportForm::ButtonPrintClick() {
    showStatus(tr("Printing report"));
    printer_->setDocName(ReportTitle);
    const bool go = PrintDialogRunner ? PrintDialogRunner(printer_.get())
                                      : QPrintDialog(printer_.get(), this).exec() == QDialog::Accepted;
    if (go && !PrintReport(printer_.get(), *RichEdit1->document(), fontColor_, PaintChart)) {
        showStatus(tr("Ready"));
        throw FileError("The printer could not be opened...");
    }
    showStatus(tr("Ready"));
}

void ReportForm::ButtonPreviewClick() {
    showStatus(tr("Preview of the printed report"));
    printer_->setDocName(ReportTitle);
    QPrintPreviewDialog preview(printer_.get(), this);
    preview.setWindowTitle(tr("Print Preview - %1").arg(ReportTitle));
    connect(&preview, &QPrintPreviewDialog::paintRequested, this,
            [this](QPrinter* p) { PrintReport(p, *RichEdit1->document(), fontColor_, PaintChart); });
    if (PreviewRunner) PreviewRunner(&preview);
    else preview.exec();
    showStatus(tr("Ready"));
}

QString ReportForm::defaultPdfName() const {
    const QString spec = SpecFileName ? SpecFileName() : QString();
    if (!spec.isEmpty()) {
        const QFileInfo f(spec);
        return f.absolutePath() + "/" + f.completeBaseName() + ".pdf";
    }
    return AppFolders().UserDataFolder + "Report.pdf";
}

void ReportForm::ButtonPdfClick() {
    const QString start = defaultPdfName();
    QString path = PdfFileChooser
                       ? PdfFileChooser(start)
                       : QFileDialog::getSaveFileName(this, tr("Export PDF"), start, tr("PDF document (*.pdf)"));
    if (path.isEmpty()) return;
    if (QFileInfo(path).suffix().isEmpty()) path += ".pdf";
    showStatus(tr("Writing %1").arg(QFileInfo(path).fileName()));
    if (!ExportReportPdf(path, ReportTitle, *RichEdit1->document(), fontColor_, PaintChart)) {
        showStatus(tr("Ready"));
        throw FileError(("Unable to write to " + path + "...").toStdString());
    }
    showStatus(tr("Saved as %1").arg(QFileInfo(path).fileName()));
}

void ReportForm::ButtonCopyClick() {
    QApplication::clipboard()->setText(RichEdit1->toPlainText());
    showStatus(tr("Copied to Clipboard..."));
}

void ReportForm::ButtonEMailClick() {
    MapiControl1->ShowDialog = true;
    MapiControl1->Recipients.clear();
    MapiControl1->AttachedFiles.clear();
    MapiControl1->Subject = ReportTitle;
    // Aligned columns read better in a plain-text mail than tabs.
    MapiControl1->Body =
        lines_.empty() ? RichEdit1->toPlainText() : QString::fromStdString(ReportPlainText(lines_));
    if (MailSender::MailProgram().isEmpty()) {
        // The send counts as cancelled; saying so is better than silence.
        showStatus(tr("No mail client available"));
        MapiControl1->Send();
        return;
    }
    showStatus(tr("Opening the mail client"));
    connect(
        MapiControl1, &MailSender::finished, this,
        [this](int result) {
            if (result == MailSender::kMapiSuccess) showStatus(tr("Ready"));
            else if (result == MailSender::kMapiUserAbort) showStatus(tr("No mail client available"));
            else showStatus(tr("The mail client failed (error %1)").arg(result));
        },
        Qt::SingleShotConnection);
    MapiControl1->Send();
}

void ReportForm::ButtonSetupClick() {
    showStatus(tr("Set up printer"));
    if (PrinterSetupRunner) PrinterSetupRunner(printer_.get());
    else QPageSetupDialog(printer_.get(), this).exec();
    showStatus(tr("Ready"));
}

void ReportForm::ButtonFontClick() {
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
    WriteFloat(kSection, "FontSize", f.pointSizeF());
    WriteInteger(kSection, "FontColor", colorValue(fontColor_));
    // No character sets here: Unicode throughout.
    WriteInteger(kSection, "FontCharSet", 0);
    WriteString(kSection, "FontName", f.family());
}

void ReportForm::resizeEvent(QResizeEvent* e) {
    QDialog::resizeEvent(e);
    if (isVisible()) refresh();
}

void ReportForm::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    showStatus(tr("Ready"));
}

void ReportForm::hideEvent(QHideEvent* e) {
    saveSettings();
    QDialog::hideEvent(e);
}

void ReportForm::changeEvent(QEvent* e) {
    QDialog::changeEvent(e);
    if (e->type() == QEvent::ActivationChange && !isActiveWindow() && isVisible()) saveSettings();
}

}  // namespace velmora::gui
