#include "sitedata/humid_design.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "common/errors.h"
#include "sitedata/cooling_design.h"

namespace velmora {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// Hours exactly on the band's edge stay in, whatever the last bit of the percentile.
constexpr double kBandTolerance = 1e-9;

// The hourly values of one family that have a dry bulb, ascending.
std::vector<double> sortedValues(const std::vector<HourState>& states, double HourState::*field) {
    std::vector<double> v;
    v.reserve(states.size());
    for (const HourState& h : states)
        if (std::isfinite(h.*field) && std::isfinite(h.dryBulb)) v.push_back(h.*field);
    std::sort(v.begin(), v.end());
    return v;
}

// The family's design value at percentile p and the mean dry bulb of the
// hours within the band around it, summed in file order.
CoincidentDesign coincident(const std::vector<HourState>& states, const std::vector<double>& sorted,
                            double HourState::*field, double p, double band) {
    CoincidentDesign d;
    d.value = Percentile(sorted, p);
    double sum = 0;
    for (const HourState& h : states) {
        if (!(std::fabs(h.*field - d.value) <= band + kBandTolerance) || !std::isfinite(h.dryBulb)) continue;
        sum += h.dryBulb;
        ++d.hoursInBand;
    }
    d.meanCoincidentDryBulb = d.hoursInBand ? sum / d.hoursInBand : kNaN;
    return d;
}

}  // namespace

std::vector<HumidDesign> HumidDesignsOf(const WeatherYear& year, const ClimateHours& hours,
                                        const std::vector<double>& exceedances) {
    const std::vector<HourState>& states = hours.States();
    if (states.empty()) throw CalcError("The weather year holds no hours...");
    const double standardPressure = AtmPressure(year.location.elevation);
    const std::vector<double> wetBulbs = sortedValues(states, &HourState::wetBulb);
    const std::vector<double> dewPoints = sortedValues(states, &HourState::dewPoint);
    const std::vector<double> enthalpies = sortedValues(states, &HourState::enthalpy);
    std::vector<HumidDesign> out;
    for (double e : exceedances) {
        HumidDesign d;
        d.exceedance = e;
        const double p = 1.0 - e;
        d.wetBulb = coincident(states, wetBulbs, &HourState::wetBulb, p, kCoincidentTemperatureBand);
        d.dewPoint = coincident(states, dewPoints, &HourState::dewPoint, p, kCoincidentTemperatureBand);
        d.enthalpy = coincident(states, enthalpies, &HourState::enthalpy, p, kCoincidentEnthalpyBand);
        // As design tables give it: saturated at the dew point, at the
        // standard pressure of the station's elevation.
        AirStateRec sat;
        const int32_t status = SetState(sat, standardPressure, d.dewPoint.value, d.dewPoint.value, pairDbWb);
        d.humidityRatio = status == psyOk ? sat.wa : kNaN;
        out.push_back(d);
    }
    return out;
}

HumidDesign HumidDesignAt(const WeatherYear& year, double exceedance) {
    return HumidDesignsOf(year, ClimateHours(year), {exceedance}).front();
}

AirStateRec HumidDesignState(const HumidDesign& d, HumidFamily family, double P, int32_t* status) {
    AirStateRec r;
    int32_t s = psyOk;
    switch (family) {
    case HumidFamily::Evaporation: s = SetState(r, P, d.wetBulb.meanCoincidentDryBulb, d.wetBulb.value, pairDbWb); break;
    case HumidFamily::Dehumidification:
        s = SetState(r, P, d.dewPoint.meanCoincidentDryBulb, d.dewPoint.value, pairDbTd);
        break;
    case HumidFamily::Enthalpy: s = SetState(r, P, d.enthalpy.meanCoincidentDryBulb, d.enthalpy.value, pairDbHa); break;
    }
    if (status) *status = s;
    return r;
}

}  // namespace velmora
