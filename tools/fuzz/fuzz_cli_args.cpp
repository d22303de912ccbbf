// libFuzzer target: the command line's argument parsing, one argument per
// input line. Runs in a scratch folder of its own; arguments holding "/" are
// left out, so that no file outside it is ever named. Any arguments must end
// in an exit status and messages, never a crash.
#include <filesystem>
#include <sstream>
#include <string_view>

#include "cli.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    constexpr size_t kMaxArgs = 24;
    static const bool inScratch = ::chdir(fuzz::ScratchDir().c_str()) == 0;
    if (!inScratch) return 0;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> args;
    for (std::string& a : fuzz::Split(input, '\n', kMaxArgs))
        if (a.find('/') == std::string::npos && a.find('\0') == std::string::npos) args.push_back(std::move(a));
    std::istringstream in("101.325 25 17 0\n");
    std::ostringstream out, err;
    const int status = velmora::cli::RunCli(args, in, out, err);
    FUZZ_CHECK(status == 0 || status == 1 || status == 2, "an unknown exit status");
    FUZZ_CHECK(status == 0 || !err.str().empty() || args.empty(), "a failure without a message");
    // Leave the folder as it was for the next input.
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(".", ec)) std::filesystem::remove_all(e.path(), ec);
    return 0;
}
