#pragma once
// Physical constants that more than one part of the program needs.

namespace velmora {

// The standard atmosphere at sea level, kPa.
inline constexpr double kStandardAtmosphere = 101.325;
// The absolute temperature of 0 °C, K.
inline constexpr double kZeroCelsius = 273.15;

}  // namespace velmora
