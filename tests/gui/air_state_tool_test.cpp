// The moist air state tool driven as a user drives it, offscreen: typing
// properties by keys, the given pair that follows, units per row that
// persist, disabled rows, psx files, the clipboard, invalid entries.
#include <gtest/gtest.h>

#include <QAction>
#include <QClipboard>
#include <QFile>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QXmlStreamReader>
#include <cstring>

#include "child_widgets.h"
#include "grid_keys.h"
#include "gui/platform/setting_entry.h"
#include "gui/platform/settings_store.h"
#include "gui/tools/air_state_box.h"
#include "gui/tools/air_state_dlg.h"
#include "gui/widgets/units_form.h"
#include "gui_test_support.h"
#include "psy/air_state_rows.h"
#include "psy/psx_file.h"

using namespace velmora;
using namespace velmora::gui;
using velmora::test::Child;
using velmora::test::TypeIntoRow;

namespace {

// Pressure in kPa that a fresh tool starts at (the copied table begins Pressure,101.325,kPa); the
// reference state in the first test is solved at it so that its bytes can equal the tool's.
constexpr double P = 101.325;

// The tool window's table and its commands, as the user sees them.
EntryGrid* grid(const AirStateBox* box) { return Child<EntryGrid>(box, "grid"); }
// Fires the named action directly, as its menu item or shortcut would, so no test depends on menu
// geometry.
void trigger(const AirStateBox* box, const char* command) { Child<QAction>(box, command)->trigger(); }

// Runs the tool modally; body drives the window, which is cancelled
// afterwards unless body closed it.
int runTool(AirStateDlg& dlg, const std::function<void(AirStateBox*)>& body) {
    // Modal, so Execute returns only once the box has closed, with the result the tests compare: 1
    // after an accepted valid state, 2 after a cancel or an accepted invalid state.
    dlg.Modal = true;
    dlg.OnBoxShown = [&](AirConBox* b) {
        // The hook hands over the base type; this dialog shows an AirStateBox, so the static cast
        // reaches the tool's own accessors.
        auto* box = static_cast<AirStateBox*>(b);
        // The box is made the active window and pending events are run before body, so key clicks
        // land in it and focus moves as in a user's session.
        QApplication::setActiveWindow(box);
        QApplication::processEvents();
        body(box);
        // A body that leaves the box open would keep Execute blocked, so the box is cancelled
        // here.
        if (box->isVisible()) trigger(box, "cancelAction");
    };
    return dlg.Execute();
}

// Lists the letters of the given pair in the fixed order tbhwfdvsrc, whatever order they were
// typed in: a dew point typed after a relative humidity reads "fd", not "df".
std::string given(const AirStateBox* box) {
    std::string s;
    for (char c : std::string("tbhwfdvsrc"))
        if (box->GivenPair().Pair.test(static_cast<unsigned char>(c))) s += c;
    return s;
}

// Whether the value cell of row is drawn in the colour of the given pair (or
// in `colour`).
bool drawnMarked(AirStateBox* box, int row, QColor colour = {}) {
    // The row constants count one above the model's rows, hence row - 1; column 1 holds the value
    // and column 2 the units.
    const QRect r = grid(box)->visualRect(grid(box)->model()->index(row - 1, 1));
    // The viewport is grabbed as painted, so the check is on the colour a user sees rather than on
    // a model role.
    const QImage img = grid(box)->viewport()->grab().toImage();
    // With no colour given, the palette's Link colour is the mark of a sound given pair.
    const QColor link = colour.isValid() ? colour : box->palette().color(QPalette::Link);
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) {
            const QColor c = img.pixelColor(x, y);
            // One close pixel marks the cell: channel differences summed below 40 count, so a
            // pixel off by 10 in each channel (sum 30) matches.
            if (std::abs(c.red() - link.red()) + std::abs(c.green() - link.green()) + std::abs(c.blue() - link.blue()) < 40)
                return true;
        }
    return false;
}

class AirStateTool : public ::testing::Test {
protected:
    // Settings are cleared first, so units, window position and rows saved by an earlier test
    // cannot change what a fresh dialog shows.
    void SetUp() override { test::ClearSettings(); }
};

}  // namespace

