#pragma once
// The profile text of a specification file: read safely (a regular file of
// bounded size), repeats left out (the first occurrence wins), and told
// apart from files that are not specifications.
#include <SimpleIni.h>

#include <cstddef>
#include <string>

namespace velmora {

// Far more than any specification holds: a larger file is refused before it
// is read.
constexpr size_t kMaxSpecFileBytes = 4 * 1024 * 1024;

// Loads the specification file into ini; a missing file is an empty profile
// (returns false). Throws FileError for a path that is not a regular file,
// one too large, one that cannot be read, and one that is not a Velmora file
// (binary, or text without any section of a specification).
bool LoadSpecProfile(CSimpleIniA& ini, const std::string& path);

// What saving a new specification to path would replace.
enum class SpecTarget {
    Nothing,        // no file there yet
    Specification,  // a Velmora specification (or a blank file)
    OtherFile,      // a regular file that is not a specification
};
// Throws FileError "Unable to write to <path>: <why>..." for a path that is
// not a regular file (folder, named pipe, device, dangling or looping link).
// The comment lines that end a profile text after its last entry (a profile
// reader keeps only comments that precede an entry), one "\n" after each;
// blank lines among them are dropped. Empty when the text ends in an entry.
std::string TrailingComment(const std::string& text);
// The trailing comment of the file at path; empty when there is none or the
// file cannot be read.
std::string TrailingSpecComment(const std::string& path);

SpecTarget ProbeSpecTarget(const std::string& path);

}  // namespace velmora
