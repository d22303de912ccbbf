#pragma once
// The picker's place list as a list model: the places of one region, sorted,
// showing only those whose names contain the search text. Thousands of
// places are a filter away, not a scroll.
#include <QAbstractListModel>
#include <cstdint>
#include <string_view>
#include <vector>

#include "sitedata/name_filter.h"
#include "sitedata/place_list.h"

namespace velmora::gui {

class PlaceListModel : public QAbstractListModel {
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;

    // A new list of places (sorted as they are to be shown); every place shown.
    void SetPlaces(PlaceList places);
    void Clear() { SetPlaces({}); }
    // Shows only the places whose names contain text (no regard to case).
    void Filter(std::string_view text);

    const PlaceList& Places() const { return places_; }
    // The place shown on a row; null outside the rows.
    const PlaceEntry* EntryAt(int row) const;
    // The row of the first shown place of that name (no regard to case), or -1.
    int RowOf(std::string_view name) const;
    // The row showing that record, or -1.
    int RowOfRecord(int32_t record) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    PlaceList places_;
    NameFilter filter_;
    std::vector<int32_t> shown_;  // positions in places_
};

}  // namespace velmora::gui
