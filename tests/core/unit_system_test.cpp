// The unit systems: every type's IP unit is an IP unit (and its reference
// unit an SI one), names read back, and values go out and in.
#include <gtest/gtest.h>

#include "units/unit_system.h"

using namespace velmora;

TEST(UnitSystem, EveryTypeHasItsSystemsUnit) {
    for (int t = utNone + 1; t < kUnitsTypeCount; ++t) {
        const auto type = static_cast<UnitsType>(t);
        const int ip = SystemUnitsIndex(UnitSystem::IP, type, 0);
        EXPECT_TRUE(UnitBelongsTo(UnitSystem::IP, type, ip)) << UnitsTypeName(type) << " " << GetUnitsLabel(type, ip);
        // Fin density alone counts in fins per inch.
        if (type != utFinDensity) {
            EXPECT_TRUE(UnitBelongsTo(UnitSystem::SI, type, 0)) << UnitsTypeName(type);
        }
        if (ip != 0) {
            EXPECT_FALSE(UnitBelongsTo(UnitSystem::SI, type, ip)) << UnitsTypeName(type);
        }
        EXPECT_EQ(SystemUnitsIndex(UnitSystem::SI, type, 1), 1);  // SI keeps the field's own unit
    }
    EXPECT_EQ(GetUnitsLabel(utPressureBar, SystemUnitsIndex(UnitSystem::IP, utPressureBar, 0)), "InchHg");
    EXPECT_EQ(GetUnitsLabel(utPressure, SystemUnitsIndex(UnitSystem::IP, utPressure, 0)), "psia");
    EXPECT_EQ(SystemUnitsIndex(UnitSystem::IP, utProportion, 1), 1);
    EXPECT_TRUE(UnitBelongsTo(UnitSystem::IP, utProportion, 1));
}

TEST(UnitSystem, NamesAndQuantities) {
    EXPECT_EQ(UnitSystemFromName("IP"), UnitSystem::IP);
    EXPECT_EQ(UnitSystemFromName("si"), UnitSystem::SI);
    for (const char* bad : {"", "i p", "ips", "metric", "SI "}) EXPECT_FALSE(UnitSystemFromName(bad)) << bad;

    const ShownQuantity si = ShowQuantity(UnitSystem::SI, utTemperature, 0, 24, "%0.2f", "degC");
    EXPECT_EQ(si.label, "degC");
    EXPECT_EQ(si.format, "%0.2f");
    const ShownQuantity f = ShowQuantity(UnitSystem::IP, utTemperature, 0, 24, "%0.2f", "degC");
    EXPECT_EQ(f.label, "°F");
    EXPECT_DOUBLE_EQ(f.value, 75.2);
    // Held in g/kg, shown in gr/lb.
    EXPECT_NEAR(ShowQuantity(UnitSystem::IP, utHumidity, 1, 10, "%0.1f", "g/kg").value, 70, 1e-9);
    EXPECT_NEAR(ReadQuantity(UnitSystem::IP, utHumidity, 1, 70), 10, 1e-9);
    EXPECT_NEAR(ReadQuantity(UnitSystem::IP, utEnthalpy, 0, 7.68), 0, 1e-12);
    EXPECT_EQ(ReadQuantity(UnitSystem::SI, utEnthalpy, 0, 7.68), 7.68);
    EXPECT_EQ(QuantityLabel(UnitSystem::IP, utWaterFlow, 0, "l/s"), "usgpm");
    EXPECT_EQ(QuantityLabel(UnitSystem::IP, utProportion, 0, ""), "");
}
