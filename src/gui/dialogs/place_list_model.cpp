/*
 * Shows one region's places as a flat Qt list. shown_ holds indices into places_ in row order, and
 * every row lookup goes through it. SetPlaces makes all entries visible, and Filter replaces
 * shown_ with the NameFilter's matches. Each change is wrapped in a model reset, so attached views
 * read the list again.
 */
#include "gui/dialogs/place_list_model.h"

#include <numeric>

#include "sitedata/win1252.h"

namespace velmora::gui {

void PlaceListModel::SetPlaces(PlaceList places) {
    beginResetModel();
    places_ = std::move(places);
    // The filter is rebuilt from the new names so that its matches index the new places_.
    filter_ = NameFilter(places_.Names());
    shown_.resize(places_.Size());
    // Shows all entries: 0, 1, …, n-1 in stored order.
    std::iota(shown_.begin(), shown_.end(), 0);
    endResetModel();
}

void PlaceListModel::Filter(std::string_view text) {
    beginResetModel();
    shown_ = filter_.Matches(text);
    endResetModel();
}

const PlaceEntry* PlaceListModel::EntryAt(int row) const {
    if (row < 0 || row >= static_cast<int>(shown_.size())) return nullptr;
    return &places_.Entries()[shown_[row]];
}

int PlaceListModel::RowOf(std::string_view name) const {
    // Both sides are case-folded. When names repeat, the first shown row wins.
    const std::string folded = FoldCaseUtf8(name);
    for (size_t row = 0; row < shown_.size(); ++row)
        if (FoldCaseUtf8(places_.Entries()[shown_[row]].Name) == folded) return static_cast<int>(row);
    return -1;
}

int PlaceListModel::RowOfRecord(int32_t record) const {
    for (size_t row = 0; row < shown_.size(); ++row)
        if (places_.Entries()[shown_[row]].Rec.Record == record) return static_cast<int>(row);
    return -1;
}

int PlaceListModel::rowCount(const QModelIndex& parent) const {
    // The list is flat, so any valid parent has no children.
    return parent.isValid() ? 0 : static_cast<int>(shown_.size());
}

QVariant PlaceListModel::data(const QModelIndex& index, int role) const {
    const PlaceEntry* e = EntryAt(index.row());
    // Only the display role is served. Rows outside shown_ and other roles get an empty variant.
    if (!e || role != Qt::DisplayRole) return {};
    return QString::fromStdString(e->Name);
}

}  // namespace velmora::gui
