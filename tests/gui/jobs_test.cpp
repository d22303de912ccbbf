// Several jobs in one window, as a user works with them: each tab its own
// history, file and modified mark; closing a modified one asks; a copy to
// vary; and the next start shows the same files with the same one active.
#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QUndoStack>

#include "gui/app/job_tabs.h"
#include "gui/widgets/fmt_edit.h"
#include "gui_test_support.h"
#include "spec/spec_file.h"

using namespace velmora;
using namespace velmora::gui;
using namespace velmora::test;

namespace {

class Jobs : public MainFormTest {
protected:
    void clickTab(int index) {
        JobTabs* tabs = form->Tabs();
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(index).center());
        QCoreApplication::processEvents();
    }
    QString tabText(int index) const { return form->Tabs()->tabText(index); }
    QString field(SpecField f) const { return form->FieldEdit(f)->text(); }
    // A saved job named name with an ambient typed in.
    QString saveJob(const QString& name, const QString& ambient) {
        TypeAndLeave(form->FieldEdit(SpecField::Ambient), ambient);
        const QString path = dir.filePath(name);
        form->SaveFileChooser() = [path](const QString&) { return path; };
        form->Action("FileSave")->trigger();  // untitled: Save asks for the name
        EXPECT_EQ(form->FileName(), path);
        return path;
    }
    QTemporaryDir dir;
};

}  // namespace

// Three jobs, each edited: undo and redo in one never touch another, and
// each tab shows its name with a "*" while it is modified.
TEST_F(Jobs, ThreeJobsKeepTheirOwnHistories) {
    const char* ambients[] = {"31/21", "33/22", "35/23"};
    TypeAndLeave(form->FieldEdit(SpecField::Ambient), ambients[0]);
    for (int i = 1; i < 3; ++i) {
        form->Action("FileNew")->trigger();
        TypeAndLeave(form->FieldEdit(SpecField::Ambient), ambients[i]);
        TypeAndLeave(form->FieldEdit(SpecField::FreshAir), QString::number(10 * i));
    }
    ASSERT_EQ(form->Tabs()->count(), 3);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(tabText(i), QString("Untitled %1*").arg(i + 1));

    clickTab(1);
    EXPECT_EQ(field(SpecField::Ambient), "33.0/22.0");
    EXPECT_EQ(form->windowTitle().left(10), "Untitled 2");
    form->Action("EditUndo")->trigger();  // the fresh air of job 2
    form->Action("EditUndo")->trigger();  // its ambient
    EXPECT_FALSE(form->Action("EditUndo")->isEnabled());
    EXPECT_EQ(tabText(1), "Untitled 2");
    EXPECT_FALSE(form->isWindowModified());

    clickTab(2);
    EXPECT_EQ(field(SpecField::Ambient), "35.0/23.0");
    EXPECT_EQ(field(SpecField::FreshAir), "20.0");
    EXPECT_TRUE(form->isWindowModified());
    EXPECT_EQ(form->UndoStack()->count(), 2);
    clickTab(0);
    EXPECT_EQ(field(SpecField::Ambient), "31.0/21.0");
    EXPECT_EQ(form->UndoStack()->count(), 1);
    form->Action("EditUndo")->trigger();
    clickTab(1);
    form->Action("EditRedo")->trigger();  // job 2's own ambient comes back
    EXPECT_EQ(field(SpecField::Ambient), "33.0/22.0");
    clickTab(2);
    EXPECT_EQ(field(SpecField::Ambient), "35.0/23.0");
    EXPECT_EQ(tabText(0), "Untitled 1");
    EXPECT_EQ(tabText(1), "Untitled 2*");
}

// A field being typed in belongs to the job it was typed into, whichever
// tab is clicked next.
TEST_F(Jobs, ATabClickCommitsTheFieldToItsOwnJob) {
    form->Action("FileNew")->trigger();
    QWidget* ambient = form->FieldEdit(SpecField::Ambient);
    ambient->setFocus();
    QCoreApplication::processEvents();
    form->FieldEdit(SpecField::Ambient)->selectAll();
    QTest::keyClicks(ambient, "29/19");
    clickTab(0);
    EXPECT_EQ(form->Jobs().At(1)->Spec().Ambient.db, 29);
    EXPECT_NE(form->Spec().Ambient.db, 29);
    EXPECT_EQ(field(SpecField::Ambient).left(5), "30.0/");
}

