// Speed of the locations database as the picker uses it: loading the largest
// database ("+All", every place) and searching it as a user types.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "sitedata/name_filter.h"
#include "sitedata/place_list.h"
#include "sitedata/regions_index.h"
#include "sitedata/result_namer.h"
#include "sitedata/wdb_file.h"

using namespace velmora;

namespace {

std::string dataFile(const std::string& name) { return std::string(VELMORA_SOURCE_DIR) + "/data/" + name; }

const std::string kAll(RegionsIndex::kAll);

struct Loaded {
    RegionsIndex index = RegionsIndex::FromFile(dataFile("Regions.idx"));
    PlaceList places;
    Loaded() {
        WdbFile f(dataFile("+All.wdb"));
        places.Fill(index, kAll, kAll, f);
        places.SortByName();
    }
};

const Loaded& loaded() {
    static const Loaded l;
    return l;
}

// What users type: the first one to five characters of place names spread
// over the whole list (so every letter mix occurs), and pieces from inside
// names ("intl", "ville", a blank), each typed key by key.
// length 0 gives every keystroke, otherwise only the texts of that length.
std::vector<std::string> typedTexts(size_t length = 0) {
    const auto& entries = loaded().places.Entries();
    std::vector<std::string> words;
    const size_t kWords = 97;  // a prime stride spreads them over the alphabet
    for (size_t i = 0; i < kWords; ++i) {
        const std::string& name = entries[(i * entries.size()) / kWords].Name;
        const size_t from = (i % 3 == 0 && name.size() > 6) ? name.size() / 2 : 0;  // some from mid-name
        words.push_back(name.substr(from, 5));
    }
    for (const char* w : {"intl", "ville", "air b", "sky h", "st. ", "(", "zzzzz", "xq"}) words.push_back(w);
    std::vector<std::string> keystrokes;
    for (const auto& w : words)
        for (size_t n = 1; n <= w.size(); ++n)
            if (length == 0 || n == length) keystrokes.push_back(w.substr(0, n));
    return keystrokes;
}

void BM_LoadAllAndPrepareSearch(benchmark::State& st) {
    for (auto _ : st) {
        const RegionsIndex index = RegionsIndex::FromFile(dataFile("Regions.idx"));
        WdbFile f(dataFile("+All.wdb"));
        PlaceList places;
        places.Fill(index, kAll, kAll, f);
        places.SortByName();
        NameFilter filter(places.Names());
        benchmark::DoNotOptimize(filter);
    }
    st.SetItemsProcessed(st.iterations() * loaded().places.Size());
}
BENCHMARK(BM_LoadAllAndPrepareSearch)->Unit(benchmark::kMillisecond);

void BM_FillRegionList(benchmark::State& st) {
    // Choosing a region scans the whole file again (a one-region list of "+All").
    const auto& l = loaded();
    WdbFile f(dataFile("+All.wdb"));
    for (auto _ : st) {
        PlaceList places;
        places.Fill(l.index, kAll, "USA", f);
        places.SortByName();
        benchmark::DoNotOptimize(places);
    }
}
BENCHMARK(BM_FillRegionList)->Unit(benchmark::kMillisecond);

// One iteration is one keystroke: filter the whole list by the text so far.
// Argument: the length of the typed text (0: all keystrokes of all words).
void BM_FilterAsTyped(benchmark::State& st) {
    const NameFilter filter(loaded().places.Names());
    const auto keys = typedTexts(static_cast<size_t>(st.range(0)));
    size_t k = 0, matches = 0;
    for (auto _ : st) {
        const auto m = filter.Matches(keys[k]);
        matches += m.size();
        benchmark::DoNotOptimize(m.data());
        if (++k == keys.size()) k = 0;
    }
    st.SetItemsProcessed(st.iterations());
    st.counters["keys"] = static_cast<double>(keys.size());
    st.counters["matches/key"] = static_cast<double>(matches) / static_cast<double>(st.iterations());
}
BENCHMARK(BM_FilterAsTyped)->DenseRange(0, 5)->Unit(benchmark::kMicrosecond);

// The same, with the shown list's names copied out, as a window refilling
// its list would need them.
void BM_FilterAsTypedWithNames(benchmark::State& st) {
    const auto& entries = loaded().places.Entries();
    const NameFilter filter(loaded().places.Names());
    const auto keys = typedTexts();
    size_t k = 0;
    std::vector<std::string> shown;
    for (auto _ : st) {
        shown.clear();
        for (const int32_t i : filter.Matches(keys[k])) shown.push_back(entries[i].Name);
        benchmark::DoNotOptimize(shown.data());
        if (++k == keys.size()) k = 0;
    }
    st.SetItemsProcessed(st.iterations());
}
BENCHMARK(BM_FilterAsTypedWithNames)->Unit(benchmark::kMicrosecond);

// Result texts of every place under "+All" / "+All" in file order: the code
// lookups run on every record.
void BM_ResultTextsOfAll(benchmark::State& st) {
    const auto& l = loaded();
    WdbFile f(dataFile("+All.wdb"));
    const auto all = f.ReadAll();
    for (auto _ : st) {
        ResultNamer namer;
        size_t bytes = 0;
        for (const auto& loc : all) bytes += namer.ResultText(l.index, kAll, kAll, loc).size();
        benchmark::DoNotOptimize(bytes);
    }
    st.SetItemsProcessed(st.iterations() * all.size());
}
BENCHMARK(BM_ResultTextsOfAll)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
