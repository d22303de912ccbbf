#include "gui/chart/climate_layer.h"

#include <QLocale>
#include <QPainter>
#include <cmath>
#include <qcustomplot.h>

#include "units/number_text.h"

namespace velmora::gui {
namespace {

constexpr int kDotSize = 2;          // px
constexpr int kDotAlpha = 120;
constexpr double kMarkerReach = 8;   // px
constexpr int kLabelLineHeight = 12; // px between the design markers' labels
// Winter blues through spring greens to summer reds and autumn browns.
const QColor kMonthColours[12] = {{40, 90, 200},  {60, 120, 210}, {60, 160, 170}, {70, 170, 90},
                                  {140, 180, 50}, {220, 170, 40}, {230, 110, 30}, {215, 60, 40},
                                  {200, 90, 60},  {170, 110, 60}, {110, 100, 150}, {60, 70, 170}};

QString percentText(double exceedance) {
    return QString::fromStdString(FormatFloat(exceedance < 0.01 ? "%0.1f" : "%0.0f", exceedance * 100)) + " %";
}

}  // namespace

ClimateYear::ClimateYear(WeatherYear y) : year(std::move(y)), summary(SummarizeClimate(year)), hours(year) {
    for (double e : kDesignExceedances) designs.push_back(CoolingDesignAt(year, e));
}

ClimateLayer::ClimateLayer(QCustomPlot* plot, QCPAxis* x, QCPAxis* y) : QObject(plot), plot_(plot), x_(x), y_(y) {
    image_ = new QCPItemPixmap(plot);
    image_->setLayer("grid");
    image_->setScaled(true, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    image_->topLeft->setAxes(x, y);
    image_->bottomRight->setAxes(x, y);
    image_->setClipToAxisRect(true);
    image_->setSelectable(false);
    image_->setVisible(false);
    markers_ = plot->addGraph(x, y);
    markers_->setLineStyle(QCPGraph::lsNone);
    markers_->setScatterStyle(QCPScatterStyle(QCPScatterStyle::ssDiamond, QColor(90, 90, 90), QColor(250, 250, 250), 9));
    markers_->setLayer("main");
    markers_->setVisible(false);
}

void ClimateLayer::SetYear(std::shared_ptr<const ClimateYear> year) {
    year_ = std::move(year);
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

void ClimateLayer::SetPressure(double P) {
    if (P == P_) return;
    P_ = P;
    builtFor_ = {};
    placeMarkers();
}

void ClimateLayer::placeMarkers() {
    for (QCPItemText* t : markerLabels_) plot_->removeItem(t);
    markerLabels_.clear();
    QVector<double> xs, ys;
    if (Shown()) {
        // The markers lie close together; their labels take one line each,
        // stepping down from the hottest, with a leader to the marker.
        int line = 0;
        for (const CoolingDesign& d : year_->designs) {
            if (!std::isfinite(d.meanCoincidentWetBulb)) continue;
            AirStateRec r;
            SetState(r, P_, d.dryBulb, d.meanCoincidentWetBulb, pairDbWb);
            if (PsyStatus() != psyOk) continue;
            xs << d.dryBulb;
            ys << r.wa * 1000;
            auto* t = new QCPItemText(plot_);
            t->position->setAxes(x_, y_);
            t->position->setCoords(d.dryBulb, r.wa * 1000);
            t->setPositionAlignment(Qt::AlignLeft | Qt::AlignTop);
            t->setPadding(QMargins(8, 4 + kLabelLineHeight * line++, 0, 0));
            t->setText(percentText(d.exceedance));
            QFont f = plot_->font();
            f.setPixelSize(10);
            t->setFont(f);
            t->setColor(QColor(80, 80, 80));
            t->setClipToAxisRect(true);
            t->setLayer("main");
            markerLabels_.push_back(t);
        }
    }
    markers_->setData(xs, ys);
    markers_->setVisible(Shown());
}

void ClimateLayer::Update() {
    image_->setVisible(Shown());
    if (!Shown()) return;
    const QRect area = x_->axisRect()->rect();
    const QRectF view(x_->range().lower, y_->range().lower, x_->range().size(), y_->range().size());
    if (area.isEmpty() || (view == builtFor_ && area.size() == builtSize_)) return;
    // The hours are drawn once for this view and size; a drag of a process
    // point replots without touching them.
    QPixmap pix(area.size());
    pix.fill(Qt::transparent);
    QPainter p(&pix);
    const double sx = area.width() / view.width(), sy = area.height() / view.height();
    const std::vector<HourState>& states = year_->hours.States();
    for (size_t i = 0; i < states.size(); ++i) {
        const double px = (states[i].dryBulb - view.left()) * sx;
        const double py = area.height() - (states[i].humidityRatio * 1000 - view.top()) * sy;
        if (px < -kDotSize || py < -kDotSize || px > area.width() || py > area.height()) continue;
        const int month = std::clamp(year_->year.hours[i].month, 1, 12) - 1;
        QColor c = kMonthColours[month];
        c.setAlpha(kDotAlpha);
        p.fillRect(QRectF(px - kDotSize / 2.0, py - kDotSize / 2.0, kDotSize, kDotSize), c);
    }
    p.end();
    image_->setPixmap(pix);
    image_->topLeft->setCoords(view.left(), view.top() + view.height());
    image_->bottomRight->setCoords(view.left() + view.width(), view.top());
    builtFor_ = view;
    builtSize_ = area.size();
    ++builds_;
}

const CoolingDesign* ClimateLayer::DesignAt(const QPointF& pixel) const {
    if (!Shown()) return nullptr;
    for (auto it = markers_->data()->constBegin(); it != markers_->data()->constEnd(); ++it) {
        const QPointF m(x_->coordToPixel(it->key), y_->coordToPixel(it->value));
        if (std::hypot(m.x() - pixel.x(), m.y() - pixel.y()) > kMarkerReach) continue;
        for (const CoolingDesign& d : year_->designs)
            if (d.dryBulb == it->key) return &d;
    }
    return nullptr;
}

QString ClimateLayer::BeyondText(const AirStateRec& state, const QString& what) const {
    if (!year_) return {};
    const int n = year_->hours.HoursBeyond(state);
    const int all = static_cast<int>(year_->hours.States().size());
    const QLocale c(QLocale::English);
    return tr("%1 of %2 hours (%3) hold more heat than the %4: a coil sized for it would be undersized then.")
        .arg(c.toString(n), c.toString(all),
             QString::fromStdString(FormatFloat("%0.1f", 100.0 * n / std::max(all, 1))) + " %", what);
}

}  // namespace velmora::gui
