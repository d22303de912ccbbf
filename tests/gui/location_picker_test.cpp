// The location picker: a database whose record file is missing, the search
// box over the shipped database, and the database, region and place it
// remembers between showings and between runs.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "dialog_driver.h"
#include "gui/dialogs/select_location_form.h"
#include "gui/platform/settings_store.h"
#include "gui_test_support.h"
#include "sitedata/location.h"

using namespace velmora;
using namespace velmora::gui;
using namespace velmora::test;

namespace {

// The fixture's log collects the picker's messages; a test that expects messages checks them and
// then clears log.texts.
class Picker : public DialogTest {};

// The picker's controls, as the user sees them.
QComboBox* databases(const SelectLocationForm* p) { return Child<QComboBox>(p, "databaseBox"); }
QComboBox* regions(const SelectLocationForm* p) { return Child<QComboBox>(p, "regionBox"); }
QLineEdit* search(const SelectLocationForm* p) { return Child<QLineEdit>(p, "searchEdit"); }
QListView* places(const SelectLocationForm* p) { return Child<QListView>(p, "placeList"); }
QString statusText(const SelectLocationForm* p, const char* label) { return Child<QLabel>(p, label)->text(); }
bool acceptEnabled(const SelectLocationForm* p) { return Child<QToolButton>(p, "acceptButton")->isEnabled(); }

// Reads the list's model in row order, that is, the places the region and search leave, as sorted.
QStringList shownPlaces(const SelectLocationForm* p) {
    QStringList names;
    const QAbstractItemModel* m = places(p)->model();
    for (int r = 0; r < m->rowCount(); ++r) names << m->index(r, 0).data().toString();
    return names;
}

// Empty when no row is current.
QString current(const SelectLocationForm* p) { return places(p)->currentIndex().data().toString(); }

// A missing item gives an empty string, so reading past the filled rows is harmless.
QString cell(const SelectLocationForm* p, int row, int column) {
    const QTableWidgetItem* i = Child<QTableWidget>(p, "detailsTable")->item(row, column);
    return i ? i->text() : QString();
}

// A database "Test" with two regions and three places, and an index that
// also names a database "Missing" whose record file is not there.
struct Folder {
    // Removed with everything in it when the Folder goes out of scope.
    QTemporaryDir dir;
    Folder() {
        QFile idx(dir.filePath("Regions.idx"));
        EXPECT_TRUE(idx.open(QIODevice::WriteOnly));
        // "[Missing]" gets no .wdb file. North=1 and South=2 are the region codes the records
        // below use.
        idx.write("[Missing]\n+All=0\nSomewhere=1\n"
                  "[Test]\n+All=0\nNorth=1\nSouth=2\n");
        std::string bytes;
        // Encodes one fixed-size record and appends it; the records lie in the file in call order.
        auto add = [&](int32_t region, const char* name, double altitude, double db, double wb) {
            Location l;
            l.DatabaseCode = 1;
            l.RegionCode = region;
            l.Name = name;
            l.Latitude = -26.13;
            l.Longitude = 28.23;
            l.TimeZone = 2;
            l.Altitude = altitude;
            l.CoolingDB = db;
            l.CoolingWB = wb;
            // The buffer is zero-filled to the record size before EncodeLocation writes into it.
            std::string r(kLocationRecordSize, '\0');
            EncodeLocation(l, reinterpret_cast<unsigned char*>(r.data()));
            bytes += r;
        };
        add(2, "Gamma", 10, 30, 20);
        // Beta has no cooling values; the details show "n/a" and ChosenLocation().CoolingDB is
        // NaN.
        add(1, "Beta", 20, Location::kNoValue, Location::kNoValue);
        // Alpha is written third, so with Alpha current the status reads "Record 3 of 3".
        add(1, "Alpha", 1694, 29.4, 17.2);
        QFile wdb(dir.filePath("Test.wdb"));
        EXPECT_TRUE(wdb.open(QIODevice::WriteOnly));
        wdb.write(bytes.data(), static_cast<qint64>(bytes.size()));
    }
};

}  // namespace

