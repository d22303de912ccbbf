/*
 * Reads a specification file's text through a size-bounded reader of regular files and loads it
 * into a SimpleIni profile, keeping only the first occurrence of repeated sections and keys.
 * Binary text and text with none of the known sections are refused. ProbeSpecTarget reuses
 * LoadSpecProfile and tells a non-specification apart by catching the private NotASpecification
 * error, while other FileErrors from the read pass through. TrailingComment recovers the comment
 * lines after the last entry.
 */
#include "spec/spec_profile.h"

#include <optional>

#include "common/errors.h"
#include "common/file_probe.h"
#include "common/profile.h"
#include "common/regular_file_reader.h"

namespace velmora {
namespace {

// A text counts as a specification only if at least one of these sections exists; an INI file
// holding only other sections is refused.
const char* const kKnownSections[] = {"Ambient", "Room", "Fresh Air", "Coil", "Water", "Refrigerant"};

// A distinct type so that ProbeSpecTarget can catch only the content refusal, while read failures
// (too large, unreadable) still propagate as plain FileError.
class NotASpecification : public FileError {
public:
    using FileError::FileError;
};

bool loadText(CSimpleIniA& ini, const std::string& path, const std::string& data) {
    ini.SetUnicode(true);
    // A NUL byte marks binary data and is checked before parsing; a negative LoadData result is a
    // parse failure.
    if (data.find('\0') != std::string::npos || ini.LoadData(FirstOccurrencesOnly(data)) < 0)
        throw NotASpecification(path + " is not a Velmora file...");
    bool known = false;
    for (const char* s : kKnownSections) known = known || ini.SectionExists(s);
    // A whitespace-only file counts as an empty specification, so it may be overwritten.
    const bool blank = data.find_first_not_of(" \t\r\n") == std::string::npos;
    if (!known && !blank) throw NotASpecification(path + " is not a Velmora file: it holds no specification...");
    return true;
}

}  // namespace

bool LoadSpecProfile(CSimpleIniA& ini, const std::string& path) {
    ini.SetUnicode(true);
    const std::optional<std::string> data = ReadRegularFileIfExists(path, kMaxSpecFileBytes);
    if (!data) return false;
    return loadText(ini, path, *data);
}

std::string TrailingComment(const std::string& text) {
    // Whole lines from the end: blank ones pass, comment ones are kept, and
    // the first line of any other kind ends the block.
    size_t end = text.size(), blockStart = text.size();
    // end is exclusive, and each pass takes the line that ends just before it; for "a=1\n;
    // note\n\n" the passes see two empty lines, then "; note" (blockStart 4), then "a=1", which
    // stops the walk.
    while (end > 0) {
        size_t start = text.rfind('\n', end - 1);
        start = start == std::string::npos ? 0 : start + 1;
        const std::string line = text.substr(start, end - start);
        const size_t first = line.find_first_not_of(" \t\r\n");
        if (first != std::string::npos) {
            if (line[first] != ';' && line[first] != '#') break;
            blockStart = start;
        }
        end = start == 0 ? 0 : start - 1;
        if (start == 0) break;
    }
    std::string block;
    for (size_t at = blockStart; at < text.size();) {
        size_t nl = text.find('\n', at);
        if (nl == std::string::npos) nl = text.size();
        std::string line = text.substr(at, nl - at);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.find_first_not_of(" \t") != std::string::npos) block += line + "\n";
        at = nl + 1;
    }
    return block;
}

std::string TrailingSpecComment(const std::string& path) {
    try {
        const std::optional<std::string> data = ReadRegularFileIfExists(path, kMaxSpecFileBytes);
        return data ? TrailingComment(*data) : std::string();
    } catch (const std::exception&) {
        return {};  // an unreadable old file is replaced whole
    }
}

SpecTarget ProbeSpecTarget(const std::string& path) {
    const FileProbe probe = ProbeFile(path);
    if (probe.kind == FileKind::Missing) return SpecTarget::Nothing;
    // Folders, pipes, devices and broken links cannot be replaced by saving a file, so they are
    // refused before any content check.
    if (probe.kind != FileKind::Regular)
        throw FileError("Unable to write to " + path + ": " + FileKindProblem(probe) + "...");
    CSimpleIniA ini;
    try {
        // A file removed after the probe loads as empty here and still counts as a specification.
        LoadSpecProfile(ini, path);
    } catch (const NotASpecification&) {
        return SpecTarget::OtherFile;
    }
    return SpecTarget::Specification;
}

}  // namespace velmora
