// The side dialogs as a user drives them from the main window's buttons:
// typed values, the place picker, Accept as one undoable step, Cancel and
// refused results that change nothing, and bad entries.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QListView>
#include <QListWidget>
#include <QPushButton>
#include <QSettings>
#include <QStatusBar>
#include <QUndoStack>
#include <cmath>

#include "dialog_driver.h"
#include "gui/dialogs/alt_barom_form.h"
#include "gui/dialogs/select_location_form.h"
#include "gui/platform/settings_store.h"
#include "gui/app/results_panel.h"
#include "gui/widgets/fmt_edit.h"
#include "gui_test_support.h"
#include "psy/air_state.h"
#include "psy/psychro.h"
#include "refrig/refrig_lib.h"
#include "units/number_text.h"

using namespace velmora;
using namespace velmora::gui;
using namespace velmora::test;

namespace {

// A fixture of its own so these cases report under their own suite name, with everything else
// taken from DialogTest.
class Dialogs : public DialogTest {};

// Database, region, then part of the place's name, and Accept; the place's
// altitude is kept in altitude.
void pickPlace(SelectLocationForm* p, const QString& database, const QString& region, const QString& search,
               double& altitude) {
    // Each choice goes through Choose, which also emits activated, so the picker reacts as it does
    // to a click before the next list is chosen.
    Choose(Child<QComboBox>(p, "databaseBox"), database);
    Choose(Child<QComboBox>(p, "regionBox"), region);
    Child<QLineEdit>(p, "searchEdit")->setText(search);
    QApplication::processEvents();
    // The altitude is read while the picker is still open, after processEvents has let the search
    // text narrow the places down.
    altitude = p->ChosenLocation().Altitude;
    Click(p, "acceptButton");
}

// From the window's barometer button: Find, the place picked, then Accept in
// the barometer dialog; returns what the dialog's status line said.
QString takePlaceThroughBarometer(MainWindow* form, const QString& database, const QString& region,
                                  const QString& search, double& altitude) {
    QString status;
    ModalDriver driver([&](QDialog* d) {
        // The picker opens from inside the barometer dialog, so one driver function sees both
        // dialogs. The picker is told apart by its type and handed to pickPlace. The return ends
        // the call for the picker only, and the barometer dialog's code below does not run for it.
        if (auto* p = qobject_cast<SelectLocationForm*>(d)) return pickPlace(p, database, region, search, altitude);
        // Find shows the picker modally and comes back once the picker is accepted, so the status
        // read next already reflects the picked place.
        Click(d, "findPlaceButton");
        status = StatusOf(d);
        Click(d, "acceptButton");
    });
    Click(form->FieldButton(SpecField::Barometer));
    // Two dialogs are expected: the barometer dialog and the picker it opened.
    EXPECT_EQ(driver.runs, 2);
    return status;
}

// The confirming button is named acceptButton in some calculators and okButton in others; this
// looks for the first name, then the second.
QAbstractButton* acceptButton(QDialog* d) {
    if (auto* b = d->findChild<QAbstractButton*>("acceptButton")) return b;
    return d->findChild<QAbstractButton*>("okButton");
}

}  // namespace

