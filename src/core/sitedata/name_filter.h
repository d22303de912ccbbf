#pragma once
// As-you-type search of a place list: the names whose text contains what was
// typed, without regard to case. The names are folded and packed into one
// buffer once, so that each keystroke is a single substring scan.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

class NameFilter {
public:
    NameFilter() = default;
    explicit NameFilter(const std::vector<std::string>& names);

    // Positions (into the names given) of the names containing text, in
    // ascending order; every position for an empty text.
    std::vector<int32_t> Matches(std::string_view text) const;
    size_t Size() const { return starts_.size(); }

private:
    std::string folded_;           // every folded name, each followed by a separator
    std::vector<size_t> starts_;   // where each name begins in folded_
    std::vector<size_t> lengths_;  // its folded length
};

}  // namespace velmora
