#pragma once
// A moist-air item of a tool window: the item and its air state.
#include "psy/aircon_item.h"
#include "psy/psychro.h"

namespace velmora {

class TPsyPoint : public TAirconItem {
public:
    TPsyPoint(const TAirStateRec& state, const std::string& prefix, int number, const std::string& caption)
        : TAirconItem(prefix, number, caption), State(state) {}

    TAirStateRec State;
};

}  // namespace velmora