TEST_F(Dialogs, BarometerFollowsTheAltitudeAndAcceptTakesTheEntryBeingTyped) {
    auto form = StartMainForm();
    const double bp = form->Spec().BP;
    QString altitudeShown, pressure, status;
    ModalDriver driver([&](QDialog* d) {
        auto* b = qobject_cast<AltBaromForm*>(d);
        // A dialog of another type ends only this driver function, since ASSERT returns from the
        // lambda; the checks after the click then fail on the empty strings.
        ASSERT_NE(b, nullptr);
        auto* altitudeEdit = Child<FmtEdit>(b, "altitudeEdit");
        altitudeShown = altitudeEdit->text();
        TypeAndLeave(altitudeEdit, "1694");
        pressure = Child<FmtEdit>(b, "pressureEdit")->text();
        status = StatusOf(d);
        TypeOnly(altitudeEdit, "1000");  // still in its field when Accept is pressed
        Click(b, "acceptButton");
    });
    Click(form->FieldButton(SpecField::Barometer));
    ASSERT_EQ(driver.runs, 1);
    // The altitude edit opens at the altitude that matches the specification's pressure, to one
    // decimal.
    EXPECT_EQ(altitudeShown.toStdString(), FormatFloat("%0.1f", Altitude(bp)));
    EXPECT_EQ(pressure.toStdString(), FormatFloat("%0.3f", AtmPressure(1694)));
    // The pressure and status are read after the 1694 entry is committed, and before the pending
    // 1000 is typed.
    EXPECT_EQ(status, "Altitude modified by user");
    // Accept takes the pending entry of 1000, not the 1694 that was committed before it.
    EXPECT_NEAR(form->Spec().BP, AtmPressure(1000), 1e-9);
    EXPECT_EQ(form->FieldEdit(SpecField::Barometer)->text().toStdString(), FormatFloat("%0.3f", AtmPressure(1000)));
}

TEST_F(Dialogs, APlaceWithDesignValuesSetsAmbientAndCoilStatesInOneStep) {
    auto form = StartMainForm();
    const Specification before = form->Spec();
    const int steps = form->UndoStack()->count();
    double altitude = 0;
    // The status names the place followed by its two design temperatures, dry bulb over wet bulb.
    EXPECT_EQ(takePlaceThroughBarometer(form.get(), "USA", "Arizona", "sky harbor", altitude), "Phoenix Sky Harbor Intl Airport: 42.8/21.3 °C");
    const Specification& s = form->Spec();
    EXPECT_NEAR(altitude, 339, 0.5);
    // rfind at position 0 is a starts-with test, so the stored place name may carry more text
    // after the airport's name.
    EXPECT_EQ(s.Site.Place.rfind("Phoenix Sky Harbor Intl Airport", 0), 0u) << s.Site.Place;
    EXPECT_EQ(s.Site.Database, "USA");
    EXPECT_EQ(s.Site.OutdoorSource, PlaceDesignSource(s.Site.Place));
    EXPECT_NEAR(s.BP, AtmPressure(altitude), 1e-9);
    EXPECT_EQ(form->FieldEdit(SpecField::Ambient)->text(), "42.8/21.3");
    // The coil states are those of the new ambient, not of the old one.
    Specification again = s;
    again.CalcOnCoil();
    again.CalcOffCoil();
    EXPECT_NE(s.OnCoil.db, before.OnCoil.db);
    EXPECT_DOUBLE_EQ(s.OnCoil.db, again.OnCoil.db);
    EXPECT_DOUBLE_EQ(s.OffCoil.ha, again.OffCoil.ha);
    EXPECT_EQ(form->FieldEdit(SpecField::OnCoil)->text().toStdString(), FormatDbWb(s.OnCoil, "%0.1f"));
    // The pressure, ambient and coil states all arrive as one undo step, and one undo takes all of
    // them back together.
    ASSERT_EQ(form->UndoStack()->count(), steps + 1);
    form->Action("EditUndo")->trigger();
    EXPECT_EQ(form->Spec().BP, before.BP);
    EXPECT_EQ(form->Spec().Ambient.db, before.Ambient.db);
    EXPECT_EQ(form->Spec().OnCoil.db, before.OnCoil.db);
}

TEST_F(Dialogs, APlaceWithoutDesignValuesGivesOnlyItsAltitude) {
    auto form = StartMainForm();
    const Specification before = form->Spec();
    double altitude = 0;
    EXPECT_EQ(takePlaceThroughBarometer(form.get(), "Europe", "United Kingdom", "heathrow", altitude), "Heathrow: no cooling design temperatures");
    EXPECT_NEAR(form->Spec().BP, AtmPressure(altitude), 1e-9);
    // A place without design values leaves the ambient field showing what it showed before.
    EXPECT_EQ(form->FieldEdit(SpecField::Ambient)->text().toStdString(), FormatDbWb(before.Ambient, "%0.1f"));
    EXPECT_TRUE(form->StatusText().contains("only its altitude was taken")) << form->StatusText().toStdString();
}

