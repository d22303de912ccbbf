#include "psy/chart_lines.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "common/constants.h"
#include "psy/air_state.h"
#include "psy/psychro.h"
#include "units/number_text.h"
#include "units/units.h"

namespace velmora {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kLibraryDryBulbMin = -60;   // °C, the library's lower limit
constexpr double kBoilingMargin = 0.5;       // K below the boiling point
constexpr int kSaturationPoints = 51;
constexpr int kHumidityPoints = 60;
constexpr int kAlongSaturationPoints = 12;   // points of an enthalpy or volume line
constexpr double kGramsPerKilogram = 1000;
constexpr double kLabelMargin = 0.04;        // of the view's span, kept clear at the edges
constexpr int kVolumeBisections = 40;
constexpr double kWideWetBulbSpan = 40;      // degrees across the view: a line every 5
constexpr double kMediumWetBulbSpan = 15;    // every 2, else every 1
constexpr double kSmallestVolumeSpan = 1e-3;  // m³/kg

double highestDryBulb(double P, const ChartBox& box) {
    return std::min(box.dbMax, BoilingPoint(P) - kBoilingMargin);
}

double lowestDryBulb(const ChartBox& box) { return std::max(box.dbMin, kLibraryDryBulbMin); }

// g/kg of the state (db, x) in the mode, NaN when the library has no state.
double humidityOf(double P, double x1, double x2, int mode, AirStateRec* out = nullptr) {
    AirStateRec r;
    if (SetState(r, P, x1, x2, mode) != psyOk) return kNaN;
    if (out) *out = r;
    return r.wa * kGramsPerKilogram;
}

// A step from the 1-2-5 series giving about `target` lines over span.
double niceStep(double span, double target) {
    const double raw = span / target;
    const double mag = std::pow(10.0, std::floor(std::log10(raw)));
    for (double m : {1.0, 2.0, 5.0, 10.0})
        if (raw <= m * mag) return m * mag;
    return 10 * mag;
}

ChartLine clipped(const std::vector<double>& xs, const std::vector<double>& ys, const ChartBox& box) {
    ChartLine l;
    ClipPolyline(xs, ys, box, l.db, l.w);
    return l;
}

// The label at the end of the line nearest where it starts (its first
// visible point), pulled inside the view's margins.
void labelAtFirst(ChartLine& l, const ChartBox& box, std::string text) {
    const double mx = (box.dbMax - box.dbMin) * kLabelMargin, my = (box.wMax - box.wMin) * kLabelMargin;
    for (size_t p = 0; p < l.db.size(); ++p)
        for (size_t i = 0; i < l.db[p].size(); ++i) {
            const double x = l.db[p][i], y = l.w[p][i];
            if (x >= box.dbMin + mx && x <= box.dbMax - mx && y >= box.wMin + my && y <= box.wMax - my) {
                l.label = std::move(text);
                l.labelDb = x;
                l.labelW = y;
                l.hasLabel = true;
                return;
            }
        }
}

// The same from the far end of the line.
void labelAtLast(ChartLine& l, const ChartBox& box, std::string text) {
    ChartLine r = l;
    for (auto& v : r.db) std::reverse(v.begin(), v.end());
    for (auto& v : r.w) std::reverse(v.begin(), v.end());
    std::reverse(r.db.begin(), r.db.end());
    std::reverse(r.w.begin(), r.w.end());
    labelAtFirst(r, box, std::move(text));
    l.label = r.label;
    l.labelDb = r.labelDb;
    l.labelW = r.labelW;
    l.hasLabel = r.hasLabel;
}

// The states at the lower left and the upper right of the view (the upper
// right dry, where moist air cannot be that hot): the span of a family.
bool viewCorners(double P, const ChartBox& box, AirStateRec& a, AirStateRec& b) {
    const double lo = lowestDryBulb(box), hi = highestDryBulb(P, box);
    if (!(hi > lo)) return false;
    if (!std::isfinite(humidityOf(P, lo, std::max(box.wMin, 0.0) / kGramsPerKilogram, pairDbWa, &a))) return false;
    return std::isfinite(humidityOf(P, hi, box.wMax / kGramsPerKilogram, pairDbWa, &b)) ||
           std::isfinite(humidityOf(P, hi, 0.0, pairDbWa, &b));
}

// A family's unit goes with the last line that has a label: the scale's end.
void unitOnLastLabel(std::vector<ChartLine>& lines, const char* unit) {
    for (auto it = lines.rbegin(); it != lines.rend(); ++it)
        if (it->hasLabel) {
            it->label += unit;
            return;
        }
}

std::vector<ChartLine> humidityLines(double P, const ChartBox& box) {
    std::vector<ChartLine> out;
    const double lo = lowestDryBulb(box), hi = highestDryBulb(P, box);
    if (!(hi > lo)) return out;
    for (int pct = 10; pct <= 90; pct += 10) {
        std::vector<double> xs, ys;
        for (int i = 0; i <= kHumidityPoints; ++i) {
            const double t = lo + (hi - lo) * i / kHumidityPoints;
            xs.push_back(t);
            ys.push_back(humidityOf(P, t, pct / 100.0, pairDbRh));
        }
        ChartLine l = clipped(xs, ys, box);
        labelAtLast(l, box, std::to_string(pct) + "%");
        out.push_back(std::move(l));
    }
    return out;
}

std::vector<ChartLine> wetBulbLines(double P, const ChartBox& box, UnitSystem system) {
    std::vector<ChartLine> out;
    // Steps and labels in the system's degrees; the lines in °C.
    const UnitsConversion deg = GetUnitsConversion(utTemperature, SystemUnitsIndex(system, utTemperature, 0), 0);
    const double span = (box.dbMax - box.dbMin) * deg.factor;
    const double step = span > kWideWetBulbSpan ? 5 : span > kMediumWetBulbSpan ? 2 : 1;
    const double hi = highestDryBulb(P, box);
    // Lines that start left of the view may still cross it lower down.
    const double firstShown = std::ceil((ToDisplayUnits(box.dbMin, deg.factor, deg.offset) - span) / step) * step;
    const double dx = std::max(0.5, (box.dbMax - box.dbMin) / 30);
    for (double shown = firstShown;; shown += step) {
        const double wb = FromDisplayUnits(shown, deg.factor, deg.offset);
        if (wb > hi) break;
        if (wb < kLibraryDryBulbMin) continue;
        std::vector<double> xs, ys;
        for (double db = wb; db <= box.dbMax + dx; db += dx) {
            const double w = humidityOf(P, db, wb, pairDbWb);
            if (!std::isfinite(w) || w < 0) break;
            xs.push_back(db);
            ys.push_back(w);
        }
        if (xs.size() < 2) continue;
        ChartLine l = clipped(xs, ys, box);
        if (box.Contains(xs.front(), ys.front())) labelAtFirst(l, box, FormatFloat("%0.0f", shown) + "°");
        out.push_back(std::move(l));
    }
    return out;
}

// The points of a line of constant enthalpy or volume between dry air and
// the saturation curve (humidity ratio wTop, g/kg), in the direction asked:
// its first point carries the label. dryBulbAt(w, kg/kg) gives the line's dry
// bulb at w, or NaN where the library refuses it (that point is left out).
enum class Walk { Up, Down };
template <typename DryBulbAt>
void walkBelowSaturation(double wTop, Walk direction, std::vector<double>& xs, std::vector<double>& ys,
                         DryBulbAt dryBulbAt) {
    for (int i = 0; i <= kAlongSaturationPoints; ++i) {
        const double share = static_cast<double>(i) / kAlongSaturationPoints;
        const double w = wTop * (direction == Walk::Up ? share : 1.0 - share);
        const double db = dryBulbAt(w / kGramsPerKilogram);
        if (!std::isfinite(db)) continue;
        xs.push_back(db);
        ys.push_back(w);
    }
}

std::vector<ChartLine> enthalpyLines(double P, const ChartBox& box, UnitSystem system) {
    std::vector<ChartLine> out;
    AirStateRec a, b;
    if (!viewCorners(P, box, a, b)) return out;
    // Round values of the system's scale (IP: Btu/lb from 0 °F dry air).
    const UnitsConversion u = GetUnitsConversion(utEnthalpy, SystemUnitsIndex(system, utEnthalpy, 0), 0);
    const double hLo = ToDisplayUnits(std::min(a.ha, b.ha), u.factor, u.offset);
    const double hHi = ToDisplayUnits(std::max(a.ha, b.ha) + 1, u.factor, u.offset);
    const double step = niceStep(hHi - hLo, 12);
    for (double shown = std::ceil(hLo / step) * step; shown <= hHi; shown += step) {
        const double h = FromDisplayUnits(shown, u.factor, u.offset);
        AirStateRec sat;
        const double wTop = humidityOf(P, h, 1.0, pairHaRh, &sat);  // saturated at h
        if (!std::isfinite(wTop)) continue;
        std::vector<double> xs, ys;
        walkBelowSaturation(wTop, Walk::Down, xs, ys, [&](double w) {
            AirStateRec r;
            return std::isfinite(humidityOf(P, h, w, pairHaWa, &r)) ? r.db : kNaN;
        });
        ChartLine l = clipped(xs, ys, box);
        labelAtFirst(l, box, FormatFloat("%0.0f", shown));
        out.push_back(std::move(l));
    }
    unitOnLastLabel(out, (" " + u.label).c_str());
    return out;
}

// Dry bulb at which air of humidity ratio w (kg/kg) has the volume v per kg
// of dry air: the ideal-gas estimate, then Newton steps on the library's volume.
double dryBulbForVolume(double P, double w, double v) {
    constexpr double kRda = 0.287055;  // kJ/(kg·K), dry air
    constexpr double kVapourRatio = 1.607858;
    double t = v * P / (kRda * (1 + kVapourRatio * w)) - kZeroCelsius;
    for (int i = 0; i < 3; ++i) {
        AirStateRec r;
        if (SetState(r, P, t, w, pairDbWa) != psyOk) return kNaN;
        const double slope = kRda * (1 + kVapourRatio * w) / P;
        t -= (r.va - v) / slope;
    }
    return t;
}

std::vector<ChartLine> volumeLines(double P, const ChartBox& box, UnitSystem system) {
    std::vector<ChartLine> out;
    AirStateRec a, b;
    if (!viewCorners(P, box, a, b)) return out;
    const UnitsConversion u = GetUnitsConversion(utSpecificVol, SystemUnitsIndex(system, utSpecificVol, 0), 0);
    const double vLo = a.va * u.factor, vHi = b.va * u.factor;
    const double step = niceStep(std::max(vHi - vLo, kSmallestVolumeSpan * u.factor), 8);
    for (double shown = std::ceil(vLo / step) * step; shown <= vHi; shown += step) {
        const double v = shown / u.factor;
        // Where the line meets saturation: bisection on the dry bulb.
        double tl = kLibraryDryBulbMin, th = BoilingPoint(P) - kBoilingMargin;
        for (int i = 0; i < kVolumeBisections; ++i) {
            const double tm = 0.5 * (tl + th);
            AirStateRec s;
            if (SetState(s, P, tm, tm, pairDbWb) == psyOk && s.va < v) tl = tm;
            else th = tm;
        }
        AirStateRec sat;
        const double wTop = humidityOf(P, tl, tl, pairDbWb, &sat);
        if (!std::isfinite(wTop)) continue;
        std::vector<double> xs, ys;
        walkBelowSaturation(wTop, Walk::Up, xs, ys, [&](double w) { return dryBulbForVolume(P, w, v); });
        ChartLine l = clipped(xs, ys, box);
        labelAtFirst(l, box, FormatFloat(system == UnitSystem::IP ? "%0.1f" : "%0.2f", shown));
        out.push_back(std::move(l));
    }
    unitOnLastLabel(out, (" " + u.label).c_str());
    return out;
}

}  // namespace

