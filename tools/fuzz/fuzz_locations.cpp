// libFuzzer target: any bytes as a locations record file (".wdb") and as a
// locations index ("Regions.idx"), through every reader the picker and the
// command line use, and as the existing files of a user's database that a
// place is saved into. Every path must end in a result or a VelmoraError.
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "common/errors.h"
#include "sitedata/location_text.h"
#include "sitedata/name_filter.h"
#include "sitedata/place_list.h"
#include "sitedata/regions_index.h"
#include "sitedata/result_namer.h"
#include "sitedata/user_locations.h"
#include "sitedata/wdb_file.h"
#include "sitedata/win1252.h"

using namespace velmora;
namespace fs = std::filesystem;

namespace {

// Bounds that keep one run short on large inputs.
constexpr int32_t kMaxRecordsShown = 64;
constexpr size_t kMaxRegionsFilled = 16;
constexpr int kSaveOneIn = 4;

// A folder of its own for each run, removed at the end of the run (libFuzzer
// may leave without running exit handlers).
class WorkDir {
public:
    WorkDir() {
        char name[] = "/tmp/fuzz-locations-XXXXXX";
        const char* made = ::mkdtemp(name);
        if (!made) std::abort();
        path_ = made;
    }
    ~WorkDir() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

void writeFile(const fs::path& p, const std::string& bytes) { std::ofstream(p, std::ios::binary) << bytes; }

template <class F>
void guarded(F f) {
    try {
        f();
    } catch (const VelmoraError&) {
    }
}

void texts(const Location& loc) {
    for (const auto& row : DetailRows(loc)) (void)row;
    (void)LatitudeText(loc.Latitude);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const WorkDir work;
    const fs::path& dir = work.path();
    const std::string wdbPath = (dir / "+All.wdb").string();
    writeFile(wdbPath, bytes);
    writeFile(dir / "Regions.idx", bytes);

    // The text helpers on raw input.
    (void)Win1252ToUtf8(bytes);
    (void)Utf8ToWin1252(bytes);
    (void)FoldCaseUtf8(bytes);
    (void)SplitCommaText(bytes);
    (void)SplitResultText(bytes);

    // As a record file, alone.
    guarded([&] {
        WdbFile f(wdbPath);
        for (int32_t n = -1; n <= std::min(f.RecordCount(), kMaxRecordsShown); ++n)
            guarded([&] { texts(f.ReadRecord(n)); });
        guarded([&] { f.ScanHeaders([](int32_t, int32_t, int32_t, const std::string&) {}); });
        guarded([&] { (void)f.ReadAll(); });
    });

    // As an index, and with itself as the record file of every database.
    guarded([&] {
        const RegionsIndex index = RegionsIndex::FromFile((dir / "Regions.idx").string());
        ResultNamer namer;
        WdbFile f;
        guarded([&] { f.Open(wdbPath); });
        for (const auto& db : index.Databases()) {
            (void)RegionsIndex::DatabaseFileName(db.Name);
            size_t filled = 0;
            for (const auto& region : db.Regions) {
                (void)index.RegionName(db.Name, region.Code);
                if (!f.IsOpen() || filled++ >= kMaxRegionsFilled) continue;
                guarded([&] {
                    PlaceList list;
                    list.Fill(index, db.Name, region.Name, f);
                    list.SortByName();
                    (void)list.IndexOf(region.Name);
                    const NameFilter filter(list.Names());
                    (void)filter.Matches(region.Name);
                    (void)filter.Matches(bytes.substr(0, 3));
                    int32_t shown = 0;
                    for (const auto& e : list.Entries()) {
                        if (shown++ >= kMaxRecordsShown) break;
                        const Location loc = f.ReadRecord(e.Rec.Record);
                        (void)namer.ResultText(index, db.Name, region.Name, loc);
                        (void)namer.ResultText(index, RegionsIndex::kAll, RegionsIndex::kAll, loc);
                    }
                });
            }
        }
    });

    // As the existing files of a user's database that a place is saved into;
    // only for some inputs, as every save waits for the disk.
    if (size == 0 || data[0] % kSaveOneIn != 0) return 0;
    const fs::path user = dir / "user";
    std::error_code ec;
    fs::create_directories(user, ec);
    writeFile(user / "Regions.idx", bytes);
    writeFile(user / "User.wdb", bytes);
    guarded([&] {
        Location loc;
        loc.Name = Win1252ToUtf8(bytes.substr(0, 31));
        UserLocations(user.string()).SavePlace("User", "Region", loc);
        WdbFile back(user / "User.wdb");
        (void)back.ReadAll();
    });
    return 0;
}
