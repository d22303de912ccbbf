#include "psy/psx_file.h"

#include <bit>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "common/errors.h"
#include "psy/air_state.h"
#include "psy/air_state_rows.h"
#include "units/number_text.h"

namespace velmora {
namespace {

constexpr size_t kPsxValues = kPsxFileSize / sizeof(double);
static_assert(kPsxFileSize == 120 && kPsxValues == 15, "a psx file is one 120-byte record");

double* fieldsOf(TAirStateRec& r) { return &r.pa; }
const double* fieldsOf(const TAirStateRec& r) { return &r.pa; }

}  // namespace

std::string EncodePsx(const TAirStateRec& state) {
    std::string out(kPsxFileSize, '\0');
    const double* v = fieldsOf(state);
    for (size_t i = 0; i < kPsxValues; ++i) {
        const auto bits = std::bit_cast<uint64_t>(v[i]);
        for (size_t b = 0; b < 8; ++b) out[i * 8 + b] = static_cast<char>((bits >> (8 * b)) & 0xFF);
    }
    return out;
}

TAirStateRec DecodePsx(std::string_view bytes) {
    if (bytes.size() != kPsxFileSize)
        throw FileError("A moist air state file holds exactly " + std::to_string(kPsxFileSize) + " bytes; this one has " +
                        std::to_string(bytes.size()) + "...");
    TAirStateRec r;
    double* v = fieldsOf(r);
    for (size_t i = 0; i < kPsxValues; ++i) {
        uint64_t bits = 0;
        for (size_t b = 0; b < 8; ++b) bits |= static_cast<uint64_t>(static_cast<unsigned char>(bytes[i * 8 + b])) << (8 * b);
        v[i] = std::bit_cast<double>(bits);
        if (!std::isfinite(v[i])) throw FileError("The file holds a value that is not a number...");
    }
    if (r.pa < kAirStatePressureMin || r.pa > kAirStatePressureMax)
        throw FileError("The pressure " + FormatFloat("%0.3f", r.pa) + " kPa is outside " +
                        FormatFloat("%0.0f", kAirStatePressureMin) + " to " + FormatFloat("%0.0f", kAirStatePressureMax) +
                        " kPa...");
    if (std::string m = ValidateValues(r); !m.empty()) throw FileError(m);
    return r;
}

TAirStateRec ReadPsxFile(const std::string& path) {
    const std::string failure = "Error reading file " + path;
    std::ifstream f(path, std::ios::binary);
    if (!f) throw FileError(failure);
    // One byte more than a record tells a longer file from a good one.
    std::string bytes(kPsxFileSize + 1, '\0');
    f.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (f.bad()) throw FileError(failure);
    bytes.resize(static_cast<size_t>(f.gcount()));
    try {
        return DecodePsx(bytes);
    } catch (const FileError& e) {
        std::string why = e.what();
        if (bytes.size() > kPsxFileSize) why = "A moist air state file holds exactly 120 bytes; this one has more...";
        throw FileError(failure + "\n" + why);
    }
}

void WritePsxFile(const std::string& path, const TAirStateRec& state) {
    if (!ReplaceFileContents(path, EncodePsx(state))) throw FileError("Unable to write to " + path);
}

bool ReplaceFileContents(const std::string& path, std::string_view bytes) {
    namespace fs = std::filesystem;
    const fs::path target(path);
    if (target.filename().empty()) return false;
    const fs::path dir = target.has_parent_path() ? target.parent_path() : fs::path(".");
    std::string tmpl = (dir / ("." + target.filename().string() + ".XXXXXX")).string();
    const int fd = mkstemp(tmpl.data());
    if (fd < 0) return false;
    bool ok = true;
    size_t done = 0;
    while (ok && done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        ok = n > 0;
        if (ok) done += static_cast<size_t>(n);
    }
    ok = ok && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    if (ok) {
        std::error_code ec;
        const auto st = fs::status(target, ec);
        const bool exists = !ec && fs::exists(st);
        const fs::perms p = exists ? st.permissions()
                                   : fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                                         fs::perms::others_read;
        fs::permissions(tmpl, p, ec);
        const fs::perms writable = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
        if (exists && ((st.permissions() & writable) == fs::perms::none || ::access(path.c_str(), W_OK) != 0))
            ok = false;
        if (exists && fs::is_directory(st)) ok = false;
    }
    if (ok && std::rename(tmpl.c_str(), path.c_str()) != 0) ok = false;
    if (!ok) std::remove(tmpl.c_str());
    return ok;
}

}  // namespace velmora
