#include "sitedata/weather_file.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "common/errors.h"
#include "common/text_util.h"
#include "sitedata/epw_reader.h"
#include "sitedata/tmy3_reader.h"

namespace velmora {
namespace {

constexpr std::string_view kEpwTag = "LOCATION,";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::uintmax_t kBytesPerMB = 1024u * 1024u;

constexpr std::string_view kTmy3Tag = "Date (MM/DD/YYYY)";

bool looksLikeEpw(std::string_view text) {
    if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark) text.remove_prefix(kByteOrderMark.size());
    return text.size() >= kEpwTag.size() && EqualsIgnoreCase(text.substr(0, kEpwTag.size()), kEpwTag);
}

// A TMY3 file names its columns, the date first, on its second line.
bool looksLikeTmy3(std::string_view text) {
    const std::size_t first = text.find('\n');
    if (first == std::string_view::npos) return false;
    const std::string_view second = text.substr(first + 1, text.find('\n', first + 1) - first - 1);
    return second.find(kTmy3Tag) != std::string_view::npos;
}

// Closes the descriptor on every path out.
struct Descriptor {
    int fd;
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
};

}  // namespace

std::string ReadWeatherText(const std::string& path) {
    struct stat st {};
    // stat first: opening a FIFO would wait for a writer.
    if (::stat(path.c_str(), &st) != 0)
        throw FileError("Unable to read " + path + ": " + std::strerror(errno) + "...");
    if (!S_ISREG(st.st_mode)) throw FileError(path + " is not a regular file...");
    if (static_cast<std::uintmax_t>(st.st_size) > kMaxWeatherFileBytes)
        throw FileError(path + " is too large for a weather file (more than " +
                        std::to_string(kMaxWeatherFileBytes / kBytesPerMB) + " MB)...");
    // O_NONBLOCK in case the path was swapped for a FIFO since the stat.
    Descriptor d{::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)};
    if (d.fd < 0) throw FileError("Unable to read " + path + ": " + std::strerror(errno) + "...");
    if (::fstat(d.fd, &st) != 0 || !S_ISREG(st.st_mode)) throw FileError(path + " is not a regular file...");
    // Sized from the stat, grown if the file grew since, never past the cap.
    std::string text;
    text.resize(static_cast<std::size_t>(st.st_size) + 1);
    std::size_t got = 0;
    for (;;) {
        if (got == text.size()) {
            if (got > kMaxWeatherFileBytes)
                throw FileError(path + " is too large for a weather file (more than " +
                                std::to_string(kMaxWeatherFileBytes / kBytesPerMB) + " MB)...");
            text.resize(std::min<std::size_t>(2 * text.size(), kMaxWeatherFileBytes + 1));
        }
        const ssize_t n = ::read(d.fd, text.data() + got, text.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) throw FileError("Unable to read " + path + ": " + std::strerror(errno) + "...");
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    text.resize(got);
    return text;
}

WeatherYear ParseWeatherText(std::string_view text, const std::string& name) {
    if (text.empty()) throw FileError(name + " is empty...");
    if (looksLikeEpw(text)) return ParseEpw(text, name);
    if (looksLikeTmy3(text)) return ParseTmy3(text, name);
    throw FileError(name + " is not a weather file: an EPW file begins with a LOCATION line, "
                           "a TMY3 file names its columns on its second line...");
}

WeatherYear ReadWeatherFile(const std::string& path) {
    const std::string text = ReadWeatherText(path);
    return ParseWeatherText(text, path);
}

}  // namespace velmora
