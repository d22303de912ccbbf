// The main window as a user drives it: first run, typing into fields, units,
// the memory between runs, files, and bad entries.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QPushButton>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QUndoStack>
#include <atomic>
#include <cmath>
#include <thread>
#include <QTimer>

#include "gui/platform/desktop.h"
#include "gui/platform/setting_entry.h"
#include "gui/platform/settings_store.h"
#include "gui/shell/about_box.h"
#include "gui/widgets/fmt_edit.h"
#include "common/version.h"
#include "gui_test_support.h"
#include "psy/air_state.h"
#include "spec/spec_edits.h"

using namespace velmora;
using namespace velmora::gui;
using namespace velmora::test;

namespace {

// Exercises the main window the way a user drives it, by starting a form with StartMainForm and
// then typing into its FmtEdit fields, clicking labels and triggering named actions. File dialogs
// are replaced by assigning lambdas to SaveFileChooser and OpenFileChooser, and MessageLog and
// QuestionLog collect messages and answer questions so that nothing waits on a person. The fixture
// calls ClearSettings before and after each test, because several tests write remembered settings
// that a later start would read. The Desktop tests call the free helpers for placement, paths,
// e-mail syntax and program starting directly, without a window. The hand-over tests run the
// sender on its own thread because it blocks until the window answers.
class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override { ClearSettings(); }
    void TearDown() override { ClearSettings(); }
};

}  // namespace

TEST_F(MainWindowTest, FirstRunShowsTheRememberedDefaults) {
    auto form = StartMainForm();
    const Specification& s = form->Spec();
    EXPECT_EQ(form->FieldEdit(SpecField::Ambient)->text(), "30.0/20.0");
    // The set point is checked on the specification, not on its field text, and only to within
    // 0.05.
    EXPECT_NEAR(s.SetPoint.db, 24.3, 0.05);
    EXPECT_EQ(form->FieldEdit(SpecField::OnCoil)->text(), "25.0/17.0");
    EXPECT_EQ(form->FieldEdit(SpecField::ADP)->text(), "9.0");
    EXPECT_EQ(form->FieldEdit(SpecField::BF)->text(), "15.0");  // shown in percent
    EXPECT_EQ(form->FieldUnits(SpecField::BF)->text(), "%");
    EXPECT_EQ(form->FieldEdit(SpecField::AirFlow)->text(), "10.000");
    EXPECT_EQ(form->FieldEdit(SpecField::WaterIn)->text(), "6.0");
    EXPECT_DOUBLE_EQ(s.Two, 12.0);
    EXPECT_EQ(form->findChild<QLabel*>("readyLabel")->text(), "");  // no placeholder word
    // The job, the unsaved-changes mark, then the program.
    EXPECT_EQ(form->windowTitle(), "Untitled 1[*] \u2014 " + QString::fromStdString(CaptionText()));
    EXPECT_FALSE(form->isWindowModified());
    // An unsaved job's name is the user data folder plus "Untitled 1", with no extension; the
    // extension first appears once Save As writes the file.
    EXPECT_EQ(form->FileName(), AppFolders().UserDataFolder + "Untitled 1");
    // With the default coolant, the clickable coolant label names water.
    EXPECT_EQ(form->findChild<QLabel*>("coolantLabel")->text().contains("Water"), true);
}

TEST_F(MainWindowTest, WhatWinsFollowsWhatWasSetLast) {
    auto form = StartMainForm();
    // The off-coil state is set first, so it is the value fixed when duty changes next: the 150
    // typed below moves the air flow instead, and the off-coil text stays at 14.0/12.5.
    TypeAndLeave(form->FieldEdit(SpecField::OffCoil), "14/12.5");
    EXPECT_EQ(form->FieldEdit(SpecField::OffCoil)->text(), "14.0/12.5");
    const double qai = form->Spec().Qai;
    TypeAndLeave(form->FieldEdit(SpecField::TotalDuty), "150");
    EXPECT_NE(form->Spec().Qai, qai);
    EXPECT_EQ(form->FieldEdit(SpecField::OffCoil)->text(), "14.0/12.5");
    // The air flow field must show the recalculated Qai formatted to three decimals, the same
    // format as its default "10.000".
    EXPECT_EQ(form->FieldEdit(SpecField::AirFlow)->text(), QString::fromStdString(FormatFloat("%0.3f", form->Spec().Qai)));

    // The order is now reversed: air flow 9 was set last, so typing a duty of 120 keeps Qai at
    // exactly 9 and moves the off-coil state instead.
    TypeAndLeave(form->FieldEdit(SpecField::AirFlow), "9");
    const std::string off = FormatDbWb(form->Spec().OffCoil, "%0.1f");
    TypeAndLeave(form->FieldEdit(SpecField::TotalDuty), "120");
    EXPECT_DOUBLE_EQ(form->Spec().Qai, 9);
    EXPECT_NE(FormatDbWb(form->Spec().OffCoil, "%0.1f"), off);
    // The duty typed is taken as given, so Qt comes back as 120 to within 1e-9.
    EXPECT_NEAR(form->Spec().Qt, 120, 1e-9);
}

