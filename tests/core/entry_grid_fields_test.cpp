// The entry grid's row definition lines and field descriptors: parsing,
// values in and out in base units, units changes, spin steps, list rows.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "grid/row_line.h"

using namespace velmora;

namespace {

// One expected parse: the kind of field made, the value cell text, the limits and step (checked
// only for number rows), the editor, the error text and the cell count.
struct LineCase {
    const char* line;
    const char* kind;  // "num", "pair", "enum", "text"
    const char* value; // the value cell after parsing
    double low, high, inc;
    EditorKind editor;
    const char* error;
    size_t cells;
};

// DelimNumField is tested before NumField because a pair field also casts to NumField, as the
// units checks below rely on. Tested second, a pair would read as "num"; anything else reports
// "text".
const char* kindOf(const FieldDesc* f) {
    if (dynamic_cast<const DelimNumField*>(f)) return "pair";
    if (dynamic_cast<const NumField*>(f)) return "num";
    if (dynamic_cast<const EnumField*>(f)) return "enum";
    return "text";
}

}  // namespace

TEST(RowLine, ParsesEveryKindOfLine) {
    // Spaces around each part are trimmed. A step of 0 becomes 1 and −2 becomes 2, and editor
    // words and ENUM match in any case. A number row's value cell is zero in its own format; a
    // list row's is its first item. A missing or unreadable limit or step turns the row into a
    // text row with "Error initialising" and the row name.
    const LineCase cases[] = {
        {"Barometer;%0.3f;kPa;;60;130", "num", "0.000", 60, 130, 1, EditorKind::Plain, "", 8},
        {" Barometer ; %0.3f ; kPa ; ; 60 ; 130 ", "num", "0.000", 60, 130, 1, EditorKind::Plain, "", 8},
        {"Temp;%0.1f;°C;spin;-60;150;0.5", "num", "0.0", -60, 150, 0.5, EditorKind::Spin, "", 7},
        {"Count;%d;;pe;0;10;2", "num", "0", 0, 10, 2, EditorKind::PropertyEditor, "", 7},
        {"Temp;%0.1f;°C;;-60;150;0", "num", "0.0", -60, 150, 1, EditorKind::Plain, "", 7},
        {"Temp;%0.1f;°C;;-60;150;-2", "num", "0.0", -60, 150, 2, EditorKind::Plain, "", 7},
        {"DbWb;%0.1f/%0.1f;°C;;-60;150", "pair", "0.0/0.0", -60, 150, 1, EditorKind::Plain, "", 8},
        {"Tiny;%0.4g;kg/kg;;1E-7;1.42031", "num", "0", 1e-7, 1.42031, 1, EditorKind::Plain, "", 8},
        {"Mode;ENUM;;A;B;C", "enum", "A", 0, 0, 1, EditorKind::PullDown, "", 6},
        {"Mode;enum", "enum", "", 0, 0, 1, EditorKind::PullDown, "", 6},
        {"Name;%S", "text", "", 0, 0, 1, EditorKind::Plain, "", 6},
        {"Note;%S;;PE", "text", "", 0, 0, 1, EditorKind::PropertyEditor, "", 4},
        {"", "text", "", 0, 0, 1, EditorKind::Plain, "", 6},
        // Numeric rows need both limits: a row without them is a text row.
        {"Barometer;%0.1f;kPa", "text", "", 0, 0, 1, EditorKind::Plain, "Error initialising Barometer", 8},
        {"Barometer;%0.1f;kPa;;60", "text", "", 0, 0, 1, EditorKind::Plain, "Error initialising Barometer", 8},
        {"Barometer;%0.1f;kPa;;abc;130", "text", "", 0, 0, 1, EditorKind::Plain, "Error initialising Barometer", 8},
        {"Barometer;%0.1f;kPa;;25/;130", "text", "", 0, 0, 1, EditorKind::Plain, "Error initialising Barometer", 8},
        {"Step;%0.1f;;;0;1;x", "text", "", 0, 0, 1, EditorKind::Plain, "Error initialising Step", 7},
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.line);
        const ParsedRow r = ParseRowLine(c.line, ';');
        EXPECT_STREQ(kindOf(r.Field.get()), c.kind);
        EXPECT_EQ(r.Cells[1], c.value);
        EXPECT_EQ(r.Error, c.error);
        EXPECT_EQ(r.Cells.size(), c.cells);
        // Every case yields a field, so Field is dereferenced without a check.
        EXPECT_EQ(r.Field->Editor, c.editor);
        if (const auto* n = dynamic_cast<const NumField*>(r.Field.get())) {
            EXPECT_DOUBLE_EQ(n->Low, c.low);
            EXPECT_DOUBLE_EQ(n->High, c.high);
            EXPECT_DOUBLE_EQ(n->Increment, c.inc);
        }
    }
    // List items are trimmed: Cells[4] holds the line's fifth field, " B ", as "B".
    EXPECT_EQ(ParseRowLine("Mode;enum;;A; B ;C", ';').Cells[4], "B");
    EXPECT_EQ(dynamic_cast<EnumField&>(*ParseRowLine("Mode;enum;;A; B ;C", ';').Field).Items,
              (std::vector<std::string>{"A", "B", "C"}));
    const ParsedRow head = ParseHeadingLine("Property;Value;Units", ';');
    EXPECT_EQ(head.Cells[0], "Property");
    EXPECT_EQ(head.Cells[2], "Units");
    // A heading row is a text row with format %S.
    EXPECT_EQ(head.Field->Format, "%S");
    // The delimiter is a parameter; '|' splits as ';' does.
    EXPECT_EQ(ParseRowLine("A|%0.1f|m||0|5", '|').Cells[1], "0.0");
}