TEST_F(Picker, AMissingRecordFileIsReportedAndTheListsStay) {
    Folder f;
    SelectLocationForm picker(f.dir.path());
    QStringList shown, grid;
    QString status0, status1, databaseAfter;
    // Starts true, so the EXPECT_FALSE passes only if the callback ran and saw the button
    // disabled.
    bool acceptAtStart = true;
    ModalDriver driver([&](QDialog*) {
        acceptAtStart = acceptEnabled(&picker);  // "Missing" sorts first and has no places
        // The list then sorts to Alpha, Beta, Gamma, and Alpha, the first, is current.
        Choose(databases(&picker), "Test");
        shown = shownPlaces(&picker);
        // The first five rows of the details table, name and value.
        for (int r = 0; r < 5; ++r) grid << cell(&picker, r, 0) + "|" + cell(&picker, r, 1);
        status0 = statusText(&picker, "recordLabel");
        status1 = statusText(&picker, "placeLabel");
        // Choosing the database without a record file reports again; the picker stays on "Test"
        // and keeps its list.
        Choose(databases(&picker), "Missing");
        databaseAfter = databases(&picker)->currentText();
        EXPECT_EQ(shownPlaces(&picker), shown);
        // Row 1 of the sorted list is Beta.
        places(&picker)->setCurrentIndex(places(&picker)->model()->index(1, 0));  // Beta
        EXPECT_EQ(cell(&picker, 4, 1), "n/a");
        Click(&picker, "acceptButton");
    });
    // Accepted, because the callback clicked the accept button.
    ASSERT_EQ(picker.Execute(), QDialog::Accepted);
    const QString message = "The Missing Database has not been installed...\nPlease install the Aldermoor Geodex Database.";
    // The message comes twice: once when the picker opens on "Missing", which sorts first, and
    // once when it is chosen again. It is cleared so nothing of this test stays in the log.
    EXPECT_EQ(log.texts, QStringList({message, message}));
    log.texts.clear();
    EXPECT_FALSE(acceptAtStart);
    EXPECT_EQ(shown, QStringList({"Alpha", "Beta", "Gamma"}));  // region "+All", sorted
    EXPECT_EQ(grid, QStringList({"Latitude|26.13S", "Longitude|28.23E", "TimeZone|2E", "Altitude|1694 m",
                                 "Cooling|29.4/17.2 °C"}));
    EXPECT_EQ(status0, "Record 3 of 3");
    EXPECT_EQ(status1, "Alpha, North");
    EXPECT_EQ(databaseAfter, "Test");
    EXPECT_EQ(picker.ResultText(), "Beta, North");
    EXPECT_TRUE(std::isnan(picker.ChosenLocation().CoolingDB));
}

// Runs over the shipped database in the shared files folder.
TEST_F(Picker, TheSearchBoxFiltersThousandsOfPlacesAsYouType) {
    SelectLocationForm picker(AppFolders().SharedFilesFolder);
    // none starts at -1, so the test fails if the callback never ran.
    int all = 0, none = -1;
    QStringList found;
    bool acceptWithNone = true;
    ModalDriver driver([&](QDialog*) {
        Choose(databases(&picker), "+All");
        Choose(regions(&picker), "+All");
        all = places(&picker)->model()->rowCount();
        // Typed in mixed case; every match must contain "harbor" ignoring case.
        QTest::keyClicks(search(&picker), "HarBor");
        found = shownPlaces(&picker);
        // The first match becomes current, and the status label names it.
        EXPECT_EQ(current(&picker), found.value(0));
        EXPECT_EQ(statusText(&picker, "placeLabel").section(',', 0, 0), found.value(0));
        // keyClicks appends, so the box now reads "HarBorqqq", which matches nothing.
        QTest::keyClicks(search(&picker), "qqq");
        none = places(&picker)->model()->rowCount();
        acceptWithNone = acceptEnabled(&picker);
        // An empty search gives back the whole list.
        search(&picker)->clear();
        EXPECT_EQ(places(&picker)->model()->rowCount(), all);
        Click(&picker, "cancelButton");
    });
    picker.Execute();
    EXPECT_EQ(all, 14456);
    ASSERT_FALSE(found.isEmpty());
    EXPECT_LT(found.size(), 100);
    for (const QString& name : found) EXPECT_TRUE(name.contains("harbor", Qt::CaseInsensitive)) << name.toStdString();
    EXPECT_TRUE(found.contains("Phoenix Sky Harbor Intl Airport"));
    EXPECT_EQ(none, 0);
    EXPECT_FALSE(acceptWithNone);
}

