#include "gui/tools/sweep_plot.h"

#include <cmath>

namespace velmora::gui {
namespace {

// The curves the plot offers, by their keys in the sweep's table.
constexpr const char* kQt = "Qt";
constexpr const char* kQs = "Qs";
constexpr const char* kShr = "SHR";
constexpr const char* kOffCoil = "OffCoil.db";
constexpr const char* kWaterFlow = "mw";
const char* const kKeys[] = {kQt, kQs, kShr, kOffCoil, kWaterFlow};

const QColor kTotalColour(0x15, 0x65, 0xc0);
const QColor kSensibleColour(0xef, 0x6c, 0x00);
const QColor kRatioColour(0x2e, 0x7d, 0x32);
const QColor kRefusedColour(0xc6, 0x28, 0x28);
constexpr double kPenWidth = 1.6;
constexpr double kMarkSize = 7;       // px, a point of a curve
constexpr double kRefusedSize = 11;   // px, a refused step's cross
constexpr double kRangeMargin = 0.08; // of the span, above and below the curves
constexpr double kMarkLift = 0.03;    // of the value axis, a refused step's cross above its bottom
constexpr double kLegendStretch = 0.001;  // the legend's row as low as its entries
constexpr int kMinHeight = 220;          // px, room for the axes and a few ticks
constexpr double kRatioLow = 0, kRatioHigh = 1.05;  // the ratio's axis when its curve is flat

QString labelOf(const std::string& caption, const std::string& unit) {
    const QString c = QString::fromStdString(caption);
    return unit.empty() ? c : QStringLiteral("%1 (%2)").arg(c, QString::fromStdString(unit));
}

// The axis around the finite values of the graphs, with a margin; a flat or
// empty set of values keeps a span around it.
void fitAxis(QCPAxis* axis, const std::vector<const std::vector<double>*>& values) {
    double low = INFINITY, high = -INFINITY;
    for (const auto* v : values)
        for (double y : *v)
            if (std::isfinite(y)) low = std::min(low, y), high = std::max(high, y);
    if (!std::isfinite(low)) low = 0, high = 1;
    const double span = high > low ? high - low : std::max(std::abs(high), 1.0);
    axis->setRange(low - span * kRangeMargin, high + span * kRangeMargin);
}

}  // namespace

SweepPlot::SweepPlot(QWidget* parent) : QCustomPlot(parent) {
    // The legend in a row of its own above the plot, where no curve runs under it.
    legend->setVisible(true);
    // (in a grid of its own, so that the legend's size does not narrow the plot's column).
    plotLayout()->insertRow(0);
    auto* legendRow = new QCPLayoutGrid;
    plotLayout()->addElement(0, 0, legendRow);
    legendRow->addElement(0, 0, legend);
    // An empty legend is as narrow as nothing: the element beside it keeps
    // the row (and the plot under it) as wide as the widget.
    legendRow->addElement(0, 1, new QCPLayoutElement(this));
    legendRow->setColumnStretchFactor(1, kLegendStretch);
    plotLayout()->setRowStretchFactor(0, kLegendStretch);
    legend->setFillOrder(QCPLegend::foColumnsFirst);
    legend->setBorderPen(Qt::NoPen);
    QFont small = font();
    small.setPointSizeF(small.pointSizeF() * 0.9);
    legend->setFont(small);
    setMinimumHeight(kMinHeight);
    draw();
}

void SweepPlot::SetSweep(const SweepRequest& r, const std::vector<SweepRow>& rows, const RefrigLib& lib,
                         UnitSystem system) {
    std::string unit;
    x_ = SweepXValues(r, rows, system, &unit);
    xLabel_ = labelOf(SweepInputKey(r), unit);
    refusedSteps_.clear();
    for (const SweepRow& row : rows) refusedSteps_.push_back(row.refused);
    series_.clear();
    for (const char* key : kKeys) series_.push_back(SweepQuantitySeries(rows, key, lib, system));
    draw();
}

void SweepPlot::ShowCurves(Curves curves) {
    curves_ = curves;
    draw();
}

QCPGraph* SweepPlot::CurveOf(const QString& key) const {
    for (int i = 0; i < graphCount(); ++i)
        if (graph(i)->property("key").toString() == key) return graph(i);
    return nullptr;
}

QCPGraph* SweepPlot::addCurve(const SweepSeries& s, QCPAxis* valueAxis, const QColor& colour) {
    QCPGraph* g = addGraph(xAxis, valueAxis);
    g->setProperty("key", QString::fromStdString(s.key));
    g->setName(QString::fromStdString(s.key));
    g->setPen(QPen(colour, kPenWidth));
    g->setScatterStyle(QCPScatterStyle(QCPScatterStyle::ssDisc, kMarkSize));
    // A refused step is NaN: the curve breaks there rather than joining its neighbours.
    g->setData(QVector<double>(x_.begin(), x_.end()), QVector<double>(s.y.begin(), s.y.end()), true);
    return g;
}

void SweepPlot::draw() {
    clearGraphs();
    refused_ = nullptr;
    if (series_.empty()) {
        xAxis->setLabel(tr("Run the sweep to plot its steps"));
        replot();
        return;
    }
    auto series = [this](const char* key) -> const SweepSeries& {
        for (const SweepSeries& s : series_)
            if (s.key == key) return s;
        return series_.front();
    };
    xAxis->setLabel(xLabel_);
    const bool duties = curves_ == Curves::Duties;
    yAxis2->setVisible(duties);
    if (duties) {
        const SweepSeries &qt = series(kQt), &qs = series(kQs), &shr = series(kShr);
        addCurve(qt, yAxis, kTotalColour);
        addCurve(qs, yAxis, kSensibleColour);
        addCurve(shr, yAxis2, kRatioColour);
        yAxis->setLabel(labelOf("Duty", qt.unit));
        yAxis2->setLabel(QString::fromStdString(shr.caption));
        fitAxis(yAxis, {&qt.y, &qs.y});
        fitAxis(yAxis2, {&shr.y});
        if (yAxis2->range().lower > kRatioLow && yAxis2->range().upper < kRatioHigh) yAxis2->setRange(kRatioLow, kRatioHigh);
        yAxis2->setTickLabels(true);
    } else {
        const SweepSeries& s = series(curves_ == Curves::OffCoil ? kOffCoil : kWaterFlow);
        addCurve(s, yAxis, curves_ == Curves::OffCoil ? kTotalColour : kSensibleColour);
        yAxis->setLabel(labelOf(s.caption, s.unit));
        fitAxis(yAxis, {&s.y});
    }
    // Each step without a result: a cross on the bottom of the plot at its value.
    QVector<double> refusedX, refusedY;
    for (size_t i = 0; i < x_.size(); ++i)
        if (refusedSteps_[i]) refusedX << x_[i], refusedY << yAxis->range().lower + yAxis->range().size() * kMarkLift;
    if (!refusedX.isEmpty()) {
        refused_ = addGraph(xAxis, yAxis);
        refused_->setProperty("key", QStringLiteral("refused"));
        refused_->setName(tr("refused"));
        refused_->setLineStyle(QCPGraph::lsNone);
        refused_->setScatterStyle(QCPScatterStyle(QCPScatterStyle::ssCross, QPen(kRefusedColour, 2), Qt::NoBrush, kRefusedSize));
        refused_->setData(refusedX, refusedY, true);
    }
    xAxis->rescale(true);
    const double xSpan = xAxis->range().size() > 0 ? xAxis->range().size() : 1;
    xAxis->setRange(xAxis->range().lower - xSpan * kRangeMargin / 2, xAxis->range().upper + xSpan * kRangeMargin / 2);
    replot();
}

}  // namespace velmora::gui
