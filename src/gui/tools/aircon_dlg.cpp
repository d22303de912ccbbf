#include "gui/tools/aircon_dlg.h"

#include <QAction>
#include <QCursor>
#include <QGuiApplication>
#include <QLayout>
#include <QPointer>
#include <QResizeEvent>
#include <QScreen>
#include <QStyle>
#include <QTimer>

#include "gui/platform/settings_store.h"
#include "gui/tools/aircon_box.h"
#include "gui/widgets/entry_grid.h"

namespace velmora::gui {
namespace {

// Room left for a window frame beyond the caption bar, pixels.
constexpr int kFrameAllowance = 16;

QRect screenArea(QPoint at) {
    if (QScreen* s = QGuiApplication::screenAt(at)) return s->availableGeometry();
    if (QScreen* s = QGuiApplication::primaryScreen()) return s->availableGeometry();
    return QRect(0, 0, 1280, 800);
}

// Keeps a saved position on screen: -98 to -1 becomes 0 (-99 and less stay
// "not set"); beyond the screen's extent - 100 it comes back to extent - 200.
int keepOnScreen(int v, int extent) {
    if (v > kNoFormPosition && v < 0) return 0;
    if (v > extent - 100) return extent - 200;
    return v;
}

// Relays the window's resizes to the component's event.
class ResizeRelay : public QObject {
public:
    ResizeRelay(QObject* parent, std::function<void()> f) : QObject(parent), f_(std::move(f)) {}
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Resize && f_) f_();
        return false;
    }

private:
    std::function<void()> f_;
};

}  // namespace

AirConDlg::AirConDlg(QObject* parent, const QString& name) : QObject(parent) {
    setObjectName(name);
    DefaultItem = std::make_unique<AirconItem>("Item", 1, "");
}

AirConDlg::~AirConDlg() {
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

void AirConDlg::SetDummy(bool dummy) {
    dummy_ = dummy;
    LoadSettings();
    LoadRowUnits();
}

void AirConDlg::LoadSettings() {
    const QString s = objectName();
    const QRect screen = screenArea(QCursor::pos());
    SetFormLeft(keepOnScreen(ReadInteger(s, "FormLeft", kNoFormPosition), screen.right() + 1));
    SetFormTop(keepOnScreen(ReadInteger(s, "FormTop", kNoFormPosition), screen.bottom() + 1));
    FormWidth = ReadInteger(s, "FormWidth", FormWidth);
    FormHeight = ReadInteger(s, "FormHeight", FormHeight);
    for (int i = 0; i < 3; ++i) ColWidths[i] = ReadInteger(s, "ColWidths" + QString::number(i), ColWidths[i]);
}

void AirConDlg::SaveSettings() {
    const QString s = objectName();
    WriteInteger(s, "FormLeft", FormLeft());
    WriteInteger(s, "FormTop", FormTop());
    WriteInteger(s, "FormWidth", FormWidth);
    WriteInteger(s, "FormHeight", FormHeight);
    for (int i = 0; i < 3; ++i) WriteInteger(s, "ColWidths" + QString::number(i), ColWidths[i]);
}

void AirConDlg::LoadRowUnits() {
    for (size_t r = 1; r < RowUnits.size(); ++r)
        RowUnits[r] = ReadInteger(objectName(), "Row" + QString::number(r), RowUnits[r]);
}

void AirConDlg::SaveRowUnits() {
    for (size_t r = 1; r < RowUnits.size(); ++r) WriteInteger(objectName(), "Row" + QString::number(r), RowUnits[r]);
}

void AirConDlg::Prepare(AirconItem* item, int left, int top) {
    if (item) {
        CurrentItem = item;
        if (left <= kNoFormPosition && item->FormLeft <= kNoFormPosition) left = DefaultItem->FormLeft;
        if (top <= kNoFormPosition && item->FormTop <= kNoFormPosition) top = DefaultItem->FormTop;
    } else {
        CurrentItem = DefaultItem.get();
    }
    const QPoint cursor = QCursor::pos();
    PlaceItem(*CurrentItem, left, top, cursor.x(), cursor.y());
}

int AirConDlg::ShowBox(AirConBox* box) {
    box->Modal = Modal;
    box->CancelAction->setVisible(Modal && !Standalone);
    if (Standalone) {
        box->AcceptAction->setVisible(false);
        box->setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                            Qt::WindowMinimizeButtonHint);
    }
    CurrentItem->Box = box;
    if (FormWidth > 0 && FormHeight > 0) box->resize(FormWidth, FormHeight);
    for (int c = 0; c < 3; ++c)
        if (ColWidths[c] > 0) box->Grid->setColumnWidth(c, ColWidths[c]);
    // The saved (or mouse) position, with the whole window, its caption bar
    // included, kept on screen.
    const QRect screen = screenArea(QPoint(CurrentItem->FormLeft, CurrentItem->FormTop));
    const int frame = box->style()->pixelMetric(QStyle::PM_TitleBarHeight) + kFrameAllowance;
    box->layout()->activate();  // the height the window will really have
    QPoint at(CurrentItem->FormLeft, CurrentItem->FormTop);
    at.setX(std::clamp(at.x(), screen.left(), std::max(screen.left(), screen.right() - box->width() - kFrameAllowance)));
    at.setY(std::clamp(at.y(), screen.top(), std::max(screen.top(), screen.bottom() - box->height() - frame)));
    box->move(at);
    if (!Caption.isEmpty()) box->setWindowTitle(Caption);
    box->Item = CurrentItem;
    box->SetRowEnabled(1, EditItemName);
    box->OnEditAirconItem = OnEditAirconItem;
    if (OnAfterRightClick) connect(box->Grid, &EntryGrid::afterRightClick, box, OnAfterRightClick);
    if (OnColWidthsChanged) connect(box->Grid, &StringGrid::colWidthsChanged, box, OnColWidthsChanged);
    if (OnResize) box->installEventFilter(new ResizeRelay(box, OnResize));
    for (size_t r = 1; r < RowUnits.size() && static_cast<int>(r) < box->Grid->RowCount(); ++r)
        if (box->Grid->IsUnitsRow(static_cast<int>(r))) box->Grid->SetRowUnitsValue(static_cast<int>(r), RowUnits[r]);
    box->Dialog = this;
    if (OnBoxShown) {
        QPointer<AirConBox> guard(box);
        QTimer::singleShot(0, box, [this, guard] {
            if (guard) OnBoxShown(guard);
        });
    }
    if (!Modal) {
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
    delete box;
    return result;
}

void AirConDlg::TakeLayout(AirConBox* box) {
    EntryGrid* g = box->Grid;
    RowUnits.assign(g->RowCount(), 0);
    for (int r = 1; r < g->RowCount(); ++r) RowUnits[r] = g->IsUnitsRow(r) ? g->GetRowUnitsValue(r) : 0;
    FormWidth = box->width();
    FormHeight = box->height();
    for (int c = 0; c < 3; ++c) ColWidths[c] = g->columnWidth(c);
}

}  // namespace velmora::gui
