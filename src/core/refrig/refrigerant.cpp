/*
 * Evaluates a refrigerant's saturation and vapour properties from its fitted coefficient lists.
 * Each property uses the reduced-temperature form when the section gave one and the classic form
 * otherwise. Before evaluating, it calls require on the list it needs, which throws if that list
 * failed to convert, and a non-finite result becomes a CalcError. Results leave in kPa and kJ/kg,
 * converted from the file's Pa and J/kg. Dew and bubble temperatures invert the pressure forms: in
 * closed form for the classic form, and by a bracketed Newton search on ln p for the reduced form.
 */
#include "refrig/refrigerant.h"

#include <cmath>

#include "common/constants.h"
#include "common/divide.h"
#include "common/errors.h"
#include "psy/root_find.h"
#include "units/number_text.h"

namespace velmora {
namespace {

// File pressures in Pa are divided by this to give kPa.
constexpr double kPaPerKPa = 1000;
constexpr double kJPerKJ = 1000;
// Inverting the pressure forms: the step below which a dew or bubble
// temperature is exact to the data's own precision, and a cap that a
// bracketed Newton iteration never needs.
constexpr double kTemperatureTolerance = 1e-10;  // K
constexpr int kInversionCap = 100;
// Saturation temperatures are searched for from just above absolute zero.
constexpr double kLowestSearchTemp = -kZeroCelsius + 1;  // °C
// Fitted-range checks allow for the rounding of a temperature shown to 0.01 K.
constexpr double kRangeSlack = 0.005;  // K

// The refrigerant operations check no ranges; a result that is not a finite
// number (logarithm of zero, division by zero) is a calculation error.
double checked(double v, const char* what) {
    if (!std::isfinite(v)) throw CalcError(std::string("Invalid floating point operation (") + what + ")");
    return v;
}

double checkedDivide(double n, double d, const char* what) {
    // Divide yields nothing for a quotient that fails; a zero divisor gets its own message, any
    // other failure the generic one.
    if (const std::optional<double> q = Divide(n, d)) return *q;
    throw CalcError(std::string(d == 0 ? "Floating point division by zero (" : "Invalid floating point operation (") +
                    what + ")");
}

double checkedLog(double x, const char* what) {
    // Written as !(x > 0) so that NaN is refused as well as zero and negatives.
    if (!(x > 0)) throw CalcError(std::string("Invalid floating point operation (") + what + ")");
    return std::log(x);
}

// Horner form over the first four coefficients only; extra entries such as vh[4] are ignored here.
// For R22, lh at 0 °C gives c0 = 200005.4 J/kg.
template <size_t N>
double cubic(const std::array<double, N>& c, double T) {
    return c[0] + T * (c[1] + T * (c[2] + T * c[3]));
}

// A section that leaves out its bubble line (all zeros) has none of its own:
// its bubble line is its dew line.
bool hasNoBubbleLine(const RefrigData& d) {
    // The classic bubble list counts as absent only when all three numbers are zero, which is what
    // an omitted bp key reads as.
    return !d.bpx && d.bp == std::array<double, 3>{};
}

const std::array<double, 3>& classicBubble(const RefrigData& d) { return hasNoBubbleLine(d) ? d.dp : d.bp; }

bool samePressureForm(const RefrigData& d) {
    // The dew and bubble lines count as the same form only when both are classic and equal, or
    // both reduced and equal. A section giving dpx but not bpx (or the reverse) glides even if the
    // curves coincide.
    if (hasNoBubbleLine(d)) return true;
    if (d.dpx.has_value() != d.bpx.has_value()) return false;
    return d.dpx ? *d.dpx == *d.bpx : d.dp == d.bp;
}

}  // namespace

Refrigerant::Refrigerant(RefrigData data, std::array<std::string, kRefrigListCount> listErrors)
    : data_(std::move(data)), listErrors_(std::move(listErrors)) {}

std::string Refrigerant::FullName() const {
    // An older data file may leave a blend's formula empty: no dangling comma.
    if (data_.Formula.empty()) return data_.RNumber + " (" + data_.ChemicalName + ")";
    return data_.RNumber + " (" + data_.ChemicalName + ", " + data_.Formula + ")";
}

std::vector<std::string> Refrigerant::ListProblems() const {
    std::vector<std::string> out;
    for (const auto& e : listErrors_)
        if (!e.empty()) out.push_back(e);
    return out;
}

// Throws ConversionError with the stored message, so a bad list fails only the operations that
// reach it.
void Refrigerant::require(RefrigList list) const {
    if (!listErrors_[list].empty()) throw ConversionError(listErrors_[list]);
}

bool Refrigerant::Glides() const { return !samePressureForm(data_); }

namespace {

// θ = 1 − T/Tc of the reduced forms; saturation ends at the critical point.
double reduced(const RefrigData& d, double T) {
    // The forms use kelvin; a temperature at or below absolute zero, or NaN, is refused.
    const double tk = T + kZeroCelsius, tck = d.TCrit + kZeroCelsius;
    if (!(tk > 0) || !(tck > 0)) throw CalcError("Invalid floating point operation (reduced temperature)");
    // For R22, TCrit = 96.1 °C = 369.25 K, so at 0 °C θ = 1 − 273.15/369.25 ≈ 0.260.
    const double theta = 1 - tk / tck;
    // θ ≤ 0 means at or above the critical temperature, where no saturated state exists.
    if (!(theta > 0))
        throw CalcError(d.RNumber + " has no saturated state at " + FormatFloat("%0.1f", T) +
                        " °C: its critical temperature is " + FormatFloat("%0.1f", d.TCrit) + " °C...");
    return theta;
}

struct LogPressure {
    double value, slope;  // ln(p/Pa) and its derivative per K
};

LogPressure reducedPressure(const RefrigData& d, const PressureForm& c, double T) {
    const double theta = reduced(d, T);
    const double tk = T + kZeroCelsius, tck = d.TCrit + kZeroCelsius;
    const double r = std::sqrt(theta);
    // The nesting expands to c1 θ + c2 θ^1.5 + c3 θ^2.5 + c4 θ^5, with r = √θ.
    const double s = theta * (c[1] + r * (c[2] + theta * (c[3] + theta * r * c[4] * theta)));
    // dS/dθ of c1 θ + c2 θ^1.5 + c3 θ^2.5 + c4 θ^5
    const double ds = c[1] + 1.5 * c[2] * r + 2.5 * c[3] * theta * r + 5 * c[4] * theta * theta * theta * theta;
    // d/dT of (Tc/T) S(θ), with dθ/dT = −1/Tc
    return {c[0] + tck / tk * s, -tck * s / (tk * tk) - ds / tk};
}

double reducedEnthalpy(const RefrigData& d, const EnthalpyForm& c, double T) {
    const double theta = reduced(d, T);
    const double q = std::cbrt(theta);
    // q = θ^(1/3), so the first terms give c1 θ^(1/3) + c2 θ^(2/3), followed by a cubic in θ.
    return c[0] + q * (c[1] + q * c[2]) + theta * (c[3] + theta * (c[4] + theta * c[5]));
}

}  // namespace

double Refrigerant::pressureForm(const PressureForm& c, double T) const { return reducedPressure(data_, c, T).value; }

// Both forms give ln(p/Pa), and the result is divided by 1000 for kPa.
double Refrigerant::SatPressure(double T) const {
    if (data_.dpx) {
        require(rlDpx);
        return checked(std::exp(pressureForm(*data_.dpx, T)) / kPaPerKPa, "saturation pressure");
    }
    require(rlDp);
    const auto& c = data_.dp;
    // Classic form ln p = c0 + c1/(T + c2). For R22 at 0 °C: 21.39916 − 2103.23/254.0905 ≈ 13.122,
    // so p ≈ 500000 Pa, about 500 kPa.
    return checked(std::exp(c[0] + checkedDivide(c[1], T + c[2], "saturation pressure")), "saturation pressure") /
           kPaPerKPa;
}

double Refrigerant::BubblePressure(double T) const {
    // With no bubble line of its own, the bubble pressure is the dew pressure.
    if (hasNoBubbleLine(data_)) return SatPressure(T);
    if (data_.bpx) {
        require(rlBpx);
        return checked(std::exp(pressureForm(*data_.bpx, T)) / kPaPerKPa, "bubble pressure");
    }
    require(rlBp);
    const auto& c = classicBubble(data_);
    return checked(std::exp(c[0] + checkedDivide(c[1], T + c[2], "bubble pressure")), "bubble pressure") / kPaPerKPa;
}

double Refrigerant::temperatureOf(RefrigList list, double P) const {
    // Any list other than rlDp is treated as the bubble line.
    const bool dew = list == rlDp;
    const char* what = dew ? "dew temperature" : "bubble temperature";
    const std::optional<PressureForm>& extended = dew ? data_.dpx : data_.bpx;
    // A pressure at or below zero throws here, before either form is tried.
    const double lnP = checkedLog(P * kPaPerKPa, what);
    if (!extended) {
        require(list);
        const auto& c = dew ? data_.dp : data_.bp;
        // Closed-form inverse of the classic form. For R22 at 500 kPa, ln P ≈ 13.1224, and
        // 2103.23/8.2768 − 254.0905 gives about 0.02 °C.
        return checkedDivide(c[1], lnP - c[0], what) - c[2];
    }
    require(dew ? rlDpx : rlBpx);
    const PressureForm& c = *extended;
    // ln p rises with T up to the critical point, where the curve ends.
    const double hi = data_.TCrit - kTemperatureTolerance;
    if (reducedPressure(data_, c, hi).value < lnP)
        throw CalcError(data_.RNumber + " has no saturated state at " + FormatFloat("%0.1f", P) +
                        " kPa: it lies above the critical pressure...");
    auto f = [&](double T) {
        const LogPressure lp = reducedPressure(data_, c, T);
        return psy::NewtonPoint{lp.value - lnP, lp.slope};
    };
    // Newton starts in the middle of the fitted range, or in the middle of the bracket when that
    // point is not below hi.
    const double start = 0.5 * (data_.TMin + data_.TMax);
    double T = 0;
    // The search runs from 1 K above absolute zero up to hi, and a failed search throws CalcError.
    if (!psy::NewtonInBracket(f, kLowestSearchTemp, hi, start < hi ? start : 0.5 * (kLowestSearchTemp + hi),
                              kTemperatureTolerance, kInversionCap, T))
        throw CalcError(std::string("The ") + what + " of " + data_.RNumber + " at " + FormatFloat("%0.3f", P) +
                        " kPa could not be found...");
    return T;
}

double Refrigerant::DewTemp(double P) const { return temperatureOf(rlDp, P); }

double Refrigerant::BubbleTemp(double P) const {
    return hasNoBubbleLine(data_) ? DewTemp(P) : temperatureOf(rlBp, P);
}

// At one pressure the bubble point lies below the dew point, so a gliding fluid gives a positive
// value; one without glide gives zero.
double Refrigerant::Glide(double P) const { return Glides() ? DewTemp(P) - BubbleTemp(P) : 0; }

double Refrigerant::LiqEnthalpy(double T) const {
    if (data_.lhx) {
        require(rlLhx);
        return checked(reducedEnthalpy(data_, *data_.lhx, T), "liquid enthalpy") / kJPerKJ;
    }
    require(rlLh);
    return checked(cubic(data_.lh, T), "liquid enthalpy") / kJPerKJ;
}

double Refrigerant::VapEnthalpy(double T) const {
    if (data_.vhx) {
        require(rlVhx);
        return checked(reducedEnthalpy(data_, *data_.vhx, T), "vapour enthalpy") / kJPerKJ;
    }
    require(rlVh);
    // vh[4] is a constant offset added after the cubic.
    return checked(cubic(data_.vh, T) + data_.vh[4], "vapour enthalpy") / kJPerKJ;
}

// Subtracts the vh[4] offset even when vhx supplies the enthalpy, so the vh list must have
// converted in either case.
double Refrigerant::VapEnthalpyBase(double T) const {
    require(rlVh);
    return VapEnthalpy(T) - data_.vh[4] / kJPerKJ;
}

double Refrigerant::LatentHeat(double T) const {
    const double vapour = VapEnthalpy(T);
    // T is taken as a dew temperature. For a gliding fluid, the liquid end sits at the bubble
    // temperature of the same pressure, so the result spans saturated vapour to saturated liquid
    // at one pressure.
    const double liquidAt = Glides() ? BubbleTemp(SatPressure(T)) : T;
    return vapour - LiqEnthalpy(liquidAt);
}

double Refrigerant::LiqVolume(double T) const {
    if (data_.lvx) {
        require(rlLvx);
        const auto& c = *data_.lvx;
        const double theta = reduced(data_, T);
        const double q = std::cbrt(theta);
        const double density = c[0] + q * (c[1] + q * c[2]) + theta * (c[3] + theta * c[4]);
        // The reduced form gives liquid density in kg/m³, so the volume is its reciprocal; a zero
        // density throws.
        return checkedDivide(1, density, "liquid volume");
    }
    require(rlLv);
    return checked(cubic(data_.lv, T), "liquid volume");
}

double Refrigerant::VapVolume(double T) const {
    if (data_.vvx) {
        require(rlVvx);
        const auto& c = *data_.vvx;
        const double theta = reduced(data_, T);
        const double q = std::cbrt(theta);
        // theta * q below is θ^(4/3), and t3 * t3 is θ^6.
        const double t3 = theta * theta * theta;
        return checked(std::exp(c[0] + q * (c[1] + q * c[2]) + c[3] * theta * q + c[4] * t3 + c[5] * t3 * t3),
                       "vapour volume");
    }
    require(rlVv);
    const auto& c = data_.vv;
    // Classic form: exp(c0 + c1/T_K) times a cubic in °C.
    return checked(std::exp(c[0] + checkedDivide(c[1], T + kZeroCelsius, "vapour volume")) *
                       (c[2] + T * (c[3] + T * (c[4] + T * c[5]))),
                   "vapour volume");
}

double Refrigerant::SuperheatEnthalpy(double Ts, double T) const {
    require(rlSh);
    const auto& s = data_.sh;
    const double d = T - Ts;
    // F is the fractional rise over the base vapour enthalpy at superheat d = T − Ts. The vh[4]
    // offset is added back after scaling, so it is not scaled. With d = 0, F = 0 and the result is
    // VapEnthalpy(Ts).
    const double F = d * (s[0] + s[1] * d + s[2] * Ts + s[3] * d * Ts + s[4] * Ts * Ts + s[5] * d * Ts * Ts);
    return checked(VapEnthalpyBase(Ts) * (1 + F) + data_.vh[4] / kJPerKJ, "superheat enthalpy");
}

bool Refrigerant::InFittedRange(double T) const {
    // With TMax = 60, a value of 60.004 (shown as 60.00) passes, but 60.006 does not.
    return T >= data_.TMin - kRangeSlack && T <= data_.TMax + kRangeSlack;
}

std::string Refrigerant::RangeWarning(double T, UnitSystem system) const {
    if (InFittedRange(T)) return {};
    // Converts temperatures to the caller's unit system before formatting, so the warning matches
    // the units on screen.
    const auto shown = [system](double t, const char* format) {
        return FormatFloat(format, ShowQuantity(system, utTemperature, 0, t, format, "°C").value);
    };
    const std::string unit = " " + QuantityLabel(system, utTemperature, 0, "°C");
    return "The data of " + data_.RNumber + " hold from " + shown(data_.TMin, "%0.0f") + " to " +
           shown(data_.TMax, "%0.0f") + unit + ": values at " + shown(T, "%0.1f") + unit +
           " are extrapolated and may be far off...";
}

}  // namespace velmora
