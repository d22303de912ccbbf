#pragma once
// The airflow calculator: the coil airflow as inlet volume flow, outlet volume
// flow, mass flow, face velocity or mass flux through the face. The two
// densities and the face area are fixed when it is loaded; editing any of the
// five values recomputes the other four. Every operation is all-or-nothing:
// it throws CalcError and changes nothing when a value is not a number.
namespace velmora {

enum class AirflowField { Qai, Qao, ma, Vx, Ga };

class AirflowCalc {
public:
    // The range of the dialog's edits, in reference units; the edits clamp to it.
    static constexpr double kMinValue = 0.001;
    static constexpr double kMaxValue = 100000;
    // The face velocity the main window loads the calculator with, m/s.
    static constexpr double kDesignFaceVelocity = 2.5;

    // Loads the calculator (m³/s, m³/s, kg/s, m/s): ρi = ma ÷ Qai,
    // ρo = ma ÷ Qao, A = Qai ÷ Vx, Ga = ma ÷ A. Each value must be above zero.
    void SetFlows(double Qai, double Qao, double ma, double Vx);

    void EditQai(double Qai);  // ma = ρi Qai; Qao = ma ÷ ρo; Vx = Qai ÷ A; Ga = ma ÷ A
    void EditQao(double Qao);  // ma = ρo Qao; Qai = ma ÷ ρi; Vx = Qai ÷ A; Ga = ma ÷ A
    void EditMa(double ma);    // Qai = ma ÷ ρi; Qao = ma ÷ ρo; Vx = Qai ÷ A; Ga = ma ÷ A
    void EditVx(double Vx);    // Qai = Vx A; ma = ρi Qai; Qao = ma ÷ ρo; Ga = ma ÷ A
    void EditGa(double Ga);    // ma = Ga A; Qai = ma ÷ ρi; Qao = ma ÷ ρo; Vx = Qai ÷ A
    void Edit(AirflowField field, double value);

    double Qai() const { return qai_; }  // m³/s
    double Qao() const { return qao_; }  // m³/s
    double ma() const { return ma_; }    // kg/s
    double Vx() const { return vx_; }    // m/s
    double Ga() const { return ga_; }    // kg/(m²·s)
    double Value(AirflowField field) const;
    double InletDensity() const { return rhoi_; }   // kg/m³
    double OutletDensity() const { return rhoo_; }  // kg/m³
    double FaceArea() const { return area_; }       // m²

private:
    // Checks the five values and takes them over.
    void assign(double Qai, double Qao, double ma, double Vx, double Ga);

    double qai_ = 1, qao_ = 1, ma_ = 1, vx_ = 1, ga_ = 1;
    double rhoi_ = 1, rhoo_ = 1, area_ = 1;
};

}  // namespace velmora
