// libFuzzer target: any bytes as a weather file (EPW, TMY3, either by
// detection) must read or fail with a clear error, never crash or hang. The
// same bytes also become a year of hours within the readers' limits, which
// goes through the design statistics, the chart's hour states and the
// reports. Build and run with tools/fuzz/run.sh.
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include "common/errors.h"
#include "sitedata/climate_hours.h"
#include "sitedata/climate_report.h"
#include "sitedata/climate_summary.h"
#include "sitedata/cooling_design.h"
#include "sitedata/epw_reader.h"
#include "sitedata/tmy3_reader.h"
#include "sitedata/weather_file.h"
#include "sitedata/weather_limits.h"

using namespace velmora;

namespace {

constexpr size_t kBytesPerHour = 10;
constexpr int kDays[12] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

double scaled(uint8_t lo, uint8_t hi, double low, double high) {
    return low + (high - low) * ((lo | hi << 8) / 65535.0);
}

// Hours as the readers could have produced them: valid dates, temperatures
// within the readers' limits (rounded to 0.1 as files give them), optional
// values missing or within theirs.
WeatherYear yearFromBytes(const uint8_t* d, size_t n) {
    WeatherYear y;
    y.source = "fuzz";
    if (n > 0) y.location.elevation = scaled(d[0], 0, kElevationLow, 5000);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (size_t i = 1; i + kBytesPerHour <= n; i += kBytesPerHour) {
        const uint8_t* b = d + i;
        WeatherHour h;
        h.month = 1 + b[0] % 12;
        h.day = 1 + b[1] % kDays[h.month - 1];
        h.hour = 1 + b[2] % 24;
        h.dryBulb = std::round(scaled(b[3], b[4], kWeatherTempLow, kWeatherTempHigh) * 10) / 10;
        h.dewPoint = std::round(scaled(b[5], b[6], kWeatherTempLow, kWeatherTempHigh) * 10) / 10;
        h.pressure = b[7] < 32 ? nan : kPressureLow + (kPressureHigh - kPressureLow) * (b[7] - 32) / 223.0;
        h.windSpeed = b[8] < 32 ? nan : (b[8] - 32) * 0.4;
        h.relHumidity = b[9] / 255.0;
        y.hours.push_back(h);
    }
    return y;
}

void analyse(const WeatherYear& y) {
    try {
        const ClimateSummary s = SummarizeClimate(y);
        (void)s.Rounded();
        for (double e : {0.004, 0.01, 0.5, 1.0}) (void)CoolingDesignAt(y, e);
        const ClimateHours h(y);
        (void)h.HoursAboveEnthalpy(s.coolDryBulb);
        (void)h.HoursAboveDryBulb(s.coolDryBulb);
        (void)h.Cells(1.0, 0.001);
        (void)ClimateText(y);
        (void)ClimateJson(y);
    } catch (const VelmoraError&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (auto parse : {&ParseEpw, &ParseTmy3, &ParseWeatherText}) {
        try {
            analyse(parse(text, "fuzz"));
        } catch (const VelmoraError&) {
        }
    }
    analyse(yearFromBytes(data, size));
    return 0;
}
