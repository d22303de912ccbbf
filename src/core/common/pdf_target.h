#pragma once
// Where a report PDF may be written: nowhere that holds something else.
#include <string>

namespace velmora {

// Throws FileError "Unable to write to <target>: <why>..." when target is the
// specification the report is made from (inputFile, by any name), a folder,
// a named pipe, a device or another thing that is not a regular file, or,
// unless force, an existing file that is not a PDF.
void CheckPdfTarget(const std::string& target, const std::string& inputFile, bool force);

// Writes a finished PDF (its bytes) to target through SafeWriteFile: the old
// file stays whole until the new one is complete. Refuses content that is
// not a PDF.
void WritePdfFile(const std::string& target, const std::string& pdf);

// The largest PDF a report is taken to be.
inline constexpr size_t kMaxPdfBytes = 64u * 1024 * 1024;

}  // namespace velmora
