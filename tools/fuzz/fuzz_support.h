#pragma once
// Shared by the fuzz targets: checks that stop the run with a message, a
// strict JSON syntax check, and a scratch folder of the process's own.
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace fuzz {

// A finding: print what failed and stop, so that libFuzzer keeps the input
// and the replay test fails.
#define FUZZ_CHECK(cond, what)                                                              \
    do {                                                                                    \
        if (!(cond)) {                                                                      \
            std::fprintf(stderr, "fuzz check failed: %s (%s:%d)\n", what, __FILE__, __LINE__); \
            std::abort();                                                                   \
        }                                                                                   \
    } while (0)

// Widest line the plain-text report may have.
constexpr size_t kMaxReportLine = 80;

// True when text is one JSON value (RFC 8259), valid UTF-8 included.
class JsonChecker {
public:
    explicit JsonChecker(std::string_view t) : t_(t) {}
    bool Valid() {
        ws();
        if (!value(0)) return false;
        ws();
        return p_ == t_.size();
    }

private:
    static constexpr int kMaxDepth = 64;
    bool value(int depth) {
        if (depth > kMaxDepth || p_ >= t_.size()) return false;
        const char c = t_[p_];
        if (c == '{') return object(depth);
        if (c == '[') return array(depth);
        if (c == '"') return string();
        if (c == 't') return word("true");
        if (c == 'f') return word("false");
        if (c == 'n') return word("null");
        return number();
    }
    bool object(int depth) {
        ++p_;
        ws();
        if (peek('}')) return ++p_, true;
        while (true) {
            ws();
            if (!peek('"') || !string()) return false;
            ws();
            if (!peek(':')) return false;
            ++p_;
            ws();
            if (!value(depth + 1)) return false;
            ws();
            if (peek('}')) return ++p_, true;
            if (!peek(',')) return false;
            ++p_;
        }
    }
    bool array(int depth) {
        ++p_;
        ws();
        if (peek(']')) return ++p_, true;
        while (true) {
            ws();
            if (!value(depth + 1)) return false;
            ws();
            if (peek(']')) return ++p_, true;
            if (!peek(',')) return false;
            ++p_;
        }
    }
    bool string() {
        ++p_;
        while (p_ < t_.size()) {
            const auto c = static_cast<unsigned char>(t_[p_]);
            if (c == '"') return ++p_, true;
            if (c < 0x20) return false;
            if (c == '\\') {
                if (++p_ >= t_.size()) return false;
                const char e = t_[p_];
                if (e == 'u') {
                    for (int i = 1; i <= 4; ++i)
                        if (p_ + i >= t_.size() || !std::isxdigit(static_cast<unsigned char>(t_[p_ + i]))) return false;
                    p_ += 5;
                    continue;
                }
                if (std::string_view("\"\\/bfnrt").find(e) == std::string_view::npos) return false;
                ++p_;
                continue;
            }
            if (c < 0x80) {
                ++p_;
                continue;
            }
            // UTF-8: a lead byte and its continuation bytes, no overlong forms or surrogates.
            int n = c >= 0xF0 && c <= 0xF4 ? 3 : c >= 0xE0 ? 2 : c >= 0xC2 && c <= 0xDF ? 1 : -1;
            if (n < 0 || p_ + n >= t_.size()) return false;
            const auto c1 = static_cast<unsigned char>(t_[p_ + 1]);
            if ((c == 0xE0 && c1 < 0xA0) || (c == 0xED && c1 > 0x9F) || (c == 0xF0 && c1 < 0x90) || (c == 0xF4 && c1 > 0x8F))
                return false;
            for (int i = 1; i <= n; ++i)
                if ((static_cast<unsigned char>(t_[p_ + i]) & 0xC0) != 0x80) return false;
            p_ += static_cast<size_t>(n) + 1;
        }
        return false;
    }
    bool number() {
        const size_t start = p_;
        if (peek('-')) ++p_;
        if (peek('0')) ++p_;
        else if (!digits()) return false;
        if (peek('.')) {
            ++p_;
            if (!digits()) return false;
        }
        if (peek('e') || peek('E')) {
            ++p_;
            if (peek('+') || peek('-')) ++p_;
            if (!digits()) return false;
        }
        return p_ > start;
    }
    bool digits() {
        const size_t s = p_;
        while (p_ < t_.size() && t_[p_] >= '0' && t_[p_] <= '9') ++p_;
        return p_ > s;
    }
    bool word(std::string_view w) {
        if (t_.substr(p_, w.size()) != w) return false;
        p_ += w.size();
        return true;
    }
    bool peek(char c) const { return p_ < t_.size() && t_[p_] == c; }
    void ws() {
        while (p_ < t_.size() && (t_[p_] == ' ' || t_[p_] == '\t' || t_[p_] == '\n' || t_[p_] == '\r')) ++p_;
    }
    std::string_view t_;
    size_t p_ = 0;
};

inline bool IsJson(std::string_view text) { return JsonChecker(text).Valid(); }

// Display width (UTF-8 characters) of the widest line.
inline size_t WidestLine(std::string_view text) {
    size_t widest = 0, cur = 0;
    for (char c : text) {
        if (c == '\n') {
            widest = std::max(widest, cur);
            cur = 0;
        } else if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) {
            ++cur;
        }
    }
    return std::max(widest, cur);
}

// A folder of this process's own under the system's temporary folder,
// removed when the process ends normally.
inline const std::string& ScratchDir() {
    struct Scratch {
        std::string path;
        Scratch() {
            const auto d = std::filesystem::temp_directory_path() / ("velmora-fuzz-" + std::to_string(::getpid()));
            std::filesystem::create_directories(d);
            path = d.string();
        }
        ~Scratch() {
            std::error_code ec;
            std::filesystem::remove_all(path, ec);
        }
    };
    static const Scratch scratch;
    return scratch.path;
}

// Writes bytes to a file in the scratch folder and returns its path.
inline std::string ScratchFile(const std::string& name, std::string_view bytes) {
    const std::string p = ScratchDir() + "/" + name;
    if (FILE* f = std::fopen(p.c_str(), "wb")) {
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
    return p;
}

// The input split at each occurrence of sep.
inline std::vector<std::string> Split(std::string_view text, char sep, size_t maxParts) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (parts.size() + 1 < maxParts) {
        const size_t p = text.find(sep, start);
        if (p == std::string_view::npos) break;
        parts.emplace_back(text.substr(start, p - start));
        start = p + 1;
    }
    parts.emplace_back(text.substr(start));
    return parts;
}

}  // namespace fuzz
