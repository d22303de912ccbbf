/*
 * Draws a weather year on the chart and answers questions about it. Each hour becomes a
 * month-coloured dot painted once into a pixmap that the plot stretches between axis coordinates.
 * Design conditions become one scatter graph per family, with text labels stacked in pixels. A
 * month legend is pinned to the plot's corner. The setters for year, visibility and pressure clear
 * the cached view and re-place the markers. `Update`, which the chart calls once its layout is
 * known, stacks the labels and repaints the dots only when the view or the plot size has changed
 * since the last paint.
 */
#include "gui/chart/climate_layer.h"

#include <QLocale>
#include <algorithm>
#include <QPainter>
#include <cmath>
#include <qcustomplot.h>

#include "units/number_text.h"

namespace velmora::gui {
namespace {

constexpr int kDotSize = 2;          // px
// Out of 255, applied to each month colour before a dot is filled.
constexpr int kDotAlpha = 120;
// `DesignAt` takes the nearest marker no further than this from the click.
constexpr double kMarkerReach = 8;   // px
constexpr int kLabelLineHeight = 12; // px between the design markers' labels
constexpr int kLabelOffset = 8;       // px from a marker to its label
constexpr int kLegendMargin = 6;      // px from the plot's corner
constexpr int kLegendSwatch = 8;      // px
constexpr const char* kMonthInitials = "JFMAMJJASOND";
// Winter blues through spring greens to summer reds and autumn browns.
const QColor kMonthColours[12] = {{40, 90, 200},  {60, 120, 210}, {60, 160, 170}, {70, 170, 90},
                                  {140, 180, 50}, {220, 170, 40}, {230, 110, 30}, {215, 60, 40},
                                  {200, 90, 60},  {170, 110, 60}, {110, 100, 150}, {60, 70, 170}};

// Below 1 % one decimal is kept: 0.004 gives "0.4 %", while 0.01 and 0.02 give "1 %" and "2 %".
QString percentText(double exceedance) {
    return QString::fromStdString(FormatFloat(exceedance < 0.01 ? "%0.1f" : "%0.0f", exceedance * 100)) + " %";
}

// Each family its own shape; the label names the humid ones.
struct FamilyLook {
    QCPScatterStyle::ScatterShape shape;
    const char* suffix;
};
// Indexed by the integer value of `DesignFamily`, so the order must follow the enum: `DryBulb`,
// `WetBulb`, `DewPoint`, `Enthalpy`. The dry bulb's empty suffix leaves its label as the
// percentage alone.
const FamilyLook kFamilyLooks[kDesignFamilyCount] = {
    {QCPScatterStyle::ssDiamond, ""},
    {QCPScatterStyle::ssTriangle, " WB"},
    {QCPScatterStyle::ssSquare, " DP"},
    {QCPScatterStyle::ssCircle, " h"},
};
constexpr int kMarkerSize = 9;  // px

// A humid design's state at P, as the marker of its family.
bool humidMarker(const HumidDesign& d, DesignFamily family, double P, DesignMarker& m) {
    // `placeMarkers` calls this only with the three humid families; any other value falls through
    // to `Enthalpy`.
    const HumidFamily f = family == DesignFamily::WetBulb    ? HumidFamily::Evaporation
                          : family == DesignFamily::DewPoint ? HumidFamily::Dehumidification
                                                             : HumidFamily::Enthalpy;
    int32_t status = psyOk;
    const AirStateRec r = HumidDesignState(d, f, P, &status);
    // On failure `m` is left untouched and the caller places nothing for this design.
    if (status != psyOk || !std::isfinite(r.db) || !std::isfinite(r.wa)) return false;  // a band without hours
    // Humidity goes to g/kg to match the chart's vertical axis, e.g. `wa` 0.0105 kg/kg becomes
    // 10.5.
    m = {family, d.exceedance, r.db, r.wb, r.wa * 1000};
    return true;
}

}  // namespace

// Members are initialised in declaration order, so `year` is already moved in before `summary` and
// `hours` are built from it.
ClimateYear::ClimateYear(WeatherYear y) : year(std::move(y)), summary(SummarizeClimate(year)), hours(year) {
    for (double e : kDesignExceedances) designs.push_back(CoolingDesignAt(year, e));
    // With no hour states `humid` stays empty, and only dry-bulb markers can appear.
    if (!hours.States().empty())
        humid = HumidDesignsOf(year, hours, std::vector<double>(std::begin(kDesignExceedances), std::end(kDesignExceedances)));
}

// The plot is the QObject parent, so the layer is deleted with it.
ClimateLayer::ClimateLayer(QCustomPlot* plot, QCPAxis* x, QCPAxis* y) : QObject(plot), plot_(plot), x_(x), y_(y) {
    image_ = new QCPItemPixmap(plot);
    // The grid layer sits below `main`, so the dots lie under the process lines and markers.
    image_->setLayer("grid");
    // The image is stretched to whatever rectangle its two axis-coordinate corners span.
    image_->setScaled(true, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    image_->topLeft->setAxes(x, y);
    image_->bottomRight->setAxes(x, y);
    image_->setClipToAxisRect(true);
    image_->setSelectable(false);
    image_->setVisible(false);
    for (int f = 0; f < kDesignFamilyCount; ++f) {
        markers_[f] = plot->addGraph(x, y);
        markers_[f]->setLineStyle(QCPGraph::lsNone);
        markers_[f]->setScatterStyle(
            QCPScatterStyle(kFamilyLooks[f].shape, QColor(90, 90, 90), QColor(250, 250, 250), kMarkerSize));
        markers_[f]->setLayer("main");
        markers_[f]->setVisible(false);
    }
    // What the dots' colours mean, in the plot's upper left corner.
    legend_ = new QCPItemPixmap(plot);
    legend_->setLayer("main");
    // Absolute pixels keep the legend fixed in the corner whatever the zoom; `Update` sets its
    // position.
    legend_->topLeft->setType(QCPItemPosition::ptAbsolute);
    legend_->setSelectable(false);
    legend_->setVisible(false);
    drawLegend();
}

void ClimateLayer::drawLegend() {
    QFont f = plot_->font();
    f.setPixelSize(10);
    const QFontMetrics fm(f);
    // A cell is wide enough for the swatch or an "M", whichever is wider, plus 3 px of gap.
    const int cell = std::max(kLegendSwatch, fm.horizontalAdvance('M')) + 3;
    const QString title = tr("Hours by month");
    const int w = std::max(12 * cell, fm.horizontalAdvance(title)) + 8;
    // Room for the title line, the swatch row and the initials line, plus padding.
    const int h = fm.height() * 2 + kLegendSwatch + 10;
    QPixmap pix(w, h);
    pix.fill(QColor(255, 255, 255, 220));
    QPainter p(&pix);
    p.setFont(f);
    p.setPen(QColor(80, 80, 80));
    p.drawText(QRect(4, 2, w - 8, fm.height()), Qt::AlignLeft, title);
    for (int m = 0; m < 12; ++m) {
        const int x = 4 + m * cell;
        p.fillRect(QRect(x, fm.height() + 4, kLegendSwatch, kLegendSwatch), kMonthColours[m]);
        p.drawText(QRect(x - 1, fm.height() + kLegendSwatch + 5, cell, fm.height()), Qt::AlignLeft,
                   QString(QChar::fromLatin1(kMonthInitials[m])));
    }
    p.setPen(QColor(190, 190, 190));
    p.drawRect(0, 0, w - 1, h - 1);
    p.end();
    legend_->setPixmap(pix);
}

void ClimateLayer::SetYear(std::shared_ptr<const ClimateYear> year) {
    year_ = std::move(year);
    // Clearing the cached view forces `Update` to repaint the dots even if the view is unchanged.
    builtFor_ = {};
    placeMarkers();
    Update();
}

void ClimateLayer::SetShown(bool shown) {
    shown_ = shown;
    builtFor_ = {};
    placeMarkers();
    Update();
}

// The dots do not depend on the families, so the image cache is kept and only the markers are
// re-placed.
void ClimateLayer::SetFamilyShown(DesignFamily family, bool shown) {
    familyShown_[static_cast<int>(family)] = shown;
    placeMarkers();
    plot_->replot(QCustomPlot::rpQueuedReplot);
}

// Families and visibility are copied before `SetYear`, so its `placeMarkers` and `Update` already
// use them.
void ClimateLayer::ShowAs(const ClimateLayer& other) {
    std::copy(std::begin(other.familyShown_), std::end(other.familyShown_), std::begin(familyShown_));
    shown_ = other.shown_;
    SetYear(other.year_);
}

// Unlike `SetYear`, this does not call `Update` or replot; the new markers appear at the next
// replot.
void ClimateLayer::SetPressure(double P) {
    if (P == P_) return;
    P_ = P;
    builtFor_ = {};
    placeMarkers();
}

void ClimateLayer::placeMarkers() {
    // `removeItem` deletes each label; all labels are rebuilt from `placed_` below.
    for (QCPItemText* t : markerLabels_) plot_->removeItem(t);
    markerLabels_.clear();
    placed_.clear();
    // `Shown()` requires a year, so `year_` is only dereferenced here. When hidden, `placed_`
    // stays empty, `DesignAt` finds nothing and every graph gets empty data.
    if (Shown()) {
        if (FamilyShown(DesignFamily::DryBulb))
            for (const CoolingDesign& d : year_->designs) {
                // A design without a finite coincident wet bulb has no state to place.
                if (!std::isfinite(d.meanCoincidentWetBulb)) continue;
                AirStateRec r;
                if (SetState(r, P_, d.dryBulb, d.meanCoincidentWetBulb, pairDbWb) == psyOk)
                    placed_.push_back({DesignFamily::DryBulb, d.exceedance, d.dryBulb, r.wb, r.wa * 1000});
            }
        for (const DesignFamily family : {DesignFamily::WetBulb, DesignFamily::DewPoint, DesignFamily::Enthalpy}) {
            if (!FamilyShown(family)) continue;
            for (const HumidDesign& d : year_->humid) {
                DesignMarker m;
                if (humidMarker(d, family, P_, m)) placed_.push_back(m);
            }
        }
    }
    // The markers lie close together: their labels are placed in pixels
    // once the view is known, one line apart (layoutMarkerLabels).
    QVector<double> xs[kDesignFamilyCount], ys[kDesignFamilyCount];
    for (const DesignMarker& m : placed_) {
        const int f = static_cast<int>(m.family);
        xs[f] << m.dryBulb;
        ys[f] << m.humidity;
        auto* t = new QCPItemText(plot_);
        t->position->setType(QCPItemPosition::ptAbsolute);
        t->setPositionAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        // The marker's chart coordinates are kept on the label so `layoutMarkerLabels` can turn
        // them into pixels for the current view.
        t->setProperty("dryBulb", m.dryBulb);
        t->setProperty("humidity", m.humidity);
        t->setText(percentText(m.exceedance) + kFamilyLooks[f].suffix);
        QFont font = plot_->font();
        font.setPixelSize(10);
        t->setFont(font);
        t->setColor(QColor(80, 80, 80));
        t->setClipToAxisRect(true);
        t->setLayer("main");
        markerLabels_.push_back(t);
    }
    for (int f = 0; f < kDesignFamilyCount; ++f) {
        markers_[f]->setData(xs[f], ys[f]);
        markers_[f]->setVisible(Shown() && familyShown_[f]);
    }
}

void ClimateLayer::layoutMarkerLabels() {
    // Beside its marker, pushed down just enough to clear the label above.
    std::vector<std::pair<QPointF, QCPItemText*>> labels;
    for (QCPItemText* t : markerLabels_)
        labels.push_back({QPointF(x_->coordToPixel(t->property("dryBulb").toDouble()),
                                  y_->coordToPixel(t->property("humidity").toDouble())),
                          t});
    // Labels are ordered by pixel y, top first, and put in one column right of the rightmost
    // marker. Each label sits at its marker's height, or one line below the label above, whichever
    // is lower. Markers at y 100, 105 and 130 give labels at 100, 112 and 130.
    std::sort(labels.begin(), labels.end(), [](const auto& a, const auto& b) { return a.first.y() < b.first.y(); });
    // The low start lets the first label keep its marker's height.
    double lastY = -1e9;
    double right = -1e9;  // the column starts right of every marker of the group
    for (const auto& l : labels) right = std::max(right, l.first.x());
    for (auto& l : labels) {
        const double y = std::max(l.first.y(), lastY + kLabelLineHeight);
        l.second->position->setCoords(right + kLabelOffset, y);
        lastY = y;
    }
}

void ClimateLayer::Update() {
    image_->setVisible(Shown());
    legend_->setVisible(Shown());
    if (!Shown()) return;
    const QRect plotArea = x_->axisRect()->rect();
    legend_->topLeft->setCoords(plotArea.left() + kLegendMargin, plotArea.top() + kLegendMargin);
    layoutMarkerLabels();
    const QRect area = x_->axisRect()->rect();
    const QRectF view(x_->range().lower, y_->range().lower, x_->range().size(), y_->range().size());
    // An empty axis rect paints nothing; the same view at the same size reuses the image.
    if (area.isEmpty() || (view == builtFor_ && area.size() == builtSize_)) return;
    // The hours are drawn once for this view and size; a drag of a process
    // point replots without touching them.
    QPixmap pix(area.size());
    pix.fill(Qt::transparent);
    QPainter p(&pix);
    // Pixels per axis unit. Image rows grow downward, so y is flipped: with 0–30 g/kg over 300 px,
    // sy is 10 and an hour at 12 g/kg lands at row 180.
    const double sx = area.width() / view.width(), sy = area.height() / view.height();
    const std::vector<HourState>& states = year_->hours.States();
    for (size_t i = 0; i < states.size(); ++i) {
        const double px = (states[i].dryBulb - view.left()) * sx;
        const double py = area.height() - (states[i].humidityRatio * 1000 - view.top()) * sy;
        // Dots up to a dot's size beyond the left or top edge are still painted so their visible
        // part shows.
        if (px < -kDotSize || py < -kDotSize || px > area.width() || py > area.height()) continue;
        // The month is read from `year.hours` at the same index `i` as the state; clamping keeps
        // the colour index within 0–11.
        const int month = std::clamp(year_->year.hours[i].month, 1, 12) - 1;
        QColor c = kMonthColours[month];
        c.setAlpha(kDotAlpha);
        p.fillRect(QRectF(px - kDotSize / 2.0, py - kDotSize / 2.0, kDotSize, kDotSize), c);
    }
    p.end();
    image_->setPixmap(pix);
    // The axis points upward, so the image's top edge is the view's highest humidity.
    image_->topLeft->setCoords(view.left(), view.top() + view.height());
    image_->bottomRight->setCoords(view.left() + view.width(), view.top());
    builtFor_ = view;
    builtSize_ = area.size();
    ++builds_;
}

const DesignMarker* ClimateLayer::DesignAt(const QPointF& pixel) const {
    if (!Shown()) return nullptr;
    const DesignMarker* nearest = nullptr;
    double best = kMarkerReach;
    for (const DesignMarker& m : placed_) {
        const double d = std::hypot(x_->coordToPixel(m.dryBulb) - pixel.x(), y_->coordToPixel(m.humidity) - pixel.y());
        // With `<=`, a later marker at exactly the same distance replaces an earlier one.
        if (d <= best) {
            best = d;
            nearest = &m;
        }
    }
    return nearest;
}

QString ClimateLayer::shareText(int hours) const {
    const int all = static_cast<int>(year_->hours.States().size());
    // An English locale groups digits the same way everywhere, e.g. 8760 becomes "8,760".
    // `max(all, 1)` keeps an empty year from dividing by zero.
    const QLocale c(QLocale::English);
    return tr("%1 of %2 hours (%3)")
        .arg(c.toString(hours), c.toString(all),
             QString::fromStdString(FormatFloat("%0.1f", 100.0 * hours / std::max(all, 1))) + " %");
}

QString ClimateLayer::OutdoorText(const AirStateRec& outdoor) const {
    if (!year_) return {};
    return tr("%1 of the year hold more enthalpy than the ambient state.")
        .arg(shareText(year_->hours.HoursBeyond(outdoor)));
}

QString ClimateLayer::OnCoilText(double freshAir, const AirStateRec& setPoint, const AirStateRec& onCoil) const {
    if (!year_) return {};
    // The hour's air is mixed at `freshAir` with the set point's enthalpy and compared against the
    // on-coil enthalpy.
    const int n = year_->hours.HoursMixedAbove(freshAir, setPoint.ha, onCoil.ha);
    return tr("%1 give an on-coil state (the hour's air mixed with the set point's at %2 % fresh air) with more "
              "enthalpy than this one: a coil sized for it would be undersized then.")
        .arg(shareText(n), QString::fromStdString(FormatFloat("%0.0f", freshAir * 100)));
}

QRectF ClimateLayer::HoursBounds() const {
    if (!Shown() || year_->hours.States().empty()) return {};
    // Sentinels that the first hour replaces; the empty case has already returned.
    double dbLo = 1e9, dbHi = -1e9, wLo = 1e9, wHi = -1e9;
    for (const HourState& h : year_->hours.States()) {
        dbLo = std::min(dbLo, h.dryBulb);
        dbHi = std::max(dbHi, h.dryBulb);
        wLo = std::min(wLo, h.humidityRatio * 1000);
        wHi = std::max(wHi, h.humidityRatio * 1000);
    }
    return QRectF(QPointF(dbLo, wLo), QPointF(dbHi, wHi));
}

}  // namespace velmora::gui