TEST_F(MainWindowTest, EnterMovesOnAndRunsTheExitHandler) {
    auto form = StartMainForm();
    form->FieldEdit(SpecField::Ambient)->setFocus();
    QApplication::processEvents();
    form->FieldEdit(SpecField::Ambient)->selectAll();
    // Only a dry bulb is typed; the field still shows a pair afterwards, of which only the leading
    // "28.0/" is compared.
    QTest::keyClicks(form->FieldEdit(SpecField::Ambient), "28");
    QTest::keyClick(form->FieldEdit(SpecField::Ambient), Qt::Key_Return);
    QApplication::processEvents();
    // Return both commits the value and moves the focus to the next field, the set point.
    EXPECT_TRUE(form->FieldEdit(SpecField::SetPoint)->hasFocus());
    EXPECT_NEAR(form->Spec().Ambient.rh, 0.4, 1e-9);
    EXPECT_EQ(form->FieldEdit(SpecField::Ambient)->text().left(5), "28.0/");
    // Up moves the focus back one field.
    QTest::keyClick(form->FieldEdit(SpecField::SetPoint), Qt::Key_Up);
    EXPECT_TRUE(form->FieldEdit(SpecField::Ambient)->hasFocus());
    // Leaving a field without changing it recalculates nothing.
    const int steps = form->UndoStack()->count();
    QTest::keyClick(form->FieldEdit(SpecField::Ambient), Qt::Key_Down);
    EXPECT_EQ(form->UndoStack()->count(), steps);
}

TEST_F(MainWindowTest, FrostRuleOnTheOffCoilField) {
    auto form = StartMainForm();
    TypeAndLeave(form->FieldEdit(SpecField::OffCoil), "5/1");
    // Typing 5/1 does not keep the wet bulb typed: the stored state comes back with td at 0 and rh
    // at 0.99.
    EXPECT_NEAR(form->Spec().OffCoil.td, 0, 1e-9);
    EXPECT_NEAR(form->Spec().OffCoil.rh, 0.99, 1e-9);
    // The field is reformatted from the stored state, so it shows the corrected pair and not the
    // "5/1" typed.
    EXPECT_EQ(form->FieldEdit(SpecField::OffCoil)->text(), QString::fromStdString(FormatDbWb(form->Spec().OffCoil, "%0.1f")));
}

// A long note on the status line wraps, but never takes more than two lines
// of room from the fields and results above it.
TEST_F(MainWindowTest, ALongNoteKeepsTheStatusLineLow) {
    auto form = StartMainForm();
    form->show();
    QApplication::processEvents();
    // The height is taken after show and processEvents, so it is the laid-out height with no note
    // present.
    const int before = form->statusBar()->height();
    // A wet bulb of 40 above a dry bulb of 35 is accepted but raises a status note, which is the
    // long text used here.
    TypeAndLeave(form->FieldEdit(SpecField::Ambient), "35/40");  // wet bulb above dry bulb: a note
    QApplication::processEvents();
    ASSERT_TRUE(form->StatusText().contains("wet bulb is above")) << form->StatusText().toStdString();
    // The bound is the starting height plus two line spacings of the status bar's own font, so a
    // third wrapped line fails the test.
    EXPECT_LE(form->statusBar()->height(), before + 2 * form->statusBar()->fontMetrics().lineSpacing());
}

// The value typed is the value taken, whatever the field rounds it to for
// showing: 9.04 is not 9.0 (the command line's edit takes 9.04 too).
TEST_F(MainWindowTest, TheDigitsTypedAreTakenBeyondThoseShown) {
    auto form = StartMainForm();
    TypeAndLeave(form->FieldEdit(SpecField::ADP), "9.04");
    // The stored value keeps the typed 9.04 even though the field redisplays it at one decimal as
    // 9.0.
    EXPECT_DOUBLE_EQ(form->Spec().ADP.db, 9.04);
    EXPECT_EQ(form->FieldEdit(SpecField::ADP)->text(), "9.0");
    TypeAndLeave(form->FieldEdit(SpecField::Ambient), "31.25/20.05");
    EXPECT_DOUBLE_EQ(form->Spec().Ambient.db, 31.25);
    EXPECT_DOUBLE_EQ(form->Spec().Ambient.wb, 20.05);
    // Typing what the field shows takes that, not an earlier entry.
    TypeAndLeave(form->FieldEdit(SpecField::ADP), "9.0");
    EXPECT_DOUBLE_EQ(form->Spec().ADP.db, 9.0);
    // A copy of the specification edited directly with EditADP is the reference: the field path
    // must give the same total duty to the last bit.
    Specification byHand = form->Spec();
    EditADP(byHand, 9.04);
    TypeAndLeave(form->FieldEdit(SpecField::ADP), "9.04");
    EXPECT_DOUBLE_EQ(form->Spec().Qt, byHand.Qt);
}