TEST_F(Jobs, ClosingAModifiedTabAsksAndCancelKeepsIt) {
    const QString a = saveJob("a.vmi", "31/21");
    form->Action("FileNew")->trigger();
    clickTab(0);
    TypeAndLeave(form->FieldEdit(SpecField::BF), "20");
    QWidget* close = form->Tabs()->tabButton(0, QTabBar::RightSide);
    ASSERT_NE(close, nullptr);
    {
        QuestionLog cancel(Answer::Cancel);
        QTest::mouseClick(close, Qt::LeftButton);
        ASSERT_EQ(cancel.texts.size(), 1);
        EXPECT_TRUE(cancel.texts[0].startsWith("a.vmi has changes")) << cancel.texts[0].toStdString();
        EXPECT_EQ(form->Tabs()->count(), 2);
        EXPECT_EQ(form->FileName(), a);
        EXPECT_EQ(field(SpecField::BF), "20.0");
    }
    {
        QuestionLog discard(Answer::Discard);
        QTest::mouseClick(form->Tabs()->tabButton(0, QTabBar::RightSide), Qt::LeftButton);
        EXPECT_EQ(discard.texts.size(), 1);
    }
    ASSERT_EQ(form->Tabs()->count(), 1);
    EXPECT_EQ(tabText(0), "Untitled 2");
    EXPECT_FALSE(LoadSpecFile(SharedRefrigLib(), a.toStdString()).BF == 0.2) << "discarded, not saved";
    // An untitled job saved from the question is named first.
    TypeAndLeave(form->FieldEdit(SpecField::BF), "25");
    form->SaveFileChooser() = [this](const QString&) { return dir.filePath("b.vmi"); };
    QuestionLog save(Answer::Save);
    form->Action("FileCloseJob")->trigger();
    EXPECT_NEAR(LoadSpecFile(SharedRefrigLib(), dir.filePath("b.vmi").toStdString()).BF, 0.25, 1e-12);
    EXPECT_EQ(tabText(0), "Untitled 3");
}

TEST_F(Jobs, DuplicateJobCopiesTheActiveJobIntoANewUntitledOne) {
    const QString a = saveJob("a.vmi", "34/24");
    TypeAndLeave(form->FieldEdit(SpecField::ADP), "11");
    const Specification original = form->Spec();
    form->Action("FileDuplicateJob")->trigger();
    ASSERT_EQ(form->Tabs()->count(), 2);
    EXPECT_EQ(form->Jobs().ActiveIndex(), 1);
    EXPECT_TRUE(form->Spec() == original);
    EXPECT_EQ(tabText(1), "Untitled 2*");  // on no disk yet
    EXPECT_FALSE(form->Action("EditUndo")->isEnabled()) << "a history of its own";
    TypeAndLeave(form->FieldEdit(SpecField::ADP), "7");
    EXPECT_TRUE(form->Jobs().At(0)->Spec() == original);
    // Save names it; the original's file is untouched.
    const QString copy = dir.filePath("copy.vmi");
    form->SaveFileChooser() = [copy](const QString&) { return copy; };
    form->Action("FileSave")->trigger();
    EXPECT_EQ(LoadSpecFile(SharedRefrigLib(), copy.toStdString()).ADP.db, 7);
    EXPECT_EQ(LoadSpecFile(SharedRefrigLib(), a.toStdString()).ADP.db, 9) << "saved before the ADP was typed";
    EXPECT_EQ(tabText(1), "copy.vmi");
    // Saved over the file the first tab holds: refused, nothing written.
    MessageLog log;
    form->SaveFileChooser() = [a](const QString&) { return a; };
    form->Action("FileSaveAs")->trigger();
    ASSERT_EQ(log.texts.size(), 1);
    EXPECT_TRUE(log.texts[0].contains("a.vmi is open in another tab")) << log.texts[0].toStdString();
    EXPECT_EQ(LoadSpecFile(SharedRefrigLib(), a.toStdString()).ADP.db, 9);
    EXPECT_EQ(tabText(1), "copy.vmi");
}

