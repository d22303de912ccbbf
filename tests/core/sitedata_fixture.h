#pragma once
// Small locations databases written by the tests themselves.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "sitedata/location.h"

namespace sitedata_test {

namespace fs = std::filesystem;

class TempDir {
public:
    TempDir() {
        path_ = fs::temp_directory_path() /
                ("velmora-sitedata-" + std::to_string(::getpid()) + "-" + std::to_string(counter_++));
        fs::create_directories(path_);
    }
    ~TempDir() {
        std::error_code ec;
        fs::permissions(path_, fs::perms::all, ec);
        fs::remove_all(path_, ec);
    }
    std::string path(const std::string& name) const { return (path_ / name).string(); }
    std::string write(const std::string& name, const std::string& bytes) const {
        std::ofstream(path(name), std::ios::binary) << bytes;
        return path(name);
    }
    const fs::path& dir() const { return path_; }

private:
    fs::path path_;
    static inline int counter_ = 0;
};

inline velmora::Location place(int32_t database, int32_t region, const std::string& name, double altitude = 0) {
    velmora::Location l;
    l.DatabaseCode = database;
    l.RegionCode = region;
    l.Name = name;
    l.Altitude = altitude;
    return l;
}

inline std::string records(const std::vector<velmora::Location>& places) {
    std::string bytes(places.size() * velmora::kLocationRecordSize, '\0');
    for (size_t i = 0; i < places.size(); ++i)
        velmora::EncodeLocation(places[i], reinterpret_cast<unsigned char*>(bytes.data()) + i * velmora::kLocationRecordSize);
    return bytes;
}

inline std::string readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

}  // namespace sitedata_test
