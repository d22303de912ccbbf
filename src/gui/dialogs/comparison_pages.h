#pragma once
// The open jobs side by side as printed pages after the report: the
// comparison's table (a row per quantity; each job's value, then each job's
// difference to the reference, absolute and in per cent) drawn in the report's
// font, made smaller down to a floor where the table is wider than the page,
// and below that split: the job columns go on as many pages as they need,
// each with the quantities and units again.
#include <QFont>
#include <QRectF>
#include <QString>
#include <string>
#include <vector>

class QPainter;
class QPaintDevice;

namespace velmora::gui {

struct ComparisonTable {
    QString title;  // "Jobs compared: differences to ..., units ..."
    std::vector<std::vector<std::string>> cells;  // a heading row, then the rows; empty: no page
};

class ComparisonPages {
public:
    ComparisonPages(ComparisonTable table, const QFont& font);

    // Lays the table out for the device's text rectangle; the pages it takes.
    int Layout(QPaintDevice* device, const QRectF& body);
    // Draws page i (from 0) of the last layout, its top left at the body's.
    void Paint(QPainter* painter, int page) const;

    // What the layout chose: the font's size and the columns on each page.
    qreal FontPoints() const { return font_.pointSizeF(); }
    const std::vector<std::vector<size_t>>& PageColumns() const { return pages_; }
    // Every cell's rectangle on page i as drawn, for checking that none runs
    // into another or off the page.
    std::vector<QRectF> CellRects(int page) const;

private:
    void measure(QPaintDevice* device);
    qreal rowsHeight() const;

    ComparisonTable table_;
    QFont baseFont_;
    QFont font_;
    QRectF body_;
    qreal lineHeight_ = 0, headHeight_ = 0, titleHeight_ = 0, padding_ = 0;
    std::vector<qreal> widths_;               // of each column at font_
    std::vector<std::vector<size_t>> pages_;  // the columns of each page
};

}  // namespace velmora::gui
