// The window's one document: history, file name and unsaved changes travel
// together; questions before work is lost; undo from a field; problems and
// results shown where the user looks.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <QUndoStack>
#include <thread>

#include "gui/chart/chart_view.h"
#include "gui/app/results_panel.h"
#include "gui/platform/font_choice.h"
#include "gui/widgets/fmt_edit.h"
#include "common/version.h"
#include "gui_test_support.h"
#include "psy/air_state.h"
#include "spec/spec_edits.h"
#include "spec/spec_file.h"
#include "units/number_text.h"

using namespace velmora;
using namespace velmora::gui;
using namespace velmora::test;

namespace {

class Document : public MainFormTest {
protected:
    // A file holding the default specification with another ambient.
    QString fileWithAmbient(const QString& name, const char* ambient) {
        Specification s;
        s.NewSpecification();
        ApplyFieldEdit(s, SpecField::Ambient, ambient);
        const QString path = dir.path() + "/" + name;
        WriteSpecFile(s, form->Document().refrigLib(), path.toStdString());
        return path;
    }
    static QByteArray read(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QTemporaryDir dir;
};

}  // namespace

// Open B, Undo, Save: B keeps B's specification, because B opens as a job
// of its own with a fresh history; the job with unsaved work stays as it is.
TEST_F(Document, OpenThenUndoThenSaveKeepsTheOpenedFile) {
    QuestionLog questions(Answer::Discard);
    TypeAndLeave(form->FieldEdit(SpecField::Ambient), "35/24");
    ASSERT_TRUE(form->isWindowModified());
    SpecDocument* first = &form->Document();
    const QString b = fileWithAmbient("b.vmi", "28/19");
    form->OpenFileChooser() = [&](const QString&) { return b; };
    form->Action("FileOpen")->trigger();
    EXPECT_TRUE(questions.texts.isEmpty()) << "nothing is discarded by Open";
    EXPECT_EQ(first->Spec().Ambient.db, 35);
    EXPECT_TRUE(first->IsModified());
    EXPECT_EQ(form->FileName(), b);
    EXPECT_FALSE(form->isWindowModified());
    EXPECT_FALSE(form->Action("EditUndo")->isEnabled());
    form->Action("EditUndo")->trigger();
    EXPECT_EQ(form->Spec().Ambient.db, 28);
    form->Action("FileSave")->trigger();
    Specification back;
    back.NewSpecification();
    ReadSpecFile(back, form->Document().refrigLib(), b.toStdString());
    EXPECT_EQ(back.Ambient.db, 28);
}

// Unsaved work is never lost to a stray command: closing its job or the
// window asks; Cancel keeps it, Save keeps it in its file, Discard lets it go.
TEST_F(Document, CloseAndExitAskBeforeDiscardingWork) {
    form->SaveFileChooser() = [&](const QString&) { return dir.path() + "/job.vmi"; };
    form->Action("FileSaveAs")->trigger();
    TypeAndLeave(form->FieldEdit(SpecField::Ambient), "35/24");
    {
        QuestionLog questions(Answer::Cancel);
        form->Action("FileNew")->trigger();  // a job beside it: nothing asked
        EXPECT_TRUE(questions.texts.isEmpty());
        form->Action("FileCloseJob")->trigger();  // the new job, unmodified: closed unasked
        EXPECT_TRUE(questions.texts.isEmpty());
        EXPECT_EQ(form->Jobs().Count(), 1);
        EXPECT_EQ(form->Spec().Ambient.db, 35);
        form->Action("FileCloseJob")->trigger();
        EXPECT_EQ(form->Spec().Ambient.db, 35);
        EXPECT_TRUE(form->UndoStack()->canUndo());
        EXPECT_FALSE(form->close());
        EXPECT_EQ(questions.texts.size(), 2);
        EXPECT_TRUE(questions.texts[0].contains("job.vmi")) << questions.texts[0].toStdString();
    }
    {
        QuestionLog questions(Answer::Save);
        form->Action("FileCloseJob")->trigger();
        EXPECT_EQ(questions.texts.size(), 1);
        EXPECT_EQ(QFileInfo(form->FileName()).fileName(), "Untitled 3") << "the last job gives way to a new one";
        EXPECT_EQ(form->Spec().Ambient.db, 32);
        EXPECT_TRUE(read(dir.path() + "/job.vmi").contains("Temperature=35.00/24.00"));
    }
    QuestionLog none(Answer::Cancel);
    form->Action("FileCloseJob")->trigger();  // nothing unsaved: nothing asked
    EXPECT_TRUE(none.texts.isEmpty());
}

TEST_F(Document, SavingOverAFileChangedOnDiskAsksFirst) {
    const QString f = fileWithAmbient("shared.vmi", "28/19");
    form->OpenFileChooser() = [&](const QString&) { return f; };
    form->Action("FileOpen")->trigger();
    TypeAndLeave(form->FieldEdit(SpecField::BF), "20");
    // Someone else writes the file meanwhile.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    {
        QFile out(f);
        ASSERT_TRUE(out.open(QIODevice::Append));
        out.write("\n[Notes]\nBy=colleague\n");
    }
    const QByteArray theirs = read(f);
    {
        QuestionLog no(Answer::No);
        form->Action("FileSave")->trigger();
        ASSERT_EQ(no.texts.size(), 1);
        EXPECT_TRUE(no.texts[0].contains("changed on disk")) << no.texts[0].toStdString();
        EXPECT_EQ(read(f), theirs);
        EXPECT_TRUE(form->isWindowModified());
    }
    QuestionLog yes(Answer::Yes);
    form->Action("FileSave")->trigger();
    EXPECT_TRUE(read(f).contains("BF=0.200"));
    EXPECT_TRUE(read(f).contains("By=colleague")) << "what the file holds besides stays";
    EXPECT_FALSE(form->isWindowModified());
}

