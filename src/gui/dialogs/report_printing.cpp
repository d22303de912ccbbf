#include "gui/dialogs/report_printing.h"

#include <QAbstractTextDocumentLayout>
#include <QDate>
#include <QLocale>
#include <QObject>
#include <QPageLayout>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTemporaryDir>
#include <QTextDocument>
#include <algorithm>
#include <memory>
#include <optional>

#include "common/pdf_target.h"
#include "common/regular_file_reader.h"

#include "common/version.h"
#include "gui/dialogs/comparison_pages.h"
#include "gui/platform/font_choice.h"
#include "spec/report_render.h"

// The resolution a text layout's tab positions are given in; Qt scales them
// to the device the document is laid out for.
Q_GUI_EXPORT int qt_defaultDpiX();

namespace velmora::gui {
namespace {

constexpr qreal kPointsPerInch = 72;
// The chart's place on the page has the proportions of the chart as the
// window draws it for printing.
constexpr qreal kChartAspect = 530.0 / 760.0;
// A chart squeezed below the text must keep this share of its full height;
// shorter, it goes on a page of its own.
constexpr qreal kChartMinShare = 0.55;
constexpr qreal kReportFontPoints = 9;
// The footer band holds one line of small print and a gap above it.
constexpr qreal kFooterLines = 2;
constexpr qreal kFooterFontShare = 0.85;
// The tab stops are laid out for a report font of this size; a larger font
// spreads them in proportion, so that the columns do not run into each other.
constexpr qreal kTabLayoutFontPoints = 8;
// A PDF has no printer margins of its own: half an inch on every side.
constexpr qreal kPdfMarginMm = 12.7;

QTextCharFormat styleFormat(unsigned style) {
    QTextCharFormat f;
    f.setFontWeight(style & rsBold ? QFont::Bold : QFont::Normal);
    f.setFontUnderline(style & rsUnderline);
    f.setFontItalic(style & rsItalic);
    return f;
}

QList<QTextOption::Tab> tabsFor(const QList<qreal>& points, const QFont& font) {
    const qreal spread = std::max<qreal>(1, font.pointSizeF() / kTabLayoutFontPoints);
    QList<QTextOption::Tab> tabs;
    for (qreal pt : points)
        tabs << QTextOption::Tab(pt * spread * qt_defaultDpiX() / kPointsPerInch, QTextOption::LeftTab);
    return tabs;
}

}  // namespace

QFont DefaultReportFont() {
    QFont f(ChooseFontFamily({"Liberation Sans", "Arimo", "Nimbus Sans", "DejaVu Sans", "Noto Sans", "FreeSans"},
                             "Velmora m³/s °C —"));
    f.setPointSizeF(kReportFontPoints);
    return f;
}

void ApplyTabStops(QTextDocument* doc, const QList<qreal>& tabStopsPt) {
    const QList<QTextOption::Tab> tabs = tabsFor(tabStopsPt, doc->defaultFont());
    QTextOption option = doc->defaultTextOption();
    option.setTabs(tabs);
    doc->setDefaultTextOption(option);
    QTextCursor c(doc);
    c.beginEditBlock();
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
        c.setPosition(b.position());
        QTextBlockFormat f = b.blockFormat();
        f.setTabPositions(tabs);
        c.setBlockFormat(f);
    }
    c.endEditBlock();
}

void BuildReportDocument(QTextDocument* doc, const std::vector<ReportLine>& lines, const QList<qreal>& tabStopsPt) {
    doc->clear();
    QTextCursor c(doc);
    c.beginEditBlock();
    bool first = true;
    for (const ReportLine& line : lines) {
        if (!first) c.insertBlock();
        first = false;
        c.setCharFormat(styleFormat(line.style));
        c.insertText(QString::fromStdString(line.text));
    }
    c.endEditBlock();
    ApplyTabStops(doc, tabStopsPt);
}

void BuildReportDocument(QTextDocument* doc, const ReportModel& model, const QString& chartSource) {
    doc->setDocumentMargin(0);
    doc->setHtml(QString::fromStdString(ReportHtml(model, chartSource.toStdString())));
}

QString ReportFooterText() {
    return QLocale().toString(QDate::currentDate(), QLocale::LongFormat) + QStringLiteral("   ·   ") +
           QString::fromStdString(CaptionText());
}

QRectF ReportPageRect(QPrinter* printer, const QFont& font) {
    const QFontMetricsF fm(font, printer);
    const QRectF paper = printer->pageRect(QPrinter::DevicePixel);
    return QRectF(0, 0, paper.width(), paper.height() - kFooterLines * fm.height());
}

