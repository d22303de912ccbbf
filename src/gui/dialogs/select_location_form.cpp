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
#include "gui/platform/settings_store.h"
#include "sitedata/location_text.h"
#include "sitedata/place_list.h"

namespace velmora::gui {
namespace {

constexpr const char* kSection = "SelectLocationForm";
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
    std::stable_sort(list.begin(), list.end(),
                     [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    return list;
}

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
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    if (!folder_.isEmpty() && !folder_.endsWith('/')) folder_ += '/';

    auto caption = [this](const QString& text, QWidget* buddy) {
        auto* l = new QLabel(text, this);
        l->setBuddy(buddy);
        return l;
    };
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName("ComboBox1");
    ComboBox2 = new QComboBox(this);
    ComboBox2->setObjectName("ComboBox2");
    SearchEd = new QLineEdit(this);
    SearchEd->setObjectName("SearchEd");
    SearchEd->setPlaceholderText(tr("Type part of a place name"));
    SearchEd->setClearButtonEnabled(true);
    ListBox1 = new QListView(this);
    ListBox1->setObjectName("ListBox1");
    ListBox1->setUniformItemSizes(true);  // thousands of rows
    ListBox1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListBox1->setMinimumHeight(kListMinHeight);
    model_ = new PlaceListModel(this);
    ListBox1->setModel(model_);
    StringGrid1 = new QTableWidget(kGridRows, kGridColumns, this);
    StringGrid1->setObjectName("StringGrid1");
    StringGrid1->setFocusPolicy(Qt::NoFocus);
    StringGrid1->setSelectionMode(QAbstractItemView::NoSelection);
    StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StringGrid1->horizontalHeader()->hide();
    StringGrid1->verticalHeader()->hide();
    StringGrid1->setColumnWidth(0, kCaptionColumnWidth);
    StringGrid1->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    StringGrid1->setColumnHidden(2, true);  // the lines never have a third cell
    StringGrid1->setStyleSheet(QString("QTableWidget { background: %1; }").arg(kGridColour.name()));
    StringGrid1->setFixedWidth(kGridWidth);
    const int rowHeight = StringGrid1->verticalHeader()->defaultSectionSize();
    StringGrid1->setFixedHeight(rowHeight * kGridRows + 2 * StringGrid1->frameWidth());
    StringGrid1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    StringGrid1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    QGridLayout* g = Body();
    g->addWidget(caption(tr("&Database"), ComboBox1), 0, 0);
    g->addWidget(ComboBox1, 0, 1);
    g->addWidget(caption(tr("&Region"), ComboBox2), 1, 0);
    g->addWidget(ComboBox2, 1, 1);
    g->addWidget(caption(tr("&Find"), SearchEd), 2, 0);
    g->addWidget(SearchEd, 2, 1);
    g->addWidget(ListBox1, 3, 0, 1, 2);
    g->addWidget(StringGrid1, 0, 2, 4, 1, Qt::AlignTop);
    g->setColumnMinimumWidth(1, 200);

    StatusPanel0 = new QLabel(this);
    StatusPanel0->setObjectName("StatusPanel0");
    StatusPanel0->setFixedWidth(kRecordPanelWidth);
    StatusPanel1 = new QLabel(this);
    StatusPanel1->setObjectName("StatusPanel1");
    StatusBar1->addWidget(StatusPanel0);
    StatusBar1->addWidget(StatusPanel1, 1);
    ToolButton1->setToolTip(tr("Take the place's altitude and design conditions"));

    connect(ComboBox1, &QComboBox::activated, this, [this] { ComboBox1Click(); });
    connect(ComboBox2, &QComboBox::activated, this, [this] { ComboBox2Click(); });
    connect(SearchEd, &QLineEdit::textChanged, this, [this] { SearchEdChange(); });
    connect(ListBox1->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { ListBox1Click(); });
    connect(ListBox1, &QListView::doubleClicked, this, [this] {
        if (selectedRow() >= 0) AcceptClick();
    });
    ListBox1->installEventFilter(this);

    database_ = ReadString(kSection, "Database", {});
    region_ = ReadString(kSection, "Region", {});
    place_ = ReadString(kSection, "Place", {});
    FinishCreation();
}

SelectLocationForm::~SelectLocationForm() = default;

void SelectLocationForm::SetLastLocation(const QString& text) {
    result_ = text;
    // Nothing accepted yet: the picker keeps what it remembers itself.
    if (text.trimmed().isEmpty()) return;
    const auto [place, region] = SplitResultText(text.toStdString());
    place_ = q(place);
    region_ = q(region);
}

void SelectLocationForm::showEvent(QShowEvent* e) {
    CalcDialog::showEvent(e);
    if (!e->spontaneous()) FormActivate();
}

void SelectLocationForm::FormActivate() {
    index_ = RegionsIndex();
    userIndex_ = RegionsIndex();
    Run([this] { index_ = RegionsIndex::FromFile((folder_ + q(std::string(RegionsIndex::kFileName))).toStdString()); });
    if (!userFolder_.isEmpty())
        Run([this] {
            userIndex_ = RegionsIndex::FromFile((userFolder_ + q(std::string(RegionsIndex::kFileName))).toStdString());
        });
    std::vector<std::string> names = index_.DatabaseNames();
    for (const std::string& n : userIndex_.DatabaseNames())
        if (!index_.FindDatabase(n)) names.push_back(n);
    fillCombo(ComboBox1, sortedNames(names), database_);
    database_ = ComboBox1->currentText();
    {
        const QSignalBlocker quiet(SearchEd);
        SearchEd->clear();
    }
    Run([this] { openDatabase(database_); });
    Run([this] { showSelectedPlace(); });
    SearchEd->setFocus();
}

bool SelectLocationForm::isUserDatabase(const QString& database) const {
    return !index_.FindDatabase(database.toStdString()) && userIndex_.FindDatabase(database.toStdString());
}

const RegionsIndex& SelectLocationForm::indexOf(const QString& database) const {
    return isUserDatabase(database) ? userIndex_ : index_;
}

bool SelectLocationForm::openDatabase(const QString& database) {
    const QString path = (isUserDatabase(database) ? userFolder_ : folder_) +
                         q(RegionsIndex::DatabaseFileName(database.toStdString()));
    if (!QFileInfo::exists(path)) {
        ShowMessage(q(MissingDatabaseMessage(database.toStdString())), MessageKind::Information, this);
        return false;
    }
    // The new file is opened before the old one is let go, so a damaged
    // file leaves the lists on the database they were made from.
    WdbFile opened(path.toStdString());
    file_ = std::move(opened);
    openDatabase_ = database;
    fillCombo(ComboBox2, sortedNames(indexOf(database).RegionNames(database.toStdString())), region_);
    region_ = ComboBox2->currentText();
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
    places.Fill(indexOf(openDatabase_), openDatabase_.toStdString(), ComboBox2->currentText().toStdString(), file_);
    places.SortByName();
    model_->SetPlaces(std::move(places));
    if (!SearchEd->text().isEmpty()) model_->Filter(SearchEd->text().toStdString());
    const int row = model_->RowOf(place_.toStdString());
    selectRow(row >= 0 ? row : (model_->rowCount() > 0 ? 0 : -1));
}

void SelectLocationForm::ComboBox1Click() {
    const QString chosen = ComboBox1->currentText();
    bool opened = false;
    Run([&] { opened = openDatabase(chosen); });
    if (opened) {
        database_ = chosen;
    } else if (!openDatabase_.isEmpty()) {
        // The lists still show the open database: so does its box.
        const QSignalBlocker quiet(ComboBox1);
        ComboBox1->setCurrentIndex(ComboBox1->findText(openDatabase_, Qt::MatchFixedString));
    }
}

void SelectLocationForm::ComboBox2Click() {
    region_ = ComboBox2->currentText();
    Run([this] { fillPlaces(); });
}

void SelectLocationForm::SearchEdChange() {
    const PlaceEntry* shown = model_->EntryAt(selectedRow());
    const int32_t record = shown ? shown->Rec.Record : -1;
    model_->Filter(SearchEd->text().toStdString());
    const int row = record >= 0 ? model_->RowOfRecord(record) : -1;
    selectRow(row >= 0 ? row : (model_->rowCount() > 0 ? 0 : -1));
}

void SelectLocationForm::ListBox1Click() { Run([this] { showSelectedPlace(); }); }

int SelectLocationForm::selectedRow() const {
    const QModelIndex i = ListBox1->currentIndex();
    return i.isValid() && ListBox1->selectionModel()->isSelected(i) ? i.row() : -1;
}

void SelectLocationForm::selectRow(int row) {
    {
        const QSignalBlocker quiet(ListBox1->selectionModel());
        if (row < 0) {
            ListBox1->selectionModel()->clear();
        } else {
            const QModelIndex i = model_->index(row);
            ListBox1->selectionModel()->setCurrentIndex(i, QItemSelectionModel::ClearAndSelect);
            ListBox1->scrollTo(i, QAbstractItemView::PositionAtCenter);
        }
    }
    ListBox1->viewport()->update();
    Run([this] { showSelectedPlace(); });
}

void SelectLocationForm::showSelectedPlace() {
    const PlaceEntry* entry = model_->EntryAt(selectedRow());
    ToolButton1->setEnabled(entry != nullptr);
    if (!entry) return;
    current_ = file_.ReadRecord(entry->Rec.Record);
    haveCurrent_ = true;
    const auto rows = DetailRows(current_);
    for (int r = 0; r < kGridRows; ++r)
        for (int c = 0; c < kGridColumns; ++c) {
            const bool has = r < static_cast<int>(rows.size()) && c < static_cast<int>(rows[r].size());
            StringGrid1->setItem(r, c, new QTableWidgetItem(has ? q(rows[r][c]) : QString()));
        }
    result_ = q(namer_.ResultText(indexOf(openDatabase_), openDatabase_.toStdString(), ComboBox2->currentText().toStdString(), current_));
    StatusPanel0->setText(tr("Record %1 of %2").arg(entry->Rec.Record + 1).arg(file_.RecordCount()));
    StatusPanel1->setText(result_);
}

bool SelectLocationForm::eventFilter(QObject* o, QEvent* e) {
    // Enter on a place takes it, as a double click does.
    if (o == ListBox1 && e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && selectedRow() >= 0) {
            AcceptClick();
            return true;
        }
    }
    return CalcDialog::eventFilter(o, e);
}

void SelectLocationForm::Closing() {
    database_ = ComboBox1->currentText();
    region_ = ComboBox2->currentText();
    const PlaceEntry* entry = model_->EntryAt(selectedRow());
    place_ = entry ? q(entry->Name) : QString();
    WriteString(kSection, "Database", database_);
    WriteString(kSection, "Region", region_);
    WriteString(kSection, "Place", place_);
    file_.Close();
    openDatabase_.clear();
    const QSignalBlocker quiet(ListBox1->selectionModel());
    model_->Clear();
}

}  // namespace velmora::gui
