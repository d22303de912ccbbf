// The comparison table and the sweep dialog on their own, driven by keys and
// clicks: the reference chosen in its box, the table to the clipboard and to
// a file, a sweep's refused steps, and a step taken back as a job.
#include <gtest/gtest.h>

#include <cmath>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include "cases/table_export.h"
#include "dialog_driver.h"
#include "grid/table_text.h"
#include "gui/tools/comparison_view.h"
#include "gui/platform/unit_system_setting.h"
#include "gui/tools/sweep_dialog.h"
#include "gui/tools/sweep_plot.h"
#include "sitedata/cooling_design.h"
#include "sitedata/weather_file.h"
#include "gui_test_support.h"
#include "psy/air_state.h"
#include "spec/spec_setting.h"

using namespace velmora;
using namespace velmora::gui;
using namespace velmora::test;

namespace {

Specification job(SpecSetting setting = SpecSetting::ADP, const char* text = "9") {
    Specification s;
    s.NewSpecification();
    ApplySetting(s, setting, text);
    return s;
}

void clickRow(QTableWidget* t, int row) {
    const QRect r = t->visualItemRect(t->item(row, 0));
    QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, r.center());
}

// A picture of w to look at, when VELMORA_SHOTS names a folder for it.
void saveShot(QWidget& w, const char* name) {
    const QString dir = qEnvironmentVariable("VELMORA_SHOTS");
    if (!dir.isEmpty()) w.grab().save(dir + "/" + name + ".png");
}

// Types into an edit over what it held, as a user who selects it first.
void retype(QLineEdit* e, const QString& text) {
    e->setFocus();
    e->selectAll();
    QTest::keyClicks(e, text);
}

void runSweep(SweepDialog& d, const QString& from, const QString& to, const QString& steps) {
    retype(d.FromEdit(), from);
    retype(d.ToEdit(), to);
    retype(d.StepsEdit(), steps);
    QTest::mouseClick(d.RunButton(), Qt::LeftButton);
}

// The window's unit system for one test, given back after it.
struct UnitsFor {
    explicit UnitsFor(UnitSystem s) { UnitSystemSetting::Instance().UseForSession(s); }
    ~UnitsFor() { UnitSystemSetting::Instance().UseForSession(UnitSystem::SI); }
};

}  // namespace

TEST(ComparisonView, ReferenceCopyAndExport) {
    ComparisonView v(SharedRefrigLib());
    v.SetJobs({{"a.vmi", job()}, {"b.vmi", job(SpecSetting::ADP, "7")}, {"c.vmi", job(SpecSetting::BF, "0.1")}});
    v.resize(900, 600);
    v.show();
    Activate(&v);
    QTableWidget* t = v.Table();
    EXPECT_EQ(t->horizontalHeaderItem(5)->text(), QStringLiteral("b.vmi Δ"));
    v.ReferenceBox()->setFocus();
    QTest::keyClick(v.ReferenceBox(), Qt::Key_Down);  // b.vmi is the reference now
    EXPECT_EQ(v.Shown().reference, 1u);
    EXPECT_EQ(t->horizontalHeaderItem(5)->text(), QStringLiteral("a.vmi Δ"));
    const auto rows = t->findItems(QStringLiteral("Apparatus dew point"), Qt::MatchExactly);
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(t->item(rows[0]->row(), 5)->text(), QStringLiteral("2.00"));
    saveShot(v, "comparison-view");

    QTest::mouseClick(v.CopyButton(), Qt::LeftButton);
    const std::string exact = TableToTsv(ComparisonCells(v.Shown(), CellPrecision::Exact));
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(), exact);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("jobs.csv"));
    v.SaveFileChooser = [&] { return path; };
    QTest::mouseClick(v.ExportButton(), Qt::LeftButton);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll().toStdString(), TableToCsv(ComparisonCells(v.Shown(), CellPrecision::Exact)));
    // A folder is not written over: the status says why.
    v.SaveFileChooser = [&] { return dir.path(); };
    QTest::mouseClick(v.ExportButton(), Qt::LeftButton);
    EXPECT_TRUE(v.StatusLabel()->text().startsWith(QStringLiteral("Unable to write"))) << v.StatusLabel()->text().toStdString();
}

// The table follows the window's unit system, and back exactly.
TEST(ComparisonView, FollowsTheUnitSystem) {
    ComparisonView v(SharedRefrigLib());
    v.SetJobs({{"a.vmi", job()}, {"b.vmi", job(SpecSetting::ADP, "7")}});
    QTableWidget* t = v.Table();
    const auto adpRow = [&] { return t->findItems(QStringLiteral("Apparatus dew point"), Qt::MatchExactly)[0]->row(); };
    const QString siUnit = t->item(adpRow(), 1)->text();
    const QString siValue = t->item(adpRow(), 2)->text();
    UnitSystemSetting::Instance().UseForSession(UnitSystem::IP);
    EXPECT_EQ(t->item(adpRow(), 1)->text(), QStringLiteral("°F"));
    QTest::mouseClick(v.CopyButton(), Qt::LeftButton);
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(),
              TableToTsv(ComparisonCells(v.Shown(), CellPrecision::Exact, UnitSystem::IP)));
    UnitSystemSetting::Instance().UseForSession(UnitSystem::SI);
    EXPECT_EQ(t->item(adpRow(), 1)->text(), siUnit);
    EXPECT_EQ(t->item(adpRow(), 2)->text(), siValue);
}