TEST(FieldDesc, BarometerValuesStayInBaseUnitsAcrossUnits) {
    ParsedRow r = ParseRowLine("Barometer;%0.3f;kPa;;60;130", ';');
    auto& f = dynamic_cast<NumField&>(*r.Field);
    std::string cell = f.TextOf(101.325);
    EXPECT_EQ(cell, "101.325");
    EXPECT_DOUBLE_EQ(std::get<double>(f.ValueOf(cell)), 101.325);

    // The lambda changes the units between reading the cell in the old units and writing it in the
    // new. 101.325 kPa is 1.01325 bar, and the 60..130 kPa limits show as 0.6..1.3.
    const UnitsChange c = ConvertCellText(f, cell, [&] { f.SetUnits(utPressureBar, 0, 2, ft_Fixed); });
    EXPECT_EQ(c.label, "Bar");
    EXPECT_EQ(c.text, "1.01325");
    // ValueOf still gives kPa, whatever units are shown.
    EXPECT_DOUBLE_EQ(std::get<double>(f.ValueOf(c.text)), 101.325);
    EXPECT_DOUBLE_EQ(f.HighDisplay(), 1.3);
    EXPECT_DOUBLE_EQ(f.LowDisplay(), 0.6);

    // An index outside the list is taken as the reference unit.
    const UnitsChange back = ConvertCellText(f, c.text, [&] { f.SetUnitsValue(9); });
    // An out-of-range units index becomes 0, the reference unit, and the text returns to kPa.
    EXPECT_EQ(f.UnitsValue, 0);
    EXPECT_EQ(back.text, "101.325");
    EXPECT_EQ(back.label, "kPa");
}

TEST(FieldDesc, CellValuesOfEveryKind) {
    struct Case {
        const char* line;
        const char* cell;
        CellValue expected;
    };
    // Spaces inside a number are dropped (" 2 5.5 " is 25.5), and text that is no number comes
    // back unchanged. A %d row rounds 3.6 to 4. A pair row returns its text reformatted, a lone
    // half unchanged and an empty cell as 0.0/0.0. A list row gives the item's index, or −1.
    const Case cases[] = {
        {"T;%0.1f;;;-60;150", "25.0", 25.0},
        {"T;%0.1f;;;-60;150", " 2 5.5 ", 25.5},
        {"T;%0.1f;;;-60;150", "1e3", 1000.0},
        {"T;%0.1f;;;-60;150", "", std::string("")},  // an empty cell is no number
        {"T;%0.1f;;;-60;150", "abc", std::string("abc")},
        {"T;%0.1f;;;-60;150", "25/", std::string("25/")},
        {"N;%d;;;0;9", "3.6", 4LL},
        {"P;%0.1f/%0.1f;;;-60;150", "25/17", std::string("25.0/17.0")},
        {"P;%0.1f/%0.1f;;;-60;150", "25", std::string("25")},
        {"P;%0.1f/%0.1f;;;-60;150", "", std::string("0.0/0.0")},
        {"P;%0.1f/%0.1f;;;-60;150", "25/", std::string("25/")},
        {"L;enum;;A;B;C", "B", 1LL},
        {"L;enum;;A;B;C", "D", -1LL},
        {"Name;%S", "Moist Air", std::string("Moist Air")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.line) + " <- '" + c.cell + "'");
        const ParsedRow r = ParseRowLine(c.line, ';');
        // CellValue is compared by alternative as well as value, so 25.0 must be a double and 4LL
        // an integer.
        EXPECT_EQ(r.Field->ValueOf(c.cell), c.expected);
    }
    // Writing: numbers by the row's format and format type, list positions
    // by item, and a failure that the grid turns into an empty cell.
    const ParsedRow num = ParseRowLine("T;%0.1f;;;-60;150", ';');
    EXPECT_EQ(num.Field->TextOf(CellValue(17.04)), "17.0");
    // Text is parsed and reformatted, and text that is no number throws.
    EXPECT_EQ(num.Field->TextOf(CellValue(std::string("12"))), "12.0");
    EXPECT_THROW(num.Field->TextOf(CellValue(std::string("abc"))), std::exception);
    // Infinity cannot be written and throws.
    EXPECT_THROW(num.Field->TextOf(CellValue(std::numeric_limits<double>::infinity())), std::exception);
    // Very large magnitudes switch to an exponent with six significant digits: 8.337621946258e22
    // becomes 8.33762E22.
    EXPECT_EQ(num.Field->TextOf(CellValue(8.337621946258e22)), "8.33762E22");
    EXPECT_EQ(num.Field->TextOf(CellValue(-1e300)), "-1E300");
    auto& auto5 = dynamic_cast<NumField&>(*num.Field);
    // The auto-override format type keeps 0.0123's digits where %0.1f alone would give 0.0.
    auto5.formatType = ft_AutoOverride;
    EXPECT_EQ(auto5.TextOf(0.0123), "0.0123");
    const ParsedRow list = ParseRowLine("L;enum;;A;B;C", ';');
    EXPECT_EQ(list.Field->TextOf(2LL), "C");
    // A position past the last item throws.
    EXPECT_THROW(list.Field->TextOf(3LL), std::exception);
    const ParsedRow pair = ParseRowLine("P;%0.1f/%0.1f;;;-60;150", ';');
    auto& pf = dynamic_cast<NumField&>(*pair.Field);
    EXPECT_EQ(pf.TextOf(std::string("25/17")), "25.0/17.0");
    // A pair row switched to °F: each half converted on its own.
    const UnitsChange f = ConvertCellText(pf, "25.0/17.0", [&] { pf.SetUnits(utTemperature, 0, 1, ft_Fixed); });
    // °F = °C × 1.8 + 32, so 25 becomes 77.0 and 17 becomes 62.6. The format stays a pair, and
    // ValueOf hands back the °C text.
    EXPECT_EQ(f.text, "77.0/62.6");
    EXPECT_EQ(pf.Format, "%0.1f/%0.1f");
    EXPECT_EQ(std::get<std::string>(pf.ValueOf(f.text)), "25.0/17.0");
}

