#include "sitedata/name_filter.h"

#include <algorithm>
#include <cstring>
#include <numeric>

#include "sitedata/win1252.h"

namespace velmora {

NameFilter::NameFilter(const std::vector<std::string>& names) {
    starts_.reserve(names.size());
    lengths_.reserve(names.size());
    for (const auto& n : names) {
        const std::string f = FoldCaseUtf8(n);
        starts_.push_back(folded_.size());
        lengths_.push_back(f.size());
        folded_ += f;
        folded_ += '\n';
    }
}

std::vector<int32_t> NameFilter::Matches(std::string_view text) const {
    std::vector<int32_t> out;
    const std::string query = FoldCaseUtf8(text);
    if (query.empty()) {
        out.resize(starts_.size());
        std::iota(out.begin(), out.end(), 0);
        return out;
    }
    const char* base = folded_.data();
    size_t pos = 0;
    while (pos < folded_.size()) {
        const void* hit = ::memmem(base + pos, folded_.size() - pos, query.data(), query.size());
        if (!hit) break;
        const size_t at = static_cast<const char*>(hit) - base;
        const size_t i = std::upper_bound(starts_.begin(), starts_.end(), at) - starts_.begin() - 1;
        if (at + query.size() <= starts_[i] + lengths_[i]) {
            out.push_back(static_cast<int32_t>(i));
            pos = starts_[i] + lengths_[i] + 1;  // one hit per name is enough
        } else {
            pos = at + 1;  // the hit runs over the end of a name
        }
    }
    return out;
}

}  // namespace velmora
