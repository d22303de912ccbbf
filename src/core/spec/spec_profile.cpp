#include "spec/spec_profile.h"

#include <optional>

#include "common/errors.h"
#include "common/file_probe.h"
#include "common/profile.h"
#include "common/regular_file_reader.h"

namespace velmora {
namespace {

const char* const kKnownSections[] = {"Ambient", "Room", "Fresh Air", "Coil", "Water", "Refrigerant"};

class NotASpecification : public FileError {
public:
    using FileError::FileError;
};

bool loadText(CSimpleIniA& ini, const std::string& path, const std::string& data) {
    ini.SetUnicode(true);
    if (data.find('\0') != std::string::npos || ini.LoadData(FirstOccurrencesOnly(data)) < 0)
        throw NotASpecification(path + " is not a Velmora file...");
    bool known = false;
    for (const char* s : kKnownSections) known = known || ini.SectionExists(s);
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

SpecTarget ProbeSpecTarget(const std::string& path) {
    const FileProbe probe = ProbeFile(path);
    if (probe.kind == FileKind::Missing) return SpecTarget::Nothing;
    if (probe.kind != FileKind::Regular)
        throw FileError("Unable to write to " + path + ": " + FileKindProblem(probe) + "...");
    CSimpleIniA ini;
    try {
        LoadSpecProfile(ini, path);
    } catch (const NotASpecification&) {
        return SpecTarget::OtherFile;
    }
    return SpecTarget::Specification;
}

}  // namespace velmora
