// What a start of the window shows: the file as it is on disk after a
// Discard, the same numbers at every restart, nothing of a discarded untitled
// job, and a crashed run's unsaved changes when the user recovers them.
#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUndoStack>

#include "gui/app/job_session.h"
#include "gui/platform/desktop.h"
#include "gui/platform/settings_store.h"
#include "gui/widgets/fmt_edit.h"
#include "gui_test_support.h"
#include "spec/spec_file.h"
#include "spec/spec_report.h"

using namespace velmora;
using namespace velmora::gui;
using namespace velmora::test;

namespace {

class JobSessionTest : public ::testing::Test {
protected:
    void SetUp() override { ClearSettings(); }
    void TearDown() override { ClearSettings(); }
    QTemporaryDir dir;
    QString file() const { return dir.filePath("miami-office.vmi"); }

    // A window whose job is saved as file() with 20 % fresh air.
    std::unique_ptr<MainWindow> startWithSavedJob() {
        auto form = StartMainForm();
        TypeAndLeave(form->FieldEdit(SpecField::FreshAir), "20");
        form->SaveFileChooser() = [this](const QString&) { return file(); };
        form->Action("FileSaveAs")->trigger();
        EXPECT_EQ(form->FileName(), file());
        return form;
    }
    static void close(std::unique_ptr<MainWindow>& form) {
        form->Action("FileClose")->trigger();
        QCoreApplication::processEvents();
        form.reset();
    }
    static QStringList autosaves() {
        return QDir(UserStateFolder()).entryList({"autosave-*.vmi", "autosave-*.name"}, QDir::Files);
    }
};

}  // namespace

TEST_F(JobSessionTest, ADiscardedEditNeverComesBackAndRestartsChangeNoNumber) {
    auto form = startWithSavedJob();
    TypeAndLeave(form->FieldEdit(SpecField::FreshAir), "25");
    {
        QuestionLog discard(Answer::Discard);
        close(form);
        EXPECT_EQ(discard.texts.size(), 1);
    }
    const Specification onDisk = LoadSpecFile(SharedRefrigLib(), file().toStdString());
    for (int run = 0; run < 3; ++run) {
        SCOPED_TRACE(run);
        form = StartMainForm();
        EXPECT_EQ(form->FileName(), file());
        EXPECT_FALSE(form->isWindowModified());
        EXPECT_EQ(form->FieldEdit(SpecField::FreshAir)->text(), "20.0");
        EXPECT_TRUE(form->Spec() == onDisk);  // exactly what Open shows
        close(form);
    }
    EXPECT_TRUE(autosaves().isEmpty());
}

TEST_F(JobSessionTest, ADiscardedUntitledJobLeavesTheLastKeptOne) {
    // Every number the window shows, fields and results.
    auto shown = [](const MainWindow& form) {
        QStringList texts;
        for (int f = 0; f < kSpecFieldCount; ++f) texts << form.FieldEdit(static_cast<SpecField>(f))->text();
        return texts.join('|') + QString::fromStdString(ClipboardText(form.Spec()));
    };
    auto form = StartMainForm();
    const QString firstRun = shown(*form);
    close(form);  // unmodified: kept as it is
    form = StartMainForm();
    const Specification kept = form->Spec();
    TypeAndLeave(form->FieldEdit(SpecField::Ambient), "33/23");
    close(form);  // modified and discarded
    for (int run = 0; run < 2; ++run) {
        form = StartMainForm();
        EXPECT_EQ(shown(*form), firstRun);
        EXPECT_TRUE(form->Spec() == kept);
        EXPECT_FALSE(form->isWindowModified());
        EXPECT_EQ(form->FileName(), AppFolders().UserDataFolder + "Untitled 1");
        close(form);
    }
}

// A crash leaves the autosave of a program that no longer runs; the next
// start offers it. Taken: the job under its own name, modified, and Undo
// shows the file. Declined: the file as on disk. Either way it is used once.
TEST_F(JobSessionTest, ACrashedRunsChangesAreOfferedOnceAndRecoveredModified) {
    for (const Answer answer : {Answer::Yes, Answer::No}) {
        SCOPED_TRACE(answer == Answer::Yes ? "recovered" : "declined");
        auto form = startWithSavedJob();
        TypeAndLeave(form->FieldEdit(SpecField::FreshAir), "25");
        auto* session = form->findChild<JobSession*>();
        ASSERT_NE(session, nullptr);
        session->WriteAutosave();
        // The same files, as a run with another process number leaves them.
        const QString own = "autosave-" + QString::number(QCoreApplication::applicationPid()) + "-";
        const QStringList written = autosaves();
        ASSERT_EQ(written.size(), 2) << written.join(' ').toStdString();
        for (const QString& name : written) {
            const QString crashed = QString(name).replace(own, "autosave-999999999-");
            QFile::remove(UserStateFolder() + crashed);
            ASSERT_TRUE(QFile::copy(UserStateFolder() + name, UserStateFolder() + crashed)) << name.toStdString();
        }
        close(form);  // this run ends normally, discarding
        for (const QString& name : written) EXPECT_FALSE(QFile::exists(UserStateFolder() + name));

        QuestionLog ask(answer);
        form = StartMainForm();
        EXPECT_EQ(ask.texts.size(), 1);
        EXPECT_TRUE(ask.texts.value(0).contains("miami-office.vmi")) << ask.texts.value(0).toStdString();
        EXPECT_EQ(form->FileName(), file());
        EXPECT_TRUE(autosaves().isEmpty());
        if (answer == Answer::Yes) {
            EXPECT_TRUE(form->isWindowModified());
            EXPECT_EQ(form->FieldEdit(SpecField::FreshAir)->text(), "25.0");
            form->UndoStack()->undo();
            EXPECT_EQ(form->FieldEdit(SpecField::FreshAir)->text(), "20.0");
        } else {
            EXPECT_FALSE(form->isWindowModified());
            EXPECT_EQ(form->FieldEdit(SpecField::FreshAir)->text(), "20.0");
        }
        close(form);
        ClearSettings();
    }
}
