#pragma once
// The cooling duty calculator: sensible duty, total duty and sensible heat
// ratio kept consistent. One operation per edited field; the duty edited last
// is the held one, the one an edited ratio leaves alone. Every operation is
// all-or-nothing: it throws CalcError and changes nothing when a division
// fails or a value is not a number.
#include <optional>

namespace velmora {

enum class DutyField { Qs, Qt, SHR };
enum class HeldDuty { Sensible, Total };

class DutyCalc {
public:
    // The ranges of the dialog's edits (kW, fraction); the edits clamp to them.
    static constexpr double kMinDuty = 0.0001;
    static constexpr double kMaxDuty = 1000;
    static constexpr double kMinSHR = 0;
    static constexpr double kMaxSHR = 1000;

    // Loads the calculator: the ratio has no value for a total of zero; the
    // total is held.
    void SetDuty(double total, double sensible);

    // The sensible duty becomes the held duty; SHR := Qs ÷ Qt.
    void EditQs(double Qs);
    // The total duty becomes the held duty; SHR := Qs ÷ Qt.
    void EditQt(double Qt);
    // The held duty stays: Qs := Qt × SHR when the total is held, else
    // Qt := Qs ÷ SHR.
    void EditSHR(double SHR);
    void Edit(DutyField field, double value);

    double Qs() const { return qs_; }
    double Qt() const { return qt_; }
    std::optional<double> SHR() const { return shr_; }
    std::optional<double> Value(DutyField field) const;
    HeldDuty Held() const { return held_; }

private:
    double qs_ = 1;
    double qt_ = 1;
    std::optional<double> shr_ = 1;
    HeldDuty held_ = HeldDuty::Total;
};

}  // namespace velmora
