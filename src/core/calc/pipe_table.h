#pragma once
// The pipe table "SteelPipe.ini": one section per pipe size, named as the
// size is listed (a nominal size in millimetres), in file order; "mf" is the
// largest water flow for the size in l/s; "nps" its inch designation (else
// the one that goes with the DN of the name). The table is read-only data of the
// installation, so it is read strictly: a file that is not a clean profile
// file is an error with the line that spoils it, never half a table.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

struct PipeSize {
    std::string name;                      // the section name, as listed
    std::optional<double> mf;              // l/s; none: listed but never chosen
    std::optional<double> insideDiameter;  // mm ("id"), when the table gives it
    std::string nps;                       // "1-1/2"; empty when unknown
};

class PipeTable {
public:
    static constexpr std::size_t kMaxFileBytes = 1 << 20;
    static constexpr std::size_t kMaxSizes = 1000;
    // The share of the flow a size's "mf" must exceed to be chosen.
    static constexpr double kFlowShare = 1 - 1.0 / 100;

    // Reads the table at path. A missing file is an empty table (no sizes to
    // list or choose); a file that cannot be read or is malformed throws
    // FileError naming the file and the line.
    static PipeTable Load(const std::string& path);
    // The same from the file's text; source names it in messages.
    static PipeTable Parse(std::string_view text, const std::string& source);

    const std::vector<PipeSize>& Sizes() const { return sizes_; }
    bool Empty() const { return sizes_.empty(); }

    // The size for a water flow mw (l/s), as an index into Sizes(): a size
    // whose "mf" equals mw exactly, else the one with the smallest "mf" above
    // 99 % of mw (the earlier on a tie), else the last size. None when the
    // table is empty.
    std::optional<std::size_t> Choose(double mw) const;

private:
    std::vector<PipeSize> sizes_;
};

}  // namespace velmora
