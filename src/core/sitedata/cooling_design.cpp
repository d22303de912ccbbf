#include "sitedata/cooling_design.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "common/errors.h"
#include "psy/psychro.h"
#include "sitedata/design_wet_bulb.h"

namespace velmora {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// Hours exactly on the band's edge stay in, whatever the last bit of the percentile.
constexpr double kBandTolerance = 1e-9;

}  // namespace

double Percentile(const std::vector<double>& sorted, double p) {
    const std::size_t n = sorted.size();
    if (n == 0) return kNaN;
    const double pos = p * static_cast<double>(n - 1);
    const double lower = std::floor(pos);
    if (!(lower >= 0)) return sorted.front();
    const std::size_t i = static_cast<std::size_t>(lower);
    if (i + 1 >= n) return sorted.back();
    const double frac = pos - lower;
    return sorted[i] + frac * (sorted[i + 1] - sorted[i]);
}

std::vector<double> SortedDryBulbs(const WeatherYear& year) {
    std::vector<double> v;
    v.reserve(year.hours.size());
    for (const WeatherHour& h : year.hours) {
        if (!std::isfinite(h.dryBulb) || !std::isfinite(h.dewPoint))
            throw CalcError("The weather year holds an hour without a dry bulb or dew point...");
        v.push_back(h.dryBulb);
    }
    std::sort(v.begin(), v.end());
    return v;
}

CoolingDesign CoolingDesignAtPercentile(const WeatherYear& year, const std::vector<double>& sorted, double p) {
    CoolingDesign d;
    d.exceedance = 1.0 - p;
    d.dryBulb = Percentile(sorted, p);
    const double standardPressure = AtmPressure(year.location.elevation);
    double wbSum = 0, windSum = 0;
    int winds = 0;
    // Summed in file order, as the locations data were.
    for (const WeatherHour& h : year.hours) {
        if (!(std::fabs(h.dryBulb - d.dryBulb) <= kCoincidentBand + kBandTolerance)) continue;
        double P = h.pressure;
        if (std::isnan(P)) {
            P = standardPressure;
            ++d.pressuresFilled;
        }
        wbSum += DesignWetBulb(h.dryBulb, h.dewPoint, P);
        ++d.hoursInBand;
        if (!std::isnan(h.windSpeed)) {
            windSum += h.windSpeed;
            ++winds;
        }
    }
    d.meanCoincidentWetBulb = d.hoursInBand ? wbSum / d.hoursInBand : kNaN;
    d.meanWindSpeed = winds ? windSum / winds : kNaN;
    return d;
}

CoolingDesign CoolingDesignAt(const WeatherYear& year, double exceedance) {
    CoolingDesign d = CoolingDesignAtPercentile(year, SortedDryBulbs(year), 1.0 - exceedance);
    d.exceedance = exceedance;  // as asked, not 1 - (1 - exceedance)
    return d;
}

}  // namespace velmora
