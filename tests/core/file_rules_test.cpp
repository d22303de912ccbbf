// The rules every writer and reader shares: creating only a new file,
// planted links, stray temporaries, and the data files that must not be
// taken when they are of the wrong kind, damaged or impossible.
#include <gtest/gtest.h>

#include "test_folder.h"
#include "weather_fixture.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "calc/pipe_table.h"
#include "common/errors.h"
#include "common/regular_file_reader.h"
#include "common/safe_file.h"
#include "psy/psx_file.h"
#include "refrig/refrig_lib.h"
#include "sitedata/epw_reader.h"
#include "sitedata/location.h"
#include "sitedata/wdb_file.h"

using namespace velmora;
namespace fs = std::filesystem;

namespace {
class FileRules : public ::testing::Test, protected velmora::test::TestFolder {};

std::string messageOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const VelmoraError& e) {
        return e.what();
    }
    return "(accepted)";
}
}  // namespace

TEST_F(FileRules, CreateRefusesWhatIsThereAndWritesWhatIsNot) {
    const std::string fresh = path("new.vmi");
    SafeCreateFile(fresh, "one");
    EXPECT_EQ(read(fresh), "one");
    EXPECT_NE(messageOf([&] { SafeCreateFile(fresh, "two"); }).find("already exists"), std::string::npos);
    EXPECT_EQ(read(fresh), "one");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

// A link another user left in a sticky world-writable folder is not followed
// (the test makes one as root; otherwise it cannot and is skipped).
TEST_F(FileRules, PlantedLinkInAStickyFolderIsNotFollowed) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to plant a link owned by another user";
    const std::string shared = path("sticky");
    fs::create_directory(shared);
    ::chmod(shared.c_str(), 01777);
    const std::string victim = write("victim.txt", "root only\n");
    const std::string link = shared + "/evil.vmi";
    ASSERT_EQ(::symlink(victim.c_str(), link.c_str()), 0);
    constexpr uid_t kOtherUser = 4242;
    ASSERT_EQ(::lchown(link.c_str(), kOtherUser, kOtherUser), 0);
    EXPECT_NE(messageOf([&] { SafeWriteFile(link, "replaced"); }).find("symbolic link another user left"),
              std::string::npos);
    EXPECT_EQ(read(victim), "root only\n");
    // The user's own link in the same folder is followed as before.
    const std::string mine = shared + "/mine.vmi";
    ASSERT_EQ(::symlink(victim.c_str(), mine.c_str()), 0);
    SafeWriteFile(mine, "mine");
    EXPECT_EQ(read(victim), "mine");
}

// The temporaries of saves that were killed go with the next save; one a
// running save holds (locked) stays, and so do other names.
TEST_F(FileRules, NextSaveRemovesStrayTemporaries) {
    const std::string target = write("job.vmi", "old");
    const std::string stray = write("job.vmi.velmora-save-abc123", "half a file");
    const std::string other = write("job.vmi.velmora-save-toolong1", "not ours");
    const std::string held = write("job.vmi.velmora-save-zzz999", "being written");
    const int fd = ::open(held.c_str(), O_RDONLY);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::flock(fd, LOCK_EX), 0);
    SafeWriteFile(target, "new");
    EXPECT_EQ(read(target), "new");
    EXPECT_FALSE(fs::exists(stray));
    EXPECT_TRUE(fs::exists(other));
    EXPECT_TRUE(fs::exists(held));
    ::close(fd);
}

// Readers never wait on a pipe and never take a file of the wrong kind.
TEST_F(FileRules, ReadersRefusePipesAndWrongKinds) {
    const std::string fifo = path("pipe");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    EXPECT_THROW(ReadPsxFile(fifo), FileError);
    EXPECT_THROW(WdbFile{fifo}, FileError);
    EXPECT_THROW(PipeTable::Load(fifo), FileError);

    const std::string spec = write("job.vmi", "[Ambient]\nPressure=101.325\n[Coil]\nBF=0.15\n");
    EXPECT_NE(messageOf([&] { PipeTable::Load(spec); }).find("is not a pipe table"), std::string::npos);
    const RefrigLib wrongKind(spec);
    EXPECT_NE(wrongKind.DataFileStatus().find("not a refrigerant data file"), std::string::npos);
    EXPECT_TRUE(wrongKind.RefrigNames().empty());
    EXPECT_NE(messageOf([&] { PipeTable::Load(write("mf.ini", "[DN15]\nmf=nan\n")); }).find("mf"),
              std::string::npos);
}

