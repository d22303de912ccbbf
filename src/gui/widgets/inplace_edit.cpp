/*
 * Edits one grid cell as a borderless formatted edit that takes the column's format from the grid
 * and asks the grid whether the cell may change. Keys that move within the text or change it stay
 * with the edit, while keys that leave the cell or end the edit go to StringGrid::EditorKey. The
 * override of ValidateText refuses text without taking the focus back. Losing the focus does not
 * validate, so the grid's StoreEdit, run when the delegate commits, is the one place the text is
 * checked and stored.
 */
#include "gui/widgets/inplace_edit.h"

#include <QKeyEvent>

#include "gui/widgets/string_grid.h"

namespace velmora::gui {

InplaceEdit::InplaceEdit(QWidget* parent, StringGrid* grid, int col, int row)
    : CustomEdit(parent), grid_(grid), col_(col), row_(row) {
    setObjectName("inplaceEdit");
    setFrame(false);
    SetFormatStr("%S");
}

bool InplaceEdit::CanModifyText() { return grid_->CanModifyCell(col_, row_); }

// Unchanged text passes as it is. Text that FormatText refuses stays marked modified and signals
// an error, and the false result makes StoreEdit leave the cell as it was.
bool InplaceEdit::ValidateText() {
    if (!Modified() || FormatText(text())) return true;
    SetModified(true);
    SignalError();
    return false;
}

void InplaceEdit::keyPressEvent(QKeyEvent* e) {
    // The keypad flag is dropped, so a keypad key with no other modifier counts as unmodified, as
    // the Insert test below needs.
    const Qt::KeyboardModifiers mods = e->modifiers() & ~Qt::KeypadModifier;
    const bool atStart = cursorPosition() == 0 && !hasSelectedText();
    const bool atEnd = cursorPosition() == text().size() && !hasSelectedText();
    switch (e->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        grid_->EditorKey(e);
        return;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        // Alt+Tab stays with the edit; any other Tab or Backtab leaves the cell through the grid.
        if (!(mods & Qt::AltModifier)) {
            grid_->EditorKey(e);
            return;
        }
        break;
    case Qt::Key_Left:
    case Qt::Key_Home:
        // Only a plain Left or Home with the cursor already at the start, and nothing selected,
        // leaves the cell; otherwise the key moves or extends within the text.
        if (atStart && !(mods & Qt::ShiftModifier)) {
            grid_->EditorKey(e);
            return;
        }
        break;
    case Qt::Key_Right:
    case Qt::Key_End:
        if (atEnd && !(mods & Qt::ShiftModifier)) {
            grid_->EditorKey(e);
            return;
        }
        break;
    case Qt::Key_Insert:
        // A plain Insert goes to the grid, which ignores it and leaves the editor open;
        // Shift+Insert pastes, so it is dropped when the cell may not change.
        if (mods == Qt::NoModifier) {
            grid_->EditorKey(e);
            return;
        }
        if (mods == Qt::ShiftModifier && !CanModifyText()) return;
        break;
    case Qt::Key_Delete:
        if (!CanModifyText()) return;
        break;
    case Qt::Key_Escape:
        // A changed text goes back to what it was; an unchanged one ends
        // the edit.
        if (!Modified()) {
            grid_->EditorKey(e);
            return;
        }
        break;
    case Qt::Key_F2:
        // F2 puts the cursor after the last character with nothing selected and is not passed on.
        end(false);
        return;
    default:
        break;
    }
    CustomEdit::keyPressEvent(e);
}

void InplaceEdit::focusOutEvent(QFocusEvent* e) {
    // The grid ends the edit (validate and store) when the editor closes; the
    // edit's own exit handling would validate it a second time.
    QLineEdit::focusOutEvent(e);
}

}  // namespace velmora::gui
