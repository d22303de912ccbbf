#include "common/file_probe.h"

#include <cerrno>
#include <filesystem>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace velmora {
namespace {

// As many links as the kernel follows before it reports a loop.
constexpr int kMaxLinkHops = 40;

FileKind kindOf(mode_t mode) {
    if (S_ISREG(mode)) return FileKind::Regular;
    if (S_ISDIR(mode)) return FileKind::Directory;
    if (S_ISFIFO(mode)) return FileKind::Fifo;
    if (S_ISSOCK(mode)) return FileKind::Socket;
    return FileKind::Device;
}

std::string readLink(const std::string& path) {
    std::vector<char> buf(256);
    while (true) {
        const ssize_t n = ::readlink(path.c_str(), buf.data(), buf.size());
        if (n < 0) return {};
        if (static_cast<size_t>(n) < buf.size()) return std::string(buf.data(), static_cast<size_t>(n));
        buf.resize(buf.size() * 2);
    }
}

}  // namespace

std::string ParentFolder(const std::string& path) {
    const std::filesystem::path p(path);
    const std::string parent = p.parent_path().string();
    return parent.empty() ? std::string(".") : parent;
}

FileProbe ProbeFile(const std::string& path) {
    FileProbe probe;
    std::string cur = path;
    for (int hop = 0; hop <= kMaxLinkHops; ++hop) {
        struct stat st {};
        if (::lstat(cur.c_str(), &st) != 0) {
            const int err = errno;
            probe.resolved = cur;
            if (err == ENOENT) probe.kind = hop == 0 ? FileKind::Missing : FileKind::DanglingLink;
            else if (err == ELOOP) probe.kind = FileKind::LinkLoop;
            else {
                probe.kind = FileKind::Unreachable;
                probe.error = err;
            }
            return probe;
        }
        if (!S_ISLNK(st.st_mode)) {
            probe.kind = kindOf(st.st_mode);
            probe.resolved = cur;
            return probe;
        }
        if (hop == 0) probe.viaLink = true;
        const std::string target = readLink(cur);
        if (target.empty()) {
            probe.kind = FileKind::Unreachable;
            probe.error = errno ? errno : EINVAL;
            probe.resolved = cur;
            return probe;
        }
        const std::string folder = std::filesystem::path(cur).parent_path().string();
        cur = target[0] == '/' || folder.empty() ? target : (std::filesystem::path(folder) / target).string();
    }
    probe.kind = FileKind::LinkLoop;
    probe.resolved = cur;
    return probe;
}

std::string PlantedLinkProblem(const std::string& path) {
    std::string cur = path;
    for (int hop = 0; hop <= kMaxLinkHops; ++hop) {
        struct stat link {};
        if (::lstat(cur.c_str(), &link) != 0 || !S_ISLNK(link.st_mode)) return {};
        const std::string folder = ParentFolder(cur);
        struct stat dir {};
        if (::stat(folder.c_str(), &dir) == 0 && (dir.st_mode & S_ISVTX) && (dir.st_mode & S_IWOTH) &&
            link.st_uid != ::geteuid() && link.st_uid != dir.st_uid)
            return "it is a symbolic link another user left in the shared folder " + folder + ", which is not followed";
        const std::string target = readLink(cur);
        if (target.empty()) return {};
        const std::string parent = std::filesystem::path(cur).parent_path().string();
        cur = target[0] == '/' || parent.empty() ? target : (std::filesystem::path(parent) / target).string();
    }
    return {};
}

std::string FileKindProblem(const FileProbe& probe) {
    switch (probe.kind) {
        case FileKind::Missing:
        case FileKind::Regular: return {};
        case FileKind::Directory: return "it is a folder";
        case FileKind::Fifo: return "it is a named pipe, not a regular file";
        case FileKind::Socket: return "it is a socket, not a regular file";
        case FileKind::Device: return "it is a device, not a regular file";
        case FileKind::DanglingLink:
            return "it is a symbolic link to " + probe.resolved + ", which does not exist";
        case FileKind::LinkLoop: return "it is a symbolic link that leads round in a loop";
        case FileKind::Unreachable: return ReadErrorReason(probe.error);
    }
    return {};
}

std::string WriteErrorReason(int err) {
    switch (err) {
        case EACCES:
        case EPERM: return "the folder is read-only";
        case EROFS: return "the file system is read-only";
        case ENOSPC: return "the disk is full";
        case EDQUOT: return "the disk quota is used up";
        case ENOENT: return "the folder does not exist";
        case ENOTDIR: return "a part of the path is not a folder";
        case ENAMETOOLONG: return "the name is too long";
        case EFBIG: return "the file is too large";
        case EIO: return "the disk reported an error";
        case ETXTBSY: return "the file is in use";
        default: return std::generic_category().message(err);
    }
}

std::string ReadErrorReason(int err) {
    switch (err) {
        case EACCES:
        case EPERM: return "permission denied";
        case ENOENT: return "no such file";
        case ENOTDIR: return "a part of the path is not a folder";
        case ENAMETOOLONG: return "the name is too long";
        case ELOOP: return "it is a symbolic link that leads round in a loop";
        case EIO: return "the disk reported an error";
        default: return std::generic_category().message(err);
    }
}

}  // namespace velmora
