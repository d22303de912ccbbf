#pragma once
// A locations record file (".wdb"): 84-byte records, no header, the record
// number (from 0) being the position in the file. Every read is checked: a
// damaged or shortened file raises FileError naming the file and the record.
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "sitedata/location.h"

namespace velmora {

// The largest locations file read (the shipped world database is about 1 MB).
inline constexpr unsigned long long kMaxWdbBytes = 16ull * 1024 * 1024;

class WdbFile {
public:
    WdbFile() = default;
    explicit WdbFile(const std::string& path) { Open(path); }
    ~WdbFile();
    WdbFile(const WdbFile&) = delete;
    WdbFile& operator=(const WdbFile&) = delete;
    WdbFile(WdbFile&& other) noexcept;
    WdbFile& operator=(WdbFile&& other) noexcept;

    // Closes any open file first. Throws FileError when the file is not a
    // regular file (never waiting on a pipe), cannot be opened, is larger
    // than kMaxWdbBytes or its size is not a whole number of records; an
    // empty file is a database without places.
    void Open(const std::string& path);
    void Close() noexcept;
    bool IsOpen() const { return file_ != nullptr; }
    const std::string& Path() const { return path_; }
    int32_t RecordCount() const { return count_; }

    // Throws FileError for a number outside 0..RecordCount()-1, a failed read
    // or a record whose name length is 0 or more than 31.
    Location ReadRecord(int32_t number);

    // What the place list needs of every record, read in large blocks:
    // f(record number, database code, region code, name).
    using HeaderVisitor = std::function<void(int32_t, int32_t, int32_t, const std::string&)>;
    void ScanHeaders(const HeaderVisitor& f);
    std::vector<Location> ReadAll();

private:
    // Every record in file order, read in large blocks, its name checked:
    // f(record number, record bytes).
    template <class F>
    void forEachRecord(F&& f);
    void readRaw(int32_t first, int32_t count, unsigned char* out);
    void checkName(const unsigned char* record, int32_t number) const;
    std::string where(int32_t number) const;

    std::FILE* file_ = nullptr;
    std::string path_;
    int32_t count_ = 0;
};

}  // namespace velmora