TEST_F(MainWindowTest, BadEntriesGiveOneMessageAndChangeNothing) {
    auto form = StartMainForm();
    MessageLog log;
    const Specification before = form->Spec();
    form->FieldEdit(SpecField::AirFlow)->setFocus();
    QApplication::processEvents();
    // setText bypasses the keystroke filter, as a paste would, and SetModified marks the field
    // changed so that the Tab below commits it.
    form->FieldEdit(SpecField::AirFlow)->setText("12a");  // pasted text is not filtered
    form->FieldEdit(SpecField::AirFlow)->SetModified(true);
    QTest::keyClick(form->FieldEdit(SpecField::AirFlow), Qt::Key_Tab);
    QApplication::processEvents();
    // Exactly one message is raised for the bad entry, and it is an error that quotes the text as
    // typed.
    ASSERT_EQ(log.texts.size(), 1);
    EXPECT_EQ(log.kinds[0], MessageKind::Error);
    EXPECT_TRUE(log.texts[0].contains("'12a'")) << log.texts[0].toStdString();
    EXPECT_EQ(form->Spec().Qai, before.Qai);
    // The refused text is replaced by the field's formatting of the unchanged specification.
    EXPECT_EQ(form->FieldEdit(SpecField::AirFlow)->text(), "10.000");  // the field shows what the specification holds

    // An off-coil state of 24.9/15 is refused with a message naming the apparatus dew point, and
    // neither the ADP nor the off-coil state changes.
    TypeAndLeave(form->FieldEdit(SpecField::OffCoil), "24.9/15");
    ASSERT_EQ(log.texts.size(), 2);
    EXPECT_TRUE(log.texts[1].contains("apparatus dew point")) << log.texts[1].toStdString();
    EXPECT_EQ(form->Spec().ADP.db, before.ADP.db);
    EXPECT_EQ(form->Spec().OffCoil.db, before.OffCoil.db);
    EXPECT_EQ(form->FieldEdit(SpecField::OffCoil)->text().toStdString(), FormatDbWb(before.OffCoil, "%0.1f"));

    // An air state no air can have is refused like any other impossible entry.
    TypeAndLeave(form->FieldEdit(SpecField::Barometer), "60");
    const Specification at60 = form->Spec();
    TypeAndLeave(form->FieldEdit(SpecField::SetPoint), "99/99");
    ASSERT_EQ(log.texts.size(), 3);
    // The message begins with a fixed prefix, and the parenthesised detail after it is not pinned.
    EXPECT_TRUE(log.texts[2].startsWith("The setpoint is not valid (")) << log.texts[2].toStdString();
    EXPECT_EQ(log.kinds[2], MessageKind::Error);
    EXPECT_DOUBLE_EQ(form->Spec().SetPoint.db, at60.SetPoint.db);

    // Nothing typed is no number, and neither is half a pair.
    for (const char* text : {"", "25/"}) {
        form->FieldEdit(SpecField::Ambient)->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        form->FieldEdit(SpecField::Ambient)->selectAll();
        // Delete empties the field before typing, so the "" case commits a blank field rather than
        // leaving the old text in place.
        QTest::keyClick(form->FieldEdit(SpecField::Ambient), Qt::Key_Delete);
        TypeAndLeave(form->FieldEdit(SpecField::Ambient), text);
        EXPECT_EQ(form->Spec().Ambient.db, at60.Ambient.db) << "'" << text << "'";
        EXPECT_EQ(form->FieldEdit(SpecField::Ambient)->text().toStdString(), FormatDbWb(at60.Ambient, "%0.1f"));
    }
    EXPECT_EQ(log.texts.size(), 5);
}

