#include "common/file_lock.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include "common/errors.h"
#include "common/file_probe.h"

namespace velmora {
namespace {

constexpr int kPollMs = 20;

void sleepMs(int ms) {
    struct timespec ts {};
    ts.tv_sec = ms / 1000;
    ts.tv_nsec = static_cast<long>(ms % 1000) * 1000000L;
    while (::nanosleep(&ts, &ts) != 0 && errno == EINTR) {
    }
}

[[noreturn]] void fail(const std::string& path, const std::string& why) {
    throw FileError("Unable to lock " + path + ": " + why + "...");
}

}  // namespace

FileLock::FileLock(const std::string& path) {
    int waited = 0;
    while (true) {
        const FileProbe probe = ProbeFile(path);
        if (probe.kind == FileKind::Missing) return;
        if (probe.kind != FileKind::Regular) fail(path, FileKindProblem(probe));
        const int fd = ::open(probe.resolved.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd < 0) fail(path, ReadErrorReason(errno));
        struct stat held {};
        if (::fstat(fd, &held) != 0 || !S_ISREG(held.st_mode)) {
            ::close(fd);
            fail(path, "it is not a regular file");
        }
        while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            if (errno != EWOULDBLOCK && errno != EINTR) {
                ::close(fd);
                fail(path, ReadErrorReason(errno));
            }
            if (waited >= kWaitMs) {
                ::close(fd);
                fail(path, "another program has held it locked for " + std::to_string(kWaitMs / 1000) + " seconds");
            }
            sleepMs(kPollMs);
            waited += kPollMs;
        }
        // The holder before us may have saved by renaming a new file over
        // this one: then lock the file the path names now.
        struct stat now {};
        if (::stat(probe.resolved.c_str(), &now) == 0 && now.st_ino == held.st_ino && now.st_dev == held.st_dev) {
            fd_ = fd;
            return;
        }
        ::close(fd);
    }
}

FileLock::~FileLock() {
    if (fd_ >= 0) ::close(fd_);  // closing releases the lock
}

}  // namespace velmora
