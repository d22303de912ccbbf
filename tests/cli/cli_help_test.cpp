// Every command answers --help with its own usage, without doing anything
// else, and the whole help lists every command.
#include <gtest/gtest.h>

#include "cli_run.h"

using velmora::test::CliResult;
using velmora::test::RunCliWith;

TEST(CliHelp, EveryCommandAnswersHelp) {
    const std::string all = RunCliWith({"--help"}).out;
    for (const velmora::cli::CommandHelp& c : velmora::cli::Commands()) {
        const std::string name = c.name;
        const std::string usage = "  velmora-cli " + name + " ";
        EXPECT_NE(all.find(usage), std::string::npos) << name;
        // Alone, after other arguments (which are not acted on), and as "help NAME".
        for (const std::vector<std::string>& args :
             {std::vector<std::string>{name, "--help"}, {name, "-h"}, {name, "/no/such.vmi", "--json", "--help"},
              {"help", name}}) {
            const CliResult r = RunCliWith(args);
            EXPECT_EQ(r.status, 0) << name << " " << r.err;
            EXPECT_EQ(r.err, "") << name;
            EXPECT_EQ(r.out.rfind("Velmora ", 0), 0u) << r.out;
            EXPECT_NE(r.out.find("Usage:\n" + usage), std::string::npos) << r.out;
            // Only its own usage lines.
            for (const velmora::cli::CommandHelp& other : velmora::cli::Commands()) {
                if (std::string(other.name) == name) continue;
                EXPECT_EQ(r.out.find("  velmora-cli " + std::string(other.name) + " "), std::string::npos)
                    << name << " shows " << other.name;
            }
        }
    }
    // What a command's details say is in its help.
    EXPECT_NE(RunCliWith({"psy", "--help"}).out.find("--batch reads lines"), std::string::npos);
    EXPECT_NE(RunCliWith({"water", "--help"}).out.find("the duty is inlet minus"), std::string::npos);
    EXPECT_NE(RunCliWith({"climate", "--help"}).out.find("dehumidification"), std::string::npos);
    const CliResult unknown = RunCliWith({"frobnicate", "--help"});
    EXPECT_EQ(unknown.status, 2);
    EXPECT_NE(unknown.err.find("unknown command 'frobnicate'"), std::string::npos) << unknown.err;
}
