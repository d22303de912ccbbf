#pragma once
// velmora-cli: the core from the command line.
#include <iosfwd>
#include <string>
#include <vector>

#include "command_help.h"

namespace velmora::cli {

// Runs one command; args excludes the program name. Returns the exit status.
int RunCli(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err);

int RunPsy(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err);
int RunClimate(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err);
int RunLocation(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err);
int RunSpecCommand(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err);
int RunDuty(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err);
int RunAirflow(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err);
int RunWater(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err);
int RunPipe(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err);
int RunCompare(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err);
int RunSweep(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err);
int RunRefrig(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err);

// Thrown for bad arguments: the message goes to standard error, exit status 2.
struct UsageError {
    std::string message;
};

}  // namespace velmora::cli
