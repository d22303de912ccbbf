#pragma once
// Limits the weather readers apply. Beyond the temperature limits no station
// reports; between them and the screening limits of the design statistics a
// file reads but gets no design values.
#include <limits>

namespace velmora {

inline constexpr double kWeatherTempLow = -100.0;   // °C, dry bulb and dew point
inline constexpr double kWeatherTempHigh = 70.0;    // °C
inline constexpr double kEpwMissingTemp = 99.9;     // °C, EPW code for a missing temperature
// The rounding of the temperatures a weather file holds (one decimal), with
// room for the conversions behind them: a dew point above the dry bulb by
// more is beyond saturation.
inline constexpr double kWeatherRounding = 0.15;  // K
inline constexpr double kTmy3MissingTemp = -90.0;   // °C, TMY3 marks missing values far below this

// Optional values outside these ranges count as missing (EPW and TMY3 codes
// 999999 Pa, 999 m/s, 999 %, -9900 all fall outside).
inline constexpr double kPressureLow = 30.0;        // kPa
inline constexpr double kPressureHigh = 110.0;      // kPa
inline constexpr double kWindHigh = 90.0;           // m/s, exclusive
inline constexpr double kRelHumidityHigh = 110.0;   // %

inline constexpr double kLatitudeLimit = 90.0;      // degrees
inline constexpr double kLongitudeLimit = 180.0;    // degrees
inline constexpr double kTimeZoneLow = -12.0;       // hours
inline constexpr double kTimeZoneHigh = 14.0;       // hours
inline constexpr double kElevationLow = -1000.0;    // m
inline constexpr double kElevationHigh = 9999.9;    // m

// An optional value within [low, high], else NaN (missing).
inline double OptionalIn(double v, double low, double high) {
    return v >= low && v <= high ? v : std::numeric_limits<double>::quiet_NaN();
}

// A wind speed from 0 up to (not including) kWindHigh, else NaN.
inline double OptionalWind(double v) {
    return v >= 0 && v < kWindHigh ? v : std::numeric_limits<double>::quiet_NaN();
}

}  // namespace velmora
