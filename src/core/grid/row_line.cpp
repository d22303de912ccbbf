#include "grid/row_line.h"

#include <cmath>

#include "common/text_util.h"
#include "units/number_text.h"

namespace velmora {
namespace {

constexpr size_t kShortLine = 4;      // fewer fields than this ...
constexpr size_t kShortLinePad = 6;   // ... are padded to this many
constexpr size_t kNumericLine = 7;    // numeric rows with fewer fields ...
constexpr size_t kNumericPad = 8;     // ... are padded to this many
constexpr size_t kCaption = 0, kFormat = 1, kEditor = 3, kLow = 4, kHigh = 5, kIncrement = 6;
constexpr size_t kFirstItem = 3;      // list rows: the items start here

std::vector<std::string> splitTrimmed(std::string_view line, char delim) {
    std::vector<std::string> f;
    size_t start = 0;
    while (true) {
        const size_t p = line.find(delim, start);
        f.push_back(Trim(line.substr(start, p == std::string_view::npos ? std::string_view::npos : p - start)));
        if (p == std::string_view::npos) break;
        start = p + 1;
    }
    return f;
}

EditorKind editorOf(const std::string& s) {
    if (EqualsIgnoreCase(s, "PE")) return EditorKind::PropertyEditor;
    if (EqualsIgnoreCase(s, "Spin")) return EditorKind::Spin;
    return EditorKind::Plain;
}

}  // namespace

std::vector<std::string> SplitRowLine(std::string_view line, char delim) {
    std::vector<std::string> f = splitTrimmed(line, delim);
    if (f.size() < kShortLine) f.resize(kShortLinePad);
    return f;
}

ParsedRow ParseHeadingLine(std::string_view line, char delim) {
    ParsedRow r;
    r.Cells = SplitRowLine(line, delim);
    r.Field = std::make_unique<FieldDesc>("%S", EditorKind::Plain);
    return r;
}

ParsedRow ParseRowLine(std::string_view line, char delim) {
    ParsedRow r;
    const std::vector<std::string> given = splitTrimmed(line, delim);
    r.Cells = SplitRowLine(line, delim);
    const std::string format = r.Cells[kFormat];
    try {
        if (IsIntegerFormat(format) || IsRealFormat(format)) {
            if (r.Cells.size() < kNumericLine) r.Cells.resize(kNumericPad);
            double inc = r.Cells[kIncrement].empty() ? 1.0 : TextToFloat(r.Cells[kIncrement]);
            // A step of nothing would never move; take the unit step instead.
            if (inc < 0) inc = -inc;
            if (!(inc > 0) || !std::isfinite(inc)) inc = 1.0;
            const double low = TextToFloat(r.Cells[kLow]);
            const double high = TextToFloat(r.Cells[kHigh]);
            const EditorKind kind = editorOf(r.Cells[kEditor]);
            if (IsPairFormat(format)) r.Field = std::make_unique<DelimNumField>(format, kind, low, high, inc);
            else r.Field = std::make_unique<NumField>(format, kind, low, high, inc);
        } else if (EqualsIgnoreCase(format, "enum")) {
            // Only the items the line really names: the padding adds none.
            std::vector<std::string> items;
            for (size_t i = kFirstItem; i < given.size(); ++i) items.push_back(given[i]);
            r.Field = std::make_unique<EnumField>(std::move(items));
        } else {
            r.Field = std::make_unique<FieldDesc>(format, editorOf(r.Cells[kEditor]));
        }
    } catch (const std::exception&) {
        r.Field = std::make_unique<FieldDesc>("%S", EditorKind::Plain);
        r.Error = "Error initialising " + r.Cells[kCaption];
    }
    try {
        r.Cells[kFormat] = r.Field->InitialText();
    } catch (const std::exception&) {
        r.Cells[kFormat].clear();
    }
    return r;
}

}  // namespace velmora
