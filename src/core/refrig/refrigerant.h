#pragma once
// One refrigerant's saturation properties, read-only once made: the library
// makes one per section of the data file and hands out references, so no
// caller can change what another sees. Temperatures °C, pressures kPa
// (absolute), enthalpies kJ/kg, specific volumes m³/kg, like the rest of the
// core. Temperatures are saturation temperatures of the dew line (the vapour)
// unless named otherwise; for a pure fluid dew and bubble lines are one.
#include <array>
#include <string>
#include <vector>

#include "refrig/refrig_data.h"
#include "units/unit_system.h"

namespace velmora {

class Refrigerant {
public:
    // listErrors[list]: why that list of data did not convert, empty when it
    // did; such a list fails the operations that use it, when they are used.
    explicit Refrigerant(RefrigData data, std::array<std::string, kRefrigListCount> listErrors = {});

    const RefrigData& Data() const { return data_; }
    const std::string& Name() const { return data_.RNumber; }
    // "R22 (chlorodifluoromethane, CHClF2)"; a blend names its composition.
    std::string FullName() const;
    // The messages of the lists that did not convert.
    std::vector<std::string> ListProblems() const;

    double CritTemp() const { return data_.TCrit; }
    double CritPressure() const { return data_.PCrit; }
    double BoilTemp() const { return data_.TBoil; }
    // True when bubble and dew lines differ (a zeotropic blend).
    bool Glides() const;

    // The saturation (dew-point) pressure at T.
    double SatPressure(double T) const;
    double BubblePressure(double T) const;
    // The dew and bubble temperatures at the pressure P.
    double DewTemp(double P) const;
    double BubbleTemp(double P) const;
    // DewTemp(P) − BubbleTemp(P), K.
    double Glide(double P) const;

    double LiqEnthalpy(double T) const;      // saturated liquid at the bubble temperature T
    double VapEnthalpy(double T) const;      // saturated vapour at the dew temperature T
    double VapEnthalpyBase(double T) const;  // VapEnthalpy less the file's offset vh4
    // Evaporating at constant pressure, the dew-point pressure of T: the
    // vapour at its dew point T less the liquid at its bubble point at that
    // same pressure. A blend's liquid enters colder than its vapour leaves.
    double LatentHeat(double T) const;
    double LiqVolume(double T) const;  // saturated liquid at T
    double VapVolume(double T) const;  // saturated vapour at T
    // The vapour at the dew pressure of Ts, heated to T.
    double SuperheatEnthalpy(double Ts, double T) const;

    // The fitted range of the data, °C: outside it values are extrapolated.
    bool InFittedRange(double T) const;
    // Empty inside the fitted range, else a sentence saying that values at
    // T are extrapolated beyond it, its temperatures in the system's unit.
    std::string RangeWarning(double T, UnitSystem system = UnitSystem::SI) const;

private:
    void require(RefrigList list) const;
    double pressureForm(const PressureForm& c, double T) const;  // ln(p/Pa)
    double temperatureOf(RefrigList list, double P) const;

    RefrigData data_;
    std::array<std::string, kRefrigListCount> listErrors_;
};

}  // namespace velmora
