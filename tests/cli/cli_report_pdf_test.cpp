// velmora-cli report --pdf: the printed report as a PDF, from the installed
// layout (the helper beside velmora-cli), without a display.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "cli.h"

namespace fs = std::filesystem;

namespace {

// Result of one run of the real executable: status is the exit code, or -1 when the process did
// not exit normally, and output holds standard output and standard error merged.
struct Result {
    int status;
    std::string output;
};

// The executable path is put in single quotes, but args are appended as given, so callers quote
// their own paths. "2>&1" merges standard error into the pipe, and pclose's wait status is then
// decoded.
Result runCli(const std::string& args) {
    const std::string cmd = std::string("'") + VELMORA_CLI_PATH + "' " + args + " 2>&1";
    FILE* p = ::popen(cmd.c_str(), "r");
    std::string out;
    char buf[4096];
    // Reads in 4096-byte chunks until fread returns 0. Only the n bytes read are appended, so a
    // short last chunk is kept whole.
    for (size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
    const int st = ::pclose(p);
    return {WIFEXITED(st) ? WEXITSTATUS(st) : -1, out};
}

// Opened in binary mode so the PDF's bytes come back exactly as written; a file that cannot be
// read gives an empty string, which the later comparisons then fail on.
std::string readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The PDF helper is looked for only in the executable's own folder. Tests branch on it: without
// the helper a PDF request must fail, and the checks of the PDF itself are skipped.
bool helperBuilt() { return fs::exists(fs::path(VELMORA_CLI_PATH).parent_path() / "velmora-report-pdf"); }

class CliReportPdf : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id in the folder name keeps test processes running at the same time from
        // sharing a folder.
        dir = fs::temp_directory_path() / ("velmora-pdf-" + std::to_string(::getpid()));
        fs::create_directories(dir);
        job = (dir / "job.vmi").string();
        // The specification is made by the CLI itself; if that fails, the ASSERT stops the test
        // before any report is asked for.
        ASSERT_EQ(runCli("new '" + job + "'").status, 0);
    }
    // remove_all also takes away the FIFO and the folders the tests create inside dir.
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
    std::string job;
};

}  // namespace

TEST_F(CliReportPdf, WritesThePrintedReport) {
    const fs::path pdf = dir / "job.pdf";
    const Result r = runCli("report '" + job + "' --pdf '" + pdf.string() + "'");
    // Without the helper the same request must end with status 2 and say why; GTEST_SKIP then ends
    // the test.
    if (!helperBuilt()) {
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.output.find("velmora-report-pdf is not installed beside velmora-cli"), std::string::npos);
        GTEST_SKIP() << "built without the window: no PDF helper";
    }
    // A successful PDF run prints nothing on either stream.
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(r.output, "");
    const std::string data = readAll(pdf);
    // Over 1000 bytes and the "%PDF-" header together rule out an empty or truncated file.
    ASSERT_GT(data.size(), 1000u);
    EXPECT_EQ(data.substr(0, 5), "%PDF-");
    // "\b" after "Page" excludes "/Type /Pages", the page tree node: there 's' follows, a word
    // character, so no boundary matches. Only page objects are counted, and the report must fill
    // one or two pages.
    const std::regex page("/Type\\s*/Page\\b");
    const auto pages = std::distance(std::sregex_iterator(data.begin(), data.end(), page), std::sregex_iterator());
    EXPECT_GE(pages, 1);
    EXPECT_LE(pages, 2);
}

// --units ip: the page's text and its chart in IP, with no SI unit left.
TEST_F(CliReportPdf, InIpThePageShowsIpUnitsOnly) {
    if (!helperBuilt()) GTEST_SKIP() << "built without the window: no PDF helper";
    // "command -v" exits non-zero when pdftotext is not on the PATH.
    if (std::system("command -v pdftotext > /dev/null 2>&1") != 0) GTEST_SKIP() << "pdftotext not installed";
    const fs::path pdf = dir / "ip.pdf";
    const Result r = runCli("report '" + job + "' --pdf '" + pdf.string() + "' --units ip");
    ASSERT_EQ(r.status, 0) << r.output;
    // "-" as the output name makes pdftotext write the page's text to its standard output, read
    // below through the pipe.
    const std::string cmd = "pdftotext '" + pdf.string() + "' -";
    FILE* p = ::popen(cmd.c_str(), "r");
    std::string page;
    char buf[4096];
    for (size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;) page.append(buf, n);
    ::pclose(p);
    for (const char* ip : {"°F", "cfm", "MBh", "tons", "US gpm", "inHg", "gr/lb", "Btu/lb", "NPS"})
        EXPECT_NE(page.find(ip), std::string::npos) << ip << "\n" << page;
    for (const char* si : {"°C", "kPa", "m³/s", "kg/s", "g/kg", "kJ/kg", "l/s"})
        EXPECT_EQ(page.find(si), std::string::npos) << si << "\n" << page;
    // An unknown unit system is refused, so no PDF is made for it.
    EXPECT_NE(runCli("report '" + job + "' --pdf '" + (dir / "x.pdf").string() + "' --units metric").status, 0);
}

