#include "common/regular_file_reader.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "common/file_probe.h"

namespace velmora {
namespace {

constexpr size_t kReadChunk = 64 * 1024;

[[noreturn]] void fail(const std::string& path, const std::string& why) {
    throw UnreadableFileError(path, why);
}

std::string sizeText(unsigned long long bytes) {
    constexpr unsigned long long kKiB = 1024, kMiB = 1024 * 1024;
    if (bytes >= kMiB) return std::to_string(bytes / kMiB) + " MB";
    if (bytes >= kKiB) return std::to_string(bytes / kKiB) + " KB";
    return std::to_string(bytes) + " bytes";
}

[[noreturn]] void tooLarge(const std::string& path, unsigned long long size, size_t maxBytes) {
    fail(path, "it is too large (" + sizeText(size) + "; at most " + sizeText(maxBytes) + " is read)");
}

class Fd {
public:
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd() {
        if (fd_ >= 0) ::close(fd_);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

std::string readOpened(const std::string& path, const FileProbe& probe, size_t maxBytes) {
    // Not blocking: should the path have become a named pipe since it was
    // looked at, opening it must not wait for a writer.
    Fd fd(::open(probe.resolved.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (fd.get() < 0) fail(path, ReadErrorReason(errno));
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0) fail(path, ReadErrorReason(errno));
    if (!S_ISREG(st.st_mode)) fail(path, "it is not a regular file");
    if (st.st_size > 0 && static_cast<unsigned long long>(st.st_size) > maxBytes)
        tooLarge(path, static_cast<unsigned long long>(st.st_size), maxBytes);
    std::string data;
    data.reserve(static_cast<size_t>(st.st_size));
    char buf[kReadChunk];
    while (true) {
        const ssize_t n = ::read(fd.get(), buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) fail(path, ReadErrorReason(errno));
        if (n == 0) break;
        // A file that grows while it is read is held to the same cap.
        if (data.size() + static_cast<size_t>(n) > maxBytes) tooLarge(path, data.size() + static_cast<size_t>(n), maxBytes);
        data.append(buf, static_cast<size_t>(n));
    }
    return data;
}

}  // namespace

std::optional<std::string> ReadRegularFileIfExists(const std::string& path, size_t maxBytes) {
    const FileProbe probe = ProbeFile(path);
    if (probe.kind == FileKind::Missing) return std::nullopt;
    if (probe.kind != FileKind::Regular) fail(path, FileKindProblem(probe));
    return readOpened(path, probe, maxBytes);
}

std::string ReadRegularFile(const std::string& path, size_t maxBytes) {
    const FileProbe probe = ProbeFile(path);
    if (probe.kind == FileKind::Missing) fail(path, "no such file");
    if (probe.kind != FileKind::Regular) fail(path, FileKindProblem(probe));
    return readOpened(path, probe, maxBytes);
}

}  // namespace velmora