// A bad constant of a refrigerant leaves that refrigerant out and names the
// entry; it never borrows the built-in R22's.
TEST_F(FileRules, RefrigerantConstantsMustBeNumbersInRange) {
    for (const char* tcrit : {"nan", "71,3441", "1e308", "hot"}) {
        const RefrigLib lib(write("bad.rdf", std::string("[R410A]\nTCrit=") + tcrit + "\n"));
        EXPECT_FALSE(lib.Contains("R410A")) << tcrit;
        EXPECT_NE(lib.DataFileStatus().find("TCrit"), std::string::npos) << lib.DataFileStatus();
    }
}

// A database of empty records, or one beyond the cap, is refused.
TEST_F(FileRules, LocationDatabasesOfEmptyRecordsOrTooLargeAreRefused) {
    const std::string zeros = write("zeros.wdb", std::string(kLocationRecordSize * 3, '\0'));
    WdbFile file(zeros);
    EXPECT_NE(messageOf([&] { file.ReadAll(); }).find("empty"), std::string::npos);
    const std::string huge = path("huge.wdb");
    fs::resize_file(write("huge.wdb", ""), (kMaxWdbBytes / kLocationRecordSize + 1) * kLocationRecordSize);
    EXPECT_NE(messageOf([&] { WdbFile{huge}; }).find("too large"), std::string::npos);
}

// A .psx record must be one state: its properties those of its dry bulb and
// wet bulb at its pressure.
TEST_F(FileRules, PsxRecordsInconsistentInThemselvesAreRefused) {
    AirStateRec good;
    SetState(good, 101.325, 25, 17, 0);
    EXPECT_NO_THROW(DecodePsx(EncodePsx(good)));
    const auto tampered = [&](auto change) {
        AirStateRec r = good;
        change(r);
        return messageOf([&] { DecodePsx(EncodePsx(r)); });
    };
    EXPECT_NE(tampered([](AirStateRec& r) { r.rh = 0.99; }).find("not consistent"), std::string::npos);
    EXPECT_NE(tampered([](AirStateRec& r) { r.wa = 0.1; }).find("not consistent"), std::string::npos);
    EXPECT_NE(tampered([](AirStateRec& r) { r.rh = -0.0; }).find("not consistent"), std::string::npos);
}

// A weather year beyond saturation, or with its fields shifted by a decimal
// comma, or with a value outside its field's range, is refused at its line.
TEST_F(FileRules, ImpossibleWeatherYearsAreRefusedAtTheirLine) {
    using namespace velmora::testing;
    const auto hours = FixtureHours();
    EXPECT_NO_THROW(ParseEpw(EpwText(hours), "ok.epw"));
    auto wet = hours;
    wet[5].dewPoint = wet[5].dryBulb + 1;
    const std::string line = "line " + std::to_string(kFirstRowLine + 5);
    const std::string beyond = messageOf([&] { ParseEpw(EpwText(wet), "wet.epw"); });
    EXPECT_NE(beyond.find("above the dry bulb"), std::string::npos) << beyond;
    EXPECT_NE(beyond.find(line), std::string::npos) << beyond;

    std::string text = EpwText(hours);
    const size_t row = text.find("\r\n1999,") + 2;
    const size_t dry = text.find(",60,", row);
    std::string comma = text;
    comma.replace(text.find('.', dry), 1, ",");  // a decimal comma in the first row
    EXPECT_NE(messageOf([&] { ParseEpw(comma, "comma.epw"); }).find("fields"), std::string::npos);
    std::string wind = text;
    wind.replace(wind.find(",3.5,", row), 5, ",500,");
    EXPECT_NE(messageOf([&] { ParseEpw(wind, "wind.epw"); }).find("wind"), std::string::npos);
}
