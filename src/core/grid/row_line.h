#pragma once
// The entry grid's row definition lines: "caption;format;units;editor;low;
// high;increment" (or "caption;enum;units;item;item;...") split into the
// row's cells and its field descriptor.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "grid/field_desc.h"

namespace velmora {

// Fields of a line split at delim, each trimmed of blanks; lines with fewer
// than 4 fields are padded with empty fields to 6.
std::vector<std::string> SplitRowLine(std::string_view line, char delim);

struct ParsedRow {
    std::vector<std::string> Cells;  // column 0 caption, 1 value, 2 units, then the hidden fields
    std::unique_ptr<FieldDesc> Field;
    std::string Error;               // "Error initialising " + caption when the line did not parse
};

// A data row: its descriptor, and its cells with the value cell holding the
// row's initial value. A line that does not parse becomes a text row and
// carries the error message.
ParsedRow ParseRowLine(std::string_view line, char delim);
// The heading row: its fields as the cells, a text descriptor.
ParsedRow ParseHeadingLine(std::string_view line, char delim);

}  // namespace velmora
