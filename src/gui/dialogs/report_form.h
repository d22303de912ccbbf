#pragma once
// The report window: a preview of the specification report with commands to
// print it (with a print preview), write it as a PDF file, copy it as plain
// text, mail it, set up the printer and choose the report font. Created
// once and shown modally by the main window, which writes the report into
// it.
#include <QDialog>
#include <QList>
#include <functional>
#include <memory>
#include <vector>

#include "gui/dialogs/comparison_pages.h"
#include "gui/dialogs/report_printing.h"
#include "spec/spec_report.h"

class QCheckBox;
class QPrinter;
class QPrintPreviewDialog;
class QStatusBar;
class QTextDocument;
class QTextEdit;

namespace velmora::gui {

class MailSender;

class ReportForm : public QDialog {
    Q_OBJECT
public:
    explicit ReportForm(QWidget* parent = nullptr);
    ~ReportForm() override;

    // Tab stops of the editor, in points.
    void SetTabs(const QList<qreal>& positions);
    QList<qreal> Tabs() const { return tabs_; }
    // Writes the report into the window (the model's rich text with the
    // chart), and keeps the same model for the printed pages; the lines are
    // the text report, which Copy and a mail carry.
    void ShowReport(const ReportModel& model, const std::vector<ReportLine>& lines);
    // The modal show.
    void Execute();
    // The status line's text.
    QString StatusText() const;

    QPrinter* Printer() const { return printer_.get(); }
    QFont ReportFont() const;
    QColor ReportFontColor() const { return fontColor_; }
    void SetReportFont(const QFont& font, const QColor& color);

    // The application title when the window was made.
    QString ReportTitle;
    // Regenerates the report; called after a resize and a font change.
    std::function<void()> RefreshHandler;
    // Draws the chart that goes under the printed text (empty: text only).
    ChartPainter PaintChart;
    // The open jobs compared, for the page that may follow the report; no
    // cells (fewer than two jobs): the choice is not offered.
    std::function<ComparisonTable()> ComparisonSource;
    // "Add comparison page": remembered; offered with two or more jobs open.
    QCheckBox* ComparisonBox() const { return comparisonBox_; }
    // The specification's file, for the PDF's default name (empty: none yet).
    std::function<QString()> SpecFileName;

    // Replace the dialogs (tests, automation): each returns false for Cancel.
    std::function<bool(QPrinter*)> PrintDialogRunner;
    std::function<bool(QPrinter*)> PrinterSetupRunner;
    std::function<void(QPrintPreviewDialog*)> PreviewRunner;
    std::function<bool(QFont&)> FontChooser;
    std::function<QString(const QString& start)> PdfFileChooser;
    // Runs instead of the modal loop when set (the window is shown).
    std::function<void(ReportForm*)> BeforeModal;

protected:
    void resizeEvent(QResizeEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    // The toolbar's commands.
    void print();
    void preview();
    void exportPdf();
    void copyText();
    void mailReport();
    void setUpPrinter();
    void chooseFont();

    void showStatus(const QString& text);
    void saveSettings();
    void refresh();
    QString defaultPdfName() const;
    // The comparison's pages when they are asked for and there are jobs to compare.
    std::unique_ptr<ComparisonPages> comparisonPages() const;

    std::unique_ptr<QPrinter> printer_;
    QList<qreal> tabs_;
    std::vector<ReportLine> lines_;
    // The printed pages' document: the window's content without the chart's
    // picture, which the pages draw themselves.
    std::unique_ptr<QTextDocument> printed_;
    QColor fontColor_;
    bool refreshing_ = false;
    QTextEdit* reportText_;
    QStatusBar* statusBar_;
    QCheckBox* comparisonBox_;
    MailSender* mailSender_;
};

}  // namespace velmora::gui
