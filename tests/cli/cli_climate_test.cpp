// velmora-cli climate on real and damaged weather files.
#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "cli.h"

using velmora::cli::RunCli;
namespace fs = std::filesystem;

namespace {

struct Result {
    int status;
    std::string out, err;
};

Result run(const std::vector<std::string>& args) {
    std::istringstream in;
    std::ostringstream out, err;
    const int s = RunCli(args, in, out, err);
    return {s, out.str(), err.str()};
}

const std::string kWeatherDir = std::string(VELMORA_TEST_DATA_DIR) + "/weather/";

// A strict recursive-descent check that text is one JSON value.
class JsonCheck {
public:
    explicit JsonCheck(const std::string& s) : s_(s) {}
    bool Valid() {
        ws();
        if (!value()) return false;
        ws();
        return i_ == s_.size();
    }

private:
    void ws() {
        while (i_ < s_.size() && std::isspace(static_cast<unsigned char>(s_[i_]))) ++i_;
    }
    bool lit(const char* w) {
        const std::string t(w);
        if (s_.compare(i_, t.size(), t) != 0) return false;
        i_ += t.size();
        return true;
    }
    bool str() {
        if (i_ >= s_.size() || s_[i_++] != '"') return false;
        while (i_ < s_.size() && s_[i_] != '"') {
            if (static_cast<unsigned char>(s_[i_]) < 0x20) return false;
            i_ += s_[i_] == '\\' ? 2 : 1;
        }
        return i_++ < s_.size();
    }
    bool num() {
        const size_t b = i_;
        if (s_[i_] == '-') ++i_;
        while (i_ < s_.size() && (std::isdigit(static_cast<unsigned char>(s_[i_])) || std::strchr(".eE+-", s_[i_]))) ++i_;
        return i_ > b && std::isdigit(static_cast<unsigned char>(s_[i_ - 1]));
    }
    bool value() {
        if (i_ >= s_.size()) return false;
        const char c = s_[i_];
        if (c == '{' || c == '[') {
            const char close = c == '{' ? '}' : ']';
            ++i_;
            ws();
            if (i_ < s_.size() && s_[i_] == close) return ++i_, true;
            for (;;) {
                ws();
                if (c == '{') {
                    if (!str()) return false;
                    ws();
                    if (i_ >= s_.size() || s_[i_++] != ':') return false;
                    ws();
                }
                if (!value()) return false;
                ws();
                if (i_ >= s_.size()) return false;
                if (s_[i_] == close) return ++i_, true;
                if (s_[i_++] != ',') return false;
            }
        }
        if (c == '"') return str();
        return lit("true") || lit("false") || lit("null") || num();
    }
    const std::string& s_;
    size_t i_ = 0;
};

}  // namespace

TEST(CliClimate, PrintsTheDesignValuesAsTextAndJson) {
    const std::string f = kWeatherDir + "USA_IL_Chicago-OHare.Intl.AP.725300_TMY3.epw";
    const Result text = run({"climate", f});
    ASSERT_EQ(text.status, 0) << text.err;
    EXPECT_NE(text.out.find("Place           Chicago Ohare Intl Ap, IL, USA\n"), std::string::npos) << text.out;
    EXPECT_NE(text.out.find("Latitude        41.98N\n"), std::string::npos);
    EXPECT_NE(text.out.find("Cooling 0.4 %   32.2/24.0 °C"), std::string::npos);
    EXPECT_NE(text.out.find("Heating         -20.0 °C"), std::string::npos);
    EXPECT_NE(text.out.find("DB Range        10.5 °C         mean daily range in July"), std::string::npos);
    EXPECT_NE(text.out.find("Screening       passed\n"), std::string::npos);

    const Result json = run({"climate", "--json", f});
    ASSERT_EQ(json.status, 0) << json.err;
    EXPECT_TRUE(JsonCheck(json.out).Valid()) << json.out;
    EXPECT_NE(json.out.find("\"coolWetBulb\": 24.0,"), std::string::npos) << json.out;
    EXPECT_NE(json.out.find("\"windSpeed\": 6.9,"), std::string::npos);
    EXPECT_NE(json.out.find("\"timeZone\": -6,"), std::string::npos);
}

TEST(CliClimate, MissingValuesAreNullAndBadFilesExitTwo) {
    const fs::path dir = fs::temp_directory_path() / ("velmora-cli-wx-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    // Chicago with every wind speed missing and a non-UTF-8 place name.
    std::ifstream in(kWeatherDir + "USA_IL_Chicago-OHare.Intl.AP.725300_TMY3.epw", std::ios::binary);
    std::string line, text;
    std::getline(in, line);
    text = "LOCATION,Chicago \xE9t\xE9,IL,USA,TMY3,725300,41.98,-87.92,-6.0,201.0\r\n";
    while (std::getline(in, line)) {
        if (!line.empty() && std::isdigit(static_cast<unsigned char>(line[0]))) {
            size_t p = 0;
            for (int k = 0; k < 21; ++k) p = line.find(',', p) + 1;
            line.replace(p, line.find(',', p) - p, "999");
        }
        text += line + "\n";
    }
    const std::string calm = (dir / "calm.epw").string();
    std::ofstream(calm, std::ios::binary) << text;
    const Result json = run({"climate", calm, "--json"});
    ASSERT_EQ(json.status, 0) << json.err;
    EXPECT_TRUE(JsonCheck(json.out).Valid()) << json.out;
    EXPECT_NE(json.out.find("\"windSpeed\": null,"), std::string::npos);
    EXPECT_NE(json.out.find("\"name\": \"Chicago \\u00e9t\\u00e9\""), std::string::npos) << json.out;
    EXPECT_NE(run({"climate", calm}).out.find("Wind Speed      - m/s"), std::string::npos);

    const std::string shortFile = (dir / "short.epw").string();
    std::ofstream(shortFile, std::ios::binary) << text.substr(0, text.size() / 2);
    const struct {
        std::vector<std::string> args;
        std::string message;
    } cases[] = {
        {{"climate", shortFile}, "velmora-cli: " + shortFile + " line "},
        {{"climate", (dir / "none.epw").string()}, "velmora-cli: Unable to read"},
        {{"climate", dir.string()}, "is not a regular file..."},
        {{"climate"}, "climate needs exactly one weather FILE"},
        {{"climate", calm, "--csv"}, "unknown option '--csv' for climate"},
    };
    for (const auto& c : cases) {
        const Result r = run(c.args);
        EXPECT_EQ(r.status, 2) << c.message;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        EXPECT_EQ(r.out, "");
    }
    fs::remove_all(dir);
}
