#include "refrig/refrig_lib.h"

#include <SimpleIni.h>

#include <algorithm>
#include <cmath>

#include "common/errors.h"
#include "common/profile.h"
#include "common/text_util.h"
#include "refrig/refrig_file.h"
#include "units/number_text.h"

namespace velmora {
namespace {

// The refrigerant operations check no ranges; a result that is not a finite
// number (logarithm of zero, division by zero) is a calculation error.
double checked(double v, const char* what) {
    if (!std::isfinite(v)) throw CalcError(std::string("Invalid floating point operation (") + what + ")");
    return v;
}

double checkedDivide(double n, double d, const char* what) {
    if (d == 0) throw CalcError(std::string("Floating point division by zero (") + what + ")");
    return checked(n / d, what);
}

double checkedLog(double x, const char* what) {
    if (!(x > 0)) throw CalcError(std::string("Invalid floating point operation (") + what + ")");
    return std::log(x);
}

// A bad entry is quoted in messages up to this length.
constexpr size_t kShownEntryLength = 40;

int32_t readInt(const CSimpleIniA& ini, const char* section, const char* key, int32_t def) {
    const char* v = ini.GetValue(section, key, nullptr);
    if (!v) return def;
    try {
        const long long n = TextToInt(v);
        if (n < INT32_MIN || n > INT32_MAX) return def;
        return static_cast<int32_t>(n);
    } catch (const ConversionError&) {
        return def;
    }
}

std::string readText(const CSimpleIniA& ini, const char* section, const char* key, const std::string& def) {
    const char* v = ini.GetValue(section, key, nullptr);
    return v ? std::string(v) : def;
}

// Converts the first N numbers of a list; returns the problem, or empty.
// A list that does not convert is left all zeros.
template <size_t N>
std::string readList(const CSimpleIniA& ini, const std::string& file, const char* section, const char* key,
                     std::array<double, N>& out) {
    out.fill(0);
    const std::string text = readText(ini, section, key, "0,0,0,0,0,0,0,0,0,0");
    std::vector<std::string> parts;
    size_t start = 0;
    while (parts.size() <= N) {
        const auto p = text.find(',', start);
        parts.push_back(Trim(text.substr(start, p == std::string::npos ? std::string::npos : p - start)));
        if (p == std::string::npos) break;
        start = p + 1;
    }
    const std::string where = "The refrigerant data file " + file + ", refrigerant " + section + ", list " + key + ": ";
    if (parts.size() < N)
        return where + std::to_string(parts.size()) + " numbers where " + std::to_string(N) + " are needed...";
    std::array<double, N> values{};
    for (size_t i = 0; i < N; ++i) {
        if (!TryTextToFloat(parts[i], values[i])) {
            std::string shown = parts[i].substr(0, kShownEntryLength);
            if (shown.size() < parts[i].size()) shown += "...";
            return where + "'" + shown + "' is not a valid floating point value...";
        }
    }
    out = values;
    return {};
}

}  // namespace

const RefrigData& BuiltInR22() {
    static const RefrigData data;
    return data;
}

// --- RootFinder -----------------------------------------------------------------------

RootFinder::RootFinder(Func f, Func derivative) {
    SetFunction(std::move(f), std::move(derivative));
    SetLimits(50, 0.000001);
    SetStep(0.1);
}

void RootFinder::SetFunction(Func f, Func derivative) {
    function_ = std::move(f);
    derivative_ = std::move(derivative);
}

void RootFinder::SetLimits(int32_t iterationLimit, double tolerance) {
    IterationLimit = iterationLimit;
    Tolerance = tolerance;
}

void RootFinder::SetStep(double step) { Step = step; }

double RootFinder::Derivative(double x) {
    double h = std::fabs(x) * 0.000344;
    if (h == 0) h = 0.000344;
    const volatile double xh = x + h;
    h = xh - x;
    LastValue = function_(x);
    const double fh = function_(xh);
    return (fh - LastValue) / h;
}

double RootFinder::Solve(double x0) {
    double x = x0;
    for (int32_t i = 0; i < IterationLimit; ++i) {
        double slope;
        if (derivative_) {
            LastValue = function_(x);
            slope = derivative_(x);
        } else {
            slope = Derivative(x);
        }
        if (!std::isfinite(LastValue) || !std::isfinite(slope) || slope == 0)
            throw CalcError("The root finder met a flat or undefined function");
        double dx = LastValue / slope;
        // Never jump further than ten steps at once.
        const double cap = 10 * std::max(Step, 1e-12);
        if (std::fabs(dx) > cap) dx = std::copysign(cap, dx);
        x -= dx;
        if (std::fabs(dx) <= Tolerance) return x;
    }
    throw CalcError("The root finder did not converge");
}

// --- RefrigLib -----------------------------------------------------------------

RefrigLib::RefrigLib(std::string dataFile) : file_(std::move(dataFile)) {
    cachedName_.clear();
    root_ = std::make_unique<RootFinder>([this](double x) { return targetEnthalpy_ - SuperheatEnthalpy(saturationTemp_, x); });
    root_->SetLimits(120, 0.001);
    source_ = std::make_unique<const RefrigFile>(file_);
    names_ = source_->SectionNames();
    std::stable_sort(names_.begin(), names_.end(),
                     [](const std::string& a, const std::string& b) { return LessIgnoreCase(a, b); });
    Select("R22");
}

RefrigLib::~RefrigLib() = default;

void RefrigLib::Select(const std::string& name) {
    if (EqualsIgnoreCase(name, cachedName_)) return;
    data_ = BuiltInR22();
    listErrors_ = {};
    if (!source_->HasSection(name)) {
        cachedName_.clear();
        return;
    }
    const CSimpleIniA& ini = source_->Profile();
    const char* s = name.c_str();
    RefrigData& d = data_;
    d.InternalNumber = readInt(ini, s, "InternalNumber", d.InternalNumber);
    d.RNumber = readText(ini, s, "RNumber", d.RNumber);
    d.Formula = readText(ini, s, "Formula", d.Formula);
    d.ChemicalName = readText(ini, s, "ChemicalName", d.ChemicalName);
    d.CASNumber = readText(ini, s, "CASNumber", d.CASNumber);
    d.Components = readInt(ini, s, "Components", d.Components);
    d.RefState = readText(ini, s, "RefState", d.RefState);
    d.SourceFile = readText(ini, s, "SourceFile", d.SourceFile);
    d.FluidType = readText(ini, s, "FluidType", d.FluidType);
    d.TCrit = ProfileReadFloat(ini, s, "TCrit", d.TCrit);
    d.PCrit = ProfileReadFloat(ini, s, "PCrit", d.PCrit);
    d.DCrit = ProfileReadFloat(ini, s, "DCrit", d.DCrit);
    d.wm = ProfileReadFloat(ini, s, "wm", d.wm);
    d.TTrip = ProfileReadFloat(ini, s, "TTrip", d.TTrip);
    d.TBoil = ProfileReadFloat(ini, s, "TBoil", d.TBoil);
    d.TMax = ProfileReadFloat(ini, s, "TMax", d.TMax);
    d.TMin = ProfileReadFloat(ini, s, "TMin", d.TMin);
    // A list that does not convert fails only the operations that use it.
    listErrors_[rlDp] = readList(ini, file_, s, "dp", d.dp);
    listErrors_[rlBp] = readList(ini, file_, s, "bp", d.bp);
    listErrors_[rlLh] = readList(ini, file_, s, "lh", d.lh);
    listErrors_[rlTh] = readList(ini, file_, s, "th", d.th);
    listErrors_[rlVh] = readList(ini, file_, s, "vh", d.vh);
    listErrors_[rlSh] = readList(ini, file_, s, "sh", d.sh);
    listErrors_[rlVv] = readList(ini, file_, s, "vv", d.vv);
    listErrors_[rlSv] = readList(ini, file_, s, "sv", d.sv);
    listErrors_[rlIc] = readList(ini, file_, s, "ic", d.ic);
    listErrors_[rlSc] = readList(ini, file_, s, "sc", d.sc);
    listErrors_[rlLv] = readList(ini, file_, s, "lv", d.lv);
    listErrors_[rlCl] = readList(ini, file_, s, "cl", d.cl);
    listErrors_[rlCv] = readList(ini, file_, s, "cv", d.cv);
    listErrors_[rlUl] = readList(ini, file_, s, "ul", d.ul);
    listErrors_[rlUv] = readList(ini, file_, s, "uv", d.uv);
    listErrors_[rlKl] = readList(ini, file_, s, "kl", d.kl);
    listErrors_[rlKv] = readList(ini, file_, s, "kv", d.kv);
    cachedName_ = d.RNumber;
}

bool RefrigLib::Contains(const std::string& name) const { return source_->HasSection(name); }

bool RefrigLib::IsAvailable(const std::string& name) const {
    return Contains(name) || EqualsIgnoreCase(name, BuiltInR22().RNumber);
}

const std::string& RefrigLib::DataFileStatus() const { return source_->Problem(); }

std::string RefrigLib::UnknownNameWarning(const std::string& name) const {
    const std::string why = source_->Problem().empty() ? "" : " (no refrigerant data file could be read)";
    if (name.empty()) return "no refrigerant named" + why + ": using R22 for the calculation...";
    return "unknown refrigerant " + name + why + ": using R22 for the calculation; the name " + name +
           " is kept in the file...";
}

std::vector<std::string> RefrigLib::ListProblems() const {
    std::vector<std::string> out;
    for (const auto& e : listErrors_)
        if (!e.empty()) out.push_back(e);
    return out;
}

void RefrigLib::require(RefrigList list) const {
    if (!listErrors_[list].empty()) throw ConversionError(listErrors_[list]);
}

std::string RefrigLib::FullName() const {
    return data_.RNumber + " (" + data_.ChemicalName + ", " + data_.Formula + ")";
}

double RefrigLib::SatPressure(double T) const {
    require(rlDp);
    const auto& c = data_.dp;
    return checked(std::exp(c[0] + checkedDivide(c[1], T + c[2], "saturation pressure")), "saturation pressure");
}

double RefrigLib::DewTemp(double P) const {
    require(rlDp);
    const auto& c = data_.dp;
    return checkedDivide(c[1], checkedLog(P, "dew temperature") - c[0], "dew temperature") - c[2];
}

double RefrigLib::BubbleTemp(double P) const {
    require(rlBp);
    const auto& c = data_.bp;
    return checkedDivide(c[1], checkedLog(P, "bubble temperature") - c[0], "bubble temperature") - c[2];
}

double RefrigLib::Glide(double P) const { return DewTemp(P) - BubbleTemp(P); }

double RefrigLib::LiqVolume(double T) const {
    require(rlLv);
    const auto& c = data_.lv;
    return checked(c[0] + T * (c[1] + T * (c[2] + T * c[3])), "liquid volume");
}

double RefrigLib::LiqEnthalpy(double T) const {
    require(rlLh);
    const auto& c = data_.lh;
    return checked(c[0] + T * (c[1] + T * (c[2] + T * c[3])), "liquid enthalpy");
}

double RefrigLib::VapEnthalpyBase(double T) const {
    require(rlVh);
    const auto& c = data_.vh;
    return checked(c[0] + T * (c[1] + T * (c[2] + T * c[3])), "vapour enthalpy");
}

double RefrigLib::VapEnthalpy(double T) const { return VapEnthalpyBase(T) + data_.vh[4]; }

double RefrigLib::LatentHeat(double T) const { return VapEnthalpy(T) - LiqEnthalpy(T); }

double RefrigLib::VapVolume(double T) const {
    require(rlVv);
    const auto& c = data_.vv;
    return checked(std::exp(c[0] + checkedDivide(c[1], T + 273.15, "vapour volume")) *
                       (c[2] + T * (c[3] + T * (c[4] + T * c[5]))),
                   "vapour volume");
}

double RefrigLib::SuperheatEnthalpy(double Ts, double T) const {
    require(rlSh);
    const auto& s = data_.sh;
    const double d = T - Ts;
    const double F = d * (s[0] + s[1] * d + s[2] * Ts + s[3] * d * Ts + s[4] * Ts * Ts + s[5] * d * Ts * Ts);
    return checked(VapEnthalpyBase(Ts) * (1 + F) + data_.vh[4], "superheat enthalpy");
}

}  // namespace velmora