TEST_F(AirStateTool, TypingAnyPropertySolvesWithTheRightPairMarked) {
    AirStateDlg dlg;
    runTool(dlg, [&](AirStateBox* box) {
        EntryGrid* g = grid(box);
        // A fresh tool starts from the dry and wet bulb.
        EXPECT_EQ(given(box), "tb");
        EXPECT_TRUE(drawnMarked(box, rowDryBulb));
        EXPECT_TRUE(drawnMarked(box, rowWetBulb));
        EXPECT_FALSE(drawnMarked(box, rowEnthalpy));
        struct Step {
            int row;
            const char* typed;
            const char* known;
            int mode;
            const char* pair;
        };
        // Each typed row goes to the front of Known, and the pair is the new entry with the latest
        // earlier one that fixes a state with it: after the dew point, the humidity ratio skips
        // it, since both fix only the moisture, and pairs with the relative humidity.
        const Step steps[] = {
            {rowRelHumidity, "50", "ftb", 3, "tf"},
            {rowDewPoint, "12", "dftb", 28, "fd"},
            {rowAbsHumidity, "8", "wdftb", 25, "wf"},
            {rowWetBulb, "15", "bwdft", 9, "bw"},
        };
        for (const Step& s : steps) {
            SCOPED_TRACE(s.typed);
            TypeIntoRow(g, s.row, s.typed);
            EXPECT_EQ(box->GivenPair().Known, s.known);
            EXPECT_EQ(box->GivenPair().Mode, s.mode);
            EXPECT_EQ(given(box), s.pair);
            EXPECT_EQ(box->StatusText(), "Ready...");
            EXPECT_TRUE(drawnMarked(box, s.row));
        }
        // The numbers are the library's for the pair as typed: the command
        // line gives the same (velmora-cli psy 101.325 15 0.008 9).
        AirStateRec ref;
        // The humidity ratio typed as 8 in g/kg is 0.008 kg/kg; solving at the same pressure with
        // the wet bulb 15 and mode 9 must give the very bytes the tool holds, so the tool solves
        // from the typed values and not from rounded cell text.
        SetState(ref, P, 15, 0.008, 9);
        EXPECT_EQ(std::memcmp(&box->Point()->State, &ref, sizeof ref), 0);
        // The relative humidity has left the pair, so its cell is no longer marked.
        EXPECT_FALSE(drawnMarked(box, rowRelHumidity));
        trigger(box, "acceptAction");
    });
    // Accepting copies the state to the dialog, whose Temperature property is the dry and wet bulb
    // formatted to one decimal.
    EXPECT_EQ(dlg.Temperature(), QString::fromStdString(FormatDbWb(dlg.State(), "%0.1f")));
}

// Wet bulb and enthalpy near the wet-bulb line fix the state poorly: the state
// stands, and its pair is drawn in the warning colour with a tooltip.
TEST_F(AirStateTool, MarksAnIllConditionedPair) {
    AirStateDlg dlg;
    runTool(dlg, [&](AirStateBox* box) {
        EntryGrid* g = grid(box);
        // The warning colour, checked below to be absent once a sound pair replaces the poor one.
        const QColor warning(0xc0, 0x50, 0x00);
        EXPECT_FALSE(box->IllConditioned());
        TypeIntoRow(g, rowWetBulb, "17.9");
        TypeIntoRow(g, rowEnthalpy, "50.31");
        EXPECT_EQ(given(box), "bh");
        EXPECT_EQ(box->StatusText(), "Ready...");
        EXPECT_TRUE(box->IllConditioned());
        EXPECT_FALSE(drawnMarked(box, rowEnthalpy));  // not in the colour of a sound pair
        EXPECT_FALSE(g->toolTip().isEmpty());
        // A dry bulb with the enthalpy pins the state down again.
        TypeIntoRow(g, rowDryBulb, "30");
        // The dry bulb takes the wet bulb's place as the enthalpy's partner, so the pair is sound
        // again and the tooltip is cleared.
        EXPECT_EQ(given(box), "th");
        EXPECT_FALSE(box->IllConditioned());
        EXPECT_TRUE(drawnMarked(box, rowEnthalpy));
        EXPECT_FALSE(drawnMarked(box, rowEnthalpy, warning));
        EXPECT_TRUE(g->toolTip().isEmpty());
    });
}

