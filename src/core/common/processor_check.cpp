#include "common/processor_check.h"

namespace velmora {

std::string ProcessorProblem() {
#if defined(VELMORA_FMA_BUILD) && (defined(__x86_64__) || defined(__i386__))
    __builtin_cpu_init();
    if (!__builtin_cpu_supports("fma"))
        return "This build of Velmora needs a processor with fused multiply-add (FMA), which this one lacks. "
               "Build it on this machine, or with -DVELMORA_FMA=OFF.";
#endif
    return {};
}

}  // namespace velmora
