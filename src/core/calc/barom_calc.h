#pragma once
// The barometer calculator: site pressure and altitude following each other
// through the standard atmosphere, and the place taken from the locations
// database with its cooling design temperatures. The location flag is set
// while the values are those of the place and were not edited since.
// Operations are all-or-nothing: they throw CalcError and change nothing
// when a value is not a number or the conversion fails.
#include <optional>
#include <string>
#include <string_view>

#include "common/constants.h"
#include "units/unit_system.h"
namespace velmora {

// A place's cooling design dry bulb and wet bulb, °C. Either may be NaN when
// the place's record has none.
struct DesignAmbient {
    double db = 0;
    double wb = 0;
};

class BaromCalc {
public:
    // The ranges of the dialog's edits; the edits clamp to them.
    static constexpr double kMinPressure = 70;      // kPa
    static constexpr double kMaxPressure = 120;     // kPa
    static constexpr double kMinAltitude = -1401.35;  // m
    static constexpr double kMaxAltitude = 3063.8;    // m

    // The pressure (kPa) and its altitude. Does not touch the location flag.
    void SetPressure(double P);
    // The altitude (m) and its pressure. Does not touch the location flag.
    void SetAltitude(double z);

    // Each showing of the dialog: the flag is cleared, the status "Ready...".
    void Activate();
    // The user typed a pressure or an altitude: the flag is cleared.
    void EditPressure(double P);
    void EditAltitude(double z);
    // The user accepted a place: its altitude, its design state, the flag set.
    // The name is what the status line says; siteName (the name with its
    // region, say) and database are kept with the job as its site.
    void TakePlace(std::string_view name, double altitude, DesignAmbient design, std::string_view siteName = {},
                   std::string_view database = {});

    double Pressure() const { return pressure_; }  // kPa
    double Altitude() const { return altitude_; }  // m
    bool LocationFlag() const { return locationFlag_; }
    // The place's design state while the location flag is set.
    std::optional<DesignAmbient> Design() const;
    // The place and its database while the location flag is set; else empty.
    std::string PlaceName() const { return locationFlag_ ? place_ : std::string(); }
    std::string PlaceDatabase() const { return locationFlag_ ? database_ : std::string(); }
    // The status line.
    // The status line; a place's design state in the system's temperatures.
    std::string Status(UnitSystem system = UnitSystem::SI) const;

private:
    double pressure_ = kStandardAtmosphere;
    double altitude_ = 0;
    bool locationFlag_ = false;
    DesignAmbient design_{};
    std::string name_, place_, database_;
    std::string status_ = "Ready...";
};

}  // namespace velmora
