// libFuzzer target: any bytes as a specification file must load or fail with
// a clear error, never crash; what loads must write valid JSON, a narrow
// report and a file that loads back. Build and run with tools/fuzz/run.sh.
// fuzz-max-len: 65536 (read by run.sh)
#include <string_view>

#include "fuzz_support.h"
#include "spec/spec_file.h"
#include "spec_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const velmora::RefrigLib lib("");
    const std::string name =
        fuzz::ScratchFile("input.vmi", std::string_view(reinterpret_cast<const char*>(data), size));
    velmora::Specification spec;
    spec.NewSpecification();
    try {
        std::vector<std::string> warnings;
        velmora::ReadSpecFile(spec, lib, name, &warnings);
        velmora::ReadSpecFileExtras(name);
    } catch (const velmora::VelmoraError&) {
        return 0;
    }
    fuzz::CheckWriters(spec, lib);
    // Saving over the input keeps what the program does not know.
    try {
        velmora::WriteSpecFile(spec, lib, name);
    } catch (const velmora::FileError&) {
    }
    return 0;
}
