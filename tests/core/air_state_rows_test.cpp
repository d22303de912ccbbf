// The moist air state tool's rows and items: definition lines, letters of
// the pair selector, derived quantities, item placement.
#include <gtest/gtest.h>

#include "grid/row_line.h"
#include "psy/air_state.h"
#include "psy/air_state_rows.h"
#include "psy/psy_point.h"

using namespace velmora;

TEST(AirStateRows, DefinitionLinesParseWithTheirLimits) {
    const std::vector<std::string> lines = AirStateRowLines();
    ASSERT_EQ(lines.size(), static_cast<size_t>(kAirStateRowCount));
    EXPECT_EQ(lines[0], "Property;Value;Units");
    EXPECT_EQ(lines[1], "Name;%S");
    EXPECT_EQ(lines[2], "Pressure;%0.3f; kPa;;60;130");
    EXPECT_EQ(lines[5], "Enthalpy;%0.1f; kJ/kg;;-60.35;3867.599");
    EXPECT_EQ(lines[6], "Abs Humidity;%0.1f; g/kg;;1E-7;1.42031");
    EXPECT_EQ(lines[9], "Vap Pressure;%0.1f; kPa;;0.00108;70.182");
    EXPECT_EQ(lines[12], "Specific Heat;%0.1f; kJ/kg·K;;0;0");
    for (size_t r = 1; r < lines.size(); ++r) {
        const ParsedRow p = ParseRowLine(lines[r], ';');
        EXPECT_EQ(p.Error, "") << lines[r];
        if (r >= 2) {
            const auto* n = dynamic_cast<const NumField*>(p.Field.get());
            ASSERT_NE(n, nullptr) << lines[r];
            EXPECT_DOUBLE_EQ(n->Low, AirStateRowDefinition(static_cast<int>(r)).low);
        }
    }
    // The altitude row spans exactly the pressures the tool accepts.
    const AirStateRowDef& alt = AirStateRowDefinition(rowAltitude);
    EXPECT_LE(AtmPressure(alt.low), kAirStatePressureMax);
    EXPECT_GE(AtmPressure(alt.high), kAirStatePressureMin);
    EXPECT_GT(AtmPressure(alt.low - 1), kAirStatePressureMax);
}

TEST(AirStateRows, LettersValuesAndDefaultUnits) {
    const std::string letters = "tbhwfdvsrc";
    for (int r = rowDryBulb; r <= rowSpecificHeat; ++r) EXPECT_EQ(AirStateRowLetter(r), letters[r - rowDryBulb]);
    for (int r : {0, 1, 2, 13, 14, 15, 16}) EXPECT_EQ(AirStateRowLetter(r), 0) << r;

    AirStateRec s;
    SetState(s, 101.325, 25, 17, 0);
    AirStateRec copy;
    for (int r = rowPressure; r <= kAirStateLastRecordRow; ++r) SetAirStateRowValue(copy, r, AirStateRowValue(s, r));
    EXPECT_EQ(copy.pa, s.pa);
    EXPECT_EQ(copy.cp, s.cp);
    EXPECT_EQ(AirStateRowValue(s, rowSpecVolume), s.va);
    EXPECT_NEAR(AirStateRowValue(s, rowAltitude), 0, 0.01);

    const std::vector<int> units = AirStateDefaultRowUnits();
    ASSERT_EQ(units.size(), static_cast<size_t>(kAirStateRowCount));
    for (int r = 0; r < kAirStateRowCount; ++r)
        EXPECT_EQ(units[r], (r == rowAbsHumidity || r == rowRelHumidity || r == rowDegSaturation) ? 1 : 0) << r;
}

TEST(AirStateRows, DegreeOfSaturation) {
    AirStateRec s;
    SetState(s, 101.325, 25, 25, 0);
    EXPECT_NEAR(DegreeOfSaturation(s), 1, 1e-9);
    SetState(s, 101.325, 25, 0.5, 3);
    // Slightly below the relative humidity, as it always is for moist air.
    EXPECT_LT(DegreeOfSaturation(s), 0.5);
    EXPECT_GT(DegreeOfSaturation(s), 0.49);
}

TEST(AirconItem, NamesAndPlacement) {
    AirStateRec s;
    SetStateFromText("25/17", s, 101.325, 0.5);
    PsyPoint p(s, "Node", 1, "Air");
    EXPECT_EQ(p.Name, "Node1");
    EXPECT_EQ(p.ItemName, "Air");
    EXPECT_EQ(AirconItem("Node", 7, "").ItemName, "Node7");
    EXPECT_EQ(p.State.db, 25);
    EXPECT_EQ(p.FormLeft, kNoFormPosition);

    PlaceItem(p, -99, 40, 500, 600);
    EXPECT_EQ(p.FormLeft, 500);  // unset: the mouse cursor
    EXPECT_EQ(p.FormTop, 40);
    PlaceItem(p, -99, -120, 1, 2);
    EXPECT_EQ(p.FormLeft, 500);  // kept
    EXPECT_EQ(p.FormTop, 40);
    PlaceItem(p, -98, 0, 1, 2);
    EXPECT_EQ(p.FormLeft, -98);
    EXPECT_EQ(p.FormTop, 0);
}
