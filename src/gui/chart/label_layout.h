#pragma once
// Where the labels of a chart's points go: beside their points, away from
// the lines through them, clear of the other points and labels, inside the
// plot. Pixel geometry only.
#include <QLineF>
#include <QRectF>
#include <QSizeF>
#include <vector>

namespace velmora::gui {

struct LabelSpot {
    QPointF anchor;  // the point the label belongs to
    QSizeF size;     // the label's text size
};

// Places the labels one after another: each at the candidate position around
// its anchor (gap pixels away) that overlaps least with the labels placed
// before it, the obstacles (the markers of every point), the lines and the
// outside of bounds.
std::vector<QRectF> PlaceLabels(const std::vector<LabelSpot>& labels, const std::vector<QRectF>& obstacles,
                                const std::vector<QLineF>& lines, const QRectF& bounds, double gap);

// True when the segment passes through the rectangle.
bool SegmentCrossesRect(const QLineF& line, const QRectF& rect);

// Area of the overlap of two rectangles (0 when apart).
double OverlapArea(const QRectF& a, const QRectF& b);

}  // namespace velmora::gui
