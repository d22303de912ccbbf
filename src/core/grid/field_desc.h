#pragma once
// Field descriptors of the entry grid: one per row, they fix how a row's
// value is written, converted between the unit the program holds it in and
// the unit the user sees, range-checked, stepped and edited. Plain text in,
// plain text out: the grid widget only stores and shows the texts.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "units/number_text.h"
#include "units/units.h"

namespace velmora {

// A cell value as the grid hands it out and takes it in: a number in the
// row's base unit, an integer (integer formats, list positions), or text.
using CellValue = std::variant<std::string, double, long long>;

// Text of a value whatever it holds (numbers with 15 significant digits).
std::string CellValueText(const CellValue& v);

enum class EditorKind : uint8_t { Plain = 0, PropertyEditor = 1, PullDown = 2, Spin = 3 };

class FieldDesc {
public:
    FieldDesc(std::string format, EditorKind editor) : Format(std::move(format)), Editor(editor) {}
    virtual ~FieldDesc() = default;

    // The value of a cell text: the text itself for a plain field.
    virtual CellValue ValueOf(const std::string& cellText) const;
    // The cell text for a value; throws when the value does not fit.
    virtual std::string TextOf(const CellValue& v) const;
    // What a new row shows before any value is set.
    virtual std::string InitialText() const;

    std::string Format;
    EditorKind Editor;
    bool Enabled = true;
    // The property-editor button's handler: 1 accepted (value replaced),
    // 2 cancelled.
    std::function<int(CellValue&)> OnEdit;
};

class NumField : public FieldDesc {
public:
    NumField(std::string format, EditorKind editor, double low, double high, double increment);

    CellValue ValueOf(const std::string& cellText) const override;
    std::string TextOf(const CellValue& v) const override;
    std::string InitialText() const override;

    // Limits in the unit the user sees.
    double LowDisplay() const { return Low * Factor + Offset; }
    double HighDisplay() const { return High * Factor + Offset; }

    // Takes new units: the cached conversion and, unless the format type is
    // manual or the type has no units, the unit's default format. For utNone
    // the given factor and offset are the conversion. The caller rewrites the
    // cell from the value read before (see ConvertCellText).
    void SetUnits(UnitsType type, int baseIndex, int displayIndex, FormatType format, double factor = 1,
                  double offset = 0);
    void SetUnitsValue(int displayIndex);
    // Applies the current units; returns the unit's label.
    std::string ApplyUnits();

    // The spin buttons' step from the value v (base unit): nothing when v is
    // at the limit in that direction, else the new value, clamped.
    std::optional<double> Spin(double v, bool up) const;

    double Low, High;
    double Increment;
    std::function<double(double)> OnSpinUp, OnSpinDown;
    UnitsType unitsType = utNone;
    int UnitsValue = 0;
    int UnitsBase = 0;
    double Factor = 1, Offset = 0;
    int Decimals = 0;
    FormatType formatType = ft_Fixed;
    int SigDigs = 5;
};

// A pair row ("%0.1f/%0.1f"): two values of one quantity, written as text.
class DelimNumField : public NumField {
public:
    using NumField::NumField;
    CellValue ValueOf(const std::string& cellText) const override;
    std::string TextOf(const CellValue& v) const override;
    std::string InitialText() const override;
};

// A list row: the value is the position of the cell text among the items.
class EnumField : public FieldDesc {
public:
    explicit EnumField(std::vector<std::string> items)
        : FieldDesc("", EditorKind::PullDown), Items(std::move(items)) {}
    CellValue ValueOf(const std::string& cellText) const override;
    std::string TextOf(const CellValue& v) const override;
    std::string InitialText() const override;
    // The item after (or before) the cell text, wrapping around.
    std::string Step(const std::string& cellText, bool forward) const;

    std::vector<std::string> Items;
};

// Rewrites a numeric cell after its units changed: the value is read with
// the conversion cached before (as text for a pair row) and written back
// with the new one. Returns the new text (the old one when it does not
// convert) and the unit's label.
struct UnitsChange {
    std::string text;
    std::string label;
};
UnitsChange ConvertCellText(NumField& field, const std::string& cellText, const std::function<void()>& changeUnits);

}  // namespace velmora
