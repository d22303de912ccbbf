#pragma once
// The item a tool window edits: a name, a number and where its window was
// last placed on screen.
#include <string>

namespace velmora {

// A window position of -99 or less means "no position set".
inline constexpr int kNoFormPosition = -99;

class AirconItem {
public:
    // Name is prefix + number ("Node" and 1 give "Node1"); the item name is
    // the caption, or the name when the caption is empty.
    AirconItem(const std::string& prefix, int number, const std::string& caption);
    virtual ~AirconItem() = default;

    std::string Name;
    std::string ItemName;
    int Number;
    // The tool window showing the item, if any (opaque here).
    void* Box = nullptr;
    int FormLeft = kNoFormPosition;
    int FormTop = kNoFormPosition;
};

// Stores the positions given (those above -99), then puts an unset position
// at the mouse cursor (cursorX, cursorY).
void PlaceItem(AirconItem& item, int left, int top, int cursorX, int cursorY);

}  // namespace velmora
