#include "cli_spec.h"

#include <filesystem>
#include <unistd.h>

#include "cli.h"
#include "common/file_probe.h"
#include "refrig/refrig_lib.h"
#include "spec/spec_file.h"

namespace velmora::cli {

namespace fs = std::filesystem;

std::string SharedFilePath(const std::string& name) {
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return {};
    return (exe.parent_path().parent_path() / "Common Files" / name).string();
}

void RequireRefrigerantData(const RefrigLib& lib) {
    // A missing file leaves the built-in R22, with a warning, as before.
    if (lib.DataFileStatus().empty() || lib.DataFile() == SharedFilePath("RefLib8.rdf") ||
        ProbeFile(lib.DataFile()).kind == FileKind::Missing)
        return;
    throw UsageError{lib.DataFileStatus()};
}

void RequireReadableSpecification(const std::string& path) {
    const FileProbe probe = ProbeFile(path);
    if (probe.kind == FileKind::Missing) throw UsageError{"cannot open " + path + ": no such file"};
    if (probe.kind != FileKind::Regular) throw UsageError{"cannot open " + path + ": " + FileKindProblem(probe)};
    if (::access(path.c_str(), R_OK) != 0) throw UsageError{"cannot read " + path};
}

Specification LoadSpecification(const RefrigLib& lib, const std::string& path, std::vector<std::string>* warnings) {
    RequireReadableSpecification(path);
    return LoadSpecFile(lib, path, warnings);
}

}  // namespace velmora::cli