void ClipPolyline(const std::vector<double>& xs, const std::vector<double>& ys, const ChartBox& box,
                  std::vector<std::vector<double>>& outX, std::vector<std::vector<double>>& outY) {
    std::vector<double> px, py;
    auto flush = [&] {
        if (px.size() >= 2) {
            outX.push_back(px);
            outY.push_back(py);
        }
        px.clear();
        py.clear();
    };
    auto add = [&](double x, double y) {
        if (!px.empty() && px.back() == x && py.back() == y) return;
        px.push_back(x);
        py.push_back(y);
    };
    const size_t n = std::min(xs.size(), ys.size());
    for (size_t i = 0; i + 1 < n; ++i) {
        double x0 = xs[i], y0 = ys[i], x1 = xs[i + 1], y1 = ys[i + 1];
        if (!std::isfinite(x0) || !std::isfinite(y0) || !std::isfinite(x1) || !std::isfinite(y1)) {
            flush();
            continue;
        }
        // Liang–Barsky: the part of the segment inside the box.
        const double dx = x1 - x0, dy = y1 - y0;
        double t0 = 0, t1 = 1;
        const double p[4] = {-dx, dx, -dy, dy};
        const double q[4] = {x0 - box.dbMin, box.dbMax - x0, y0 - box.wMin, box.wMax - y0};
        bool inside = true;
        for (int k = 0; k < 4 && inside; ++k) {
            if (p[k] == 0) {
                if (q[k] < 0) inside = false;
                continue;
            }
            const double r = q[k] / p[k];
            if (p[k] < 0) t0 = std::max(t0, r);
            else t1 = std::min(t1, r);
            if (t0 > t1) inside = false;
        }
        if (!inside) {
            flush();
            continue;
        }
        if (t0 > 0) flush();  // the segment enters the box: a new piece
        // A cut lies on the box's edge; its rounding may not, so it is held there.
        auto atT = [&](double t) {
            add(std::clamp(x0 + t * dx, box.dbMin, box.dbMax), std::clamp(y0 + t * dy, box.wMin, box.wMax));
        };
        atT(t0);
        atT(t1);
        if (t1 < 1) flush();  // it leaves the box
    }
    flush();
}

ChartLine SaturationCurve(double P, const ChartBox& box) {
    const double lo = std::max(box.dbMin - 5, kLibraryDryBulbMin), hi = highestDryBulb(P, box);
    std::vector<double> xs, ys;
    for (int i = 0; i < kSaturationPoints && hi > lo; ++i) {
        const double t = lo + (hi - lo) * i / (kSaturationPoints - 1);
        xs.push_back(t);
        ys.push_back(SaturationHumidityRatio(t, P) * kGramsPerKilogram);
    }
    return clipped(xs, ys, box);
}

std::vector<ChartLine> ChartLines(ChartLineFamily family, double P, const ChartBox& box, UnitSystem system) {
    switch (family) {
    case ChartLineFamily::RelativeHumidity: return humidityLines(P, box);
    case ChartLineFamily::WetBulb: return wetBulbLines(P, box, system);
    case ChartLineFamily::Enthalpy: return enthalpyLines(P, box, system);
    case ChartLineFamily::SpecificVolume: return volumeLines(P, box, system);
    }
    return {};
}

}  // namespace velmora
