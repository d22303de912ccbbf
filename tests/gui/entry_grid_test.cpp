// The string grid and the entry grid, driven by keys and mouse offscreen:
// editing with format and range, units per row, spin and list rows,
// disabled rows, the heading row and the grid's own edge cases.
#include <gtest/gtest.h>

#include <QAction>
#include <QListWidget>
#include <QSignalSpy>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "child_widgets.h"
#include "grid_keys.h"
#include "gui/widgets/entry_grid.h"
#include "gui/widgets/units_form.h"
#include "gui/tools/tech_form.h"
#include <QStyle>
#include "gui_test_support.h"

using namespace velmora;
using namespace velmora::gui;
using velmora::test::Child;
using velmora::test::FocusGrid;
using velmora::test::TypeIntoRow;

namespace {

// A window holding a grid and another control to move the focus to.
struct Host {
    QWidget window;
    EntryGrid* grid;
    QLineEdit* other;
    Host() {
        auto* l = new QVBoxLayout(&window);
        grid = new EntryGrid(&window);
        other = new QLineEdit(&window);
        l->addWidget(grid);
        l->addWidget(other);
        window.resize(320, 300);
        window.show();
        // The window is made active before waiting for it to be exposed, so that the focus changes
        // and key clicks the tests send reach the grid and the other edit.
        QApplication::setActiveWindow(&window);
        (void)QTest::qWaitForWindowExposed(&window);
    }
    // The grid's row numbers run one above the model's, so grid row 1 is model row 0; the column
    // is passed through unchanged. The point is the centre of that cell in viewport coordinates,
    // for mouse presses on the viewport.
    QPoint cellCenter(int col, int row) { return grid->visualRect(grid->model()->index(row - 1, col)).center(); }
};

// The cell buttons and the drop-down list of the current row.
QToolButton* button(const EntryGrid* g, const char* name) { return Child<QToolButton>(g, name); }
// The drop-down list of a list row is found by its object name; it is only visible while the
// pull-down button has opened it.
QListWidget* list(const EntryGrid* g) { return Child<QListWidget>(g, "dropDownList"); }

// A heading line, then one row whose fields are caption, format, units, an empty fourth field and
// the low and high limits in kPa; the limits are kept with the row, so Cells(4, 1) reads "60".
const QStringList kBarometer{"Property;Value;Units", "Barometer;%0.3f;kPa;;60;130"};

}  // namespace

TEST(EntryGrid, BarometerRowInBaseAndDisplayUnits) {
    Host h;
    h.grid->SetLines(kBarometer);
    ASSERT_EQ(h.grid->RowCount(), 2);
    EXPECT_EQ(h.grid->Cells(0, 0), "Property");
    EXPECT_EQ(h.grid->Cells(1, 1), "0.000");
    EXPECT_EQ(h.grid->Cells(2, 1), "kPa");
    EXPECT_EQ(h.grid->Cells(4, 1), "60");  // the hidden fields stay with the row
    h.grid->SetCellValue(1, 1, 101.325);
    EXPECT_EQ(h.grid->Cells(1, 1), "101.325");
    EXPECT_DOUBLE_EQ(h.grid->GetCellValue(1, 1).toDouble(), 101.325);

    // The last check shows the 2 is the chosen display unit: the value stays 101.325 kPa
    // underneath while the cell shows 101.325 / 100 = 1.01325 Bar.
    h.grid->SetRowUnits(1, utPressureBar, 0, 2, ft_Fixed);
    EXPECT_EQ(h.grid->Cells(2, 1), "Bar");
    EXPECT_EQ(h.grid->Cells(1, 1), "1.01325");
    EXPECT_DOUBLE_EQ(h.grid->GetCellValue(1, 1).toDouble(), 101.325);
    // The range follows the display unit too: the 130 kPa limit reads back as 1.3 Bar.
    EXPECT_DOUBLE_EQ(h.grid->GetRowRangeHi(1), 1.3);
    EXPECT_EQ(h.grid->GetRowUnitsValue(1), 2);
    EXPECT_TRUE(h.grid->IsUnitsRow(1));
}

