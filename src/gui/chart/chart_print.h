#pragma once
// The chart of a specification drawn for paper: an offscreen chart view
// attached to the document paints itself, so the output is drawn, not a copy
// of screen pixels.
#include <QRectF>

class QPainter;

namespace velmora::gui {

class SpecDocument;

// Draws the chart of doc into target (painter units).
void PaintSpecChart(QPainter* painter, const QRectF& target, SpecDocument* doc);

}  // namespace velmora::gui