TEST_F(MainWindowTest, UnitsAndSpecificationAreRememberedAcrossRuns) {
    // The temporary folder outlives both windows; a save question on close writes into it, so the
    // file survives the first form's scope.
    QTemporaryDir dir;
    {
        auto form = StartMainForm();
        // Choosing units only changes how values are shown: 95/75 typed in °F is stored as 35 for
        // the dry bulb.
        form->SaveFileChooser() = [&](const QString&) { return dir.filePath("remembered.vmi"); };
        form->FieldUnits(SpecField::Ambient)->ChooseUnits(1);  // °F
        form->FieldUnits(SpecField::AirFlow)->ChooseUnits(4);  // cfm
        TypeAndLeave(form->FieldEdit(SpecField::Ambient), "95/75");
        EXPECT_NEAR(form->Spec().Ambient.db, 35, 1e-9);
        // The close asks whether to save the changes; answering Save sends the file to the
        // lambda's path instead of leaving a question open.
        QuestionLog keep(Answer::Save);  // "Save them first?"
        form->Action("FileClose")->trigger();
        QApplication::processEvents();
    }
    // A second form started after the first is destroyed must restore both the unit choices and
    // the values typed.
    auto form = StartMainForm();
    EXPECT_EQ(form->FieldEdit(SpecField::Ambient)->UnitsValue(), 1);
    EXPECT_EQ(form->FieldUnits(SpecField::Ambient)->text(), "°F");
    EXPECT_EQ(form->FieldEdit(SpecField::Ambient)->text(), "95.0/75.0");
    EXPECT_EQ(form->FieldUnits(SpecField::AirFlow)->text(), "cfm");
    EXPECT_NEAR(form->Spec().Ambient.db, 35, 1e-9);
    // The settings are read directly with -1 as the fallback, so a missing key fails the check
    // rather than matching a default.
    EXPECT_EQ(SettingEntry<int>("SpecUnits", "Ambient", -1).Value(), 1);
    EXPECT_EQ(SettingEntry<int>("SpecUnits", "FreshAir", -1).Value(), 1);
}

TEST_F(MainWindowTest, SaveOpenAndNewThroughTheCommands) {
    QTemporaryDir dir;
    auto form = StartMainForm();
    MessageLog log;
    TypeAndLeave(form->FieldEdit(SpecField::Ambient), "33/23");
    const QString file = dir.path() + "/job one";
    form->SaveFileChooser() = [&](const QString&) { return file; };
    // Save As with the chooser returning a name without an extension writes "job one.vmi", raises
    // no message and makes that file the current one.
    form->Action("FileSaveAs")->trigger();
    EXPECT_TRUE(log.texts.isEmpty());
    EXPECT_TRUE(QFileInfo::exists(file + ".vmi"));
    EXPECT_EQ(form->FileName(), file + ".vmi");
    // The ready label is empty on a new job and reads "Ready..." only after a successful save or
    // open.
    EXPECT_EQ(form->findChild<QLabel*>("readyLabel")->text(), "Ready...");
    EXPECT_TRUE(form->findChild<QLabel*>("fileLabel")->text().endsWith("job one.vmi"));

    form->Action("FileNew")->trigger();
    // The new job does not carry over the 33/23 typed into the first job, and it is numbered
    // "Untitled 2".
    EXPECT_EQ(form->FieldEdit(SpecField::Ambient)->text(), "32.0/21.0");
    EXPECT_EQ(QFileInfo(form->FileName()).fileName(), "Untitled 2");
    // The saved job stays open beside the new one, so the count is two.
    EXPECT_EQ(form->Jobs().Count(), 2);

    // A file already open is shown, not opened twice.
    form->OpenFileChooser() = [&](const QString&) { return file + ".vmi"; };
    // Opening a path that is already open switches to that job: the count stays at two and its
    // 33/23 is shown again.
    form->Action("FileOpen")->trigger();
    EXPECT_EQ(form->FieldEdit(SpecField::Ambient)->text(), "33.0/23.0");
    EXPECT_EQ(form->FileName(), file + ".vmi");
    EXPECT_EQ(form->Jobs().Count(), 2);

    // Save writes to the current file without a dialog.
    TypeAndLeave(form->FieldEdit(SpecField::FreshAir), "20");
    form->Action("FileSave")->trigger();
    QFile f(file + ".vmi");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // A fresh air value of 20, typed as a percentage, is written as Fraction=0.200.
    EXPECT_TRUE(f.readAll().contains("Fraction=0.200"));
    EXPECT_TRUE(log.texts.isEmpty()) << log.texts.join("|").toStdString();
}

TEST_F(MainWindowTest, SavingCommitsTheFieldBeingTyped) {
    QTemporaryDir dir;
    auto form = StartMainForm();
    form->SaveFileChooser() = [&](const QString&) { return dir.path() + "/typed.vmi"; };
    // Save As runs first so that the later Save has a current file and opens no chooser.
    form->Action("FileSaveAs")->trigger();
    form->FieldEdit(SpecField::Ambient)->setFocus();
    QApplication::processEvents();
    form->FieldEdit(SpecField::Ambient)->selectAll();
    QTest::keyClicks(form->FieldEdit(SpecField::Ambient), "31/22");
    // The field still holds uncommitted text when Save fires, so the save itself must commit it,
    // or the old ambient value would be written.
    form->Action("FileSave")->trigger();  // a toolbar click: the field keeps the focus
    EXPECT_DOUBLE_EQ(form->Spec().Ambient.db, 31);
    QFile f(dir.path() + "/typed.vmi");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The file holds two decimals, Temperature=31.00/22.00, even though the field shows one.
    EXPECT_TRUE(f.readAll().contains("Temperature=31.00/22.00"));
}

