// libFuzzer target: a specification file loaded with a refrigerant data file,
// both from the input (split at the first line "====="). The refrigerant
// name survives a save whatever the data file holds.
// fuzz-max-len: 65536 (read by run.sh)
#include <string_view>

#include "fuzz_support.h"
#include "spec/spec_file.h"
#include "spec_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    constexpr std::string_view kSeparator = "\n=====\n";
    const size_t cut = input.find(kSeparator);
    const std::string_view specText = input.substr(0, cut);
    const std::string_view rdfText = cut == std::string_view::npos ? std::string_view() : input.substr(cut + kSeparator.size());
    const velmora::RefrigLib lib(fuzz::ScratchFile("RefLib8.rdf", rdfText));
    const std::string name = fuzz::ScratchFile("input.vmi", specText);
    velmora::Specification spec;
    spec.NewSpecification();
    std::vector<std::string> warnings;
    try {
        velmora::ReadSpecFile(spec, lib, name, &warnings);
    } catch (const velmora::VelmoraError&) {
        return 0;
    }
    FUZZ_CHECK(warnings.empty() == lib.IsAvailable(spec.Refrigerant), "an unknown refrigerant without a warning");
    spec.Coolant = velmora::coolDirectExpansion;  // the report and JSON then show the suction state
    fuzz::CheckWriters(spec, lib);
    return 0;
}
