#pragma once
// The lines behind the process on the psychrometric chart: relative
// humidity, wet bulb, enthalpy and specific volume, each family on or off,
// with labels that give way to the process and to each other.
#include <QList>
#include <QRectF>
#include <vector>

#include "psy/chart_lines.h"

class QCPAxis;
class QCPCurve;
class QCPItemText;
class QCustomPlot;

namespace velmora::gui {

// A family as the View menu offers it and the settings store remember it.
struct LineFamilyInfo {
    const char* settingsKey;
    const char* caption;  // translated in the context "MainWindow"
    bool shownByDefault;
};
inline constexpr LineFamilyInfo kLineFamilies[kChartLineFamilyCount] = {
    {"HumidityLines", "&Relative Humidity Lines", true},
    {"WetBulbLines", "&Wet Bulb Lines", true},
    {"EnthalpyLines", "&Enthalpy Lines", false},
    {"VolumeLines", "Specific &Volume Lines", false},
};
inline constexpr const char* kChartSettingsSection = "Chart";

class ChartBackground {
public:
    ChartBackground(QCustomPlot* plot, QCPAxis* x, QCPAxis* y);

    // Recomputes every shown family over the axes' current ranges.
    void Rebuild(double P);
    void SetShown(ChartLineFamily family, bool shown);
    bool Shown(ChartLineFamily family) const { return shown_[static_cast<int>(family)]; }
    QCPCurve* Curve(ChartLineFamily family) const { return curves_[static_cast<int>(family)]; }

    // Hides each label that overlaps a taken rectangle (the process's points
    // and labels), one shown before it, or the plot's edge. Pixel geometry.
    void GiveWay(const std::vector<QRectF>& taken, const QRectF& plotRect);
    std::vector<QRectF> VisibleLabelRects() const;

private:
    QRectF labelRect(const QCPItemText* t) const;

    QCustomPlot* plot_;
    QCPAxis *x_, *y_;
    QCPCurve* curves_[kChartLineFamilyCount];
    bool shown_[kChartLineFamilyCount] = {kLineFamilies[0].shownByDefault, kLineFamilies[1].shownByDefault,
                                          kLineFamilies[2].shownByDefault, kLineFamilies[3].shownByDefault};
    QList<QCPItemText*> labels_;
};

}  // namespace velmora::gui
