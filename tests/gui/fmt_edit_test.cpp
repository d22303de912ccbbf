// The formatted edit with units, driven by real key clicks and focus changes.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QListWidget>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include "gui/widgets/fmt_edit.h"
#include "gui/widgets/units_form.h"
#include "child_widgets.h"
#include "gui_test_support.h"

using namespace velmora;
using namespace velmora::gui;
using velmora::test::Child;

namespace {

class CountingEdit : public FmtEdit {
public:
    using FmtEdit::FmtEdit;
    int beeps = 0;
    // Counts each beep instead of sounding it, so the tests can check how many refusals there
    // were.
    void SignalError() override { ++beeps; }
};

// A dialog holding the edit under test and a second edit to move to.
struct Host {
    QDialog dialog;
    CountingEdit* edit;
    FmtEdit* other;
    FmtEditLabel* label;
    // The edit comes first, with the label and a second edit after it; the focus starts on the
    // edit.
    Host() {
        auto* l = new QVBoxLayout(&dialog);
        edit = new CountingEdit(&dialog);
        other = new FmtEdit(&dialog);
        label = new FmtEditLabel(&dialog);
        l->addWidget(edit);
        l->addWidget(label);
        l->addWidget(other);
        dialog.show();
        dialog.activateWindow();
        QApplication::setActiveWindow(&dialog);
        (void)QTest::qWaitForWindowExposed(&dialog);
        edit->setFocus();
        QApplication::processEvents();
    }
    // Selects everything first so that the typed text replaces the field's text instead of being
    // inserted into it.
    void type(const QString& s) {
        edit->setFocus();
        QApplication::processEvents();
        edit->selectAll();
        QTest::keyClicks(edit, s);
    }
    void enter() { QTest::keyClick(edit, Qt::Key_Return); QApplication::processEvents(); }
    // A Tab focus change makes the edit leave the way a user would; two rounds of events run, so
    // events queued while the first round runs are also handled before the checks.
    void leave() {
        other->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        QApplication::processEvents();
    }
};

// The limits 60 and 130 are in kPa, the unit shown first, as the label reads "kPa".
void barometer(CountingEdit* e, FmtEditLabel* label) {
    e->SetFormatType(ft_Fixed);
    e->SetFormatStr("%0.3f");
    e->setText("101.325");
    e->SetUnitsType(utPressureBar);
    e->SetUnitsLabel(label);
    e->SetRange(60, 130);
}

}  // namespace

// A value outside the range is refused, never moved to the limit: the field
// beeps, takes back the value it held, keeps the focus, says why, and does
// not commit.
TEST(FmtEdit, OutOfRangeIsRefusedNotClamped) {
    Host h;
    barometer(h.edit, h.label);
    h.edit->setProperty("caption", "Barometer");
    h.leave();  // entering again takes the value as the one to come back to
    EXPECT_EQ(h.label->text(), "kPa");
    // Counts commits: a refused entry adds none.
    QSignalSpy exits(h.edit, &CustomEdit::exited);
    h.type("140");
    h.enter();
    EXPECT_EQ(h.edit->text(), "101.325");
    EXPECT_EQ(h.edit->beeps, 1);
    EXPECT_TRUE(h.edit->hasFocus());
    EXPECT_TRUE(h.edit->RefusalText().contains("Barometer")) << h.edit->RefusalText().toStdString();
    EXPECT_TRUE(h.edit->RefusalText().contains("60 to 130 kPa")) << h.edit->RefusalText().toStdString();
    h.type("130.5");
    h.enter();
    EXPECT_EQ(h.edit->text(), "101.325");  // no tolerance beyond the limit
    EXPECT_EQ(h.edit->beeps, 2);
    // Leaving the field with a value out of range is refused as Return is: the focus stays in the
    // edit.
    h.type("20");
    h.leave();
    EXPECT_EQ(h.edit->text(), "101.325");
    EXPECT_EQ(exits.count(), 0);  // nothing is committed
    EXPECT_TRUE(h.edit->hasFocus());
    // The limit itself is inside the range: 130 is taken and formatted with three decimals.
    h.type("130");
    h.leave();
    EXPECT_EQ(h.edit->text(), "130.000");
    EXPECT_EQ(exits.count(), 1);
}

