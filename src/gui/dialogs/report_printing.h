#pragma once
// The report as a document and on paper: the report model's rich text in a
// document, the page rectangle, and the pages themselves (the text, then the
// psychrometric chart of the specification, a footer on every page) for the
// printer, the print preview and PDF files alike.
#include <QColor>
#include <QFont>
#include <QList>
#include <QRectF>
#include <QString>
#include <functional>
#include <vector>

#include "spec/report_model.h"
#include "spec/spec_report.h"

class QPageLayout;
class QPainter;
class QPrinter;
class QTextDocument;

namespace velmora::gui {

class ComparisonPages;

// Draws the report's chart into target (painter units) on the page being printed.
using ChartPainter = std::function<void(QPainter* painter, const QRectF& target)>;

// The report's tab stops once the main window has set them, in points.
inline const QList<qreal> kReportTabStops{100, 160, 200};

// Replaces the document's content with the report model, laid out as rich
// text in the document's default font; chartSource names an image resource
// of the chart placed after the tables (empty: none, the printed pages draw
// the chart themselves).
void BuildReportDocument(QTextDocument* doc, const ReportModel& model, const QString& chartSource = {});
// The footer of every printed page: the date and the program with its version.
QString ReportFooterText();

// Replaces the document's text with the lines, each in its style, in the
// document's default font.
void BuildReportDocument(QTextDocument* doc, const std::vector<ReportLine>& lines, const QList<qreal>& tabStopsPt);
// Sets the tab stops of every paragraph, in points for a report font of up
// to 8 points; a larger default font spreads them in proportion.
void ApplyTabStops(QTextDocument* doc, const QList<qreal>& tabStopsPt);

// The text's rectangle on the printer's page, in device pixels of its paint
// area: the page inside the printer's margins, less a footer band of two
// lines of font.
QRectF ReportPageRect(QPrinter* printer, const QFont& font);

// Prints the report on printer: the text in the page rectangle, page after
// page, then the chart below it, as large as the rest of the page allows (or
// on a page of its own when the rest is too short), and on each page the
// footer with "Page n of m". An empty chart painter: text only. The open
// jobs' comparison, when given, follows on pages of its own. False when the
// printer cannot be opened.
bool PrintReport(QPrinter* printer, const QTextDocument& report, const QColor& textColor, const ChartPainter& chart,
                 const QString& footer = ReportFooterText(), ComparisonPages* comparison = nullptr);

// The same pages as a PDF file, on the page size of layout when given (else
// A4), put in place whole by the safe writer; false when the pages cannot be
// made, FileError when the file cannot be written.
bool ExportReportPdf(const QString& path, const QString& title, const QTextDocument& report,
                     const QColor& textColor, const ChartPainter& chart, const QPageLayout* layout = nullptr,
                     ComparisonPages* comparison = nullptr);

// The report's font when none is remembered.
QFont DefaultReportFont();

}  // namespace velmora::gui
