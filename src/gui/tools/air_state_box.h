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
    void SetEditableRows();

    void ShowItem() override;
    void LoadFile() override;
    void SaveFile() override;
    void SetUpWindow() override;
    void CopyToXmlExecute() override;
    void CopyDbWb();
    void PasteDbWb();
    void RestoreLastValid();
    // The user changed a row's value.
    void RowEdited(int col, int row);

    AirCombin PairSelector;
    AirStateRec LastValidState;
    bool EditPressure = true;

protected:
    void FormActivate() override;
    void FormDeactivate() override;
    void FormClose() override;

private:
    void drawValueCell(int col, int row, QStyleOptionViewItem& option);
    // The state with the edited row and any other row the user changed taken
    // from the table; false when such a row holds no number.
    bool readGrid(AirStateRec& state, int editedRow) const;
    // What ShowItem last wrote into each value cell.
    std::vector<QString> shown_;
};

}  // namespace velmora::gui
