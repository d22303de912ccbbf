#pragma once
// The psychrometric chart of one or more specifications: dry bulb across,
// moisture content up, the saturation curve and the background line
// families, and the five process points of each specification. The points
// of the first (editable) specification can be dragged.
#include <QPointer>
#include <qcustomplot.h>
#include <vector>

#include "gui/document/spec_document.h"
#include "psy/chart_lines.h"

namespace velmora::gui {

class ChartBackground;
class ClimateLayer;

// What the view may show, °C and g/kg: the toolbar's limits, for every zoom
// and pan alike.
inline constexpr double kViewDbMin = -60, kViewDbMax = 100;
inline constexpr double kViewWMin = 0, kViewWMax = 300;
inline constexpr double kViewMinSpanDb = 1, kViewMinSpanW = 0.5;
// The labels of a process's points, inputs first: labels are placed, and
// points on one spot picked, in this order.
inline constexpr const char* kProcessLabels[5] = {"OA", "SP", "adp", "ai", "ao"};

class ChartView : public QCustomPlot {
    Q_OBJECT
public:
    explicit ChartView(QWidget* parent = nullptr);
    ~ChartView() override;
    // The editable process; attaching another document replaces it.
    void Attach(SpecDocument* doc);
    // A further process drawn for comparison (not draggable), faded, in
    // colour (grey when none is given), under the editable one.
    void AddProcess(SpecDocument* doc, const QColor& colour = QColor());
    // The compared processes replaced by these, each in a colour of its own.
    void SetComparedJobs(const std::vector<SpecDocument*>& docs, const std::vector<QColor>& colours);
    int ComparedCount() const { return int(processes_.size()) - 1; }
    // The lines of compared process i (its mixing, coil, off-coil lines).
    std::vector<QCPGraph*> ComparedLines(int i) const;

    void DrawSaturation();
    void DrawProcess();
    void SetIdealAxes();
    void SetAxisRange(QCPAxis* axis, double a, double b);
    // After an edit, a dialog or Open: fit the view when a process point lies
    // outside it.
    void FitIfOutside();

public slots:
    void ZoomIdeal();
    void ZoomIn();
    void ZoomOut();

public:

    void SetLineFamilyShown(ChartLineFamily family, bool shown);
    bool LineFamilyShown(ChartLineFamily family) const;

    // A drag of one labelled point of series, as the mouse does it (also
    // for automation and the benchmarks).
    void BeginDrag(QCPGraph* series, const QString& label);
    // One mouse move in widget pixels; true when the specification changed.
    bool DragTo(Qt::MouseButtons buttons, double x, double y);
    void EndDrag();
    QCPGraph* DragSeries() const { return dragSeries_; }
    QString DragLabel() const { return dragLabel_; }

    // Pixel position of a labelled process point ("OA", "SP", "ai", "adp", "ao").
    QPointF PointPixel(const QString& label) const;
    // Where a process point's label is drawn, in pixels.
    QRectF LabelRect(const QString& label) const;
    // The background labels drawn, in pixels.
    std::vector<QRectF> BackgroundLabelRects() const;
    // Writes the chart as PNG, PDF or SVG by the file's extension.
    bool SaveChart(const QString& path, int width = 0, int height = 0);

    // The weather year behind the process (none until a file is loaded).
    ClimateLayer* Climate() const { return climate_; }

    QCPAxis* BottomAxis() const { return xAxis; }
    QCPAxis* RightAxis() const { return yAxis2; }

    // The lines of the editable process and the saturation curve.
    QCPGraph* SaturationLine() const { return saturation_; }
    QCPGraph* MixingLine() const { return mixing_; }
    QCPGraph* CoilLine() const { return coilLine_; }
    QCPGraph* CoilSurfaceLine() const { return surface_; }
    QCPGraph* OffCoilLine() const { return offCoil_; }
    int SaturationDrawCount() const { return saturationDraws_; }  // how often the curve was regenerated

    // The moist-air state under a pixel of the plot at the site pressure,
    // as the status line reads it out; empty outside the plot or beyond
    // saturation's reach.
    QString ReadoutAt(const QPointF& pixel) const;

signals:
    // The drag of one point ended (mouse released).
    void dragFinished();
    // The read-out of the state under the mouse changed (empty: none).
    void cursorReadout(const QString& text);
    // A design condition of the weather year was clicked: its dry bulb and
    // coincident wet bulb (°C) and the fraction of hours warmer.
    void designPicked(double dryBulb, double wetBulb, double exceedance);

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void leaveEvent(QEvent* e) override;

private:
    void showUnitSystem();
    struct Process {
        QPointer<SpecDocument> doc;
        QCPGraph *mix, *cooler, *off;
        QCPGraph* surface;  // a dry coil's dashed leg from off coil to adp
        QCPItemText* labels[5];
        QMetaObject::Connection watch;
    };
    QCPGraph* surface_ = nullptr;
    QCPGraph* newLine(const QColor& c, Qt::PenStyle style, double width);
    void addProcess(SpecDocument* doc, bool primary, const QColor& colour);
    void watch(Process& p);
    void removeCompared();
    void layoutLabels();
    void limitRanges();
    QStringList candidatesAt(const QPointF& pos) const;
    QString pick(const QPointF& pos, QCPGraph** series);
    QCPGraph* seriesOf(const QString& label) const;
    SpecDocument* doc() const;

    QCPGraph* saturation_;
    QCPGraph* mixing_;
    QCPGraph* coilLine_;
    QCPGraph* offCoil_;
    int saturationDraws_ = 0;
    std::vector<Process> processes_;
    ChartBackground* background_;
    ClimateLayer* climate_;
    void showHoverTip(const QPointF& pos, const QPoint& global);
    QCPGraph* dragSeries_ = nullptr;
    QString dragLabel_;
    int dragId_ = 1000;
    bool inRangeChange_ = false;
    QPointF lastPickPos_;
    QString lastPick_;
};

}  // namespace velmora::gui
