#include "calc/duty_calc.h"

#include "calc/calc_checks.h"
#include "units/number_text.h"

namespace velmora {
namespace {

constexpr const char* kZeroTotal = "The total duty is zero: the sensible heat ratio cannot be computed...";
// The sensible duty is part of the total: a ratio above 1 is no coil's.
constexpr double kMaxHeatRatio = 1.0;
constexpr double kHeatRatioTolerance = 1e-9;

std::optional<double> requireHeatRatio(std::optional<double> shr) {
    if (shr && *shr > kMaxHeatRatio + kHeatRatioTolerance)
        throw CalcError(FormatFloat("A sensible heat ratio of %0.2f is above 1: the sensible duty is part of the "
                                    "total duty and cannot exceed it. Enter a sensible duty no larger than the total "
                                    "duty...",
                                    *shr));
    return shr;
}

}  // namespace

void DutyCalc::SetDuty(double total, double sensible) {
    RequireFinite(total, "The total duty");
    RequireFinite(sensible, "The sensible duty");
    qt_ = total;
    qs_ = sensible;
    shr_ = Divide(sensible, total);
    held_ = HeldDuty::Total;
}

void DutyCalc::EditQs(double Qs) {
    RequireFinite(Qs, "The sensible duty");
    shr_ = requireHeatRatio(Divide(Qs, qt_, kZeroTotal));
    qs_ = Qs;
    held_ = HeldDuty::Sensible;
}

void DutyCalc::EditQt(double Qt) {
    RequireFinite(Qt, "The total duty");
    shr_ = Divide(qs_, Qt, kZeroTotal);  // a step on the way may pass 1; Accept refuses it
    qt_ = Qt;
    held_ = HeldDuty::Total;
}

void DutyCalc::EditSHR(double SHR) {
    RequireFinite(SHR, "The sensible heat ratio");
    requireHeatRatio(SHR);
    if (held_ == HeldDuty::Total) {
        qs_ = RequireFinite(qt_ * SHR, "The sensible duty");
    } else {
        qt_ = Divide(qs_, SHR,
                            "The sensible heat ratio is zero: the total duty cannot follow the sensible duty...");
    }
    shr_ = SHR;
}

void DutyCalc::Edit(DutyField field, double value) {
    switch (field) {
    case DutyField::Qs: EditQs(value); break;
    case DutyField::Qt: EditQt(value); break;
    case DutyField::SHR: EditSHR(value); break;
    }
}

std::optional<double> DutyCalc::Value(DutyField field) const {
    switch (field) {
    case DutyField::Qs: return qs_;
    case DutyField::Qt: return qt_;
    case DutyField::SHR: return shr_;
    }
    return 0;
}

}  // namespace velmora
