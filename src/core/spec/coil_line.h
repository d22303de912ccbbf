#pragma once
// The coil's process as the chart draws it. A wet coil moves the air along a
// straight line towards the apparatus dew point, which the off-coil state
// lies on. A dry coil cools the air at constant humidity: the air's path is
// horizontal, and the apparatus dew point (the coil surface) lies off it, so
// the chart joins it to the off-coil state with a dashed leg.
#include <vector>

#include "spec/specification.h"

namespace velmora {

struct ChartPoint {
    double db = 0;  // °C
    double W = 0;   // humidity ratio, kg/kg
};

struct CoilLine {
    std::vector<ChartPoint> path;     // solid: on-coil to adp (wet), on-coil to off-coil (dry)
    std::vector<ChartPoint> surface;  // dashed: off-coil to adp for a dry coil; empty for a wet one
    bool dry = false;
};

CoilLine CoilLineOf(const Specification& spec);

}  // namespace velmora
