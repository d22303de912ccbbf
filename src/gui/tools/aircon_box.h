#pragma once
// A tool window that edits one item: open and save of the item's file, the
// table to the clipboard, the help page, accept and cancel (accepting an
// invalid item cancels), and handing its layout back to the component that
// opened it. What a file holds and how the item shows are the descendant's.
#include <functional>

#include "gui/tools/tech_form.h"

namespace velmora {
class AirconItem;
}

namespace velmora::gui {

class AirConDlg;

inline const QString kStatusReady = QStringLiteral("Ready...");

class AirConBox : public TechForm {
    Q_OBJECT
public:
    explicit AirConBox(QWidget* parent = nullptr);

    virtual void LoadFile() = 0;
    virtual void SaveFile() = 0;
    virtual void ShowItem() = 0;
    virtual void SetUpWindow();

    void OpenCommand();
    void SaveCommand();
    void CopyTableCommand();
    void HelpCommand();
    void NotifyItemEdited();
    bool IsReady() const { return StatusText() == kStatusReady; }

    void AcceptActionExecute() override;
    void CancelActionExecute() override;
    void done(int r) override;
    void reject() override;

    QString InitialDir;
    QString FileName;
    QString FileFilter;
    QString DefaultSuffix;
    QString HelpFile = QStringLiteral("airstatedlg.htm");
    std::function<void(AirconItem*)> OnEditAirconItem;
    AirconItem* Item = nullptr;
    bool Modal = false;
    AirConDlg* Dialog = nullptr;

    // Tests and automation: replace the file dialogs (an empty answer is a
    // cancel) and the opening of the help page.
    std::function<QString(const QString& startDir)> OpenFileChooser, SaveFileChooser;
    std::function<void(const QString& path)> HelpOpener;

protected:
    void FormActivate() override;
    // Hands the item's position and the window's layout back.
    virtual void FormClose();
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    QString chooseFile(bool save);
    bool closing_ = false;
    bool shownOnce_ = false;
};

}  // namespace velmora::gui
