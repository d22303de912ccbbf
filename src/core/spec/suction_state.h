#pragma once
// The refrigerant side of a direct-expansion specification: the suction
// (dew-point) temperature and its saturation pressure, with the bubble point
// and glide of a blend. The window, the report and the JSON all show these
// values from here.
#include <optional>
#include <string>

#include "spec/specification.h"
#include "units/unit_system.h"

namespace velmora {

class RefrigLib;

struct SuctionState {
    std::string refrigerant;           // the specification's name, as it is saved
    std::string computedOn;            // the refrigerant the values are of (R22 for an unknown name)
    double dewTemperature = 0;         // °C: the suction temperature, where the vapour leaves the coil
    std::optional<double> pressure;    // kPa: the dew-point pressure at dewTemperature
    std::optional<double> bubbleTemperature;  // °C at that pressure: where the liquid starts to boil
    std::optional<double> glide;       // K: dewTemperature − bubbleTemperature
    // Why a value is missing or uncertain (an unknown refrigerant, a state
    // outside the data's range); empty when there is nothing to say.
    std::string warning;
};

// The suction state of spec: at its coolant temperature (Twi) when the coil is
// a direct-expansion coil, else at the suction temperature the file keeps.
// The warning gives its temperatures in the system's unit.
SuctionState SuctionOf(const Specification& spec, const RefrigLib& lib, UnitSystem system = UnitSystem::SI);

}  // namespace velmora
