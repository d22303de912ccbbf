#pragma once
// The lines a psychrometric chart draws behind a process: the saturation
// curve and the families of constant relative humidity, wet bulb, enthalpy
// and specific volume, computed for one view of the chart and clipped to it.
// Dry bulb in °C across, humidity ratio in g/kg up.
#include <string>
#include <vector>

#include "units/unit_system.h"

namespace velmora {

struct ChartBox {
    double dbMin, dbMax;  // °C
    double wMin, wMax;    // g/kg
    bool Contains(double db, double w) const { return db >= dbMin && db <= dbMax && w >= wMin && w <= wMax; }
};

// One line of a family: its points (pieces separated where it leaves the
// box) and where its label goes, in chart coordinates.
struct ChartLine {
    std::vector<std::vector<double>> db, w;  // one vector per visible piece
    std::string label;
    double labelDb = 0, labelW = 0;
    bool hasLabel = false;
};

enum class ChartLineFamily { RelativeHumidity, WetBulb, Enthalpy, SpecificVolume };
constexpr int kChartLineFamilyCount = 4;

// The saturation curve over the view, from the program's own saturation
// formula; never beyond the boiling point at P, where it has no meaning.
ChartLine SaturationCurve(double P, const ChartBox& box);

// A family of lines at steps that suit the view's size, at round values of
// the system's units (wet bulb in °F, enthalpy in Btu/lb from 0 °F dry air,
// volume in ft³/lb in IP); the geometry stays in °C and g/kg.
std::vector<ChartLine> ChartLines(ChartLineFamily family, double P, const ChartBox& box,
                                  UnitSystem system = UnitSystem::SI);

// Splits a polyline into the pieces that lie inside the box, cutting the
// segments that cross its edges.
void ClipPolyline(const std::vector<double>& xs, const std::vector<double>& ys, const ChartBox& box,
                  std::vector<std::vector<double>>& outX, std::vector<std::vector<double>>& outY);

}  // namespace velmora
