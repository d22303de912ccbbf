#pragma once
// Which value wins when the user changes one: one operation per field of the
// main window, as its exit handler calls it. Each is all-or-nothing: it works
// on a copy and assigns only on success; a failure throws and leaves the
// specification as it was.
//
// Every edit ends with the validity check of the whole specification. An
// edit that itself asks for something impossible (a value outside its range,
// an air state no air can have, a coil that would warm or wet the air) is
// refused with EditRefused. An edit upstream of the coil (barometer, ambient,
// set point, fresh air) that leads to a problem is taken, and the problems
// come back in the outcome for the window, the report and the command line
// to show.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/errors.h"
#include "psy/air_state.h"
#include "spec/spec_check.h"
#include "spec/spec_field.h"
#include "spec/specification.h"

namespace velmora {

// A value refused for lying outside its range, kept as numbers so that a
// field shown in other units can say it in its own: the value and the range
// in unit siIndex of type.
struct RangeRefusal {
    double value;
    InputRange range;
    std::string what;  // "total duty"
    UnitsType type;    // utNone: a plain number
    int siIndex;
};

// An edit refused: the message says what is wrong and which value to change.
class EditRefused : public CalcError {
public:
    EditRefused(SpecField f, const std::string& message) : CalcError(message), field(f) {}
    EditRefused(SpecField f, const std::string& message, RangeRefusal r)
        : CalcError(message), field(f), range(std::move(r)) {}
    // Refused for what the check finds in the edited specification s.
    EditRefused(const SpecProblem& p, const Specification& s)
        : CalcError(p.message), field(p.field), problem(p.kind), refused(std::make_shared<const Specification>(s)) {}
    SpecField field;
    std::optional<RangeRefusal> range;  // set when the value lies outside its range
    // Set when a problem of the check refuses the edit: its kind and the
    // specification it was found in, so that it can be said in other units.
    std::optional<SpecProblemKind> problem;
    std::shared_ptr<const Specification> refused;
};

// The refusal's message with the values in unit shownIndex of its type (the
// message as thrown for the SI unit, and for a refusal without a range).
std::string RefusalText(const EditRefused& e, int shownIndex);
// The refusal's message in the system's units: a range in the system's unit
// of its quantity, a problem of the check as the check says it there.
std::string RefusalText(const EditRefused& e, UnitSystem system);

struct EditOutcome {
    std::string note;                   // what the entry became (a clamped dry bulb), for the status line
    std::vector<SpecProblem> problems;  // what the check finds in the new specification
};

EditOutcome EditBarometer(Specification& spec, double P);
EditOutcome EditAmbient(Specification& spec, std::string_view text, int temperatureUnit = kCelsiusUnit);
EditOutcome EditSetPoint(Specification& spec, std::string_view text, int temperatureUnit = kCelsiusUnit);
EditOutcome EditAirFlow(Specification& spec, double Qai);
EditOutcome EditFreshAir(Specification& spec, double fraction);
EditOutcome EditADP(Specification& spec, double t);
EditOutcome EditBF(Specification& spec, double bf);
EditOutcome EditOnCoil(Specification& spec, std::string_view text, int temperatureUnit = kCelsiusUnit);
EditOutcome EditOffCoil(Specification& spec, std::string_view text, int temperatureUnit = kCelsiusUnit);
EditOutcome EditTotalDuty(Specification& spec, double Qt);
EditOutcome EditWaterIn(Specification& spec, double Twi);
// The chilled water's rise from inlet to outlet: the duty is held and the
// water flow follows.
EditOutcome EditWaterDT(Specification& spec, double dt);
// The suction temperature: on a direct-expansion coil the coolant
// temperature itself (the rise and the duty held), on a chilled-water coil
// only the suction state the file keeps.
EditOutcome EditSuction(Specification& spec, double t);
// The project data, normalized (NormalizedProject); nothing else changes.
// A date that is not one throws ConversionError and nothing changes.
EditOutcome EditProject(Specification& spec, const ProjectInfo& project);

// The field's edit from text as typed (numbers in reference units; an air
// state's temperatures in unit temperatureUnit of the temperature list, and
// its refusals in that unit). Text that does not convert (empty, "25/",
// letters) throws ConversionError naming the field, and nothing changes.
EditOutcome ApplyFieldEdit(Specification& spec, SpecField field, std::string_view text,
                           int temperatureUnit = kCelsiusUnit);

// The edit of a number field (all but the four air states) from its value.
EditOutcome ApplyFieldNumber(Specification& spec, SpecField field, double value);

// The off-coil state of a new off-coil entry: a dew point below 0 °C becomes
// the state of 99 % relative humidity at a dew point of 0 °C.
void ApplyFrostRule(Specification& spec);

// How an edit treats what the check finds afterwards.
enum class EditPolicy {
    RefuseNewErrors,     // the edit defines the coil: a problem it causes refuses it
    AcceptWithProblems,  // the edit is upstream: it is taken and its problems shown
};

// Assigns the edited copy s to spec under the policy; throws EditRefused for
// an error the edit caused, the edited field's own first. The common tail of
// every edit.
EditOutcome CommitEdit(Specification& spec, const Specification& s, SpecField edited, EditPolicy policy,
                       std::string note = {});

// Throws EditRefused when the apparatus dew point of s is at or above its
// on-coil dry bulb: such a coil cannot cool, whatever else is wrong already.
void RequireCoolingADP(const Specification& s);

// Throws EditRefused when v lies outside r; what and unit name the value.
void RequireInRange(double v, const InputRange& r, SpecField field, const char* what, const char* unit);

}  // namespace velmora
