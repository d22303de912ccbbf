#pragma once
// One input of a job varied in equal steps, each step the edit a user would
// type, so that a step's numbers are those of the job edited to its value.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "cases/case_units.h"
#include "cases/comparison.h"
#include "spec/spec_edits.h"
#include "spec/spec_setting.h"
#include "spec/specification.h"

namespace velmora {

class RefrigLib;
struct WeatherYear;

// More steps than a table or a script can use is a mistake in the count.
inline constexpr int kMaxSweepSteps = 100000;
// A design-percentile step works through every hour of the year (a few
// milliseconds): more steps than this would hold the window for minutes.
inline constexpr int kMaxPercentileSteps = 1000;

// The key of the sweep of the design percentile: each step's ambient is the
// cooling design condition of a weather year at an exceedance in per cent,
// as a click on the year's design marker takes it.
inline constexpr const char* kDesignPercentileKey = "DesignPercentile";

struct SweepRequest {
    SpecSetting setting;
    double from;  // in the setting's unit; an air state's dry bulb
    double to;
    int steps;    // values from `from` to `to`, both included
    bool designPercentile = false;  // from and to are exceedances in %; setting is the ambient
};

// The swept input's key ("ADP", "DesignPercentile") and its unit in a system.
std::string SweepInputKey(const SweepRequest& r);
CaseUnit SweepInputUnit(const SweepRequest& r, UnitSystem system);

// The request from the words of a command line or a dialog; ConversionError
// naming the word for an unknown setting, a value that is not a finite
// number (for the design percentile, one not above 0 and below 100), or a
// step count that is not a whole number from 1 to
// kMaxSweepSteps (one step only where from equals to).
SweepRequest ParseSweepRequest(std::string_view setting, std::string_view from, std::string_view to,
                               std::string_view steps);

// The value of step i (0-based); the last step is `to` exactly.
double SweepValue(const SweepRequest& r, int i);

struct SweepRow {
    double value = 0;      // the swept value
    std::string text;      // as it was set: "8", or an air state's "30/19.25"
    bool refused = false;  // the edit was refused; reason says why
    std::string reason;
    // The refusal of the edit when it was one, to say it in other units.
    std::shared_ptr<const EditRefused> refusal;
    std::string note;                   // what the edit changed in the entry
    std::vector<std::string> warnings;  // what the check finds in the edited job
    Specification spec;                 // the edited job; the unedited one when refused
};

// Every step from base, each edited by ApplySetting. An air state's dry bulb
// is swept at the state's humidity ratio (an ambient keeps its moisture as it
// warms); a dry bulb that cannot hold it is a refused step. The design
// percentile takes each step's ambient from the weather year by
// TakeWeatherDesign (an exceedance without coincident hours is a refused
// step); ConversionError when it is asked without a year.
std::vector<SweepRow> RunSweep(const Specification& base, const SweepRequest& r,
                               const WeatherYear* weather = nullptr);

// The table: step, swept value, the text set, "ok" or "refused", the reason
// (or the warnings, "; " between), then every quantity; a refused step has
// no quantities.
// In IP the swept value and every quantity are converted, and each
// quantity's header names its unit ("Qt (MBh)").
std::vector<std::vector<std::string>> SweepCells(const SweepRequest& r, const std::vector<SweepRow>& rows,
                                                 const RefrigLib& lib, CellPrecision precision,
                                                 UnitSystem system = UnitSystem::SI);
// The table as JSON: the request, then one object per step with the
// quantities by their keys.
std::string SweepJson(const SweepRequest& r, const std::vector<SweepRow>& rows, const RefrigLib& lib);

}  // namespace velmora
