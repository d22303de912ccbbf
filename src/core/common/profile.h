#pragma once
// Reading profile (INI) files with the profile reader's conventions.
#include <SimpleIni.h>

#include <string>
#include <string_view>

namespace velmora {

// The float conversion of a profile reader: a missing, empty or non-numeric
// value gives the default.
double ProfileReadFloat(const CSimpleIniA& ini, const char* section, const char* key, double def);

// Profile text without the repeats a profile reader never sees: a section
// that appeared before (names compared without regard to case) is left out
// whole, and so is a key that appeared before in its section. The first
// occurrence wins, where SimpleIni alone would let the last one win. Lines
// are split and recognised as SimpleIni does.
std::string FirstOccurrencesOnly(std::string_view text);

}  // namespace velmora