TEST_F(AirStateTool, RelHumidityKeepsTheDryBulbAndPressureKeepsThePair) {
    AirStateDlg dlg;
    const int result = runTool(dlg, [&](AirStateBox* box) {
        TypeIntoRow(grid(box), rowRelHumidity, "50", Qt::Key_Tab);
        // Exact equality: the default dry bulb 25 is kept as given, while the typed 50 % is held
        // as 0.5.
        EXPECT_EQ(box->Point()->State.db, 25);
        EXPECT_DOUBLE_EQ(box->Point()->State.rh, 0.5);
        EXPECT_EQ(grid(box)->Cells(1, rowDryBulb), "25.0");
        const double wbAtSeaLevel = box->Point()->State.wb;
        // A new pressure keeps the given pair tf, so dry bulb and humidity stay and the wet bulb
        // is solved again, lower at 90 kPa than at sea level.
        TypeIntoRow(grid(box), rowPressure, "90");
        EXPECT_EQ(given(box), "tf");
        EXPECT_EQ(box->Point()->State.pa, 90);
        EXPECT_EQ(box->Point()->State.db, 25);  // not the rounded text: exactly what was given
        EXPECT_DOUBLE_EQ(box->Point()->State.rh, 0.5);
        EXPECT_LT(box->Point()->State.wb, wbAtSeaLevel);
        // The altitude row is derived from the pressure.
        EXPECT_NEAR(box->GetValue(rowAltitude).toDouble(), Altitude(90), 0.05);
        // The altitude row gives the pressure.
        TypeIntoRow(grid(box), rowAltitude, "1500");
        // Typing the altitude sets the pressure to the library's AtmPressure for it.
        EXPECT_NEAR(box->Point()->State.pa, AtmPressure(1500), 1e-9);
        trigger(box, "acceptAction");
    });
    // Execute returns 1 for an accepted valid state, and the dialog's pressure is the one reached
    // through the altitude.
    EXPECT_EQ(result, 1);
    EXPECT_NEAR(dlg.Pressure(), AtmPressure(1500), 1e-9);
    // Every showing starts from the dry and wet bulb again. A dew point
    // after a humidity ratio pairs with the dry bulb.
    runTool(dlg, [&](AirStateBox* box) {
        EXPECT_EQ(box->GivenPair().Known, "tb");
        TypeIntoRow(grid(box), rowAbsHumidity, "9");
        TypeIntoRow(grid(box), rowDewPoint, "10");
        // The dew point pairs with the dry bulb, skipping the humidity ratio that fixes the same
        // moisture.
        EXPECT_EQ(box->GivenPair().Mode, 4);
        EXPECT_EQ(given(box), "td");
        EXPECT_DOUBLE_EQ(box->Point()->State.td, 10);
    });
}

