#pragma once
// The common frame of the side dialogs: a toolbar with "&Accept" and
// "&Cancel", a body of formatted edits with their units labels, a status
// bar, keyboard navigation, the window placement and the units of each edit
// remembered in the dialog's settings section. The dialogs are modal and are
// run through Execute, which is also where tests take over a modal run.
#include <QDialog>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "gui/platform/setting_entry.h"
#include "gui/widgets/key_navigation.h"
#include "units/number_text.h"
#include "units/units.h"

class QGridLayout;
class QStatusBar;
class QToolBar;
class QToolButton;

namespace velmora::gui {

class CustomEdit;
class FmtEdit;
class FmtEditLabel;

// How a formatted edit of a dialog is made.
struct EditSpec {
    const char* name;        // object name, "sensibleDutyEdit"
    QString caption;         // "Sensible Duty"
    UnitsType units;
    const char* format;      // "%0.3f"
    const char* initialText;
    double rangeLo = 0, rangeHi = 0;  // equal: no range
    FormatType formatType = ft_Fixed;
    int sigDigs = 5;
};

class CalcDialog : public QDialog {
    Q_OBJECT
public:
    // Called with the dialog right after Execute has shown it modally; the
    // hook drives the dialog and closes it (a dialog left open is cancelled
    // when the hook returns). Tests and the screenshot tool set it; a run of
    // the program never does.
    static std::function<void(QDialog*)> BeforeModal;

    // Shows the dialog modally; QDialog::Accepted or QDialog::Rejected.
    int Execute();

    // What Accept does with the result while the dialog is still open (the
    // caller's one step on its document). When it throws, the error is shown
    // and the dialog stays open with the user's entries, to be corrected or
    // cancelled.
    std::function<void()> AcceptAction;

protected:
    struct Frame {
        const char* formName;      // object name and settings section of the placement
        NavigationKind keys = NavigationKind::Edit;
        bool readSize = true;      // resizable dialogs get their size back
        bool toolbar = true;       // "&Accept" and "&Cancel" above the body
        QString unitsSection;      // where the edits' units are remembered; empty: nowhere
        // The store of the units: the program's own unless the dialog shares them with the suite.
        SettingsStore unitsStore = SettingsStore::Program;
        bool placement = true;     // the window's place remembered under formName
    };
    CalcDialog(QWidget* parent, Frame frame);

    // The grid the dialog's own controls go into: caption, edit, units label.
    QGridLayout* Body() const { return body_; }
    // "&Accept" on the toolbar (none without a toolbar) and the status bar.
    QToolButton* AcceptButton() const { return acceptButton_; }
    QStatusBar* StatusBar() const { return statusBar_; }
    // A caption, an edit and its units label on a new row of the body (or
    // of another grid of the dialog).
    FmtEdit* AddEdit(const EditSpec& spec, FmtEditLabel** label = nullptr, QGridLayout* grid = nullptr);
    static int NextRow(const QGridLayout* grid);
    int NextRow() const { return NextRow(body_); }

    // The edit's units are read at the end of creation and written on close.
    void RememberUnits(CustomEdit* edit, const QString& key, int def = 0);

    enum class ExitRule { WhenModified, Always };
    // Runs handler when the edit is left (or committed by Accept). A handler
    // that throws shows the standard error box, and ShowValues puts back what
    // the calculator holds, so the edits never show a value it refused.
    void OnCommitted(CustomEdit* edit, std::function<void()> handler, ExitRule rule = ExitRule::WhenModified);
    // The edit's value in its base unit; text that is no number throws a
    // ConversionError naming the edit's caption.
    static double NumberIn(const CustomEdit* edit);
    // Runs body under the standard error box; false when it failed.
    bool Run(const std::function<void()>& body);
    // Writes the calculator's values into the edits and the status line.
    virtual void ShowValues() {}
    void SetStatus(const QString& text);

    // The end of a dialog's constructor: units read, key navigation on, the
    // placement restored.
    void FinishCreation();
    // Closing with any result: a dialog's own settings, then the placement
    // and the units are written.
    virtual void Closing() {}
    void done(int result) override;

protected slots:
    // Accept: the edit being typed in is committed first (validated, its
    // exit handler run), then AcceptAction; a failure of either keeps the
    // dialog open.
    void acceptEntries();

private:
    struct RememberedUnits {
        CustomEdit* edit;
        QString key;
        int def;
    };
    Frame frame_;
    QGridLayout* body_;
    QToolButton* acceptButton_ = nullptr;
    QStatusBar* statusBar_;
    std::vector<RememberedUnits> units_;
    bool failed_ = false;  // a handler failed during the current Accept
};

}  // namespace velmora::gui