TEST(FmtEdit, RangeFollowsTheDisplayUnit) {
    Host h;
    barometer(h.edit, h.label);
    // 101.325 kPa shows as 14.6959 Psi.
    h.edit->SetUnitsValue(1);  // Psi
    EXPECT_EQ(h.label->text(), "Psi");
    EXPECT_EQ(h.edit->text(), "14.6959");
    h.leave();
    // 20 Psi is about 137.9 kPa, above 130, and refused; 9 Psi is about 62.05 kPa, within 60 to
    // 130, and taken with one beep in all.
    h.type("20");
    h.enter();
    EXPECT_EQ(h.edit->text(), "14.6959");  // above 130 kPa: refused
    h.type("9");
    h.enter();
    EXPECT_EQ(h.edit->text(), "9.0000");
    EXPECT_NEAR(h.edit->Value().toDouble(), 62.05, 0.01);
    EXPECT_EQ(h.edit->beeps, 1);
}

TEST(FmtEdit, KeysFollowTheFormatKind) {
    Host h;
    h.edit->SetFormatStr("%0.3f");
    // The letter is dropped with a beep and the rest stays: "1x3" becomes "13".
    h.type("1x3");
    EXPECT_EQ(h.edit->text(), "13");
    EXPECT_EQ(h.edit->beeps, 1);
    EXPECT_TRUE(h.edit->Modified());
    h.type("1E+2");  // every real number may carry an exponent
    EXPECT_EQ(h.edit->text(), "1E+2");
    h.enter();
    EXPECT_EQ(h.edit->text(), "100.000");

    h.edit->SetFormatStr("%0.4g");
    h.type("1e3");
    EXPECT_EQ(h.edit->text(), "1e3");
    h.enter();
    EXPECT_EQ(h.edit->text(), "1000");

    h.edit->SetFormatStr("%0.1f/%0.1f");
    h.type("25/1x7");
    EXPECT_EQ(h.edit->text(), "25/17");
    // With an integer format the point is dropped: "-4.5" becomes "-45".
    h.edit->SetFormatStr("%d");
    h.type("-4.5");
    EXPECT_EQ(h.edit->text(), "-45");
}

TEST(FmtEdit, EscapeRestoresOrReachesTheDialog) {
    Host h;
    h.edit->SetFormatStr("%0.1f");
    h.edit->setText("25.0");
    // Leaving the field makes 25.0 the value Escape restores.
    h.leave();
    h.edit->setFocus();
    QApplication::processEvents();
    h.edit->selectAll();
    QTest::keyClicks(h.edit, "99");
    QTest::keyClick(h.edit, Qt::Key_Escape);
    EXPECT_EQ(h.edit->text(), "25.0");
    EXPECT_FALSE(h.edit->Modified());
    EXPECT_TRUE(h.dialog.isVisible());
    QTest::keyClick(h.edit, Qt::Key_Escape);  // nothing to restore: the dialog closes
    QApplication::processEvents();
    EXPECT_FALSE(h.dialog.isVisible());
    EXPECT_EQ(h.dialog.result(), QDialog::Rejected);
}

TEST(FmtEdit, BackspaceDeletesBeforeTheCaret) {
    Host h;
    h.edit->SetFormatStr("%d");
    h.edit->setText("12345");
    h.edit->setFocus();
    h.edit->setCursorPosition(3);
    // With the caret after "123", Backspace removes the "3" and moves the caret from 3 to 2; at
    // position 0 it changes nothing.
    QTest::keyClick(h.edit, Qt::Key_Backspace);
    EXPECT_EQ(h.edit->text(), "1245");
    EXPECT_EQ(h.edit->cursorPosition(), 2);
    EXPECT_TRUE(h.edit->Modified());
    h.edit->setCursorPosition(0);
    QTest::keyClick(h.edit, Qt::Key_Backspace);
    EXPECT_EQ(h.edit->text(), "1245");
}

