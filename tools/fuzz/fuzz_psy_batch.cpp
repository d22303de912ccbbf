// libFuzzer target: any bytes as "psy --batch" input. Every input line gives
// one output line, either the sixteen state fields or a short "error," line.
// fuzz-max-len: 16384 (read by run.sh)
#include <sstream>
#include <string_view>

#include "cli.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    constexpr size_t kMaxOutputLine = 300;
    constexpr size_t kCsvFields = 16;  // pa ... cp, status, va, mu, z, cond
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    std::ostringstream out, err;
    const int status = velmora::cli::RunCli({"psy", "--batch"}, in, out, err);
    FUZZ_CHECK(status == 0, "batch failed as a whole");
    const std::string text = out.str();
    size_t lines = 0;
    std::istringstream result(text);
    for (std::string line; std::getline(result, line); ++lines) {
        FUZZ_CHECK(line.size() <= kMaxOutputLine, "an output line is too long");
        if (line.rfind("error,", 0) == 0) continue;
        size_t commas = 0;
        for (char c : line) commas += c == ',';
        FUZZ_CHECK(commas + 1 == kCsvFields, "a state line without its sixteen fields");
    }
    size_t inputLines = 0;
    for (size_t i = 0; i < size; ++i) inputLines += data[i] == '\n';
    if (size > 0 && data[size - 1] != '\n') ++inputLines;
    FUZZ_CHECK(lines == inputLines, "not one output line per input line");
    return 0;
}