TEST_F(MainWindowTest, FileErrorsAreShownOnceAndChangeNothing) {
    QTemporaryDir dir;
    auto form = StartMainForm();
    MessageLog log;
    const QString ro = dir.path() + "/locked.vmi";
    {
        QFile f(ro);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[Ambient]\nPressure=90\n");
    }
    // The owner may read the file but nobody may write it, so Save As must fail.
    QFile::setPermissions(ro, QFileDevice::ReadOwner);
    const QString name = form->FileName();
    form->SaveFileChooser() = [&](const QString&) { return ro; };
    form->Action("FileSaveAs")->trigger();
    ASSERT_EQ(log.texts.size(), 1);
    // The failure is reported once, with the full path, and both the current file name and the
    // empty ready label stay as they were.
    EXPECT_EQ(log.texts[0], "Unable to write to " + ro + ": the file is read-only...");
    EXPECT_EQ(form->FileName(), name);
    EXPECT_EQ(form->findChild<QLabel*>("readyLabel")->text(), "");

    const QString bad = dir.path() + "/bad.vmi";
    {
        QFile f(bad);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // A non-numeric temperature must be refused when the file is read.
        f.write("[Ambient]\nTemperature=warm\n");
    }
    const Specification before = form->Spec();
    form->OpenFileChooser() = [&](const QString&) { return bad; };
    form->Action("FileOpen")->trigger();
    ASSERT_EQ(log.texts.size(), 2);
    EXPECT_TRUE(log.texts[1].contains("Temperature"));
    EXPECT_EQ(form->FileName(), name);
    // A refused open changes neither the current file nor the specification.
    EXPECT_EQ(form->Spec().Ambient.db, before.Ambient.db);
}

TEST_F(MainWindowTest, CommandLineFileOpensAtFirstActivation) {
    QTemporaryDir dir;
    const QString file = dir.path() + "/with blank.vmi";
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[Ambient]\nPressure=90\nTemperature=28/19\n");
    }
    // A name with a blank passed without quotes arrives as two arguments.
    auto form = StartMainForm({dir.path() + "/with", "blank.vmi"});
    // The file is opened at the window's first activation rather than during construction, so the
    // test waits briefly before checking.
    QTest::qWait(20);
    EXPECT_EQ(form->FileName(), file);
    // The pressure and temperature read from the file show up in both the specification and the
    // field text.
    EXPECT_DOUBLE_EQ(form->Spec().BP, 90);
    EXPECT_EQ(form->FieldEdit(SpecField::Ambient)->text(), "28.0/19.0");
    EXPECT_EQ(form->findChild<QLabel*>("readyLabel")->text(), "Ready...");
}

// Several files named on the command line each open as a job, the last active.
TEST_F(MainWindowTest, EachFileNamedOnTheCommandLineOpens) {
    QTemporaryDir dir;
    QStringList files;
    for (const char* pressure : {"90", "95"}) {
        // Each file differs only in its pressure, 90 or 95, so the pressure tells which job is
        // which.
        files << dir.filePath(QString("job-%1.vmi").arg(pressure));
        QFile f(files.back());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QString("[Ambient]\nPressure=%1\n").arg(pressure).toUtf8());
    }
    auto form = StartMainForm(files);
    QTest::qWait(20);
    // Both files become jobs in the order given; the first keeps its own file and pressure, and
    // the last is the one shown.
    ASSERT_EQ(form->Jobs().Count(), 2);
    EXPECT_EQ(form->Jobs().At(0)->FileName(), files[0]);
    EXPECT_DOUBLE_EQ(form->Jobs().At(0)->Spec().BP, 90);
    EXPECT_EQ(form->FileName(), files[1]);
    EXPECT_DOUBLE_EQ(form->Spec().BP, 95);
}

TEST_F(MainWindowTest, CoolantLabelSwitchesWithoutRecalculating) {
    auto form = StartMainForm();
    const double qt = form->Spec().Qt;
    // Clicking the label switches to direct expansion; the duty is compared for exact equality to
    // show that no recalculation happened.
    QTest::mouseClick(form->findChild<QLabel*>("coolantLabel"), Qt::LeftButton);
    EXPECT_EQ(form->Spec().Coolant, coolDirectExpansion);
    // The refrigerant in use is named.
    EXPECT_TRUE(form->findChild<QLabel*>("coolantLabel")->text().contains("Refrigerant " +
                                                                        QString::fromStdString(form->Spec().Refrigerant)));
    EXPECT_EQ(form->Spec().Qt, qt);
    form->Action("EditCopy")->trigger();
    // Copy puts comma-separated text with CRLF line ends on the clipboard, beginning with a title
    // line and then the barometer at 101.325.
    EXPECT_TRUE(QApplication::clipboard()->text().startsWith("Velmora Specification\r\nBarometer,101.325\r\n"));
    QTest::mouseClick(form->findChild<QLabel*>("coolantLabel"), Qt::LeftButton);
    EXPECT_TRUE(form->findChild<QLabel*>("coolantLabel")->text().contains("Water"));
    // The choice is part of the specification: a step back shows it again.
    form->Action("EditUndo")->trigger();
    EXPECT_EQ(form->Spec().Coolant, coolDirectExpansion);
    EXPECT_TRUE(form->findChild<QLabel*>("coolantLabel")->text().contains("Refrigerant"));
}

