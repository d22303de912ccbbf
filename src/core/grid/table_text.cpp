#include "grid/table_text.h"

#include <cstdint>

namespace velmora {
namespace {

constexpr const char* kCrLf = "\r\n";

// Next code point of UTF-8 text at i (advanced); a byte that starts no valid
// sequence counts as one invalid character.
constexpr uint32_t kInvalid = 0xFFFFFFFF;
uint32_t nextCodePoint(std::string_view s, size_t& i) {
    const auto b = static_cast<unsigned char>(s[i]);
    int len = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
    if (len == 0 || i + len > s.size()) {
        ++i;
        return kInvalid;
    }
    uint32_t cp = len == 1 ? b : b & (0x7F >> len);
    for (int k = 1; k < len; ++k) {
        const auto c = static_cast<unsigned char>(s[i + k]);
        if ((c >> 6) != 0x2) {
            ++i;
            return kInvalid;
        }
        cp = (cp << 6) | (c & 0x3F);
    }
    i += len;
    return cp;
}

bool isNameStart(uint32_t c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || (c >= 0xC0 && c <= 0xD6) ||
           (c >= 0xD8 && c <= 0xF6) || (c >= 0xF8 && c <= 0x2FF) || (c >= 0x370 && c <= 0x37D) ||
           (c >= 0x37F && c <= 0x1FFF) || (c >= 0x200C && c <= 0x200D) || (c >= 0x2070 && c <= 0x218F) ||
           (c >= 0x2C00 && c <= 0x2FEF) || (c >= 0x3001 && c <= 0xD7FF) || (c >= 0xF900 && c <= 0xFDCF) ||
           (c >= 0xFDF0 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0xEFFFF);
}

bool isNameChar(uint32_t c) {
    return isNameStart(c) || c == '-' || c == '.' || (c >= '0' && c <= '9') || c == 0xB7 ||
           (c >= 0x300 && c <= 0x36F) || (c >= 0x203F && c <= 0x2040);
}

}  // namespace

std::string CsvCell(std::string_view cell) {
    bool quote = false;
    for (const char ch : cell) {
        const auto c = static_cast<unsigned char>(ch);
        if (c == ' ' || c < 0x20 || c == 0x7F || c == ',' || c == '"') quote = true;
    }
    if (!quote) return std::string(cell);
    std::string out = "\"";
    for (const char c : cell) {
        if (c == '"') out += '"';
        out += c;
    }
    return out + "\"";
}

std::string TableToCsv(const std::vector<std::vector<std::string>>& rows) {
    std::string out;
    for (const auto& row : rows) {
        for (size_t i = 0; i < row.size(); ++i) {
            if (i) out += ',';
            out += CsvCell(row[i]);
        }
        out += kCrLf;
    }
    return out;
}

std::string XmlEscape(std::string_view text) {
    std::string out;
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        switch (ch) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&apos;"; break;
        default:
            if ((c < 0x20 && c != '\t' && c != '\n' && c != '\r') || c == 0x7F) break;
            out += ch;
        }
    }
    return out;
}

std::string XmlName(std::string_view text) {
    std::string out;
    size_t i = 0;
    bool first = true;
    while (i < text.size()) {
        const size_t start = i;
        const uint32_t c = nextCodePoint(text, i);
        const bool ok = c != kInvalid && (first ? isNameStart(c) : isNameChar(c));
        if (first && !ok && c != kInvalid && isNameChar(c)) {
            out += '_';  // a digit, "-" or "." may follow but not start a name
            out.append(text.substr(start, i - start));
        } else if (ok) {
            out.append(text.substr(start, i - start));
        } else {
            out += '_';
        }
        first = false;
    }
    if (out.empty()) out = "_";
    return out;
}

std::string TableToXml(std::string_view rootText, const std::vector<XmlTableRow>& rows) {
    const std::string root = XmlName(rootText);
    std::string out = std::string("<?xml version=\"1.0\"?>") + kCrLf;
    out += std::string(
        "<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Transitional//EN\" "
        "\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-transitional.dtd\">") + kCrLf;
    out += "<" + root + ">" + kCrLf;
    for (const XmlTableRow& r : rows) {
        const std::string tag = XmlName(r.caption);
        out += "  <" + tag + " Units=\"" + XmlEscape(r.units) + "\">" + XmlEscape(r.value) + "</" + tag + ">" + kCrLf;
    }
    out += "</" + root + ">";
    return out;
}

std::string AirStateXml(std::string_view name, const std::vector<AirStateXmlItem>& items) {
    std::string out = std::string("<?xml version=\"1.0\" ?>") + kCrLf;
    out += std::string("<?xml-stylesheet type=\"text/xsl\" href=\"airstate.xsl\"?>") + kCrLf;
    out += std::string("<airstate>") + kCrLf;
    out += "  <properties name=\"" + XmlEscape(name) + "\">" + kCrLf;
    for (const AirStateXmlItem& it : items)
        out += "    <item code=\"" + XmlEscape(it.code) + "\" caption=\"" + XmlEscape(it.caption) + "\" units=\"" +
               XmlEscape(it.units) + "\">" + XmlEscape(it.value) + "</item>" + kCrLf;
    out += std::string("  </properties>") + kCrLf;
    out += std::string("</airstate>") + kCrLf;
    return out;
}

}  // namespace velmora
