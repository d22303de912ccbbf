#pragma once
// The command line run in the test's own process: its exit status and all it
// wrote to standard output and standard error.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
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

// Starts the real program in a process of its own, its standard output (and
// its standard error unless kept) thrown away; returns its pid.
enum class StandardError { ThrownAway, Kept };
inline pid_t SpawnCli(const std::vector<std::string>& args, StandardError err = StandardError::ThrownAway) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        std::vector<char*> argv;
        std::string exe = VELMORA_CLI_PATH;
        argv.push_back(exe.data());
        for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        std::freopen("/dev/null", "w", stdout);
        if (err == StandardError::ThrownAway) std::freopen("/dev/null", "w", stderr);
        ::execv(exe.c_str(), argv.data());
        ::_exit(127);
    }
    return pid;
}

// The exit status of a spawned program, or -1 when it did not exit.
inline int WaitForExit(pid_t pid) {
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace velmora::test
