// Location records and ".wdb" files: the byte layout, Windows-1252 names,
// and damaged, short, empty and missing files.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "common/errors.h"
#include "sitedata/wdb_file.h"
#include "sitedata/win1252.h"
#include "sitedata_fixture.h"

using namespace velmora;
using namespace sitedata_test;

namespace {

// Little-endian, low byte first, whatever the host's byte order, so the test fixes the file layout
// by itself.
void putU32(std::string& r, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) r[at + i] = static_cast<char>(v >> (8 * i));
}

// memcpy takes the float's bit pattern without aliasing casts; it is then stored like any 32-bit
// value.
void putFloat(std::string& r, size_t at, float v) {
    uint32_t u;
    std::memcpy(&u, &v, 4);
    putU32(r, at, u);
}

// A record built byte by byte from the format table, independent of the encoder.
std::string rawRecord(int32_t db, int32_t region, const std::string& nameBytes, float first = 0) {
    // Layout: database code at 0, region code at 4, name length at 8, name bytes from 9 up to
    // offset 40, then eleven 4-byte floats from 40 to the record's end (40 + 44 = 84).
    std::string r(kLocationRecordSize, '\x5A');  // junk after the name must not matter
    putU32(r, 0, static_cast<uint32_t>(db));
    putU32(r, 4, static_cast<uint32_t>(region));
    r[8] = static_cast<char>(nameBytes.size());
    r.replace(9, nameBytes.size(), nameBytes);
    // The floats are first, first+1 and so on, so every field decodes to a value no other field
    // has.
    for (int i = 0; i < 11; ++i) putFloat(r, 40 + 4 * i, first + i);
    return r;
}

}  // namespace

TEST(SitedataRecords, DecodesTheFormatTableByteForByte) {
    TempDir t;
    // 0x01020304 checks byte order and -1 checks the sign; with first = 10 the fields read 10 to
    // 20 before two are overwritten.
    std::string r = rawRecord(0x01020304, -1, "Alice Springs", 10.0f);
    // Values are stored as float and read as double, so the expected latitude is -23.8f widened,
    // not -23.8. Offset 56 is the fifth float, CoolingDB.
    putFloat(r, 40, -23.8f);
    putFloat(r, 56, std::nanf(""));
    WdbFile f(t.write("a.wdb", r));
    ASSERT_EQ(f.RecordCount(), 1);
    const Location l = f.ReadRecord(0);
    EXPECT_EQ(l.DatabaseCode, 0x01020304);
    EXPECT_EQ(l.RegionCode, -1);
    EXPECT_EQ(l.Name, "Alice Springs");
    EXPECT_EQ(l.Latitude, static_cast<double>(-23.8f));
    EXPECT_EQ(l.Longitude, 11.0);
    EXPECT_EQ(l.TimeZone, 12.0);
    EXPECT_EQ(l.Altitude, 13.0);
    EXPECT_TRUE(std::isnan(l.CoolingDB));
    EXPECT_EQ(l.CoolingWB, 15.0);
    EXPECT_EQ(l.HeatingDB, 16.0);
    EXPECT_EQ(l.WindSpeed, 17.0);
    EXPECT_EQ(l.MaxDB, 18.0);
    EXPECT_EQ(l.MinDB, 19.0);
    EXPECT_EQ(l.DailyRange, 20.0);
    // A NaN cooling dry bulb is enough for the place to count as having no design values.
    EXPECT_FALSE(l.HasDesignValues());

    // The encoder writes the same layout back (name bytes after the name are zero).
    unsigned char out[kLocationRecordSize];
    // The comparisons skip bytes 56 to 59, the NaN, whose bit pattern is not checked; bytes 22 to
    // 39 after the 13 name bytes must be zero where the input had 0x5A.
    EncodeLocation(l, out);
    const std::string back(reinterpret_cast<char*>(out), kLocationRecordSize);
    EXPECT_EQ(back.substr(0, 9 + 13), r.substr(0, 9 + 13));
    EXPECT_EQ(back.substr(40, 16), r.substr(40, 16));
    EXPECT_EQ(back.substr(60), r.substr(60));
    EXPECT_EQ(back.substr(22, 18), std::string(18, '\0'));
}

