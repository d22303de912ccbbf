#include "gui/chart/chart_print.h"

#include <QPainter>
#include <QPicture>

#include "gui/chart/chart_view.h"
#include "gui/chart/climate_layer.h"

namespace velmora::gui {
namespace {

// The chart is drawn at this size in pixels, then scaled to its place on
// the page: the labels are placed for this size.
constexpr int kChartWidth = 760, kChartHeight = 530;

}  // namespace

void PaintSpecChart(QPainter* painter, const QRectF& target, SpecDocument* doc, const ClimateLayer* climate) {
    ChartView chart;
    chart.setAttribute(Qt::WA_DontShowOnScreen);
    chart.resize(kChartWidth, kChartHeight);
    chart.Attach(doc);
    chart.SetIdealAxes();
    if (climate) {
        chart.Climate()->SetPressure(doc->Spec().BP);
        chart.Climate()->ShowAs(*climate);
    }
    chart.DrawSaturation();
    chart.DrawProcess();
    // The hours are drawn for the laid-out view.
    chart.replot();
    chart.Climate()->Update();
    // Recorded first: a picture replays its text at the target's resolution,
    // where fonts given in points would otherwise grow with the printer's.
    QPicture picture;
    {
        QCPPainter p(&picture);
        chart.toPainter(&p, kChartWidth, kChartHeight);
    }
    // A picture plays back at its own physical size: undo that before
    // fitting it into the target.
    const qreal dx = qreal(picture.logicalDpiX()) / painter->device()->logicalDpiX();
    const qreal dy = qreal(picture.logicalDpiY()) / painter->device()->logicalDpiY();
    painter->save();
    painter->translate(target.topLeft());
    painter->scale(dx * target.width() / kChartWidth, dy * target.height() / kChartHeight);
    painter->drawPicture(0, 0, picture);
    painter->restore();
}

}  // namespace velmora::gui
