// The comparison table and the sweep dialog on their own, driven by keys and
// clicks: the reference chosen in its box, the table to the clipboard and to
// a file, a sweep's refused steps, and a step taken back as a job.
#include <gtest/gtest.h>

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
#include "gui/tools/sweep_dialog.h"
#include "gui_test_support.h"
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

// A picture of w to look at, when VELMORA_SHOT_DIR names a folder for it.
void saveShot(QWidget& w, const char* name) {
    const QString dir = qEnvironmentVariable("VELMORA_SHOT_DIR");
    if (!dir.isEmpty()) w.grab().save(dir + "/" + name + ".png");
}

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
