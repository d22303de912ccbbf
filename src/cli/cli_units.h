#pragma once
// --units si|ip on the commands that print values: rows in the chosen
// system, typed values read in it, and the "units" object that names the
// unit of each JSON member (JSON is always SI).
#include <string>
#include <utility>
#include <vector>

#include "cli_output.h"
#include "units/unit_system.h"

namespace velmora::cli {

// The value of --units; a usage error for anything but si and ip.
UnitSystem ParseUnitsOption(const std::string& text);

// A row for a value held in unit siIndex of type.
OutRow QuantityRow(UnitSystem system, const std::string& caption, UnitsType type, int siIndex, double value,
                   const char* siFormat, const char* siLabel);

// A value typed for an option in the system's unit, checked against lo..hi
// (held unit) with the limits told in the typed unit; returns the held value.
double ParseQuantity(UnitSystem system, const std::string& option, const std::string& text, double lo, double hi,
                     const std::string& what, UnitsType type, const char* siLabel);

// {"member": "unit", ...} for the members named.
std::string UnitsJson(const std::vector<std::pair<std::string, std::string>>& members);

}  // namespace velmora::cli
