#pragma once
// A tool window that edits one item: open and save of the item's file, the
// table to the clipboard, the help page, accept and cancel (accepting an
// invalid item cancels), and handing its layout back to the AirConDlg that
// opened it. What a file holds and how the item shows are the descendant's.
#include <QSize>
#include <array>
#include <functional>
#include <vector>

#include "gui/tools/tech_form.h"

namespace velmora {
class AirconItem;
}

namespace velmora::gui {

class AirConDlg;

inline const QString kStatusReady = QStringLiteral("Ready...");

// What a tool window's AirConDlg remembers of it between showings.
struct ToolLayout {
    std::vector<int> rowUnits;      // by row; 0 where a row has no units
    QSize size;                     // empty: the window's own size
    std::array<int, 3> colWidths{};  // 0: the window's own widths
};

class AirConBox : public TechForm {
    Q_OBJECT
public:
    explicit AirConBox(QWidget* parent = nullptr);

    // Modal: Cancel shown and Escape cancels. Standalone: an ordinary
    // top-level window with its own close button and no Accept or Cancel.
    void Configure(bool modal, bool standalone);
    void ApplyLayout(const ToolLayout& layout);
    ToolLayout Layout() const;
    bool IsReady() const { return StatusText() == kStatusReady; }

    void done(int r) override;
    void reject() override;

    std::function<void(AirconItem*)> OnEditAirconItem;
    AirconItem* Item = nullptr;
    AirConDlg* Dialog = nullptr;

    // Tests and automation: replace the file dialogs (an empty answer is a
    // cancel) and the opening of the help page.
    std::function<QString(const QString& startDir)> OpenFileChooser, SaveFileChooser;
    std::function<void(const QString& path)> HelpOpener;

protected:
    // Reads and writes FileName; how the item shows in the grid.
    virtual void LoadFile() = 0;
    virtual void SaveFile() = 0;
    virtual void ShowItem() = 0;
    void NotifyItemEdited();

    void acceptItem() override;
    void onActivated() override;
    // Hands the item's position and the window's layout back.
    virtual void onClosing();
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

    QString FileName;
    QString FileFilter;
    QString DefaultSuffix;

private:
    // The commands: Open and Save of the item's file, the table to the
    // clipboard, the help page.
    void openFile();
    void saveFile();
    void copyTable();
    void openHelp();
    QString chooseFile(bool save);

    QString initialDir_;
    bool modal_ = false;
    bool closing_ = false;
    bool shownOnce_ = false;
};

}  // namespace velmora::gui