// An entry that changes nothing is no step; undo and redo work from a field
// that has the focus, the field's own typing first.
TEST_F(Document, UndoFromAFieldAndNoEmptySteps) {
    TypeAndLeave(form->FieldEdit(SpecField::BF), "20");
    ASSERT_EQ(form->UndoStack()->count(), 1);
    TypeAndLeave(form->FieldEdit(SpecField::BF), "20");
    TypeAndLeave(form->FieldEdit(SpecField::Ambient), form->FieldEdit(SpecField::Ambient)->text());
    EXPECT_EQ(form->UndoStack()->count(), 1);

    TypeAndLeave(form->FieldEdit(SpecField::Ambient), "33/22");
    ASSERT_EQ(form->UndoStack()->count(), 2);
    form->FieldEdit(SpecField::Ambient)->setFocus();
    QApplication::processEvents();
    QTest::keyClick(form->FieldEdit(SpecField::Ambient), Qt::Key_Z, Qt::ControlModifier);  // no typing pending: the history
    EXPECT_EQ(form->Spec().Ambient.db, 30);
    EXPECT_EQ(form->FieldEdit(SpecField::Ambient)->text(), "30.0/20.0");
    QTest::keyClick(form->FieldEdit(SpecField::Ambient), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(form->Spec().Ambient.db, 33);

    form->FieldEdit(SpecField::Ambient)->selectAll();
    QTest::keyClicks(form->FieldEdit(SpecField::Ambient), "40/25");  // typed, not left
    QTest::keyClick(form->FieldEdit(SpecField::Ambient), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(form->FieldEdit(SpecField::Ambient)->text(), "33.0/22.0") << "the field's own text comes back first";
    EXPECT_EQ(form->Spec().Ambient.db, 33);
    QTest::keyClick(form->FieldEdit(SpecField::Ambient), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(form->Spec().Ambient.db, 30);
}

// A problem of the specification marks its field and stands in the status
// line; mending it clears both. A refused entry says why in a box.
TEST_F(Document, ProblemsAreShownWhereTheUserLooks) {
    MessageLog log;
    TypeAndLeave(form->FieldEdit(SpecField::FreshAir), "50");  // percent
    TypeAndLeave(form->FieldEdit(SpecField::Ambient), "-10/-12");
    EXPECT_TRUE(log.texts.isEmpty());
    EXPECT_TRUE(form->FieldEdit(SpecField::ADP)->property("problem").toBool());
    EXPECT_TRUE(form->FieldEdit(SpecField::ADP)->toolTip().contains("dew point"));
    EXPECT_TRUE(form->StatusText().contains("apparatus dew point")) << form->StatusText().toStdString();
    TypeAndLeave(form->FieldEdit(SpecField::ADP), QString::number(form->Spec().OnCoil.td - 1, 'f', 1));
    EXPECT_FALSE(form->FieldEdit(SpecField::ADP)->property("problem").toBool());
    EXPECT_TRUE(form->StatusText().isEmpty());
    const double bf = form->Spec().BF;
    TypeAndLeave(form->FieldEdit(SpecField::BF), "150");  // 1.5 as a fraction: refused, never clamped to 100 %
    EXPECT_EQ(form->Spec().BF, bf);
    TypeAndLeave(form->FieldEdit(SpecField::OffCoil), "28");
    ASSERT_EQ(log.texts.size(), 2);
    EXPECT_TRUE(log.texts[0].contains("bypass factor")) << log.texts[0].toStdString();
    EXPECT_TRUE(log.texts[0].contains("(150.0 %) must lie from 0.0 to 100.0 %")) << log.texts[0].toStdString();  // as typed, in %
    EXPECT_TRUE(log.texts[1].contains("cannot warm the air")) << log.texts[1].toStdString();
}

// The results panel shows the duties, flows and condensate of the
// specification in the user's units, each with a word on how it is found.
TEST_F(Document, ResultsAtAGlance) {
    const Specification& s = form->Spec();
    ResultsPanel* r = form->findChild<ResultsPanel*>();
    EXPECT_EQ(r->ValueEdit("SensibleDuty")->text().toStdString(), FormatFloat("%0.3f", s.Qs));
    EXPECT_EQ(r->ValueEdit("LatentDuty")->text().toStdString(), FormatFloat("%0.3f", s.Qt - s.Qs));
    EXPECT_EQ(r->ValueEdit("HeatRatio")->text().toStdString(), FormatFloat("%0.3f", *s.SHR));
    EXPECT_EQ(r->ValueEdit("Condensate")->text().toStdString(), FormatFloat("%0.1f", s.CondensateFlow() * 1000));
    EXPECT_FALSE(r->ValueEdit("WaterOut")->isHidden());
    EXPECT_FALSE(r->ValueEdit("Condensate")->toolTip().isEmpty());
    // The duties follow the unit chosen for the total duty.
    form->FieldUnits(SpecField::TotalDuty)->ChooseUnits(2);
    EXPECT_EQ(r->ValueEdit("SensibleDuty")->UnitsValue(), 2);
    // With a refrigerant the suction pressure replaces the water rows.
    ClickCoolantLabel(form.get());
    EXPECT_TRUE(r->ValueEdit("WaterOut")->isHidden());
    EXPECT_FALSE(r->ValueEdit("SuctionPressure")->isHidden());
    // An idle coil has no heat ratio: a dash.
    ClickCoolantLabel(form.get());
    TypeAndLeave(form->FieldEdit(SpecField::BF), "100");
    EXPECT_EQ(r->ValueEdit("HeatRatio")->text(), QString::fromUtf8("—"));
}

// The caption names the program once; every command has its key; the
// display font has the glyphs of the names it shows.
TEST_F(Document, CaptionKeysAndFonts) {
    EXPECT_EQ(form->windowTitle(), "Untitled 1[*] \u2014 " + QString::fromStdString(CaptionText()));
    TypeAndLeave(form->FieldEdit(SpecField::BF), "20");
    EXPECT_TRUE(form->isWindowModified());
    // Ctrl+Y redoes as well as Ctrl+Shift+Z.
    form->Action("EditUndo")->trigger();
    EXPECT_FALSE(form->isWindowModified());
    QTest::keyClick(form.get(), Qt::Key_Y, Qt::ControlModifier);
    EXPECT_TRUE(form->isWindowModified());
    form->Document().SetFileName("/tmp/miami-office.vmi");
    EXPECT_EQ(form->windowTitle(), "miami-office.vmi[*] \u2014 " + QString::fromStdString(CaptionText()));
    const std::pair<QAction*, QKeySequence> keys[] = {
        {form->Action("FileNew"), QKeySequence("Ctrl+N")},          {form->Action("FileOpen"), QKeySequence("Ctrl+O")},
        {form->Action("FileSave"), QKeySequence("Ctrl+S")},         {form->Action("FileSaveAs"), QKeySequence("Ctrl+Shift+S")},
        {form->Action("FileClose"), QKeySequence("Ctrl+Q")},        {form->Action("EditUndo"), QKeySequence("Ctrl+Z")},
        {form->Action("EditRedo"), QKeySequence("Ctrl+Shift+Z")},   {form->Action("HelpContents"), QKeySequence("F1")},
        {form->Action("ZoomIdeal"), QKeySequence("Ctrl+0")},        {form->Action("EditCopy"), QKeySequence("Ctrl+Shift+C")}};
    for (const auto& [action, key] : keys) EXPECT_EQ(action->shortcut(), key) << action->objectName().toStdString();
    for (const QString& text : {QString("Velmora"), QString("Aldermoor Software")})
        EXPECT_TRUE(FontCovers(DisplayFont(29, text), text)) << text.toStdString();
    EXPECT_TRUE(FontCovers(QFont(ChooseFontFamily({"No Such Family 123"}, "Velmora")), "Velmora"));
}
