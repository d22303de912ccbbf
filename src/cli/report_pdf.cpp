// velmora-cli report --pdf: the PDF comes from the window's own page layout
// and chart drawing, which need Qt; the command line itself stays without it
// and runs the small helper program beside it.
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <ostream>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "cli.h"
#include "cli_spec.h"
#include "common/pdf_target.h"

extern char** environ;

namespace velmora::cli {

namespace fs = std::filesystem;

namespace {

constexpr const char* kHelper = "velmora-report-pdf";
constexpr int kFailedStatus = 2;

std::string helperPath() {
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return {};
    return (exe.parent_path() / kHelper).string();
}

}  // namespace

int WriteReportPdf(const std::string& file, const std::string& out, const std::string& refrigerantFile, bool force,
                   UnitSystem units, std::ostream& err) {
    // Refused at once, before the helper starts: the specification itself, a
    // pipe, a device, a folder, a file that is not a PDF (unless forced).
    CheckPdfTarget(out, file, force);
    const std::string helper = helperPath();
    if (helper.empty() || ::access(helper.c_str(), X_OK) != 0)
        throw UsageError{std::string(kHelper) + " is not installed beside velmora-cli: --pdf needs the window's build"};
    int pipeFd[2];
    if (::pipe(pipeFd) != 0) throw UsageError{std::string("cannot run ") + kHelper + ": " + std::strerror(errno)};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclose(&actions, pipeFd[0]);
    posix_spawn_file_actions_adddup2(&actions, pipeFd[1], STDERR_FILENO);
    posix_spawn_file_actions_adddup2(&actions, pipeFd[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeFd[1]);
    std::vector<std::string> args{helper, file, out};
    if (!refrigerantFile.empty()) args.insert(args.end(), {"--refrigerant-data", refrigerantFile});
    if (force) args.push_back("--force");
    args.insert(args.end(), {"--units", UnitSystemName(units)});
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int rc = ::posix_spawn(&pid, helper.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeFd[1]);
    if (rc != 0) {
        ::close(pipeFd[0]);
        throw UsageError{std::string("cannot run ") + kHelper + ": " + std::strerror(rc)};
    }
    char buf[4096];
    for (ssize_t n; (n = ::read(pipeFd[0], buf, sizeof buf)) != 0;) {
        if (n < 0) {
            if (errno == EINTR) continue;
            break;
        }
        err.write(buf, n);
    }
    ::close(pipeFd[0]);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    return kFailedStatus;
}

}  // namespace velmora::cli
