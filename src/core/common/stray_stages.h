#pragma once
// Temporary files a save leaves behind when it is killed outright (SIGKILL,
// a power cut): "<name>.velmora-save-XXXXXX" beside the file. A save holds
// an advisory lock on its temporary file from creation until it has been
// renamed into place, so a file of that name that nobody holds locked, owned
// by the user, is a stray of a save that is gone.
#include <string>

namespace velmora {

// Removes the strays of earlier saves of target (the path after following
// links). Best effort and silent: what cannot be removed stays.
void RemoveStrayStages(const std::string& target);

// The tag of the temporary file's name, between the file's name and the
// random suffix.
inline constexpr const char* kSaveStageTag = ".velmora-save-";
inline constexpr size_t kStageSuffixLength = 6;

}  // namespace velmora
