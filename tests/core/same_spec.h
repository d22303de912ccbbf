#pragma once
// Whether an operation left a specification exactly as it was.
#include <cstring>

#include "spec/specification.h"

namespace velmora::test {

// Air states equal byte for byte (a -0 that was 0 before is a change here).
inline bool SameState(const AirStateRec& a, const AirStateRec& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Every value equal, and the air states byte for byte.
inline bool SameSpec(const Specification& a, const Specification& b) {
    return a == b && SameState(a.Ambient, b.Ambient) && SameState(a.SetPoint, b.SetPoint) &&
           SameState(a.OnCoil, b.OnCoil) && SameState(a.OffCoil, b.OffCoil) && SameState(a.ADP, b.ADP);
}

}  // namespace velmora::test
