// The main window's four air-state buttons: the tool opens on the field's
// state, an accepted state is one step through the field's own edit (so the
// same rules refuse an impossible one), Cancel changes nothing.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QToolButton>
#include <QUndoStack>

#include "grid_keys.h"
#include "gui/app/air_state_buttons.h"
#include "gui/tools/air_state_box.h"
#include "gui/tools/air_state_dlg.h"
#include "gui/widgets/fmt_edit.h"
#include "gui_test_support.h"
#include "psy/air_state_rows.h"

using namespace velmora;
using namespace velmora::gui;
using namespace velmora::test;

namespace {

class AirStateButtonsTest : public MainFormTest {
protected:
    // Presses the field's button; body drives the tool, then accepts or not.
    void press(QToolButton* button, const std::function<void(AirStateBox*)>& body, bool accept) {
        form->findChild<AirStateDlg*>("AirStateDlg")->OnBoxShown = [&](AirConBox* b) {
            auto* box = static_cast<AirStateBox*>(b);
            QApplication::setActiveWindow(box);
            QApplication::processEvents();
            body(box);
            if (!box->isVisible()) return;
            box->findChild<QAction*>(accept ? "acceptAction" : "cancelAction")->trigger();
        };
        button->click();
        QApplication::setActiveWindow(form.get());  // as the desktop gives the window back
        QApplication::processEvents();
    }
};

}  // namespace

TEST_F(AirStateButtonsTest, AcceptedStatesAreStepsThroughTheFieldsRules) {
    MessageLog log;
    struct Case {
        SpecField field;
        const char* rh;  // typed into the tool's relative humidity row, %
    };
    const Case cases[] = {{SpecField::Ambient, "30"},
                          {SpecField::SetPoint, "45"},
                          {SpecField::OnCoil, "50"},
                          {SpecField::OffCoil, "95"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(SpecFieldKey(c.field));
        ASSERT_TRUE(form->FieldButton(c.field)->isEnabled());
        const int steps = form->UndoStack()->count();
        double shownDb = 0;
        press(form->FieldButton(c.field), [&](AirStateBox* box) {
            shownDb = box->Point()->State.db;  // the tool opens on the field's state
            TypeIntoRow(box->findChild<EntryGrid*>("grid"), rowRelHumidity, c.rh, Qt::Key_Tab);
        }, true);
        EXPECT_EQ(form->UndoStack()->count(), steps + 1);
        EXPECT_EQ(form->UndoStack()->undoText().toStdString(), SpecFieldCaption(c.field));
        EXPECT_NEAR(shownDb, form->FieldEdit(c.field)->Value().toString().section('/', 0, 0).toDouble(), 0.05);
    }
    EXPECT_TRUE(log.texts.isEmpty());
    EXPECT_FALSE(form->Spec().AirflowHeld);  // the off-coil state was set last

    // At another pressure the tool opens on the field's state at that pressure.
    TypeAndLeave(form->FieldEdit(SpecField::Barometer), "90");
    press(form->FieldButton(SpecField::SetPoint), [&](AirStateBox* box) {
        EXPECT_DOUBLE_EQ(box->Point()->State.pa, 90);
        EXPECT_NEAR(box->Point()->State.db, form->Spec().SetPoint.db, 1e-4);
        EXPECT_EQ(box->Point()->ItemName, "SetPoint");
    }, false);

    // Cancel changes nothing.
    const Specification before = form->Spec();
    press(form->FieldButton(SpecField::Ambient), [&](AirStateBox* box) { TypeIntoRow(box->findChild<EntryGrid*>("grid"), rowRelHumidity, "80", Qt::Key_Tab); },
          false);
    EXPECT_TRUE(form->Spec() == before);

    // A state the coil cannot make is refused like a typed one.
    press(form->FieldButton(SpecField::OffCoil), [&](AirStateBox* box) {
        TypeIntoRow(box->findChild<EntryGrid*>("grid"), rowDryBulb, "40", Qt::Key_Tab);
        TypeIntoRow(box->findChild<EntryGrid*>("grid"), rowRelHumidity, "50", Qt::Key_Tab);
        EXPECT_EQ(box->StatusText(), "Ready...");
    }, true);
    ASSERT_EQ(log.texts.size(), 1);
    EXPECT_TRUE(log.texts[0].contains("cannot warm the air")) << log.texts[0].toStdString();
    EXPECT_TRUE(form->Spec() == before);
    form->Action("EditUndo")->trigger();
    EXPECT_FALSE(form->Spec() == before);  // the last step taken, the off coil at 95 %, is undone
}
