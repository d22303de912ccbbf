// Saving and reading files safely: what may be written and read, what a save
// keeps (links, owner, mode), what it leaves after a failure or a signal.
#include <gtest/gtest.h>

#include "test_folder.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <sched.h>
#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include "common/errors.h"
#include "common/file_probe.h"
#include "common/file_stamp.h"
#include "common/regular_file_reader.h"
#include "common/safe_file.h"

using namespace velmora;
namespace fs = std::filesystem;

namespace {

constexpr uid_t kNobody = 65534;

class SafeFile : public ::testing::Test, protected velmora::test::TestFolder {
protected:
    void SetUp() override {
        fs::permissions(dir, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                 fs::perms::others_read | fs::perms::others_exec);
    }
    // Files a save leaves beside its target, besides the ones named.
    std::vector<std::string> stageFiles() const {
        std::vector<std::string> out;
        for (const auto& e : fs::recursive_directory_iterator(dir))
            if (e.path().filename().string().find(".velmora-") != std::string::npos) out.push_back(e.path().string());
        return out;
    }
    static std::string writeError(const std::string& p, const std::string& content) {
        try {
            SafeWriteFile(p, content);
        } catch (const FileError& e) {
            return e.what();
        }
        return "";
    }
};

struct stat statOf(const std::string& p) {
    struct stat st {};
    EXPECT_EQ(::lstat(p.c_str(), &st), 0) << p;
    return st;
}

bool makeSocket(const std::string& p) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    if (fd < 0 || p.size() >= sizeof addr.sun_path) return false;
    std::copy(p.begin(), p.end(), addr.sun_path);
    const bool ok = ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
    ::close(fd);  // the socket file stays
    return ok;
}

// Runs fn in a child process, as an ordinary user when we are root (so that
// permissions count); its message comes back through a pipe.
std::string inChildUnprivileged(const std::function<std::string()>& fn) {
    int p[2];
    if (::pipe(p) != 0) return "pipe failed";
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(p[0]);
        if (::geteuid() == 0 && (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)) ::_exit(3);
        const std::string m = fn();
        if (::write(p[1], m.data(), m.size()) < 0) ::_exit(4);
        ::_exit(0);
    }
    ::close(p[1]);
    std::string m;
    char buf[512];
    for (ssize_t n; (n = ::read(p[0], buf, sizeof buf)) > 0;) m.append(buf, static_cast<size_t>(n));
    ::close(p[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return "child failed";
    return m;
}

}  // namespace

