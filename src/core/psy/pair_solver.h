#pragma once
// From the two properties a mode names to the dry bulb and humidity ratio that
// fix the state, then the whole record. Internal to the library; the program
// calls psychro.h.
#include "psy/psy_status.h"
#include "psy/psychro.h"

namespace velmora::psy {

// Fills rec at P from the pair of `mode`: a valid mode with finite values
// inside their bands (state_record.h). Failures are raised into st.
void SolvePair(AirStateRec& rec, double P, double x1, double x2, int mode, Status& st);

}  // namespace velmora::psy
