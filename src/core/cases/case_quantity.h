#pragma once
// The numbers by which jobs are compared and a sweep is tabled: every input
// and every result of a specification, each with a key (the name its JSON
// gives it), a caption, a unit and the decimals a table shows.
#include <optional>
#include <vector>

#include "spec/specification.h"
#include "spec/suction_state.h"

namespace velmora {

struct CaseQuantity {
    const char* key;      // "Qt", "OffCoil.db": the report's JSON names, a state's member after a dot
    const char* caption;  // "Total duty"
    const char* unit;     // reference units; "" for a fraction or a ratio
    const char* format;   // for a table: "%0.3f"
    bool input;           // set by the user rather than derived
    std::optional<double> (*value)(const Specification& spec, const SuctionState& suction);
};

// Inputs first, then the results, in the order a table lists them.
const std::vector<CaseQuantity>& CaseQuantities();

}  // namespace velmora
