#pragma once
// The writers' output checked in the fuzz targets: the JSON parses, the
// report's lines stay narrow, and a saved file loads back to the same inputs.
#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>

#include "common/errors.h"
#include "common/version.h"
#include "fuzz_support.h"
#include "refrig/refrig_lib.h"
#include "spec/spec_file.h"
#include "spec/spec_report.h"
#include "units/number_text.h"

namespace fuzz {

// Two specification texts alike line by line: numbers (and both halves of an
// air state) within the last digits a state rebuilt from its dry bulb and
// wet bulb may move, everything else equal.
inline bool sameFileText(const std::string& a, const std::string& b) {
    constexpr double kRelative = 1e-9;
    auto numbersOf = [](const std::string& v, double out[2]) {
        const auto slash = v.find('/');
        double x, y = 0;
        if (!velmora::TryTextToFloat(v.substr(0, slash), x)) return 0;
        if (slash != std::string::npos && !velmora::TryTextToFloat(v.substr(slash + 1), y)) return 0;
        out[0] = x;
        out[1] = y;
        return slash == std::string::npos ? 1 : 2;
    };
    std::istringstream la(a), lb(b);
    std::string x, y;
    while (true) {
        const bool ga = static_cast<bool>(std::getline(la, x)), gb = static_cast<bool>(std::getline(lb, y));
        if (ga != gb) return false;
        if (!ga) return true;
        if (x == y) continue;
        const auto ex = x.find('='), ey = y.find('=');
        if (ex == std::string::npos || x.substr(0, ex) != y.substr(0, ey)) return false;
        double u[2], w[2];
        const int n = numbersOf(x.substr(ex + 1), u);
        if (n == 0 || n != numbersOf(y.substr(ey + 1), w)) return false;
        for (int i = 0; i < n; ++i)
            if (std::fabs(u[i] - w[i]) > kRelative * std::max(1.0, std::fabs(u[i]))) return false;
    }
}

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
    // What was saved loads as itself, through the one reader every program
    // uses (coolant, water range and held airflow included): saving the
    // loaded specification again writes the same file.
    velmora::Specification back;
    try {
        back = velmora::LoadSpecFile(lib, saved);
    } catch (const velmora::VelmoraError& e) {
        std::fprintf(stderr, "%s\n", e.what());
        FUZZ_CHECK(false, "a saved file does not load back");
    }
    const std::string resaved = ScratchDir() + "/resaved.vmi";
    std::remove(resaved.c_str());
    FUZZ_CHECK(sameFileText(velmora::SpecFileText(back, lib, resaved), velmora::SpecFileText(spec, lib, resaved)),
               "a saved file loads as another specification");
    FUZZ_CHECK(back.Refrigerant == spec.Refrigerant, "the refrigerant name changed on the way");
    FUZZ_CHECK(closeTo(back.BP, spec.BP, 0.0005), "the pressure changed on the way");
    FUZZ_CHECK(closeTo(back.FreshAir, spec.FreshAir, 0.0005), "the fresh-air fraction changed on the way");
    FUZZ_CHECK(closeTo(back.BF, spec.BF, 0.0005), "the bypass factor changed on the way");
}

}  // namespace fuzz
