// Picking, dragging and hovering on the chart's points, and its export to
// a file.
#include <QFileInfo>
#include <QMouseEvent>
#include <QPageSize>
#include <QPdfWriter>
#include <QSvgGenerator>
#include <QToolTip>
#include <cmath>

#include "gui/chart/chart_view.h"
#include "gui/chart/climate_layer.h"
#include "gui/platform/unit_system_setting.h"
#include "units/number_text.h"

namespace velmora::gui {
namespace {

constexpr double kPickRadius = 10;  // px
constexpr double kPickTie = 1.5;    // px: nearer than this, the input point wins
constexpr double kSameSpot = 3;     // px: a second click here picks the next point

bool isInput(const QString& label) { return label == "OA" || label == "SP" || label == "adp"; }

}  // namespace

void ChartView::BeginDrag(QCPGraph* series, const QString& name) {
    dragSeries_ = series;
    dragLabel_ = name;
    ++dragId_;  // the moves of one drag merge into one step
}

void ChartView::EndDrag() {
    const bool wasDragging = !dragLabel_.isEmpty();
    dragSeries_ = nullptr;
    dragLabel_.clear();
    if (wasDragging) emit dragFinished();
}

bool ChartView::DragTo(Qt::MouseButtons buttons, double x, double y) {
    SpecDocument* d = doc();
    if (!d) return false;
    const double db = xAxis->pixelToCoord(x);
    const double W = yAxis2->pixelToCoord(y) * 0.001;
    if (!std::isfinite(db) || !std::isfinite(W)) return false;
    if (!(buttons & Qt::LeftButton) || dragLabel_.isEmpty()) return false;
    // A position the coil cannot have leaves the point where it was; the
    // document says why on the status line.
    return d->Drag(dragLabel_, db, W, dragId_).moved;
}

QStringList ChartView::candidatesAt(const QPointF& pos) const {
    // The points within reach, nearest first; nearly together, inputs first.
    std::vector<std::pair<double, QString>> found;
    for (const char* name : kProcessLabels) {
        const QPointF p = PointPixel(name);
        const double d = std::hypot(p.x() - pos.x(), p.y() - pos.y());
        if (d < kPickRadius) found.push_back({d, name});
    }
    std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
        if (std::fabs(a.first - b.first) < kPickTie) return isInput(a.second) && !isInput(b.second);
        return a.first < b.first;
    });
    QStringList out;
    for (const auto& f : found) out << f.second;
    return out;
}

QString ChartView::pick(const QPointF& pos, QCPGraph** series) {
    *series = nullptr;
    const QStringList c = candidatesAt(pos);
    if (c.isEmpty()) {
        lastPick_.clear();
        const double d = saturation_->selectTest(pos, false);
        if (d >= 0 && d < 5) *series = saturation_;
        return {};
    }
    QString name = c.front();
    // Points on one spot: a second click there takes the next one.
    const bool sameSpot = std::hypot(pos.x() - lastPickPos_.x(), pos.y() - lastPickPos_.y()) < kSameSpot;
    if (sameSpot && c.contains(lastPick_) && c.size() > 1) name = c[(c.indexOf(lastPick_) + 1) % c.size()];
    lastPick_ = name;
    lastPickPos_ = pos;
    *series = seriesOf(name);
    return name;
}

void ChartView::mousePressEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton) {
        // A process point first: the ambient taken from a design marker
        // sits on it and must stay draggable.
        QCPGraph* series = nullptr;
        const QString name = pick(e->position(), &series);
        if (series && !name.isEmpty()) {
            BeginDrag(series, name);
            setInteraction(QCP::iRangeDrag, false);  // the point moves, not the chart
            e->accept();
            return;
        }
        if (const DesignMarker* d = climate_->DesignAt(e->position())) {
            emit designPicked(d->dryBulb, d->wetBulb, d->exceedance);
            e->accept();
            return;
        }
        if (series) {
            BeginDrag(series, name);
            setInteraction(QCP::iRangeDrag, false);
            e->accept();
            return;
        }
    }
    QCustomPlot::mousePressEvent(e);
}

void ChartView::mouseMoveEvent(QMouseEvent* e) {
    if (dragSeries_) {
        DragTo(e->buttons(), e->position().x(), e->position().y());
        e->accept();
        return;
    }
    setCursor(candidatesAt(e->position()).isEmpty() ? Qt::ArrowCursor : Qt::SizeAllCursor);
    if (e->buttons() == Qt::NoButton) showHoverTip(e->position(), e->globalPosition().toPoint());
    emit cursorReadout(ReadoutAt(e->position()));
    QCustomPlot::mouseMoveEvent(e);
}

void ChartView::leaveEvent(QEvent* e) {
    emit cursorReadout(QString());
    QCustomPlot::leaveEvent(e);
}

