#include "calc/nominal_pipe_size.h"

#include "common/text_util.h"

namespace velmora {
namespace {

struct SizePair {
    const char* dn;
    const char* nps;
};

// DN and NPS of the same pipe (the outside diameter is the NPS one).
constexpr SizePair kSizes[] = {
    {"6", "1/8"},     {"8", "1/4"},     {"10", "3/8"},  {"15", "1/2"},  {"20", "3/4"},  {"25", "1"},
    {"32", "1-1/4"},  {"40", "1-1/2"},  {"50", "2"},    {"65", "2-1/2"}, {"80", "3"},   {"90", "3-1/2"},
    {"100", "4"},     {"125", "5"},     {"150", "6"},   {"200", "8"},   {"250", "10"},  {"300", "12"},
    {"350", "14"},    {"400", "16"},    {"450", "18"},  {"500", "20"},  {"550", "22"},  {"600", "24"},
    {"650", "26"},    {"700", "28"},    {"750", "30"},  {"800", "32"},  {"850", "34"},  {"900", "36"},
    {"1000", "40"},   {"1050", "42"},   {"1200", "48"}};

}  // namespace

std::string NominalPipeSizeOfDn(std::string_view dn) {
    const std::string t = Trim(dn);
    for (const SizePair& p : kSizes)
        if (t == p.dn) return p.nps;
    return {};
}

}  // namespace velmora