namespace {

void drawFooter(QPainter& painter, QPrinter* printer, const QFont& font, const QString& footer, int page, int pages) {
    QFont small = font;
    small.setPointSizeF(font.pointSizeF() * kFooterFontShare);
    painter.save();
    painter.setFont(small);
    painter.setPen(Qt::darkGray);
    const QRectF paper = printer->pageRect(QPrinter::DevicePixel);
    const qreal h = QFontMetricsF(small, printer).height();
    const QRectF band(0, paper.height() - h, paper.width(), h);
    painter.drawLine(band.topLeft() - QPointF(0, h / 2), band.topRight() - QPointF(0, h / 2));
    painter.drawText(band, Qt::AlignLeft | Qt::AlignVCenter, footer);
    painter.drawText(band, Qt::AlignRight | Qt::AlignVCenter, QObject::tr("Page %1 of %2").arg(page).arg(pages));
    painter.restore();
}

}  // namespace

bool PrintReport(QPrinter* printer, const QTextDocument& report, const QColor& textColor, const ChartPainter& chart,
                 const QString& footer, ComparisonPages* comparison) {
    std::unique_ptr<QTextDocument> doc(report.clone());
    doc->setDefaultFont(report.defaultFont());
    doc->setDefaultTextOption(report.defaultTextOption());
    doc->setDocumentMargin(report.documentMargin());
    doc->documentLayout()->setPaintDevice(printer);
    const QRectF body = ReportPageRect(printer, report.defaultFont());
    doc->setPageSize(body.size());
    QPainter painter;
    if (!painter.begin(printer)) return false;
    QAbstractTextDocumentLayout::PaintContext ctx;
    ctx.palette.setColor(QPalette::Text, textColor);
    const int textPages = doc->pageCount();
    // Where the chart goes: below the text when enough of it fits there.
    const qreal used = doc->documentLayout()->documentSize().height() - (textPages - 1) * body.height();
    const qreal gap = QFontMetricsF(report.defaultFont(), printer).height();
    const qreal fullHeight = std::min(body.width() * kChartAspect, body.height());
    qreal chartTop = body.top() + used + gap;
    qreal chartHeight = std::min(fullHeight, body.bottom() - chartTop);
    const bool chartPage = chart && chartHeight < fullHeight * kChartMinShare;
    if (chartPage) {
        chartTop = body.top();
        chartHeight = fullHeight;
    }
    const int comparisonPages = comparison ? comparison->Layout(printer, body) : 0;
    const int pages = textPages + (chartPage ? 1 : 0) + comparisonPages;
    for (int page = 0; page < textPages; ++page) {
        if (page > 0) printer->newPage();
        painter.save();
        painter.translate(body.left(), body.top() - page * body.height());
        ctx.clip = QRectF(0, page * body.height(), body.width(), body.height());
        painter.setClipRect(ctx.clip);
        doc->documentLayout()->draw(&painter, ctx);
        painter.restore();
        drawFooter(painter, printer, report.defaultFont(), footer, page + 1, pages);
    }
    if (chart) {
        if (chartPage) {
            printer->newPage();
            drawFooter(painter, printer, report.defaultFont(), footer, textPages + 1, pages);
        }
        const qreal width = chartHeight / kChartAspect;
        chart(&painter, QRectF(body.left() + (body.width() - width) / 2, chartTop, width, chartHeight));
    }
    for (int i = 0; i < comparisonPages; ++i) {
        printer->newPage();
        painter.setPen(textColor);
        comparison->Paint(&painter, i);
        drawFooter(painter, printer, report.defaultFont(), footer, pages - comparisonPages + i + 1, pages);
    }
    return painter.end();
}

bool ExportReportPdf(const QString& path, const QString& title, const QTextDocument& report,
                     const QColor& textColor, const ChartPainter& chart, const QPageLayout* layout,
                     ComparisonPages* comparison) {
    // The pages go to a private file first; the target is replaced only by
    // the complete PDF, through the safe writer (which throws FileError).
    QTemporaryDir stage;
    if (!stage.isValid()) return false;
    const QString staged = stage.filePath("report.pdf");
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageSize(layout ? layout->pageSize() : QPageSize(QPageSize::A4));
    printer.setOutputFileName(staged);
    printer.setDocName(title);
    printer.setCreator(title);
    printer.setPageMargins(QMarginsF(kPdfMarginMm, kPdfMarginMm, kPdfMarginMm, kPdfMarginMm), QPageLayout::Millimeter);
    if (!PrintReport(&printer, report, textColor, chart, ReportFooterText(), comparison)) return false;
    const std::optional<std::string> pdf = ReadRegularFileIfExists(staged.toStdString(), kMaxPdfBytes);
    if (!pdf || pdf->empty()) return false;
    WritePdfFile(path.toStdString(), *pdf);
    return true;
}

}  // namespace velmora::gui
