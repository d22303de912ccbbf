#pragma once
// The string grid's in-place editor: the formatted edit, without a border,
// handing the keys that move between cells to its grid.
#include "gui/widgets/fmt_edit.h"

namespace velmora::gui {

class StringGrid;

class InplaceEdit : public CustomEdit {
    Q_OBJECT
public:
    InplaceEdit(QWidget* parent, StringGrid* grid, int col, int row);

    int Col() const { return col_; }
    int Row() const { return row_; }
    // Set once the grid has filled the editor for its cell.
    bool Prepared() const { return prepared_; }
    void SetPrepared() { prepared_ = true; }

    bool CanModifyText() override;
    // Clamps and beeps like the edit, but leaves the end of the edit to the
    // grid instead of taking the focus back.
    bool ValidateText() override;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    StringGrid* grid_;
    int col_, row_;
    bool prepared_ = false;
};

}  // namespace velmora::gui
