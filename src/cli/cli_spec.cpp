#include "cli_spec.h"

#include <filesystem>
#include <unistd.h>

#include "cli.h"
#include "spec/spec_file.h"

namespace velmora::cli {

namespace fs = std::filesystem;

std::string SharedFilePath(const std::string& name) {
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return {};
    return (exe.parent_path().parent_path() / "Common Files" / name).string();
}

TSpecification LoadSpecification(TRefrigLib& lib, const std::string& path) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) throw UsageError{"cannot open " + path + ": no such file"};
    if (::access(path.c_str(), R_OK) != 0) throw UsageError{"cannot read " + path};
    TSpecification s;
    s.NewSpecification(lib);
    const SpecFileExtras extras = ReadSpecFileExtras(path);
    ReadSpecFile(s, lib, path);
    if (extras.coolant) s.Coolant = *extras.coolant;
    if (extras.dt) {
        s.Two = s.Twi + *extras.dt;
        s.CalcDuties();
    }
    return s;
}

}  // namespace velmora::cli
