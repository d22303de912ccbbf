#include "spec/coil_line.h"

namespace velmora {
namespace {

ChartPoint pointOf(const AirStateRec& r) { return {r.db, r.wa}; }

}  // namespace

CoilLine CoilLineOf(const Specification& s) {
    CoilLine line;
    line.dry = s.IsDryCoil();
    if (line.dry) {
        line.path = {pointOf(s.OnCoil), pointOf(s.OffCoil)};
        line.surface = {pointOf(s.OffCoil), pointOf(s.ADP)};
    } else {
        line.path = {pointOf(s.OnCoil), pointOf(s.ADP)};
    }
    return line;
}

}  // namespace velmora
