#pragma once
// The status one library call builds up: its solvers raise failures into it,
// the first one raised is kept, and the call returns it.
#include <cstdint>

namespace velmora::psy {

struct Status {
    int32_t code = 0;  // psyOk
    void Raise(int32_t c) {
        if (code == 0) code = c;
    }
};

}  // namespace velmora::psy
