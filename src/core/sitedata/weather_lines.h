#pragma once
// Walks the text of a weather file line by line and reads its fields, so that
// every complaint names the file and the line it is about.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "sitedata/weather_year.h"

namespace velmora {

class WeatherLines {
public:
    WeatherLines(std::string_view text, std::string name);

    // Moves to the next line (CR and LF stripped); false at the end.
    bool Next();
    std::string_view Line() const { return line_; }
    int LineNumber() const { return number_; }
    bool LineIsBlank() const;
    const std::string& Name() const { return name_; }

    // The current line split at commas (no quoting: hourly rows have none).
    const std::vector<std::string_view>& Fields();
    // The current line split as CSV with double-quoted fields, quotes removed.
    std::vector<std::string> QuotedFields() const;

    // Throws FileError "<name> line <n>: <what>...".
    [[noreturn]] void Fail(const std::string& what) const;

    // A number, or Fail naming `what` and quoting the field.
    double Number(std::string_view field, const char* what) const;
    // A number within [low, high], or Fail.
    double NumberIn(std::string_view field, const char* what, double low, double high) const;
    // A whole number within [low, high], or Fail.
    int WholeIn(std::string_view field, const char* what, int low, int high) const;
    // Checks that day is a day of month (29 February allowed), or Fail.
    void CheckDate(int month, int day) const;

    // Checks the number of hourly rows once the text is read, or Fail.
    void CheckHourCount(std::size_t rows) const;

    // A field as it may be quoted in a message: short, printable ASCII.
    static std::string Quote(std::string_view field);

    // An empty year of the format, named after the file, with room for a
    // year's hours; the first line read. Throws FileError "<name> is
    // empty..." when there is no line.
    WeatherYear StartYear(WeatherFormat format);

private:
    std::string_view text_;
    std::string name_;
    std::size_t pos_ = 0;
    std::string_view line_;
    int number_ = 0;
    std::vector<std::string_view> fields_;
};

}  // namespace velmora
