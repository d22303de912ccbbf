// Each calculator dialog on its own, driven by keys: what an edit moves, the
// held-duty marker, the water dialog's held duty and pipe, the refrigerant
// read-out, the units each dialog remembers, and entries a calculator refuses.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFile>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QToolButton>

#include "dialog_driver.h"
#include "gui/dialogs/airflow_form.h"
#include "gui/dialogs/duty_form.h"
#include "gui/dialogs/refrig_type_form.h"
#include "gui/dialogs/water_form.h"
#include "gui/widgets/fmt_edit.h"
#include "gui_test_support.h"

using namespace velmora;
using namespace velmora::gui;
using namespace velmora::test;

namespace {

class CalcDialogs : public ::testing::Test {
protected:
    // Settings are cleared before and after, so units remembered by one test never reach the next.
    void SetUp() override { ClearSettings(); }
    void TearDown() override {
        // Any message a test did not expect and clear fails it here; tests that provoke one assert
        // the count and clear the log.
        EXPECT_TRUE(log.texts.isEmpty()) << log.texts.join("\n").toStdString();
        ClearSettings();
    }
    // Shown and active, as Execute leaves a dialog for the user.
    template <class Form>
    void showUp(Form& f) {
        // Execute is not used, so the dialog is shown and activated by hand, which lets focus and
        // leave handlers work as they do for a user.
        f.show();
        Activate(&f);
    }
    MessageLog log;
};

// The steel pipe size table from the source tree's data folder.
QString pipeTable() { return QStringLiteral(VELMORA_SOURCE_DIR) + "/data/SteelPipe.ini"; }

}  // namespace

TEST_F(CalcDialogs, DutyRatioMovesTheDutyThatIsNotHeld) {
    DutyForm f;
    // A total of 20 with a sensible of 14 gives the ratio 0.700, with the total held.
    f.SetDuty(20, 14);
    showUp(f);
    auto* sensible = Child<FmtEdit>(&f, "sensibleDutyEdit");
    auto* total = Child<FmtEdit>(&f, "totalDutyEdit");
    auto* ratio = Child<FmtEdit>(&f, "sensibleHeatRatioEdit");
    auto* sensibleHeld = Child<QLabel>(&f, "sensibleHeldMarker");
    auto* totalHeld = Child<QLabel>(&f, "totalHeldMarker");
    EXPECT_EQ(ratio->text(), "0.700");
    EXPECT_TRUE(totalHeld->isVisibleTo(&f));
    EXPECT_FALSE(sensibleHeld->isVisibleTo(&f));
    // With the total held, a ratio of 0.8 moves the sensible: 0.8 × 20 = 16.
    TypeAndLeave(ratio, "0.8");
    EXPECT_EQ(sensible->text(), "16.000");
    // Enter moves on and runs the handler, as leaving does.
    sensible->setFocus();
    QApplication::processEvents();
    sensible->selectAll();
    QTest::keyClicks(sensible, "10");
    // Typing the sensible holds it instead: 10 / 20 gives the ratio 0.500.
    QTest::keyClick(sensible, Qt::Key_Return);
    EXPECT_TRUE(total->hasFocus());
    EXPECT_EQ(ratio->text(), "0.500");
    EXPECT_TRUE(sensibleHeld->isVisibleTo(&f));
    EXPECT_FALSE(totalHeld->isVisibleTo(&f));
    // Now the total moves: 10 / 0.4 = 25.
    TypeAndLeave(ratio, "0.4");
    EXPECT_EQ(total->text(), "25.000");
    // Passing through the edits without typing moves nothing.
    for (FmtEdit* e : {sensible, total, ratio}) TypeAndLeave(e, "");
    EXPECT_EQ(total->text(), "25.000");
    EXPECT_TRUE(sensibleHeld->isVisibleTo(&f));
    // A ratio of zero cannot give the total: told, and the ratio shown again.
    TypeAndLeave(ratio, "0");
    ASSERT_EQ(log.texts.size(), 1);
    log.texts.clear();
    EXPECT_EQ(ratio->text(), "0.400");
    EXPECT_DOUBLE_EQ(f.Calc().Qt(), 25);
}

