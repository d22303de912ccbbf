#pragma once
// A sweep's results against the swept input: the duties with the sensible
// heat ratio on an axis of its own, the off-coil dry bulb, or the water flow,
// in the units of the window's unit system. A refused step breaks the curves
// and is marked on the axis at its value.
#include <qcustomplot.h>

#include <vector>

#include "cases/sweep.h"
#include "cases/sweep_series.h"

namespace velmora {
class RefrigLib;
}

namespace velmora::gui {

class SweepPlot : public QCustomPlot {
    Q_OBJECT
public:
    enum class Curves { Duties, OffCoil, WaterFlow };

    explicit SweepPlot(QWidget* parent = nullptr);

    // Takes the steps' numbers in the system's units and draws them.
    void SetSweep(const SweepRequest& r, const std::vector<SweepRow>& rows, const RefrigLib& lib, UnitSystem system);
    void ShowCurves(Curves curves);
    Curves ShownCurves() const { return curves_; }
    // The graph of the refused steps' marks; empty when none was refused.
    QCPGraph* RefusedMarks() const { return refused_; }
    // The graph of a quantity by its key ("Qt", "SHR"); null when not drawn.
    QCPGraph* CurveOf(const QString& key) const;

private:
    void draw();
    QCPGraph* addCurve(const SweepSeries& s, QCPAxis* valueAxis, const QColor& colour);

    Curves curves_ = Curves::Duties;
    std::vector<double> x_;
    QString xLabel_;
    std::vector<SweepSeries> series_;  // Qt, Qs, SHR, OffCoil.db, mw
    std::vector<bool> refusedSteps_;
    QCPGraph* refused_ = nullptr;
};

}  // namespace velmora::gui
