#pragma once
// A tool window with a two-row tool bar of commands, a property grid and a
// status line. Every command calls an event the window's descendant assigns;
// the window itself only sizes itself (Align), copies the table as XML and
// commits the cell being edited before it accepts or loses the focus.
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

    virtual void AcceptActionExecute();
    virtual void CancelActionExecute();
    void AlignActionExecute();
    virtual void CopyToXmlExecute();

    EntryGrid* Grid;
    QToolBar *ToolBar1, *ToolBar2;
    QStatusBar* StatusBar1;
    QMenu* PopupMenu1;
    QAction *OpenAction, *SaveAction, *CopyAction, *PasteAction, *SolveAction, *ViewAction, *PrintAction,
        *AlignAction, *ResetAction, *AboutAction, *HelpAction, *AcceptAction, *CancelAction, *CopyXmlAction;
    std::function<void()> OnOpen, OnSave, OnCopy, OnPaste, OnSolve, OnView, OnPrint, OnReset, OnAbout, OnHelp;

protected:
    void changeEvent(QEvent* e) override;
    virtual void FormActivate() {}
    // Leaving the window commits the cell being edited.
    virtual void FormDeactivate();

private:
    QAction* action(const QString& caption, const QString& hint, const char* icon, std::function<void()> TechForm::*event);
    QLabel *statusPanels_[3], *statusSimple_;
    int dataCount_ = 0;
};

}  // namespace velmora::gui
