#include "sitedata/wdb_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <utility>

#include "common/errors.h"
#include "common/file_probe.h"

namespace velmora {
namespace {

// Records read at once when scanning a whole file (about 340 kB).
constexpr int32_t kScanBlockRecords = 4096;

}  // namespace

WdbFile::~WdbFile() { Close(); }

WdbFile::WdbFile(WdbFile&& other) noexcept
    : file_(std::exchange(other.file_, nullptr)), path_(std::move(other.path_)), count_(std::exchange(other.count_, 0)) {}

WdbFile& WdbFile::operator=(WdbFile&& other) noexcept {
    if (this != &other) {
        Close();
        file_ = std::exchange(other.file_, nullptr);
        path_ = std::move(other.path_);
        count_ = std::exchange(other.count_, 0);
    }
    return *this;
}

namespace {
constexpr unsigned long long kWdbMB = 1024ull * 1024;
}  // namespace

void WdbFile::Open(const std::string& path) {
    Close();
    const FileProbe probe = ProbeFile(path);
    if (probe.kind == FileKind::Missing) throw FileError("Unable to open " + path + ": no such file...");
    if (probe.kind != FileKind::Regular) throw FileError("Unable to open " + path + ": " + FileKindProblem(probe) + "...");
    // Not blocking, should the path have become a named pipe meanwhile.
    const int fd = ::open(probe.resolved.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) throw FileError("Unable to open " + path + ": " + ReadErrorReason(errno) + "...");
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        throw FileError("Unable to open " + path + ": it is not a regular file...");
    }
    const auto size = static_cast<unsigned long long>(st.st_size);
    if (size % kLocationRecordSize != 0) {
        ::close(fd);
        throw FileError(path + " is not a locations file: its size (" + std::to_string(size) +
                        " bytes) is not a whole number of " + std::to_string(kLocationRecordSize) + "-byte records...");
    }
    if (size > kMaxWdbBytes) {
        ::close(fd);
        throw FileError(path + " is too large for a locations file (" + std::to_string(size / kWdbMB) +
                        " MB; at most " + std::to_string(kMaxWdbBytes / kWdbMB) + " MB is read)...");
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    std::FILE* f = ::fdopen(fd, "rb");
    if (!f) {
        ::close(fd);
        throw FileError("Unable to open " + path + "...");
    }
    file_ = f;
    path_ = path;
    count_ = static_cast<int32_t>(size / kLocationRecordSize);
}

void WdbFile::Close() noexcept {
    if (file_) std::fclose(file_);
    file_ = nullptr;
    count_ = 0;
}

std::string WdbFile::where(int32_t number) const {
    return path_ + ", record " + std::to_string(static_cast<long long>(number) + 1) + " of " + std::to_string(count_);
}

void WdbFile::readRaw(int32_t first, int32_t count, unsigned char* out) {
    if (!file_) throw FileError("No locations file is open...");
    if (first < 0 || count < 0 || first > count_ - count)
        throw FileError(path_ + " has no record " + std::to_string(static_cast<long long>(first) + 1) + " (it holds " +
                        std::to_string(count_) + ")...");
    const auto offset = static_cast<off_t>(first) * static_cast<off_t>(kLocationRecordSize);
    const size_t bytes = static_cast<size_t>(count) * kLocationRecordSize;
    if (::fseeko(file_, offset, SEEK_SET) != 0 || std::fread(out, 1, bytes, file_) != bytes) {
        std::clearerr(file_);
        throw FileError("Unable to read " + where(first) + " (the file is shorter than it was)...");
    }
}

void WdbFile::checkName(const unsigned char* record, int32_t number) const {
    const unsigned length = RecordNameLength(record);
    if (length > kMaxPlaceNameLength)
        throw FileError(where(number) + ": the name length " + std::to_string(length) +
                        " is more than 31, so the file is damaged...");
    // A record of zeros (a file of zeros, a hole) is no place at all.
    if (std::all_of(record, record + kLocationRecordSize, [](unsigned char b) { return b == 0; }))
        throw FileError(where(number) + ": the record is empty (all zeros), so the file is damaged...");
}

Location WdbFile::ReadRecord(int32_t number) {
    unsigned char record[kLocationRecordSize];
    readRaw(number, 1, record);
    checkName(record, number);
    return DecodeLocation(record);
}

template <class F>
void WdbFile::forEachRecord(F&& f) {
    std::vector<unsigned char> block(static_cast<size_t>(std::min(count_, kScanBlockRecords)) * kLocationRecordSize);
    for (int32_t first = 0; first < count_; first += kScanBlockRecords) {
        const int32_t n = std::min(kScanBlockRecords, count_ - first);
        readRaw(first, n, block.data());
        for (int32_t i = 0; i < n; ++i) {
            const unsigned char* record = block.data() + static_cast<size_t>(i) * kLocationRecordSize;
            checkName(record, first + i);
            f(first + i, record);
        }
    }
}

void WdbFile::ScanHeaders(const HeaderVisitor& f) {
    std::string name;
    forEachRecord([&](int32_t number, const unsigned char* record) {
        int32_t databaseCode, regionCode;
        DecodeLocationHeader(record, databaseCode, regionCode, name);
        f(number, databaseCode, regionCode, name);
    });
}

std::vector<Location> WdbFile::ReadAll() {
    std::vector<Location> all;
    all.reserve(static_cast<size_t>(count_));
    forEachRecord([&](int32_t, const unsigned char* record) { all.push_back(DecodeLocation(record)); });
    return all;
}

}  // namespace velmora
