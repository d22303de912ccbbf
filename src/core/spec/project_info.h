#pragma once
// The project a specification belongs to: what the designer enters under
// File → Properties, kept in the file's [Project] section and shown at the
// head of the report. Free text, except the date (ISO "YYYY-MM-DD" or empty).
#include <string>

namespace velmora {

struct ProjectInfo {
    std::string Name;
    std::string Number;
    std::string Comments;  // may hold several lines
    std::string Date;      // "YYYY-MM-DD", or empty when none was given
    std::string Author;
    std::string Company;

    bool Empty() const;
    bool operator==(const ProjectInfo&) const = default;
};

// True for a real calendar date written "YYYY-MM-DD".
bool IsProjectDate(const std::string& text);

// The entries as they are kept: blanks around each entry (and around each
// line of the comments) dropped, line ends as "\n". Throws ConversionError
// for a date that is neither empty nor a calendar date.
ProjectInfo NormalizedProject(const ProjectInfo& p);

// One line of profile text for an entry and back: backslash, line breaks and
// tabs are written as \\, \n, \r and \t so that any text survives a save.
std::string EscapeProfileText(const std::string& text);
std::string UnescapeProfileText(const std::string& text);

}  // namespace velmora