TEST_F(MainWindowTest, ResizingReshortensTheFileName) {
    auto form = StartMainForm();
    QTemporaryDir dir;
    // Eight nested copies of a long folder name make a path too wide for the label even at 1200
    // pixels.
    const QString folder = dir.path() + "/" + QString("very-long-folder-name/").repeated(8);
    ASSERT_TRUE(QDir().mkpath(folder));
    form->resize(1200, 700);
    QApplication::processEvents();
    form->SaveFileChooser() = [&](const QString&) { return folder + "project.vmi"; };
    form->Action("FileSaveAs")->trigger();
    const QString wide = form->findChild<QLabel*>("fileLabel")->text();
    // Shrinking to the minimum size must shorten the label again, so the shortening is redone on
    // resize and not only when the file changes.
    form->resize(form->minimumSize());
    QApplication::processEvents();
    const QString narrow = form->findChild<QLabel*>("fileLabel")->text();
    EXPECT_LT(narrow.size(), wide.size());
    // However narrow the window, the file name itself stays visible at the end of the label.
    EXPECT_TRUE(narrow.endsWith("project.vmi"));
}

TEST_F(MainWindowTest, AboutBoxRemembersTheSplashChoice) {
    auto form = StartMainForm();
    // Settings are cleared by the fixture, so a first start shows no splash window.
    EXPECT_EQ(form->findChild<AboutBoxDlg*>()->SplashWindow(), nullptr);  // first run: no splash
    bool sawUnticked = false;
    // BeforeModal runs with the box before its modal loop, which lets the test inspect the box and
    // tick the box without clicking.
    form->findChild<AboutBoxDlg*>()->BeforeModal = [&](AboutBox* box) {
        auto* showAtStart = box->findChild<QCheckBox*>("showAtStartBox");
        sawUnticked = !showAtStart->isChecked();
        // The OK button must be visible whenever the box itself is already visible.
        EXPECT_TRUE(box->findChild<QPushButton*>("okButton")->isVisible() || !box->isVisible());
        EXPECT_EQ(box->windowTitle(), "About Velmora");
        EXPECT_EQ(box->findChild<QLabel*>("versionLabel")->text(), QString::fromStdString("Version " + FileVersionText()));
        showAtStart->setChecked(true);
    };
    form->Action("HelpAbout")->trigger();
    EXPECT_TRUE(sawUnticked);
    // Ticking "show at start" is written to settings as soon as the box closes, before the window
    // goes.
    EXPECT_TRUE(SettingEntry<bool>("Settings", "SplashScreen", false).Value());
    form.reset();
    // The splash choice is read again before the next start, so the new form sees the stored true.
    ReadSplashSetting();
    auto next = StartMainForm();
    ASSERT_NE(next->findChild<AboutBoxDlg*>()->SplashWindow(), nullptr);
    EXPECT_EQ(next->findChild<AboutBoxDlg*>()->SplashWindow()->findChild<QStatusBar*>("statusBar")->currentMessage(), "Loading...");
    // The splash form shows "Loading..." and hides its OK button; FinishSplash then removes it.
    EXPECT_FALSE(next->findChild<AboutBoxDlg*>()->SplashWindow()->findChild<QPushButton*>("okButton")->isVisible());
    next->findChild<AboutBoxDlg*>()->FinishSplash();
    EXPECT_EQ(next->findChild<AboutBoxDlg*>()->SplashWindow(), nullptr);
    // The choice is written back to false so that later tests start without a splash.
    WriteSplashSetting(false);
}

TEST(Desktop, EmailAddressSyntax) {
    const struct { const char* text; bool ok; } cases[] = {
        {"ann@example.com", true}, {"ann@localhost", false}, {"ann@9example.com", false},
        {"ann@example-.com", false}, {"ann@ex-ample.co.uk", true}, {"\"a\\\"b\"@example.com", true},
        {"ann smith@example.com", false}, {"", false}, {"a.b@c.d", true}, {"a..b@c.d", false},
        {"ann@example.", false}, {"ann@@example.com", false}};
    // Each case is reported with its text: a dotted domain is required, labels may not start with
    // a digit or end with a hyphen, and doubled dots or @ signs are refused, while a quoted local
    // part is accepted.
    for (const auto& c : cases) EXPECT_EQ(IsValidEmailAddress(c.text), c.ok) << c.text;
}

