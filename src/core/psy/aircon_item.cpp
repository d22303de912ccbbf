#include "psy/aircon_item.h"

namespace velmora {

AirconItem::AirconItem(const std::string& prefix, int number, const std::string& caption)
    : Name(prefix + std::to_string(number)), ItemName(caption.empty() ? Name : caption), Number(number) {}

void PlaceItem(AirconItem& item, int left, int top, int cursorX, int cursorY) {
    if (left > kNoFormPosition) item.FormLeft = left;
    if (top > kNoFormPosition) item.FormTop = top;
    if (item.FormLeft <= kNoFormPosition) item.FormLeft = cursorX;
    if (item.FormTop <= kNoFormPosition) item.FormTop = cursorY;
}

}  // namespace velmora
