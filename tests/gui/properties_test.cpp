// The file properties dialog from the main window: project data, Cancel,
// Keep as default, and the facts of the current file.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QDateEdit>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include "gui/app/report_commands.h"
#include "gui/app/tool_programs.h"
#include "gui/dialogs/properties_form.h"
#include "gui/platform/settings_store.h"
#include "gui/document/spec_document.h"
#include "spec/spec_file.h"
#include "child_widgets.h"
#include "gui_test_support.h"

using namespace velmora;
using namespace velmora::gui;
using namespace velmora::test;

namespace {

class Properties : public MainFormTest {};

// Each helper finds a named widget inside a PropertiesForm through Child, so a test names the
// widget by its object name in the dialog.
QLineEdit* edit(const PropertiesForm* p, const char* name) { return Child<QLineEdit>(p, name); }
QPlainTextEdit* comments(const PropertiesForm* p) { return Child<QPlainTextEdit>(p, "descriptionEdit"); }
QDateEdit* projectDate(const PropertiesForm* p) { return Child<QDateEdit>(p, "projectDateEdit"); }
QString label(const PropertiesForm* p, const char* name) { return Child<QLabel>(p, name)->text(); }
QCheckBox* box(const PropertiesForm* p, const char* name) { return Child<QCheckBox>(p, name); }
// QPushButton::click emits clicked without a real mouse event, so it can close the dialog from
// inside the BeforeModal hook while nothing is drawn on screen.
void click(PropertiesForm* p, const char* button) { Child<QPushButton>(p, button)->click(); }

}  // namespace

// Deletes the window's file from disk so the dialog has no file to describe. The test then expects
// no general page, the dialog centred over the main window, and the project page as the current
// tab.
TEST_F(Properties, ANeverSavedSpecificationHasNoGeneralPage) {
    // QFile::remove returns false when there was nothing to remove; the result is ignored because
    // either way no file is left.
    QFile::remove(form->FileName());
    // The dialog is a long-lived child of the main window, reused at every opening. BeforeModal
    // runs while it is shown, so the test can inspect it and dismiss it before the modal loop
    // would wait for a user.
    PropertiesForm* p = form->findChild<PropertiesForm*>();
    QRect shownAt;
    // Geometry is read inside the hook, while the dialog is placed and visible; the comparison
    // below uses this captured value and not the closed dialog.
    p->BeforeModal = [&](PropertiesForm* d) {
        shownAt = d->frameGeometry();
        click(d, "cancelButton");
    };
    // The checks that follow rely on trigger returning only after the hook has dismissed the
    // dialog.
    form->Action("FileProperties")->trigger();
    EXPECT_FALSE(p->GeneralPageShown());
    // Never placed before: over the middle of the window, not at the corner.
    EXPECT_LE((shownAt.center() - form->frameGeometry().center()).manhattanLength(), 4)
        << shownAt.x() << "," << shownAt.y();
    // When the general page is hidden, the project tab must be the one shown.
    EXPECT_EQ(Child<QTabWidget>(p, "pages")->currentWidget(), Child<QWidget>(p, "projectPage"));
}

// Opens the dialog three times. Cancel must roll back the edits. Accept keeps them in this dialog
// but not in storage. Keep as default stores them, so a freshly built PropertiesForm starts from
// them.
TEST_F(Properties, CancelRestoresAcceptKeepsAndKeepAsDefaultPersists) {
    PropertiesForm* p = form->findChild<PropertiesForm*>();
    // Three fields are edited and then cancelled. Because the same dialog instance is reused, its
    // widgets must show the earlier values once it returns.
    p->BeforeModal = [](PropertiesForm* d) {
        edit(d, "projectNameEdit")->setText("Harbour Tower");
        comments(d)->setPlainText("level 3 AHU");
        projectDate(d)->setDate(QDate(2020, 1, 2));
        click(d, "cancelButton");
    };
    form->Action("FileProperties")->trigger();
    // The fixture's job starts with an empty name and empty comments, so an empty field means the
    // cancelled text was discarded.
    EXPECT_EQ(edit(p, "projectNameEdit")->text(), "");
    EXPECT_EQ(comments(p)->toPlainText(), "");
    // Only inequality is checked for the date, since the test does not fix its starting value.
    EXPECT_NE(projectDate(p)->date(), QDate(2020, 1, 2));

    p->BeforeModal = [](PropertiesForm* d) {
        edit(d, "projectNameEdit")->setText("Harbour Tower");
        edit(d, "authorEdit")->setText("R. Designer");
        click(d, "acceptButton");
    };
    form->Action("FileProperties")->trigger();
    EXPECT_EQ(edit(p, "projectNameEdit")->text(), "Harbour Tower");  // kept for the run
    // A second PropertiesForm built from scratch shows only what is stored. Its empty name proves
    // that Accept alone wrote nothing lasting.
    const PropertiesForm unkept;
    EXPECT_EQ(edit(&unkept, "projectNameEdit")->text(), "");  // not stored without Keep as default

    p->BeforeModal = [](PropertiesForm* d) {
        // Keep as default is unticked every time the dialog opens, so the user has to tick it
        // again at each opening.
        EXPECT_FALSE(box(d, "keepAsDefaultBox")->isChecked());  // cleared at each opening
        edit(d, "projectNumberEdit")->setText("P-117");
        box(d, "keepAsDefaultBox")->setChecked(true);
        click(d, "acceptButton");
    };
    form->Action("FileProperties")->trigger();
    // The new form shows the name and author from the second opening as well as the number set
    // now. So the whole accepted state is stored, not only the fields edited in the opening that
    // ticked the box.
    const PropertiesForm next;
    EXPECT_EQ(edit(&next, "projectNameEdit")->text(), "Harbour Tower");
    EXPECT_EQ(edit(&next, "projectNumberEdit")->text(), "P-117");
    EXPECT_EQ(edit(&next, "authorEdit")->text(), "R. Designer");
    EXPECT_EQ(comments(&next)->toPlainText(), "");  // comments are never stored
}

