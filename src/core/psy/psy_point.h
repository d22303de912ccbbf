#pragma once
// A moist-air item of a tool window: the item and its air state.
#include "psy/aircon_item.h"
#include "psy/psychro.h"

namespace velmora {

class PsyPoint : public AirconItem {
public:
    PsyPoint(const AirStateRec& state, const std::string& prefix, int number, const std::string& caption)
        : AirconItem(prefix, number, caption), State(state) {}

    AirStateRec State;
};

}  // namespace velmora
