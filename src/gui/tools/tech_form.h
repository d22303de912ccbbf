#pragma once
// A tool window with a two-row tool bar of commands, a property grid and a
// status line. The window itself sizes itself (Align), copies the table as
// XML and commits the cell being edited before it accepts or loses the
// focus; a descendant connects the other commands it serves and hides the
// rest.
#include <QStringList>
#include <QVariant>
#include <functional>

#include "gui/tools/root_form.h"

class QAction;
class QLabel;
class QMenu;
class QStatusBar;
class QToolBar;

namespace velmora::gui {

class EntryGrid;

class TechForm : public RootForm {
    Q_OBJECT
public:
    explicit TechForm(QWidget* parent = nullptr);

    // The header line, then one line per data row; DataCount becomes the
    // number of data rows.
    void SetLines(const QStringList& lines);
    // Exactly DataCount values, for rows 1 to DataCount, in base units.
    void SetValues(const QVariantList& values);
    QVariant GetValue(int row) const;
    bool RowEnabled(int row) const;
    void SetRowEnabled(int row, bool enabled);
    int DataCount() const { return dataCount_; }

    QString StatusText() const;
    void SetStatusText(const QString& text);
    // A single text instead of the three panels.
    void SetSimpleStatus(bool simple);

protected:
    // Runs body when the action is triggered, under the standard error box.
    void OnTriggered(QAction* action, std::function<void()> body);

    // Accept commits the cell being edited and closes with kModalOk;
    // Cancel closes with kModalCancel.
    virtual void acceptItem();
    virtual void cancelItem();
    // Fits the columns to their texts and the window to the table.
    void align();
    // The table as XML on the clipboard (the grid's pop-up menu).
    virtual void copyAsXml();

    void changeEvent(QEvent* e) override;
    virtual void onActivated() {}
    // Leaving the window commits the cell being edited.
    virtual void onDeactivated();

    EntryGrid* grid_;
    QAction *openAction_, *saveAction_, *copyAction_, *pasteAction_, *solveAction_, *viewAction_, *printAction_,
        *alignAction_, *resetAction_, *aboutAction_, *helpAction_, *acceptAction_, *cancelAction_;

private:
    QAction* action(const QString& caption, const QString& hint, const char* icon);

    QToolBar *itemBar_, *windowBar_;
    QStatusBar* statusBar_;
    QLabel *statusPanels_[3], *statusSimple_;
    int dataCount_ = 0;
};

}  // namespace velmora::gui
