// libFuzzer target: any bytes as a refrigerant data file. Creating the
// library never fails; every listed refrigerant can be selected; operations
// fail only with the library's own errors.
// fuzz-max-len: 65536 (read by run.sh)
#include <string_view>

#include "common/errors.h"
#include "fuzz_support.h"
#include "refrig/refrig_lib.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string name =
        fuzz::ScratchFile("RefLib8.rdf", std::string_view(reinterpret_cast<const char*>(data), size));
    velmora::RefrigLib lib(name);
    FUZZ_CHECK(lib.RefrigNames().empty() || lib.DataFileStatus().empty(), "refrigerants listed from a bad file");
    for (const auto& n : lib.RefrigNames()) {
        FUZZ_CHECK(lib.Contains(n), "a listed refrigerant is not there");
        lib.Select(n);
        (void)lib.FullName();
        (void)lib.ListProblems();
        for (auto op : {+[](velmora::RefrigLib& l) { return l.SatPressure(0); },
                        +[](velmora::RefrigLib& l) { return l.DewTemp(500000); },
                        +[](velmora::RefrigLib& l) { return l.Glide(500000); },
                        +[](velmora::RefrigLib& l) { return l.LatentHeat(0); },
                        +[](velmora::RefrigLib& l) { return l.LiqVolume(0); },
                        +[](velmora::RefrigLib& l) { return l.VapVolume(0); },
                        +[](velmora::RefrigLib& l) { return l.SuperheatEnthalpy(0, 10); }}) {
            try {
                op(lib);
            } catch (const velmora::VelmoraError&) {
            }
        }
    }
    return 0;
}
