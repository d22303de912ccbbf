/*
 * Reduces a weather year's hours to the summary design values and screens them for gross errors.
 * SummarizeClimate sorts the dry bulbs once, takes the cooling design at the 99.6th percentile
 * (wet bulb, wind and band counts come with it), reads the heating percentile and extremes from
 * the same sorted list, then finds the hottest month and its daily range. screen runs last because
 * it reads the values filled in before it.
 */
#include "sitedata/climate_summary.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "common/errors.h"
#include "sitedata/cooling_design.h"
#include "units/number_text.h"

namespace velmora {
namespace {

constexpr int kMonths = 12;
constexpr int kMaxDay = 31;

struct Tally {
    double sum = 0;
    int count = 0;
};

// Month with the highest mean dry bulb (the first one on a tie, in the order
// the months appear) and the mean daily range over its days as dated.
void hottestMonth(const WeatherYear& year, ClimateSummary& s) {
    Tally months[kMonths + 1];
    int order[kMonths] = {};
    int seen = 0;
    for (const WeatherHour& h : year.hours) {
        // Dates index the fixed arrays below, so an out-of-range month or day must stop here
        // rather than write past them.
        if (h.month < 1 || h.month > kMonths || h.day < 1 || h.day > kMaxDay)
            throw CalcError("The weather year holds an hour without a valid date...");
        Tally& m = months[h.month];
        // order keeps months as first met, so the strict > below keeps the earliest-listed month
        // on a tie.
        if (m.count == 0) order[seen++] = h.month;
        m.sum += h.dryBulb;
        ++m.count;
    }
    // order[0] exists because SummarizeClimate rejects an empty year first.
    int hot = order[0];
    double best = months[hot].sum / months[hot].count;
    for (int i = 1; i < seen; ++i) {
        const double mean = months[order[i]].sum / months[order[i]].count;
        if (mean > best) {
            best = mean;
            hot = order[i];
        }
    }
    s.hottestMonth = hot;
    // Days in the order they first appear; their ranges averaged in that order.
    struct Day {
        double high = 0, low = 0;
        bool seen = false;
    };
    Day days[kMaxDay + 1];
    int dayOrder[kMaxDay];
    int nDays = 0;
    for (const WeatherHour& h : year.hours) {
        if (h.month != hot) continue;
        // Days are keyed by day of month only; a day with a high of 35 and a low of 22 adds 13 K
        // to the sum. nDays is at least one, since the hottest month has hours.
        Day& d = days[h.day];
        if (!d.seen) {
            d = {h.dryBulb, h.dryBulb, true};
            dayOrder[nDays++] = h.day;
        }
        d.high = std::max(d.high, h.dryBulb);
        d.low = std::min(d.low, h.dryBulb);
    }
    double sum = 0;
    for (int i = 0; i < nDays; ++i) sum += days[dayOrder[i]].high - days[dayOrder[i]].low;
    s.dailyRange = sum / nDays;
}

void screen(ClimateSummary& s) {
    std::vector<std::string> why;
    if (s.minDryBulb < kScreenDryBulbLow || s.maxDryBulb > kScreenDryBulbHigh)
        why.push_back(Format("dry bulb outside %g..%g C", {kScreenDryBulbLow, kScreenDryBulbHigh}));
    if (s.maxDryBulb - s.coolDryBulb > kScreenMaxAboveCooling)
        why.push_back(FormatFloat("max dry bulb %.1f K above the 99.6%% value", s.maxDryBulb - s.coolDryBulb));
    if (s.heatDryBulb - s.minDryBulb > kScreenHeatingAboveMin)
        why.push_back(FormatFloat("min dry bulb %.1f K below the 0.4%% value", s.heatDryBulb - s.minDryBulb));
    // No station's year stays within a few kelvin: a constant column is
    // a placeholder or a broken export, not weather.
    if (s.maxDryBulb - s.minDryBulb < kScreenMinYearSpan)
        why.push_back(FormatFloat("the dry bulb spans only %.1f K over the year", s.maxDryBulb - s.minDryBulb));
    s.passed = why.empty();
    s.screening.clear();
    // Reasons are joined with "; ", none before the first, so a file passes exactly when the text
    // is empty.
    for (const std::string& w : why) s.screening += (s.screening.empty() ? "" : "; ") + w;
}

}  // namespace

double RoundToTenth(double v) {
    if (!std::isfinite(v)) return v;
    // Rounding through the same "%0.1f" text the data print with makes the result match the
    // printed value exactly.
    const double r = TextToFloat(FormatFloat("%0.1f", v));
    // -0.04 prints as "-0.0" and reads back as -0.0; comparing equal to zero turns it into +0.0.
    return r == 0 ? 0.0 : r;
}

ClimateSummary ClimateSummary::Rounded() const {
    ClimateSummary r = *this;
    // Only the seven double values are rounded; counts, month and screening are left as they are.
    for (double* v : {&r.coolDryBulb, &r.coolWetBulb, &r.heatDryBulb, &r.windSpeed, &r.maxDryBulb, &r.minDryBulb,
                      &r.dailyRange})
        *v = RoundToTenth(*v);
    return r;
}

ClimateSummary SummarizeClimate(const WeatherYear& year) {
    // The sorted front and back and the hottest-month search all need at least one hour.
    if (year.hours.empty()) throw CalcError("The weather year holds no hours...");
    const std::vector<double> sorted = SortedDryBulbs(year);
    const CoolingDesign cool = CoolingDesignAtPercentile(year, sorted, kCoolingPercentile);
    ClimateSummary s;
    s.coolDryBulb = cool.dryBulb;
    s.coolWetBulb = cool.meanCoincidentWetBulb;
    s.windSpeed = cool.meanWindSpeed;
    s.hoursInBand = cool.hoursInBand;
    s.pressuresFilled = cool.pressuresFilled;
    s.heatDryBulb = Percentile(sorted, kHeatingPercentile);
    s.maxDryBulb = sorted.back();
    s.minDryBulb = sorted.front();
    s.hours = static_cast<int>(year.hours.size());
    hottestMonth(year, s);
    screen(s);
    return s;
}

}  // namespace velmora
