// The unit system switch: the window's fields, results and units labels go
// to IP and back exactly, each system keeps the units chosen field by field,
// Reset Field Units drops them, and the tool grid follows the same switch.
#include <gtest/gtest.h>

#include <cmath>

#include <QAction>
#include <QLabel>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <map>

#include "gui/app/results_panel.h"
#include "gui/platform/unit_system_setting.h"
#include "gui/widgets/entry_grid.h"
#include "gui/widgets/fmt_edit.h"
#include "gui_test_support.h"
#include "psy/air_state_rows.h"

using namespace velmora;
using namespace velmora::gui;
using namespace velmora::test;

namespace {

class UnitSystemTest : public MainFormTest {
protected:
    void TearDown() override {
        UnitSystemSetting::Instance().SetSystem(UnitSystem::SI);
        MainFormTest::TearDown();
    }
    // Every field and units label of the window, by object name.
    std::map<QString, QString> shownTexts() const {
        std::map<QString, QString> t;
        for (const CustomEdit* e : form->findChildren<CustomEdit*>()) t[e->objectName()] = e->text();
        for (const FmtEditLabel* l : form->findChildren<FmtEditLabel*>()) t[l->objectName()] = l->text();
        return t;
    }
    // A click on the toolbar's unit system button.
    void clickSystemButton() {
        auto* bar = form->findChild<QToolBar*>("standardToolBar");
        auto* action = form->findChild<QAction*>("ViewIpUnits");
        ASSERT_TRUE(bar && action);
        QWidget* button = bar->widgetForAction(action);
        ASSERT_TRUE(button);
        QTest::mouseClick(button, Qt::LeftButton);
        QApplication::processEvents();
    }
};

}  // namespace

TEST_F(UnitSystemTest, SwitchingShowsIpAndBackExactly) {
    TypeAndLeave(form->FieldEdit(SpecField::AirFlow), "9.5");
    const auto si = shownTexts();
    clickSystemButton();
    EXPECT_EQ(UnitSystemSetting::Instance().System(), UnitSystem::IP);
    EXPECT_EQ(form->FieldEdit(SpecField::Ambient)->text(), "86.0/68.0");
    EXPECT_EQ(form->FieldUnits(SpecField::Ambient)->text(), "°F");
    EXPECT_EQ(form->FieldEdit(SpecField::AirFlow)->text(), "20129.36");  // 9.5 m³/s
    EXPECT_EQ(form->FieldUnits(SpecField::AirFlow)->text(), "cfm");
    EXPECT_EQ(form->FieldEdit(SpecField::Barometer)->text(), "29.921");
    EXPECT_EQ(form->FieldUnits(SpecField::Barometer)->text(), "InchHg");
    EXPECT_EQ(form->FieldUnits(SpecField::TotalDuty)->text(), "MBh");
    EXPECT_EQ(form->FieldEdit(SpecField::WaterIn)->text(), "42.8");
    EXPECT_EQ(form->FieldEdit(SpecField::BF)->text(), "15.0");  // a fraction stays in %
    // An air state typed in °F is taken in °F.
    TypeAndLeave(form->FieldEdit(SpecField::Ambient), "95/77");
    EXPECT_NEAR(form->Spec().Ambient.db, 35, 1e-9);
    EXPECT_NEAR(form->Spec().Ambient.wb, 25, 1e-9);
    EXPECT_EQ(form->FieldEdit(SpecField::Ambient)->text(), "95.0/77.0");
    form->findChild<QAction*>("EditUndo")->trigger();
    // For looking at the window in IP: VELMORA_SHOTS=DIR keeps a picture.
    if (qEnvironmentVariableIsSet("VELMORA_SHOTS"))
        form->grab().save(qEnvironmentVariable("VELMORA_SHOTS") + "/main-window-ip.png");
    // No SI unit left on any label.
    for (const FmtEditLabel* l : form->findChildren<FmtEditLabel*>())
        for (const char* si : {"°C", "kPa", "kW", "m³/s", "kg/s", "g/s", "l/s", "kJ/kg", "g/kg"})
            EXPECT_NE(l->text(), QString::fromUtf8(si)) << l->objectName().toStdString();
    clickSystemButton();
    EXPECT_EQ(shownTexts(), si);
}

TEST_F(UnitSystemTest, TypingInIpIsTypingIpUnits) {
    clickSystemButton();
    TypeAndLeave(form->FieldEdit(SpecField::ADP), "50");
    EXPECT_NEAR(form->Spec().ADP.db, 10, 1e-9);
    TypeAndLeave(form->FieldEdit(SpecField::AirFlow), "21188.80");
    EXPECT_NEAR(form->Spec().Qai, 10, 1e-6);
}

// The chilled-water flow is a volume flow: l/s in SI, US gpm in IP (a
// kilogram of water taken as a litre).
TEST_F(UnitSystemTest, WaterFlowShowsAsAVolumeFlow) {
    const FmtEdit* flow = form->findChild<ResultsPanel*>()->ValueEdit("WaterFlow");
    ASSERT_TRUE(flow);
    const double mw = form->Spec().mw.value();
    const QLabel* units = form->findChild<QLabel*>("ResultUnitsWaterFlow");
    ASSERT_TRUE(units);
    // Half the last shown decimal.
    const auto rounding = [](const QString& t) {
        const int dot = t.indexOf('.');
        return 0.5 * std::pow(10.0, dot < 0 ? 0 : -(t.size() - dot - 1)) + 1e-9;
    };
    EXPECT_EQ(units->text(), "l/s");
    EXPECT_NEAR(flow->text().toDouble(), mw, rounding(flow->text()));
    clickSystemButton();
    EXPECT_EQ(units->text(), "usgpm");
    constexpr double kLitresPerUsGallon = 3.785411784, kSecondsPerMinute = 60;
    EXPECT_NEAR(flow->text().toDouble(), mw * kSecondsPerMinute / kLitresPerUsGallon, rounding(flow->text()));
}

