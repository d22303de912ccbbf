/*
 * Entry point: stops on a processor problem, then hands the arguments, without the program name,
 * to RunCli.
 */
#include <iostream>

#include "cli.h"
#include "common/processor_check.h"

int main(int argc, char** argv) {
    if (const std::string problem = velmora::ProcessorProblem(); !problem.empty()) {
        std::cerr << "velmora-cli: " << problem << "\n";
        return 1;
    }
    std::vector<std::string> args(argv + 1, argv + argc);
    return velmora::cli::RunCli(args, std::cin, std::cout, std::cerr);
}
