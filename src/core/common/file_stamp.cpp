#include "common/file_stamp.h"

#include <sys/stat.h>

namespace velmora {

FileStamp GetFileStamp(const std::string& path) {
    constexpr int64_t kNsPerSecond = 1000000000;
    FileStamp stamp;
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return stamp;
    stamp.exists = true;
    stamp.mtimeNs = static_cast<int64_t>(st.st_mtim.tv_sec) * kNsPerSecond + st.st_mtim.tv_nsec;
    stamp.size = static_cast<int64_t>(st.st_size);
    stamp.device = static_cast<uint64_t>(st.st_dev);
    stamp.inode = static_cast<uint64_t>(st.st_ino);
    return stamp;
}

}  // namespace velmora