// An entry out of range in IP is refused in the units it was typed in.
TEST_F(UnitSystemTest, RefusalsSpeakTheFieldsUnits) {
    clickSystemButton();
    const struct Case {
        SpecField field;
        const char* typed;
        const char* says;    // the value and range as the message gives them
        const char* siUnit;  // never in the message
    } cases[] = {
        {SpecField::ADP, "300", "(300.0 °F) must lie from -76.0 to 210.2 °F", "°C"},
        {SpecField::ADP, "80", "The apparatus dew point (80.0 °F) is not below the on-coil dry bulb (77.0 °F)", "°C"},
        {SpecField::FreshAir, "150", "(150.0 %) must lie from 0.0 to 100.0 %", "(1.5)"},
        {SpecField::Ambient, "300/70",
         "is not an air state (The dry bulb (300 °F) must lie from -76 to 210.2 °F): type a dry bulb, or a dry bulb "
         "and a wet bulb such as 77/63,",
         "°C"},
        {SpecField::TotalDuty, "500000", "(500000.000 MBh) must lie from 0.003 to 341214.163 MBh", "kW"},
        {SpecField::AirFlow, "3000000", "(3000000.00 cfm) must lie from 2.12 to 2118880.00 cfm", "m³/s"},
        {SpecField::Barometer, "10", "(10.000 InchHg) must lie from 17.718 to 38.389 InchHg", "kPa"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        MessageLog log;
        const Specification before = form->Spec();
        TypeAndLeave(form->FieldEdit(c.field), c.typed);
        ASSERT_EQ(log.texts.size(), 1);
        EXPECT_TRUE(log.texts[0].contains(QString::fromUtf8(c.says))) << log.texts[0].toStdString();
        EXPECT_FALSE(log.texts[0].contains(QString::fromUtf8(c.siUnit))) << log.texts[0].toStdString();
        EXPECT_TRUE(form->Spec() == before);
    }
}

TEST_F(UnitSystemTest, EachSystemKeepsItsFieldUnitsUntilReset) {
    FmtEditLabel* flowUnits = form->FieldUnits(SpecField::AirFlow);
    flowUnits->ChooseUnits(3);  // l/s while in SI
    clickSystemButton();
    EXPECT_EQ(flowUnits->text(), "cfm");
    flowUnits->ChooseUnits(2);  // m³/hr while in IP
    clickSystemButton();
    EXPECT_EQ(flowUnits->text(), "l/s");
    clickSystemButton();
    EXPECT_EQ(flowUnits->text(), "m³/hr");
    form->findChild<QAction*>("ViewResetFieldUnits")->trigger();
    EXPECT_EQ(flowUnits->text(), "cfm");
    clickSystemButton();
    EXPECT_EQ(flowUnits->text(), "l/s");  // the SI choice is not the IP system's to reset
    form->findChild<QAction*>("ViewResetFieldUnits")->trigger();
    EXPECT_EQ(flowUnits->text(), "m³/s");
}

TEST_F(UnitSystemTest, EachSystemsFieldUnitsComeBackAfterARestartInTheOtherSystem) {
    form->FieldUnits(SpecField::AirFlow)->ChooseUnits(3);  // l/s while in SI
    clickSystemButton();
    form->FieldUnits(SpecField::AirFlow)->ChooseUnits(2);  // m³/hr while in IP
    form->close();
    form = StartMainForm();  // starts in IP, the system it was left in
    EXPECT_EQ(form->FieldUnits(SpecField::AirFlow)->text(), "m³/hr");
    clickSystemButton();
    EXPECT_EQ(form->FieldUnits(SpecField::AirFlow)->text(), "l/s");
}

TEST_F(UnitSystemTest, ToolGridFollowsTheSystem) {
    EntryGrid grid;
    QStringList lines;
    for (const std::string& l : AirStateRowLines()) lines << QString::fromStdString(l);
    grid.SetLines(lines);
    for (int r = rowPressure; r < kAirStateRowCount; ++r) {
        const AirStateRowDef& d = AirStateRowDefinition(r);
        grid.SetRowUnits(r, d.unitsType, 0, d.shownIndex, d.formatType);
    }
    grid.SetCellValue(1, rowDryBulb, 20.0);
    grid.SetCellValue(1, rowEnthalpy, 0.0);
    grid.show();
    const QString dry = grid.Cells(1, rowDryBulb), humidityUnits = grid.Cells(2, rowAbsHumidity);
    clickSystemButton();
    EXPECT_EQ(grid.Cells(1, rowDryBulb), "68.0");
    EXPECT_EQ(grid.Cells(2, rowDryBulb), "°F");
    EXPECT_EQ(grid.Cells(1, rowEnthalpy), "7.7");  // the IP datum
    EXPECT_EQ(grid.Cells(2, rowAbsHumidity), "gr/lb");
    if (qEnvironmentVariableIsSet("VELMORA_SHOTS"))
        grid.grab().save(qEnvironmentVariable("VELMORA_SHOTS") + "/air-state-grid-ip.png");
    clickSystemButton();
    EXPECT_EQ(grid.Cells(1, rowDryBulb), dry);
    EXPECT_EQ(grid.Cells(2, rowAbsHumidity), humidityUnits);
}