TEST_F(Dialogs, EditingThePressureAfterAPlaceTakesOnlyThePressure) {
    auto form = StartMainForm();
    const Specification before = form->Spec();
    QString status;
    double altitude = 0;
    ModalDriver driver([&](QDialog* d) {
        if (auto* p = qobject_cast<SelectLocationForm*>(d)) return pickPlace(p, "USA", "Arizona", "sky harbor", altitude);
        auto* b = static_cast<AltBaromForm*>(d);
        Click(b, "findPlaceButton");
        // After the picker closes, the barometer dialog is made active again before typing into
        // it, since the offscreen platform does not do this itself.
        Activate(d);
        TypeAndLeave(Child<FmtEdit>(b, "pressureEdit"), "95");
        status = StatusOf(d);
        Click(b, "acceptButton");
    });
    Click(form->FieldButton(SpecField::Barometer));
    // The typed pressure replaces the place's pressure exactly, and the place's design ambient is
    // not taken, so the ambient stays where it was.
    EXPECT_EQ(status, "Pressure modified by user");
    EXPECT_DOUBLE_EQ(form->Spec().BP, 95);
    EXPECT_NEAR(form->Spec().Ambient.db, before.Ambient.db, 1e-9);
}

TEST_F(Dialogs, CancelChangesNothingAndTheLastPlaceIsOfferedAgain) {
    auto form = StartMainForm();
    const Specification before = form->Spec();
    const int steps = form->UndoStack()->count();
    QString offered, offeredDatabase;
    // Chooses which path the driver takes: false for the first opening from the window, true for
    // the second.
    bool reopened = false;
    ModalDriver driver([&](QDialog* d) {
        if (auto* p = qobject_cast<SelectLocationForm*>(d)) {
            double altitude;
            if (!reopened) return pickPlace(p, "Europe", "United Kingdom", "heathrow", altitude);
            // On the second opening the picker's current row and database are recorded as what it
            // offers, and then it is cancelled.
            offered = Child<QListView>(p, "placeList")->currentIndex().data().toString();
            offeredDatabase = Child<QComboBox>(p, "databaseBox")->currentText();
            return Click(p, "cancelButton");
        }
        auto* b = static_cast<AltBaromForm*>(d);
        // The second opening only looks at the picker and then cancels the barometer dialog.
        if (reopened) {
            Click(b, "findPlaceButton");
            return Click(b, "cancelButton");
        }
        // The first opening types an altitude and accepts a place in the picker, yet cancels the
        // barometer dialog, so none of it may reach the specification.
        TypeAndLeave(Child<FmtEdit>(b, "altitudeEdit"), "1694");
        Click(b, "findPlaceButton");
        Click(b, "cancelButton");
    });
    Click(form->FieldButton(SpecField::Barometer));
    EXPECT_TRUE(form->Spec() == before);
    EXPECT_EQ(form->UndoStack()->count(), steps);
    // The place accepted in the picker is kept in the common settings even though the barometer
    // dialog around it was cancelled.
    EXPECT_EQ(OpenCommonSettings()->value("Barometer/LastLocation").toString(), "Heathrow, United Kingdom");
    reopened = true;
    Click(form->FieldButton(SpecField::Barometer));
    // Four runs in all: the barometer dialog and its picker, on each of the two openings.
    EXPECT_EQ(driver.runs, 4);
    EXPECT_EQ(offered, "Heathrow");
    EXPECT_EQ(offeredDatabase, "Europe");
    EXPECT_TRUE(form->Spec() == before);
}

