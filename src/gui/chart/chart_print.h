#pragma once
// The chart of a specification drawn for paper: an offscreen chart view
// attached to the document paints itself, so the output is drawn, not a copy
// of screen pixels.
#include <QRectF>

class QPainter;

namespace velmora::gui {

class ClimateLayer;
class SpecDocument;

// Draws the chart of doc into target (painter units), with the weather year
// and design markers as climate shows them (none: without).
void PaintSpecChart(QPainter* painter, const QRectF& target, SpecDocument* doc,
                    const ClimateLayer* climate = nullptr);

}  // namespace velmora::gui
