#pragma once
// A JSON object written member by member, the values already JSON text
// (JsonString, JsonNumber, another object's Text()). The top level of a
// report puts one member per line; a nested object stays on one line:
//   {"name": "Miami", "altitude": 2}
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

class JsonObject {
public:
    enum class Layout { OneMemberPerLine, OneLine };
    explicit JsonObject(Layout layout = Layout::OneLine) : layout_(layout) {}

    JsonObject& Add(std::string_view name, std::string_view valueText);
    // The object's text; a one-member-per-line object ends with a newline.
    std::string Text() const;

private:
    Layout layout_;
    std::string members_;
    bool empty_ = true;
};

// A JSON array of values already JSON text: [a, b, c].
std::string JsonArray(const std::vector<std::string>& itemTexts);

}  // namespace velmora
