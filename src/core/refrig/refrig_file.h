#pragma once
// The refrigerant data file, read and parsed once for the whole run: its
// sections (repeats left out, the first occurrence wins) and, when the file
// could not serve, a sentence saying why for the status line or the command
// line.
#include <SimpleIni.h>

#include <cstddef>
#include <string>
#include <vector>

namespace velmora {

// Hundreds of times the shipped file: a larger one is refused unread.
constexpr size_t kMaxRefrigFileBytes = 16 * 1024 * 1024;

class RefrigFile {
public:
    // path: full path of "RefLib8.rdf"; empty for no data file at all (the
    // built-in R22 alone, without a word). Never throws: a file that cannot
    // serve leaves no sections and a problem.
    explicit RefrigFile(const std::string& path);

    // Empty when the file was read; else "The refrigerant data file <path> is
    // missing: only the built-in R22 is available..." and its kind.
    const std::string& Problem() const { return problem_; }
    // The section names in file order.
    const std::vector<std::string>& SectionNames() const { return names_; }
    bool HasSection(const std::string& name) const;
    const CSimpleIniA& Profile() const { return ini_; }

private:
    CSimpleIniA ini_;
    std::vector<std::string> names_;
    std::string problem_;
};

}  // namespace velmora
