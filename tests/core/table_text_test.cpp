// The tool windows' clipboard texts: CSV quoting, XML escaping and names,
// and the two XML documents line by line.
#include <gtest/gtest.h>

#include "grid/table_text.h"

using namespace velmora;

TEST(TableText, CsvQuotesWhatNeedsIt) {
    const std::pair<const char*, const char*> cases[] = {
        {"Pressure", "Pressure"},
        {"101.325", "101.325"},
        {"", ""},
        {"Dry Bulb", "\"Dry Bulb\""},
        {"a,b", "\"a,b\""},
        {"say \"hi\"", "\"say \"\"hi\"\"\""},
        {"tab\there", "\"tab\there\""},
        {"kJ/kg·K", "kJ/kg·K"},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(CsvCell(in), out) << in;
    EXPECT_EQ(TableToCsv({{"Property", "Value", "Units"}, {"Dry Bulb", "25.0", "°C"}}),
              "Property,Value,Units\r\n\"Dry Bulb\",25.0,°C\r\n");
    EXPECT_EQ(TableToCsv({}), "");
}

TEST(TableText, XmlEscapesAndNames) {
    const std::pair<const char*, const char*> escapes[] = {
        {"Moist Air", "Moist Air"},
        {"a<b>&\"c\"'", "a&lt;b&gt;&amp;&quot;c&quot;&apos;"},
        {"°C", "°C"},
        {"bell\x07", "bell"},
        {"line\r\nbreak\t", "line\r\nbreak\t"},
    };
    for (const auto& [in, out] : escapes) EXPECT_EQ(XmlEscape(in), out) << in;
    const std::pair<const char*, const char*> names[] = {
        {"Moist Air", "Moist_Air"},
        {"Abs Humidity", "Abs_Humidity"},
        {"", "_"},
        {"1st", "_1st"},
        {"-x", "_-x"},
        {"a<b", "a_b"},
        {"Ünïcødé", "Ünïcødé"},
        {"x:y", "x_y"},
        {"\"q\"", "_q_"},
        {"\xff\xfe", "__"},
    };
    for (const auto& [in, out] : names) EXPECT_EQ(XmlName(in), out) << in;
}

TEST(TableText, GenericTableXml) {
    EXPECT_EQ(TableToXml("Moist Air", {{"Dry Bulb", "25.0", "°C"}, {"Note", "a<b", "x\"y"}}),
              "<?xml version=\"1.0\"?>\r\n"
              "<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Transitional//EN\" "
              "\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-transitional.dtd\">\r\n"
              "<Moist_Air>\r\n"
              "  <Dry_Bulb Units=\"°C\">25.0</Dry_Bulb>\r\n"
              "  <Note Units=\"x&quot;y\">a&lt;b</Note>\r\n"
              "</Moist_Air>");
}

TEST(TableText, AirStateXml) {
    EXPECT_EQ(AirStateXml("<Coil \"A\" & B>", {{"pa", "Pressure", "kPa", "101.325"}, {"rh", "Rel Humidity", "%", "41.3"}}),
              "<?xml version=\"1.0\" ?>\r\n"
              "<?xml-stylesheet type=\"text/xsl\" href=\"airstate.xsl\"?>\r\n"
              "<airstate>\r\n"
              "  <properties name=\"&lt;Coil &quot;A&quot; &amp; B&gt;\">\r\n"
              "    <item code=\"pa\" caption=\"Pressure\" units=\"kPa\">101.325</item>\r\n"
              "    <item code=\"rh\" caption=\"Rel Humidity\" units=\"%\">41.3</item>\r\n"
              "  </properties>\r\n"
              "</airstate>\r\n");
}