TEST_F(CalcDialogs, AirflowFiveFormsAtFixedDensitiesAndFace) {
    AirflowForm f;
    // The face is 1.2 / 2.5 = 0.48, so the flux shown is 1.38 / 0.48 = 2.875.
    f.SetFlows(1.2, 1.1, 1.38, 2.5);
    showUp(f);
    auto* flux = Child<FmtEdit>(&f, "massFluxEdit");
    EXPECT_EQ(flux->text(), "2.875");
    // Velocity going from 2.5 to 3.0 scales each flow by 1.2 at the fixed densities and face: 1.2
    // to 1.440, 1.38 to 1.656, 1.1 to 1.320.
    TypeAndLeave(Child<FmtEdit>(&f, "velocityEdit"), "3.0");
    EXPECT_EQ(Child<FmtEdit>(&f, "inletFlowEdit")->text(), "1.440");
    EXPECT_EQ(Child<FmtEdit>(&f, "massFlowEdit")->text(), "1.656");
    EXPECT_EQ(Child<FmtEdit>(&f, "outletFlowEdit")->text(), "1.320");
    // A new flux changes the flows but keeps their ratio.
    TypeAndLeave(flux, "2");
    EXPECT_NEAR(f.Calc().Qao() / f.Calc().Qai(), 1.1 / 1.2, 1e-12);
}

TEST_F(CalcDialogs, WaterWithTheDutyHeldMovesFlowOrOutlet) {
    WaterForm f(pipeTable());
    // Water from 6 to 12 at a flow of 6 gives the 151.179 kW duty in the status line.
    f.SetWater(6, 12, 6);
    showUp(f);
    auto* outlet = Child<FmtEdit>(&f, "waterOutletEdit");
    auto* flow = Child<FmtEdit>(&f, "waterFlowEdit");
    auto* pipes = Child<QComboBox>(&f, "pipeSizeBox");
    auto* modifyDuty = Child<QCheckBox>(&f, "modifyDutyBox");
    EXPECT_EQ(StatusOf(&f), "Cooling duty = 151.179 kW");
    const QString pipe = pipes->currentText();
    EXPECT_FALSE(pipe.isEmpty());
    // Unchecking the box holds the duty, so each edit moves the other of flow and outlet.
    QTest::mouseClick(modifyDuty, Qt::LeftButton);
    ASSERT_FALSE(modifyDuty->isChecked());
    // With the duty held, the rise from 6 to 13 is 7, so the flow drops to 6 × 6 / 7 = 5.143.
    TypeAndLeave(outlet, "13");
    EXPECT_EQ(flow->text(), "5.143");
    EXPECT_EQ(StatusOf(&f), "Cooling duty = 151.179 kW");
    // A flow of 6 brings the outlet back to 12.
    TypeAndLeave(flow, "6");
    EXPECT_EQ(outlet->text(), "12.0");
    // Equal temperatures cannot carry the held duty: told, the outlet shown again.
    TypeAndLeave(outlet, "6");
    ASSERT_EQ(log.texts.size(), 1);
    EXPECT_TRUE(log.texts[0].contains("equal")) << log.texts[0].toStdString();
    log.texts.clear();
    EXPECT_EQ(outlet->text(), "12.0");
    // A temperature beyond the field's range is refused as typed, and the
    // status line says why.
    TypeAndLeave(outlet, "300");
    EXPECT_EQ(outlet->text(), "12.0");
    EXPECT_TRUE(StatusOf(&f).startsWith("Water Outlet: 300 °C is outside")) << StatusOf(&f).toStdString();
    // A flow far above the pipes' flows takes the last size; Up and Down in
    // the size list move between the controls rather than through the sizes.
    TypeAndLeave(flow, "5000");
    QTest::mouseClick(Child<QToolButton>(&f, "sizePipeButton"), Qt::LeftButton);
    EXPECT_EQ(pipes->currentIndex(), pipes->count() - 1);
    pipes->setFocus();
    QApplication::processEvents();
    QTest::keyClick(pipes, Qt::Key_Down);
    // Down leaves the combo box for the next control, and the index stays on the last size.
    EXPECT_TRUE(modifyDuty->hasFocus());
    EXPECT_EQ(pipes->currentIndex(), pipes->count() - 1);
}

