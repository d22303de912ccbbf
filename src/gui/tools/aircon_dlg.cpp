/*
 * Keeps what a tool window needs between showings, and shows it. The constructor makes the default
 * item. A descendant calls ReadSettings at the end of its construction to load placement, size,
 * column widths and row units from the settings section named after the dialog, and the destructor
 * writes them back. Each showing goes through Prepare, which picks the item and its position, then
 * ShowBox, which applies the layout, keeps the window on screen and runs it modally or leaves it
 * open. The closing window returns its layout through TakeLayout.
 */
#include "gui/platform/setting_entry.h"
#include "gui/tools/aircon_dlg.h"

#include <QCursor>
#include <QGuiApplication>
#include <QLayout>
#include <QPointer>
#include <QScreen>
#include <QStyle>
#include <QTimer>

#include "gui/platform/settings_store.h"
#include "gui/tools/aircon_box.h"

namespace velmora::gui {
namespace {

// Room left for a window frame beyond the caption bar, pixels.
constexpr int kFrameAllowance = 16;

QRect screenArea(QPoint at) {
    // Prefers the screen under the point, then the primary screen; only when there is no screen at
    // all does it use a fixed 1280 by 800 area.
    if (QScreen* s = QGuiApplication::screenAt(at)) return s->availableGeometry();
    if (QScreen* s = QGuiApplication::primaryScreen()) return s->availableGeometry();
    return QRect(0, 0, 1280, 800);
}

// Keeps a saved position on screen: -98 to -1 becomes 0 (-99 and less stay
// "not set"); beyond the screen's extent - 100 it comes back to extent - 200.
QString columnKey(int column) { return "ColWidths" + QString::number(column); }
QString rowKey(size_t row) { return "Row" + QString::number(row); }

int keepOnScreen(int v, int extent) {
    // Example with extent 1280: -50 becomes 0, 1250 exceeds 1180 and becomes 1080, and 600 stays.
    // kNoFormPosition and anything below it pass through unchanged.
    if (v > kNoFormPosition && v < 0) return 0;
    if (v > extent - 100) return extent - 200;
    return v;
}

}  // namespace

AirConDlg::AirConDlg(QObject* parent, const QString& name) : QObject(parent) {
    setObjectName(name);
    DefaultItem = std::make_unique<AirconItem>("Item", 1, "");
}

AirConDlg::~AirConDlg() {
    // Only the default item's position is saved, so the position of the last item shown is copied
    // into it first.
    if (CurrentItem && DefaultItem && CurrentItem != DefaultItem.get()) {
        DefaultItem->FormLeft = CurrentItem->FormLeft;
        DefaultItem->FormTop = CurrentItem->FormTop;
    }
    SaveSettings();
    SaveRowUnits();
}

QString AirConDlg::ItemName() const { return QString::fromStdString(DefaultItem->ItemName); }
void AirConDlg::SetItemName(const QString& name) { DefaultItem->ItemName = name.toStdString(); }
int AirConDlg::FormLeft() const { return DefaultItem->FormLeft; }
void AirConDlg::SetFormLeft(int left) { DefaultItem->FormLeft = left; }
int AirConDlg::FormTop() const { return DefaultItem->FormTop; }
void AirConDlg::SetFormTop(int top) { DefaultItem->FormTop = top; }

void AirConDlg::ReadSettings() {
    LoadSettings();
    LoadRowUnits();
}

// The dialog's place, size, column widths and row units, in the section
// named after it; a place never saved is kNoFormPosition.
SettingGroup<int> AirConDlg::settings() const { return SettingGroup<int>(objectName(), kNoFormPosition); }

void AirConDlg::LoadSettings() {
    const SettingGroup<int> s = settings();
    const QRect screen = screenArea(QCursor::pos());
    // Kept on the screen under the mouse. right() + 1 and bottom() + 1 are used because QRect's
    // right and bottom edges are inclusive.
    SetFormLeft(keepOnScreen(s.Entry("FormLeft").Value(), screen.right() + 1));
    SetFormTop(keepOnScreen(s.Entry("FormTop").Value(), screen.bottom() + 1));
    // ValueOr keeps the current value when the entry is missing.
    FormWidth = s.Entry("FormWidth").ValueOr(FormWidth);
    FormHeight = s.Entry("FormHeight").ValueOr(FormHeight);
    for (int i = 0; i < kColumnCount; ++i) ColWidths[i] = s.Entry(columnKey(i)).ValueOr(ColWidths[i]);
}

void AirConDlg::SaveSettings() {
    const SettingGroup<int> s = settings();
    s.Entry("FormLeft").SetValue(FormLeft());
    s.Entry("FormTop").SetValue(FormTop());
    s.Entry("FormWidth").SetValue(FormWidth);
    s.Entry("FormHeight").SetValue(FormHeight);
    for (int i = 0; i < kColumnCount; ++i) s.Entry(columnKey(i)).SetValue(ColWidths[i]);
}

void AirConDlg::LoadRowUnits() {
    const SettingGroup<int> s = settings();
    // Row 0 is never read or written, and only rows RowUnits already has are loaded, so it must
    // have its length before this runs.
    for (size_t r = 1; r < RowUnits.size(); ++r) RowUnits[r] = s.Entry(rowKey(r)).ValueOr(RowUnits[r]);
}

void AirConDlg::SaveRowUnits() {
    const SettingGroup<int> s = settings();
    for (size_t r = 1; r < RowUnits.size(); ++r) s.Entry(rowKey(r)).SetValue(RowUnits[r]);
}

void AirConDlg::Prepare(AirconItem* item, int left, int top) {
    if (item) {
        CurrentItem = item;
        // When a position is unset both as given and in the item, the default item's position is
        // used.
        if (left <= kNoFormPosition && item->FormLeft <= kNoFormPosition) left = DefaultItem->FormLeft;
        if (top <= kNoFormPosition && item->FormTop <= kNoFormPosition) top = DefaultItem->FormTop;
    } else {
        CurrentItem = DefaultItem.get();
    }
    const QPoint cursor = QCursor::pos();
    PlaceItem(*CurrentItem, left, top, cursor.x(), cursor.y());
}

int AirConDlg::ShowBox(AirConBox* box) {
    box->Configure(Modal, Standalone);
    CurrentItem->Box = box;
    // The remembered layout is applied before placing, so the window's real size is known for the
    // clamp below.
    box->ApplyLayout({RowUnits, QSize(FormWidth, FormHeight), ColWidths});
    // The saved (or mouse) position, with the whole window, its caption bar
    // included, kept on screen.
    const QRect screen = screenArea(QPoint(CurrentItem->FormLeft, CurrentItem->FormTop));
    const int frame = box->style()->pixelMetric(QStyle::PM_TitleBarHeight) + kFrameAllowance;
    box->layout()->activate();  // the height the window will really have
    QPoint at(CurrentItem->FormLeft, CurrentItem->FormTop);
    // The upper bound is raised to at least the lower one, as std::clamp requires, so a window
    // wider than the screen is pinned to its left edge. Example: screen 0 to 1919, width 400: x at
    // most 1919 - 400 - 16 = 1503.
    at.setX(std::clamp(at.x(), screen.left(), std::max(screen.left(), screen.right() - box->width() - kFrameAllowance)));
    at.setY(std::clamp(at.y(), screen.top(), std::max(screen.top(), screen.bottom() - box->height() - frame)));
    box->move(at);
    if (!Caption.isEmpty()) box->setWindowTitle(Caption);
    box->Item = CurrentItem;
    box->SetRowEnabled(1, EditItemName);
    box->OnEditAirconItem = OnEditAirconItem;
    box->Dialog = this;
    if (OnBoxShown) {
        QPointer<AirConBox> guard(box);
        // Posted rather than called, so it runs inside exec for a modal window; the guard skips it
        // if the window is already gone.
        QTimer::singleShot(0, box, [this, guard] {
            if (guard) OnBoxShown(guard);
        });
    }
    if (!Modal) {
        // A modeless window frees itself when closed, and the call returns 0 at once.
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->show();
        return 0;
    }
    int result = kModalCancel;
    try {
        box->setWindowModality(Qt::ApplicationModal);
        result = box->exec();
    } catch (...) {
        delete box;
        throw;
    }
    // By now done has run onClosing, so the layout is already back in this dialog.
    delete box;
    return result;
}

void AirConDlg::TakeLayout(const ToolLayout& layout) {
    // Taken whole: an empty size or zero widths mean the window's own.
    RowUnits = layout.rowUnits;
    FormWidth = layout.size.width();
    FormHeight = layout.size.height();
    ColWidths = layout.colWidths;
}

}  // namespace velmora::gui
