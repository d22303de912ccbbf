#pragma once
// The refrigerant selection calculator: a refrigerant of the library and its
// saturated vapour state (the dew point) as a temperature and a pressure that
// follow each other, with the property read-out. Temperatures in °C,
// pressures in kPa. The calculator names its refrigerant itself; the library
// is only looked up.
#include <string>
#include <vector>

#include "units/unit_system.h"

namespace velmora {

class RefrigLib;
class Refrigerant;

// One computed value of the read-out.
struct RefrigProperty {
    const char* key;      // "criticalTemperature", "criticalPressure", ...
    std::string line;     // as the read-out shows it
    double value;         // °C, kPa, m³/kg, kg/m³ or kJ/kg
};

// The computed values in read-out order, up to the first that failed.
struct RefrigProperties {
    std::string fullName;
    std::vector<RefrigProperty> values;
    bool failed = false;
    // Set when the state lies outside the range the refrigerant's data hold.
    std::string rangeWarning;
};

class RefrigCalc {
public:
    static constexpr const char* kReadoutError = "Error reading this refrigerant...";

    // The calculator's refrigerant at the dew temperature T; the pressure follows.
    void Init(const RefrigLib& lib, double T);
    // The named refrigerant (R22 for a name the library lacks) at T.
    void Init(const RefrigLib& lib, const std::string& name, double T);
    // The pressure follows the temperature.
    void EditTemperature(const RefrigLib& lib, double T);
    // The temperature follows: the dew point at the pressure.
    void EditPressure(const RefrigLib& lib, double P);
    // Another refrigerant: the temperature stays and the pressure follows
    // it. A name the library lacks gives R22, as a specification computes it.
    // A failure leaves everything as it was.
    void SelectRefrigerant(const RefrigLib& lib, const std::string& name);

    // The refrigerant's name as the library lists it.
    const std::string& RefrigerantName() const { return name_; }
    double Temperature() const { return t_; }  // °C, the dew point
    double Pressure() const { return p_; }     // kPa, the dew-point pressure at Temperature

    // The read-out at this state: the full name, an empty line, then critical
    // temperature and pressure, boiling point, glide, vapour specific volume,
    // liquid density and latent heat; a blend adds its dew and bubble points
    // after the glide. When one of the values fails, the lines so far, an
    // empty line and kReadoutError; outside the data's range a last line says so.
    std::vector<std::string> Readout(const RefrigLib& lib, UnitSystem system = UnitSystem::SI) const;
    // The same values as numbers.
    // The lines in the system's units; the values stay in the held units.
    RefrigProperties Properties(const RefrigLib& lib, UnitSystem system = UnitSystem::SI) const;

private:
    std::string name_ = "R22";
    double t_ = 6.0;
    double p_ = 500.0;
};

}  // namespace velmora
