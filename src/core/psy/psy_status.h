#pragma once
// Status of the last library call on this thread (PsyStatus reads it). A call
// clears it first; the first failure raised during the call is the one kept.
#include <cstdint>

namespace velmora::psy {

void ClearStatus();
void RaiseStatus(int32_t code);

}  // namespace velmora::psy
