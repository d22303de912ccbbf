#pragma once
// Nominal pipe sizes: the inch designation (NPS) that goes with a metric
// nominal diameter (DN) in the steel pipe series, 1/8 to 48 inches.
#include <string>
#include <string_view>

namespace velmora {

// "1-1/2" for "40", "" when the text is not a DN of the series.
std::string NominalPipeSizeOfDn(std::string_view dn);

}  // namespace velmora
