#pragma once
// An advisory lock (flock) on an existing file for a read-modify-write, so
// that two programs that edit one file one after the other both land. A save
// may rename a new file over the locked one; the lock is taken again on the
// new file until the path and the locked file agree.
#include <string>

namespace velmora {

class FileLock {
public:
    // Locks the file path names (following symbolic links), waiting up to
    // kWaitMs for another holder; a path where no file is takes no lock.
    // Throws FileError when the file is not a regular file or stays locked.
    explicit FileLock(const std::string& path);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    bool Locked() const { return fd_ >= 0; }

    static constexpr int kWaitMs = 30000;

private:
    int fd_ = -1;
};

}  // namespace velmora
