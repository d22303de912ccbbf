#include "common/json_object.h"

namespace velmora {

JsonObject& JsonObject::Add(std::string_view name, std::string_view valueText) {
    const bool lines = layout_ == Layout::OneMemberPerLine;
    if (!empty_) members_ += lines ? ",\n" : ", ";
    if (lines) members_ += "  ";
    members_ += '"';
    members_ += name;
    members_ += "\": ";
    members_ += valueText;
    empty_ = false;
    return *this;
}

std::string JsonObject::Text() const {
    if (layout_ == Layout::OneLine) return "{" + members_ + "}";
    return empty_ ? "{\n}\n" : "{\n" + members_ + "\n}\n";
}

std::string JsonArray(const std::vector<std::string>& itemTexts) {
    std::string o = "[";
    for (size_t i = 0; i < itemTexts.size(); ++i) o += (i ? ", " : "") + itemTexts[i];
    return o + "]";
}

}  // namespace velmora
