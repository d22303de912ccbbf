/*
 * A QCustomPlot widget that draws one editable process plus any compared processes. They sit over
 * the saturation curve, the background line families and a climate layer, in °C dry bulb against
 * g/kg on the right axis. The front of processes_ is the attached document; later entries get
 * their own faded graphs on the "compared" layer. Each process watches its document's changed
 * signal and redraws. Every axis range change passes through limitRanges and then DrawSaturation,
 * which rebuilds the background and climate at the document's pressure. inRangeChange_ stops that
 * chain while code sets ranges itself. After each layout, layoutLabels places every process's five
 * point labels and makes the background labels give way.
 */
#include "gui/chart/chart_view.h"

#include <QFileInfo>
#include <cmath>

#include "gui/chart/chart_background.h"
#include "gui/chart/climate_layer.h"
#include "gui/chart/label_layout.h"
#include "gui/chart/system_axis_ticker.h"
#include "gui/platform/unit_system_setting.h"
#include "psy/air_state.h"
#include "spec/coil_line.h"
#include "units/number_text.h"

namespace velmora::gui {
namespace {

const QColor kRed(205, 35, 35);
const QColor kGreen(20, 150, 60);
const QColor kOffCoilBlue(0, 128, 192);
const QColor kOffCoilFill(128, 128, 255);
constexpr double kMarkerSize = 12;     // px, what a point's label keeps clear of
constexpr double kLabelGap = 9;        // px from the point to its label
constexpr double kIdealMargin = 3;     // °C and g/kg around the process
// Compared processes: faded, thinner, on a layer under the editable one.
const QColor kComparedGrey(150, 150, 150);
constexpr int kComparedAlpha = 120;
constexpr int kComparedLabelAlpha = 170;
constexpr int kLabelDarker = 130;  // per cent: a label reads darker than its line
constexpr double kComparedWidth = 1.2;
constexpr double kComparedMarker = 7;
constexpr const char* kComparedLayer = "compared";

// Any label other than the four named here yields OffCoil.
const AirStateRec& stateOf(const Specification& s, const QString& label) {
    if (label == "OA") return s.Ambient;
    if (label == "SP") return s.SetPoint;
    if (label == "ai") return s.OnCoil;
    if (label == "adp") return s.ADP;
    return s.OffCoil;
}

// A fixed pixel size, so the label's size in pixels stays the same whatever the device.
QFont labelFont() {
    QFont f;
    f.setFamilies({"Arial Narrow", "Liberation Sans Narrow", "DejaVu Sans Condensed", "Nimbus Sans Narrow",
                   "sans-serif"});
    f.setBold(true);
    f.setPixelSize(11);
    return f;
}

}  // namespace

ChartView::ChartView(QWidget* parent) : QCustomPlot(parent) {
    setBackground(Qt::white);
    setCursor(Qt::PointingHandCursor);
    setAntialiasedElements(QCP::aeAll);
    setNoAntialiasingOnDrag(true);
    // The full box is built, then the left and top axes are hidden: all data uses xAxis and
    // yAxis2.
    axisRect()->setupFullAxesBox(false);
    yAxis->setVisible(false);
    xAxis2->setVisible(false);
    yAxis2->setVisible(true);
    yAxis2->setTickLabels(true);
    showUnitSystem();
    for (QCPAxis* a : {xAxis, yAxis2}) {
        a->grid()->setVisible(true);
        a->grid()->setPen(QPen(QColor(225, 228, 232), 0, Qt::SolidLine));
        a->grid()->setSubGridVisible(false);
        a->setBasePen(QPen(QColor(90, 90, 90)));
        a->setTickPen(QPen(QColor(90, 90, 90)));
        a->setSubTickPen(QPen(QColor(120, 120, 120)));
    }
    xAxis->setRange(0, 25);
    yAxis2->setRange(0, 20);
    // Dragging and wheel zoom act on the visible pair of axes.
    axisRect()->setRangeDragAxes(xAxis, yAxis2);
    axisRect()->setRangeZoomAxes(xAxis, yAxis2);
    setInteractions(QCP::iRangeDrag | QCP::iRangeZoom);

    // The compared layer goes directly below main, so compared processes draw under the editable
    // one.
    addLayer(kComparedLayer, layer("main"), QCustomPlot::limBelow);
    background_ = new ChartBackground(this, xAxis, yAxis2);
    climate_ = new ClimateLayer(this, xAxis, yAxis2);
    saturation_ = newLine(kRed, Qt::SolidLine, 2.0);
    saturation_->setName("saturation");
    mixing_ = newLine(kRed, Qt::SolidLine, 1.6);
    mixing_->setName("mixing");
    mixing_->setScatterStyle(QCPScatterStyle(QCPScatterStyle::ssCircle, kRed, Qt::white, 9));
    coilLine_ = newLine(kGreen, Qt::SolidLine, 1.6);
    coilLine_->setName("coil");
    coilLine_->setScatterStyle(QCPScatterStyle(QCPScatterStyle::ssCircle, kGreen, Qt::white, 9));
    surface_ = newLine(kGreen, Qt::DashLine, 1.2);
    surface_->setName("coilSurface");
    surface_->setScatterStyle(QCPScatterStyle(QCPScatterStyle::ssCircle, kGreen, Qt::white, 9));
    offCoil_ = newLine(kOffCoilBlue, Qt::SolidLine, 1.6);
    offCoil_->setName("offCoil");
    offCoil_->setScatterStyle(QCPScatterStyle(QCPScatterStyle::ssTriangle, kOffCoilBlue, kOffCoilFill, 11));

    // The curves follow every change of the axis range (pan, wheel, zoom),
    // within the view's limits.
    for (QCPAxis* a : {xAxis, yAxis2})
        connect(a, qOverload<const QCPRange&>(&QCPAxis::rangeChanged), this, [this] {
            // Set while zoom and fit code move both axes; those paths call limitRanges and
            // DrawSaturation once at the end.
            if (inRangeChange_) return;
            limitRanges();
            DrawSaturation();
        });
    // Labels are placed in pixels, so they must follow every layout.
    connect(this, &QCustomPlot::afterLayout, this, [this] { layoutLabels(); });
    // A unit change relabels the axes and redraws, since the background lines are built for the
    // unit system.
    connect(&UnitSystemSetting::Instance(), &UnitSystemSetting::systemChanged, this, [this] {
        showUnitSystem();
        DrawSaturation();
    });
}

// The scales read in the system's units (°F and gr/lb in IP); the
// coordinates stay °C and g/kg.
void ChartView::showUnitSystem() {
    const UnitSystem system = UnitSystemSetting::Instance().System();
    const auto ticker = [system](QCPAxis* axis, UnitsType type, int siIndex, const QString& caption) {
        // The ticker converts the stored coordinate with the conversion's factor and offset only
        // for display.
        const UnitsConversion c = GetUnitsConversion(type, SystemUnitsIndex(system, type, siIndex), siIndex);
        axis->setTicker(QSharedPointer<QCPAxisTicker>(new SystemAxisTicker(c.factor, c.offset)));
        axis->setLabel(caption + ", " + QString::fromStdString(c.label));
    };
    ticker(xAxis, utTemperature, 0, tr("Dry Bulb"));
    ticker(yAxis2, utHumidity, 1, tr("Humidity"));
}

// ChartBackground is a plain class not owned by the plot, so it is deleted here; its curves and
// items belong to the plot.
ChartView::~ChartView() { delete background_; }

QCPGraph* ChartView::newLine(const QColor& c, Qt::PenStyle style, double width) {
    QCPGraph* g = addGraph(xAxis, yAxis2);
    g->setPen(QPen(c, width, style));
    g->setLineStyle(QCPGraph::lsLine);
    // Adaptive sampling is off, so every process point is drawn.
    g->setAdaptiveSampling(false);
    g->setLayer("main");
    return g;
}

// The first call creates the primary process; later calls retarget it, keeping its graphs and
// labels and rewiring its watch.
void ChartView::Attach(SpecDocument* doc) {
    if (processes_.empty()) {
        addProcess(doc, true, QColor());
        return;
    }
    Process& p = processes_.front();
    disconnect(p.watch);
    p.doc = doc;
    watch(p);
    DrawProcess();
}

void ChartView::AddProcess(SpecDocument* doc, const QColor& colour) { addProcess(doc, false, colour); }

void ChartView::SetComparedJobs(const std::vector<SpecDocument*>& docs, const std::vector<QColor>& colours) {
    removeCompared();
    // When colours is shorter than docs, the remaining processes get an invalid colour and so draw
    // grey.
    for (size_t i = 0; i < docs.size(); ++i) addProcess(docs[i], false, i < colours.size() ? colours[i] : QColor());
    DrawProcess();
}

std::vector<QCPGraph*> ChartView::ComparedLines(int i) const {
    // i counts compared processes from 0; the primary at the front is skipped. The surface graph
    // is not returned.
    const Process& p = processes_[size_t(i) + 1];
    return {p.mix, p.cooler, p.off};
}

void ChartView::removeCompared() {
    // Everything but the primary is removed, with its graphs, labels and connection.
    while (processes_.size() > 1) {
        Process& p = processes_.back();
        disconnect(p.watch);
        for (QCPGraph* g : {p.mix, p.cooler, p.off, p.surface}) removeGraph(g);
        for (QCPItemText* t : p.labels) removeItem(t);
        processes_.pop_back();
    }
}

void ChartView::watch(Process& p) {
    p.watch = connect(p.doc.data(), &SpecDocument::changed, this, [this](SpecDocument::ChangeKind kind) {
        // During a drag only the process moves; redrawing the saturation and refitting are skipped
        // so the axes hold still.
        if (kind == SpecDocument::ChangeKind::Drag) {
            DrawProcess();
            return;
        }
        // Any other change may move the pressure or points, so the curves are redrawn and the view
        // refit if needed.
        DrawSaturation();  // the pressure may have changed
        DrawProcess();
        FitIfOutside();
    });
}

void ChartView::addProcess(SpecDocument* doc, bool primary, const QColor& colour) {
    Process p;
    p.doc = doc;
    QColor labelColour = Qt::black;
    if (primary) {
        p.mix = mixing_;
        p.cooler = coilLine_;
        p.surface = surface_;
        p.off = offCoil_;
    } else {
        // A compared process: the same shapes, faded, under the editable one.
        QColor c = colour.isValid() ? colour : kComparedGrey;
        c.setAlpha(kComparedAlpha);
        p.mix = newLine(c, Qt::DashLine, kComparedWidth);
        p.cooler = newLine(c, Qt::DashLine, kComparedWidth);
        p.off = newLine(c, Qt::DashLine, kComparedWidth);
        p.surface = newLine(c, Qt::DotLine, kComparedWidth);
        for (QCPGraph* g : {p.mix, p.cooler, p.off, p.surface}) {
            g->setScatterStyle(QCPScatterStyle(QCPScatterStyle::ssCircle, c, Qt::white, kComparedMarker));
            g->setLayer(kComparedLayer);
        }
        labelColour = colour.isValid() ? colour.darker(kLabelDarker) : QColor(110, 110, 110);
        labelColour.setAlpha(kComparedLabelAlpha);
    }
    // One label per kProcessLabels entry, five per process.
    for (int i = 0; i < 5; ++i) {
        auto* t = new QCPItemText(this);
        t->position->setType(QCPItemPosition::ptAbsolute);
        t->setPositionAlignment(Qt::AlignCenter);
        t->setPadding(QMargins());
        t->setText(kProcessLabels[i]);
        t->setFont(labelFont());
        t->setColor(labelColour);
        t->setClipToAxisRect(true);
        // Only the primary's labels are named, so lookups by name find the editable process alone.
        t->setObjectName(primary ? kProcessLabels[i] : QString());
        if (!primary) t->setLayer(kComparedLayer);
        p.labels[i] = t;
    }
    processes_.push_back(p);
    // The watch is made on the stored element, so its handle lives in processes_, where Attach and
    // removeCompared disconnect it.
    watch(processes_.back());
    DrawProcess();
}

// The primary document, or null before the first Attach.
SpecDocument* ChartView::doc() const { return processes_.empty() ? nullptr : processes_.front().doc.data(); }

void ChartView::DrawSaturation() {
    SpecDocument* d = doc();
    if (!d) return;
    const double P = d->Spec().BP;
    ++saturationDraws_;
    const ChartBox box{xAxis->range().lower, xAxis->range().upper, yAxis2->range().lower, yAxis2->range().upper};
    const ChartLine sat = SaturationCurve(P, box);
    QVector<double> xs, ys;
    for (size_t p = 0; p < sat.db.size(); ++p) {
        for (size_t i = 0; i < sat.db[p].size(); ++i) {
            xs << sat.db[p][i];
            ys << sat.w[p][i];
        }
    }
    // The third argument tells the graph the data is already sorted; pieces here are joined
    // without NaN gaps.
    saturation_->setData(xs, ys, true);
    // The background lines and the climate layer follow the same pressure as the saturation curve.
    background_->Rebuild(P);
    climate_->SetPressure(P);
    replot(QCustomPlot::rpQueuedReplot);
}

void ChartView::DrawProcess() {
    for (Process& p : processes_) {
        if (!p.doc) continue;
        const Specification& s = p.doc->Spec();
        auto fill = [](QCPGraph* g, std::initializer_list<const AirStateRec*> pts) {
            QVector<double> x, y;
            for (const AirStateRec* st : pts) {
                x << st->db;
                // Humidity ratio in kg/kg becomes g/kg: 0.0105 gives 10.5.
                y << st->wa * 1000;
            }
            g->setData(x, y);  // ordered by ascending dry bulb, as the series sort
        };
        fill(p.mix, {&s.Ambient, &s.SetPoint});
        fill(p.off, {&s.OffCoil});
        // A wet coil's line runs to the adp; a dry coil's runs at constant
        // humidity, with a dashed leg to the coil surface.
        const velmora::CoilLine coil = CoilLineOf(s);
        auto draw = [](QCPGraph* g, const std::vector<ChartPoint>& pts) {
            QVector<double> x, y;
            for (const ChartPoint& pt : pts) {
                x << pt.db;
                y << pt.W * 1000;
            }
            g->setData(x, y);
        };
        draw(p.cooler, coil.path);
        draw(p.surface, coil.surface);
    }
    replot(QCustomPlot::rpQueuedReplot);
}

void ChartView::layoutLabels() {
    // Runs on every layout, when pixel geometry is current.
    climate_->Update();
    const QRectF plot = axisRect()->rect();
    std::vector<QRectF> markers;
    std::vector<QLineF> lines;
    std::vector<LabelSpot> spots;
    const QFontMetricsF fm(labelFont());
    // All processes feed one list, so labels of different processes keep clear of each other.
    for (const Process& p : processes_) {
        if (!p.doc) continue;
        const Specification& s = p.doc->Spec();
        auto px = [&](const AirStateRec& st) {
            return QPointF(xAxis->coordToPixel(st.db), yAxis2->coordToPixel(st.wa * 1000));
        };
        for (int i = 0; i < 5; ++i) {
            const QPointF a = px(stateOf(s, kProcessLabels[i]));
            // A square of kMarkerSize centred on the point: (300,200) gives (294,194,12,12).
            markers.push_back(QRectF(a.x() - kMarkerSize / 2, a.y() - kMarkerSize / 2, kMarkerSize, kMarkerSize));
            spots.push_back({a, fm.boundingRect(kProcessLabels[i]).size()});
        }
        lines.push_back(QLineF(px(s.Ambient), px(s.SetPoint)));
        lines.push_back(QLineF(px(s.OnCoil), px(s.ADP)));
    }
    // One rectangle per spot, in spot order; the next loop skips the same processes so k stays in
    // step.
    const std::vector<QRectF> rects = PlaceLabels(spots, markers, lines, plot, kLabelGap);
    size_t k = 0;
    for (Process& p : processes_) {
        if (!p.doc) continue;
        for (int i = 0; i < 5; ++i, ++k) {
            p.labels[i]->position->setCoords(rects[k].center());
            // Stored on the item so LabelRect can return it.
            p.labels[i]->setProperty("rect", rects[k]);
        }
    }
    // Background labels give way to the process labels and the markers.
    std::vector<QRectF> taken = rects;
    taken.insert(taken.end(), markers.begin(), markers.end());
    background_->GiveWay(taken, plot);
}

// Searches the primary's labels only; the result is an empty rectangle when nothing matches or no
// layout has run yet.
QRectF ChartView::LabelRect(const QString& label) const {
    if (processes_.empty()) return {};
    for (QCPItemText* t : processes_.front().labels)
        if (t->text() == label) return t->property("rect").toRectF();
    return {};
}

std::vector<QRectF> ChartView::BackgroundLabelRects() const { return background_->VisibleLabelRects(); }

void ChartView::SetLineFamilyShown(ChartLineFamily family, bool shown) {
    background_->SetShown(family, shown);
    DrawSaturation();
}

bool ChartView::LineFamilyShown(ChartLineFamily family) const { return background_->Shown(family); }

void ChartView::SetAxisRange(QCPAxis* axis, double a, double b) {
    // Reversed bounds are swapped so the axis always gets lower ≤ upper.
    if (a > b) std::swap(a, b);
    axis->setRange(a, b);
}

void ChartView::limitRanges() {
    // The previous flag is restored afterwards, so calls from inside zoom code keep their guard.
    const bool was = inRangeChange_;
    inRangeChange_ = true;
    auto limit = [](QCPAxis* a, double lo, double hi, double minSpan) {
        QCPRange r = a->range();
        // A range wider than the limits snaps to the limits exactly.
        if (r.size() >= hi - lo) r = QCPRange(lo, hi);
        // A range narrower than minSpan widens around its centre.
        if (r.size() < minSpan) r = QCPRange(r.center() - minSpan / 2, r.center() + minSpan / 2);
        // The range is shifted back inside the limits, keeping its size.
        if (r.lower < lo) r = QCPRange(lo, lo + r.size());
        if (r.upper > hi) r = QCPRange(hi - r.size(), hi);
        // The range is set only on a real change, which avoids needless rangeChanged signals.
        if (r.lower != a->range().lower || r.upper != a->range().upper) a->setRange(r);
    };
    limit(xAxis, kViewDbMin, kViewDbMax, kViewMinSpanDb);
    limit(yAxis2, kViewWMin, kViewWMax, kViewMinSpanW);
    inRangeChange_ = was;
}

void ChartView::SetIdealAxes() {
    SpecDocument* d = doc();
    if (!d) return;
    const Specification& s = d->Spec();
    // Only the adp, ambient and set point are fitted; the other states usually fall between them.
    double dbLo = std::min({s.ADP.db, s.Ambient.db, s.SetPoint.db});
    double dbHi = std::max({s.ADP.db, s.Ambient.db, s.SetPoint.db});
    double wLo = std::min({s.ADP.wa, s.Ambient.wa, s.SetPoint.wa}) * 1000;
    double wHi = std::max({s.ADP.wa, s.Ambient.wa, s.SetPoint.wa}) * 1000;
    // A weather year shown is part of the picture: its hours fit too.
    if (const QRectF hours = climate_->HoursBounds(); !hours.isNull()) {
        dbLo = std::min(dbLo, hours.left());
        dbHi = std::max(dbHi, hours.right());
        wLo = std::min(wLo, hours.top());
        wHi = std::max(wHi, hours.bottom());
    }
    // The guard keeps the two range signals from drawing twice; ZoomIdeal redraws afterwards.
    inRangeChange_ = true;
    SetAxisRange(xAxis, dbLo - kIdealMargin, dbHi + kIdealMargin);
    SetAxisRange(yAxis2, wLo - kIdealMargin, wHi + kIdealMargin);
    limitRanges();
    inRangeChange_ = false;
}

void ChartView::FitIfOutside() {
    SpecDocument* d = doc();
    // Skipped while a series is dragged, so the view does not jump under the cursor.
    if (!d || dragSeries_) return;
    const Specification& s = d->Spec();
    for (const char* l : kProcessLabels) {
        const AirStateRec& st = stateOf(s, l);
        // Any of the five states outside the visible ranges triggers a full refit.
        if (!xAxis->range().contains(st.db) || !yAxis2->range().contains(st.wa * 1000)) {
            ZoomIdeal();
            return;
        }
    }
}

void ChartView::ZoomIdeal() {
    SetIdealAxes();
    DrawSaturation();
}

void ChartView::ZoomIn() {
    inRangeChange_ = true;
    for (QCPAxis* a : {xAxis, yAxis2}) {
        // Each step narrows by 5 %: a span of 20 becomes 19 about the same centre.
        const double c = a->range().center(), span = a->range().size() * 0.95;
        SetAxisRange(a, c - span / 2, c + span / 2);
    }
    limitRanges();
    inRangeChange_ = false;
    DrawSaturation();
}

void ChartView::ZoomOut() {
    // Zooming out is refused once the dry bulb range touches either view limit.
    if (!(xAxis->range().lower > kViewDbMin && xAxis->range().upper < kViewDbMax)) return;
    inRangeChange_ = true;
    for (QCPAxis* a : {xAxis, yAxis2}) {
        const double c = a->range().center(), span = a->range().size() * 1.05;
        double lo = c - span / 2, hi = c + span / 2;
        // Humidity cannot go below zero: centre 5 and span 12 give -1..11, moved to 0..12.
        if (a == yAxis2 && lo < 0) {
            lo = 0;
            hi = span;
        }
        SetAxisRange(a, lo, hi);
    }
    limitRanges();
    inRangeChange_ = false;
    DrawSaturation();
}

QPointF ChartView::PointPixel(const QString& name) const {
    SpecDocument* d = doc();
    if (!d) return {};
    const AirStateRec& st = stateOf(d->Spec(), name);
    // Pixel position of a named state of the primary process, or a null point with no document.
    return {xAxis->coordToPixel(st.db), yAxis2->coordToPixel(st.wa * 1000)};
}

QCPGraph* ChartView::seriesOf(const QString& label) const {
    if (label == "OA" || label == "SP") return mixing_;
    if (label == "ai") return coilLine_;
    // For a dry coil the adp marker is on the dashed surface graph, so that graph owns it.
    if (label == "adp") return doc() && doc()->Spec().IsDryCoil() ? surface_ : coilLine_;
    return offCoil_;
}

}  // namespace velmora::gui
