#pragma once
// The specification the window remembers between runs, in the settings
// store's section "Specification": what the next start shows.
#include "spec/specification.h"

namespace velmora::gui {

RememberedSpec ReadRememberedSpec();
void WriteRememberedSpec(const RememberedSpec& r);

}  // namespace velmora::gui