// One main path of each calculator: a value typed and Accept pressed at
// once is one step on the specification, which one undo takes back.
TEST_F(Dialogs, EachCalculatorAcceptsAsOneUndoableStep) {
    struct Case {
        const char* name;
        SpecField button;
        bool refrigerant;
        const char* edit;
        const char* typed;
        // Points at the field of Specification to check. The expected value is computed from the
        // specification as it was before the dialog opened.
        double Specification::*value;
        std::function<double(const Specification&)> expected;
    };
    // The airflow is expected to be the starting airflow times 3/2.5, so 10 would become 12. The
    // water duty is flow × cpw × (Two − Twi): with a 5 K rise that is 25 × cpw. The refrigerant
    // case sets Twi to the typed 3.
    const Case cases[] = {
        {"duty", SpecField::TotalDuty, false, "totalDutyEdit", "180", &Specification::Qt,
         [](const Specification&) { return 180.0; }},
        {"airflow", SpecField::AirFlow, false, "velocityEdit", "3", &Specification::Qai,
         [](const Specification& s) { return s.Qai * 3 / 2.5; }},
        {"water", SpecField::WaterIn, false, "waterFlowEdit", "5", &Specification::Qt,
         [](const Specification& s) { return 5 * s.cpw * (s.Two - s.Twi); }},
        {"refrigerant", SpecField::WaterIn, true, "temperatureEdit", "3", &Specification::Twi,
         [](const Specification&) { return 3.0; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto form = StartMainForm();
        if (c.refrigerant) ClickCoolantLabel(form.get());
        const Specification before = form->Spec();
        const int steps = form->UndoStack()->count();
        ModalDriver driver([&](QDialog* d) {
            auto* e = d->findChild<QLineEdit*>(c.edit);
            ASSERT_NE(e, nullptr);
            // The entry is left pending, so Accept must take it itself.
            TypeOnly(e, c.typed);
            QTest::mouseClick(acceptButton(d), Qt::LeftButton);
        });
        Click(form->FieldButton(c.button));
        ASSERT_EQ(driver.runs, 1);
        EXPECT_NEAR(form->Spec().*c.value, c.expected(before), 1e-9);
        ASSERT_EQ(form->UndoStack()->count(), steps + 1);
        form->Action("EditUndo")->trigger();
        // After one undo the whole specification must compare equal to the one from before the
        // dialog, not only the field that was checked.
        EXPECT_TRUE(form->Spec() == before);
    }
}

TEST_F(Dialogs, ARefrigerantNotAcceptedLeavesTheLibraryOnTheSpecification) {
    auto form = StartMainForm();
    ClickCoolantLabel(form.get());
    const Specification before = form->Spec();
    const int steps = form->UndoStack()->count();
    ModalDriver driver([&](QDialog* d) {
        auto* list = d->findChild<QListWidget*>("refrigerantList");
        const QListWidgetItem* r134a = list->findItems("R134a", Qt::MatchExactly).value(0);
        ASSERT_NE(r134a, nullptr);
        // A real click inside the list's viewport, on the centre of the item's rectangle, so the
        // choice goes through the list's own mouse handling.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(r134a).center());
        EXPECT_EQ(list->currentItem(), r134a);
        TypeOnly(d->findChild<QLineEdit*>("temperatureEdit"), "3");
        QTest::mouseClick(d->findChild<QPushButton*>("cancelButton"), Qt::LeftButton);
    });
    Click(form->FieldButton(SpecField::WaterIn));
    ASSERT_EQ(driver.runs, 1);
    EXPECT_TRUE(form->Spec() == before);
    EXPECT_EQ(form->UndoStack()->count(), steps);
    // The results stay on the specification's refrigerant.
    const double r22 = form->Document().refrigLib().Fluid(before.Refrigerant).SatPressure(before.Twi);
    EXPECT_EQ(form->findChild<ResultsPanel*>()->ValueEdit("SuctionPressure")->text().toStdString(), FormatFloat("%0.3f", r22));
}

// A change of refrigerant is one step on the specification; its undo brings
// back the earlier refrigerant's suction pressure, and redo the new one's.
TEST_F(Dialogs, UndoOfARefrigerantShowsTheEarlierSuctionPressure) {
    auto form = StartMainForm();
    ClickCoolantLabel(form.get());
    const Specification before = form->Spec();
    const RefrigLib& lib = form->Document().refrigLib();
    // The same results edit is kept and read again after the accept, the undo and the redo.
    const FmtEdit* suction = form->findChild<ResultsPanel*>()->ValueEdit("SuctionPressure");
    auto pressureOf = [&](const char* name) {
        return FormatFloat("%0.3f", lib.Fluid(name).SatPressure(before.Twi));
    };
    // The comparisons below rely on the start-up specification's refrigerant being R22.
    ASSERT_EQ(before.Refrigerant, "R22");
    EXPECT_EQ(suction->text().toStdString(), pressureOf("R22"));
    ModalDriver driver([&](QDialog* d) {
        auto* list = d->findChild<QListWidget*>("refrigerantList");
        list->setCurrentItem(list->findItems("R410A", Qt::MatchExactly).value(0));
        QTest::mouseClick(acceptButton(d), Qt::LeftButton);
    });
    // The step count is taken just before the dialog opens, after the coolant label's click.
    const int steps = form->UndoStack()->count();
    Click(form->FieldButton(SpecField::WaterIn));
    ASSERT_EQ(driver.runs, 1);
    ASSERT_EQ(form->UndoStack()->count(), steps + 1);
    EXPECT_EQ(form->Spec().Refrigerant, "R410A");
    EXPECT_EQ(suction->text().toStdString(), pressureOf("R410A"));
    form->Action("EditUndo")->trigger();
    EXPECT_TRUE(form->Spec() == before);
    EXPECT_EQ(suction->text().toStdString(), pressureOf("R22"));
    form->Action("EditRedo")->trigger();
    EXPECT_EQ(suction->text().toStdString(), pressureOf("R410A"));
}

TEST_F(Dialogs, APlaceTooHighForTheSpecificationIsRefusedWithTheDialogOpen) {
    auto form = StartMainForm();
    const Specification before = form->Spec();
    bool stayedOpen = false;
    ModalDriver driver([&](QDialog* d) {
        double altitude;
        if (auto* p = qobject_cast<SelectLocationForm*>(d)) return pickPlace(p, "Asia", "China", "baingoin", altitude);
        auto* b = static_cast<AltBaromForm*>(d);
        Click(b, "findPlaceButton");
        // Accept with a place too high for the allowed pressures is refused: the dialog is still
        // visible after the click, and the test then cancels it.
        Click(b, "acceptButton");
        stayedOpen = b->isVisible();
        Click(b, "cancelButton");
    });
    Click(form->FieldButton(SpecField::Barometer));
    EXPECT_TRUE(stayedOpen);
    ASSERT_EQ(log.texts.size(), 1);
    EXPECT_TRUE(log.texts[0].contains("must lie from 60 to 130 kPa")) << log.texts[0].toStdString();
    // The expected message is cleared so that TearDown's check for unexpected messages passes.
    log.texts.clear();
    EXPECT_TRUE(form->Spec() == before);
}

// A result the specification refuses gives one error box and changes nothing.
TEST_F(Dialogs, RefusedResultsChangeNothing) {
    struct Case {
        const char* name;
        SpecField button;
        const char* edit;
        const char* typed;
        const char* message;
    };
    // Each typed value is too large for the specification to accept, and each case names a part of
    // the error text it expects.
    const Case cases[] = {
        {"duty", SpecField::TotalDuty, "totalDutyEdit", "1000", "beyond saturation"},
        {"airflow", SpecField::AirFlow, "inletFlowEdit", "100000", "to 1000 m³/s"},
        {"water", SpecField::WaterIn, "waterFlowEdit", "10000", "airflow the water's duty needs"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto form = StartMainForm();
        const Specification before = form->Spec();
        const int steps = form->UndoStack()->count();
        // Both lists are cleared for each case, so the single message counted is that case's own.
        log.texts.clear();
        log.kinds.clear();
        bool stayedOpen = false;
        ModalDriver driver([&](QDialog* d) {
            TypeOnly(d->findChild<QLineEdit*>(c.edit), c.typed);
            QTest::mouseClick(acceptButton(d), Qt::LeftButton);
            stayedOpen = d->isVisible();  // with the entries, to be corrected or cancelled
        });
        Click(form->FieldButton(c.button));
        EXPECT_TRUE(stayedOpen);
        ASSERT_EQ(log.texts.size(), 1);
        EXPECT_EQ(log.kinds[0], MessageKind::Error);
        EXPECT_TRUE(log.texts[0].contains(c.message)) << log.texts[0].toStdString();
        EXPECT_TRUE(form->Spec() == before);
        EXPECT_EQ(form->UndoStack()->count(), steps);
    }
    // Clears the expected errors so that TearDown's check of the log passes.
    log.texts.clear();
}

// No entry, however bad, leaves a dialog showing something that is not a
// finite number, and Cancel then changes nothing.
TEST_F(Dialogs, BadEntriesLeaveEveryFieldANumber) {
    struct Case {
        const char* name;
        SpecField button;
        bool refrigerant;
    };
    const Case cases[] = {{"barometer", SpecField::Barometer, false},
                          {"duty", SpecField::TotalDuty, false},
                          {"airflow", SpecField::AirFlow, false},
                          {"water", SpecField::WaterIn, false},
                          {"refrigerant", SpecField::WaterIn, true}};
    // One window serves all the cases. Each case takes its own "before", and the coolant label is
    // clicked only for the refrigerant case, which comes last.
    auto form = StartMainForm();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.refrigerant) ClickCoolantLabel(form.get());
        const Specification before = form->Spec();
        ModalDriver driver([&](QDialog* d) {
            for (FmtEdit* e : d->findChildren<FmtEdit*>()) {
                // The bad entries are an empty field, a non-number, a half pair, values of huge
                // magnitude either way, and zero.
                for (const char* text : {"", "abc", "25/", "1e308", "-1e308", "0"}) {
                    TypeAndLeave(e, text);
                    for (FmtEdit* shown : d->findChildren<FmtEdit*>()) {
                        const QVariant v = shown->Value();
                        // After each entry every edit of the dialog, not only the one typed into,
                        // must still hold a double.
                        ASSERT_EQ(v.typeId(), QMetaType::Double) << shown->objectName().toStdString() << " after "
                                                                 << text << " in " << e->objectName().toStdString();
                        EXPECT_TRUE(std::isfinite(v.toDouble()));
                    }
                    // The entry itself within its edit's range (with the 0.5 % allowance and
                    // the rounding to the decimals shown). Values that follow from it are the
                    // calculator's: an altitude of 120 kPa lies below the altitude edit's range.
                    if (e->RangeLo() < e->RangeHi()) {
                        // With a range from 60 to 130 and three decimals, the entry must lie from
                        // 60 − 0.3 − 0.001 = 59.699 to 130 + 0.65 + 0.001 = 130.651.
                        const double v = e->Value().toDouble(), step = std::pow(10.0, -e->Decimals());
                        EXPECT_GE(v, e->RangeLo() - 0.005 * std::fabs(e->RangeLo()) - step) << text;
                        EXPECT_LE(v, e->RangeHi() + 0.005 * std::fabs(e->RangeHi()) + step) << text;
                    }
                }
            }
            // The dialog is closed without accepting, so the specification must compare equal to
            // "before".
            d->reject();
        });
        Click(form->FieldButton(c.button));
        EXPECT_EQ(driver.runs, 1);
        EXPECT_TRUE(form->Spec() == before);
    }
    // Only the entries that are no number at all are told, each in its field's words.
    for (MessageKind k : log.kinds) EXPECT_EQ(k, MessageKind::Error);
    // The empty Water Flow entry must be reported in exactly these words.
    EXPECT_TRUE(log.texts.contains("The Water Flow field is empty: type a value in it...")) << log.texts.join("\n").toStdString();
    // Clears the expected errors so that TearDown's check of the log passes.
    log.texts.clear();
}
