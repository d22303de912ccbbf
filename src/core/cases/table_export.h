#pragma once
// Tables of cells as the clipboard and a spreadsheet take them.
#include <string>
#include <vector>

namespace velmora {

// Cells joined by tabs, each line ended by LF; a tab or line break inside a
// cell becomes a blank, so that every line keeps its columns.
std::string TableToTsv(const std::vector<std::vector<std::string>>& rows);

// The cells as aligned columns for a terminal: the first column left-aligned,
// the others right-aligned, two blanks apart.
std::string TableToAlignedText(const std::vector<std::vector<std::string>>& rows);

}  // namespace velmora