TEST_F(CalcDialogs, UnitsChosenAreRememberedPerEditEvenOnCancel) {
    struct Case {
        const char* section;
        const char* key;
        const char* edit;
        int def;
        std::function<CalcDialog*()> make;
    };
    // The settings section and key of each edit's stored units, the edit's object name and its
    // default unit index.
    const Case cases[] = {
        {"DutyDlgUnits", "SHR", "sensibleHeatRatioEdit", 2, [] { return new DutyForm; }},
        {"AirflowDlgUnits", "Vx", "velocityEdit", 0, [] { return new AirflowForm; }},
        {"WaterDlgUnits", "mw", "waterFlowEdit", 0, [] { return new WaterForm(pipeTable()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.section);
        std::unique_ptr<CalcDialog> first(c.make());
        auto* e = first->findChild<FmtEdit*>(c.edit);
        EXPECT_EQ(e->UnitsValue(), c.def);
        // Choosing unit 1 stores it at once; the reject that follows shows that cancelling does
        // not undo it.
        static_cast<FmtEditLabel*>(e->UnitsLabel())->ChooseUnits(1);
        first->reject();
        EXPECT_EQ(OpenSettings()->value(QString(c.section) + "/" + c.key).toInt(), 1);
        std::unique_ptr<CalcDialog> second(c.make());
        EXPECT_EQ(second->findChild<FmtEdit*>(c.edit)->UnitsValue(), 1);
    }
}

TEST_F(CalcDialogs, RefrigerantReadOutAndAChoiceNotAccepted) {
    const RefrigLib& lib = SharedRefrigLib();
    RefrigTypeForm f(lib);
    // The temperature of 6 stays through each choice, while the pressure follows the chosen fluid.
    f.Init(6);
    QStringList before, after, blend;
    QString status, temperature;
    // The driver runs once Execute has made the dialog modal; the body records what it sees, then
    // rejects so that Execute returns.
    ModalDriver driver([&](QDialog*) {
        auto* list = Child<QListWidget>(&f, "refrigerantList");
        auto* readout = Child<QPlainTextEdit>(&f, "readout");
        auto* heading = Child<QLabel>(&f, "stateHeading");
        status = StatusOf(&f);
        EXPECT_EQ(list->currentItem()->text(), "R22");
        before = readout->toPlainText().split('\n');
        list->setCurrentItem(list->findItems("R134a", Qt::MatchExactly).value(0));
        after = readout->toPlainText().split('\n');
        temperature = Child<FmtEdit>(&f, "temperatureEdit")->text();
        EXPECT_NEAR(f.Calc().Pressure(), lib.Fluid("R134a").SatPressure(6), 1e-9);
        EXPECT_EQ(heading->text(), "Saturated Vapor State");
        // A blend's edits hold its dew point; the read-out adds the bubble point.
        list->setCurrentItem(list->findItems("R407C", Qt::MatchExactly).value(0));
        EXPECT_EQ(heading->text(), "Saturated Vapor State (dew point)");
        blend = readout->toPlainText().split('\n');
        list->setCurrentItem(list->findItems("R134a", Qt::MatchExactly).value(0));
        // R134a is chosen again before the reject, so the dialog's own calc holds it even though
        // the result is Rejected.
        f.reject();
    });
    EXPECT_EQ(f.Execute(), QDialog::Rejected);
    EXPECT_EQ(status, "Select refrigerant and press OK");
    ASSERT_EQ(before.size(), 9);
    EXPECT_EQ(before[0], "R22 (chlorodifluoromethane, CHClF2)");
    EXPECT_EQ(before[2], "Critical Temperature = 96.1 °C");
    ASSERT_EQ(after.size(), 9);
    EXPECT_TRUE(after[0].startsWith("R134a (")) << after[0].toStdString();
    EXPECT_NE(after[2], before[2]);
    EXPECT_EQ(temperature, "6.0");  // the temperature stays, the pressure follows
    ASSERT_EQ(blend.size(), 11);
    EXPECT_EQ(blend[0], "R407C (R-32/125/134a blend, 23/25/52 % by mass)");
    EXPECT_TRUE(blend[7].startsWith("Bubble Point (liquid) = -0.1")) << blend[7].toStdString();
    EXPECT_TRUE(blend[10].endsWith("(bubble to dew point)")) << blend[10].toStdString();
    // The choice is the dialog's own; the caller takes it only on OK.
    EXPECT_EQ(f.Calc().RefrigerantName(), "R134a");
}

TEST_F(CalcDialogs, ARefrigerantThatCannotBeComputedSaysSo) {
    QTemporaryDir dir;
    const QString path = dir.filePath("RefLib8.rdf");
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // A library with one entry that holds only a dp line, too little for the read-out to
        // compute from.
        file.write("[RX]\nRNumber=RX\ndp=21.39916,-2103.23,254.0905\n");
    }
    const RefrigLib lib(path.toStdString());
    RefrigTypeForm f(lib);
    f.Init(6);
    QStringList lines;
    ModalDriver driver([&](QDialog*) {
        auto* list = Child<QListWidget>(&f, "refrigerantList");
        list->setCurrentItem(list->findItems("RX", Qt::MatchExactly).value(0));
        lines = Child<QPlainTextEdit>(&f, "readout")->toPlainText().split('\n');
        QTest::mouseClick(Child<QPushButton>(&f, "okButton"), Qt::LeftButton);
    });
    // OK is still accepted; the read-out ends with a blank line and the error, and the temperature
    // stays 6.
    EXPECT_EQ(f.Execute(), QDialog::Accepted);
    ASSERT_GE(lines.size(), 3);
    EXPECT_EQ(lines.back(), "Error reading this refrigerant...");
    EXPECT_EQ(lines[lines.size() - 2], "");
    EXPECT_DOUBLE_EQ(f.Calc().Temperature(), 6);
}
