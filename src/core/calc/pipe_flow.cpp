#include "calc/pipe_flow.h"

#include <cmath>
#include <numbers>

#include "common/constants.h"

namespace velmora {
namespace {

constexpr double kWaterDensity = 1000;    // kg/m³
constexpr double kLitresPerCubicMetre = 1000;
constexpr double kMillimetresPerMetre = 1000;
// Vogel's fit for water, 0–100 °C: mu = A · 10^(B / (T − C)), T in kelvin.
constexpr double kVogelA = 2.414e-5;      // Pa·s
constexpr double kVogelB = 247.8;         // K
constexpr double kVogelC = 140;           // K
constexpr double kLaminarLimit = 2300;
constexpr double kLaminarFactor = 64;
// Swamee–Jain: f = 0.25 / log10(e / 3.7D + 5.74 / Re^0.9)^2.
constexpr double kSjCoefficient = 0.25, kSjRoughDiv = 3.7, kSjReCoef = 5.74, kSjReExp = 0.9;

}  // namespace

double WaterViscosity(double t) { return kVogelA * std::pow(10.0, kVogelB / (t + kZeroCelsius - kVogelC)); }

std::optional<PipeFlow> WaterInPipe(double flow, double insideDiameter, double t, double roughness) {
    if (!(flow > 0) || !(insideDiameter > 0) || !std::isfinite(flow) || !std::isfinite(insideDiameter) ||
        !std::isfinite(t))
        return std::nullopt;
    const double d = insideDiameter / kMillimetresPerMetre;
    const double area = std::numbers::pi * d * d / 4;
    PipeFlow p;
    p.velocity = flow / kLitresPerCubicMetre / area;
    p.reynolds = kWaterDensity * p.velocity * d / WaterViscosity(t);
    double f;
    if (p.reynolds < kLaminarLimit) {
        f = kLaminarFactor / p.reynolds;
    } else {
        const double l = std::log10(roughness / kMillimetresPerMetre / (kSjRoughDiv * d) +
                                    kSjReCoef / std::pow(p.reynolds, kSjReExp));
        f = kSjCoefficient / (l * l);
    }
    p.pressureDrop = f / d * kWaterDensity * p.velocity * p.velocity / 2;
    return p;
}

}  // namespace velmora
