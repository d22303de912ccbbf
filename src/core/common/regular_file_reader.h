#pragma once
// Reading a whole file that must be a regular file of bounded size: a named
// pipe, a device or a folder is refused before it is opened, and a file
// larger than the cap is refused before it is read, so that reading never
// hangs and never fills the memory.
#include <cstddef>
#include <optional>
#include <string>

#include "common/errors.h"

namespace velmora {

// The error of the readers below: its reason is the part after the colon
// ("it is a named pipe, not a regular file"), for callers that word their own
// message.
class UnreadableFileError : public FileError {
public:
    UnreadableFileError(const std::string& path, const std::string& reason)
        : FileError("Unable to read " + path + ": " + reason + "..."), reason_(reason) {}
    const std::string& Reason() const { return reason_; }

private:
    std::string reason_;
};

// The whole content of path. Throws UnreadableFileError "Unable to read <path>: <why>..."
// for a missing file, a file that is not a regular file (following symbolic
// links), one that cannot be opened, or one larger than maxBytes.
std::string ReadRegularFile(const std::string& path, size_t maxBytes);

// The same, but a path where nothing is (not even a dangling symbolic link)
// gives no content instead of an error.
std::optional<std::string> ReadRegularFileIfExists(const std::string& path, size_t maxBytes);

}  // namespace velmora
