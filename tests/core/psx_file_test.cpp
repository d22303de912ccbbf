// Moist air state files: 120 bytes, little-endian, read into a new record,
// refused when the size or a value is wrong, written safely.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>

#include "common/errors.h"
#include "psy/psx_file.h"

using namespace velmora;
namespace fs = std::filesystem;

namespace {

// Builds the known-good record the other tests start from: mode 0 at 101.325 kPa with 25 and 17 as
// its two given values. The status is not checked here.
AirStateRec sample() {
    AirStateRec r;
    SetState(r, 101.325, 25, 17, 0);
    return r;
}

// A directory for one test, named from the process id and the current test's name, so tests and
// concurrent runs do not share files.
struct TempDir {
    fs::path path;
    TempDir() {
        path = fs::temp_directory_path() / ("velmora-psx-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears anything left under the same name first, because the tests count the directory's
        // entries and expect exactly one.
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~TempDir() {
        std::error_code ec;
        // Gives the owner full rights on the directory so remove_all can enter and empty it. The
        // error_code forms keep the destructor from throwing.
        fs::permissions(path, fs::perms::owner_all, ec);
        fs::remove_all(path, ec);
    }
    std::string file(const char* name) const { return (path / name).string(); }
};

// Reads the whole file as raw bytes. A file that cannot be opened gives an empty string.
std::string readAll(const std::string& p) {
    std::ifstream f(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
}

// Writes the bytes exactly as given, with no size check, so tests can plant files that are too
// short or too long.
void writeAll(const std::string& p, const std::string& bytes) {
    std::ofstream f(p, std::ios::binary);
    f << bytes;
}

}  // namespace

// The encoding is fifteen 8-byte little-endian doubles in field order: pa at offset 0, db at 8,
// and zm in the last slot at 112.
TEST(PsxFile, LittleEndianRecordInFieldOrder) {
    AirStateRec r;
    r.pa = 101.325;
    r.db = 25;
    r.zm = -1.5;
    const std::string b = EncodePsx(r);
    ASSERT_EQ(b.size(), 120u);
    // 101.325 = 0x405954CCCCCCCCCD; 25 = 0x4039000000000000; -1.5 = 0xBFF8000000000000
    EXPECT_EQ(b.substr(0, 8), std::string("\xCD\xCC\xCC\xCC\xCC\x54\x59\x40", 8));
    EXPECT_EQ(b.substr(8, 8), std::string("\x00\x00\x00\x00\x00\x00\x39\x40", 8));
    EXPECT_EQ(b.substr(112, 8), std::string("\x00\x00\x00\x00\x00\x00\xF8\xBF", 8));
}

TEST(PsxFile, RoundTripIsBitForBit) {
    TempDir d;
    const AirStateRec s = sample();
    const std::string p = d.file("state.psx");
    WritePsxFile(p, s);
    EXPECT_EQ(fs::file_size(p), 120u);
    const AirStateRec back = ReadPsxFile(p);
    // Compares raw memory, so a difference in even the last bit of any double fails.
    EXPECT_EQ(std::memcmp(&back, &s, sizeof s), 0);
    EXPECT_EQ(readAll(p), EncodePsx(s));
    // Nothing else is left beside the file.
    EXPECT_EQ(std::distance(fs::directory_iterator(d.path), fs::directory_iterator()), 1);
}

// Every case must throw FileError, and its message must contain the reason fragment. Both NaN and
// infinity are reported as "not a number", and a zero pressure is refused like an out-of-range
// one.
TEST(PsxFile, RefusesWrongSizesAndValues) {
    const std::string good = EncodePsx(sample());
    // Starts from the valid sample and changes one field before encoding, so each case is wrong in
    // exactly one way.
    auto with = [&](auto change) {
        AirStateRec r = sample();
        change(r);
        return EncodePsx(r);
    };
    struct Case {
        std::string bytes;
        const char* reason;
    };
    const Case cases[] = {
        {"", "holds exactly 120 bytes; this one has 0..."},
        {good.substr(0, 119), "this one has 119..."},
        {good + "x", "this one has 121..."},
        {with([](AirStateRec& r) { r.wb = std::nan(""); }), "not a number"},
        {with([](AirStateRec& r) { r.zm = std::numeric_limits<double>::infinity(); }), "not a number"},
        {with([](AirStateRec& r) { r.pa = 200; }), "The pressure 200.000 kPa is outside 60 to 130 kPa..."},
        {with([](AirStateRec& r) { r.pa = 0; }), "outside 60 to 130 kPa"},
        {with([](AirStateRec& r) { r.db = 120; }), "Dry bulb too high..."},
        {with([](AirStateRec& r) { r.wb = 30; }), "Wet Bulb > Dry Bulb °C..."},
        {with([](AirStateRec& r) { r.rh = 2; }), "High Relative Humidity..."},
        {std::string(120, '\0'), "outside 60 to 130 kPa"},
    };
    // Returning normally counts as a failure. Any exception other than FileError escapes and fails
    // the whole test.
    for (const Case& c : cases) {
        try {
            DecodePsx(c.bytes);
            ADD_FAILURE() << "accepted: " << c.reason;
        } catch (const FileError& e) {
            // The reason only has to appear somewhere in the message, not match it whole.
            EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
        }
    }
}

// A 7-byte file, a file 1000 bytes too long, a missing file and a directory must each fail. rfind
// at position 0 checks that the message starts with "Error reading file " followed by the path.
TEST(PsxFile, ReadErrorsNameTheFile) {
    TempDir d;
    const std::string shortFile = d.file("short.psx"), longFile = d.file("long.psx");
    writeAll(shortFile, EncodePsx(sample()).substr(0, 7));
    writeAll(longFile, EncodePsx(sample()) + std::string(1000, 'x'));
    for (const std::string& p : {shortFile, longFile, d.file("missing.psx"), d.path.string()}) {
        try {
            ReadPsxFile(p);
            ADD_FAILURE() << p;
        } catch (const FileError& e) {
            EXPECT_EQ(std::string(e.what()).rfind("Error reading file " + p, 0), 0u) << e.what();
        }
    }
}

TEST(PsxFile, FailedWriteLeavesTheOldFile) {
    TempDir d;
    const std::string p = d.file("kept.psx");
    const std::string before = EncodePsx(sample());
    writeAll(p, before);
    // Making the existing file owner-read-only forces the replacement write to fail.
    fs::permissions(p, fs::perms::owner_read);
    AirStateRec other;
    SetState(other, 101.325, 30, 17, 0);
    EXPECT_THROW(WritePsxFile(p, other), FileError);
    EXPECT_EQ(readAll(p), before);
    EXPECT_THROW(WritePsxFile(d.file("no/such/folder/x.psx"), other), FileError);
    EXPECT_THROW(WritePsxFile(d.path.string(), other), FileError);
    fs::permissions(p, fs::perms::owner_read | fs::perms::owner_write);
    WritePsxFile(p, other);
    // A dry bulb of 30 tells the new record apart from the sample's 25.
    EXPECT_EQ(ReadPsxFile(p).db, 30);
    // Only kept.psx remains, so none of the failed or successful writes left a side file behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(d.path), fs::directory_iterator()), 1);
}
