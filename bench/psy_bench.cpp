// Speed of the moist-air library. Each SetState benchmark walks through 100,000
// random valid states (dry bulb -40..90 °C, rh 0.05..1, 70..101.3 kPa, drawn
// once from a fixed seed) so that branch prediction and caches see the spread
// of real inputs; a single fixed state would hide both. Also the text entry,
// the wet bulb from rh and the apparatus dew point.
#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "psy/air_state.h"
#include "psy/psychro.h"
#include "psy/saturation.h"

using namespace velmora;

namespace {

constexpr int kStates = 100000;
constexpr unsigned kSeed = 20240611;

double field(const AirStateRec& r, char c) {
    switch (c) {
    case 't': return r.db;
    case 'b': return r.wb;
    case 'h': return r.ha;
    case 'w': return r.wa;
    case 'f': return r.rh;
    case 'd': return r.td;
    case 'v': return r.pv;
    case 's': return r.ps;
    case 'r': return r.ro;
    }
    return 0;
}

const struct { int mode; const char* pair; } kModes[] = {
    {0, "tb"}, {1, "th"}, {2, "tw"}, {3, "tf"}, {4, "td"}, {5, "tv"}, {7, "tr"}, {8, "bh"}, {9, "bw"},
    {10, "bf"}, {11, "bd"}, {12, "bv"}, {13, "bs"}, {14, "br"}, {15, "hw"}, {16, "hf"}, {17, "hd"},
    {18, "hv"}, {19, "hs"}, {25, "wf"}, {26, "ws"}, {28, "fd"}, {29, "fv"}, {30, "fs"}, {31, "ds"}, {32, "vs"}};

// The random states, built once and shared by every benchmark.
const std::vector<AirStateRec>& randomStates() {
    static const std::vector<AirStateRec> states = [] {
        std::mt19937_64 gen(kSeed);
        std::uniform_real_distribution<double> db(-40, 90), rh(0.05, 1), P(70, 101.325);
        std::vector<AirStateRec> v;
        v.reserve(kStates);
        while (static_cast<int>(v.size()) < kStates) {
            const double p = P(gen), t = db(gen), f = rh(gen);
            AirStateRec r;
            if (SetState(r, p, t, f, pairDbRh) == 0) v.push_back(r);
        }
        return v;
    }();
    return states;
}

struct Input {
    double P, x1, x2;
};

void BM_SetStateRandom(benchmark::State& st) {
    const auto& m = kModes[st.range(0)];
    std::vector<Input> in;
    for (const AirStateRec& r : randomStates()) in.push_back({r.pa, field(r, m.pair[0]), field(r, m.pair[1])});
    AirStateRec r;
    size_t i = 0;
    for (auto _ : st) {
        const Input& x = in[i];
        SetState(r, x.P, x.x1, x.x2, m.mode);
        benchmark::DoNotOptimize(r);
        if (++i == in.size()) i = 0;
    }
    st.SetLabel("mode " + std::to_string(m.mode) + " " + m.pair);
    st.SetItemsProcessed(st.iterations());
}
BENCHMARK(BM_SetStateRandom)->DenseRange(0, 25);

void BM_WetBulbFromRhRandom(benchmark::State& st) {
    const auto& s = randomStates();
    size_t i = 0;
    for (auto _ : st) {
        benchmark::DoNotOptimize(WetBulb(s[i].pa, s[i].db, s[i].rh, pairDbRh));
        if (++i == s.size()) i = 0;
    }
    st.SetItemsProcessed(st.iterations());
}
BENCHMARK(BM_WetBulbFromRhRandom);

// The two saturation pieces every state takes: the saturation at the dry bulb
// and the dew point of the vapour pressure.
void BM_SaturationRandom(benchmark::State& st) {
    const auto& s = randomStates();
    size_t i = 0;
    for (auto _ : st) {
        benchmark::DoNotOptimize(psy::SaturationWithoutSlope(s[i].db, s[i].pa));
        if (++i == s.size()) i = 0;
    }
    st.SetItemsProcessed(st.iterations());
}
BENCHMARK(BM_SaturationRandom);

void BM_DewPointRandom(benchmark::State& st) {
    const auto& s = randomStates();
    size_t i = 0;
    bool ok;
    for (auto _ : st) {
        benchmark::DoNotOptimize(psy::SaturationTemperature(s[i].pv, s[i].pa, ok));
        if (++i == s.size()) i = 0;
    }
    st.SetItemsProcessed(st.iterations());
}
BENCHMARK(BM_DewPointRandom);

void BM_SetStateFromText(benchmark::State& st) {
    AirStateRec r;
    for (auto _ : st) {
        SetStateFromText("25.0/17.0", r, 101.325, 0.5);
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_SetStateFromText);

void BM_ApparatusDewPoint(benchmark::State& st) {
    AirStateRec on, off;
    SetState(on, 101.325, 25, 17, pairDbWb);
    SetState(off, 101.325, 13, 12, pairDbWb);
    double bf;
    for (auto _ : st) benchmark::DoNotOptimize(ApparatusDewPoint(on, off, bf));
}
BENCHMARK(BM_ApparatusDewPoint);

}  // namespace
