#include "cli_output.h"

#include <cmath>
#include <ostream>

#include "units/number_text.h"

namespace velmora::cli {
namespace {

constexpr size_t kCaptionWidth = 22;
constexpr size_t kValueWidth = 12;

}  // namespace

void PrintRows(std::ostream& out, const std::vector<OutRow>& rows) {
    for (const OutRow& r : rows) {
        std::string c = r.caption;
        if (c.size() < kCaptionWidth) c.resize(kCaptionWidth, ' ');
        std::string v = r.value;
        if (v.size() < kValueWidth) v.insert(0, kValueWidth - v.size(), ' ');
        std::string line = c + v;
        if (!r.unit.empty()) line += "  " + r.unit;
        out << line << "\n";
    }
}

std::string FormatCell(const char* format, double value) {
    return std::isfinite(value) ? FormatFloat(format, value) : "-";
}

std::string FormatCell(const char* format, std::optional<double> value) {
    return value ? FormatCell(format, *value) : "-";
}

JsonObject& JsonObject::Raw(const std::string& key, const std::string& json) {
    if (!body_.empty()) body_ += ", ";
    body_ += JsonString(key) + ": " + json;
    return *this;
}

JsonObject& JsonObject::Number(const std::string& key, double v) { return Raw(key, JsonNumber(v)); }
JsonObject& JsonObject::Number(const std::string& key, std::optional<double> v) {
    return Raw(key, v ? JsonNumber(*v) : "null");
}
JsonObject& JsonObject::String(const std::string& key, const std::string& s) { return Raw(key, JsonString(s)); }
JsonObject& JsonObject::Bool(const std::string& key, bool b) { return Raw(key, b ? "true" : "false"); }

std::string JsonArray(const std::vector<std::string>& items) {
    std::string o = "[";
    for (size_t i = 0; i < items.size(); ++i) o += (i ? ", " : "") + items[i];
    return o + "]";
}

}  // namespace velmora::cli
