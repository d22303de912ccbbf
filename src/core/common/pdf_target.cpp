#include "common/pdf_target.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "common/errors.h"
#include "common/file_probe.h"
#include "common/safe_file.h"

namespace velmora {
namespace {

constexpr char kPdfMagic[] = "%PDF-";
constexpr size_t kMagicLength = sizeof kPdfMagic - 1;

[[noreturn]] void fail(const std::string& path, const std::string& why) {
    throw FileError("Unable to write to " + path + ": " + why + "...");
}

// Whether the regular file at path starts as a PDF does (an empty file
// counts as one: nothing is lost by writing it).
bool looksLikePdf(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return false;
    char head[kMagicLength] = {};
    const ssize_t n = ::read(fd, head, sizeof head);
    ::close(fd);
    if (n == 0) return true;
    return n == static_cast<ssize_t>(kMagicLength) && std::string(head, kMagicLength) == kPdfMagic;
}

}  // namespace

void CheckPdfTarget(const std::string& target, const std::string& inputFile, bool force) {
    const FileProbe probe = ProbeFile(target);
    if (probe.kind == FileKind::Unreachable) fail(target, WriteErrorReason(probe.error));
    if (probe.kind == FileKind::Missing) return;
    if (probe.kind != FileKind::Regular) fail(target, FileKindProblem(probe));
    struct stat out {}, in {};
    if (::stat(target.c_str(), &out) == 0 && !inputFile.empty() && ::stat(inputFile.c_str(), &in) == 0 &&
        out.st_ino == in.st_ino && out.st_dev == in.st_dev)
        fail(target, "it is the specification the report is made from");
    if (!force && !looksLikePdf(probe.resolved))
        fail(target, "it is not a PDF, and it is not overwritten (choose another name, or force it)");
}

void WritePdfFile(const std::string& target, const std::string& pdf) {
    if (pdf.compare(0, kMagicLength, kPdfMagic) != 0) fail(target, "the PDF was not made");
    SafeWriteFile(target, pdf);
}

}  // namespace velmora
