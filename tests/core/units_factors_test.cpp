// Every unit of the catalogue against its definition: the values below are
// typed from NIST Special Publication 811 (2008), appendix B ("factor for
// units listed alphabetically"), each as the size of one unit in the list's
// reference unit. A unit missing from the table fails, so a unit added to the
// catalogue has to be checked here.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "psy/psychro.h"
#include "units/number_text.h"
#include "units/units.h"

using namespace velmora;

namespace {

// SP 811 values, SI.
constexpr double kFt = 3.048e-1, kInch = 2.54e-2, kFt2 = 9.290304e-2, kFt3 = 2.831685e-2, kLb = 4.535924e-1;
constexpr double kBtu = 1.055056e3;           // J, Btu (International Table)
constexpr double kBtuPerHour = 2.930711e-1;   // W
constexpr double kPsi = 6.894757e3;           // Pa
constexpr double kInHg = 3.386389e3;          // Pa, conventional (mercury at 0 °C)
constexpr double kInH2O = 2.490889e2;         // Pa, conventional (water of 1000 kg/m³)
constexpr double kFahrenheitInterval = 5.0 / 9;

struct Definition {
    UnitsType list;     // a type of the list
    const char* label;
    double size;        // one unit in the list's reference unit (index 0)
};

const Definition kDefinitions[] = {
    {utAirFlowPrim, "m³/s", 1}, {utAirFlowPrim, "m³/min", 1.0 / 60}, {utAirFlowPrim, "m³/hr", 1.0 / 3600},
    {utAirFlowPrim, "l/s", 1e-3}, {utAirFlowPrim, "cfm", 4.719474e-4},
    {utAirFlowSmall, "l/s", 1}, {utAirFlowSmall, "m³/min", 1e3 / 60}, {utAirFlowSmall, "cfm", 4.719474e-1},
    {utAirFlowRate, "m³/s/m²", 1}, {utAirFlowRate, "m³/min/m²", 1.0 / 60}, {utAirFlowRate, "m³/hr/m²", 1.0 / 3600},
    {utAirFlowRate, "l/s/m²", 1e-3}, {utAirFlowRate, "cfm/ft²", 5.08e-3},
    {utPressure, "kPa", 1}, {utPressure, "Pa", 1e-3}, {utPressure, "Psi", kPsi / 1e3}, {utPressure, "Bar", 100},
    {utPressure, "Atm", 101.325}, {utPressure, "InchWg", kInH2O / 1e3}, {utPressure, "InchHg", kInHg / 1e3},
    {utPressure, "mHead", 9.80665}, {utPressure, "psia", kPsi / 1e3},
    {utPressureBar, "kPa", 1}, {utPressureBar, "Psi", kPsi / 1e3}, {utPressureBar, "Bar", 100},
    {utPressureBar, "Atm", 101.325}, {utPressureBar, "InchHg", kInHg / 1e3}, {utPressureBar, "mHead", 9.80665},
    {utPressureBar, "psia", kPsi / 1e3},
    {utAltitude, "m", 1}, {utAltitude, "ft", kFt},
    {utAngularSpeed, "rpm", 1}, {utAngularSpeed, "Rad/s", 9.549297}, {utAngularSpeed, "Rev/s", 60},
    {utArea, "m²", 1}, {utArea, "cm²", 1e-4}, {utArea, "mm²", 1e-6}, {utArea, "inch²", 6.4516e-4}, {utArea, "ft²", kFt2},
    {utCondensateRate, "g/s", 1}, {utCondensateRate, "kg/s", 1e3}, {utCondensateRate, "kg/min", 1e3 / 60},
    {utCondensateRate, "lb/hr", 1.259979e-1},
    {utConductance, "kW/°C", 1}, {utConductance, "W/°C", 1e-3},
    {utConductance, "MBH/°F", kBtuPerHour / kFahrenheitInterval}, {utConductance, "Btu/h°F", kBtuPerHour / kFahrenheitInterval / 1e3},
    {utConductivity, "kW/mK", 1}, {utConductivity, "W/mK", 1e-3}, {utConductivity, "mW/mK", 1e-6},
    {utConductivity, "Btu/hr·ft°F", 1.730735e-3},
    {utDensity, "kg/m³", 1}, {utDensity, "mg/L", 1e-3}, {utDensity, "lb/ft³", 1.601846e1},
    {utDiameter, "m", 1}, {utDiameter, "mm", 1e-3}, {utDiameter, "inch", kInch}, {utDiameter, "1/8\"", kInch / 8},
    {utDiameter, "ft", kFt},
    {utDutyPrim, "kW", 1}, {utDutyPrim, "W", 1e-3}, {utDutyPrim, "Btu/hr", kBtuPerHour / 1e3},
    {utDutyPrim, "MBh", kBtuPerHour}, {utDutyPrim, "kcal/hr", 1.163e-3}, {utDutyPrim, "tons", 3.516853},
    {utDutyRate, "W/m²", 1}, {utDutyRate, "kW/m²", 1e3}, {utDutyRate, "Btu/hr·ft²", 3.154591},
    {utDutyRate, "MBh/ft²", 3.154591e3}, {utDutyRate, "kcal/hr·ft²", 1.163 / kFt2},
    {utEnergy, "kJ", 1}, {utEnergy, "J", 1e-3}, {utEnergy, "kW-hr", 3.6e3}, {utEnergy, "W-hr", 3.6},
    {utEnergy, "Btu", kBtu / 1e3},
    {utEnthalpy, "kJ/kg", 1}, {utEnthalpy, "Btu/lb", 2.326},
    {utFinDensity, "fpi", 1}, {utFinDensity, "fin/mm", 25.4}, {utFinDensity, "fins/m", kInch},
    {utFinDensity, "fins/ft", 1.0 / 12},
    {utHeatOfRespir, "kJ/kg/day", 1}, {utHeatOfRespir, "Btu/lb/day", 2.326},
    {utHeatTransCoeff, "W/m²°C", 1}, {utHeatTransCoeff, "Btu/hr·ft²°F", 5.678263},
    {utHumidity, "kg/kg", 1}, {utHumidity, "g/kg", 1e-3}, {utHumidity, "gr/lb", 6.479891e-5 / kLb},
    {utLengthBig, "m", 1}, {utLengthBig, "ft", kFt},
    {utLengthPrim, "m", 1}, {utLengthPrim, "cm", 1e-2}, {utLengthPrim, "mm", 1e-3}, {utLengthPrim, "inch", kInch},
    {utLengthPrim, "ft", kFt},
    {utLengthSmall, "mm", 1}, {utLengthSmall, "um", 1e-3}, {utLengthSmall, "Thou\"", 2.54e-2},
    {utMass, "kg", 1}, {utMass, "ton SI", 1e3}, {utMass, "lb", kLb},
    {utMassFlow, "kg/s", 1}, {utMassFlow, "g/s", 1e-3}, {utMassFlow, "kg/hr", 1.0 / 3600}, {utMassFlow, "lb/s", kLb},
    {utMassFlow, "lb/min", 7.559873e-3}, {utMassFlow, "lb/hr", 1.259979e-4},
    {utMassFlux, "kg/m²s", 1}, {utMassFlux, "g/m²s", 1e-3}, {utMassFlux, "kg/m²hr", 1.0 / 3600},
    {utMassFlux, "lb/ft²s", 4.882428}, {utMassFlux, "lb/ft²min", 4.882428 / 60}, {utMassFlux, "lb/ft²hr", 4.882428 / 3600},
    {utMetRate, "W/P", 1}, {utMetRate, "Btu/hr/P", kBtuPerHour},
    {utPeopleDensity, "m²/P", 1}, {utPeopleDensity, "ft²/P", kFt2},
    {utPower, "kW", 1}, {utPower, "W", 1e-3}, {utPower, "HP", 7.456999e-1},
    {utPressureRateGas, "Pa/m", 1}, {utPressureRateGas, "kPa/m", 1e3}, {utPressureRateGas, "iwg/100'", kInH2O / (100 * kFt)},
    {utPressureRateGas, "Psi/ft", kPsi / kFt},
    {utProportion, "fraction", 1}, {utProportion, "%", 1e-2}, {utProportion, "ratio", 1},
    {utSpecificHeat, "kJ/kg·K", 1}, {utSpecificHeat, "Btu/lb°F", 4.1868},
    {utSpecificVol, "m³/kg", 1}, {utSpecificVol, "ft³/lb", 6.242796e-2},
    {utTemperature, "°C", 1}, {utTemperature, "°F", kFahrenheitInterval}, {utTemperature, "K", 1},
    {utThermalCapacity, "W-hr/m²°C", 1}, {utThermalCapacity, "Btu/ft²°F", 2.044175e4 / 3600},
    {utThermalResist, "m²°C/W", 1}, {utThermalResist, "ft²·hr·°F/Btu", 1.761102e-1},
    {utTime, "sec", 1}, {utTime, "min", 60}, {utTime, "hr", 3600},
    {utVelocity, "m/s", 1}, {utVelocity, "fpm", 5.08e-3},
    {utViscosity, "kg/m·s", 1}, {utViscosity, "N·s/m²", 1}, {utViscosity, "µPa·s", 1e-6}, {utViscosity, "cP", 1e-3},
    {utViscosity, "lbm/ft·s", 1.488164}, {utViscosity, "lbf·s/ft²", 4.788026e1},
    {utViscosity, "lbf·hr/ft²", 4.788026e1 * 3600},
    {utVolume, "m³", 1}, {utVolume, "litre", 1e-3}, {utVolume, "cc", 1e-6}, {utVolume, "ft³", kFt3},
    {utVolume, "inch³", 1.638706e-5},
    {utVolumeFluid, "kl", 1}, {utVolumeFluid, "litre", 1e-3}, {utVolumeFluid, "IP Gal", 4.54609e-3},
    {utVolumeFluid, "US Gal", 3.785412e-3},
    {utWaterFlow, "l/s", 1}, {utWaterFlow, "l/min", 1.0 / 60}, {utWaterFlow, "dm³/hr", 1.0 / 3600},
    {utWaterFlow, "m³/hr", 1.0 / 3.6}, {utWaterFlow, "m³/s", 1e3}, {utWaterFlow, "usgpm", 6.309020e-2},
};

// SP 811 gives seven significant digits.
constexpr double kRelativeTolerance = 1e-6;

// The definition of unit `index` of `type`: a row of its own list, or of
// another type sharing the list.
const Definition* definitionOf(UnitsType type, int index) {
    for (const Definition& d : kDefinitions) {
        if (&GetUnitDef(d.list, 0) != &GetUnitDef(type, 0)) continue;
        if (GetUnitsLabel(type, index) == d.label) return &d;
    }
    return nullptr;
}

}  // namespace

