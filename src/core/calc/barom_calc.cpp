#include "calc/barom_calc.h"

#include <cmath>

#include "calc/calc_checks.h"
#include "psy/psychro.h"
#include "units/number_text.h"
#include "units/unit_system.h"

namespace velmora {
namespace {

double altitudeOf(double P) {
    RequireFinite(P, "The barometric pressure");
    int32_t status;
    const double z = velmora::Altitude(P, &status);
    if (status != psyOk || !std::isfinite(z))
        throw CalcError("The barometric pressure has no altitude: it must be greater than zero...");
    return z;
}

double pressureOf(double z) {
    RequireFinite(z, "The altitude");
    int32_t status;
    const double P = AtmPressure(z, &status);
    if (status != psyOk || !std::isfinite(P))
        throw CalcError("The altitude lies beyond the standard atmosphere: it has no pressure...");
    return P;
}

}  // namespace

void BaromCalc::SetPressure(double P) {
    altitude_ = altitudeOf(P);
    pressure_ = P;
}

void BaromCalc::SetAltitude(double z) {
    pressure_ = pressureOf(z);
    altitude_ = z;
}

void BaromCalc::Activate() {
    locationFlag_ = false;
    status_ = "Ready...";
}

void BaromCalc::EditPressure(double P) {
    SetPressure(P);
    locationFlag_ = false;
    status_ = "Pressure modified by user";
}

void BaromCalc::EditAltitude(double z) {
    SetAltitude(z);
    locationFlag_ = false;
    status_ = "Altitude modified by user";
}

void BaromCalc::TakePlace(std::string_view name, double altitude, DesignAmbient design, std::string_view siteName,
                          std::string_view database) {
    SetAltitude(altitude);
    locationFlag_ = true;
    design_ = design;
    place_ = siteName.empty() ? name : siteName;
    database_ = database;
    name_ = name;
}

std::optional<DesignAmbient> BaromCalc::Design() const {
    if (!locationFlag_) return std::nullopt;
    return design_;
}

std::string BaromCalc::Status(UnitSystem system) const {
    if (!locationFlag_) return status_;
    if (!std::isfinite(design_.db) || !std::isfinite(design_.wb)) return name_ + ": no cooling design temperatures";
    return name_ + ": " + ShowTemperaturePair(system, design_.db, design_.wb);
}

}  // namespace velmora