TEST(SitedataRecords, Windows1252NamesBecomeUtf8AndBack) {
    struct Case { std::string bytes, utf8; };
    // Each case is read from a file as UTF-8 and converted back to the same bytes. 31 bytes is the
    // longest name a record holds, and an empty name must survive too.
    const Case cases[] = {
        {"Z\xFCrich", "Z\xC3\xBCrich"},                                  // ü
        {"\x80 \x8A\x9F\x9E", "\xE2\x82\xAC \xC5\xA0\xC5\xB8\xC5\xBE"},    // € Š Ÿ ž
        {"S\xE3o Tom\xE9", "S\xC3\xA3o Tom\xC3\xA9"},
        {"\x81\x9D", "\xC2\x81\xC2\x9D"},                                // undefined bytes survive
        {std::string(31, 'x'), std::string(31, 'x')},
        {"", ""},
    };
    TempDir t;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.utf8);
        // The same file name is rewritten for every case.
        WdbFile f(t.write("n.wdb", rawRecord(1, 1, c.bytes)));
        const Location l = f.ReadRecord(0);
        EXPECT_EQ(l.Name, c.utf8);
        EXPECT_EQ(Utf8ToWin1252(c.utf8), c.bytes);
        unsigned char out[kLocationRecordSize];
        EncodeLocation(l, out);
        // The encoder's length byte at 8 bounds the name bytes read from 9 on.
        EXPECT_EQ(std::string(reinterpret_cast<char*>(out + 9), out[8]), c.bytes);
    }
}

TEST(SitedataRecords, NamesARecordCannotHoldAreRefused) {
    // Refused: 32 characters; three-byte UTF-8 characters Windows-1252 has no byte for; a UTF-8
    // sequence cut short; an invalid UTF-8 pair; and 29 + 3 = 32 characters once converted.
    const std::string names[] = {std::string(32, 'x'), "\xE6\x97\xA5\xE6\x9C\xAC", "bad \xC3", "\xC0\xAF",
                                 std::string(29, 'a') + "\xC3\xA9\xC3\xA9\xC3\xA9"};
    for (const auto& n : names) {
        SCOPED_TRACE(n);
        unsigned char out[kLocationRecordSize];
        Location l;
        l.Name = n;
        EXPECT_THROW(EncodeLocation(l, out), ConversionError);
    }
    // 31 characters of which some take two bytes in UTF-8 but one in Windows-1252 fit.
    Location l;
    // The limit counts Windows-1252 bytes: 28 + 3 = 31 fits although the UTF-8 text is 34 bytes
    // long.
    l.Name = std::string(28, 'a') + "\xC3\xA9\xC3\xA9\xC3\xA9";
    unsigned char out[kLocationRecordSize];
    EXPECT_NO_THROW(EncodeLocation(l, out));
    EXPECT_EQ(out[8], 31);
}

