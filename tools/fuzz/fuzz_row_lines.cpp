// libFuzzer target: any bytes as entry-grid row definition lines (read,
// written back, stepped, re-united) and as a moist air state file must give
// a row or a clear error, never a crash. Build and run with tools/fuzz/run.sh.
#include <cstdint>
#include <string>
#include <string_view>

#include "common/errors.h"
#include "grid/row_line.h"
#include "grid/table_text.h"
#include "psy/psx_file.h"

using namespace velmora;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    // The bytes as a psx file: a record only when it is exactly one good one.
    try {
        const AirStateRec r = DecodePsx(bytes);
        if (EncodePsx(r) != bytes) __builtin_trap();
    } catch (const FileError&) {
    }
    // The bytes as lines; the first byte also picks the delimiter.
    const char delim = size > 0 && (data[0] == '|' || data[0] == ',') ? static_cast<char>(data[0]) : ';';
    size_t start = 0;
    while (start <= bytes.size()) {
        const size_t end = std::min(bytes.find('\n', start), bytes.size());
        const std::string_view line = bytes.substr(start, end - start);
        ParsedRow row = ParseRowLine(line, delim);
        if (!row.Field || row.Cells.size() < 3) __builtin_trap();
        FieldDesc& f = *row.Field;
        const CellValue v = f.ValueOf(row.Cells[1]);
        try {
            (void)f.TextOf(v);
        } catch (const VelmoraError&) {
        }
        if (auto* n = dynamic_cast<NumField*>(&f)) {
            if (const double* d = std::get_if<double>(&v)) {
                (void)n->Spin(*d, true);
                (void)n->Spin(*d, false);
            }
            const int pick = line.empty() ? 0 : static_cast<unsigned char>(line.back());
            ConvertCellText(*n, row.Cells[1], [&] {
                n->SetUnits(static_cast<UnitsType>(pick % kUnitsTypeCount), 0, pick % 9 - 1, ft_AutoOverride);
            });
        }
        if (auto* e = dynamic_cast<EnumField*>(&f)) (void)e->Step(row.Cells[1], true);
        (void)XmlName(row.Cells[0]);
        (void)TableToCsv({row.Cells});
        (void)AirStateXml(row.Cells[0], {{"pa", row.Cells[0], row.Cells[2], row.Cells[1]}});
        start = end + 1;
    }
    return 0;
}