TEST(Desktop, PlacementAndPaths) {
    // A point past the right edge is pulled back to x 1080, a negative point is clamped to 0, 0,
    // and a low point is lifted to y 600; the other coordinate is left alone in each case.
    EXPECT_EQ(KeepOnScreen({1500, 100}, {1280, 800}), QPoint(1080, 100));
    EXPECT_EQ(KeepOnScreen({-20, -5}, {1280, 800}), QPoint(0, 0));
    EXPECT_EQ(KeepOnScreen({100, 750}, {1280, 800}), QPoint(100, 600));
    // The maker folder is the parent of the program's folder whatever its case; a system bin
    // folder falls back to a named folder under the second argument.
    EXPECT_EQ(GetMakerFolder("/opt/aldermoor/Velmora/", "/usr/local/"), "/opt/aldermoor/");
    EXPECT_EQ(GetMakerFolder("/home/ann/Build/ALDERMOOR/Velmora/", "/usr/local/"), "/home/ann/Build/ALDERMOOR/");
    EXPECT_EQ(GetMakerFolder("/opt/9QX/bin/", "/usr/local/"), "/opt/9QX/");
    EXPECT_EQ(GetMakerFolder("/usr/bin/", "/usr/local/"), "/usr/local/Aldermoor/");
    EXPECT_EQ(GetSettingsKey("/opt/Aldermoor/Velmora/velmora"), "Software\\Aldermoor\\velmora");
    QFont font("DejaVu Sans");
    font.setPixelSize(12);
    const QFontMetrics fm(font);
    const QString path = "/home/engineer/projects/harbour-hotel/plant/ahu-01.vmi";
    // One more than the average glyph width makes avg times n a budget that holds about n
    // characters of this path.
    const int avg = fm.horizontalAdvance(path) / path.size() + 1;
    const QString shortened = ShortenPath(path, avg * 30, fm);
    EXPECT_EQ(shortened.size(), 30);
    // With a 30-character budget the result keeps the first 30 − 10 − 1 = 19 characters, a "~",
    // and the 10-character file name.
    EXPECT_EQ(shortened, path.left(30 - 10 - 1) + "~ahu-01.vmi");
    // A budget of 8 characters is smaller than the 10-character file name, yet the name is
    // returned whole; a budget wider than the path returns it unchanged.
    EXPECT_EQ(ShortenPath(path, avg * 8, fm), "ahu-01.vmi");
    EXPECT_EQ(ShortenPath(path, avg * 100, fm), path);
}

TEST(Desktop, RunProgramReportsWhatItCannotStart) {
    QTemporaryDir dir;
    MessageLog log;
    // Each failed start raises one message, and its last line tells a missing file apart from one
    // that exists but cannot be run.
    RunProgram(dir.path() + "/nothing-here", QString());
    ASSERT_EQ(log.texts.size(), 1);
    EXPECT_TRUE(log.texts[0].endsWith("\r\nnot found..."));
    const QString plain = dir.path() + "/notes.txt";
    QFile f(plain);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    RunProgram(plain, QString());
    ASSERT_EQ(log.texts.size(), 2);
    EXPECT_TRUE(log.texts[1].endsWith("\r\nProgram not executable..."));
    // The hand-over block's exact bytes are pinned for a two-character name, so any change to its
    // layout fails here.
    EXPECT_EQ(HandOverBlock("ab").toHex(), "020000006162");
}

TEST_F(MainWindowTest, ARunningWindowTakesAHandedOverFile) {
    QTemporaryDir dir;
    const QString file = dir.path() + "/handed.vmi";
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[Coil]\nInlet Airflow=4.5\n");
    }
    auto form = StartMainForm();
    // The sender blocks until the receiver has taken the file: another thread.
    std::atomic<bool> sent{false};
    // PassToRunningProgram blocks until the window answers, and that answer needs this thread's
    // event loop, so the sender runs on its own thread while the main thread polls.
    std::thread sender([&] { sent = PassToRunningProgram(AppFolders().ProgramName, file); });
    // The loop polls up to 250 times 20 ms, five seconds, and stops as soon as the handed-over air
    // flow of 4.5 arrives.
    for (int i = 0; i < 250 && form->Spec().Qai != 4.5; ++i) QTest::qWait(20);
    sender.join();
    EXPECT_TRUE(sent);
    EXPECT_DOUBLE_EQ(form->Spec().Qai, 4.5);
    EXPECT_EQ(form->FileName(), file);
}

