#include "cli.h"

#include <algorithm>
#include <iostream>

#include "command_help.h"
#include "common/errors.h"
#include "common/text_util.h"
#include "common/version.h"

namespace velmora::cli {

int RunCli(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err) {
    try {
        if (args.empty() || args[0] == "--help" || args[0] == "-h" || (args[0] == "help" && args.size() == 1)) {
            out << HelpText();
            return args.empty() ? 2 : 0;
        }
        if (args[0] == "--version") {
            out << "Velmora " << FileVersionText() << "\n";
            return 0;
        }
        const std::string& cmd = args[0];
        std::vector<std::string> rest(args.begin() + 1, args.end());
        // COMMAND --help anywhere on the line, and "help COMMAND", answer
        // with the command's help and do nothing else.
        const bool helpAsked = std::find(rest.begin(), rest.end(), "--help") != rest.end() ||
                               std::find(rest.begin(), rest.end(), "-h") != rest.end();
        const std::string& helpOf = cmd == "help" && !rest.empty() ? rest[0] : cmd;
        if (helpAsked || cmd == "help") {
            const std::string text = CommandHelpText(helpOf);
            if (text.empty()) throw UsageError{"unknown command '" + helpOf + "' (try --help)"};
            out << text;
            return 0;
        }
        if (cmd == "psy") return RunPsy(rest, in, out, err);
        if (cmd == "climate") return RunClimate(rest, in, out, err);
        if (cmd == "location") return RunLocation(rest, in, out, err);
        if (cmd == "new" || cmd == "report" || cmd == "edit") return RunSpecCommand(args, in, out, err);
        if (cmd == "duty") return RunDuty(rest, in, out, err);
        if (cmd == "airflow") return RunAirflow(rest, in, out, err);
        if (cmd == "water") return RunWater(rest, in, out, err);
        if (cmd == "pipe") return RunPipe(rest, in, out, err);
        if (cmd == "refrig") return RunRefrig(rest, in, out, err);
        if (cmd == "compare") return RunCompare(args, in, out, err);
        if (cmd == "sweep") return RunSweep(args, in, out, err);
        throw UsageError{"unknown command '" + cmd + "' (try --help)"};
    } catch (const UsageError& e) {
        err << "velmora-cli: " << EscapeControls(e.message) << "\n";
        return 2;
    } catch (const VelmoraError& e) {
        err << "velmora-cli: " << EscapeControls(e.what()) << "\n";
        return 2;
    } catch (const std::exception& e) {
        err << "velmora-cli: " << EscapeControls(e.what()) << "\n";
        return 2;
    }
}

}  // namespace velmora::cli
