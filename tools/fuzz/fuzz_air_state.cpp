// libFuzzer target: SetState and AirState at any pressure, any pair of values
// and any mode (the input's first 25 bytes: three doubles and a mode). A call
// that reports success gives finite properties.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "fuzz_support.h"
#include "psy/psychro.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    double v[3] = {101.325, 25, 17};
    int8_t mode = 0;
    std::memcpy(v, data, std::min(size, sizeof v));
    if (size > sizeof v) std::memcpy(&mode, data + sizeof v, 1);
    using namespace velmora;
    AirStateRec r;
    if (SetState(r, v[0], v[1], v[2], mode) == psyOk) {
        for (double x : {r.pa, r.db, r.wb, r.ha, r.wa, r.rh, r.td, r.pv, r.ps, r.ro, r.cp})
            FUZZ_CHECK(std::isfinite(x), "SetState reported success with a property that is not finite");
        FUZZ_CHECK(r.wa >= 0 && r.rh >= 0 && r.pv >= 0, "SetState reported success with negative moisture");
        // Completing the state from its own pair succeeds again (dry air
        // aside: the relative-humidity modes take only a positive one).
        if (r.rh > 0) {
            AirStateRec out;
            FUZZ_CHECK(AirState(out, r, mode) == psyOk, "AirState failed on a state SetState made");
        }
    }
    // AirState from a record whose fields are the raw values.
    AirStateRec in;
    in.pa = v[0];
    in.db = v[1];
    in.wb = v[2];
    in.ha = v[1];
    in.wa = v[2];
    in.rh = v[2];
    AirStateRec out;
    AirState(out, in, mode);
    (void)WetBulb(v[0], v[1], v[2], pairDbWa);
    (void)Altitude(v[0]);
    (void)AtmPressure(v[1]);
    return 0;
}
