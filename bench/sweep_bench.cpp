// Speed of a sweep: 1,000 steps of one input, in the core alone and through
// the command line as a user runs it (the file loaded, every step edited, the
// table written as CSV).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <sstream>
#include <unistd.h>

#include "cases/sweep.h"
#include "cli.h"
#include "refrig/refrig_lib.h"

using namespace velmora;
namespace fs = std::filesystem;

namespace {

constexpr const char* kSteps = "1000";

const std::string& refrigerantData() {
    static const std::string p = std::string(VELMORA_SOURCE_DIR) + "/data/RefLib8.rdf";
    return p;
}

// A new specification in a file of the run's own, removed at the end.
const std::string& specFile() {
    struct File {
        fs::path path = fs::temp_directory_path() / ("velmora-sweep-bench-" + std::to_string(::getpid()) + ".vmi");
        File() {
            std::istringstream in;
            std::ostringstream out, err;
            cli::RunCli({"new", path.string(), "--refrigerant-data", refrigerantData()}, in, out, err);
        }
        ~File() {
            std::error_code ec;
            fs::remove(path, ec);
        }
    };
    static const File f;
    static const std::string p = f.path.string();
    return p;
}

void BM_SweepCore(benchmark::State& state, const char* field, const char* from, const char* to) {
    Specification base;
    base.NewSpecification();
    const SweepRequest r = ParseSweepRequest(field, from, to, kSteps);
    for (auto _ : state) benchmark::DoNotOptimize(RunSweep(base, r));
    state.SetItemsProcessed(state.iterations() * r.steps);
}
BENCHMARK_CAPTURE(BM_SweepCore, adp, "ADP", "2", "20")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SweepCore, ambient, "Ambient", "25", "45")->Unit(benchmark::kMillisecond);

void BM_SweepCli(benchmark::State& state, const char* field, const char* from, const char* to, const char* form) {
    const std::vector<std::string> args = {"sweep", specFile(), field, from, to, kSteps, form,
                                           "--refrigerant-data", refrigerantData()};
    for (auto _ : state) {
        std::istringstream in;
        std::ostringstream out, err;
        if (cli::RunCli(args, in, out, err) != 0) state.SkipWithError(err.str().c_str());
        benchmark::DoNotOptimize(out.str());
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK_CAPTURE(BM_SweepCli, adp_csv, "ADP", "2", "20", "--csv")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SweepCli, adp_json, "ADP", "2", "20", "--json")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SweepCli, ambient_csv, "Ambient", "25", "45", "--csv")->Unit(benchmark::kMillisecond);

}  // namespace
