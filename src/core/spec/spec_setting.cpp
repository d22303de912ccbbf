/*
 * Maps the thirteen script settings to keys and units by enum position, and applies a typed value
 * either through the window's field edit or, for WaterDT and Suction, through their own edits
 * after a number check. The key and unit tables are indexed by the enum value, and FieldOfSetting
 * converts a setting to a SpecField by its number.
 */
#include "spec/spec_setting.h"

#include "common/text_util.h"
#include "units/number_text.h"

namespace velmora {
namespace {

// Indexed by SpecSetting's value, so the order has to match the enum.
const char* const kKeys[kSpecSettingCount] = {"Barometer", "Ambient", "SetPoint", "AirFlow",   "FreshAir",
                                              "ADP",       "BF",      "OnCoil",   "OffCoil",   "TotalDuty",
                                              "WaterIn",   "WaterDT", "Suction"};
const char* const kUnits[kSpecSettingCount] = {"kPa", "°C", "°C", "m³/s", "", "°C", "", "°C", "°C", "kW",
                                               "°C",  "K",  "°C"};

}  // namespace

const char* SpecSettingKey(SpecSetting s) { return kKeys[static_cast<int>(s)]; }
const char* SpecSettingUnit(SpecSetting s) { return kUnits[static_cast<int>(s)]; }

std::optional<SpecSetting> SpecSettingFromKey(std::string_view key) {
    for (int i = 0; i < kSpecSettingCount; ++i)
        if (EqualsIgnoreCase(key, kKeys[i])) return static_cast<SpecSetting>(i);
    return std::nullopt;
}

std::string SpecSettingKeyList() {
    std::string list;
    for (int i = 0; i < kSpecSettingCount; ++i) list += (i ? ", " : "") + std::string(kKeys[i]);
    return list;
}

std::optional<SpecField> FieldOfSetting(SpecSetting s) {
    if (s == SpecSetting::WaterDT || s == SpecSetting::Suction) return std::nullopt;
    // The cast keeps the number, so setting N names SpecField N for each of the first eleven
    // settings.
    return static_cast<SpecField>(static_cast<int>(s));
}

bool IsAirStateSetting(SpecSetting s) {
    const std::optional<SpecField> f = FieldOfSetting(s);
    return f && IsAirStateField(*f);
}

EditOutcome ApplySetting(Specification& spec, SpecSetting setting, std::string_view text) {
    if (const std::optional<SpecField> field = FieldOfSetting(setting)) return ApplyFieldEdit(spec, *field, text);
    double v = 0;
    if (!TryTextToFloat(text, v)) {
        // Empty or blank text gets its own message rather than "is not a number".
        const bool blank = text.find_first_not_of(" \t") == std::string_view::npos;
        throw ConversionError(blank ? std::string("The ") + SpecSettingKey(setting) + " value is empty: type a value..."
                                    : "'" + std::string(text) + "' is not a number: type a value for " +
                                          SpecSettingKey(setting) + "...");
    }
    // Only WaterDT and Suction reach this line, since every other setting has a field.
    return setting == SpecSetting::WaterDT ? EditWaterDT(spec, v) : EditSuction(spec, v);
}

}  // namespace velmora
