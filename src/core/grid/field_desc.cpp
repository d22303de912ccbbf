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

// --- TField -------------------------------------------------------------------

CellValue TField::ValueOf(const std::string& cellText) const { return cellText; }

std::string TField::TextOf(const CellValue& v) const {
    if (Format.empty()) return CellValueText(v);
    if (const auto* d = std::get_if<double>(&v)) return velmora::Format(Format, {*d});
    if (const auto* i = std::get_if<long long>(&v)) return velmora::Format(Format, {*i});
    return velmora::Format(Format, {std::get<std::string>(v)});
}

std::string TField::InitialText() const { return {}; }

// --- TNumField ----------------------------------------------------------------

TNumField::TNumField(std::string format, EditorKind editor, double low, double high, double increment)
    : TField(std::move(format), editor), Low(low), High(high), Increment(increment) {
    Decimals = FormatDecimals(Format);
}

CellValue TNumField::ValueOf(const std::string& cellText) const {
    if (blank(cellText)) return cellText;
    try {
        const double v = FromDisplayUnits(TextToFloat(CleanNumberText(cellText)), Factor, Offset);
        if (IsIntegerFormat(Format)) return RoundHalfEven(v);
        return v;
    } catch (const std::exception&) {
        return cellText;
    }
}

std::string TNumField::TextOf(const CellValue& v) const {
    const double x = ToDisplayUnits(numberOf(v), Factor, Offset);
    if (!std::isfinite(x)) throw ConversionError("'" + CellValueText(v) + "' is not a valid floating point value");
    // A value too large for any fixed cell (a failed state's result) is
    // written in general notation rather than as hundreds of digits.
    if (std::fabs(x) >= kFixedTextLimit && (IsIntegerFormat(Format) || IsRealFormat(Format)))
        return FormatFloat(kHugeValueFormat, x);
    if (IsIntegerFormat(Format)) return FormatInt(Format, RoundHalfEven(x));
    if (IsRealFormat(Format)) return FormatValue(x, Format, FormatType, SigDigs);
    throw ConversionError("No number format for '" + CellValueText(v) + "'");
}

std::string TNumField::InitialText() const {
    if (IsIntegerFormat(Format)) return FormatInt(Format, 0);
    return FormatFloat(Format, 0.0);
}

void TNumField::SetUnits(TUnitsType type, int baseIndex, int displayIndex, TFormatType formatType, double factor,
                         double offset) {
    UnitsType = type;
    UnitsBase = baseIndex;
    UnitsValue = displayIndex;
    FormatType = formatType;
    if (type == utNone) {
        Factor = factor;
        Offset = offset;
    }
}

void TNumField::SetUnitsValue(int displayIndex) { UnitsValue = displayIndex; }

std::string TNumField::ApplyUnits() {
    // An index outside the type's list (a stale setting) falls back to the
    // reference unit rather than failing.
    if (UnitsType != utNone) {
        const int n = UnitsCount(UnitsType);
        if (UnitsValue < 0 || UnitsValue >= n) UnitsValue = 0;
        if (UnitsBase < 0 || UnitsBase >= n) UnitsBase = 0;
    }
    UnitsConversion c;
    c.factor = Factor;
    c.offset = Offset;
    GetUnitsConversion(UnitsType, UnitsValue, UnitsBase, c);
    if (UnitsType != utNone) {
        Factor = c.factor;
        Offset = c.offset;
    }
    if (FormatType != ft_Manual && UnitsType != utNone) Format = c.format;
    Decimals = FormatDecimals(Format);
    return c.label;
}

std::optional<double> TNumField::Spin(double v, bool up) const {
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

// --- TDelimNumField -----------------------------------------------------------

CellValue TDelimNumField::ValueOf(const std::string& cellText) const {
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

std::string TDelimNumField::TextOf(const CellValue& v) const {
    const PairValue p = ParsePair(CellValueText(v));
    const double a = ToDisplayUnits(p.first, Factor, Offset);
    const double b = ToDisplayUnits(p.hasSeparator ? p.second : 0.0, Factor, Offset);
    return velmora::Format(Format, {a, b});
}

std::string TDelimNumField::InitialText() const { return velmora::Format(Format, {0.0, 0.0}); }

// --- TEnumField ---------------------------------------------------------------

CellValue TEnumField::ValueOf(const std::string& cellText) const {
    for (size_t i = 0; i < Items.size(); ++i)
        if (Items[i] == cellText) return static_cast<long long>(i);
    return -1LL;
}

std::string TEnumField::TextOf(const CellValue& v) const {
    long long i;
    if (const auto* s = std::get_if<std::string>(&v)) i = TextToInt(*s);
    else if (const auto* d = std::get_if<double>(&v)) i = std::llround(*d);
    else i = std::get<long long>(v);
    if (i < 0 || i >= static_cast<long long>(Items.size()))
        throw ConversionError("List position " + std::to_string(i) + " out of range...");
    return Items[static_cast<size_t>(i)];
}

std::string TEnumField::InitialText() const { return Items.empty() ? std::string() : Items.front(); }

std::string TEnumField::Step(const std::string& cellText, bool forward) const {
    if (Items.empty()) return cellText;
    const long long n = static_cast<long long>(Items.size());
    const long long i = std::get<long long>(ValueOf(cellText));
    long long next;
    if (i < 0) next = forward ? 0 : n - 1;
    else next = ((forward ? i + 1 : i - 1) + n) % n;
    return Items[static_cast<size_t>(next)];
}

// --- units change -------------------------------------------------------------

UnitsChange ConvertCellText(TNumField& field, const std::string& cellText, const std::function<void()>& changeUnits) {
    const bool pair = dynamic_cast<TDelimNumField*>(&field) != nullptr;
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