// For each case, writes a file of a given size and permissions into a temporary folder, points the
// dialog at it and opens it with Cancel. The general page must then describe that file.
TEST_F(Properties, GeneralPageShowsTheFileFacts) {
    QTemporaryDir dir;
    // sizeText is the expected label: bytes divided by 1024, shown with two decimals, followed by
    // the exact byte count. For example, 1000 / 1024 = 0.9766 gives "0.98 KB (1000 bytes)".
    struct Case {
        const char* name;
        int size;
        bool readOnly;
        const char* sizeText;
    } cases[] = {
        {"job.vmi", 2048, false, "2.00 KB (2048 bytes)"},
        {".hidden.vmi", 1000, true, "0.98 KB (1000 bytes)"},
        {"empty.vmi", 0, false, "0.00 KB (0 bytes)"},
    };
    PropertiesForm* p = form->findChild<PropertiesForm*>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(c.name);
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(c.size, 'x'));
        f.close();
        // The read-only case gets owner and group read only (r--r-----). The other case gets owner
        // read and write plus group and other read (rw-r--r--). These are the strings compared
        // with the permissions label below.
        f.setPermissions(c.readOnly ? QFileDevice::ReadOwner | QFileDevice::ReadGroup
                                    : QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                                          QFileDevice::ReadOther);
        // The path is captured by value, so the name function stays valid after this loop
        // iteration's string is gone.
        p->SetFileName([path] { return path; });
        p->BeforeModal = [](PropertiesForm* d) { click(d, "cancelButton"); };
        // Execute opens the dialog directly, not through the main window's action, so it describes
        // only the file given by SetFileName.
        p->Execute();
        EXPECT_TRUE(p->GeneralPageShown());
        EXPECT_EQ(label(p, "fileNameLabel"), c.name);
        // The folder label is expected to end with a slash after the folder path.
        EXPECT_EQ(label(p, "folderLabel"), dir.path() + "/");
        EXPECT_EQ(label(p, "fileSizeLabel"), c.sizeText);
        EXPECT_EQ(label(p, "fileTypeLabel"), "Type: Velmora File");
        EXPECT_NE(label(p, "modifiedLabel"), "unknown");
        EXPECT_EQ(box(p, "readOnlyBox")->isChecked(), c.readOnly);
        // A file counts as hidden when its name starts with a dot, as on Linux; the cases cover
        // one name with a dot and two without.
        EXPECT_EQ(box(p, "hiddenBox")->isChecked(), QString(c.name).startsWith('.'));
        // Both attribute boxes only report the file's state; the user cannot change them here.
        for (const char* b : {"readOnlyBox", "hiddenBox"}) EXPECT_FALSE(box(p, b)->isEnabled()) << b;
        // What a Linux file has, and no attribute it does not have.
        EXPECT_EQ(p->findChild<QCheckBox*>("archiveBox"), nullptr);
        EXPECT_EQ(p->findChild<QCheckBox*>("systemBox"), nullptr);
        EXPECT_EQ(label(p, "permissionsLabel"), c.readOnly ? "r--r-----" : "rw-r--r--");
        // Only non-empty is checked, because the owner's name depends on the account running the
        // tests.
        EXPECT_FALSE(label(p, "ownerLabel").isEmpty());
        // The file icon label must carry a pixmap.
        EXPECT_FALSE(Child<QLabel>(p, "fileIcon")->pixmap().isNull());
    }
}