// Every target that is not a regular file (or a new file in a folder that
// exists) is refused with its reason, and stays what it was.
TEST_F(SafeFile, RefusesEveryTargetThatIsNotARegularFile) {
    struct Case {
        const char* name;
        std::function<bool(const std::string&)> make;  // false: cannot be made here
        std::string reason;
        mode_t kind;  // what the target must still be afterwards (lstat), 0 for nothing
    };
    const std::string regular = write("plain.txt", "text");
    const Case cases[] = {
        {"folder", [](const std::string& p) { return fs::create_directory(p); }, ": it is a folder...", S_IFDIR},
        {"pipe", [](const std::string& p) { return ::mkfifo(p.c_str(), 0644) == 0; }, "it is a named pipe, not a regular file",
         S_IFIFO},
        {"socket", makeSocket, "it is a socket, not a regular file", S_IFSOCK},
        // A device node of our own: /dev/null itself is never a test target.
        {"device", [](const std::string& p) { return ::mknod(p.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0; },
         "it is a device, not a regular file", S_IFCHR},
        {"dangling", [&](const std::string& p) { return ::symlink(path("gone.vmi").c_str(), p.c_str()) == 0; },
         "which does not exist", S_IFLNK},
        {"loop", [&](const std::string& p) {
             return ::symlink((p + "2").c_str(), p.c_str()) == 0 && ::symlink(p.c_str(), (p + "2").c_str()) == 0;
         }, "leads round in a loop", S_IFLNK},
        {"no-folder/x.vmi", [](const std::string&) { return true; }, ": the folder does not exist...", 0},
        {"plain.txt/x.vmi", [](const std::string&) { return true; }, "a part of the path is not a folder", 0},
    };
    for (const Case& c : cases) {
        const std::string target = path(c.name);
        if (!c.make(target)) {
            std::cout << "[ skipped  ] " << c.name << ": cannot be made here (" << std::strerror(errno) << ")\n";
            continue;
        }
        const std::string m = writeError(target, "[Ambient]\nPressure=90\n");
        EXPECT_EQ(m.rfind("Unable to write to " + target + ": ", 0), 0u) << c.name << ": " << m;
        EXPECT_NE(m.find(c.reason), std::string::npos) << c.name << ": " << m;
        if (c.kind) {
            EXPECT_EQ(statOf(target).st_mode & S_IFMT, c.kind) << c.name;
        }
    }
    EXPECT_EQ(read(regular), "text");
    EXPECT_TRUE(stageFiles().empty());
}

TEST_F(SafeFile, SavesThroughSymbolicLinksAndKeepsThem) {
    fs::create_directories(dir / "real");
    const std::string target = write("real/job.vmi", "old");
    ASSERT_EQ(::symlink("real/job.vmi", path("near.vmi").c_str()), 0);      // relative
    ASSERT_EQ(::symlink(path("near.vmi").c_str(), path("far.vmi").c_str()), 0);  // a link to a link
    const ino_t before = statOf(target).st_ino;
    SafeWriteFile(path("far.vmi"), "new");
    EXPECT_EQ(read(target), "new");
    EXPECT_TRUE(S_ISLNK(statOf(path("near.vmi")).st_mode));
    EXPECT_TRUE(S_ISLNK(statOf(path("far.vmi")).st_mode));
    EXPECT_NE(statOf(target).st_ino, before) << "replaced beside the target, by rename";
    EXPECT_TRUE(stageFiles().empty());
}

TEST_F(SafeFile, HardLinksStayLinkedAndOwnerModeAndGroupStay) {
    const std::string a = write("a.vmi", "old content that is longer");
    ASSERT_EQ(::link(a.c_str(), path("b.vmi").c_str()), 0);
    ::chmod(a.c_str(), 0640);
    const ino_t ino = statOf(a).st_ino;
    SafeWriteFile(a, "new");
    EXPECT_EQ(read(path("b.vmi")), "new");
    EXPECT_EQ(statOf(a).st_ino, ino);
    EXPECT_EQ(statOf(a).st_nlink, 2u);
    EXPECT_EQ(statOf(a).st_mode & 07777, 0640u);

    const std::string c = write("c.vmi", "old");
    ::chmod(c.c_str(), 0604);
    SafeWriteFile(c, "new");
    EXPECT_EQ(statOf(c).st_mode & 07777, 0604u);
    EXPECT_EQ(read(c), "new");

    if (::geteuid() != 0) {
        std::cout << "[ skipped  ] owner and group of another user: needs root\n";
    } else {
        // Another owner: written in place, so the owner stays.
        const std::string d = write("d.vmi", "old");
        ASSERT_EQ(::chown(d.c_str(), kNobody, kNobody), 0);
        const ino_t dino = statOf(d).st_ino;
        SafeWriteFile(d, "new");
        EXPECT_EQ(read(d), "new");
        EXPECT_EQ(statOf(d).st_ino, dino);
        EXPECT_EQ(statOf(d).st_uid, kNobody);
        // Our own file of another group: replaced, the group kept.
        const std::string e = write("e.vmi", "old");
        ASSERT_EQ(::chown(e.c_str(), 0, kNobody), 0);
        SafeWriteFile(e, "new");
        EXPECT_EQ(statOf(e).st_gid, kNobody);
    }
    EXPECT_TRUE(stageFiles().empty());
}

TEST_F(SafeFile, NewFilesHonourTheUmask) {
    for (const mode_t mask : {022u, 077u, 027u}) {
        const mode_t old = ::umask(mask);
        const std::string p = path("new-" + std::to_string(mask) + ".vmi");
        SafeWriteFile(p, "x");
        ::umask(old);
        EXPECT_EQ(statOf(p).st_mode & 07777, 0666u & ~mask) << mask;
    }
}

TEST_F(SafeFile, ReadOnlyFilesAndFoldersAreNotWritten) {
    // The file's mode bits count for everyone, root included.
    const std::string ro = write("ro.vmi", "old");
    ::chmod(ro.c_str(), 0444);
    EXPECT_EQ(writeError(ro, "new"), "Unable to write to " + ro + ": the file is read-only...");
    EXPECT_EQ(read(ro), "old");

    fs::create_directories(dir / "locked");
    const std::string inside = write("locked/w.vmi", "old");
    ::chmod(inside.c_str(), 0666);
    ::chmod((dir / "locked").c_str(), 0555);
    const std::string fresh = path("locked/new.vmi");
    if (inChildUnprivileged([&] { return std::string(::access(dir.c_str(), X_OK) == 0 ? "yes" : "no"); }) != "yes")
        GTEST_SKIP() << "an ordinary user cannot reach " << dir << " (set TMPDIR to a shared folder)";
    EXPECT_EQ(inChildUnprivileged([&] { return writeError(fresh, "new"); }),
              "Unable to write to " + fresh + ": the folder is read-only...");
    EXPECT_FALSE(fs::exists(fresh));
    // A writable file in that folder is written in place, without a backup beside it.
    EXPECT_EQ(inChildUnprivileged([&] { return writeError(inside, "new"); }), "");
    EXPECT_EQ(read(inside), "new");
    EXPECT_TRUE(stageFiles().empty());
}

namespace {
int g_stagePipe = -1;
void blockInTheMiddle(const std::string& stage) {
    if (::write(g_stagePipe, stage.data(), stage.size()) < 0) ::_exit(5);
    ::close(g_stagePipe);
    for (;;) ::pause();
}
}  // namespace

// A save ended by a signal leaves the target as it was and no temporary file.
TEST_F(SafeFile, AnInterruptedSaveRemovesItsTemporaryFile) {
    struct Case {
        const char* name;
        int sig;
        bool exists, hardLinked;
    };
    const Case cases[] = {
        {"new file, SIGTERM", SIGTERM, false, false},
        {"replaced file, SIGINT", SIGINT, true, false},
        {"file saved in place, SIGHUP", SIGHUP, true, true},
    };
    const std::string big(1 << 20, 'x');
    for (const Case& c : cases) {
        const std::string target = path(std::string("t-") + std::to_string(c.sig) + ".vmi");
        if (c.exists) write(fs::path(target).filename().string(), "old");
        if (c.hardLinked) {
            ASSERT_EQ(::link(target.c_str(), (target + ".link").c_str()), 0);
        }
        int p[2];
        ASSERT_EQ(::pipe(p), 0);
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::close(p[0]);
            g_stagePipe = p[1];
            SetSafeWriteTestHook(blockInTheMiddle);
            try {
                SafeWriteFile(target, big);
            } catch (...) {
            }
            ::_exit(6);
        }
        ::close(p[1]);
        std::string stage;
        char buf[512];
        for (ssize_t n; (n = ::read(p[0], buf, sizeof buf)) > 0;) stage.append(buf, static_cast<size_t>(n));
        ::close(p[0]);
        ASSERT_FALSE(stage.empty()) << c.name;
        EXPECT_TRUE(fs::exists(stage)) << c.name;
        EXPECT_NE(fs::path(stage).filename().string().find(fs::path(target).filename().string() + ".velmora-"),
                  std::string::npos)
            << "named after its target: " << stage;
        ::kill(pid, c.sig);
        int status = 0;
        ::waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == c.sig) << c.name << " status " << status;
        EXPECT_FALSE(fs::exists(stage)) << c.name;
        if (c.exists) {
            EXPECT_EQ(read(target), "old") << c.name;
        } else {
            EXPECT_FALSE(fs::exists(target)) << c.name;
        }
    }
    EXPECT_TRUE(stageFiles().empty());
}

