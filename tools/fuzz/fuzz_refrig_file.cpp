// libFuzzer target: any bytes as a refrigerant data file. Creating the
// library never fails; every listed refrigerant can be looked up; operations
// fail only with the library's own errors.
// fuzz-max-len: 65536 (read by run.sh)
#include <string_view>

#include "common/errors.h"
#include "fuzz_support.h"
#include "refrig/refrig_lib.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string name =
        fuzz::ScratchFile("RefLib8.rdf", std::string_view(reinterpret_cast<const char*>(data), size));
    const velmora::RefrigLib lib(name);
    FUZZ_CHECK(lib.RefrigNames().empty() || lib.DataFileStatus().empty(), "refrigerants listed from a bad file");
    for (const auto& n : lib.RefrigNames()) {
        FUZZ_CHECK(lib.Contains(n), "a listed refrigerant is not there");
        const velmora::Refrigerant& r = lib.Fluid(n);
        (void)r.FullName();
        (void)r.ListProblems();
        (void)r.RangeWarning(0);
        using Fluid = const velmora::Refrigerant&;
        for (auto op : {+[](Fluid f) { return f.SatPressure(0); }, +[](Fluid f) { return f.BubblePressure(0); },
                        +[](Fluid f) { return f.DewTemp(500); }, +[](Fluid f) { return f.BubbleTemp(500); },
                        +[](Fluid f) { return f.Glide(500); }, +[](Fluid f) { return f.LatentHeat(0); },
                        +[](Fluid f) { return f.LiqVolume(0); }, +[](Fluid f) { return f.VapVolume(0); },
                        +[](Fluid f) { return f.SuperheatEnthalpy(0, 10); }}) {
            try {
                op(r);
            } catch (const velmora::VelmoraError&) {
            }
        }
    }
    return 0;
}
