#include "grid/field_desc.h"

#include <cmath>
#include <string>

#include "common/errors.h"
#include "common/text_util.h"

namespace velmora {
namespace {

// A spin step smaller than this counts as being on the increment grid.
constexpr double kSpinGridTolerance = 0.00001;
// Magnitudes from which a number cell is written with kHugeValueFormat.
constexpr double kFixedTextLimit = 1e15;
constexpr const char* kHugeValueFormat = "%0.6g";

// The number a value stands for; text must convert.
double numberOf(const CellValue& v) {
    if (const auto* d = std::get_if<double>(&v)) return *d;
    if (const auto* i = std::get_if<long long>(&v)) return static_cast<double>(*i);
    return TextToFloat(std::get<std::string>(v));
}

// An empty cell (or half) holds no number; it never reads as zero.
bool blank(const std::string& s) { return Trim(s).empty(); }

}  // namespace

std::string CellValueText(const CellValue& v) {
    if (const auto* s = std::get_if<std::string>(&v)) return *s;
    if (const auto* i = std::get_if<long long>(&v)) return std::to_string(*i);
    return FloatToText(std::get<double>(v), 15);
}

// --- FieldDesc -------------------------------------------------------------------

CellValue FieldDesc::ValueOf(const std::string& cellText) const { return cellText; }

std::string FieldDesc::TextOf(const CellValue& v) const {
    if (Format.empty()) return CellValueText(v);
    if (const auto* d = std::get_if<double>(&v)) return velmora::Format(Format, {*d});
    if (const auto* i = std::get_if<long long>(&v)) return velmora::Format(Format, {*i});
    return velmora::Format(Format, {std::get<std::string>(v)});
}

std::string FieldDesc::InitialText() const { return {}; }

// --- NumField ----------------------------------------------------------------

NumField::NumField(std::string format, EditorKind editor, double low, double high, double increment)
    : FieldDesc(std::move(format), editor), Low(low), High(high), Increment(increment) {
    Decimals = FormatDecimals(Format);
}

CellValue NumField::ValueOf(const std::string& cellText) const {
    if (blank(cellText)) return cellText;
    try {
        const double v = FromDisplayUnits(TextToFloat(CleanNumberText(cellText)), Factor, Offset);
        if (IsIntegerFormat(Format)) return RoundHalfEven(v);
        return v;
    } catch (const std::exception&) {
        return cellText;
    }
}

std::string NumField::TextOf(const CellValue& v) const {
    const double x = ToDisplayUnits(numberOf(v), Factor, Offset);
    if (!std::isfinite(x)) throw ConversionError("'" + CellValueText(v) + "' is not a valid floating point value");
    // A value too large for any fixed cell (a failed state's result) is
    // written in general notation rather than as hundreds of digits.
    if (std::fabs(x) >= kFixedTextLimit && (IsIntegerFormat(Format) || IsRealFormat(Format)))
        return FormatFloat(kHugeValueFormat, x);
    if (IsIntegerFormat(Format)) return FormatInt(Format, RoundHalfEven(x));
    if (IsRealFormat(Format)) return FormatValue(x, Format, formatType, SigDigs);
    throw ConversionError("No number format for '" + CellValueText(v) + "'");
}

std::string NumField::InitialText() const {
    if (IsIntegerFormat(Format)) return FormatInt(Format, 0);
    return FormatFloat(Format, 0.0);
}

void NumField::SetUnits(UnitsType type, int baseIndex, int displayIndex, FormatType format, double factor,
                         double offset) {
    unitsType = type;
    UnitsBase = baseIndex;
    UnitsValue = displayIndex;
    formatType = format;
    if (type == utNone) {
        Factor = factor;
        Offset = offset;
    }
}

void NumField::SetUnitsValue(int displayIndex) { UnitsValue = displayIndex; }

std::string NumField::ApplyUnits() {
    // An index outside the type's list (a stale setting) falls back to the
    // reference unit rather than failing.
    if (unitsType != utNone) {
        const int n = UnitsCount(unitsType);
        if (UnitsValue < 0 || UnitsValue >= n) UnitsValue = 0;
        if (UnitsBase < 0 || UnitsBase >= n) UnitsBase = 0;
    }
    UnitsConversion c;
    c.factor = Factor;
    c.offset = Offset;
    GetUnitsConversion(unitsType, UnitsValue, UnitsBase, c);
    if (unitsType != utNone) {
        Factor = c.factor;
        Offset = c.offset;
    }
    if (formatType != ft_Manual && unitsType != utNone) Format = c.format;
    Decimals = FormatDecimals(Format);
    return c.label;
}

std::optional<double> NumField::Spin(double v, bool up) const {
    if (up ? v == High : v == Low) return std::nullopt;
    const auto& event = up ? OnSpinUp : OnSpinDown;
    if (event) {
        v = event(v);
    } else {
        const bool wasPositive = v > 0, wasNegative = v < 0;
        try {
            const CellValue rounded = ValueOf(TextOf(v));
            if (!std::holds_alternative<std::string>(rounded)) v = numberOf(rounded);
        } catch (const std::exception&) {
        }
        const double q = v / Increment;
        double r = (q - std::trunc(q)) * Increment;
        if (std::fabs(r) < kSpinGridTolerance) r = 0;
        v -= r;
        if (up && (r == 0 || wasPositive)) v += Increment;
        if (!up && (r == 0 || wasNegative)) v -= Increment;
    }
    if (v < Low) v = Low;
    if (v > High) v = High;
    return v;
}

// --- DelimNumField -----------------------------------------------------------

CellValue DelimNumField::ValueOf(const std::string& cellText) const {
    const std::string text = blank(cellText) ? "0.0/0.0" : cellText;
    try {
        const PairValue p = ParsePair(text);
        const double a = FromDisplayUnits(p.first, Factor, Offset);
        if (!p.hasSeparator) return FormatFloat("%0.04g", a);
        const double b = FromDisplayUnits(p.second, Factor, Offset);
        return velmora::Format(Format, {a, b});
    } catch (const std::exception&) {
        return cellText;
    }
}

std::string DelimNumField::TextOf(const CellValue& v) const {
    const PairValue p = ParsePair(CellValueText(v));
    const double a = ToDisplayUnits(p.first, Factor, Offset);
    const double b = ToDisplayUnits(p.hasSeparator ? p.second : 0.0, Factor, Offset);
    return velmora::Format(Format, {a, b});
}

std::string DelimNumField::InitialText() const { return velmora::Format(Format, {0.0, 0.0}); }

// --- EnumField ---------------------------------------------------------------

CellValue EnumField::ValueOf(const std::string& cellText) const {
    for (size_t i = 0; i < Items.size(); ++i)
        if (Items[i] == cellText) return static_cast<long long>(i);
    return -1LL;
}

std::string EnumField::TextOf(const CellValue& v) const {
    long long i;
    if (const auto* s = std::get_if<std::string>(&v)) i = TextToInt(*s);
    else if (const auto* d = std::get_if<double>(&v)) i = std::llround(*d);
    else i = std::get<long long>(v);
    if (i < 0 || i >= static_cast<long long>(Items.size()))
        throw ConversionError("List position " + std::to_string(i) + " out of range...");
    return Items[static_cast<size_t>(i)];
}

std::string EnumField::InitialText() const { return Items.empty() ? std::string() : Items.front(); }

std::string EnumField::Step(const std::string& cellText, bool forward) const {
    if (Items.empty()) return cellText;
    const long long n = static_cast<long long>(Items.size());
    const long long i = std::get<long long>(ValueOf(cellText));
    long long next;
    if (i < 0) next = forward ? 0 : n - 1;
    else next = ((forward ? i + 1 : i - 1) + n) % n;
    return Items[static_cast<size_t>(next)];
}

// --- units change -------------------------------------------------------------

UnitsChange ConvertCellText(NumField& field, const std::string& cellText, const std::function<void()>& changeUnits) {
    const bool pair = dynamic_cast<DelimNumField*>(&field) != nullptr;
    const CellValue held = field.ValueOf(cellText);
    if (changeUnits) changeUnits();
    UnitsChange out;
    out.label = field.ApplyUnits();
    if (pair && field.Format.find('/') == std::string::npos) field.Format = field.Format + "/" + field.Format;
    out.text = cellText;
    if (!pair && std::holds_alternative<std::string>(held)) return out;  // not a number: left as it stands
    try {
        out.text = field.TextOf(held);
    } catch (const std::exception&) {
    }
    return out;
}

}  // namespace velmora
