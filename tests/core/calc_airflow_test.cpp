// The airflow calculator: the five forms of one airflow at fixed densities
// and face area.
#include <gtest/gtest.h>

#include <limits>

#include "calc/airflow_calc.h"
#include "common/errors.h"

using namespace velmora;

namespace {

AirflowCalc loaded() {
    AirflowCalc c;
    c.SetFlows(1.2, 1.1, 1.38, 2.5);
    return c;
}

}  // namespace

TEST(AirflowCalc, LoadingFixesDensitiesAndArea) {
    const AirflowCalc c = loaded();
    EXPECT_NEAR(c.FaceArea(), 0.48, 1e-12);
    EXPECT_NEAR(c.Ga(), 2.875, 1e-12);
    EXPECT_NEAR(c.InletDensity(), 1.15, 1e-12);
    EXPECT_NEAR(c.OutletDensity(), 1.38 / 1.1, 1e-12);
}

TEST(AirflowCalc, VelocityMovesTheFlows) {
    AirflowCalc c = loaded();
    c.EditVx(3.0);
    EXPECT_NEAR(c.Qai(), 1.44, 1e-12);
    EXPECT_NEAR(c.ma(), 1.656, 1e-12);
    EXPECT_NEAR(c.Qao(), 1.32, 1e-12);
}

TEST(AirflowCalc, AnyEditKeepsOneAirflow) {
    const AirflowField fields[] = {AirflowField::Qai, AirflowField::Qao, AirflowField::ma, AirflowField::Vx,
                                   AirflowField::Ga};
    for (const AirflowField f : fields) {
        AirflowCalc c = loaded();
        const double value = 1.7 * c.Value(f);
        c.Edit(f, value);
        EXPECT_EQ(c.Value(f), value);  // the edited value stands as typed
        // Every form has scaled with it; the ratio of the volume flows stays.
        EXPECT_NEAR(c.Qai(), 1.7 * 1.2, 1e-12) << static_cast<int>(f);
        EXPECT_NEAR(c.Qao(), 1.7 * 1.1, 1e-12) << static_cast<int>(f);
        EXPECT_NEAR(c.ma(), 1.7 * 1.38, 1e-12) << static_cast<int>(f);
        EXPECT_NEAR(c.Vx(), 1.7 * 2.5, 1e-12) << static_cast<int>(f);
        EXPECT_NEAR(c.Ga(), 1.7 * 2.875, 1e-12) << static_cast<int>(f);
        EXPECT_NEAR(c.FaceArea(), 0.48, 1e-15);
    }
}

TEST(AirflowCalc, BadLoadsAndOverflowsChangeNothing) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Load { double Qai, Qao, ma, Vx; };
    for (const Load l : {Load{0, 1, 1, 2.5}, Load{1, 0, 1, 2.5}, Load{1, 1, 0, 2.5}, Load{1, 1, 1, 0},
                         Load{-1, 1, 1, 2.5}, Load{nan, 1, 1, 2.5}, Load{1e-300, 1, 1e300, 2.5}}) {
        AirflowCalc c = loaded();
        EXPECT_THROW(c.SetFlows(l.Qai, l.Qao, l.ma, l.Vx), CalcError) << l.Qai << " " << l.ma;
        EXPECT_EQ(c.Qai(), 1.2);
        EXPECT_NEAR(c.FaceArea(), 0.48, 1e-15);
    }
    AirflowCalc c = loaded();
    EXPECT_THROW(c.EditQai(1e308), CalcError);  // Ga = ma ÷ A overflows
    EXPECT_THROW(c.EditGa(nan), CalcError);
    EXPECT_EQ(c.Qai(), 1.2);
    EXPECT_EQ(c.Ga(), loaded().Ga());
}
