// The one rule for typed, scripted and stored numbers, and the range message.
#include <gtest/gtest.h>

#include "common/errors.h"
#include "units/entry_number.h"

using namespace velmora;

// Spaces around the number, a sign, an exponent and a bare leading point are all taken; a comma
// counts only before a full three-digit group, so "12,000" reads 12000 and "1,234.5" reads 1234.5.
TEST(EntryNumber, AcceptsPlainNumbersAndWholeThousandGroups) {
    const struct {
        const char* text;
        double value;
    } cases[] = {{"25", 25},        {" -3.5 ", -3.5}, {"+7", 7},       {"1e3", 1000},
                 {"12,000", 12000}, {"1,234.5", 1234.5}, {"-1,000,000", -1e6}, {".5", 0.5}};
    for (const auto& c : cases) {
        const EntryNumber n = ReadEntryNumber(c.text, "the Barometer field");
        ASSERT_TRUE(n.value) << c.text << ": " << n.error;
        EXPECT_DOUBLE_EQ(*n.value, c.value) << c.text;
    }
}

// Misplaced commas are refused rather than read as decimal commas, and so are suffixes, hex,
// non-finite spellings, inner spaces and values as large as 1e16, though finite.
TEST(EntryNumber, RefusesEverythingElseNamingTheField) {
    for (const char* text : {"", "  ", "5,5", "30,5", "1,23,456", "1234,567", ",5", "1,", "12,000,5", "1.5,000",
                             "abc", "25/", "95kPa", "0x65", "inf", "-inf", "nan", "1e308", "1e400", "1e16", "--5",
                             "1 000"}) {
        const EntryNumber n = ReadEntryNumber(text, "the Airflow field");
        EXPECT_FALSE(n.value) << "'" << text << "' read as " << n.value.value_or(0);
        EXPECT_NE(n.error.find("the Airflow field"), std::string::npos) << n.error;
    }
    EXPECT_THROW(EntryNumberOrThrow("5,5", "x"), ConversionError);
}

TEST(EntryNumber, RangeMessageNamesValueAndLimits) {
    const InputRange r{0.001, 1000, false};
    EXPECT_TRUE(r.Contains(0.001));
    // 1e-320 lies below the lower limit 0.001, which itself counts as inside.
    EXPECT_FALSE(r.Contains(1e-320));
    const std::string m = RangeMessage(1500, r, "airflow", " m³/s");
    EXPECT_NE(m.find("1500 m³/s"), std::string::npos) << m;
    EXPECT_NE(m.find("from 0.001 to 1000 m³/s"), std::string::npos) << m;
}
