#pragma once
// Moist air state files (".psx"): one air state record, 15 little-endian
// IEEE doubles in the record's field order, 120 bytes, no header.
#include <cstddef>
#include <string>
#include <string_view>

#include "psy/psychro.h"

namespace velmora {

inline constexpr size_t kPsxFileSize = sizeof(AirStateRec);

// The file's bytes for a state.
std::string EncodePsx(const AirStateRec& state);
// The state in a file's bytes. Throws FileError with the reason when the size
// is not 120 bytes or a value is not one of a valid air state (not a number,
// a pressure outside the tool's range, a state that fails validation).
AirStateRec DecodePsx(std::string_view bytes);

// Reads a file into a new record; the caller's state is only replaced on
// success. Throws FileError "Error reading file " + path, with the reason on
// a second line.
AirStateRec ReadPsxFile(const std::string& path);
// Writes the state; a failed write leaves an existing file as it was.
// Throws FileError "Unable to write to " + path.
void WritePsxFile(const std::string& path, const AirStateRec& state);


}  // namespace velmora
