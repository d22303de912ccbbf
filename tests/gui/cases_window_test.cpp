// The jobs of the window compared: the table in its dock follows every job
// and agrees with `velmora-cli compare --csv`; the chart draws the other
// jobs when asked; a sweep's step becomes a new job.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include "gui/app/case_commands.h"
#include "gui/app/job_tabs.h"
#include "gui/chart/chart_view.h"
#include "gui/tools/comparison_view.h"
#include "gui/widgets/fmt_edit.h"
#include "gui/tools/sweep_dialog.h"
#include "gui_test_support.h"
#include "spec/spec_edits.h"

using namespace velmora;
using namespace velmora::gui;
using namespace velmora::test;

namespace {

class CasesWindow : public MainFormTest {
protected:
    // Three saved jobs differing in ADP, the last one active.
    void openThreeJobs() {
        const char* adps[] = {"9", "7", "11"};
        for (int i = 0; i < 3; ++i) {
            if (i > 0) form->Action("FileNew")->trigger();
            TypeAndLeave(form->FieldEdit(SpecField::ADP), adps[i]);
            const QString path = dir.filePath(QString("job%1.vmi").arg(i + 1));
            form->SaveFileChooser() = [path](const QString&) { return path; };
            form->Action("FileSave")->trigger();
            files << path;
        }
    }
    void clickTab(int index) {
        QTest::mouseClick(form->Tabs(), Qt::LeftButton, {}, form->Tabs()->tabRect(index).center());
    }
    int rowOf(QTableWidget* t, const QString& caption) {
        const auto items = t->findItems(caption, Qt::MatchExactly);
        return items.isEmpty() ? -1 : items.front()->row();
    }
    QTemporaryDir dir;
    QStringList files;
};

QByteArray runCli(const QStringList& args, const QString& folder) {
    QProcess p;
    p.setWorkingDirectory(folder);
    p.start(VELMORA_CLI_PATH, args);
    EXPECT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    return p.readAllStandardOutput();
}

}  // namespace

TEST_F(CasesWindow, CompareFollowsEveryJobAndAgreesWithTheCommandLine) {
    openThreeJobs();
    // The files as every program reads them: the next start reopens them.
    form->Action("FileClose")->trigger();
    form = StartMainForm();
    ASSERT_EQ(form->Jobs().Count(), 3);
    form->Action("ViewCompareJobs")->trigger();
    ComparisonView* view = form->Cases()->Comparison();
    ASSERT_TRUE(view->isVisible());
    auto backToTheWindow = [&] {
        form->activateWindow();
        QApplication::setActiveWindow(form.get());
        QCoreApplication::processEvents();
    };
    QTableWidget* t = view->Table();
    EXPECT_EQ(t->horizontalHeaderItem(2)->text(), "job1.vmi");
    EXPECT_EQ(t->horizontalHeaderItem(4)->text(), "job3.vmi");
    const int adp = rowOf(t, "Apparatus dew point");
    ASSERT_GE(adp, 0);
    EXPECT_EQ(t->item(adp, 3)->text(), "7.00");

    // The second job as the reference, chosen with the keyboard.
    view->ReferenceBox()->setFocus();
    QTest::keyClick(view->ReferenceBox(), Qt::Key_Down);
    EXPECT_EQ(view->Shown().reference, 1u);
    // The same table as the command line gives for the files.
    QString exported = dir.filePath("window.csv");
    view->SaveFileChooser = [&] { return exported; };
    QTest::mouseClick(view->ExportButton(), Qt::LeftButton);
    QFile f(exported);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll().toStdString(), runCli({"compare", "job1.vmi", "job2.vmi", "job3.vmi", "--csv", "--reference", "job2.vmi"},
                                  dir.path()).toStdString());

    // An edit of a job that is not the reference shows at once; the
    // reference stays.
    backToTheWindow();
    clickTab(0);
    TypeAndLeave(form->FieldEdit(SpecField::ADP), "8");
    EXPECT_EQ(t->item(adp, 2)->text(), "8.00");
    EXPECT_EQ(view->Shown().reference, 1u);
    EXPECT_EQ(t->horizontalHeaderItem(2)->text(), "job1.vmi");
}

