#pragma once
// Saving text to a file so that saving never destroys what it should not.
//
// - Only a regular file (or a path where nothing is yet) is written: a
//   folder, a named pipe, a socket or a device is refused untouched.
// - A symbolic link is saved through: its target is written, the link stays a
//   link. A link that leads nowhere or round in a loop is refused.
// - Usually the new content goes to a temporary file beside the target, which
//   then takes the target's mode and group and is renamed over it: a failed
//   save leaves the old file whole.
// - A target with more than one hard link or another owner is written in
//   place instead, so the links and the owner stay: a backup copy first, then
//   the overwrite and fsync, then the backup goes (on failure the old content
//   is put back).
// - A new file gets the usual mode less the umask.
// - A symbolic link another user planted in a shared sticky folder is not
//   followed (see PlantedLinkProblem).
// - A save removes the temporary files earlier saves of the same file left
//   when they were killed (see RemoveStrayStages).
// - SIGINT, SIGTERM or SIGHUP during the save removes its temporary file
//   (named "<name>.velmora-save-XXXXXX", or ".velmora-backup-" for the copy).
#include <string>
#include <string_view>

namespace velmora {

// Writes content to path as above. Throws FileError
// "Unable to write to <path>: <why>..." ("the folder is read-only", "the disk
// is full", "it is a folder", ...); the file is then as it was.
void SafeWriteFile(const std::string& path, std::string_view content);

// The same for a file that must be new: a path where anything is (a file
// another program created a moment ago included) is refused with
// "...: it already exists...", and nothing is replaced.
void SafeCreateFile(const std::string& path, std::string_view content);

// Tests only: called with the temporary file's path (or the backup's, for a
// save in place) once it is complete, just before the target changes.
using SafeWriteHook = void (*)(const std::string& stagePath);
void SetSafeWriteTestHook(SafeWriteHook hook);

}  // namespace velmora