TEST(FmtEdit, PairFieldsConvertEachHalf) {
    Host h;
    h.edit->SetFormatStr("%0.1f/%0.1f");
    h.edit->setText("25.0/17.0");
    h.edit->SetUnitsType(utTemperature);
    h.edit->SetUnitsLabel(h.label);
    EXPECT_EQ(h.edit->Value().toString(), "25.0/17.0");
    // In K each half gets 273.15 added (25 gives 298.15, 17 gives 290.15), while the value stays
    // in °C with two decimals.
    h.edit->SetUnitsValue(2);  // K
    EXPECT_EQ(h.edit->text(), "298.15/290.15");
    EXPECT_EQ(h.edit->Value().toString(), "25.00/17.00");
    // In °F, 25 °C is 25 × 9/5 + 32 = 77.0 and 17 °C is 62.6.
    h.edit->SetUnitsValue(1);  // °F
    EXPECT_EQ(h.edit->text(), "77.0/62.6");
    EXPECT_EQ(h.label->text(), "°F");
    // A single number is kept and reads back alone.
    h.edit->SetUnitsValue(0);
    h.type("25");
    h.enter();
    EXPECT_EQ(h.edit->text(), "25.0");
    EXPECT_EQ(h.edit->Value().toString(), "25");
    // Setting a text without "/" writes 0 as the second half.
    h.edit->SetUnitsValue(1);
    // The text is taken in the base unit: 20 °C shows as 68.0 °F, and the missing second half as 0
    // °C, that is 32.0 °F.
    h.edit->SetValue(QString("20"));
    EXPECT_EQ(h.edit->text(), "68.0/32.0");
}

TEST(FmtEdit, ValueInTheBaseUnit) {
    Host h;
    barometer(h.edit, h.label);
    h.edit->SetUnitsValue(2);  // Bar
    h.edit->SetValue(101.325);
    EXPECT_EQ(h.edit->text(), "1.01325");
    EXPECT_NEAR(h.edit->Value().toDouble(), 101.325, 1e-9);
    // The value reads back text that is not a number unchanged; setting such a text leaves the
    // field empty.
    h.edit->setText("abc");
    EXPECT_EQ(h.edit->Value().toString(), "abc");  // the caller's conversion fails on it
    h.edit->SetValue(QString("not a number"));
    EXPECT_EQ(h.edit->text(), "");
}

TEST(FmtEdit, SharedLabelChangesEveryEditInLinkOrder) {
    Host h;
    FmtEditLabel label;
    FmtEdit a, b;
    for (FmtEdit* e : {&a, &b}) {
        e->SetFormatStr("%0.1f/%0.1f");
        e->setText("25.0/17.0");
        e->SetUnitsType(utTemperature);
        e->SetUnitsLabel(&label);
    }
    QStringList order;
    QObject::connect(&a, &CustomEdit::unitsEdited, [&] { order << "a"; });
    QObject::connect(&b, &CustomEdit::unitsEdited, [&] { order << "b"; });
    // One choice on the shared label converts both edits, and their signals come in the order they
    // were linked to it.
    label.ChooseUnits(1);
    EXPECT_EQ(a.text(), "77.0/62.6");
    EXPECT_EQ(b.text(), "77.0/62.6");
    EXPECT_EQ(order, (QStringList{"a", "b"}));
    EXPECT_EQ(label.text(), "°F");
    // Unlinking an edit removes it from the label's list, leaving only the other one.
    b.SetUnitsLabel(nullptr);
    EXPECT_EQ(label.Edits().size(), 1);
}

TEST(FmtEdit, UnitsPopupListsTheUnitsAndReturnsTheHighlighted) {
    Host h;
    barometer(h.edit, h.label);
    int chosen = -2;
    // The popup is modal, so its checks and key clicks run from a zero-delay timer inside its
    // event loop; a failed ASSERT there leaves only the lambda.
    QTimer::singleShot(0, [&] {
        auto* form = qobject_cast<UnitsForm*>(QApplication::activeModalWidget());
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(Child<QListWidget>(form, "unitsList")->count(), 7);  // psia last
        EXPECT_EQ(Child<QListWidget>(form, "unitsList")->item(4)->text(), "InchHg");
        EXPECT_EQ(Child<QListWidget>(form, "unitsList")->currentRow(), 0);
        QTest::keyClick(Child<QListWidget>(form, "unitsList"), Qt::Key_Down);
        QTest::keyClick(Child<QListWidget>(form, "unitsList"), Qt::Key_Down);
        // Two presses of Down from row 0 highlight row 2, Bar, and Escape still returns that row.
        QTest::keyClick(Child<QListWidget>(form, "unitsList"), Qt::Key_Escape);  // no cancel: the highlighted one counts
    });
    chosen = h.label->PopupUnits();
    EXPECT_EQ(chosen, 2);
    // PopupUnits only returns the index; ChooseUnits applies it, converting 101.325 kPa to 1.01325
    // Bar.
    h.label->ChooseUnits(chosen);
    EXPECT_EQ(h.label->text(), "Bar");
    EXPECT_EQ(h.edit->text(), "1.01325");
}
