/*
 * Builds a tool window from two fixed, icon-only tool bars, an EntryGrid with three columns, and a
 * status bar that shows either three fixed panels or one stretching text. Each command is a
 * QAction made by action(), which takes its icon from the resource path and its object name from
 * the caption. Every action is also added to the window itself. OnTriggered runs handlers through
 * Guarded. SetLines must come before SetValues, because it sets dataCount_, which SetValues checks
 * against. Accept, and any loss of activation, end the grid's cell edit so that typed text reaches
 * the cells first.
 */
#include "gui/tools/tech_form.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>

#include "grid/table_text.h"
#include "gui/platform/messages.h"
#include "gui/widgets/entry_grid.h"

namespace velmora::gui {
namespace {

// The style sheet gives each tool button a min-width of this less 6, i.e. 18 px.
constexpr int kButtonWidth = 24;
// Pixel widths of the three status panels, in order; panel 0 carries the status text.
constexpr int kStatusPanelWidths[3] = {80, 130, 130};
// Align: column 0 at least this wide, column 1 at least that; a table higher
// than the height limit stops there and gets a scroll bar.
constexpr int kMeasureFrom = 50;
constexpr int kCaptionColMin = 90, kCaptionColPad = 10;
constexpr int kValueColMin = 60, kValueColPad = 25;
constexpr int kOtherColPad = 15;
constexpr int kAlignHeightLimit = 400;

// Tool bars are pinned in place and show 16 px icons only.
QToolBar* toolBar(QWidget* parent, const char* name) {
    auto* t = new QToolBar(parent);
    t->setObjectName(name);
    t->setIconSize(QSize(16, 16));
    t->setMovable(false);
    t->setFloatable(false);
    t->setToolButtonStyle(Qt::ToolButtonIconOnly);
    t->setStyleSheet(QStringLiteral("QToolButton { min-width: %1px; }").arg(kButtonWidth - 6));
    return t;
}

}  // namespace

TechForm::TechForm(QWidget* parent) : RootForm(parent) {
    setObjectName("techForm");
    setMinimumSize(120, 120);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    itemBar_ = toolBar(this, "itemToolBar");
    windowBar_ = toolBar(this, "windowToolBar");

    // action() derives object names from captions: "&Open" becomes "openAction", and "S&olve"
    // becomes "solveAction".
    openAction_ = action(tr("&Open"), tr("Open"), "open");
    saveAction_ = action(tr("&Save"), tr("Save"), "save");
    saveAction_->setShortcut(QKeySequence(Qt::ALT | Qt::Key_S));
    copyAction_ = action(tr("&Copy"), tr("Copy"), "copy");
    pasteAction_ = action(tr("&Paste"), tr("Paste"), "paste");
    solveAction_ = action(tr("S&olve"), tr("Solve"), "solve");
    solveAction_->setShortcut(QKeySequence(Qt::Key_F9));
    viewAction_ = action(tr("&View"), tr("View"), "table");
    printAction_ = action(tr("&Print"), tr("Print"), "print");
    alignAction_ = action(tr("&Align"), tr("Align"), "align");
    resetAction_ = action(tr("&Reset"), tr("Reset"), "reset");
    aboutAction_ = action(tr("&About"), tr("About"), "about");
    helpAction_ = action(tr("&Help"), tr("Help"), "help");
    acceptAction_ = action(tr("&Accept"), tr("Accept"), "accept");
    cancelAction_ = action(tr("&Cancel"), tr("Cancel"), "cancel");
    // Only align, accept and cancel get handlers here; the other actions trigger nothing in this
    // class.
    OnTriggered(alignAction_, [this] { align(); });
    OnTriggered(acceptAction_, [this] { acceptItem(); });
    OnTriggered(cancelAction_, [this] { cancelItem(); });
    // Reset and about start hidden but keep their place in the window bar's order.
    resetAction_->setVisible(false);
    aboutAction_->setVisible(false);
    itemBar_->addActions({openAction_, saveAction_, copyAction_, pasteAction_, solveAction_, viewAction_, printAction_});
    windowBar_->addActions({alignAction_, resetAction_, aboutAction_, helpAction_, cancelAction_, acceptAction_});
    for (QAction* a : itemBar_->actions() + windowBar_->actions()) addAction(a);  // shortcuts anywhere in the window

    // The starting widths 90 and 60 of columns 0 and 1 equal kCaptionColMin and kValueColMin, so
    // Align never narrows those columns below their initial size.
    grid_ = new EntryGrid(this);
    grid_->setObjectName("grid");
    grid_->SetColCount(3);
    grid_->SetRowCount(2);
    grid_->SetDefaultRowHeight(16);
    grid_->SetDefaultColFormatStr("%S");
    grid_->setColumnWidth(0, 90);
    grid_->setColumnWidth(1, 60);
    grid_->setColumnWidth(2, 50);
    grid_->setFrameShape(QFrame::NoFrame);
    grid_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    grid_->SetOptions(xgoFixedVertLine | xgoFixedHorzLine | xgoVertLine | xgoHorzLine | xgoRangeSelect |
                      xgoColSizing | xgoEditing);
    // SetLines splits each line on this delimiter.
    grid_->SetDelim(';');
    // palette() here is the form's palette. The grid's background takes the form's button colour,
    // while the edit column and editor keep the form's base colour.
    grid_->SetGridColor(palette().color(QPalette::Button));
    grid_->SetColorEditCol(palette().color(QPalette::Base));
    grid_->SetColorEditMode(palette().color(QPalette::Base));
    grid_->SetColorEditModeText(palette().color(QPalette::Text));
    grid_->SetAlwaysShowCell(false);

    auto* gridMenu = new QMenu(this);
    gridMenu->setObjectName("gridMenu");
    QAction* copyXml = gridMenu->addAction(tr("Copy to XML"));
    copyXml->setObjectName("copyXmlAction");
    OnTriggered(copyXml, [this] { copyAsXml(); });
    grid_->setContextMenuPolicy(Qt::CustomContextMenu);
    // The pos argument is in viewport coordinates, which is what both indexAt and
    // viewport()->mapToGlobal expect.
    connect(grid_, &QWidget::customContextMenuRequested, this, [this, gridMenu](const QPoint& pos) {
        // A press in the units column pops up the units instead.
        if (grid_->indexAt(pos).column() == grid_->UnitsColumn()) return;
        gridMenu->exec(grid_->viewport()->mapToGlobal(pos));
    });

    statusBar_ = new QStatusBar(this);
    statusBar_->setObjectName("statusBar");
    for (int i = 0; i < 3; ++i) {
        statusPanels_[i] = new QLabel(statusBar_);
        statusPanels_[i]->setFixedWidth(kStatusPanelWidths[i]);
        statusBar_->addWidget(statusPanels_[i]);
    }
    statusPanels_[0]->setText(tr("Status"));
    // The single status text stretches over the remaining width. It stays hidden until
    // SetSimpleStatus(true) shows it and hides the three panels.
    statusSimple_ = new QLabel(statusBar_);
    statusSimple_->setObjectName("statusText");
    statusBar_->addWidget(statusSimple_, 1);
    statusSimple_->hide();

    layout->addWidget(itemBar_);
    layout->addWidget(windowBar_);
    layout->addWidget(grid_, 1);
    layout->addWidget(statusBar_);
    resize(210, 218);
}

// The icon is ":/velmora/tool/<icon>.svg". The object name is the caption without '&', with its
// first letter lowered, plus "Action". name[0] requires a caption that is not empty once '&' is
// removed.
QAction* TechForm::action(const QString& caption, const QString& hint, const char* icon) {
    auto* a = new QAction(QIcon(QStringLiteral(":/velmora/tool/%1.svg").arg(QLatin1String(icon))), caption, this);
    a->setToolTip(hint);
    a->setStatusTip(hint);
    QString name = QString(caption).remove('&');
    name[0] = name[0].toLower();
    a->setObjectName(name + "Action");
    return a;
}

// body is moved into the lambda, so each trigger calls the same stored function.
void TechForm::OnTriggered(QAction* action, std::function<void()> body) {
    connect(action, &QAction::triggered, this, [this, body = std::move(body)] { Guarded(body, this); });
}

void TechForm::SetLines(const QStringList& lines) {
    grid_->SetLines(lines);
    dataCount_ = std::max(0, static_cast<int>(lines.size()) - 1);
}

// A count mismatch only warns; the smaller count is still written. For example, 5 values against 3
// rows warns, fills rows 1 to 3 in column 1, and drops the last two values.
void TechForm::SetValues(const QVariantList& values) {
    if (values.size() != dataCount_) ShowMessage(QStringLiteral("DataCount<>LineCount"), MessageKind::Warning, this);
    const int n = std::min(static_cast<int>(values.size()), dataCount_);
    for (int k = 1; k <= n; ++k) grid_->SetCellValue(1, k, values[k - 1]);
}

QVariant TechForm::GetValue(int row) const { return grid_->GetCellValue(1, row); }
bool TechForm::RowEnabled(int row) const { return grid_->GetRowEnabled(row); }
void TechForm::SetRowEnabled(int row, bool enabled) { grid_->SetRowEnabled(row, enabled); }

// isVisibleTo(statusBar_) is used rather than isVisible, so the answer holds even while the window
// is not shown. Reading and writing both follow whichever label SetSimpleStatus left visible.
QString TechForm::StatusText() const {
    return statusSimple_->isVisibleTo(statusBar_) ? statusSimple_->text() : statusPanels_[0]->text();
}

void TechForm::SetStatusText(const QString& text) {
    if (statusSimple_->isVisibleTo(statusBar_)) statusSimple_->setText(text);
    else statusPanels_[0]->setText(text);
}

void TechForm::SetSimpleStatus(bool simple) {
    for (QLabel* p : statusPanels_) p->setVisible(!simple);
    statusSimple_->setVisible(simple);
}

// The edit is committed before done() so that anyone reading values after the modal result sees
// the typed text.
void TechForm::acceptItem() {
    grid_->EndCellEdit();
    done(kModalOk);
}

void TechForm::cancelItem() { done(kModalCancel); }

// Each column starts at 50 px and grows to its widest cell text. Column 0 adds 10 and is at least
// 90: text 120 px wide gives 130, and text 30 px wide gives 60, raised to 90. Column 1 adds 25
// with a floor of 60. Other columns add 15.
void TechForm::align() {
    const QFontMetrics fm = grid_->fontMetrics();
    int sum = 0;
    for (int c = 0; c < grid_->ColCount(); ++c) {
        int w = kMeasureFrom;
        for (int r = 0; r < grid_->RowCount(); ++r) w = std::max(w, fm.horizontalAdvance(grid_->Cells(c, r)));
        if (c == 0) w = std::max(w + kCaptionColPad, kCaptionColMin);
        else if (c == 1) w = std::max(w + kValueColPad, kValueColMin);
        else w += kOtherColPad;
        grid_->setColumnWidth(c, w);
        sum += w;
    }
    // One grid line per column plus the frame on both sides.
    const int lines = grid_->GridLineWidth() * grid_->ColCount() + 2 * grid_->frameWidth();
    int width = sum + lines;
    // Height is the header plus every row, the frame on both sides and 2 px, plus each bar that is
    // visible to the window.
    int rows = grid_->horizontalHeader()->sizeHint().height();
    for (int r = 0; r < grid_->rowCount(); ++r) rows += grid_->rowHeight(r);
    int height = rows + 2 * grid_->frameWidth() + 2;
    for (QWidget* w : {static_cast<QWidget*>(itemBar_), static_cast<QWidget*>(windowBar_),
                       static_cast<QWidget*>(statusBar_)})
        if (w->isVisibleTo(this)) height += w->sizeHint().height();
    // Past 400 px the window stops growing, and it widens by the scroll bar's extent so the
    // vertical bar does not cover the last column.
    if (height > kAlignHeightLimit) {
        height = kAlignHeightLimit;
        width += style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    }
    resize(width, height);
}

// Rows 2 onward become XML rows of their three cells. The value cell of row 1 is passed as
// TableToXml's first argument, and row 0 is left out.
void TechForm::copyAsXml() {
    std::vector<XmlTableRow> rows;
    for (int r = 2; r < grid_->RowCount(); ++r)
        rows.push_back({grid_->Cells(0, r).toStdString(), grid_->Cells(1, r).toStdString(), grid_->Cells(2, r).toStdString()});
    QApplication::clipboard()->setText(QString::fromStdString(TableToXml(grid_->Cells(1, 1).toStdString(), rows)));
}

// The base class handles the event first; only activation changes go on to onActivated or
// onDeactivated, under Guarded.
void TechForm::changeEvent(QEvent* e) {
    RootForm::changeEvent(e);
    if (e->type() != QEvent::ActivationChange) return;
    Guarded([this] { isActiveWindow() ? onActivated() : onDeactivated(); }, this);
}

void TechForm::onDeactivated() { grid_->EndCellEdit(); }

}  // namespace velmora::gui
