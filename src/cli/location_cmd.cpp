// velmora-cli location: search the locations database by place name.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <ostream>

#include "cli.h"
#include "option_value.h"
#include "common/text_util.h"
#include "cli_units.h"
#include "common/json_text.h"
#include "common/errors.h"
#include "sitedata/location_text.h"
#include "sitedata/name_filter.h"
#include "sitedata/place_list.h"
#include "sitedata/regions_index.h"
#include "sitedata/result_namer.h"
#include "sitedata/wdb_file.h"
#include "units/number_text.h"

namespace velmora::cli {
namespace {

namespace fs = std::filesystem;

// Exit status when nothing matches, as grep has it.
constexpr int kNoMatch = 1;

// The shared files lie in "Common Files" beside the program's own folder.
std::string defaultLocationsDir() {
    // With an error_code, a failure to read the link does not throw. An empty path then makes the
    // files be looked up by their bare names, relative to the working directory.
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return {};
    // Two parent_path steps go from the program file to its folder and then to that folder's
    // parent; for example /a/bin/velmora-cli gives /a/Common Files.
    return (exe.parent_path().parent_path() / "Common Files").string();
}

struct Options {
    std::string name;
    std::string dir;
    bool json = false;
    UnitSystem units = UnitSystem::SI;
};

Options parse(const std::vector<std::string>& args) {
    Options o;
    // The default folder is set before the loop, so a later --locations-dir replaces it, and when
    // the option is repeated the last value wins.
    o.dir = defaultLocationsDir();
    std::vector<std::string> positional;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--json") o.json = true;
        else if (a == "--units") {
            o.units = ParseUnitsOption(TakeOptionValue(args, i, a));
        } else if (a == "--locations-dir") {
            o.dir = TakeOptionValue(args, i, a);
        } else if (a.rfind("--locations-dir=", 0) == 0) {
            // The prefix "--locations-dir=" is 16 characters long, so the value begins at index
            // 16.
            o.dir = a.substr(16);
            // The "=value" form gets the same check that TakeOptionValue applies, so a value that
            // looks like an option is refused here too.
            CheckOptionValue("--locations-dir", o.dir);
        }
        else if (a.size() > 1 && a[0] == '-') throw UsageError{"unknown option '" + a + "' for location"};
        else positional.push_back(a);
    }
    // A lone "-" is positional, because options must be longer than one character.
    if (positional.size() != 1) throw UsageError{"location needs exactly one NAME (try --help)"};
    o.name = positional[0];
    // An empty argument ("") passes the count check above, so it needs this separate refusal.
    if (o.name.empty()) throw UsageError{"location needs a NAME to search for (part of a place name)"};
    return o;
}

struct Found {
    Location loc;
    std::string database, region;
};

std::string jnum(double v) { return JsonNumber(v, 7); }

void writeJson(std::ostream& out, const std::vector<Found>& found) {
    out << "[";
    for (size_t i = 0; i < found.size(); ++i) {
        const Found& f = found[i];
        const Location& l = f.loc;
        // Objects are separated by ",\n ", and none follows the last one. An empty result prints
        // "[]", and a non-empty one closes on its own line. All values are written in SI whatever
        // --units says.
        out << (i ? ",\n " : "\n ") << "{\"name\": " << JsonString(l.Name) << ", \"database\": " << JsonString(f.database)
            << ", \"region\": " << JsonString(f.region) << ", \"latitude\": " << jnum(l.Latitude)
            << ", \"longitude\": " << jnum(l.Longitude) << ", \"time_zone\": " << jnum(l.TimeZone)
            << ", \"altitude_m\": " << jnum(l.Altitude) << ", \"cooling_db_C\": " << jnum(l.CoolingDB)
            << ", \"cooling_wb_C\": " << jnum(l.CoolingWB) << ", \"heating_db_C\": " << jnum(l.HeatingDB)
            << ", \"wind_speed_m_s\": " << jnum(l.WindSpeed) << ", \"max_db_C\": " << jnum(l.MaxDB)
            << ", \"min_db_C\": " << jnum(l.MinDB) << ", \"daily_range_K\": " << jnum(l.DailyRange) << "}";
    }
    out << (found.empty() ? "]\n" : "\n]\n");
}

// Characters on screen of UTF-8 text (every byte that does not continue one).
size_t width(const std::string& s) {
    // Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx). For example "°C" is three
    // bytes but two characters, which keeps the columns aligned.
    return static_cast<size_t>(std::count_if(s.begin(), s.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

std::string number(const char* format, double v) {
    // A NaN or infinite value prints as kNoValueText instead of a formatted number.
    return std::isfinite(v) ? FormatFloat(format, v) : std::string(kNoValueText);
}

void writeTable(std::ostream& out, const std::vector<Found>& found, UnitSystem u) {
    const std::string deg = QuantityLabel(u, utTemperature, 0, "°C");
    std::vector<std::vector<std::string>> rows{{"Place", "Database", "Region",
                                                "Altitude " + QuantityLabel(u, utAltitude, 0, "m"),
                                                "Cooling db/wb " + deg, "Heating " + deg}};
    auto t = [&](double v) { return ShowQuantity(u, utTemperature, 0, v, "", "").value; };
    bool design = false;
    for (const Found& f : found) {
        const Location& l = f.loc;
        // The cooling cell is "db/wb" when either value is finite, with the missing one shown as
        // kNoValueText. When neither value is finite, the cell is a single kNoValueText.
        const std::string cooling = std::isfinite(l.CoolingDB) || std::isfinite(l.CoolingWB)
                                        ? number("%0.1f", t(l.CoolingDB)) + "/" + number("%0.1f", t(l.CoolingWB))
                                        : std::string(kNoValueText);
        rows.push_back({EscapeControls(l.Name), EscapeControls(f.database), EscapeControls(f.region),
                        number("%0.0f", ShowQuantity(u, utAltitude, 0, l.Altitude, "", "").value), cooling,
                        number("%0.1f", t(l.HeatingDB))});
        // Remembers whether any listed place has design values, so the note on typical-year
        // statistics is printed at most once and only when it applies.
        design = design || l.HasDesignValues();
    }
    // Columns 0 to 2 are padded on the right. The numeric columns are padded on the left, so
    // values of the same format line up at the decimal point.
    const size_t textColumns = 3;  // left-aligned; the numbers are right-aligned
    std::vector<size_t> widths(rows[0].size(), 0);
    for (const auto& r : rows)
        for (size_t c = 0; c < r.size(); ++c) widths[c] = std::max(widths[c], width(r[c]));
    for (const auto& r : rows) {
        std::string line;
        for (size_t c = 0; c < r.size(); ++c) {
            // This cannot underflow: each width is the maximum over all rows, so it is never
            // smaller than this cell's width.
            const std::string pad(widths[c] - width(r[c]), ' ');
            if (c) line += "  ";
            line += c < textColumns ? r[c] + pad : pad + r[c];
        }
        while (!line.empty() && line.back() == ' ') line.pop_back();
        out << line << "\n";
    }
    out << "\n" << found.size() << (found.size() == 1 ? " place" : " places") << "\n";
    if (design)
        out << "Design values are statistics of one typical year (NREL TMY3), not multi-year design conditions.\n";
}

}  // namespace

int RunLocation(const std::vector<std::string>& args, std::istream&, std::ostream& out, std::ostream& err) {
    const Options o = parse(args);
    const fs::path dir(o.dir);
    const std::string indexPath = (dir / RegionsIndex::kFileName).string();
    const std::string allPath = (dir / RegionsIndex::DatabaseFileName(RegionsIndex::kAll)).string();
    std::error_code ec;
    // With the error_code, an unreadable folder counts as missing instead of throwing.
    if (!fs::exists(indexPath, ec) || !fs::exists(allPath, ec))
        throw FileError("no locations database in " + o.dir + ": " +
                        (fs::exists(indexPath, ec) ? allPath : indexPath) +
                        " is missing (name the folder with --locations-dir)");
    const RegionsIndex index = RegionsIndex::FromFile(indexPath);
    const std::string all(RegionsIndex::kAll);
    WdbFile file(allPath);
    PlaceList places;
    places.Fill(index, all, all, file);
    const NameFilter filter(places.Names());

    ResultNamer namer;
    std::vector<Found> found;
    // Matches gives indices into places, and Entries() turns each index into the record number
    // read from the file.
    for (const int32_t i : filter.Matches(o.name)) {
        Found f{file.ReadRecord(places.Entries()[i].Rec.Record), {}, {}};
        // The database and region names come from the record's codes, through namer, after the
        // record has been read.
        f.database = namer.DatabaseName(index, all, f.loc.DatabaseCode);
        f.region = namer.RegionName(index, f.database, all, f.loc.RegionCode);
        found.push_back(std::move(f));
    }
    // With --json an empty result still writes "[]" to out. The table is skipped when empty, and
    // in both cases the message on err and exit status 1 follow.
    if (o.json) writeJson(out, found);
    else if (!found.empty()) writeTable(out, found, o.units);
    if (found.empty()) {
        err << "velmora-cli: no place name contains \"" << EscapeControls(o.name) << "\"\n";
        return kNoMatch;
    }
    return 0;
}

}  // namespace velmora::cli