TEST(EntryGrid, TypedValuesAreFormattedRangeCheckedAndReported) {
    Host h;
    h.grid->SetLines(kBarometer);
    // Counts the commits each case reports; it is cleared before every case.
    QSignalSpy set(h.grid, &StringGrid::cellEdited);
    struct Case {
        const char* typed;
        Qt::Key end;
        const char* stored;
        int reports;
    };
    // The cases run in order on the same row, each starting from what the one before left: the
    // refused entries expect "95.000" only because "95" was taken first, so reordering the table
    // changes the expected texts.
    const Case cases[] = {
        {"95", Qt::Key_Tab, "95.000", 1},
        {"200", Qt::Key_Return, "95.000", 0},     // refused: the cell keeps its value, never the limit
        {"130.5", Qt::Key_Return, "95.000", 0},   // no tolerance beyond the limit
        {"1e308", Qt::Key_Return, "95.000", 0},
        {"abc", Qt::Key_Return, "", 1},           // letters are refused: nothing left but an empty text
        {"101.3", Qt::Key_Down, "101.300", 1},
        {"77", Qt::Key_Escape, "101.300", 0},     // Escape takes the typed text back
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        set.clear();
        TypeIntoRow(h.grid, 1, c.typed, c.end);
        // A second Escape is sent only in this case, so that the editor is closed before Editing()
        // is checked.
        if (c.end == Qt::Key_Escape) QTest::keyClick(h.grid->Editor(), Qt::Key_Escape);
        EXPECT_FALSE(h.grid->Editing());
        EXPECT_EQ(h.grid->Cells(1, 1), c.stored);
        EXPECT_EQ(set.count(), c.reports);
    }
    // Typing on the caption edits the row's value.
    FocusGrid(h.grid);
    // From the caption column, a key typed on the grid opens the editor on the value and is kept:
    // "9" then "9" gives 99, formatted 99.000.
    h.grid->SetCurrent(0, 1);
    QTest::keyClick(h.grid, '9');
    ASSERT_TRUE(h.grid->Editing());
    QTest::keyClicks(h.grid->Editor(), "9");
    QTest::keyClick(h.grid->Editor(), Qt::Key_Return);
    EXPECT_EQ(h.grid->Cells(1, 1), "99.000");
    // Leaving the grid ends the edit too.
    TypeIntoRow(h.grid, 1, "88", Qt::Key_F2);
    ASSERT_TRUE(h.grid->Editing());
    h.other->setFocus();
    QApplication::processEvents();
    EXPECT_FALSE(h.grid->Editing());
    EXPECT_EQ(h.grid->Cells(1, 1), "88.000");
}

TEST(EntryGrid, RowErrorsAndDisabledRows) {
    Host h;
    test::MessageLog log;
    // Row 1 has no range fields and fails to initialise, so its format falls back to "%S"; row 2
    // has a range and initialises.
    h.grid->SetLines({"P;V;U", "Barometer;%0.1f;kPa", "Temp;%0.1f;°C;;-60;150"});
    ASSERT_EQ(log.texts, QStringList{"Error initialising Barometer"});
    EXPECT_EQ(log.kinds.front(), MessageKind::Error);
    EXPECT_EQ(h.grid->Field(1)->Format, "%S");

    // Each of these setters and getters fails on the row that failed to initialise or on a row
    // that does not exist, logs one error in order and changes nothing; a missing row reads 0 as
    // its limit and reads as enabled.
    h.grid->SetRowSigDigs(1, 3);
    h.grid->SetRowUnits(1, utPressure, 0, 1, ft_Fixed);
    h.grid->SetRowEnabled(7, false);
    EXPECT_EQ(h.grid->GetRowRangeHi(9), 0);
    EXPECT_EQ(log.texts.mid(1), (QStringList{"Error setting significant digits, row 1", "Error setting units, row 1",
                                             "Error setting enabled row 7", "Error getting range hi, row 9"}));
    EXPECT_TRUE(h.grid->GetRowEnabled(9));
    EXPECT_EQ(h.grid->GetRowRangeLo(1), 0);

    h.grid->SetCellValue(1, 2, 20.0);
    // On a disabled row, typing opens no editor and reports nothing; enabling it again lets the
    // same typing through.
    h.grid->SetRowEnabled(2, false);
    QSignalSpy set(h.grid, &StringGrid::cellEdited);
    TypeIntoRow(h.grid, 2, "35");
    EXPECT_FALSE(h.grid->Editing());
    EXPECT_EQ(h.grid->Cells(1, 2), "20.0");
    EXPECT_EQ(set.count(), 0);
    h.grid->SetRowEnabled(2, true);
    TypeIntoRow(h.grid, 2, "35");
    EXPECT_EQ(h.grid->Cells(1, 2), "35.0");

    // An empty list removes the rows' fields but the grid keeps its two rows.
    h.grid->SetLines({});
    EXPECT_EQ(h.grid->RowCount(), 2);
    EXPECT_EQ(h.grid->Field(1), nullptr);
}

