#pragma once
// The writers' output checked in the fuzz targets: the JSON parses, the
// report's lines stay narrow, and a saved file loads back to the same inputs.
#include <cmath>
#include <string>

#include "common/errors.h"
#include "common/version.h"
#include "fuzz_support.h"
#include "refrig/refrig_lib.h"
#include "spec/spec_file.h"
#include "spec/spec_report.h"

namespace fuzz {

// Saved with three decimals, read back within half of the last one.
inline bool closeTo(double a, double b, double halfStep) {
    return std::fabs(a - b) <= halfStep + 1e-12 * std::fabs(a);
}

inline void CheckWriters(const velmora::Specification& spec, const velmora::RefrigLib& lib) {
    FUZZ_CHECK(IsJson(velmora::SpecificationJson(spec, lib)), "the JSON does not parse");
    const std::string report =
        velmora::ReportPlainText(velmora::BuildReportLines(spec, lib, velmora::CaptionText()));
    FUZZ_CHECK(WidestLine(report) <= kMaxReportLine, "a report line is too wide");
    (void)velmora::ClipboardText(spec);

    const std::string saved = ScratchDir() + "/saved.vmi";
    std::remove(saved.c_str());
    try {
        velmora::WriteSpecFile(spec, lib, saved);
    } catch (const velmora::FileError&) {
        return;  // a value that cannot be written is refused, not written half
    }
    velmora::Specification back;
    back.NewSpecification();
    try {
        velmora::ReadSpecFile(back, lib, saved);
    } catch (const velmora::VelmoraError& e) {
        std::fprintf(stderr, "%s\n", e.what());
        FUZZ_CHECK(false, "a saved file does not load back");
    }
    // What was saved loads as itself (with the coolant and water range the
    // command line takes from the file too): saving the loaded specification
    // again writes the same file, byte for byte.
    const velmora::SpecFileExtras extras = velmora::ReadSpecFileExtras(saved);
    if (extras.coolant) back.Coolant = *extras.coolant;
    if (extras.dt) {
        back.Two = back.Twi + *extras.dt;
        back.CalcDuties();
    }
    const std::string resaved = ScratchDir() + "/resaved.vmi";
    std::remove(resaved.c_str());
    FUZZ_CHECK(velmora::SpecFileText(back, lib, resaved) == velmora::SpecFileText(spec, lib, resaved),
               "a saved file loads as another specification");
    FUZZ_CHECK(back.Refrigerant == spec.Refrigerant, "the refrigerant name changed on the way");
    FUZZ_CHECK(closeTo(back.BP, spec.BP, 0.0005), "the pressure changed on the way");
    FUZZ_CHECK(closeTo(back.FreshAir, spec.FreshAir, 0.0005), "the fresh-air fraction changed on the way");
    FUZZ_CHECK(closeTo(back.BF, spec.BF, 0.0005), "the bypass factor changed on the way");
}

}  // namespace fuzz
