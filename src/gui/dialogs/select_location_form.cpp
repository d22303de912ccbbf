/*
 * Builds the location picker and drives its cascade: the database box lists names from the shipped
 * index and the user's index, and choosing a database opens its file and fills the region box. The
 * region then fills the place list, and the search text filters it. Each selection change reads
 * the place's record from the open file into the details grid, the status bar and the result text.
 * The indexes are read again on each non-spontaneous show, and Closing stores the database, region
 * and place names in settings and closes the file. Selections the code makes itself are made with
 * the selection model's signals blocked, and selectRow then shows the place directly.
 */
#include "gui/dialogs/select_location_form.h"

#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QTableWidget>
#include <QToolButton>
#include <algorithm>

#include "gui/dialogs/place_list_model.h"
#include "gui/platform/messages.h"
#include "gui/platform/setting_entry.h"
#include "gui/platform/unit_system_setting.h"
#include "gui/platform/settings_store.h"
#include "sitedata/location_text.h"
#include "sitedata/place_list.h"

namespace velmora::gui {
namespace {

// The settings section for the remembered names, also handed to CalcDialog in the constructor.
constexpr const char* kSection = "SelectLocationForm";
// The database, region and place chosen last, shown again at the next search.
const SettingEntry<QString> kLastDatabase{kSection, "Database", QString()};
const SettingEntry<QString> kLastRegion{kSection, "Region", QString()};
const SettingEntry<QString> kLastPlace{kSection, "Place", QString()};
// One grid row per detail line; showSelectedPlace blanks rows beyond what DetailRows returns.
constexpr int kGridRows = kDetailLineCount;
constexpr int kGridColumns = 3;
constexpr int kCaptionColumnWidth = 100;
constexpr int kGridWidth = 270;
const QColor kGridColour(240, 202, 166);  // a light tan
constexpr int kListMinHeight = 260;
constexpr int kRecordPanelWidth = 140;

QString q(const std::string& s) { return QString::fromStdString(s); }

// Sorted without regard to case, as the lists show them.
QStringList sortedNames(const std::vector<std::string>& names) {
    QStringList list;
    for (const auto& n : names) list << q(n);
    // stable_sort keeps names equal but for case, such as "Perth" and "PERTH", in the order they
    // came in.
    std::stable_sort(list.begin(), list.end(),
                     [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    return list;
}

// Selects the remembered text if the box has it, compared without case by MatchFixedString, else
// the first item, else nothing for an empty list; e.g. remembered "europe" selects "Europe".
void fillCombo(QComboBox* box, const QStringList& items, const QString& remembered) {
    const QSignalBlocker quiet(box);
    box->clear();
    box->addItems(items);
    const int i = box->findText(remembered, Qt::MatchFixedString);
    box->setCurrentIndex(i >= 0 ? i : (box->count() > 0 ? 0 : -1));
}

}  // namespace

SelectLocationForm::SelectLocationForm(const QString& folder, QWidget* parent, const QString& userFolder)
    : CalcDialog(parent, {kSection, NavigationKind::Dialog, false, true, {}}), folder_(folder), userFolder_(userFolder) {
    setWindowTitle(tr("Select Location"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // SetFixedSize makes the dialog take its layout's size hint and keeps the user from resizing
    // it.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    // The trailing slash lets file names be appended straight on, as reload and openDatabase do.
    if (!folder_.isEmpty() && !folder_.endsWith('/')) folder_ += '/';

    // Each caption is its box's buddy, so Alt with the marked letter of "&Database" focuses the
    // box beside it.
    auto caption = [this](const QString& text, QWidget* buddy) {
        auto* l = new QLabel(text, this);
        l->setBuddy(buddy);
        return l;
    };
    databaseBox_ = new QComboBox(this);
    databaseBox_->setObjectName("databaseBox");
    regionBox_ = new QComboBox(this);
    regionBox_->setObjectName("regionBox");
    searchEdit_ = new QLineEdit(this);
    searchEdit_->setObjectName("searchEdit");
    searchEdit_->setPlaceholderText(tr("Type part of a place name"));
    searchEdit_->setClearButtonEnabled(true);
    placeList_ = new QListView(this);
    placeList_->setObjectName("placeList");
    placeList_->setUniformItemSizes(true);  // thousands of rows
    placeList_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    placeList_->setMinimumHeight(kListMinHeight);
    model_ = new PlaceListModel(this);
    placeList_->setModel(model_);
    detailsTable_ = new QTableWidget(kGridRows, kGridColumns, this);
    detailsTable_->setObjectName("detailsTable");
    detailsTable_->setFocusPolicy(Qt::NoFocus);
    detailsTable_->setSelectionMode(QAbstractItemView::NoSelection);
    detailsTable_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    detailsTable_->horizontalHeader()->hide();
    detailsTable_->verticalHeader()->hide();
    detailsTable_->setColumnWidth(0, kCaptionColumnWidth);
    detailsTable_->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    detailsTable_->setColumnHidden(2, true);  // the lines never have a third cell
    detailsTable_->setStyleSheet(QString("QTableWidget { background: %1; }").arg(kGridColour.name()));
    detailsTable_->setFixedWidth(kGridWidth);
    const int rowHeight = detailsTable_->verticalHeader()->defaultSectionSize();
    // Exactly kGridRows default-height rows plus the frame above and below, so with both scroll
    // bars off every line shows; e.g. 8 rows of 30 px and a 1 px frame give 242 px.
    detailsTable_->setFixedHeight(rowHeight * kGridRows + 2 * detailsTable_->frameWidth());
    detailsTable_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    detailsTable_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    QGridLayout* g = Body();
    g->addWidget(caption(tr("&Database"), databaseBox_), 0, 0);
    g->addWidget(databaseBox_, 0, 1);
    g->addWidget(caption(tr("&Region"), regionBox_), 1, 0);
    g->addWidget(regionBox_, 1, 1);
    g->addWidget(caption(tr("&Find"), searchEdit_), 2, 0);
    g->addWidget(searchEdit_, 2, 1);
    // The place list spans both columns of row 3, while the details table takes column 2 over rows
    // 0 to 3, kept at the top.
    g->addWidget(placeList_, 3, 0, 1, 2);
    g->addWidget(detailsTable_, 0, 2, 4, 1, Qt::AlignTop);
    g->setColumnMinimumWidth(1, 200);

    recordLabel_ = new QLabel(this);
    recordLabel_->setObjectName("recordLabel");
    recordLabel_->setFixedWidth(kRecordPanelWidth);
    placeLabel_ = new QLabel(this);
    placeLabel_->setObjectName("placeLabel");
    StatusBar()->addWidget(recordLabel_);
    // The place label has stretch 1 and takes the width the fixed record label leaves.
    StatusBar()->addWidget(placeLabel_, 1);
    AcceptButton()->setToolTip(tr("Take the place's altitude and design conditions"));

    // activated is emitted only for the user's choices, never for the setCurrentIndex calls in
    // fillCombo and chooseDatabase.
    connect(databaseBox_, &QComboBox::activated, this, &SelectLocationForm::chooseDatabase);
    connect(regionBox_, &QComboBox::activated, this, &SelectLocationForm::chooseRegion);
    // textChanged fires on every keystroke and on clear, which is why reload clears the edit with
    // its signals blocked.
    connect(searchEdit_, &QLineEdit::textChanged, this, &SelectLocationForm::onSearchTextChanged);
    // A click moves the current row before it selects it: the place shown
    // follows the selection, once it is made.
    connect(placeList_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &SelectLocationForm::choosePlace);
    connect(placeList_, &QListView::doubleClicked, this, &SelectLocationForm::takePlaceAt);
    // The filter turns Enter on the list into an accept.
    placeList_->installEventFilter(this);

    // The names stored at the last Closing; reload and fillPlaces use them to preselect database,
    // region and place.
    database_ = kLastDatabase.Value();
    region_ = kLastRegion.Value();
    place_ = kLastPlace.Value();
    FinishCreation();
}

SelectLocationForm::~SelectLocationForm() = default;

void SelectLocationForm::SetLastLocation(const QString& text) {
    result_ = text;
    // Nothing accepted yet: the picker keeps what it remembers itself.
    if (text.trimmed().isEmpty()) return;
    // The text is split into place and region, which the next reload preselects; database_ stays
    // as it was.
    const auto [place, region] = SplitResultText(text.toStdString());
    place_ = q(place);
    region_ = q(region);
}

void SelectLocationForm::showEvent(QShowEvent* e) {
    CalcDialog::showEvent(e);
    // Only shows the program asks for reload; spontaneous ones, such as a restore from minimised,
    // keep the lists as they stand.
    if (!e->spontaneous()) reload();
}

void SelectLocationForm::reload() {
    // Both are reset first, so the lists are built only from what this showing reads.
    index_ = RegionsIndex();
    userIndex_ = RegionsIndex();
    Run([this] { index_ = RegionsIndex::FromFile((folder_ + q(std::string(RegionsIndex::kFileName))).toStdString()); });
    if (!userFolder_.isEmpty())
        Run([this] {
            userIndex_ = RegionsIndex::FromFile((userFolder_ + q(std::string(RegionsIndex::kFileName))).toStdString());
        });
    // Shipped names come first, then user names the shipped index lacks; a name in both means the
    // shipped database, as isUserDatabase decides.
    std::vector<std::string> names = index_.DatabaseNames();
    for (const std::string& n : userIndex_.DatabaseNames())
        if (!index_.FindDatabase(n)) names.push_back(n);
    fillCombo(databaseBox_, sortedNames(names), database_);
    // database_ becomes what the box shows: the remembered name if still listed, else the first
    // database, else empty.
    database_ = databaseBox_->currentText();
    {
        // Cleared quietly so onSearchTextChanged does not filter the list of the previous showing.
        const QSignalBlocker quiet(searchEdit_);
        searchEdit_->clear();
    }
    Run([this] { openDatabase(database_); });
    Run([this] { showSelectedPlace(); });
    searchEdit_->setFocus();
}

bool SelectLocationForm::isUserDatabase(const QString& database) const {
    // A database counts as the user's only when the shipped index lacks it, so a name in both is
    // opened from folder_.
    return !index_.FindDatabase(database.toStdString()) && userIndex_.FindDatabase(database.toStdString());
}

const RegionsIndex& SelectLocationForm::indexOf(const QString& database) const {
    return isUserDatabase(database) ? userIndex_ : index_;
}

bool SelectLocationForm::openDatabase(const QString& database) {
    const QString path = (isUserDatabase(database) ? userFolder_ : folder_) +
                         q(RegionsIndex::DatabaseFileName(database.toStdString()));
    // A missing file shows a message and returns false, leaving file_, openDatabase_ and the lists
    // unchanged.
    if (!QFileInfo::exists(path)) {
        ShowMessage(q(MissingDatabaseMessage(database.toStdString())), MessageKind::Information, this);
        return false;
    }
    // The new file is opened before the old one is let go, so a damaged
    // file leaves the lists on the database they were made from.
    WdbFile opened(path.toStdString());
    file_ = std::move(opened);
    openDatabase_ = database;
    // Regions come from the index the database belongs to; the remembered region is kept if this
    // database has it, else the first is taken.
    fillCombo(regionBox_, sortedNames(indexOf(database).RegionNames(database.toStdString())), region_);
    region_ = regionBox_->currentText();
    fillPlaces();
    return true;
}

void SelectLocationForm::fillPlaces() {
    if (!file_.IsOpen()) {  // no database opened since the picker was shown
        model_->Clear();
        selectRow(-1);
        return;
    }
    PlaceList places;
    places.Fill(indexOf(openDatabase_), openDatabase_.toStdString(), regionBox_->currentText().toStdString(), file_);
    places.SortByName();
    model_->SetPlaces(std::move(places));
    // A search typed before a region or database change goes on filtering the new list.
    if (!searchEdit_->text().isEmpty()) model_->Filter(searchEdit_->text().toStdString());
    const int row = model_->RowOf(place_.toStdString());
    // The remembered place if it passed the filter, else the first row, else none; e.g. place_
    // "Oslo" with the search "ber" selects row 0.
    selectRow(row >= 0 ? row : (model_->rowCount() > 0 ? 0 : -1));
}

void SelectLocationForm::chooseDatabase() {
    const QString chosen = databaseBox_->currentText();
    // Stays false unless openDatabase reports success, in which case the box is set back.
    bool opened = false;
    Run([&] { opened = openDatabase(chosen); });
    if (opened) {
        database_ = chosen;
    } else if (!openDatabase_.isEmpty()) {
        // The lists still show the open database: so does its box.
        const QSignalBlocker quiet(databaseBox_);
        databaseBox_->setCurrentIndex(databaseBox_->findText(openDatabase_, Qt::MatchFixedString));
    }
}

void SelectLocationForm::chooseRegion() {
    region_ = regionBox_->currentText();
    Run([this] { fillPlaces(); });
}

void SelectLocationForm::onSearchTextChanged() {
    // The shown place is kept by record number, not row, since filtering renumbers rows; e.g.
    // record 57 at row 3 may sit at row 0 after the filter and is reselected there, and if
    // filtered out the first row is taken.
    const PlaceEntry* shown = model_->EntryAt(selectedRow());
    const int32_t record = shown ? shown->Rec.Record : -1;
    model_->Filter(searchEdit_->text().toStdString());
    const int row = record >= 0 ? model_->RowOfRecord(record) : -1;
    selectRow(row >= 0 ? row : (model_->rowCount() > 0 ? 0 : -1));
}

void SelectLocationForm::choosePlace() { Run([this] { showSelectedPlace(); }); }

void SelectLocationForm::takePlaceAt(const QModelIndex& index) {
    if (!index.isValid()) return;
    // The row double-clicked is the place taken, whatever was highlighted.
    if (selectedRow() != index.row()) selectRow(index.row());
    // Accepts only when the selection really landed on that row and a record was read, so
    // ChosenLocation and ResultText belong to it.
    if (selectedRow() == index.row() && haveCurrent_) acceptEntries();
}

// QListView selects one row at a time by default; -1 means nothing is selected.
int SelectLocationForm::selectedRow() const {
    const QModelIndexList rows = placeList_->selectionModel()->selectedIndexes();
    return rows.isEmpty() ? -1 : rows.first().row();
}

void SelectLocationForm::selectRow(int row) {
    {
        // Blocking keeps choosePlace from running in the middle; it also stops the view's own
        // repaint, hence the viewport update, and the details are shown once at the end.
        const QSignalBlocker quiet(placeList_->selectionModel());
        if (row < 0) {
            placeList_->selectionModel()->clear();
        } else {
            const QModelIndex i = model_->index(row);
            placeList_->selectionModel()->setCurrentIndex(i, QItemSelectionModel::ClearAndSelect);
            // Centred, so a place found in thousands of rows is seen with its neighbours.
            placeList_->scrollTo(i, QAbstractItemView::PositionAtCenter);
        }
    }
    placeList_->viewport()->update();
    Run([this] { showSelectedPlace(); });
}

void SelectLocationForm::showSelectedPlace() {
    const PlaceEntry* entry = model_->EntryAt(selectedRow());
    // With no row Accept is disabled and haveCurrent_ is false, while the grid, labels and result_
    // keep what they last showed.
    AcceptButton()->setEnabled(entry != nullptr);
    haveCurrent_ = false;
    if (!entry) return;
    // The entry holds only the record number; the full place is read from the open file.
    current_ = file_.ReadRecord(entry->Rec.Record);
    haveCurrent_ = true;
    const auto rows = DetailRows(current_, UnitSystemSetting::Instance().System());
    for (int r = 0; r < kGridRows; ++r)
        for (int c = 0; c < kGridColumns; ++c) {
            const bool has = r < static_cast<int>(rows.size()) && c < static_cast<int>(rows[r].size());
            // Every cell is rewritten, blank where DetailRows has fewer rows or cells, so nothing
            // of the previous place stays; setItem deletes the item it replaces.
            detailsTable_->setItem(r, c, new QTableWidgetItem(has ? q(rows[r][c]) : QString()));
        }
    result_ = q(namer_.ResultText(indexOf(openDatabase_), openDatabase_.toStdString(), regionBox_->currentText().toStdString(), current_));
    // Records are zero-based in the file and shown one-based: record 0 of 500 reads "Record 1 of
    // 500".
    recordLabel_->setText(tr("Record %1 of %2").arg(entry->Rec.Record + 1).arg(file_.RecordCount()));
    placeLabel_->setText(result_);
}

bool SelectLocationForm::eventFilter(QObject* o, QEvent* e) {
    // Enter on a place takes it, as a double click does.
    if (o == placeList_ && e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && selectedRow() >= 0) {
            acceptEntries();
            // Returning true keeps the key from the list and from the dialog's default button.
            return true;
        }
    }
    return CalcDialog::eventFilter(o, e);
}

bool SelectLocationForm::IsAllDatabases() const { return database_.toStdString() == RegionsIndex::kAll; }

void SelectLocationForm::Closing() {
    // The names are taken from the boxes and the selected row, so the next showing starts where
    // this one ended.
    database_ = databaseBox_->currentText();
    region_ = regionBox_->currentText();
    const PlaceEntry* entry = model_->EntryAt(selectedRow());
    place_ = entry ? q(entry->Name) : QString();
    kLastDatabase.SetValue(database_);
    kLastRegion.SetValue(region_);
    kLastPlace.SetValue(place_);
    file_.Close();
    openDatabase_.clear();
    // The model is cleared with the selection model quiet, so choosePlace does not read from the
    // file just closed.
    const QSignalBlocker quiet(placeList_->selectionModel());
    model_->Clear();
}

}  // namespace velmora::gui
