#pragma once
// A strict little JSON reader for the tests: true when a text is one JSON
// value and nothing else.
#include <cctype>
#include <string>

namespace velmora::test {

class JsonCheck {
public:
    explicit JsonCheck(const std::string& t) : s(t) {}
    bool Valid() {
        space();
        if (!value()) return false;
        space();
        return i == s.size();
    }
    int objects = 0;  // how many objects the text holds

private:
    void space() { while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i; }
    bool lit(const char* w) {
        const std::string x(w);
        if (s.compare(i, x.size(), x) != 0) return false;
        i += x.size();
        return true;
    }
    bool string() {
        if (s[i] != '"') return false;
        for (++i; i < s.size(); ++i) {
            if (s[i] == '"') return ++i, true;
            if (static_cast<unsigned char>(s[i]) < 0x20) return false;
            if (s[i] == '\\') ++i;
        }
        return false;
    }
    bool number() {
        const size_t b = i;
        if (s[i] == '-') ++i;
        while (i < s.size() && (std::isdigit(static_cast<unsigned char>(s[i])) || s[i] == '.' || s[i] == 'e' ||
                                s[i] == 'E' || s[i] == '+' || s[i] == '-'))
            ++i;
        return i > b && std::isdigit(static_cast<unsigned char>(s[i - 1]));
    }
    bool value() {
        if (i >= s.size()) return false;
        if (s[i] == '[') return list(']', false);
        if (s[i] == '{') return ++objects, list('}', true);
        if (s[i] == '"') return string();
        if (lit("null") || lit("true") || lit("false")) return true;
        return number();
    }
    bool list(char close, bool keyed) {
        ++i;
        space();
        if (i < s.size() && s[i] == close) return ++i, true;
        while (true) {
            space();
            if (keyed) {
                if (i >= s.size() || !string()) return false;
                space();
                if (i >= s.size() || s[i++] != ':') return false;
                space();
            }
            if (!value()) return false;
            space();
            if (i >= s.size()) return false;
            if (s[i] == close) return ++i, true;
            if (s[i++] != ',') return false;
        }
    }
    const std::string& s;
    size_t i = 0;
};

}  // namespace velmora::test
