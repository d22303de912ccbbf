#include "gui/dialogs/comparison_pages.h"

#include <QFontMetricsF>
#include <QObject>
#include <QPainter>
#include <algorithm>

namespace velmora::gui {
namespace {

constexpr size_t kFixedColumns = 2;      // the quantity and its unit, on every page
constexpr qreal kMinFontPoints = 6.5;    // smaller than this, the columns go onto more pages
constexpr qreal kFontStep = 0.5;         // pt, tried from the report's size down
constexpr qreal kPaddingShare = 0.8;     // of the font's average character width, each side of a cell
constexpr int kHeadLines = 2;            // a heading's lines at least; a long name wraps to more
constexpr qreal kUnbounded = 1e6;        // the height a heading may wrap into while it is measured
constexpr qreal kTitleLines = 2;         // the title and a gap under it
// The heading of a difference column ends so; its per cent follows it.
const QString kDifferenceMark = QStringLiteral(" \u0394");
const QColor kRuleColour(0x90, 0x90, 0x90);

QString q(const std::string& s) { return QString::fromStdString(s); }

// A heading that wraps needs its longest word and half of itself at least.
qreal headWidth(const QFontMetricsF& fm, const QString& text) {
    qreal word = 0;
    for (const QString& w : text.split(' ', Qt::SkipEmptyParts)) word = std::max(word, fm.horizontalAdvance(w));
    return std::max(word, fm.horizontalAdvance(text) / kHeadLines);
}

}  // namespace

ComparisonPages::ComparisonPages(ComparisonTable table, const QFont& font)
    : table_(std::move(table)), baseFont_(font), font_(font) {}

void ComparisonPages::measure(QPaintDevice* device) {
    const QFontMetricsF fm(font_, device);
    padding_ = fm.averageCharWidth() * kPaddingShare;
    lineHeight_ = fm.height() * 1.25;
    QFont bold = font_;
    bold.setBold(true);
    titleHeight_ = QFontMetricsF(bold, device).height() * kTitleLines;
    const QFontMetricsF fmBold(bold, device);
    widths_.assign(table_.cells.front().size(), 0);
    for (size_t c = 0; c < widths_.size(); ++c) {
        widths_[c] = headWidth(fmBold, q(table_.cells.front()[c]));
        for (size_t r = 1; r < table_.cells.size(); ++r)
            if (c < table_.cells[r].size()) widths_[c] = std::max(widths_[c], fm.horizontalAdvance(q(table_.cells[r][c])));
        widths_[c] += 2 * padding_;
    }
    // The heading row as tall as its longest name wraps to in its column.
    headHeight_ = fm.height() * kHeadLines;
    for (size_t c = 0; c < widths_.size(); ++c) {
        const QRectF room(0, 0, widths_[c] - 2 * padding_, kUnbounded);
        headHeight_ = std::max(headHeight_, fmBold.boundingRect(room, Qt::TextWordWrap, q(table_.cells.front()[c])).height());
    }
    headHeight_ += 2 * padding_;
}

qreal ComparisonPages::rowsHeight() const {
    return titleHeight_ + headHeight_ + lineHeight_ * static_cast<qreal>(table_.cells.size() - 1);
}

int ComparisonPages::Layout(QPaintDevice* device, const QRectF& body) {
    body_ = body;
    pages_.clear();
    if (table_.cells.size() < 2) return 0;
    // The largest font from the report's down to the floor at which the whole
    // table fits one page; at the floor, the job columns are split.
    font_ = baseFont_;
    for (qreal pt = baseFont_.pointSizeF();; pt -= kFontStep) {
        font_.setPointSizeF(std::max(pt, kMinFontPoints));
        measure(device);
        qreal total = 0;
        for (qreal w : widths_) total += w;
        if ((total <= body.width() && rowsHeight() <= body.height()) || pt <= kMinFontPoints) break;
    }
    qreal fixed = 0;
    for (size_t c = 0; c < kFixedColumns; ++c) fixed += widths_[c];
    // A job's difference and its per cent stay on one page.
    const auto& head = table_.cells.front();
    std::vector<size_t> page;
    qreal used = fixed;
    for (size_t c = kFixedColumns; c < widths_.size(); ++c) {
        const bool paired = c + 1 < widths_.size() && QString::fromStdString(head[c]).endsWith(kDifferenceMark);
        const qreal width = widths_[c] + (paired ? widths_[c + 1] : 0);
        if (!page.empty() && used + width > body.width()) {
            pages_.push_back(page);
            page.clear();
            used = fixed;
        }
        page.push_back(c);
        if (paired) page.push_back(++c);
        used += width;
    }
    pages_.push_back(page);
    return static_cast<int>(pages_.size());
}

std::vector<QRectF> ComparisonPages::CellRects(int page) const {
    std::vector<QRectF> rects;
    std::vector<size_t> columns = {0, 1};
    columns.insert(columns.end(), pages_[size_t(page)].begin(), pages_[size_t(page)].end());
    qreal x = body_.left();
    for (size_t c : columns) {
        qreal y = body_.top() + titleHeight_;
        rects.emplace_back(x, y, widths_[c], headHeight_);
        y += headHeight_;
        for (size_t r = 1; r < table_.cells.size(); ++r, y += lineHeight_) rects.emplace_back(x, y, widths_[c], lineHeight_);
        x += widths_[c];
    }
    return rects;
}

void ComparisonPages::Paint(QPainter* painter, int page) const {
    const std::vector<size_t>& mine = pages_[size_t(page)];
    std::vector<size_t> columns = {0, 1};
    columns.insert(columns.end(), mine.begin(), mine.end());
    painter->save();
    QFont bold = font_;
    bold.setBold(true);
    painter->setFont(bold);
    QString title = table_.title;
    if (pages_.size() > 1) title += QObject::tr(" (part %1 of %2)").arg(page + 1).arg(pages_.size());
    painter->drawText(QRectF(body_.left(), body_.top(), body_.width(), titleHeight_ / kTitleLines),
                      Qt::AlignLeft | Qt::AlignVCenter, title);
    qreal width = 0;
    for (size_t c : columns) width += widths_[c];
    const qreal top = body_.top() + titleHeight_;
    qreal x = body_.left();
    const QPen rule(kRuleColour, 0);
    for (size_t i = 0; i < columns.size(); ++i) {
        const size_t c = columns[i];
        const Qt::Alignment across = c < kFixedColumns ? Qt::AlignLeft : Qt::AlignRight;
        painter->setFont(bold);
        painter->drawText(QRectF(x + padding_, top + padding_, widths_[c] - 2 * padding_, headHeight_ - 2 * padding_),
                          across | Qt::AlignBottom | Qt::TextWordWrap, q(table_.cells.front()[c]));
        painter->setFont(font_);
        qreal y = top + headHeight_;
        for (size_t r = 1; r < table_.cells.size(); ++r, y += lineHeight_) {
            const std::string& text = c < table_.cells[r].size() ? table_.cells[r][c] : std::string();
            painter->drawText(QRectF(x + padding_, y, widths_[c] - 2 * padding_, lineHeight_), across | Qt::AlignVCenter,
                              q(text));
        }
        x += widths_[c];
    }
    painter->setPen(rule);
    painter->drawLine(QPointF(body_.left(), top + headHeight_), QPointF(body_.left() + width, top + headHeight_));
    const qreal bottom = top + headHeight_ + lineHeight_ * static_cast<qreal>(table_.cells.size() - 1);
    painter->drawLine(QPointF(body_.left(), bottom), QPointF(body_.left() + width, bottom));
    painter->restore();
}

}  // namespace velmora::gui
