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
#include "common/regular_file_reader.h"
#include "common/safe_file.h"
#include "psy/air_state.h"
#include "psy/air_state_rows.h"
#include "units/number_text.h"

namespace velmora {
namespace {

constexpr size_t kPsxValues = kPsxFileSize / sizeof(double);
static_assert(kPsxFileSize == 120 && kPsxValues == 15, "a psx file is one 120-byte record");

double* fieldsOf(AirStateRec& r) { return &r.pa; }
const double* fieldsOf(const AirStateRec& r) { return &r.pa; }

// How far a stored property may lie from the one its pressure, dry bulb and
// wet bulb give: the file's own rounding and an earlier library's, no more.
constexpr double kRhSlack = 1e-3;           // fraction
constexpr double kHumiditySlack = 1e-5;     // kg/kg
constexpr double kHumidityShare = 1e-3;     // of the humidity ratio
constexpr double kEnthalpySlack = 0.05;     // kJ/kg
constexpr double kDewPointSlack = 0.05;     // K

// A record holds one state: its humidity, enthalpy and dew point must be
// those of its dry bulb and wet bulb at its pressure.
void requireConsistent(const AirStateRec& r) {
    AirStateRec x;
    const int32_t status = SetState(x, r.pa, r.db, r.wb, pairDbWb);
    const auto off = [](double a, double b, double slack) { return !(std::fabs(a - b) <= slack); };
    const char* what = nullptr;
    if (status != psyOk) what = "its dry bulb and wet bulb make no air state";
    else if (std::signbit(r.rh) || off(r.rh, x.rh, kRhSlack)) what = "its relative humidity";
    else if (off(r.wa, x.wa, kHumiditySlack + kHumidityShare * x.wa)) what = "its humidity ratio";
    else if (off(r.ha, x.ha, kEnthalpySlack)) what = "its enthalpy";
    else if (off(r.td, x.td, kDewPointSlack)) what = "its dew point";
    if (what)
        throw FileError("The state in the file is not consistent: " + std::string(what) + " does not belong to " +
                        FormatFloat("%0.2f", r.db) + "/" + FormatFloat("%0.2f", r.wb) + " °C at " +
                        FormatFloat("%0.3f", r.pa) + " kPa, so the file is damaged...");
}

}  // namespace

std::string EncodePsx(const AirStateRec& state) {
    std::string out(kPsxFileSize, '\0');
    const double* v = fieldsOf(state);
    for (size_t i = 0; i < kPsxValues; ++i) {
        const auto bits = std::bit_cast<uint64_t>(v[i]);
        for (size_t b = 0; b < 8; ++b) out[i * 8 + b] = static_cast<char>((bits >> (8 * b)) & 0xFF);
    }
    return out;
}

AirStateRec DecodePsx(std::string_view bytes) {
    if (bytes.size() != kPsxFileSize)
        throw FileError("A moist air state file holds exactly " + std::to_string(kPsxFileSize) + " bytes; this one has " +
                        std::to_string(bytes.size()) + "...");
    AirStateRec r;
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
    requireConsistent(r);
    return r;
}

AirStateRec ReadPsxFile(const std::string& path) {
    const std::string failure = "Error reading file " + path;
    std::string bytes;
    try {
        // Never waits on a pipe; a file longer than a record is told apart.
        bytes = ReadRegularFile(path, kPsxFileSize);
    } catch (const UnreadableFileError& e) {
        throw FileError(failure + "\n" +
                        (e.Reason().find("too large") != std::string::npos
                             ? std::string("A moist air state file holds exactly 120 bytes; this one has more...")
                             : e.Reason() + "..."));
    }
    try {
        return DecodePsx(bytes);
    } catch (const FileError& e) {
        std::string why = e.what();
        if (bytes.size() > kPsxFileSize) why = "A moist air state file holds exactly 120 bytes; this one has more...";
        throw FileError(failure + "\n" + why);
    }
}

void WritePsxFile(const std::string& path, const AirStateRec& state) {
    // The save safety of the specification files: only regular files, links
    // saved through, a temporary beside the target renamed over it.
    SafeWriteFile(path, EncodePsx(state));
}


}  // namespace velmora