TEST(SweepDialog, RefusedStepsShowTheirReasonAndAStepBecomesAJob) {
    SweepDialog d(job(), SharedRefrigLib());
    d.resize(900, 500);
    d.show();
    Activate(&d);
    QTest::keyClicks(d.FromEdit(), QStringLiteral("abc"));
    QTest::keyClicks(d.ToEdit(), QStringLiteral("26"));
    QTest::mouseClick(d.RunButton(), Qt::LeftButton);
    EXPECT_TRUE(d.StatusLabel()->text().contains(QStringLiteral("'abc' is not a number"))) << d.StatusLabel()->text().toStdString();
    EXPECT_EQ(d.Table()->rowCount(), 0);

    d.FromEdit()->selectAll();
    QTest::keyClicks(d.FromEdit(), QStringLiteral("20"));
    d.StepsEdit()->selectAll();
    QTest::keyClicks(d.StepsEdit(), QStringLiteral("4"));
    QTest::mouseClick(d.RunButton(), Qt::LeftButton);
    QTableWidget* t = d.Table();
    ASSERT_EQ(t->rowCount(), 4);
    EXPECT_EQ(t->item(0, 3)->text(), QStringLiteral("ok"));
    EXPECT_EQ(t->item(3, 3)->text(), QStringLiteral("refused"));
    EXPECT_TRUE(t->item(3, 4)->text().contains(QStringLiteral("cannot cool"))) << t->item(3, 4)->text().toStdString();
    saveShot(d, "sweep-dialog");

    std::vector<Specification> taken;
    d.OnTakeJob = [&](const Specification& s) { taken.push_back(s); };
    clickRow(t, 3);
    EXPECT_FALSE(d.TakeButton()->isEnabled());  // a refused step is no job
    clickRow(t, 1);
    ASSERT_TRUE(d.TakeButton()->isEnabled());
    QTest::mouseClick(d.TakeButton(), Qt::LeftButton);
    ASSERT_EQ(taken.size(), 1u);
    EXPECT_DOUBLE_EQ(taken[0].ADP.db, 22);
}

TEST(SweepDialog, ThePlotBreaksAtARefusedStepAndSpeaksTheWindowsUnits) {
    SweepDialog d(job(), SharedRefrigLib());
    d.resize(900, 680);
    d.show();
    Activate(&d);
    // Before a run the plot says what fills it, across the dialog's width.
    EXPECT_TRUE(d.Plot()->xAxis->label().startsWith("Run the sweep"));
    EXPECT_GT(d.Plot()->axisRect()->width(), d.Plot()->width() / 2);
    saveShot(d, "sweep-before-run");
    runSweep(d, "20", "26", "4");  // 24 and 26 °C are above the on-coil dry bulb: they cannot cool
    SweepPlot* plot = d.Plot();
    QCPGraph* qt = plot->CurveOf("Qt");
    ASSERT_TRUE(qt);
    ASSERT_EQ(qt->data()->size(), 4);
    const std::vector<SweepRow>& rows = d.Rows();
    EXPECT_FALSE(rows[1].refused);
    EXPECT_TRUE(rows[3].refused);
    QVector<double> marked;
    for (auto m = plot->RefusedMarks()->data()->begin(); m != plot->RefusedMarks()->data()->end(); ++m) marked << m->key;
    QVector<double> refusedAt;
    for (size_t i = 0; i < rows.size(); ++i) {
        const double y = (qt->data()->begin() + static_cast<int>(i))->value;
        EXPECT_EQ(std::isnan(y), rows[i].refused) << i;  // a gap, not a line to a neighbour
        if (rows[i].refused) refusedAt << rows[i].value;
    }
    EXPECT_EQ(marked, refusedAt);
    EXPECT_EQ(plot->xAxis->label(), QStringLiteral("ADP (°C)"));
    EXPECT_EQ(plot->yAxis->label(), QStringLiteral("Duty (kW)"));
    EXPECT_TRUE(plot->yAxis2->visible());
    EXPECT_TRUE(plot->CurveOf("SHR"));
    saveShot(d, "sweep-plot-duties");

    // The off-coil dry bulb instead, by a key on the plot's box.
    d.CurvesBox()->setFocus();
    QTest::keyClick(d.CurvesBox(), Qt::Key_Down);
    EXPECT_EQ(plot->ShownCurves(), SweepPlot::Curves::OffCoil);
    EXPECT_EQ(plot->yAxis->label(), QStringLiteral("Off-coil dry bulb (°C)"));
    EXPECT_FALSE(plot->CurveOf("Qt"));
    EXPECT_FALSE(plot->yAxis2->visible());

    // In IP the values are typed in °F and drawn in °F and MBh: 68..78.8 °F is 20..26 °C.
    UnitsFor ip(UnitSystem::IP);
    QTest::keyClick(d.CurvesBox(), Qt::Key_Up);
    runSweep(d, "68", "78.8", "4");
    ASSERT_EQ(d.Rows().size(), 4u);
    EXPECT_NEAR(d.Rows()[0].spec.ADP.db, 20, 1e-9);
    EXPECT_TRUE(d.Rows()[3].refused);
    // The reason of a refused step speaks °F too.
    const QString reason = d.Table()->item(3, 4)->text();
    EXPECT_TRUE(reason.contains(QStringLiteral("(78.8 °F)"))) << reason.toStdString();
    EXPECT_FALSE(reason.contains(QStringLiteral("°C"))) << reason.toStdString();
    EXPECT_EQ(plot->xAxis->label(), QStringLiteral("ADP (°F)"));
    EXPECT_EQ(plot->yAxis->label(), QStringLiteral("Duty (MBh)"));
    EXPECT_NEAR(plot->CurveOf("Qt")->data()->begin()->value, d.Rows()[0].spec.Qt * 3.412141633, 1e-3);
    EXPECT_TRUE(d.FieldBox()->currentText().contains(QStringLiteral("°F")));
    saveShot(d, "sweep-plot-ip");
    // Back to SI: From and To say the same temperatures in °C, and the run
    // shown is in °C.
    UnitSystemSetting::Instance().UseForSession(UnitSystem::SI);
    EXPECT_EQ(d.FromEdit()->text(), QStringLiteral("20"));
    EXPECT_EQ(d.ToEdit()->text(), QStringLiteral("26"));
    EXPECT_EQ(plot->xAxis->label(), QStringLiteral("ADP (°C)"));
    EXPECT_NEAR(d.Rows()[0].spec.ADP.db, 20, 1e-9);
}

