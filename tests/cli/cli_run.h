#pragma once
// The command line run in the test's own process: its exit status and all it
// wrote to standard output and standard error.
#include <sstream>
#include <string>
#include <vector>

#include "cli.h"

namespace velmora::test {

struct CliResult {
    int status;
    std::string out, err;
};

inline CliResult RunCliWith(const std::vector<std::string>& args, const std::string& input = "") {
    std::istringstream in(input);
    std::ostringstream out, err;
    const int status = cli::RunCli(args, in, out, err);
    return {status, out.str(), err.str()};
}

}  // namespace velmora::test
