// Worst deviations of the moist-air library from the real-gas reference grids
// (tests/data/psychro), for the states given by dry bulb and rh and by dry and
// wet bulb: humidity ratio (relative), enthalpy (kJ/kg), wet bulb and dew point
// (K), density (relative). Prints one line per mode; run beside psy_bench when
// the saturation or the solvers change.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "psy/psychro.h"
#include "psychro_reference.h"

using namespace velmora;

namespace {

constexpr double kTMin = -40.0, kTMax = 90.0;    // °C
constexpr double kPMin = 60.0, kPMax = 110.0;    // kPa

using Row = velmora::test::ReferenceState;

std::vector<Row> readGrid(const std::string& path) { return velmora::test::ReadReferenceStates(path); }

struct Worst {
    double W = 0, h = 0, wb = 0, td = 0, ro = 0;
    const Row *atW = nullptr, *atH = nullptr, *atWb = nullptr, *atTd = nullptr, *atRo = nullptr;
    int failed = 0;
    static void keep(double e, double& worst, const Row*& at, const Row& r) {
        if (e > worst) {
            worst = e;
            at = &r;
        }
    }
    void add(const Row& r, const AirStateRec& s, int32_t status) {
        if (status != 0) {
            ++failed;
            return;
        }
        keep(r.W > 0 ? std::fabs(s.wa / r.W - 1) : std::fabs(s.wa), W, atW, r);
        keep(std::fabs(s.ha - r.h), h, atH, r);
        keep(std::fabs(s.wb - r.wb), wb, atWb, r);
        keep(std::fabs(s.td - r.td), td, atTd, r);
        keep(std::fabs(s.ro * r.vHumid - 1), ro, atRo, r);
    }
    void print(const char* name) const {
        std::printf("%-8s W %.2e rel, h %.4f kJ/kg, wb %.5f K, td %.5f K, density %.2e rel, failed %d\n", name, W, h,
                    wb, td, ro, failed);
        const struct { const char* what; const Row* at; } where[] = {
            {"W", atW}, {"h", atH}, {"wb", atWb}, {"td", atTd}, {"density", atRo}};
        for (const auto& w : where)
            if (w.at) std::printf("    worst %s at %.3f kPa, %.1f °C, rh %.2f\n", w.what, w.at->P, w.at->t, w.at->rh);
    }
};

}  // namespace

int main(int argc, char** argv) {
    const std::string dir = argc > 1 ? argv[1] : VELMORA_PSYCHRO_DATA_DIR;
    std::vector<Row> rows = readGrid(dir + "/coolprop_sat_101325.csv");
    const std::vector<Row> low = readGrid(dir + "/coolprop_low_pressure.csv");
    rows.insert(rows.end(), low.begin(), low.end());
    Worst byRh, byWb;
    int used = 0;
    for (const Row& r : rows) {
        if (r.t < kTMin || r.t > kTMax || r.P < kPMin || r.P > kPMax) continue;
        ++used;
        AirStateRec s;
        byRh.add(r, s, SetState(s, r.P, r.t, r.rh, pairDbRh));
        byWb.add(r, s, SetState(s, r.P, r.t, r.wb, pairDbWb));
    }
    std::printf("%d reference states, -40..90 °C, 60..110 kPa\n", used);
    byRh.print("db+rh");
    byWb.print("db+wb");
    return 0;
}
