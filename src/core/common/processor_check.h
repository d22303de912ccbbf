#pragma once
// Whether this processor runs this build: a build whose moist-air library uses
// fused multiply-add (VELMORA_FMA) would stop at its first state with an
// illegal instruction on a processor without it. The programs ask first and
// say why instead.
#include <string>

namespace velmora {

// Empty when the processor runs this build; otherwise what to tell the user.
std::string ProcessorProblem();

}  // namespace velmora
