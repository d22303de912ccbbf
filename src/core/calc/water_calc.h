#pragma once
// The chilled water calculator: inlet and outlet temperature and water flow
// against the duty they carry. One litre of water is taken as one kilogram,
// so Q = mw × cp × (Twi − Two) needs no density. The duty is signed, inlet
// minus outlet: water warming through a cooling coil gives a negative duty.
// With "Modify Duty on edit" set, an edit recomputes the duty; without it the
// duty is held and the edit moves the flow or the outlet temperature instead.
// Every operation is all-or-nothing: it throws CalcError and changes nothing
// when a division fails or a value is not a number.
#include <string>

#include "units/unit_system.h"

namespace velmora {

enum class WaterField { Twi, Two, mw };

class WaterCalc {
public:
    // The dialog's initial texts: 6 °C, 12 °C, 6 l/s.
    WaterCalc() { SetWater(6, 12, 6); }

    // °C, °C, l/s. cp = cp(Twi), then the duty.
    void SetWater(double Twi, double Two, double mw);

    // cp = cp(Twi); then the duty, or (duty held) mw := Q ÷ (cp (Twi − Two)).
    void EditTwi(double Twi);
    // The duty, or (duty held) mw := Q ÷ (cp (Twi − Two)).
    void EditTwo(double Two);
    // The duty, or (duty held) Two := Twi − Q ÷ (mw cp).
    void EditMw(double mw);
    void Edit(WaterField field, double value);

    // "Modify Duty on edit"; set when the calculator is made.
    bool ModifyDuty() const { return modifyDuty_; }
    void SetModifyDuty(bool modify) { modifyDuty_ = modify; }

    double Twi() const { return twi_; }   // °C
    double Two() const { return two_; }   // °C
    double mw() const { return mw_; }     // l/s
    double Q() const { return q_; }       // kW, inlet minus outlet
    double cp() const { return cp_; }     // kJ/(kg·K), at the inlet temperature
    double Value(WaterField field) const;

    // The duty the coil takes from the air, kW: the water's heat gain, outlet
    // minus inlet, positive for a cooling coil.
    double CoolingDuty() const { return -q_; }

    // The signed duty as the command line prints it: "Duty = %0.3f kW".
    std::string DutyLine() const;
    // The dialog's status line: "Cooling duty = %0.3f kW", or in MBh in IP.
    std::string CoolingDutyLine(UnitSystem system = UnitSystem::SI) const;

private:
    void dutyUpdate();

    double twi_ = 6, two_ = 12, mw_ = 6;
    double q_ = 0, cp_ = 0;
    bool modifyDuty_ = true;
};

}  // namespace velmora