TEST(EntryGrid, SpinAndListRows) {
    Host h;
    h.grid->SetLines({"P;V;U", "Temp;%0.1f;°C;Spin;-60;150;0.5", "Mode;enum;;A;B;C"});
    FocusGrid(h.grid);
    h.grid->SetCurrent(1, 1);
    EXPECT_TRUE(button(h.grid, "spinUpButton")->isVisible());
    EXPECT_FALSE(button(h.grid, "pullDownButton")->isVisible());
    // The spin step is 0.5 and the value moves to the next multiple of it: 20.3 goes up to 20.5,
    // then to 21.0, and down to 20.5, with one report per click.
    h.grid->SetCellValue(1, 1, 20.3);
    QSignalSpy set(h.grid, &StringGrid::cellEdited);
    QTest::mouseClick(button(h.grid, "spinUpButton"), Qt::LeftButton);
    EXPECT_EQ(h.grid->Cells(1, 1), "20.5");
    QTest::mouseClick(button(h.grid, "spinUpButton"), Qt::LeftButton);
    EXPECT_EQ(h.grid->Cells(1, 1), "21.0");
    QTest::mouseClick(button(h.grid, "spinDownButton"), Qt::LeftButton);
    EXPECT_EQ(h.grid->Cells(1, 1), "20.5");
    EXPECT_EQ(set.count(), 3);
    // At the high limit of 150, a further click up changes nothing and reports nothing.
    h.grid->SetCellValue(1, 1, 150.0);
    QTest::mouseClick(button(h.grid, "spinUpButton"), Qt::LeftButton);
    EXPECT_EQ(set.count(), 3);  // at the limit: nothing

    h.grid->SetCurrent(1, 2);
    EXPECT_FALSE(button(h.grid, "spinUpButton")->isVisible());
    EXPECT_TRUE(button(h.grid, "pullDownButton")->isVisible());
    EXPECT_EQ(h.grid->Cells(1, 2), "A");
    // A list row takes its entries from the fourth field on; the value is the entry's index, so 2
    // shows "C".
    h.grid->SetCellValue(1, 2, 2);
    EXPECT_EQ(h.grid->Cells(1, 2), "C");
    // Right wraps from the last entry to the first, and Left wraps back.
    QTest::keyClick(h.grid, Qt::Key_Right);
    EXPECT_EQ(h.grid->Cells(1, 2), "A");
    QTest::keyClick(h.grid, Qt::Key_Left);
    EXPECT_EQ(h.grid->Cells(1, 2), "C");
    EXPECT_EQ(h.grid->GetCellValue(1, 2).toInt(), 2);
    QTest::mouseClick(button(h.grid, "pullDownButton"), Qt::LeftButton);
    ASSERT_TRUE(list(h.grid)->isVisible());
    EXPECT_EQ(list(h.grid)->count(), 3);
    // Moving the highlight in the open list changes the cell at once, before Return closes the
    // list.
    QTest::keyClick(list(h.grid), Qt::Key_Up);
    EXPECT_EQ(h.grid->Cells(1, 2), "B");
    QTest::keyClick(list(h.grid), Qt::Key_Return);
    EXPECT_FALSE(list(h.grid)->isVisible());
    EXPECT_FALSE(h.grid->Editing());  // list rows never open the editor
}

TEST(EntryGrid, UnitsPopupOnTheUnitsColumn) {
    Host h;
    h.grid->SetLines(kBarometer);
    h.grid->SetRowUnits(1, utPressureBar, 0, 0, ft_Fixed);
    h.grid->SetCellValue(1, 1, 101.325);
    h.grid->SetUnitsClickHandler(&EntryGrid::ShowRowUnitsPopup);
    QSignalSpy after(h.grid, &EntryGrid::unitsClicked);
    // The popup is modal and blocks inside the mouse release, so the zero-delay timer runs in the
    // popup's own event loop to pick the entry one below the current unit. The ASSERT_NE there
    // leaves only the lambda.
    QTimer::singleShot(0, [] {
        auto* form = qobject_cast<UnitsForm*>(QApplication::activeModalWidget());
        ASSERT_NE(form, nullptr);
        QTest::keyClick(Child<QListWidget>(form, "unitsList"), Qt::Key_Down);
        QTest::keyClick(Child<QListWidget>(form, "unitsList"), Qt::Key_Return);
    });
    QTest::mousePress(h.grid->viewport(), Qt::LeftButton, {}, h.cellCenter(2, 1));
    QTest::mouseRelease(h.grid->viewport(), Qt::LeftButton, {}, h.cellCenter(2, 1));
    EXPECT_EQ(h.grid->Cells(2, 1), "Psi");
    // 101.325 kPa is 14.6959 Psi; the current column stays on the units column after the click.
    EXPECT_EQ(h.grid->Cells(1, 1), "14.6959");
    EXPECT_EQ(after.count(), 1);
    EXPECT_EQ(h.grid->Col(), 2);
    EXPECT_NEAR(h.grid->GetCellValue(1, 1).toDouble(), 101.325, 0.001);  // as the cell now reads
    // Typed in the new unit, checked against the limits in that unit: above
    // them refused (the cell keeps its value), within them taken.
    TypeIntoRow(h.grid, 1, "20");
    EXPECT_EQ(h.grid->Cells(1, 1), "14.6959");
    TypeIntoRow(h.grid, 1, "18");
    EXPECT_EQ(h.grid->Cells(1, 1), "18.0000");
}