TEST(FieldDesc, SpinStepsSnapToTheIncrementGrid) {
    ParsedRow r = ParseRowLine("T;%0.1f;°C;Spin;-60;150;0.5", ';');
    const auto& f = dynamic_cast<const NumField&>(*r.Field);
    struct Case {
        double from;
        bool up;
        std::optional<double> to;
    };
    // Off the 0.5 grid, a step moves to the next grid point in its direction (20.3 goes to 20.5
    // up, 20.0 down); on the grid it moves a full step. A step outward from a limit gives nothing,
    // and one that would pass a limit stops on it.
    const Case cases[] = {
        {20.3, true, 20.5}, {20.5, true, 21.0}, {-0.3, false, -0.5}, {20.3, false, 20.0},
        {-0.3, true, 0.0},  {150, true, std::nullopt}, {-60, false, std::nullopt}, {149.8, true, 150.0},
        {-59.9, false, -60.0}, {0, true, 0.5}, {0, false, -0.5}, {20.34, true, 20.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + (c.up ? " up" : " down"));
        const std::optional<double> v = f.Spin(c.from, c.up);
        ASSERT_EQ(v.has_value(), c.to.has_value());
        if (v) {
            EXPECT_NEAR(*v, *c.to, 1e-12);
        }
    }
    ParsedRow e = ParseRowLine("T;%0.1f;°C;Spin;-60;150;0.5", ';');
    auto& ef = dynamic_cast<NumField&>(*e.Field);
    ef.OnSpinUp = [](double v) { return v * 10; };
    // An OnSpinUp handler supplies the new value in place of the step, and that value is still
    // clamped: 20 × 10 = 200 becomes 150.
    EXPECT_DOUBLE_EQ(*ef.Spin(20, true), 150);  // the event's value, clamped
}

TEST(FieldDesc, ListRowsStepAndWrap) {
    const ParsedRow r = ParseRowLine("L;enum;;A;B;C", ';');
    const auto& f = dynamic_cast<const EnumField&>(*r.Field);
    // Steps wrap past either end; an unknown item goes to the first item on up and the last on
    // down.
    EXPECT_EQ(f.Step("C", true), "A");
    EXPECT_EQ(f.Step("A", false), "C");
    EXPECT_EQ(f.Step("B", true), "C");
    EXPECT_EQ(f.Step("?", true), "A");
    EXPECT_EQ(f.Step("?", false), "C");
    const ParsedRow none = ParseRowLine("L;enum", ';');
    // A list with no items hands back the text unchanged.
    EXPECT_EQ(dynamic_cast<const EnumField&>(*none.Field).Step("x", true), "x");
}
