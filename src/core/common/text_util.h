#pragma once
// Small text helpers shared by the core.
#include <string>
#include <string_view>

namespace velmora {

bool EqualsIgnoreCase(std::string_view a, std::string_view b);
bool LessIgnoreCase(std::string_view a, std::string_view b);
std::string Trim(std::string_view s);

// Text from a file or a command line made safe to print on a terminal:
// control characters (escape sequences, carriage returns, NULs) are written
// as "\xNN"; everything else, UTF-8 included, stays.
std::string EscapeControls(std::string_view s);

// A CSV field: quoted (its quotes doubled) when it holds a comma, a quote or
// a line break; control characters escaped as above.
std::string CsvField(std::string_view s);

}  // namespace velmora
