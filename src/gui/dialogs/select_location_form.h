#pragma once
// The location picker: a place of the locations database, chosen by
// database, region and name (or found by typing part of its name), with its
// position, altitude and design temperatures. Created once and kept; every
// showing reads the index again.
#include <QString>

#include "gui/dialogs/calc_dialog.h"
#include "sitedata/location.h"
#include "sitedata/regions_index.h"
#include "sitedata/result_namer.h"
#include "sitedata/wdb_file.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QListView;
class QModelIndex;
class QTableWidget;

namespace velmora::gui {

class PlaceListModel;

class SelectLocationForm : public CalcDialog {
    Q_OBJECT
public:
    // folder: where "Regions.idx" and the ".wdb" files lie; userFolder, when
    // given, holds the user's own database of the same form (places imported
    // from weather files), listed beside the shipped ones.
    explicit SelectLocationForm(const QString& folder, QWidget* parent = nullptr, const QString& userFolder = {});
    ~SelectLocationForm() override;

    // The last place accepted, "place, region": it is the result text until
    // another place is shown, and its place and region are preselected.
    void SetLastLocation(const QString& text);
    // After Accept: "place, region" and the place's record.
    QString ResultText() const { return result_; }
    const Location& ChosenLocation() const { return current_; }
    // The database the chosen place was taken from.
    QString DatabaseName() const { return database_; }
    // Whether the place was found in all the databases at once.
    bool IsAllDatabases() const;
    bool HasLocation() const { return haveCurrent_; }

protected:
    void Closing() override;
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    // Every showing reads the indexes again and opens the remembered database.
    void reload();
    void chooseDatabase();
    void chooseRegion();
    void onSearchTextChanged();
    void choosePlace();
    void takePlaceAt(const QModelIndex& index);
    bool openDatabase(const QString& database);
    // The index and folder a database comes from: the user's own for the
    // databases only it has.
    bool isUserDatabase(const QString& database) const;
    const RegionsIndex& indexOf(const QString& database) const;
    void fillPlaces();
    void selectRow(int row);
    void showSelectedPlace();
    int selectedRow() const;
    void clearDetails();

    QString folder_, userFolder_;
    QString database_, region_, place_;  // remembered names
    QString openDatabase_;              // the database whose file is open
    QString result_;
    RegionsIndex index_, userIndex_;
    WdbFile file_;
    ResultNamer namer_;
    PlaceListModel* model_;
    Location current_;
    bool haveCurrent_ = false;
    QComboBox *databaseBox_, *regionBox_;
    QLineEdit* searchEdit_;
    QListView* placeList_;
    QTableWidget* detailsTable_;     // the chosen place's position, altitude and design state
    QLabel *recordLabel_, *placeLabel_;  // on the status bar
};

}  // namespace velmora::gui