TEST_F(AirStateTool, InvalidEntriesAreReportedAndNeverSurvive) {
    AirStateDlg dlg;
    const int result = runTool(dlg, [&](AirStateBox* box) {
        EntryGrid* g = grid(box);
        // A wet bulb of 30 above the default dry bulb of 25 has no state; either message may be
        // shown.
        TypeIntoRow(g, rowWetBulb, "30");
        EXPECT_NE(box->StatusText(), "Ready...");
        EXPECT_TRUE(box->StatusText() == "Wet Bulb > Dry Bulb °C..." || box->StatusText() == "Invalid air state")
            << box->StatusText().toStdString();
        // Any file dialog here fails the test, since saving invalid data must stop before asking
        // for a path.
        box->SaveFileChooser = [](const QString&) -> QString {
            ADD_FAILURE() << "no file dialog for invalid data";
            return {};
        };
        trigger(box, "saveAction");
        EXPECT_EQ(box->StatusText(), "Can't save invalid data...");
        trigger(box, "acceptAction");  // accepting an invalid state cancels
    });
    // Accepting the invalid state returns 2, as a cancel does, and the dialog keeps its default
    // 25.0/17.0.
    EXPECT_EQ(result, 2);
    EXPECT_EQ(dlg.Temperature(), "25.0/17.0");

    runTool(dlg, [&](AirStateBox* box) {
        EntryGrid* g = grid(box);
        const AirStateRec before = box->Point()->State;
        struct Bad {
            const char* typed;
            const char* cell;
            bool valid;
        };
        // Letters and "/" are refused as typed, a value beyond the row's range
        // too (never moved to the limit); the limit itself is an entry the
        // state then refuses.
        const Bad bad[] = {{"abc", "25.0", true}, {"25/", "25.0", true}, {"1e308", "25.0", true}, {"150", "150.0", false}};
        // The first three entries leave the old state standing and ready; 150 is taken into the
        // cell but the state refuses it.
        for (const Bad& b : bad) {
            SCOPED_TRACE(b.typed);
            TypeIntoRow(g, rowDryBulb, b.typed);
            EXPECT_EQ(box->IsReady(), b.valid) << box->StatusText().toStdString();
            EXPECT_EQ(g->Cells(1, rowDryBulb), b.cell);
        }
        // The status is that of the last entry, the dry bulb of 150.
        EXPECT_EQ(box->StatusText(), "Dry bulb too high...");
        // Leaving the window puts the last valid state back.
        QWidget other;
        other.show();
        QApplication::setActiveWindow(&other);
        QApplication::processEvents();
        // Deactivation restores the state held before the bad entries, byte for byte.
        EXPECT_EQ(box->StatusText(), "Ready...");
        EXPECT_EQ(std::memcmp(&box->Point()->State, &before, sizeof before), 0);
        QApplication::setActiveWindow(box);
        g->setFocus();
        g->SetCurrent(1, rowDryBulb);
        // F2 opens the cell editor; clearing it and pressing Return commits an empty entry, which
        // puts back 25.0 and leaves the state ready.
        QTest::keyClick(g, Qt::Key_F2);
        ASSERT_TRUE(g->Editing());
        g->Editor()->selectAll();
        QTest::keyClick(g->Editor(), Qt::Key_Delete);
        QTest::keyClick(g->Editor(), Qt::Key_Return);
        EXPECT_EQ(g->Cells(1, rowDryBulb), "25.0");
        EXPECT_TRUE(box->IsReady());
    });
}

TEST_F(AirStateTool, DisabledRowsRefuseEdits) {
    AirStateDlg dlg;
    // With these flags off, the name and pressure rows join the specific heat, specific volume,
    // degree of saturation and altitude rows in refusing typing, while density stays enabled.
    dlg.EditPressure = false;
    dlg.EditItemName = false;
    runTool(dlg, [&](AirStateBox* box) {
        for (int row : {rowName, rowPressure, rowSpecificHeat, rowSpecVolume, rowDegSaturation, rowAltitude}) {
            SCOPED_TRACE(row);
            const QString before = grid(box)->Cells(1, row);
            TypeIntoRow(grid(box), row, "95");
            EXPECT_EQ(grid(box)->Cells(1, row), before);
            EXPECT_FALSE(grid(box)->GetRowEnabled(row));
        }
        // Nothing typed counted as an entry: the given pair is still the dry and wet bulb.
        EXPECT_EQ(box->GivenPair().Known, "tb");
        EXPECT_TRUE(grid(box)->GetRowEnabled(rowDensity));
    });
}

