#pragma once
// Dragging the labelled points of the psychrometric chart: each point moves
// the input it stands for, under the same validity rule as a typed entry.
#include <string>
#include <string_view>
#include <vector>

#include "spec/spec_check.h"
#include "spec/specification.h"
#include "units/unit_system.h"

namespace velmora {

// Where a point may be dragged: dry bulb and humidity ratio (kg/kg).
inline constexpr double kDragDryBulbMin = 0;
inline constexpr double kDragDryBulbMax = 50;
inline constexpr double kDragADPMax = 35;
inline constexpr double kDragHumidityMin = 0.0001;
inline constexpr double kDragHumidityMax = 100;

struct DragOutcome {
    bool moved = false;
    std::string reason;                 // why the point stayed, for the status line
    std::vector<SpecProblem> problems;  // what the check finds after a move
};

// Dragging a labelled chart point ("OA", "SP", "ai", "ao", "adp") to dry bulb
// db and humidity ratio W (kg/kg). A position outside the drag limits, or one
// that would make the coil impossible, leaves the specification as it was
// and says why (its temperatures in the system's unit); a drag never throws.
DragOutcome DragPoint(Specification& spec, std::string_view label, double db, double W,
                      UnitSystem system = UnitSystem::SI);

// The state at a chart position: dry bulb and humidity ratio, or the
// saturated state at db when the position lies above saturation.
AirStateRec ChartState(double P, double db, double W);

}  // namespace velmora
