#pragma once
// The report's lines in a unit system. The lines are "caption<TAB>value
// <TAB>unit" in SI; in IP each value with a unit the system converts is
// written again in the IP unit from the specification's own value (never
// from the rounded SI text): a db/wb pair both halves, the barometer in
// inHg, the water flow in US gpm (one litre of water taken as one kg, as the
// water calculator does).
#include <string>
#include <vector>

#include "spec/spec_report.h"
#include "spec/specification.h"
#include "units/unit_system.h"

namespace velmora::cli {

std::vector<ReportLine> ReportLinesIn(const std::vector<ReportLine>& lines, const Specification& spec,
                                      const RefrigLib& lib, UnitSystem system);

// The specification's JSON object with a last member "units" naming the unit
// of each member that has one (the air states' members by their codes).
std::string WithReportUnits(const std::string& specificationJson);

}  // namespace velmora::cli
