#pragma once
// The report as a document and on paper: the styled lines in a rich-text
// document with tab stops in points, the page rectangle, and the pages
// themselves (the text, then the psychrometric chart of the specification)
// for the printer, the print preview and PDF files alike.
#include <QColor>
#include <QFont>
#include <QList>
#include <QRectF>
#include <QString>
#include <functional>
#include <vector>

#include "spec/spec_report.h"

class QPainter;
class QPrinter;
class QTextDocument;

namespace velmora::gui {

// Draws the report's chart into target (painter units) on the page being printed.
using ChartPainter = std::function<void(QPainter* painter, const QRectF& target)>;

// The report's tab stops once the main window has set them, in points.
inline const QList<qreal> kReportTabStops{100, 160, 200};

// Replaces the document's text with the lines, each in its style, in the
// document's default font.
void BuildReportDocument(QTextDocument* doc, const std::vector<ReportLine>& lines, const QList<qreal>& tabStopsPt);
// Sets the tab stops of every paragraph, in points for a report font of up
// to 8 points; a larger default font spreads them in proportion.
void ApplyTabStops(QTextDocument* doc, const QList<qreal>& tabStopsPt);

// The text's rectangle on the printer's page, in device pixels of its paint
// area: left the width of ten "X", top six times the height of "X" in font.
QRectF ReportPageRect(QPrinter* printer, const QFont& font);

// Prints the report on printer: the text in the page rectangle, page after
// page, then the chart below it (or on a page of its own when the rest of
// the page is too short). An empty chart painter: text only. False
// when the printer cannot be opened.
bool PrintReport(QPrinter* printer, const QTextDocument& report, const QColor& textColor, const ChartPainter& chart);

// The same pages as a PDF file, put in place whole by the safe writer; false
// when the pages cannot be made, FileError when the file cannot be written.
bool ExportReportPdf(const QString& path, const QString& title, const QTextDocument& report,
                     const QColor& textColor, const ChartPainter& chart);

// The report's font when none is remembered.
QFont DefaultReportFont();

}  // namespace velmora::gui
