#include "common/version.h"

#include "units/number_text.h"

namespace velmora {

std::string FileVersionText() {
    return Format("%d.%d.%d.%d", {static_cast<long long>(kVersion.major), static_cast<long long>(kVersion.minor),
                                  static_cast<long long>(kVersion.patch), static_cast<long long>(kVersion.tweak)});
}

std::string CaptionText() { return std::string(kProductName) + " " + FileVersionText(); }

}  // namespace velmora
