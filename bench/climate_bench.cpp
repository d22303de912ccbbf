// Speed of reading a weather file and working out its design values, for the
// four test files (hot dry, hot humid, high, continental): reading alone, the
// design statistics, and the hour-by-hour moist-air states the chart draws.
#include <benchmark/benchmark.h>

#include <string>

#include "sitedata/climate_hours.h"
#include "sitedata/climate_summary.h"
#include "sitedata/cooling_design.h"
#include "sitedata/humid_design.h"
#include "sitedata/weather_file.h"

using namespace velmora;

namespace {

const char* const kFiles[] = {
    "USA_AZ_Phoenix-Sky.Harbor.Intl.AP.722780_TMY3.epw",
    "USA_FL_Miami.Intl.AP.722020_TMY3.epw",
    "USA_CO_Golden-NREL.724666_TMY3.epw",
    "USA_IL_Chicago-OHare.Intl.AP.725300_TMY3.epw",
};

std::string path(int i) { return std::string(VELMORA_WEATHER_DIR) + "/" + kFiles[i]; }

// Read the file and compute its design values, as "climate FILE" does.
void BM_ReadAndSummarize(benchmark::State& st) {
    const std::string p = path(static_cast<int>(st.range(0)));
    for (auto _ : st) {
        const WeatherYear y = ReadWeatherFile(p);
        const ClimateSummary s = SummarizeClimate(y);
        benchmark::DoNotOptimize(s);
    }
    st.SetLabel(kFiles[st.range(0)]);
}
BENCHMARK(BM_ReadAndSummarize)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

void BM_ReadOnly(benchmark::State& st) {
    const std::string p = path(static_cast<int>(st.range(0)));
    for (auto _ : st) benchmark::DoNotOptimize(ReadWeatherFile(p));
    st.SetLabel(kFiles[st.range(0)]);
}
BENCHMARK(BM_ReadOnly)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

// Everything the window needs on opening a file: the design values, the
// 0.4/1/2 % conditions and every hour as a moist-air state.
void BM_ReadSummarizeAndHourStates(benchmark::State& st) {
    const std::string p = path(static_cast<int>(st.range(0)));
    for (auto _ : st) {
        const WeatherYear y = ReadWeatherFile(p);
        const ClimateSummary s = SummarizeClimate(y);
        for (double e : {0.01, 0.02}) benchmark::DoNotOptimize(CoolingDesignAt(y, e));
        const ClimateHours h(y);
        benchmark::DoNotOptimize(s);
        benchmark::DoNotOptimize(h.States().data());
    }
    st.SetLabel(kFiles[st.range(0)]);
}
BENCHMARK(BM_ReadSummarizeAndHourStates)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

// The wet-bulb, dew-point and enthalpy design conditions at 0.4, 1 and 2 %
// from the hour states the window has already built.
void BM_HumidDesigns(benchmark::State& st) {
    const WeatherYear y = ReadWeatherFile(path(static_cast<int>(st.range(0))));
    const ClimateHours h(y);
    for (auto _ : st) benchmark::DoNotOptimize(HumidDesignsOf(y, h, {0.004, 0.01, 0.02}));
    st.SetLabel(kFiles[st.range(0)]);
}
BENCHMARK(BM_HumidDesigns)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

// A hover over the chart: hours beyond a state that moves with the mouse.
void BM_HoursBeyond(benchmark::State& st) {
    const ClimateHours h(ReadWeatherFile(path(1)));
    double enthalpy = 0;
    for (auto _ : st) {
        enthalpy = enthalpy > 120 ? 0 : enthalpy + 0.37;
        benchmark::DoNotOptimize(h.HoursAboveEnthalpy(enthalpy));
    }
}
BENCHMARK(BM_HoursBeyond);

}  // namespace