TEST(SitedataRecords, DamagedFilesAreErrorsNamingFileAndRecord) {
    TempDir t;
    // Two good records make 168 bytes; the third record gets a name length of 32, one above the 31
    // a record can hold.
    const std::string good = records({place(1, 1, "A"), place(1, 2, "B")});
    std::string badName = good + rawRecord(1, 1, "C");
    badName[2 * kLocationRecordSize + 8] = 32;
    struct Case {
        const char* what;
        std::string bytes;
        const char* fragment;  // in the message
    };
    // The size is checked when the file is opened: 167 and 169 bytes are not multiples of 84, and
    // the message holds both the path and the byte count.
    const Case openCases[] = {
        {"one byte short", good.substr(0, good.size() - 1), "is not a whole number of 84-byte records"},
        {"one byte long", good + "x", "(169 bytes)"},
        {"shorter than a record", "abc", "(3 bytes)"},
    };
    for (const Case& c : openCases) {
        SCOPED_TRACE(c.what);
        const std::string p = t.write("bad.wdb", c.bytes);
        try {
            WdbFile f(p);
            ADD_FAILURE() << "opened";
        } catch (const FileError& e) {
            EXPECT_NE(std::string(e.what()).find(p), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.fragment), std::string::npos) << e.what();
        }
    }
    EXPECT_THROW(WdbFile(t.path("missing.wdb")), FileError);
    EXPECT_THROW(WdbFile(t.dir().string()), FileError);

    // Opening succeeds because the size is right; the bad name shows only when record 2 is read,
    // and the message counts records from 1.
    const std::string p = t.write("name.wdb", badName);
    WdbFile f(p);
    EXPECT_EQ(f.ReadRecord(1).Name, "B");
    try {
        f.ReadRecord(2);
        ADD_FAILURE() << "read";
    } catch (const FileError& e) {
        EXPECT_NE(std::string(e.what()).find(p + ", record 3 of 3: the name length 32"), std::string::npos) << e.what();
    }
    // A scan or a full read also reaches that record, so both fail instead of stopping short.
    EXPECT_THROW(f.ScanHeaders([](int32_t, int32_t, int32_t, const std::string&) {}), FileError);
    EXPECT_THROW(f.ReadAll(), FileError);
}

TEST(SitedataRecords, EmptyFileHasNoRecordsAndReadsOutsideTheFileFail) {
    TempDir t;
    WdbFile empty(t.write("e.wdb", ""));
    EXPECT_EQ(empty.RecordCount(), 0);
    // With no records even record 0 is out of range, and a scan makes no callback.
    EXPECT_THROW(empty.ReadRecord(0), FileError);
    int calls = 0;
    empty.ScanHeaders([&](int32_t, int32_t, int32_t, const std::string&) { ++calls; });
    EXPECT_EQ(calls, 0);

    WdbFile f(t.write("f.wdb", records({place(1, 1, "A"), place(1, 1, "B"), place(1, 1, "C")})));
    // Negative indexes and both int32_t extremes are errors, not wrapped or clamped.
    for (int32_t n : {-1, 3, INT32_MAX, INT32_MIN}) EXPECT_THROW(f.ReadRecord(n), FileError) << n;
    // A file cut short while open: the record is gone, the read says so.
    fs::resize_file(t.path("f.wdb"), kLocationRecordSize);
    EXPECT_EQ(f.ReadRecord(0).Name, "A");
    EXPECT_THROW(f.ReadRecord(2), FileError);
    EXPECT_THROW(f.ReadAll(), FileError);
    // After Close the file reports not open and any read fails.
    f.Close();
    EXPECT_FALSE(f.IsOpen());
    EXPECT_THROW(f.ReadRecord(0), FileError);
}

TEST(SitedataRecords, ScanReadsEveryRecordAcrossBlocks) {
    // More records than one block of the scan, so that block edges are crossed.
    std::vector<Location> many;
    // 9000 x 84 bytes spans several scan blocks. Each record's fields come from i (database i%7,
    // region i%13, name "P"+i); the last argument shows up as Altitude.
    for (int i = 0; i < 9000; ++i) many.push_back(place(i % 7, i % 13, "P" + std::to_string(i), i));
    TempDir t;
    WdbFile f(t.write("m.wdb", records(many)));
    int32_t expected = 0;
    // The callback gets the record number, database code, region code and name, once per record
    // and in file order; ASSERT_EQ stops at the first gap or repeat.
    f.ScanHeaders([&](int32_t n, int32_t db, int32_t region, const std::string& name) {
        ASSERT_EQ(n, expected);
        EXPECT_EQ(db, n % 7);
        EXPECT_EQ(region, n % 13);
        EXPECT_EQ(name, "P" + std::to_string(n));
        ++expected;
    });
    EXPECT_EQ(expected, 9000);
    const auto all = f.ReadAll();
    ASSERT_EQ(all.size(), 9000u);
    EXPECT_EQ(all[8999].Altitude, 8999.0);
    // A single read at a random index still works after the scan.
    EXPECT_EQ(f.ReadRecord(4096).Name, "P4096");
}
