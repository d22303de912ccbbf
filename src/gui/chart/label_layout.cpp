/*
 * Chooses a rectangle for each chart label by scoring candidate spots around its anchor and
 * keeping the cheapest. PlaceLabels tries eight positions on each of three rings, at gap, 2·gap
 * and 3·gap from the anchor. It scores each position with OverlapArea against the labels already
 * placed and the obstacles, with SegmentCrossesRect against the lines, and by the area left
 * outside bounds. Labels are placed in input order, so earlier labels claim the clear spots and
 * later ones have to work around them.
 */
#include "gui/chart/label_layout.h"

#include <algorithm>
#include <cmath>

namespace velmora::gui {
namespace {

// Weights of the placement cost: any overlap with a label or a point costs
// far more than crossing a line, which costs more than a far position.
constexpr double kOverlapWeight = 100;
// The outside weight applies per square pixel of label lying outside bounds, at twice the weight
// of an overlap.
constexpr double kOutsideWeight = 200;
// A flat cost for each line crossed, however short the crossing.
constexpr double kLineCost = 3000;
constexpr double kRingCost = 400;  // per step away from the point

}  // namespace

// QRectF::intersected gives an invalid rectangle when the two are apart or only touch, so those
// cases score 0.
double OverlapArea(const QRectF& a, const QRectF& b) {
    const QRectF i = a.intersected(b);
    return i.isValid() ? i.width() * i.height() : 0;
}

bool SegmentCrossesRect(const QLineF& l, const QRectF& r) {
    // An endpoint inside covers a segment lying wholly within the rectangle; otherwise the segment
    // must cut one of the four edges to pass through.
    if (r.contains(l.p1()) || r.contains(l.p2())) return true;
    const QLineF edges[] = {{r.topLeft(), r.topRight()}, {r.topRight(), r.bottomRight()},
                            {r.bottomRight(), r.bottomLeft()}, {r.bottomLeft(), r.topLeft()}};
    for (const QLineF& e : edges)
        if (l.intersects(e, nullptr) == QLineF::BoundedIntersection) return true;
    return false;
}

std::vector<QRectF> PlaceLabels(const std::vector<LabelSpot>& labels, const std::vector<QRectF>& obstacles,
                                const std::vector<QLineF>& lines, const QRectF& bounds, double gap) {
    std::vector<QRectF> placed;
    for (const LabelSpot& s : labels) {
        const double w = s.size.width(), h = s.size.height();
        QRectF best;
        // Starts at infinity so that the first candidate is always taken, even one that collides
        // with everything.
        double bestCost = INFINITY;
        for (int ring = 1; ring <= 3; ++ring) {
            const double d = gap * ring;
            // Right, left, above, below, then the corners.
            const QPointF tl[] = {{s.anchor.x() + d, s.anchor.y() - h / 2},
                                  {s.anchor.x() - d - w, s.anchor.y() - h / 2},
                                  {s.anchor.x() - w / 2, s.anchor.y() - d - h},
                                  {s.anchor.x() - w / 2, s.anchor.y() + d},
                                  {s.anchor.x() + d * 0.7, s.anchor.y() - d * 0.7 - h},
                                  {s.anchor.x() - d * 0.7 - w, s.anchor.y() - d * 0.7 - h},
                                  {s.anchor.x() + d * 0.7, s.anchor.y() + d * 0.7},
                                  {s.anchor.x() - d * 0.7 - w, s.anchor.y() + d * 0.7}};
            for (int k = 0; k < 8; ++k) {
                const QRectF r(tl[k], QSizeF(w, h));
                // The base cost prefers nearer rings and then the listed direction order. For
                // example, ring 2 below (k=3) starts at 403 before any penalty, which beats any
                // clear ring-3 spot at 800 or more.
                double cost = (ring - 1) * kRingCost + k;
                for (const QRectF& p : placed) cost += kOverlapWeight * OverlapArea(r, p);
                for (const QRectF& o : obstacles) cost += kOverlapWeight * OverlapArea(r, o);
                for (const QLineF& l : lines)
                    if (SegmentCrossesRect(l, r)) cost += kLineCost;
                // The label's area minus its part inside bounds; a 40×10 label half outside adds
                // 200 × 200 = 40000.
                cost += kOutsideWeight * (w * h - OverlapArea(r, bounds));
                if (cost < bestCost) {
                    bestCost = cost;
                    best = r;
                }
            }
        }
        // A best position is pushed even when every candidate collides, so the output has one
        // rectangle per input label, in the same order.
        placed.push_back(best);
    }
    return placed;
}

}  // namespace velmora::gui