QString ChartView::ReadoutAt(const QPointF& pixel) const {
    SpecDocument* d = doc();
    if (!d || !axisRect()->rect().contains(pixel.toPoint())) return {};
    const double db = xAxis->pixelToCoord(pixel.x());
    const double W = yAxis2->pixelToCoord(pixel.y()) * 0.001;
    AirStateRec r;
    const int32_t status = SetState(r, d->Spec().BP, db, W, pairDbWa);
    // Values and units in the system shown.
    const UnitSystem system = UnitSystemSetting::Instance().System();
    auto f = [system](UnitsType type, int siIndex, const char* fmt, const char* label, double v) {
        return QString::fromStdString(ShowQuantityText(system, type, siIndex, v, fmt, label));
    };
    const QString t = f(utTemperature, 0, "%0.1f", "°C", db), w = f(utHumidity, 1, "%0.2f", "g/kg", W * 1000);
    if (status != psyOk || r.rh > 1) return tr("%1, %2: beyond saturation").arg(t, w);
    return tr("db %1  W %2  RH %3 %  wb %4  dp %5  h %6")
        .arg(f(utTemperature, 0, "%0.1f", "°C", r.db), f(utHumidity, 1, "%0.2f", "g/kg", r.wa * 1000),
             QString::fromStdString(FormatFloat("%0.0f", r.rh * 100)), f(utTemperature, 0, "%0.1f", "°C", r.wb),
             f(utTemperature, 0, "%0.1f", "°C", r.td), f(utEnthalpy, 0, "%0.1f", "kJ/kg", r.ha));
}

void ChartView::mouseReleaseEvent(QMouseEvent* e) {
    if (dragSeries_) {
        EndDrag();
        setInteraction(QCP::iRangeDrag, true);
        e->accept();
        return;
    }
    QCustomPlot::mouseReleaseEvent(e);
}

void ChartView::showHoverTip(const QPointF& pos, const QPoint& global) {
    // With a weather year shown: the hours beyond the ambient or on-coil
    // state under the mouse, or what a design marker offers.
    SpecDocument* d = doc();
    if (!d || !climate_->Shown()) return;
    // The process points before the markers, as a click takes them.
    QString tip;
    const QStringList near = candidatesAt(pos);
    const Specification& s = d->Spec();
    if (near.contains("OA")) tip = climate_->OutdoorText(s.Ambient);
    else if (near.contains("ai")) tip = climate_->OnCoilText(s.FreshAir, s.SetPoint, s.OnCoil);
    else if (const DesignMarker* c = climate_->DesignAt(pos)) {
        static const char* const kFamilyNames[kDesignFamilyCount] = {
            QT_TR_NOOP("cooling dry-bulb"), QT_TR_NOOP("evaporation wet-bulb"),
            QT_TR_NOOP("dehumidification dew-point"), QT_TR_NOOP("enthalpy")};
        tip = tr("Click to take the %1 % %2 design condition, %3, as the ambient")
                  .arg(QString::fromStdString(FormatFloat(c->exceedance < 0.01 ? "%0.1f" : "%0.0f", c->exceedance * 100)),
                       tr(kFamilyNames[static_cast<int>(c->family)]),
                       QString::fromStdString(ShowTemperaturePair(UnitSystemSetting::Instance().System(), c->dryBulb,
                                                                  c->wetBulb)));
    }
    if (tip.isEmpty()) QToolTip::hideText();
    else QToolTip::showText(global, tip, this);
}

bool ChartView::SaveChart(const QString& path, int width, int height) {
    const QString ext = QFileInfo(path).suffix().toLower();
    if (width <= 0) width = this->width();
    if (height <= 0) height = this->height();
    if (ext == "png") return savePng(path, width, height, 2.0);
    // PDF and SVG are drawn by the same painter code as the screen, one
    // point or unit per pixel, so they look like it.
    auto render = [&](QPaintDevice* device) {
        QCPPainter painter;
        if (!painter.begin(device)) return false;
        toPainter(&painter, width, height);
        painter.end();
        return true;
    };
    if (ext == "pdf") {
        QPdfWriter pdf(path);
        pdf.setCreator("Velmora");
        pdf.setTitle(tr("Psychrometric chart"));
        pdf.setResolution(72);
        pdf.setPageSize(QPageSize(QSizeF(width, height), QPageSize::Point));
        pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
        return render(&pdf) && QFileInfo(path).size() > 0;
    }
    if (ext == "svg") {
        QSvgGenerator svg;
        svg.setFileName(path);
        svg.setSize(QSize(width, height));
        svg.setViewBox(QRect(0, 0, width, height));
        svg.setTitle(tr("Psychrometric chart"));
        svg.setDescription("Velmora");
        return render(&svg) && QFileInfo(path).size() > 0;
    }
    return false;
}

}  // namespace velmora::gui
