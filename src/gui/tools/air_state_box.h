#pragma once
// The moist air state tool's window: every property of one air state in a
// table. Typing any property fixes the state by the two most recently given
// properties that make a usable pair (marked in the table); the state is
// solved on every edit, and an edit that gives no valid state is reported in
// the status line and never survives leaving the window.
#include <vector>

#include "gui/tools/aircon_box.h"
#include "psy/air_state.h"
#include "psy/psy_point.h"

class QStyleOptionViewItem;

namespace velmora::gui {

class AirStateBox : public AirConBox {
    Q_OBJECT
public:
    explicit AirStateBox(QWidget* parent = nullptr);

    PsyPoint* Point() const;
    // Whether the pressure and altitude rows take entries.
    void SetPressureEditable(bool editable);
    // The properties given, most recent first, and the pair that fixes the state.
    const AirCombin& GivenPair() const { return pairSelector_; }
    // Whether the given pair fixes the state poorly (IsIllConditioned): its
    // cells are then drawn in a warning colour with a tooltip that says why.
    bool IllConditioned() const { return illConditioned_; }

protected:
    void ShowItem() override;
    void LoadFile() override;
    void SaveFile() override;
    void copyAsXml() override;
    void onActivated() override;
    void onDeactivated() override;
    void onClosing() override;

private:
    // The clipboard commands: the state as "db/wb", and a state from such a text.
    void copyDbWb();
    void pasteDbWb();
    void restoreLastValid();
    // The user changed a row's value.
    void onRowEdited(int row);
    void drawValueCell(int col, int row, QStyleOptionViewItem& option);
    void setIllConditioned(bool ill);
    // The state with the edited row and any other row the user changed taken
    // from the table; false when such a row holds no number.
    bool readGrid(AirStateRec& state, int editedRow) const;

    AirCombin pairSelector_;
    AirStateRec lastValidState_;
    bool illConditioned_ = false;
    // What ShowItem last wrote into each value cell.
    std::vector<QString> shown_;
};

}  // namespace velmora::gui
