#include "sitedata/weather_lines.h"

#include <cmath>

#include "common/errors.h"
#include "sitedata/weather_year.h"
#include "units/number_text.h"

namespace velmora {
namespace {

constexpr std::size_t kQuoteLength = 24;  // longest field text repeated in a message
constexpr int kDaysInMonth[12] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

}  // namespace

WeatherLines::WeatherLines(std::string_view text, std::string name) : text_(text), name_(std::move(name)) {
    // A UTF-8 byte order mark is not part of the first line.
    if (text_.substr(0, 3) == "\xEF\xBB\xBF") pos_ = 3;
}

bool WeatherLines::Next() {
    if (pos_ >= text_.size()) {
        line_ = {};
        return false;
    }
    std::size_t end = text_.find('\n', pos_);
    if (end == std::string_view::npos) end = text_.size();
    line_ = text_.substr(pos_, end - pos_);
    if (!line_.empty() && line_.back() == '\r') line_.remove_suffix(1);
    pos_ = end + 1;
    ++number_;
    fields_.clear();
    return true;
}

bool WeatherLines::LineIsBlank() const {
    return line_.find_first_not_of(" \t\r") == std::string_view::npos;
}

const std::vector<std::string_view>& WeatherLines::Fields() {
    if (!fields_.empty()) return fields_;
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = line_.find(',', start);
        if (comma == std::string_view::npos) {
            fields_.push_back(line_.substr(start));
            return fields_;
        }
        fields_.push_back(line_.substr(start, comma - start));
        start = comma + 1;
    }
}

std::vector<std::string> WeatherLines::QuotedFields() const {
    std::vector<std::string> out(1);
    bool quoted = false;
    for (std::size_t i = 0; i < line_.size(); ++i) {
        const char c = line_[i];
        if (c == '"') {
            if (quoted && i + 1 < line_.size() && line_[i + 1] == '"') {
                out.back() += '"';
                ++i;
            } else {
                quoted = !quoted;
            }
        } else if (c == ',' && !quoted) {
            out.emplace_back();
        } else {
            out.back() += c;
        }
    }
    return out;
}

void WeatherLines::Fail(const std::string& what) const {
    throw FileError(name_ + " line " + std::to_string(number_) + ": " + what + "...");
}

std::string WeatherLines::Quote(std::string_view field) {
    std::string out = "\"";
    for (std::size_t i = 0; i < field.size() && i < kQuoteLength; ++i) {
        const unsigned char c = static_cast<unsigned char>(field[i]);
        out += (c >= 0x20 && c < 0x7F) ? static_cast<char>(c) : '?';
    }
    if (field.size() > kQuoteLength) out += "...";
    return out + "\"";
}

double WeatherLines::Number(std::string_view field, const char* what) const {
    double v = 0;
    if (!TryTextToFloat(field, v) || !std::isfinite(v))
        Fail(std::string("the ") + what + " " + Quote(field) + " is not a number");
    return v;
}

double WeatherLines::NumberIn(std::string_view field, const char* what, double low, double high) const {
    const double v = Number(field, what);
    if (v < low || v > high)
        Fail(std::string("the ") + what + " " + Quote(field) + " is out of range (" + FormatFloat("%g", low) +
             " to " + FormatFloat("%g", high) + ")");
    return v;
}

int WeatherLines::WholeIn(std::string_view field, const char* what, int low, int high) const {
    const double v = Number(field, what);
    if (v != std::floor(v) || v < low || v > high)
        Fail(std::string("the ") + what + " " + Quote(field) + " is not a whole number from " +
             std::to_string(low) + " to " + std::to_string(high));
    return static_cast<int>(v);
}

void WeatherLines::CheckDate(int month, int day) const {
    if (day > kDaysInMonth[month - 1])
        Fail("day " + std::to_string(day) + " of month " + std::to_string(month) + " does not exist");
}

void WeatherLines::CheckHourCount(std::size_t rows) const {
    if (rows == 0) throw FileError(name_ + " holds no hourly rows...");
    if (rows != kHoursPerYear && rows != kHoursPerLeapYear)
        Fail("the file ends after " + std::to_string(rows) + " hourly rows; a year has " +
             std::to_string(kHoursPerYear) + " (" + std::to_string(kHoursPerLeapYear) + " in a leap year)");
}

WeatherYear WeatherLines::StartYear(WeatherFormat format) {
    WeatherYear year;
    year.format = format;
    year.source = name_;
    year.hours.reserve(kHoursPerYear);
    if (!Next()) throw FileError(name_ + " is empty...");
    return year;
}

}  // namespace velmora
