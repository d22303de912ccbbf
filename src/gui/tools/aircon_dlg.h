#pragma once
// What a window keeps to open a tool window: it owns a default item,
// remembers the tool window's position, size, column widths and the units
// of each row in the settings store (in the section of its own name), and
// shows the window modally or on its own.
#include <QObject>
#include <QString>
#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "gui/platform/setting_entry.h"
#include "psy/aircon_item.h"

namespace velmora::gui {

class AirConBox;

struct ToolLayout;

class AirConDlg : public QObject {
    Q_OBJECT
public:
    // name is its object name and its settings section.
    AirConDlg(QObject* parent, const QString& name);
    ~AirConDlg() override;

    QString ItemName() const;
    void SetItemName(const QString& name);
    int FormLeft() const;
    void SetFormLeft(int left);
    int FormTop() const;
    void SetFormTop(int top);

    // What a closing window hands back: row units, size, column widths.
    void TakeLayout(const ToolLayout& layout);

    QString Caption;
    bool EditItemName = true;
    bool Modal = false;
    // A tool started on its own: an ordinary top-level window with its own
    // close button and no Accept or Cancel.
    bool Standalone = false;
    std::function<void(AirconItem*)> OnEditAirconItem;
    // Tests: called once the window shows (inside the modal loop).
    std::function<void(AirConBox*)> OnBoxShown;

    std::unique_ptr<AirconItem> DefaultItem;
    AirconItem* CurrentItem = nullptr;
    std::vector<int> RowUnits;      // by row; 0 where a row has no units
    int FormWidth = 0, FormHeight = 0;  // 0: the window's own size
    static constexpr int kColumnCount = 3;
    std::array<int, kColumnCount> ColWidths{0, 0, 0};  // 0: the window's own widths

protected:
    // Reads the placement, the layout and the row units from the settings
    // (the end of a descendant's construction).
    void ReadSettings();
    virtual void LoadSettings();
    virtual void SaveSettings();
    virtual void LoadRowUnits();
    virtual void SaveRowUnits();

    // Chooses and places the item to show: the given one, or the default.
    void Prepare(AirconItem* item, int left, int top);
    // Configures a created tool window and shows it: modal, the result
    // (1 accepted, 2 cancelled) after the window is freed; else 0.
    int ShowBox(AirConBox* box);

private:
    SettingGroup<int> settings() const;
};

}  // namespace velmora::gui