TEST_F(Picker, RemembersDatabaseRegionAndPlaceBetweenShowingsAndRuns) {
    // Held by unique_ptr, so a new instance can replace it later in the test.
    auto picker = std::make_unique<SelectLocationForm>(AppFolders().SharedFilesFolder);
    QStringList seen;
    // Records what the picker shows as it opens, then cancels, so the choice is not changed.
    auto remember = [&](SelectLocationForm* p) {
        seen << databases(p)->currentText() + "/" + regions(p)->currentText() + "/" + current(p);
        Click(p, "cancelButton");
    };
    {
        ModalDriver driver([&](QDialog*) {
            Choose(databases(picker.get()), "USA");
            Choose(regions(picker.get()), "Arizona");
            // With the region set to Arizona, this search leaves the airport current, and accept
            // takes it.
            QTest::keyClicks(search(picker.get()), "sky harbor");
            Click(picker.get(), "acceptButton");
        });
        ASSERT_EQ(picker->Execute(), QDialog::Accepted);
    }
    EXPECT_EQ(picker->ResultText(), "Phoenix Sky Harbor Intl Airport, Arizona");
    EXPECT_NEAR(picker->ChosenLocation().Altitude, 339, 0.5);
    {
        // One driver serves both showings; each appends to seen. Two equal entries mean the choice
        // lasted through a second showing and through a fresh instance, as the next run would make
        // it.
        ModalDriver driver([&](QDialog*) { remember(picker.get()); });
        picker->Execute();  // the same picker, shown again
        picker = std::make_unique<SelectLocationForm>(AppFolders().SharedFilesFolder);
        picker->Execute();  // a new one, as the next run makes it
    }
    const QString expected = "USA/Arizona/Phoenix Sky Harbor Intl Airport";
    EXPECT_EQ(seen, QStringList({expected, expected}));
}

// The mouse, as the user uses it: a click shows the clicked place and Enter
// takes it; a double click takes the row under the mouse, whatever was
// highlighted before.
TEST_F(Picker, AClickShowsThePlaceAndEnterOrADoubleClickTakesIt) {
    Folder f;
    SelectLocationForm picker(f.dir.path());
    // The row's centre in viewport coordinates, as mouseClick on the viewport takes it.
    auto rowCentre = [&](int row) { return places(&picker)->visualRect(places(&picker)->model()->index(row, 0)).center(); };
    struct Case {
        const char* what;
        std::function<void()> take;
        QString taken;
    };
    QString shownAfterClick, statusAfterClick;
    bool acceptAfterClick = false;
    const std::vector<Case> cases = {
        {"click Beta, then Enter",
         [&] {
             QTest::mouseClick(places(&picker)->viewport(), Qt::LeftButton, {}, rowCentre(1));
             // Row 3 of the details is the altitude; for Beta it is 20, so this reads "20 m".
             shownAfterClick = cell(&picker, 3, 1);
             statusAfterClick = statusText(&picker, "placeLabel");
             acceptAfterClick = acceptEnabled(&picker);
             QTest::keyClick(places(&picker), Qt::Key_Return);
         },
         "Beta, North"},
        {"click Alpha, double-click Gamma",
         [&] {
             QTest::mouseClick(places(&picker)->viewport(), Qt::LeftButton, {}, rowCentre(0));
             // Through the window, as the window system delivers a double click
             // (press, release, press, double click, release).
             QWidget* viewport = places(&picker)->viewport();
             // The point is mapped from viewport to window coordinates. The row under the mouse,
             // Gamma at row 2, is taken, though Alpha was highlighted.
             QTest::mouseDClick(picker.windowHandle(), Qt::LeftButton, {},
                                viewport->mapTo(viewport->window(), rowCentre(2)));
         },
         "Gamma, South"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case chooses "Test" and "+All" first, so rows 0 to 2 are Alpha, Beta and Gamma.
        ModalDriver driver([&](QDialog*) {
            Choose(databases(&picker), "Test");
            Choose(regions(&picker), "+All");
            c.take();
        });
        ASSERT_EQ(picker.Execute(), QDialog::Accepted);
        EXPECT_EQ(picker.ResultText(), c.taken);
    }
    EXPECT_EQ(shownAfterClick, "20 m");
    EXPECT_EQ(statusAfterClick, "Beta, North");
    EXPECT_TRUE(acceptAfterClick);
    // After the last case the chosen location is Gamma.
    EXPECT_EQ(picker.ChosenLocation().Name, "Gamma");
    log.texts.clear();  // the first showing opens the "Missing" database, and says so
}