TEST_F(SafeFile, StampsTellAChangeOnDisk) {
    const std::string p = write("s.vmi", "one");
    const FileStamp first = GetFileStamp(p);
    EXPECT_TRUE(first.exists);
    EXPECT_EQ(first, GetFileStamp(p));
    SafeWriteFile(p, "two");  // same size, new file
    const FileStamp saved = GetFileStamp(p);
    EXPECT_NE(saved, first);
    std::ofstream(p, std::ios::binary | std::ios::app) << "!";  // changed in place by someone else
    EXPECT_NE(GetFileStamp(p), saved);
    EXPECT_FALSE(GetFileStamp(path("none.vmi")).exists);
}

// Reading refuses what is not a regular file before opening it (a named pipe
// would hang), and a file over the cap before reading it.
TEST_F(SafeFile, ReadsOnlyRegularFilesUpToTheCap) {
    constexpr size_t kCap = 1024 * 1024;
    const std::string ok = write("ok.vmi", "[Ambient]\n");
    EXPECT_EQ(ReadRegularFile(ok, kCap), "[Ambient]\n");
    ASSERT_EQ(::mkfifo(path("fifo.vmi").c_str(), 0644), 0);
    fs::create_directory(dir / "folder.vmi");
    ASSERT_EQ(::symlink(path("gone").c_str(), path("dangling.vmi").c_str()), 0);
    ASSERT_EQ(::symlink("/dev/null", path("devnull.vmi").c_str()), 0);
    {
        std::ofstream(path("huge.vmi"));
        fs::resize_file(path("huge.vmi"), 100u * 1024 * 1024);  // sparse: nothing is written
    }
    const std::pair<const char*, const char*> cases[] = {
        {"fifo.vmi", "named pipe"},   {"folder.vmi", "it is a folder"}, {"dangling.vmi", "does not exist"},
        {"devnull.vmi", "a device"},  {"huge.vmi", "too large (100 MB"}, {"none.vmi", "no such file"},
    };
    for (const auto& [name, reason] : cases) {
        try {
            ReadRegularFile(path(name), kCap);
            ADD_FAILURE() << name << " was read";
        } catch (const UnreadableFileError& e) {
            EXPECT_NE(std::string(e.what()).find(reason), std::string::npos) << name << ": " << e.what();
        }
    }
    EXPECT_FALSE(ReadRegularFileIfExists(path("none.vmi"), kCap).has_value());
    EXPECT_THROW(ReadRegularFileIfExists(path("dangling.vmi"), kCap), FileError);
}

