#include "common/stray_stages.h"

#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include "common/file_probe.h"

namespace velmora {
namespace {

// A temporary file is created empty and locked at once; an empty one this
// young may be in that instant before its lock, and is left for a later save.
constexpr time_t kFreshSeconds = 10;

bool isSuffixChar(char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); }

bool isStageOf(const std::string& entry, const std::string& name) {
    const std::string prefix = name + kSaveStageTag;
    if (entry.size() != prefix.size() + kStageSuffixLength || entry.compare(0, prefix.size(), prefix) != 0) return false;
    for (size_t i = prefix.size(); i < entry.size(); ++i)
        if (!isSuffixChar(entry[i])) return false;
    return true;
}

void removeIfAbandoned(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return;
    struct stat st {};
    const bool candidate = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() &&
                           st.st_nlink == 1 && !(st.st_size == 0 && ::time(nullptr) - st.st_mtime < kFreshSeconds);
    if (candidate && ::flock(fd, LOCK_EX | LOCK_NB) == 0) {
        // Still the same file under that name (not renamed into place meanwhile).
        struct stat now {};
        if (::lstat(path.c_str(), &now) == 0 && now.st_ino == st.st_ino && now.st_dev == st.st_dev)
            ::unlink(path.c_str());
    }
    ::close(fd);
}

}  // namespace

void RemoveStrayStages(const std::string& target) {
    const std::string folder = ParentFolder(target);
    const std::string name = std::filesystem::path(target).filename().string();
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return;
    while (const dirent* e = ::readdir(dir)) {
        const std::string entry = e->d_name;
        if (isStageOf(entry, name)) removeIfAbandoned((std::filesystem::path(folder) / entry).string());
    }
    ::closedir(dir);
}

}  // namespace velmora
