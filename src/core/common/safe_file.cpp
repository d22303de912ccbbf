#include "common/safe_file.h"

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <random>
#include <cstdio>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "common/errors.h"
#include "common/file_probe.h"
#include "common/save_signal_guard.h"
#include "common/stray_stages.h"

namespace velmora {
namespace {

constexpr mode_t kNewFileMode = 0666;     // less the umask, as any program creates files
constexpr mode_t kPermissionBits = 07777;
constexpr mode_t kWriteBits = S_IWUSR | S_IWGRP | S_IWOTH;
constexpr int kStageAttempts = 100;
constexpr size_t kNameMax = 255;
constexpr size_t kSuffixLength = kStageSuffixLength;
constexpr size_t kCopyChunk = 64 * 1024;
const char* const kSaveTag = kSaveStageTag;
const char* const kBackupTag = ".velmora-backup-";

SafeWriteHook g_hook = nullptr;

[[noreturn]] void fail(const std::string& path, const std::string& why) {
    throw FileError("Unable to write to " + path + ": " + why + "...");
}

std::string fileReason(int err) {
    return err == EACCES || err == EPERM ? std::string("the file is read-only") : WriteErrorReason(err);
}

class Fd {
public:
    explicit Fd(int fd = -1) : fd_(fd) {}
    ~Fd() { reset(); }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }
    void reset(int fd = -1) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = fd;
    }
    // Closes and reports the error close gives (a full disk may show only here).
    int close() {
        const int r = fd_ >= 0 ? ::close(fd_) : 0;
        fd_ = -1;
        return r == 0 ? 0 : errno;
    }

private:
    int fd_;
};

// 0 on success, else errno.
int writeAll(int fd, std::string_view data) {
    size_t done = 0;
    while (done < data.size()) {
        const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return errno;
        if (n == 0) return EIO;
        done += static_cast<size_t>(n);
    }
    return 0;
}

int readAll(int fd, std::string& out) {
    char buf[kCopyChunk];
    while (true) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return errno;
        if (n == 0) return 0;
        out.append(buf, static_cast<size_t>(n));
    }
}

// The whole content in place of what fd holds, on disk when it returns 0.
int overwrite(int fd, std::string_view data) {
    if (::lseek(fd, 0, SEEK_SET) < 0) return errno;
    if (const int err = writeAll(fd, data)) return err;
    if (::ftruncate(fd, static_cast<off_t>(data.size())) != 0) return errno;
    if (::fsync(fd) != 0) return errno;
    return 0;
}

void syncFolder(const std::string& folder) {
    Fd dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() >= 0) ::fsync(dir.get());  // best effort: the data itself is synced
}

std::string randomSuffix() {
    static const char kChars[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    static std::mt19937 gen{std::random_device{}()};
    std::uniform_int_distribution<size_t> pick(0, sizeof kChars - 2);
    std::string s;
    for (size_t i = 0; i < kSuffixLength; ++i) s += kChars[pick(gen)];
    return s;
}

// "<folder>/<name><tag><suffix>", the name shortened (on a character
// boundary) when the whole would be longer than a file name may be.
std::string stageName(const std::string& target, const char* tag, const std::string& suffix) {
    const std::filesystem::path t(target);
    std::string name = t.filename().string();
    const size_t room = kNameMax - std::char_traits<char>::length(tag) - suffix.size();
    if (name.size() > room) {
        size_t cut = room;
        while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) --cut;
        name.resize(cut);
    }
    return (std::filesystem::path(ParentFolder(target)) / (name + tag + suffix)).string();
}

// Creates a new tracked file beside target; returns its descriptor, or -1
// with errno set.
int createStage(const std::string& target, const char* tag, SaveSignalGuard& guard, std::string& stage) {
    for (int attempt = 0; attempt < kStageAttempts; ++attempt) {
        stage = stageName(target, tag, randomSuffix());
        // Created and tracked with the signals held, so that an interruption
        // never leaves an untracked file.
        SaveSignalBlock block;
        const int fd = ::open(stage.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, kNewFileMode);
        if (fd < 0 && errno == EEXIST) continue;
        if (fd < 0) return -1;
        // Held until the file is in place: an unlocked one is a stray.
        ::flock(fd, LOCK_EX | LOCK_NB);
        try {
            guard.Track(stage);
        } catch (...) {
            ::close(fd);
            ::unlink(stage.c_str());
            throw;
        }
        return fd;
    }
    errno = EEXIST;
    return -1;
}

void discardStage(SaveSignalGuard& guard, const std::string& stage) {
    ::unlink(stage.c_str());
    guard.Untrack(stage);
}