// A full disk: the message says so and the file keeps its old content,
// whether it was being replaced or written in place. Runs on a small tmpfs in
// a mount namespace of a child process, which needs root.
TEST_F(SafeFile, AFullDiskIsNamedAndTheOldContentStays) {
    constexpr size_t kOld = 20 * 1024, kNew = 100 * 1024;
    const std::string disk = path("disk");
    fs::create_directory(disk);
    int p[2];
    ASSERT_EQ(::pipe(p), 0);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(p[0]);
        std::string report;
        if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=64k") != 0) {
            report = std::string("skip:") + std::strerror(errno);
        } else {
            const std::string old(kOld, 'o');
            for (const char* name : {"new.vmi", "replaced.vmi", "linked.vmi"}) {
                const std::string target = disk + "/" + name;
                if (std::string(name) != "new.vmi") std::ofstream(target, std::ios::binary) << old;
                if (std::string(name) == "linked.vmi") ::link(target.c_str(), (disk + "/other").c_str());
                report += std::string(name) + "|" + writeError(target, std::string(kNew, 'n')) + "|";
                report += (fs::exists(target) ? (read(target) == old ? "old" : "changed") : "none") + std::string("\n");
            }
            for (const auto& e : fs::directory_iterator(disk))
                if (e.path().filename().string().find(".velmora-") != std::string::npos) report += "left:" + e.path().string() + "\n";
        }
        if (::write(p[1], report.data(), report.size()) < 0) ::_exit(4);
        ::_exit(0);
    }
    ::close(p[1]);
    std::string report;
    char buf[512];
    for (ssize_t n; (n = ::read(p[0], buf, sizeof buf)) > 0;) report.append(buf, static_cast<size_t>(n));
    ::close(p[0]);
    ::waitpid(pid, nullptr, 0);
    if (report.rfind("skip:", 0) == 0) GTEST_SKIP() << "no small file system to fill here: " << report.substr(5);
    const std::string d = disk + "/";
    EXPECT_EQ(report, "new.vmi|Unable to write to " + d + "new.vmi: the disk is full...|none\n"
                      "replaced.vmi|Unable to write to " + d + "replaced.vmi: the disk is full...|old\n"
                      "linked.vmi|Unable to write to " + d + "linked.vmi: the disk is full...|old\n");
}
