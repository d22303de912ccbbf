#include "cli_units.h"

#include <cmath>

#include "calc_options.h"
#include "cli.h"
#include "units/number_text.h"

namespace velmora::cli {

UnitSystem ParseUnitsOption(const std::string& text) {
    const auto s = UnitSystemFromName(text);
    if (!s) throw UsageError{"--units '" + text + "' is neither si nor ip"};
    return *s;
}

OutRow QuantityRow(UnitSystem system, const std::string& caption, UnitsType type, int siIndex, double value,
                   const char* siFormat, const char* siLabel) {
    const ShownQuantity q = ShowQuantity(system, type, siIndex, value, siFormat, siLabel);
    return {caption, FormatCell(q.format.c_str(), q.value), q.label};
}

double ParseQuantity(UnitSystem system, const std::string& option, const std::string& text, double lo, double hi,
                     const std::string& what, UnitsType type, const char* siLabel) {
    if (system == UnitSystem::SI) return ParseInRange(option, text, lo, hi, what, siLabel);
    const double typed = ParseNumber(option, text);
    const double held = ReadQuantity(system, type, 0, typed);
    if (!(held >= lo && held <= hi)) {
        // The limits in the typed unit, at the precision of its format.
        const ShownQuantity l = ShowQuantity(system, type, 0, lo, "", siLabel);
        const ShownQuantity h = ShowQuantity(system, type, 0, hi, "", siLabel);
        const std::string u = l.label.empty() ? "" : " " + l.label;
        throw UsageError{option + " " + text + ": " + what + " must lie between " + FormatFloat(l.format, l.value) +
                         " and " + FormatFloat(h.format, h.value) + u};
    }
    return held;
}

std::string UnitsJson(const std::vector<std::pair<std::string, std::string>>& members) {
    JsonObject o;
    for (const auto& [name, unit] : members) o.String(name, unit);
    return o.Text();
}

}  // namespace velmora::cli