// The hand-over stays within the user's own display: its socket lies in the
// user's private runtime folder under the display's name, a start on another
// display finds no window to hand to, and a listener that does not say it
// took the file (not a Velmora window) leaves the start to open its own.
TEST_F(MainWindowTest, AHandOverNeverCrossesDisplaysAndNeedsAnAnswer) {
    const QString program = "velmora-handover-test";
    const QString name = HandOverServerName(program);
    ASSERT_FALSE(name.isEmpty());
    // The socket name lies under XDG_RUNTIME_DIR in a velmora subfolder, and that folder grants no
    // group read, other read or other write.
    EXPECT_TRUE(name.startsWith(qEnvironmentVariable("XDG_RUNTIME_DIR") + "/velmora/")) << name.toStdString();
    EXPECT_EQ(QFileInfo(HandOverFolder()).permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteOther),
              QFileDevice::Permissions());
    const QByteArray display = qgetenv("DISPLAY");
    // DISPLAY is put back before the comparison, so a failed check cannot leave the environment
    // changed for later tests.
    qputenv("DISPLAY", ":77");
    const QString other = HandOverServerName(program);
    qputenv("DISPLAY", display);
    EXPECT_NE(other, name);

    QLocalServer silent;  // takes the bytes, answers nothing
    // removeServer clears any socket left at this name by an earlier run, which would otherwise
    // make listen fail.
    QLocalServer::removeServer(name);
    ASSERT_TRUE(silent.listen(name));
    QObject::connect(&silent, &QLocalServer::newConnection, [&] {
        QLocalSocket* c = silent.nextPendingConnection();
        // The listener reads the request and disconnects without replying, so the sender must
        // treat the missing answer as not handed over.
        QObject::connect(c, &QLocalSocket::readyRead, c, [c] {
            c->readAll();
            c->disconnectFromServer();
        });
    });
    std::atomic<bool> sent{true};
    // sent starts true so the poll loop waits for the sender, which stops the loop early by
    // storing false; the loop gives up after 100 times 20 ms.
    std::thread sender([&] { sent = PassToRunningProgram(program, "/tmp/x.vmi"); });
    for (int i = 0; i < 100 && sent; ++i) QTest::qWait(20);
    sender.join();
    EXPECT_FALSE(sent);
}

// Escape and Ctrl+Z in a field go back to what the field showed before the
// typing began: the value at start when the field took the focus with the
// window, and the job's value when a dialog changed it meanwhile. Backspace
// takes a selection whole. A character a field cannot take is said, naming
// the field, and a comma reaches the commit instead of vanishing.
TEST_F(MainWindowTest, FieldEditingKeysTakeBackToWhatTheFieldShowed) {
    auto form = StartMainForm();
    FmtEdit* barometer = form->FieldEdit(SpecField::Barometer);
    // ActiveWindowFocusReason imitates the focus a field gets as the window activates, which is
    // the case where Escape returns to the value at start.
    barometer->setFocus(Qt::ActiveWindowFocusReason);  // as the window's activation gives it
    QApplication::processEvents();
    const QString atStart = barometer->text();
    // Escape and Ctrl+Z are each tried after typing a "5", and both must restore the text the
    // field had when it took the focus.
    for (const int key : {int(Qt::Key_Escape), int(Qt::Key_Z)}) {
        QTest::keyClicks(barometer, "5");
        QTest::keyClick(barometer, Qt::Key(key), key == Qt::Key_Z ? Qt::ControlModifier : Qt::NoModifier);
        EXPECT_EQ(barometer->text(), atStart) << key;
    }

    FmtEdit* airflow = form->FieldEdit(SpecField::AirFlow);
    airflow->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    // The job's air flow changes while the field holds the focus, as a dialog's Accept would;
    // Escape must then show the new 12.000, not the value from when the focus came.
    form->Document().Apply("Airflow", [](Specification& s) { return EditAirFlow(s, 12); });  // a dialog's Accept
    QTest::keyClicks(airflow, "3");
    QTest::keyClick(airflow, Qt::Key_Escape);
    EXPECT_EQ(airflow->text(), "12.000");

    airflow->selectAll();
    // With all the text selected, one Backspace removes the selection whole and leaves the field
    // empty.
    QTest::keyClick(airflow, Qt::Key_Backspace);
    EXPECT_EQ(airflow->text(), "");
    QTest::keyClick(airflow, Qt::Key_Escape);

    FmtEdit* duty = form->FieldEdit(SpecField::TotalDuty);
    duty->setFocus(Qt::TabFocusReason);
    duty->selectAll();
    QTest::keyClicks(duty, "30/35");
    // The "/" cannot be typed in a single-number field; the status line names the field and the
    // refused character.
    EXPECT_EQ(form->StatusText().toStdString(), "The Total Duty field takes a number: \u201c/\u201d cannot be typed in it.");
    QTest::keyClick(duty, Qt::Key_Escape);
    airflow->setFocus(Qt::TabFocusReason);
    airflow->selectAll();
    QTest::keyClicks(airflow, "5,5");
    // The comma is kept in the text, so the commit receives it.
    EXPECT_EQ(airflow->text(), "5,5");
    QTest::keyClick(airflow, Qt::Key_Escape);
}
