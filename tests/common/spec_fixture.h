#pragma once
// What the core tests of specifications start from: a new specification, and
// a refrigerant library, either the shipped data file or the built-in R22
// alone (no data file). Each library is loaded once per test program.
#include <string>

#include "refrig/refrig_lib.h"
#include "spec/specification.h"

namespace velmora::test {

inline Specification FreshSpec() {
    Specification s;
    s.NewSpecification();
    return s;
}

inline RefrigLib& ShippedRefrigLib() {
    static RefrigLib lib(std::string(VELMORA_SOURCE_DIR) + "/data/RefLib8.rdf");
    return lib;
}

inline RefrigLib& BuiltInRefrigLib() {
    static RefrigLib lib("");
    return lib;
}

}  // namespace velmora::test