TEST(StringGrid, ColumnFormatsAndTheUnfocusedHighlight) {
    Host h;
    StringGrid grid;
    grid.SetDefaultColFormatStr("%0.2f");
    // The column format keeps only its first 12 characters, "%0.3f plus m"; column 1 has none of
    // its own and falls back to the default, so "3.14159" shows as "3.14".
    grid.SetColFormatStr(2, "%0.3f plus more");
    EXPECT_EQ(grid.ColFormatStr(2), "%0.3f plus m");
    EXPECT_EQ(grid.ColFormatStr(1), "%0.2f");
    grid.show();
    QApplication::setActiveWindow(&grid);
    (void)QTest::qWaitForWindowExposed(&grid);
    TypeIntoRow(&grid, 1, "3.14159");
    EXPECT_EQ(grid.Cells(1, 1), "3.14");

    // The current cell is highlighted only while the grid has the focus.
    auto cellColour = [&](StringGrid& g) {
        // The pixel is sampled 3 pixels inside the right edge of the current cell, at its vertical
        // centre.
        const QRect r = g.visualRect(g.currentIndex());
        return g.viewport()->grab().toImage().pixelColor(r.right() - 3, r.center().y());
    };
    // Two colours count as near when their red, green and blue differences add up to less than 12.
    auto near = [](const QColor& a, const QColor& b) {
        return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue()) < 12;
    };
    h.grid->SetLines(kBarometer);
    FocusGrid(h.grid);
    h.grid->SetCurrent(0, 1);
    const QColor focused = cellColour(*h.grid);
    h.other->setFocus();
    QApplication::processEvents();
    const QColor unfocused = cellColour(*h.grid);
    EXPECT_TRUE(near(focused, h.grid->palette().color(QPalette::Highlight)));
    EXPECT_FALSE(near(unfocused, focused));
    // With this set, the cell keeps the focused highlight while the focus is elsewhere.
    h.grid->SetAlwaysShowCell(true);
    EXPECT_TRUE(near(cellColour(*h.grid), focused));
}

TEST(TechForm, AlignFitsTheTableAndStopsAt400) {
    TechForm form;
    QStringList lines{"Property;Value;Units", "A caption much longer than ninety pixels;%0.1f;m;;0;1"};
    form.SetLines(lines);
    EXPECT_EQ(form.DataCount(), 1);
    auto* grid = Child<EntryGrid>(&form, "grid");
    QAction* align = Child<QAction>(&form, "alignAction");
    align->trigger();
    EXPECT_GT(grid->columnWidth(0), 90);
    EXPECT_EQ(grid->columnWidth(1), 75);  // the 50-pixel start + 25
    // With one data row the form stays below the 400-pixel cap.
    EXPECT_LT(form.height(), 400);
    const int narrow = form.width();
    for (int i = 0; i < 30; ++i) lines << QString("Row %1;%0.1f;m;;0;1").arg(i);
    form.SetLines(lines);
    align->trigger();
    // With 31 rows the height stops at 400 and the width grows by exactly one scroll bar's width.
    EXPECT_EQ(form.height(), 400);
    EXPECT_EQ(form.width(), narrow + form.style()->pixelMetric(QStyle::PM_ScrollBarExtent));
    test::MessageLog log;
    // Two values against 31 data lines log the mismatch; the first row still reads back 1.0.
    form.SetValues({1.0, 2.0});
    EXPECT_EQ(log.texts, QStringList{"DataCount<>LineCount"});
    EXPECT_DOUBLE_EQ(form.GetValue(1).toDouble(), 1.0);
}
