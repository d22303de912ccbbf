#include "gui/dialogs/report_printing.h"

#include <QAbstractTextDocumentLayout>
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

#include "gui/platform/font_choice.h"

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
constexpr qreal kChartMinShare = 0.6;
constexpr qreal kReportFontPoints = 10;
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

QRectF ReportPageRect(QPrinter* printer, const QFont& font) {
    const QFontMetricsF fm(font, printer);
    const QRectF paper = printer->pageRect(QPrinter::DevicePixel);
    const qreal left = fm.horizontalAdvance(QStringLiteral("XXXXXXXXXX"));
    const qreal top = 6 * fm.boundingRect(QStringLiteral("X")).height();
    return QRectF(left, top, paper.width() - left, paper.height() - top);
}

bool PrintReport(QPrinter* printer, const QTextDocument& report, const QColor& textColor, const ChartPainter& chart) {
    std::unique_ptr<QTextDocument> doc(report.clone());
    doc->setDefaultFont(report.defaultFont());
    doc->setDefaultTextOption(report.defaultTextOption());
    doc->documentLayout()->setPaintDevice(printer);
    const QRectF body = ReportPageRect(printer, report.defaultFont());
    doc->setPageSize(body.size());
    QPainter painter;
    if (!painter.begin(printer)) return false;
    QAbstractTextDocumentLayout::PaintContext ctx;
    ctx.palette.setColor(QPalette::Text, textColor);
    const int pages = doc->pageCount();
    for (int page = 0; page < pages; ++page) {
        if (page > 0) printer->newPage();
        painter.save();
        painter.translate(body.left(), body.top() - page * body.height());
        ctx.clip = QRectF(0, page * body.height(), body.width(), body.height());
        painter.setClipRect(ctx.clip);
        doc->documentLayout()->draw(&painter, ctx);
        painter.restore();
    }
    if (chart) {
        const qreal used = doc->documentLayout()->documentSize().height() - (pages - 1) * body.height();
        const qreal gap = QFontMetricsF(report.defaultFont(), printer).height();
        qreal top = body.top() + used + gap;
        qreal height = std::min(body.width() * kChartAspect, body.bottom() - top);
        if (height < body.width() * kChartAspect * kChartMinShare) {
            printer->newPage();
            top = body.top();
            height = std::min(body.width() * kChartAspect, body.height());
        }
        const qreal width = height / kChartAspect;
        chart(&painter, QRectF(body.left(), top, width, height));
    }
    return painter.end();
}

bool ExportReportPdf(const QString& path, const QString& title, const QTextDocument& report,
                     const QColor& textColor, const ChartPainter& chart) {
    // The pages go to a private file first; the target is replaced only by
    // the complete PDF, through the safe writer (which throws FileError).
    QTemporaryDir stage;
    if (!stage.isValid()) return false;
    const QString staged = stage.filePath("report.pdf");
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(staged);
    printer.setDocName(title);
    printer.setCreator(title);
    printer.setPageMargins(QMarginsF(kPdfMarginMm, kPdfMarginMm, kPdfMarginMm, kPdfMarginMm), QPageLayout::Millimeter);
    if (!PrintReport(&printer, report, textColor, chart)) return false;
    const std::optional<std::string> pdf = ReadRegularFileIfExists(staged.toStdString(), kMaxPdfBytes);
    if (!pdf || pdf->empty()) return false;
    WritePdfFile(path.toStdString(), *pdf);
    return true;
}

}  // namespace velmora::gui
