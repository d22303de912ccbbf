#pragma once
// What a file looked like when it was opened or saved, to tell whether
// something else changed it on disk meanwhile.
#include <cstdint>
#include <string>

namespace velmora {

struct FileStamp {
    bool exists = false;
    int64_t mtimeNs = 0;  // modification time, nanoseconds since the epoch
    int64_t size = 0;
    uint64_t device = 0;
    uint64_t inode = 0;  // a save that renamed a new file over it changes this
    bool operator==(const FileStamp&) const = default;
};

// The stamp of the file path names, following symbolic links; a path where
// no file is gives a stamp with exists false.
FileStamp GetFileStamp(const std::string& path);

}  // namespace velmora
