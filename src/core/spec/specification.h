#pragma once
// The coil specification: site pressure, four moist-air states, the coil's
// apparatus dew point and bypass factor, airflow, duties and coolant, with the
// operations that derive the dependent values. A plain value type: copies are
// cheap, which is what makes every edit all-or-nothing and undo exact.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/constants.h"
#include "psy/psychro.h"
#include "spec/project_info.h"
#include "spec/site_info.h"

namespace velmora {

enum CoolantKind : uint8_t { coolChilledWater = 0, coolDirectExpansion = 1 };

struct Specification {
    bool AirflowHeld = true;
    double BP = kStandardAtmosphere;  // kPa
    double SiteAltitude = 0;    // m
    AirStateRec Ambient{};     // "OA"
    AirStateRec SetPoint{};    // "SP"
    AirStateRec OnCoil{};      // "ai"
    AirStateRec OffCoil{};     // "ao"
    AirStateRec ADP{};         // "adp", saturated; its db is the apparatus dew point
    double BF = 0.15;           // bypass factor
    double FreshAir = 0.12;     // fraction
    double ma = 0;              // kg/s
    double Qai = 10.0;          // m³/s
    double Qao = 0;             // m³/s
    double Qs = 0;              // kW
    double Qt = 0;              // kW
    std::optional<double> SHR;  // Qs ÷ Qt; none when the coil does no work
    uint8_t Coolant = coolChilledWater;
    double Twi = 6.0;           // °C: chilled-water inlet, or suction temperature
    double Two = 12.0;          // °C
    std::optional<double> mw;   // kg/s; none when the water temperatures are equal
    double cpw = 0;             // kJ/(kg·K)
    // The refrigerant of a direct-expansion coil and the suction temperature
    // the file keeps; its pressure is derived (SuctionOf).
    std::string Refrigerant = "R22";
    double Suction = 6.0;        // °C
    // Who the job is for; a new specification has none.
    ProjectInfo Project;
    SiteInfo Site;

    void CalcOnCoil();
    void CalcOffCoil();
    // Returns the library's status of the new set point.
    int32_t CalcSetPoint();
    void CalcCoilLine();
    void CalcDuties();
    // Qs and SHR from the total duty, the mass flow and the two states.
    void CalcHeatRatio();
    // mw from the total duty and the water temperatures at the held cpw.
    void CalcWaterFlow();
    // ma from the on-coil airflow and density, Qao from ma and the off-coil density.
    void CalcMassFlow();
    // The off-coil volume flow, m³/s: the dry air with the off-coil humidity.
    double OffCoilAirflow() const;
    // The held mass flow after the on-coil or off-coil density changed: the
    // volume flows follow it, so that the file's airflow gives back this ma.
    void SyncAirflows();
    // Dry air through the coil, kg/s: the enthalpies are per kg of dry air.
    double DryAirMassFlow() const;
    // Water condensed on the coil, kg/s.
    double CondensateFlow() const;
    // The total duty less the sensible duty, kW: the heat of the condensing water.
    double LatentDuty() const;
    // The coil surface (the apparatus dew point) at or above the dew point of
    // the air entering the coil: no water condenses, and the coil cools the
    // air at constant humidity.
    bool IsDryCoil() const;
    void Calculate();
    void NewSpecification();
    void ChangePressure(double P);

    // The air state at dry bulb and enthalpy at the site pressure.
    AirStateRec StateDbHa(double db, double ha) const;

    bool operator==(const Specification&) const = default;
};

// The values a first run of the window starts from.
struct FirstRunValues {
    double BP = kStandardAtmosphere;
    std::string Ambient = "30.0/20.0";
    std::string SetPoint = "22.5/15.8";
    double Qai = 10.0;
    double FreshAir = 0.12;
    double adp = 9.0;
    double bf = 0.15;
    std::string OnCoil = "25.0/17.0";
    std::string OffCoil = "13.0/12.0";
    double Qt = 20.0;
    double twi = 6.0;
    double two = 12.0;
    double mw = 1.0;
};

// Overlays remembered values on spec (after NewSpecification), then
// CalcSetPoint and Calculate. All-or-nothing: a value that does not convert
// throws and leaves spec as it was.
void ApplyFirstRunValues(Specification& spec, const FirstRunValues& values);

}  // namespace velmora
