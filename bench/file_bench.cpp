// Speed of reading and saving files: the refrigerant data file (read once,
// then every refrigerant selected) at several sizes, a specification loaded
// and saved, and psy --batch over many lines of varied length.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "cli.h"
#include "refrig/refrig_lib.h"
#include "spec/spec_file.h"

using namespace velmora;
namespace fs = std::filesystem;

namespace {

// A folder of the run's own, removed at the end.
const fs::path& scratch() {
    // A function-local static is built on the first call and destroyed at program exit, after
    // every benchmark has run, so all benchmarks share one folder and it is removed once.
    struct Scratch {
        // The process id in the name keeps two runs on the same machine from sharing or removing
        // each other's folder.
        fs::path path = fs::temp_directory_path() / ("velmora-bench-" + std::to_string(::getpid()));
        Scratch() { fs::create_directories(path); }
        ~Scratch() {
            // The error_code overload of remove_all reports failure without throwing, so a folder
            // that cannot be removed never throws from a destructor during exit.
            std::error_code ec;
            fs::remove_all(path, ec);
        }
    };
    static const Scratch dir;
    return dir.path;
}

// A data file of n refrigerants whose coefficients differ from section to section.
std::string dataFile(int n) {
    // One file per size, for example n = 1000 gives "RefLib8-1000.rdf" in the scratch folder.
    const std::string p = (scratch() / ("RefLib8-" + std::to_string(n) + ".rdf")).string();
    // An existing file is reused, so each size is written only once per run however often its
    // benchmark is repeated.
    if (fs::exists(p)) return p;
    std::ofstream out(p);
    for (int i = 0; i < n; ++i) {
        // d makes the first dp coefficient differ per section, e.g. i = 1000 gives 21.39916 × 1.1;
        // TCrit cycles through 90..139 and the third bp coefficient through 254..260.
        const double d = 1 + i * 1e-4;
        out << "[R" << 1000 + i << "]\nRNumber=R" << 1000 + i << "\nTCrit=" << 90 + i % 50 << "\n"
            << "dp=" << 21.39916 * d << ",-2103.23,254.0905\nbp=21.39916,-2103.23," << 254 + i % 7 << "\n"
            << "lh=200005.4,1169.513,1.346602,0.01149432\nvh=251040.6,373.4119,-1.685585,-0.01689365,154002.2\n"
            << "sh=0.002846625,6.958993e-07,1.108134e-05,-5.134816e-08,1.497383e-07,-7.479003e-10\n"
            << "vv=-11.92094,2418.916,1.009912,0.000931342,-1.615272e-05,-2.761813e-07\n"
            << "lv=0.0007803834,2.02297e-06,1.027511e-08,1.380161e-10\n\n";
    }
    return p;
}

void BM_RefrigLibReadAndLookUpAll(benchmark::State& st) {
    const std::string file = dataFile(static_cast<int>(st.range(0)));
    for (auto _ : st) {
        const RefrigLib lib(file);
        // Each refrigerant is looked up by name and a saturation pressure evaluated, so the timing
        // covers parsing plus every lookup, not parsing alone.
        for (const auto& name : lib.RefrigNames()) benchmark::DoNotOptimize(lib.Fluid(name).SatPressure(0));
    }
    // Bytes processed are iterations × file size, so the report shows read throughput in bytes per
    // second.
    st.SetBytesProcessed(static_cast<int64_t>(st.iterations()) * static_cast<int64_t>(fs::file_size(file)));
}
BENCHMARK(BM_RefrigLibReadAndLookUpAll)->Arg(20)->Arg(1000)->Arg(20000)->Unit(benchmark::kMillisecond);

void BM_SpecFileSaveAndLoad(benchmark::State& st) {
    const RefrigLib lib(dataFile(20));
    Specification spec;
    spec.NewSpecification();
    const std::string file = (scratch() / "bench.vmi").string();
    int i = 0;
    for (auto _ : st) {
        // BF cycles through 50 values, 0.10 to 0.59, so each write differs from the one before.
        spec.BF = 0.1 + (i++ % 50) * 0.01;  // a different file each time
        WriteSpecFile(spec, lib, file);
        Specification back;
        back.NewSpecification();
        ReadSpecFile(back, lib, file);
        benchmark::DoNotOptimize(back);
    }
}
BENCHMARK(BM_SpecFileSaveAndLoad)->Unit(benchmark::kMicrosecond);

void BM_PsyBatch(benchmark::State& st) {
    std::string input;
    for (int i = 0; i < 1000; ++i) {
        // Each line has four fields; for i = 13 it reads "103 23 0.5 3".
        input += std::to_string(90 + i % 30) + " " + std::to_string(10 + i % 25) + " 0." + std::to_string(1 + i % 9) +
                 " 3\n";
        // At i = 0, 100, …, 900 a line is added whose first field is range(0) nines, ten such
        // lines in all; with 100000 each is about 100 kB long.
        if (i % 100 == 0) input += std::string(static_cast<size_t>(st.range(0)), '9') + " 25 17 0\n";
    }
    for (auto _ : st) {
        // Fresh streams each iteration, so the output never grows across iterations.
        std::istringstream in(input);
        std::ostringstream out, err;
        velmora::cli::RunCli({"psy", "--batch"}, in, out, err);
        benchmark::DoNotOptimize(out);
    }
    st.SetBytesProcessed(static_cast<int64_t>(st.iterations()) * static_cast<int64_t>(input.size()));
}
BENCHMARK(BM_PsyBatch)->Arg(10)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
