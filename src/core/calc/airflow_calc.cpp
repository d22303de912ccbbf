#include "calc/airflow_calc.h"

#include "calc/calc_checks.h"

namespace velmora {
namespace {

double positive(double v, const char* what) {
    RequireFinite(v, what);
    if (!(v > 0)) throw CalcError(std::string(what) + " must be greater than zero...");
    return v;
}

}  // namespace

void AirflowCalc::SetFlows(double Qai, double Qao, double ma, double Vx) {
    positive(Qai, "The inlet volume flow");
    positive(Qao, "The outlet volume flow");
    positive(ma, "The air mass flow");
    positive(Vx, "The face velocity");
    const double rhoi = RequireFinite(ma / Qai, "The inlet air density");
    const double rhoo = RequireFinite(ma / Qao, "The outlet air density");
    const double area = RequireFinite(Qai / Vx, "The face area");
    const double Ga = Divide(ma, area, "The face area is zero: the mass flux cannot be computed...");
    if (!(rhoi > 0 && rhoo > 0 && area > 0))
        throw CalcError("The airflows are too small to give the air densities and the face area...");
    rhoi_ = rhoi;
    rhoo_ = rhoo;
    area_ = area;
    qai_ = Qai;
    qao_ = Qao;
    ma_ = ma;
    vx_ = Vx;
    ga_ = Ga;
}

void AirflowCalc::assign(double Qai, double Qao, double ma, double Vx, double Ga) {
    RequireFinite(Qai, "The inlet volume flow");
    RequireFinite(Qao, "The outlet volume flow");
    RequireFinite(ma, "The air mass flow");
    RequireFinite(Vx, "The face velocity");
    RequireFinite(Ga, "The air mass flux");
    qai_ = Qai;
    qao_ = Qao;
    ma_ = ma;
    vx_ = Vx;
    ga_ = Ga;
}

// The densities and the area are above zero once loaded, so only overflow
// can spoil a result; assign() catches it before anything changes.
void AirflowCalc::EditQai(double Qai) {
    const double ma = rhoi_ * Qai;
    assign(Qai, ma / rhoo_, ma, Qai / area_, ma / area_);
}

void AirflowCalc::EditQao(double Qao) {
    const double ma = rhoo_ * Qao;
    const double Qai = ma / rhoi_;
    assign(Qai, Qao, ma, Qai / area_, ma / area_);
}

void AirflowCalc::EditMa(double ma) {
    const double Qai = ma / rhoi_;
    assign(Qai, ma / rhoo_, ma, Qai / area_, ma / area_);
}

void AirflowCalc::EditVx(double Vx) {
    const double Qai = Vx * area_;
    const double ma = rhoi_ * Qai;
    assign(Qai, ma / rhoo_, ma, Vx, ma / area_);
}

void AirflowCalc::EditGa(double Ga) {
    const double ma = Ga * area_;
    const double Qai = ma / rhoi_;
    assign(Qai, ma / rhoo_, ma, Qai / area_, Ga);
}

void AirflowCalc::Edit(AirflowField field, double value) {
    switch (field) {
    case AirflowField::Qai: EditQai(value); break;
    case AirflowField::Qao: EditQao(value); break;
    case AirflowField::ma: EditMa(value); break;
    case AirflowField::Vx: EditVx(value); break;
    case AirflowField::Ga: EditGa(value); break;
    }
}

double AirflowCalc::Value(AirflowField field) const {
    switch (field) {
    case AirflowField::Qai: return qai_;
    case AirflowField::Qao: return qao_;
    case AirflowField::ma: return ma_;
    case AirflowField::Vx: return vx_;
    case AirflowField::Ga: return ga_;
    }
    return 0;
}

}  // namespace velmora
