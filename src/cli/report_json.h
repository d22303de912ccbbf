#pragma once
// The report's JSON: the specification in SI with the unit of each member
// named, so that scripts never guess.
#include <string>

namespace velmora::cli {

// The specification's JSON object with a last member "units" naming the unit
// of each member that has one (the air states' members by their codes).
std::string WithReportUnits(const std::string& specificationJson);

}  // namespace velmora::cli
