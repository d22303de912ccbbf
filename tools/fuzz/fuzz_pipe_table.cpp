// libFuzzer target: any bytes as a pipe table, then a size for a few flows.
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string_view>

#include "calc/pipe_table.h"
#include "common/errors.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        const velmora::PipeTable t =
            velmora::PipeTable::Parse(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz");
        for (double mw : {0.0, 1.0, 1e300, -1.0, std::numeric_limits<double>::quiet_NaN()}) {
            const auto i = t.Choose(mw);
            if (i && *i >= t.Sizes().size()) __builtin_trap();
        }
    } catch (const velmora::FileError&) {
    }
    return 0;
}