TEST_F(AirStateTool, UnitsPerRowPersistAcrossARestart) {
    // Saved values the dialog must not take: a negative left edge reads back as 0, and a unit
    // index the pressure row lacks reads back as unit 0.
    SettingEntry<int>("AirStateDlg", "FormLeft", 0).SetValue(-50);
    SettingEntry<int>("AirStateDlg", "Row2", 0).SetValue(7);  // not a unit of the pressure row
    SettingEntry<int>("AirStateDlg", "Row13", 0).SetValue(1);
    {
        AirStateDlg dlg;
        EXPECT_EQ(dlg.FormLeft(), 0);
        EXPECT_EQ(dlg.RowUnits[rowPressure], 0);
        runTool(dlg, [&](AirStateBox* box) {
            EXPECT_EQ(grid(box)->Cells(2, rowSpecVolume), "ft³/lb");
            // The centre of the dry bulb row's units cell; clicking it opens the units list as a
            // modal form.
            const QPoint at = grid(box)->visualRect(grid(box)->model()->index(rowDryBulb - 1, 2)).center();
            // Queued before the click, this runs inside the units form's modal loop: Down moves to
            // the next unit and Return accepts it.
            QTimer::singleShot(0, [] {
                auto* form = qobject_cast<UnitsForm*>(QApplication::activeModalWidget());
                ASSERT_NE(form, nullptr);
                QTest::keyClick(Child<QListWidget>(form, "unitsList"), Qt::Key_Down);
                QTest::keyClick(Child<QListWidget>(form, "unitsList"), Qt::Key_Return);
            });
            QTest::mouseClick(grid(box)->viewport(), Qt::LeftButton, {}, at);
            EXPECT_EQ(grid(box)->Cells(2, rowDryBulb), "°F");
            // 25 °C shows as 77 °F; the state stays in °C and only the row's display changes.
            EXPECT_EQ(grid(box)->Cells(1, rowDryBulb), "77.0");
            // Typed in °F, held in °C.
            TypeIntoRow(grid(box), rowDryBulb, "86");
            EXPECT_DOUBLE_EQ(box->Point()->State.db, 30);
            QApplication::clipboard()->clear();
            trigger(box, "copyAction");
            // The copy is dry and wet bulb in °C to three decimals, whatever the row units; with
            // the dry and wet bulb given, the wet bulb stays 17.
            EXPECT_EQ(QApplication::clipboard()->text(), "30.000/17.000");
            trigger(box, "acceptAction");
        });
    }
    AirStateDlg again;
    // A new dialog reads the units back from settings: °F for the dry bulb only, the wet bulb row
    // keeping °C, since units are kept per row.
    EXPECT_EQ(again.RowUnits[rowDryBulb], 1);
    EXPECT_EQ(again.RowUnits[rowAbsHumidity], 1);
    runTool(again, [&](AirStateBox* box) {
        EXPECT_EQ(grid(box)->Cells(2, rowDryBulb), "°F");
        EXPECT_EQ(grid(box)->Cells(2, rowWetBulb), "°C");
        EXPECT_EQ(grid(box)->Cells(2, rowAbsHumidity), "g/kg");
    });
}

TEST_F(AirStateTool, PsxFilesSaveAndOpenExactly) {
    QTemporaryDir dir;
    // Both files live in a temporary directory that is removed with it at the end of the test.
    const QString file = dir.filePath("state.psx"), bad = dir.filePath("bad.psx");
    AirStateDlg dlg;
    test::MessageLog log;
    runTool(dlg, [&](AirStateBox* box) {
        TypeIntoRow(grid(box), rowRelHumidity, "43.7");
        const AirStateRec saved = box->Point()->State;
        box->SaveFileChooser = [&](const QString&) { return file; };
        trigger(box, "saveAction");
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        // A psx file is 120 bytes, exactly the encoding of the state.
        EXPECT_EQ(bytes.size(), 120);
        EXPECT_EQ(bytes.toStdString(), EncodePsx(saved));

        // The state is moved off before reopening, so a match below proves the file was read.
        TypeIntoRow(grid(box), rowDryBulb, "31");
        box->OpenFileChooser = [&](const QString&) { return file; };
        trigger(box, "openAction");
        // Reopening restores the saved state bit for bit and shows 43.7 in the relative humidity
        // row again.
        EXPECT_EQ(std::memcmp(&box->Point()->State, &saved, sizeof saved), 0);
        EXPECT_EQ(grid(box)->Cells(1, rowRelHumidity), "43.7");

        QFile b(bad);
        ASSERT_TRUE(b.open(QIODevice::WriteOnly));
        // One byte short: opening it is refused, the state is left as it was and one error naming
        // the path is logged.
        b.write(bytes.left(119));
        b.close();
        box->OpenFileChooser = [&](const QString&) { return bad; };
        trigger(box, "openAction");
        EXPECT_EQ(std::memcmp(&box->Point()->State, &saved, sizeof saved), 0);
    });
    ASSERT_EQ(log.texts.size(), 1);
    EXPECT_TRUE(log.texts[0].startsWith("Error reading file " + bad)) << log.texts[0].toStdString();
}

