// libFuzzer target: a chain of field edits as "edit --set" applies them, one
// "FIELD=VALUE" per input line. Each edit succeeds or fails whole; whatever
// the chain leaves must write valid JSON, a narrow report and a file that
// loads back.
#include <string_view>

#include "common/errors.h"
#include "fuzz_support.h"
#include "refrig/refrig_lib.h"
#include "spec/spec_edits.h"
#include "spec_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    constexpr size_t kMaxEdits = 12;
    static const velmora::RefrigLib lib("");
    velmora::Specification spec;
    spec.NewSpecification();
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    for (const std::string& line : fuzz::Split(input, '\n', kMaxEdits)) {
        const auto eq = line.find('=');
        if (eq == std::string::npos) continue;
        const auto field = velmora::SpecFieldFromKey(line.substr(0, eq));
        if (!field) continue;
        const velmora::Specification before = spec;
        try {
            velmora::ApplyFieldEdit(spec, *field, line.substr(eq + 1));
        } catch (const velmora::VelmoraError&) {
            FUZZ_CHECK(velmora::SpecificationJson(spec, lib) == velmora::SpecificationJson(before, lib),
                       "a failed edit changed the specification");
        }
    }
    fuzz::CheckWriters(spec, lib);
    return 0;
}
