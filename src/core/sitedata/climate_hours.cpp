#include "sitedata/climate_hours.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

#include "common/errors.h"
#include "sitedata/design_wet_bulb.h"

namespace velmora {
namespace {

constexpr int kModeDryBulbDewPoint = 4;
constexpr int kModeDryBulbVapourPressure = 5;
constexpr double kIceSwitch = 0.01;  // °C, where the library's dew point becomes a frost point
// Cells beyond this index are not a chart the program draws.
constexpr double kMaxCellIndex = 1e9;

// The library reads a dew point below 0.01 °C as a frost point; a weather dew
// point is over liquid water, so below it the vapour pressure over water goes
// in instead, with the library's enhancement factor at that temperature.
void hourState(AirStateRec& r, double P, double db, double td) {
    td = std::min(td, db);
    if (td >= kIceSwitch) {
        SetState(r, P, db, td, kModeDryBulbDewPoint);
        return;
    }
    const double enhancement = SaturationPressure(td, P) / PureSaturationPressure(td);
    SetState(r, P, db, enhancement * WaterVapourPressure(td), kModeDryBulbVapourPressure);
}

int countAbove(const std::vector<double>& sorted, double x) {
    if (std::isnan(x)) return 0;
    return static_cast<int>(sorted.end() - std::upper_bound(sorted.begin(), sorted.end(), x));
}

}  // namespace

ClimateHours::ClimateHours(const WeatherYear& year) {
    const double standardPressure = AtmPressure(year.location.elevation);
    states_.reserve(year.hours.size());
    AirStateRec r;
    for (const WeatherHour& h : year.hours) {
        const double P = std::isnan(h.pressure) ? standardPressure : h.pressure;
        hourState(r, P, h.dryBulb, h.dewPoint);
        states_.push_back({r.db, r.wa, r.ha, r.wb, r.td});
    }
    for (const HourState& s : states_) {
        sortedEnthalpy_.push_back(s.enthalpy);
        sortedDryBulb_.push_back(s.dryBulb);
    }
    // NaN would break the ordering; a failed state counts as the lowest.
    auto sortClean = [](std::vector<double>& v) {
        for (double& x : v)
            if (std::isnan(x)) x = -HUGE_VAL;
        std::sort(v.begin(), v.end());
    };
    sortClean(sortedEnthalpy_);
    sortClean(sortedDryBulb_);
}

int ClimateHours::HoursAboveEnthalpy(double h) const { return countAbove(sortedEnthalpy_, h); }

int ClimateHours::HoursMixedAbove(double freshAir, double returnEnthalpy, double h) const {
    // f·h_out + (1 − f)·h_ret > h  ⇔  h_out > (h − (1 − f)·h_ret) / f; without
    // fresh air the coil sees return air in every hour.
    if (!(freshAir > 0)) return returnEnthalpy > h ? static_cast<int>(states_.size()) : 0;
    return HoursAboveEnthalpy((h - (1 - freshAir) * returnEnthalpy) / freshAir);
}

int ClimateHours::HoursAboveDryBulb(double db) const { return countAbove(sortedDryBulb_, db); }

std::vector<HourCell> ClimateHours::Cells(double dbStep, double wStep) const {
    if (!(dbStep > 0) || !(wStep > 0) || !std::isfinite(dbStep) || !std::isfinite(wStep))
        throw CalcError("The cell size must be above zero...");
    std::map<std::pair<long long, long long>, int> counts;
    for (const HourState& s : states_) {
        const double i = std::floor(s.dryBulb / dbStep), j = std::floor(s.humidityRatio / wStep);
        if (!(std::fabs(i) < kMaxCellIndex) || !(std::fabs(j) < kMaxCellIndex)) continue;
        ++counts[{static_cast<long long>(i), static_cast<long long>(j)}];
    }
    std::vector<HourCell> out;
    out.reserve(counts.size());
    for (const auto& [key, n] : counts)
        out.push_back({(static_cast<double>(key.first) + 0.5) * dbStep, (static_cast<double>(key.second) + 0.5) * wStep, n});
    return out;
}

}  // namespace velmora