// Puts stage in place as target; with exclusive, never over a file that
// appeared meanwhile (EEXIST then). 0 or errno.
int putInPlace(const std::string& stage, const std::string& target, bool exclusive) {
    if (!exclusive) return ::rename(stage.c_str(), target.c_str()) == 0 ? 0 : errno;
    if (::renameat2(AT_FDCWD, stage.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS) return errno;
    // A file system without the exclusive rename: a hard link refuses an
    // existing name as well.
    if (::link(stage.c_str(), target.c_str()) != 0) return errno;
    ::unlink(stage.c_str());
    return 0;
}

// Writes a new file over target by renaming; false when that cannot keep
// what target is (its group, or a folder we may not add a file to), so that
// the save must go in place instead.
bool replaceByRename(const std::string& path, const std::string& target, const struct stat* old,
                     std::string_view content, SaveSignalGuard& guard, bool exclusive = false) {
    std::string stage;
    Fd fd(createStage(target, kSaveTag, guard, stage));
    if (fd.get() < 0) {
        // A writable file in a folder we may not write in is written in place.
        if (old && (errno == EACCES || errno == EPERM)) return false;
        fail(path, WriteErrorReason(errno));
    }
    int err = writeAll(fd.get(), content);
    if (!err && old) {
        if (::fchmod(fd.get(), old->st_mode & kPermissionBits) != 0) err = errno;
        struct stat mine {};
        if (!err && ::fstat(fd.get(), &mine) == 0 && mine.st_gid != old->st_gid &&
            ::fchown(fd.get(), static_cast<uid_t>(-1), old->st_gid) != 0) {
            discardStage(guard, stage);
            return false;
        }
    }
    if (!err && ::fsync(fd.get()) != 0) err = errno;
    if (!err && g_hook) g_hook(stage);
    if (!err) err = putInPlace(stage, target, exclusive);
    if (err) {
        discardStage(guard, stage);
        if (exclusive && err == EEXIST) fail(path, "it already exists (another program has just created it)");
        fail(path, WriteErrorReason(err));
    }
    guard.Untrack(stage);
    fd.close();  // the data is on disk; closing releases the stage's lock
    syncFolder(ParentFolder(target));
    return true;
}

// Overwrites target itself, keeping its inode (hard links, owner, mode).
void writeInPlace(const std::string& path, const std::string& target, const struct stat& old, std::string_view content,
                  SaveSignalGuard& guard) {
    Fd fd(::open(target.c_str(), O_RDWR | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (fd.get() < 0) fail(path, fileReason(errno));
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_ino != old.st_ino || st.st_dev != old.st_dev)
        fail(path, "it changed while it was being saved");
    std::string original;
    if (const int err = readAll(fd.get(), original)) fail(path, ReadErrorReason(err));

    // The backup copy beside the target; a folder we may not write in gets
    // none, and the copy in memory serves alone.
    std::string backup;
    Fd bfd(createStage(target, kBackupTag, guard, backup));
    if (bfd.get() < 0 && errno != EACCES && errno != EPERM && errno != EROFS) fail(path, WriteErrorReason(errno));
    if (bfd.get() >= 0) {
        int err = ::fchmod(bfd.get(), old.st_mode & (S_IRWXU | S_IRWXG | S_IRWXO)) != 0 ? errno : 0;
        if (!err) err = writeAll(bfd.get(), original);
        if (!err && ::fsync(bfd.get()) != 0) err = errno;
        if (const int closeErr = bfd.close(); !err) err = closeErr;
        if (err) {
            discardStage(guard, backup);
            fail(path, WriteErrorReason(err));
        }
        if (g_hook) g_hook(backup);
    }
    {
        // Not to be cut in the middle: a signal waits until the file is whole again.
        SaveSignalBlock block;
        const int err = overwrite(fd.get(), content);
        if (err) {
            const bool restored = overwrite(fd.get(), original) == 0;
            if (!backup.empty()) {
                if (restored) discardStage(guard, backup);
                else guard.Untrack(backup);
            }
            if (!restored && !backup.empty())
                fail(path, WriteErrorReason(err) + "; its previous content is kept in " + backup);
            fail(path, WriteErrorReason(err));
        }
        if (!backup.empty()) discardStage(guard, backup);
    }
}

}  // namespace

void SetSafeWriteTestHook(SafeWriteHook hook) { g_hook = hook; }

namespace {

void safeWrite(const std::string& path, std::string_view content, bool createOnly) {
    const FileProbe probe = ProbeFile(path);
    if (probe.kind == FileKind::Unreachable) fail(path, WriteErrorReason(probe.error));
    if (probe.kind != FileKind::Regular && probe.kind != FileKind::Missing) fail(path, FileKindProblem(probe));
    if (const std::string planted = PlantedLinkProblem(path); !planted.empty()) fail(path, planted);
    if (createOnly && probe.kind != FileKind::Missing) fail(path, "it already exists");
    const std::string& target = probe.resolved;
    RemoveStrayStages(target);
    SaveSignalGuard guard;
    if (probe.kind == FileKind::Missing) {
        const std::string folder = ParentFolder(target);
        struct stat dir {};
        if (::stat(folder.c_str(), &dir) != 0) fail(path, errno == ENOENT ? "the folder does not exist" : WriteErrorReason(errno));
        if (!S_ISDIR(dir.st_mode)) fail(path, "a part of the path is not a folder");
        replaceByRename(path, target, nullptr, content, guard, createOnly);
        return;
    }
    struct stat old {};
    if (::stat(target.c_str(), &old) != 0) fail(path, WriteErrorReason(errno));
    // A file without write permission is not ours to replace, whoever we are
    // (root may write it, yet its owner said read-only).
    if ((old.st_mode & kWriteBits) == 0) fail(path, "the file is read-only");
    if (::access(target.c_str(), W_OK) != 0) fail(path, fileReason(errno));
    const bool keepInode = old.st_nlink > 1 || old.st_uid != ::geteuid();
    if (keepInode || !replaceByRename(path, target, &old, content, guard)) writeInPlace(path, target, old, content, guard);
}

}  // namespace

void SafeWriteFile(const std::string& path, std::string_view content) { safeWrite(path, content, false); }

void SafeCreateFile(const std::string& path, std::string_view content) { safeWrite(path, content, true); }

}  // namespace velmora