// The next start reopens every file from disk in its order with the same
// job active, and an untitled job as it was kept; a discarded edit is gone.
TEST_F(Jobs, TheNextStartReopensTheFilesWithTheSameJobActive) {
    const QString a = saveJob("a.vmi", "31/21");
    form->Action("FileNew")->trigger();
    const QString b = saveJob("b.vmi", "32/22");
    form->Action("FileNew")->trigger();
    TypeAndLeave(form->FieldEdit(SpecField::FreshAir), "30");
    form->Action("FileNew")->trigger();  // an untitled job, kept as it is
    const QString c = [&] {
        form->Action("FileNew")->trigger();
        return saveJob("c.vmi", "33/23");
    }();
    clickTab(1);
    TypeAndLeave(form->FieldEdit(SpecField::BF), "30");  // discarded at exit
    clickTab(1);
    {
        QuestionLog discard(Answer::Discard);
        form->Action("FileClose")->trigger();
        QCoreApplication::processEvents();
        EXPECT_EQ(discard.texts.size(), 2) << discard.texts.join('|').toStdString();
    }
    form.reset();
    form = StartMainForm();
    ASSERT_EQ(form->Tabs()->count(), 4);
    EXPECT_EQ(form->Jobs().At(0)->FileName(), a);
    EXPECT_EQ(form->Jobs().At(1)->FileName(), b);
    EXPECT_FALSE(form->Jobs().At(2)->IsOnDisk());
    EXPECT_EQ(form->Jobs().At(2)->Spec().Ambient.db, 32);
    EXPECT_EQ(form->Jobs().At(3)->FileName(), c);
    EXPECT_EQ(form->Jobs().ActiveIndex(), 1);
    EXPECT_EQ(form->FileName(), b);
    EXPECT_EQ(field(SpecField::Ambient), "32.0/22.0");
    EXPECT_EQ(field(SpecField::BF), "15.0");
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(tabText(i).endsWith('*')) << i;
}

// A second start with a file adds it as a tab; a file already open is shown.
TEST_F(Jobs, OpeningAFileTwiceShowsItsTab) {
    const QString a = saveJob("a.vmi", "31/21");
    form->Action("FileNew")->trigger();
    form->OpenFileChooser() = [a](const QString&) { return a; };
    form->Action("FileOpen")->trigger();
    EXPECT_EQ(form->Tabs()->count(), 2);
    EXPECT_EQ(form->Jobs().ActiveIndex(), 0);
    EXPECT_EQ(form->Tabs()->currentIndex(), 0);
}

// The untitled job the window starts with gives way to the first file
// opened while it is untouched (an edited one stays: the tests above).
TEST_F(Jobs, AnUntouchedFirstJobGivesWayToTheFirstFileOpened) {
    const QString a = saveJob("a.vmi", "31/21");
    form->Action("FileCloseJob")->trigger();  // back to one untouched untitled job
    ASSERT_EQ(form->Tabs()->count(), 1);
    form->OpenFileChooser() = [a](const QString&) { return a; };
    form->Action("FileOpen")->trigger();
    EXPECT_EQ(form->Tabs()->count(), 1);
    EXPECT_EQ(tabText(0), "a.vmi");
    form->Action("FileNew")->trigger();
    EXPECT_EQ(tabText(1), "Untitled 2") << "the name of the job that gave way is taken again";
}

// An untitled job kept from the last session is work of its own: the files
// reopened after it go beside it.
TEST_F(Jobs, AKeptUntitledJobFirstComesBackBesideTheFilesAfterIt) {
    form->Action("FileNew")->trigger();
    const QString a = saveJob("a.vmi", "31/21");
    form->Action("FileClose")->trigger();
    QCoreApplication::processEvents();
    form.reset();
    form = StartMainForm();
    ASSERT_EQ(form->Tabs()->count(), 2);
    EXPECT_FALSE(form->Jobs().At(0)->IsOnDisk());
    EXPECT_EQ(form->Jobs().At(1)->FileName(), a);
}
