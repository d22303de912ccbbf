#pragma once
// The clipboard texts of the tool windows: the table as comma-separated
// lines, and the table as an XML document (the tool windows' generic form
// and the moist air state tool's own). Every text is escaped, so any item
// name or unit gives a well-formed document.
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

// A cell as CSV: in double quotes (inner ones doubled) when it holds a blank,
// a control character, a comma or a double quote.
std::string CsvCell(std::string_view cell);
// Every row, its cells joined by commas, each line ended by CR LF.
std::string TableToCsv(const std::vector<std::vector<std::string>>& rows);

// & < > " ' as entities; characters XML cannot carry (control characters
// other than tab, LF and CR) are dropped.
std::string XmlEscape(std::string_view text);
// An element name from a caption: blanks become "_", as does every character
// a name cannot hold; a name that cannot start with its first character gets
// a leading "_".
std::string XmlName(std::string_view text);

struct XmlTableRow {
    std::string caption, value, units;
};
// The tool windows' "Copy to XML": the root element named after rootText
// (the item name), one element per row named after its caption.
std::string TableToXml(std::string_view rootText, const std::vector<XmlTableRow>& rows);

struct AirStateXmlItem {
    std::string code, caption, units, value;
};
// The moist air state tool's XML: the "airstate" document with one item per
// property.
std::string AirStateXml(std::string_view name, const std::vector<AirStateXmlItem>& items);

}  // namespace velmora
