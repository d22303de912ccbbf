#pragma once
// The program's own moist-air routines on top of the property library:
// building a state from "db/wb" text, validation, plausibility, pair text and the given-pair selector of the air state tool.
#include <bitset>
#include <string>
#include <string_view>

#include "psy/psychro.h"
#include "units/unit_system.h"

namespace velmora {

// The reference unit of the temperature list, °C.
inline constexpr int kCelsiusUnit = 0;

// Humidity ratio of saturated air from the program's five-row formula.
double SaturationHumidityRatio(double t, double P);

// Builds State from "db/wb" or "db" text at P; RH is used without a wet bulb.
// Throws ConversionError for text that is not a number (an empty half
// included). Returns what was changed to make a state of it (a dry bulb
// beyond the limits, a wet bulb above the dry bulb or below the driest
// state), empty when the text was taken as it stands. status, when not null,
// receives the library's status of the state. The numbers of text are in
// unit temperatureUnit of the temperature list (°C unless given), and the
// refusals and the note quote them in that unit, as they were typed.
std::string SetStateFromText(std::string_view text, AirStateRec& state, double P, double RH,
                             int32_t* status = nullptr, int temperatureUnit = kCelsiusUnit);

// Limits of a typed dry bulb, °C, and the driest typed state (1 % rh).
inline constexpr double kTextDryBulbMin = -60;
inline constexpr double kTextDryBulbMax = 99;
inline constexpr double kTextDriestRh = 0.01;

// Empty when valid, else the first message that applies; status is the
// library's status of the call that made the state.
std::string Validate(const AirStateRec& state, int32_t status, UnitSystem system = UnitSystem::SI);
// The same tests on the values alone, without the library's status: for a
// record that did not come from the library (a file).
// The messages name the units of the system (°F and gr/lb in IP).
std::string ValidateValues(const AirStateRec& state, UnitSystem system = UnitSystem::SI);
bool IsPlausible(AirStateRec state);

double Clamp(double lo, double x, double hi);

std::string FormatPair(std::string_view fmt, double a, double b);
std::string FormatDbWb(AirStateRec state, std::string_view fmt);

// Generic selector of the two given properties that fix a state.
class Combin {
public:
    virtual ~Combin() = default;
    // Moves the letter of property Index to the front of Known and searches.
    virtual void Choose(unsigned char index);
    virtual bool IsValidPair() = 0;

    std::string Known;
    std::bitset<256> Pair;

protected:
    virtual char CodeOf(unsigned char index) const = 0;
    void Search();
};

class AirCombin : public Combin {
public:
    AirCombin();
    bool IsValidPair() override;

    static constexpr const char* Codes = "ptbhwfdvsrcz";
    unsigned char Mode = 0;

protected:
    char CodeOf(unsigned char index) const override;
};

// Mode of an unordered pair of letters, or -1 when the pair is not usable.
int AirPairMode(char a, char b);

// Replaces State by AirState(State, Mode) and validates it. Throws CalcError
// "Invalid air state" when the library fails (State unchanged), or the
// validation message (the new State stays).
void SolveState(AirStateRec& state, int mode, UnitSystem system = UnitSystem::SI);

}  // namespace velmora
