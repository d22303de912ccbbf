#pragma once
// Windows-1252 text, as the binary location records store names, to and from
// the UTF-8 the rest of the program uses.
#include <optional>
#include <string>
#include <string_view>

namespace velmora {

// Every byte converts. The five bytes Windows-1252 leaves undefined (0x81,
// 0x8D, 0x8F, 0x90, 0x9D) become the C1 controls of the same number, as the
// Windows conversion does, so that they survive a round trip.
std::string Win1252ToUtf8(std::string_view bytes);

// Empty when the text is not valid UTF-8 or holds a character that
// Windows-1252 cannot store.
std::optional<std::string> Utf8ToWin1252(std::string_view text);

bool IsValidUtf8(std::string_view text);

// Case folding for searches: ASCII and the Windows-1252 letters (À..Þ, Š, Œ,
// Ž, Ÿ) to lower case; every other byte is kept.
std::string FoldCaseUtf8(std::string_view text);

}  // namespace velmora
