#pragma once
// The refrigerant selection calculator: the saturated vapour state of the
// library's current refrigerant as a temperature and a pressure that follow
// each other, and the nine-line property read-out. Temperatures in °C,
// pressures in kPa (the library works in Pa). The refrigerant itself is the
// library's current one; choosing another changes the library at once.
#include <string>
#include <vector>

namespace velmora {

class RefrigLib;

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
};

class RefrigCalc {
public:
    static constexpr const char* kReadoutError = "Error reading this refrigerant...";

    // Temperature T; pressure = SatPressure(T) × 0.001.
    void Init(const RefrigLib& lib, double T);
    // The pressure follows the temperature.
    void EditTemperature(const RefrigLib& lib, double T);
    // The temperature follows: the dew point at the pressure.
    void EditPressure(const RefrigLib& lib, double P);
    // Selects the named refrigerant in the library; the temperature stays and
    // the pressure follows it. A malformed data file throws from the library
    // (its own rules say what it keeps); the values here stay as they were.
    void SelectRefrigerant(RefrigLib& lib, const std::string& name);

    double Temperature() const { return t_; }  // °C
    double Pressure() const { return p_; }     // kPa

    // The read-out of the current refrigerant at this state: the full name,
    // an empty line, then critical temperature and pressure, boiling point,
    // glide, vapour specific volume, liquid density and latent heat. When one
    // of the seven values fails, the lines so far, an empty line and
    // kReadoutError.
    std::vector<std::string> Readout(const RefrigLib& lib) const;
    // The same values as numbers.
    RefrigProperties Properties(const RefrigLib& lib) const;

private:
    double t_ = 6.0;
    double p_ = 500.0;
};

}  // namespace velmora
