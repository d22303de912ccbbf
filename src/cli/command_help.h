#pragma once
// The help of velmora-cli: one entry per command (its usage lines and what
// it does), put together for --help and given alone for COMMAND --help.
#include <string>
#include <vector>

namespace velmora::cli {

struct CommandHelp {
    const char* name;
    const char* usage;    // lines "  velmora-cli NAME ...", each ending in "\n"
    std::vector<const char*> details;  // paragraphs, each line ending in "\n"; shared ones are shared
};

// Every command, in the order --help lists them.
const std::vector<CommandHelp>& Commands();

// The whole help: usage of every command, then the details.
std::string HelpText();

// The help of one command; empty when there is no such command.
std::string CommandHelpText(const std::string& name);

}  // namespace velmora::cli
