#pragma once
// Water flowing in a full round pipe: mean velocity and the friction
// pressure drop per metre (Darcy–Weisbach with the Swamee–Jain friction
// factor in turbulent flow, 64/Re in laminar flow), for commercial steel.
// The water is taken at 1000 kg/m³, as the water calculator takes one litre
// as one kilogram; its viscosity follows the temperature.
#include <optional>

namespace velmora {

// Roughness of commercial steel pipe, mm.
inline constexpr double kSteelPipeRoughness = 0.045;

struct PipeFlow {
    double velocity = 0;      // m/s
    double reynolds = 0;
    double pressureDrop = 0;  // Pa per metre of pipe
};

// Dynamic viscosity of liquid water at t (°C), Pa·s.
double WaterViscosity(double t);

// The flow (l/s) in a bore (mm) of water at t (°C); none for a flow or bore
// that is not positive and finite.
std::optional<PipeFlow> WaterInPipe(double flow, double insideDiameter, double t,
                                    double roughness = kSteelPipeRoughness);

}  // namespace velmora
