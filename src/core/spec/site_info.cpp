/*
 * Words where a job's outdoor design state came from, as sentences kept with the site and shown in
 * the report.
 */
#include "spec/site_info.h"

#include "units/number_text.h"

namespace velmora {

std::string PlaceDesignSource(const std::string& place) {
    return "the cooling design condition of " + (place.empty() ? std::string("the place") : place) +
           " (dry bulb exceeded in 0.4 % of the hours, mean coincident wet bulb; locations database)";
}

// exceedance is a fraction: 0.004 prints as 0.4 %.
std::string WeatherDesignSource(const std::string& weatherFile, double exceedance) {
    return "the " + FormatFloat("%0.1f", exceedance * 100) + " % design condition of the weather year " + weatherFile;
}

}  // namespace velmora