TEST_F(CasesWindow, TheChartDrawsTheOtherJobsWhenAsked) {
    openThreeJobs();
    ChartView* chart = form->Chart();
    EXPECT_EQ(chart->ComparedCount(), 0);
    form->Action("ViewAllJobs")->trigger();
    ASSERT_EQ(chart->ComparedCount(), 2);
    // The others, each in its own colour, with the active job's process
    // the editable one.
    auto offCoilDb = [&](int i) { return chart->ComparedLines(i)[2]->data()->begin()->key; };
    EXPECT_DOUBLE_EQ(offCoilDb(0), form->Jobs().At(0)->Spec().OffCoil.db);
    EXPECT_DOUBLE_EQ(offCoilDb(1), form->Jobs().At(1)->Spec().OffCoil.db);
    EXPECT_NE(chart->ComparedLines(0)[0]->pen().color().rgb(), chart->ComparedLines(1)[0]->pen().color().rgb());
    EXPECT_DOUBLE_EQ(chart->OffCoilLine()->data()->begin()->key, form->Spec().OffCoil.db);
    // Another job made active swaps places; an edit of a drawn job redraws it.
    clickTab(0);
    ASSERT_EQ(chart->ComparedCount(), 2);
    EXPECT_DOUBLE_EQ(offCoilDb(1), form->Jobs().At(2)->Spec().OffCoil.db);
    EXPECT_DOUBLE_EQ(chart->OffCoilLine()->data()->begin()->key, form->Spec().OffCoil.db);
    form->Jobs().At(2)->Apply("ADP", [](Specification& s) { return ApplyFieldEdit(s, SpecField::ADP, "10"); });
    EXPECT_DOUBLE_EQ(offCoilDb(1), form->Jobs().At(2)->Spec().OffCoil.db);
    // Closing a job takes its process off.
    form->Action("FileCloseJob")->trigger();
    EXPECT_EQ(chart->ComparedCount(), 1);
    form->Action("ViewAllJobs")->trigger();
    EXPECT_EQ(chart->ComparedCount(), 0);
}

TEST_F(CasesWindow, ASweepStepTakenBecomesANewJob) {
    TypeAndLeave(form->FieldEdit(SpecField::FreshAir), "20");
    const Specification before = form->Spec();
    form->Action("ToolsSweep")->trigger();
    auto* dlg = form->findChild<SweepDialog*>();
    ASSERT_NE(dlg, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dlg));
    for (auto [edit, text] : {std::pair{dlg->FromEdit(), "6"}, {dlg->ToEdit(), "12"}, {dlg->StepsEdit(), "7"}}) {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }
    QTest::mouseClick(dlg->RunButton(), Qt::LeftButton);
    ASSERT_EQ(dlg->Table()->rowCount(), 7);
    const QRect row = dlg->Table()->visualItemRect(dlg->Table()->item(2, 0));
    QTest::mouseClick(dlg->Table()->viewport(), Qt::LeftButton, {}, row.center());
    QTest::mouseClick(dlg->TakeButton(), Qt::LeftButton);
    ASSERT_EQ(form->Jobs().Count(), 2);
    EXPECT_EQ(form->Jobs().ActiveIndex(), 1);
    EXPECT_DOUBLE_EQ(form->Spec().ADP.db, 8);
    EXPECT_DOUBLE_EQ(form->Spec().FreshAir, before.FreshAir);
    EXPECT_TRUE(form->Jobs().At(0)->Spec() == before) << "the swept job is untouched";
    EXPECT_EQ(form->Tabs()->tabText(1), "Untitled 2*");
    dlg->close();
}
