#pragma once
// What a path names, looked at before a file is read or written: a regular
// file, a folder, a device, a symbolic link that leads nowhere. Reading a
// named pipe would hang and writing a device would replace the system's, so
// every reader and writer asks first; the texts say why in the user's words.
#include <string>

namespace velmora {

enum class FileKind {
    Missing,       // nothing there (the folder may be missing too)
    Regular,
    Directory,
    Fifo,
    Socket,
    Device,        // character or block device
    DanglingLink,  // a symbolic link whose target does not exist
    LinkLoop,      // symbolic links that lead round in a circle (or too deep)
    Unreachable,   // the path cannot be looked at (permission, a file used as a folder)
};

struct FileProbe {
    FileKind kind = FileKind::Missing;
    std::string resolved;  // the path after following symbolic links (for a dangling link: its missing target)
    bool viaLink = false;  // the path itself is a symbolic link
    int error = 0;         // errno behind Unreachable
};

// Follows symbolic links as the system would, without opening anything.
FileProbe ProbeFile(const std::string& path);

// Why a symbolic link on the way to path must not be followed, or empty: a
// link in a sticky folder anyone may write to (/tmp), made by someone who is
// neither the user nor the folder's owner, may have been planted to lead a
// save onto another file. The rule the kernel's protected_symlinks applies,
// whatever the system's setting.
std::string PlantedLinkProblem(const std::string& path);

// "it is a folder", "it is a named pipe, not a regular file", ... for the
// kinds that are not a regular file; empty for Missing and Regular.
std::string FileKindProblem(const FileProbe& probe);

// Why an operation failed, from its errno, in the user's words: "the disk is
// full", "the folder is read-only", ...
std::string WriteErrorReason(int err);
std::string ReadErrorReason(int err);

// The folder that holds path ("." for a bare file name).
std::string ParentFolder(const std::string& path);

}  // namespace velmora
