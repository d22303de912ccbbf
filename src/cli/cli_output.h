#pragma once
// Output of the calculator commands: aligned rows for a terminal, and JSON
// that stays valid whatever the numbers (no inf or nan: null).
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "common/json_text.h"

namespace velmora::cli {

struct OutRow {
    std::string caption;
    std::string value;  // already formatted
    std::string unit;
};

// "caption   value  unit" with the captions padded and the values right-aligned.
void PrintRows(std::ostream& out, const std::vector<OutRow>& rows);
// A value by one of the system's format strings; "-" when it is not finite.
std::string FormatCell(const char* format, double value);
// The same for a value that may be undefined ("-" then).
std::string FormatCell(const char* format, std::optional<double> value);


// One JSON object written on one line, members in the order added.
class JsonObject {
public:
    JsonObject& Number(const std::string& key, double v);
    JsonObject& Number(const std::string& key, std::optional<double> v);  // null when undefined
    JsonObject& String(const std::string& key, const std::string& s);
    JsonObject& Bool(const std::string& key, bool b);
    JsonObject& Raw(const std::string& key, const std::string& json);
    std::string Text() const { return "{" + body_ + "}"; }

private:
    std::string body_;
};

std::string JsonArray(const std::vector<std::string>& jsonItems);

}  // namespace velmora::cli