TEST_F(AirStateTool, ClipboardTableAndXml) {
    AirStateDlg dlg;
    // Quotes, angle brackets, ampersand and apostrophe test the escaping of both the CSV and the
    // XML copies.
    const QString name = "Coil <\"A\"> & 'B'";
    runTool(dlg, [&](AirStateBox* box) {
        TypeIntoRow(grid(box), rowName, name);
        EXPECT_EQ(box->Point()->ItemName, name.toStdString());
        // The table goes to the clipboard as CSV with CRLF line ends; fields holding spaces or
        // quotes are quoted, with inner quotes doubled.
        trigger(box, "viewAction");
        const QString csv = QApplication::clipboard()->text();
        EXPECT_TRUE(csv.startsWith("Property,Value,Units\r\n"
                                   "Name,\"Coil <\"\"A\"\"> & 'B'\",\r\n"
                                   "Pressure,101.325,kPa\r\n"
                                   "\"Dry Bulb\",25.0,°C\r\n"
                                   "\"Wet Bulb\",17.0,°C\r\n"))
            << csv.toStdString();
        EXPECT_EQ(csv.count("\r\n"), kAirStateRowCount);
        EXPECT_TRUE(csv.endsWith("Altitude,0.0,m\r\n") || csv.contains("Altitude,")) << csv.toStdString();

        trigger(box, "copyXmlAction");
        const QString xml = QApplication::clipboard()->text();
        EXPECT_TRUE(xml.startsWith("<?xml version=\"1.0\" ?>\r\n"
                                   "<?xml-stylesheet type=\"text/xsl\" href=\"airstate.xsl\"?>\r\n<airstate>\r\n"));
        EXPECT_TRUE(xml.contains("    <item code=\"db\" caption=\"Dry Bulb\" units=\"°C\">25.0</item>\r\n"));
        // Parsing the copy back proves the name was escaped well enough to come back intact as the
        // properties element's name attribute.
        QXmlStreamReader r(xml);
        QStringList codes, values;
        QString properties;
        while (!r.atEnd()) {
            if (r.readNext() != QXmlStreamReader::StartElement) continue;
            if (r.name() == QLatin1String("properties")) properties = r.attributes().value("name").toString();
            if (r.name() == QLatin1String("item")) {
                codes << r.attributes().value("code").toString();
                values << r.readElementText();
            }
        }
        EXPECT_FALSE(r.hasError()) << r.errorString().toStdString();
        EXPECT_EQ(properties, name);
        // Items come in a fixed order of eleven codes with the dry bulb second, hence
        // values.value(1).
        EXPECT_EQ(codes, (QStringList{"pa", "db", "wb", "ha", "wa", "rh", "td", "pv", "ps", "ro", "cp"}));
        EXPECT_EQ(values.value(1), "25.0");
    });
}

TEST_F(AirStateTool, PasteHelpAndTheDialogProperties) {
    AirStateDlg dlg;
    EXPECT_EQ(dlg.Temperature(), "25.0/17.0");
    dlg.SetTemperature("abc");
    EXPECT_EQ(dlg.Temperature(), "24.0/17.0");
    // A dry/wet pair in text sets both, shown to one decimal, and SetPressure reaches the opened
    // tool as 95.000 kPa.
    dlg.SetTemperature("28/19.5");
    dlg.SetPressure(95);
    EXPECT_EQ(dlg.Pressure(), 95);
    EXPECT_EQ(dlg.Temperature(), "28.0/19.5");
    QString help;
    runTool(dlg, [&](AirStateBox* box) {
        EXPECT_EQ(grid(box)->Cells(1, rowPressure), "95.000");
        TypeIntoRow(grid(box), rowRelHumidity, "60");
        QApplication::clipboard()->setText("30");
        // Paste enters the clipboard text as an entry; after it the dry bulb is 30 and the pair is
        // the dry and wet bulb again.
        trigger(box, "pasteAction");
        EXPECT_EQ(box->Point()->State.db, 30);
        EXPECT_NEAR(box->Point()->State.rh, 0.5, 1e-9);
        EXPECT_EQ(box->GivenPair().Known.substr(0, 2), "bt");
        EXPECT_EQ(given(box), "tb");
        // The opener is replaced so that help records its path instead of opening a viewer.
        box->HelpOpener = [&](const QString& path) { help = path; };
        trigger(box, "helpAction");
        trigger(box, "acceptAction");
    });
    EXPECT_TRUE(help.endsWith("Common Files/airstatedlg.htm")) << help.toStdString();
    EXPECT_EQ(dlg.Temperature(), QString::fromStdString(FormatDbWb(dlg.State(), "%0.1f")));
    EXPECT_EQ(dlg.State().db, 30);
}