TEST(SweepDialog, TheDesignPercentileTakesTheWeatherYearsDesignAmbient) {
    // Without a year the choice is there, and says what it needs.
    SweepDialog none(job(), SharedRefrigLib());
    none.show();
    Activate(&none);
    none.FieldBox()->setFocus();
    QTest::keyClick(none.FieldBox(), Qt::Key_End);
    ASSERT_EQ(none.FieldBox()->currentIndex(), SweepDialog::kPercentileRow);
    runSweep(none, "0.4", "2", "5");
    EXPECT_TRUE(none.StatusLabel()->text().contains(QStringLiteral("needs a weather year"))) << none.StatusLabel()->text().toStdString();
    EXPECT_EQ(none.Table()->rowCount(), 0);

    auto year = std::make_shared<const WeatherYear>(
        ReadWeatherFile(std::string(VELMORA_TEST_DATA_DIR) + "/weather/USA_AZ_Phoenix-Sky.Harbor.Intl.AP.722780_TMY3.epw"));
    SweepDialog d(job(), SharedRefrigLib(), year);
    d.resize(900, 680);
    d.show();
    Activate(&d);
    d.FieldBox()->setFocus();
    QTest::keyClick(d.FieldBox(), Qt::Key_End);
    for (const char* bad : {"0", "100", "-1", "abc"}) {
        runSweep(d, bad, "2", "5");
        EXPECT_TRUE(d.StatusLabel()->text().contains(QStringLiteral("'%1' is not a").arg(bad))) << d.StatusLabel()->text().toStdString();
    }
    runSweep(d, "0.4", "2", "5");
    ASSERT_EQ(d.Table()->rowCount(), 5);
    for (size_t i = 0; i < d.Rows().size(); ++i) {
        const SweepRow& row = d.Rows()[i];
        ASSERT_FALSE(row.refused) << row.reason;
        const CoolingDesign c = CoolingDesignAt(*year, row.value / 100);
        Specification byHand = job();
        ApplySetting(byHand, SpecSetting::Ambient, FormatPair("%0.1f", c.dryBulb, c.meanCoincidentWetBulb));
        EXPECT_DOUBLE_EQ(row.spec.Ambient.db, byHand.Ambient.db) << row.value;
        EXPECT_DOUBLE_EQ(row.spec.Qt, byHand.Qt) << row.value;
        EXPECT_EQ(d.Table()->item(static_cast<int>(i), 2)->text().toStdString(),
                  FormatPair("%0.1f", c.dryBulb, c.meanCoincidentWetBulb));
    }
    EXPECT_EQ(d.Plot()->xAxis->label(), QStringLiteral("DesignPercentile (%)"));
    saveShot(d, "sweep-percentile");
}