TEST(UnitsFactors, EveryUnitMatchesItsDefinition) {
    for (int t = utNone + 1; t < kUnitsTypeCount; ++t) {
        const auto type = static_cast<UnitsType>(t);
        for (int i = 0; i < UnitsCount(type); ++i) {
            const Definition* d = definitionOf(type, i);
            ASSERT_NE(d, nullptr) << UnitsTypeName(type) << " " << GetUnitsLabel(type, i) << " has no definition";
            EXPECT_NEAR(GetUnitDef(type, i).factor * d->size, 1, kRelativeTolerance)
                << UnitsTypeName(type) << " " << d->label;
        }
    }
}

// The display values people check by hand.
TEST(UnitsFactors, HandConversions) {
    struct Case { UnitsType type; int index; double base; const char* shown; };
    const Case cases[] = {
        {utPressureBar, 4, 101.325, "29.921"},           // standard atmosphere in inHg at 32 °F
        {utPressureBar, 6, 101.325, "14.696"},           // psia
        {utDutyPrim, 5, 3.516853, "1.00"},               // one ton of refrigeration
        {utDutyPrim, 3, 100, "341.214"},                 // MBh
        {utWaterFlow, 5, 1, "15.9"},                     // US gpm
        {utAirFlowPrim, 4, 1, "2118.88"},                // cfm
        {utHumidity, 2, 0.01, "70.0"},                   // gr/lb
        {utTemperature, 1, 24, "75.2"},
        {utTemperature, 2, -273.15, "0.00"},
        {utEnthalpy, 1, 0, "7.7"},                       // the IP datum
        {utEnthalpy, 1, 50, "29.2"},
        {utTemperatureChange, 1, 5, "9.0"},
    };
    for (const Case& c : cases) {
        const UnitsConversion u = GetUnitsConversion(c.type, c.index, 0);
        EXPECT_EQ(FormatFloat(u.format, ToDisplayUnits(c.base, u.factor, u.offset)), c.shown)
            << UnitsTypeName(c.type) << " " << u.label;
        EXPECT_NEAR(FromDisplayUnits(ToDisplayUnits(c.base, u.factor, u.offset), u.factor, u.offset), c.base, 1e-9);
    }
}

// The IP enthalpy datum is dry air at 0 °F: the psychrometric routines' value
// there reads (close to) zero in Btu/lb, and 0 °C dry air reads 7.68 Btu/lb
// less what 32 °F of dry air holds over 0 °F.
TEST(UnitsFactors, EnthalpyDatums) {
    const UnitsConversion btu = GetUnitsConversion(utEnthalpy, 1, 0);
    EXPECT_DOUBLE_EQ(btu.offset, 7.68);
    AirStateRec r;
    ASSERT_EQ(SetState(r, 101.325, (0 - 32) / 1.8, 0, pairDbWa), psyOk);
    EXPECT_NEAR(ToDisplayUnits(r.ha, btu.factor, btu.offset), 0, 0.02);
    // From Btu/lb back to kJ/kg, the datum goes the other way.
    const UnitsConversion back = GetUnitsConversion(utEnthalpy, 0, 1);
    EXPECT_NEAR(ToDisplayUnits(7.68, back.factor, back.offset), 0, 1e-12);
    EXPECT_EQ(GetUnitsConversion(utHeatOfRespir, 1, 0).offset, 0);
    EXPECT_EQ(GetUnitsConversion(utEnthalpyChange, 1, 0).offset, 0);  // a latent heat has no datum
}