TEST_F(CliReportPdf, BadRequestsWriteNothing) {
    struct Case {
        std::string args;
        const char* message;
    } cases[] = {
        {"report '" + job + "' --pdf", "--pdf needs a value"},
        {"report '" + job + "' --json --pdf x.pdf", "choose one of --clipboard, --json, --pdf, --html and --csv"},
        {"report '" + (dir / "missing.vmi").string() + "' --pdf '" + (dir / "m.pdf").string() + "'", "no such file"},
        {"edit '" + job + "' --set BF=0.1 --pdf x.pdf", "edit does not print a report"},
    };
    // Every bad request must end with status 2 and name its own reason; SCOPED_TRACE tags each
    // failure with the arguments that caused it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        const Result r = runCli(c.args);
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.output.find(c.message), std::string::npos) << r.output;
    }
    // The missing-specification case named a real target, m.pdf, which must not have been created.
    EXPECT_FALSE(fs::exists(dir / "m.pdf"));
    // The unwritable-folder case needs the helper, since without it the request is refused earlier
    // for the missing helper.
    if (!helperBuilt()) GTEST_SKIP() << "built without the window: no PDF helper";
    const Result r = runCli("report '" + job + "' --pdf /nonexistent-folder/x.pdf");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.output.find("Unable to write to /nonexistent-folder/x.pdf"), std::string::npos) << r.output;
}

// The PDF never lands on what it must not replace: the specification itself,
// a file that is not a PDF (unless forced), a pipe, a device or a folder, all
// refused at once; an existing PDF is replaced whole.
TEST_F(CliReportPdf, TargetsItMustNotReplaceAreRefused) {
    // The pipe and the folder carry .pdf names, so the name alone must not make a target
    // acceptable.
    const fs::path notes = dir / "notes.txt", fifo = dir / "pipe.pdf", folder = dir / "folder.pdf";
    std::ofstream(notes) << "my notes\n";
    // A FIFO opened for writing with no reader would block, so it has to be refused before it is
    // opened.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    fs::create_directory(folder);
    // Snapshot taken so the first case can be shown to leave the specification byte for byte
    // unchanged.
    const std::string jobBefore = readAll(job);
    const struct {
        std::string target;
        const char* message;
    } cases[] = {{job, "the specification the report is made from"},
                 {notes.string(), "it is not a PDF"},
                 {fifo.string(), "named pipe"},
                 {folder.string(), "folder"},
                 {"/dev/null", "device"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target);
        const Result r = runCli("report '" + job + "' --pdf '" + c.target + "'");
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.output.find(c.message), std::string::npos) << r.output;
    }
    EXPECT_EQ(readAll(job), jobBefore);
    EXPECT_EQ(readAll(notes), "my notes\n");
    if (!helperBuilt()) GTEST_SKIP() << "built without the window: no PDF helper";
    // --force lets a non-PDF regular file be replaced; the refused cases above never include it.
    const Result forced = runCli("report '" + job + "' --pdf '" + notes.string() + "' --force");
    ASSERT_EQ(forced.status, 0) << forced.output;
    EXPECT_EQ(readAll(notes).substr(0, 5), "%PDF-");
    // The same target, without --force, now passes, because its contents begin with "%PDF-".
    const Result again = runCli("report '" + job + "' --pdf '" + notes.string() + "'");
    EXPECT_EQ(again.status, 0) << again.output;  // a PDF now: replaced without asking
    // After all these runs, no file whose name contains ".velmora-" may be left in the folder.
    for (const auto& e : fs::directory_iterator(dir))
        EXPECT_EQ(e.path().filename().string().find(".velmora-"), std::string::npos) << e.path();
}