namespace {
// Types a project name and two lines of comments as a user would.
void typeNameAndComments(PropertiesForm* d) {
        // Selecting all first makes the typed text replace whatever name the dialog already holds.
        QLineEdit* name = edit(d, "projectNameEdit");
        name->selectAll();
        // The typed name mixes a non-ASCII letter with '=' and ';'. The later checks need it to
        // survive Accept, saving and reopening exactly as typed.
        QTest::keyClicks(name, QString::fromUtf8("Tour Ørsted = 3; B"));
        // Focus moves to the comments box as a user's would before typing there.
        comments(d)->setFocus();
        QTest::keyClicks(comments(d), "chilled water");
        // Return inserts the line break that later appears as "\n" in the project's Comments.
        QTest::keyClick(comments(d), Qt::Key_Return);
        QTest::keyClicks(comments(d), "AHU-3");
}
}  // namespace

// What the user types in Properties belongs to the job: Accept is one step
// of the history that marks the job modified, the file keeps it, and Keep
// as default fills the next new job.
TEST_F(Properties, AcceptIsOneUndoStepThatTheFileKeeps) {
    QTemporaryDir dir;
    const QString file = dir.filePath("tower.vmi");
    // Replacing the chooser makes Save As write to the temporary file without showing a file
    // dialog. The saved, unmodified job then gives a clean starting point.
    form->SaveFileChooser() = [&](const QString&) { return file; };
    form->Action("FileSaveAs")->trigger();
    ASSERT_FALSE(form->isWindowModified());
    // before is the baseline that both Cancel and Undo must bring the project back to.
    const ProjectInfo before = form->Spec().Project;

    PropertiesForm* p = form->findChild<PropertiesForm*>();
    p->BeforeModal = [](PropertiesForm* d) {
        typeNameAndComments(d);
        QTest::mouseClick(Child<QPushButton>(d, "cancelButton"), Qt::LeftButton);
    };
    form->Action("FileProperties")->trigger();
    // Cancel must neither mark the window modified nor change the project.
    EXPECT_FALSE(form->isWindowModified()) << "Cancel changes nothing";
    EXPECT_EQ(form->Spec().Project, before);

    p->BeforeModal = [](PropertiesForm* d) {
        typeNameAndComments(d);
        projectDate(d)->setDate(QDate(2026, 3, 9));
        QTest::mouseClick(Child<QPushButton>(d, "acceptButton"), Qt::LeftButton);
    };
    form->Action("FileProperties")->trigger();
    // Accept goes through the window's history, which marks the job modified.
    EXPECT_TRUE(form->isWindowModified());
    EXPECT_EQ(form->Spec().Project.Name, "Tour Ørsted = 3; B");
    EXPECT_EQ(form->Spec().Project.Comments, "chilled water\nAHU-3");
    EXPECT_EQ(form->Spec().Project.Date, "2026-03-09");
    // Records another field of the specification, so the redo check shows that the Accept step
    // leaves it as it was.
    const double duty = form->Spec().Qt;

    // One Undo reverses the whole Accept, including name, comments and date. The window also
    // returns to unmodified because the job again matches its saved state.
    form->Action("EditUndo")->trigger();
    EXPECT_EQ(form->Spec().Project, before);
    EXPECT_FALSE(form->isWindowModified());
    form->Action("EditRedo")->trigger();
    EXPECT_EQ(form->Spec().Project.Name, "Tour Ørsted = 3; B");
    EXPECT_EQ(form->Spec().Qt, duty);

    form->Action("FileSave")->trigger();
    // A separate Specification is reset with NewSpecification and then read from the saved file.
    // Its project must equal the window's, which shows that saving writes every project field.
    Specification back;
    back.NewSpecification();
    ReadSpecFile(back, form->Document().refrigLib(), file.toStdString());
    EXPECT_EQ(back.Project, form->Spec().Project);

    // Reopened, the dialog shows the file's project.
    form->Document().Open(file);
    // After reopening, the dialog's fields are filled from the project read out of the file.
    p->BeforeModal = [](PropertiesForm* d) {
        EXPECT_EQ(edit(d, "projectNameEdit")->text(), QString::fromUtf8("Tour Ørsted = 3; B"));
        EXPECT_EQ(comments(d)->toPlainText(), "chilled water\nAHU-3");
        EXPECT_EQ(projectDate(d)->date(), QDate(2026, 3, 9));
        edit(d, "projectNumberEdit")->setText("P-9");
        box(d, "keepAsDefaultBox")->setChecked(true);
        QTest::mouseClick(Child<QPushButton>(d, "acceptButton"), Qt::LeftButton);
    };
    form->Action("FileProperties")->trigger();
    // The job was modified by the Accept above, so FileNew asks what to do with it. QuestionLog
    // answers Discard.
    QuestionLog questions(Answer::Discard);
    form->Action("FileNew")->trigger();
    // The new job's project is filled from the stored defaults, so it has the kept name and number
    // but no comments.
    const ProjectInfo fresh = form->Spec().Project;
    EXPECT_EQ(fresh.Name, "Tour Ørsted = 3; B");
    EXPECT_EQ(fresh.Number, "P-9");
    EXPECT_EQ(fresh.Comments, "") << "comments belong to one job";
    // Filling the new job from the defaults does not count as a change to it.
    EXPECT_FALSE(form->isWindowModified());
}
