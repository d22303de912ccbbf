#include "psy/moist_air.h"

#include "psy/root_find.h"

namespace velmora::psy {
namespace {

// Newton on the nearly linear enthalpy: after a step below this the error left
// is below 1e-13 K.
constexpr double kTempFromEnthalpyDone = 1e-5;
constexpr int kTempFromEnthalpyCap = 60;
constexpr double kEnthalpyTempLo = -260.0, kEnthalpyTempHi = 420.0;

struct Virials {
    double baa, baw, bww;     // m³/mol
    double dbaa, dbaw, dbww;  // their slopes, m³/(mol·K)
};

// iTt = 1 / (t + kT0), taken by the volume's other terms too.
inline Virials virials(double t, double iTt) {
    const bool inside = t > kVirialTMin && t < kVirialTMax;
    const double iT = VirialInvT(t, iTt);
    const double bww = -FastExp(3.474153065 + iT * (637.5100564 + iT * 136018.6343)) * 1e-6;
    const double diT = inside ? -iT * iT : 0.0;  // d(1/T)/dT
    return {(kBaa0 + iT * (kBaa1 + iT * kBaa2)) * kCm3,
            (kBaw0 + iT * (kBaw1 + iT * kBaw2)) * kCm3,
            bww,
            (kBaa1 + 2 * iT * kBaa2) * kCm3 * diT,
            (kBaw1 + 2 * iT * kBaw2) * kCm3 * diT,
            bww * (637.5100564 + 2 * iT * 136018.6343) * diT};
}
inline Virials virials(double t) { return virials(t, 1.0 / (t + kT0)); }

}  // namespace

double VolumeOf(double t, double x, double W, double P, double& z) {
    constexpr double kPaPerKPa = 1000.0;
    const double iT = 1.0 / (t + kT0);
    const Virials b = virials(t, iT);
    const double bmix = (1 - x) * (1 - x) * b.baa + 2 * x * (1 - x) * b.baw + x * x * b.bww;
    // z = 1 + B P / (R T); v = z R T (1 + W / eps) / (Ma P) = (R T / P + B) (1 + W / eps) / Ma.
    const double RToverP = kRu * (t + kT0) / (P * kPaPerKPa);
    z = 1.0 + bmix * (P * (kPaPerKPa / kRu)) * iT;
    return (RToverP + bmix) * (1.0 + W * (1.0 / kEps)) * (1.0 / kMa);
}

// rho = P M(x) / (Z R T) with M(x) = Ma - (Ma - Mw) x and Z = 1 + B_mix(x) P/(R T):
// rho R T + rho P B_mix(x) - P M(x) = 0, quadratic in the mole fraction x.
double WFromDensity(double t, double ro, double P, double& dWdt, bool& ok) {
    ok = true;
    dWdt = 0;
    const Virials b = virials(t);
    const double Pp = P * 1000.0, RT = kRu * (t + kT0);
    const double qa = ro * Pp * (b.baa - 2 * b.baw + b.bww);
    const double qb = 2 * ro * Pp * (b.baw - b.baa) + Pp * (kMa - kMw);
    const double qc = ro * RT + ro * Pp * b.baa - Pp * kMa;
    const double disc = qb * qb - 4 * qa * qc;
    const double q = -0.5 * (qb + std::copysign(std::sqrt(disc), qb));
    if (!(disc >= 0) || q == 0) {
        ok = false;
        return 0;
    }
    const double x = qc / q;  // the root near zero; the other lies far outside 0..1
    if (!(x < 1)) {
        ok = false;
        return 0;
    }
    const double da = ro * Pp * (b.dbaa - 2 * b.dbaw + b.dbww);
    const double db = 2 * ro * Pp * (b.dbaw - b.dbaa);
    const double dc = ro * kRu + ro * Pp * b.dbaa;
    const double dx = -(da * x * x + db * x + dc) / (2 * qa * x + qb);
    dWdt = kEps * dx / ((1 - x) * (1 - x));
    return kEps * x / (1 - x);
}

double HumidityRoot(double a, double b, double c, bool& ok) {
    const double disc = b * b - 4 * a * c;
    if (!(disc >= 0) || a == 0) {
        ok = false;
        return 0;
    }
    const double q = -0.5 * (b + std::copysign(std::sqrt(disc), b));
    const double r1 = q / a, r2 = q != 0 ? c / q : r1;
    if (r1 > -kEps && !(r2 > -kEps)) return r1;
    if (r2 > -kEps && !(r1 > -kEps)) return r2;
    if (r1 > -kEps) return std::fabs(r1) < std::fabs(r2) ? r1 : r2;
    ok = false;
    return 0;
}

double WFromEnthalpy(double t, double h, double P, bool& ok) {
    ok = true;
    const double C = HaDry(t, P) - h;
    const double D = Hv0(t, P);
    return HumidityRoot(D + PhiVap(t) * P, C + kEps * D, kEps * C, ok);
}

double TempFromEnthalpy(double h, double W, double P, bool& ok) {
    const double start = (h - Hv0Ref(0) * W) / (DHaDryRef(0) + DHv0Ref(0) * std::max(W, 0.0));
    if (!std::isfinite(start)) {
        ok = false;
        return 0;
    }
    auto residual = [&](double t) {
        const EnthalpySlope e = EnthalpyWithSlope(t, W, P);
        return NewtonPoint{e.h - h, e.dt};
    };
    double t = std::clamp(start, kEnthalpyTempLo, kEnthalpyTempHi);
    ok = NewtonInBracket(residual, kEnthalpyTempLo, kEnthalpyTempHi, t, kTempFromEnthalpyDone, kTempFromEnthalpyCap, t);
    return t;
}

}  // namespace velmora::psy
