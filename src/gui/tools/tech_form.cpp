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

constexpr int kButtonWidth = 24;
constexpr int kStatusPanelWidths[3] = {80, 130, 130};
// Align: column 0 at least this wide, column 1 at least that; a table higher
// than the height limit stops there and gets a scroll bar.
constexpr int kMeasureFrom = 50;
constexpr int kCaptionColMin = 90, kCaptionColPad = 10;
constexpr int kValueColMin = 60, kValueColPad = 25;
constexpr int kOtherColPad = 15;
constexpr int kAlignHeightLimit = 400;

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
    setObjectName("TechForm");
    setMinimumSize(120, 120);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    ToolBar1 = toolBar(this, "ToolBar1");
    ToolBar2 = toolBar(this, "ToolBar2");

    OpenAction = action(tr("&Open"), tr("Open"), "open", &TechForm::OnOpen);
    SaveAction = action(tr("&Save"), tr("Save"), "save", &TechForm::OnSave);
    SaveAction->setShortcut(QKeySequence(Qt::ALT | Qt::Key_S));
    CopyAction = action(tr("&Copy"), tr("Copy"), "copy", &TechForm::OnCopy);
    PasteAction = action(tr("&Paste"), tr("Paste"), "paste", &TechForm::OnPaste);
    SolveAction = action(tr("S&olve"), tr("Solve"), "solve", &TechForm::OnSolve);
    SolveAction->setShortcut(QKeySequence(Qt::Key_F9));
    ViewAction = action(tr("&View"), tr("View"), "table", &TechForm::OnView);
    PrintAction = action(tr("&Print"), tr("Print"), "print", &TechForm::OnPrint);
    AlignAction = action(tr("&Align"), tr("Align"), "align", nullptr);
    connect(AlignAction, &QAction::triggered, this, [this] { Guarded([this] { AlignActionExecute(); }, this); });
    ResetAction = action(tr("&Reset"), tr("Reset"), "reset", &TechForm::OnReset);
    AboutAction = action(tr("&About"), tr("About"), "about", &TechForm::OnAbout);
    HelpAction = action(tr("&Help"), tr("Help"), "help", &TechForm::OnHelp);
    AcceptAction = action(tr("&Accept"), tr("Accept"), "accept", nullptr);
    connect(AcceptAction, &QAction::triggered, this, [this] { Guarded([this] { AcceptActionExecute(); }, this); });
    CancelAction = action(tr("&Cancel"), tr("Cancel"), "cancel", nullptr);
    connect(CancelAction, &QAction::triggered, this, [this] { Guarded([this] { CancelActionExecute(); }, this); });
    ResetAction->setVisible(false);
    AboutAction->setVisible(false);
    ToolBar1->addActions({OpenAction, SaveAction, CopyAction, PasteAction, SolveAction, ViewAction, PrintAction});
    ToolBar2->addActions({AlignAction, ResetAction, AboutAction, HelpAction, CancelAction, AcceptAction});
    for (QAction* a : ToolBar1->actions() + ToolBar2->actions()) addAction(a);  // shortcuts anywhere in the window

    Grid = new EntryGrid(this);
    Grid->setObjectName("Grid");
    Grid->SetColCount(3);
    Grid->SetRowCount(2);
    Grid->SetDefaultRowHeight(16);
    Grid->SetDefaultColFormatStr("%S");
    Grid->setColumnWidth(0, 90);
    Grid->setColumnWidth(1, 60);
    Grid->setColumnWidth(2, 50);
    Grid->setFrameShape(QFrame::NoFrame);
    Grid->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    Grid->SetOptions(xgoFixedVertLine | xgoFixedHorzLine | xgoVertLine | xgoHorzLine | xgoRangeSelect |
                     xgoColSizing | xgoEditing);
    Grid->SetDelim(';');
    Grid->SetGridColor(palette().color(QPalette::Button));
    Grid->SetColorEditCol(palette().color(QPalette::Base));
    Grid->SetColorEditMode(palette().color(QPalette::Base));
    Grid->SetColorEditModeText(palette().color(QPalette::Text));
    Grid->SetAlwaysShowCell(false);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName("PopupMenu1");
    CopyXmlAction = PopupMenu1->addAction(tr("Copy to XML"));
    connect(CopyXmlAction, &QAction::triggered, this, [this] { Guarded([this] { CopyToXmlExecute(); }, this); });
    Grid->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Grid, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        // A press in the units column pops up the units instead.
        if (Grid->indexAt(pos).column() == Grid->UnitsColumn()) return;
        PopupMenu1->exec(Grid->viewport()->mapToGlobal(pos));
    });

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName("StatusBar1");
    for (int i = 0; i < 3; ++i) {
        statusPanels_[i] = new QLabel(StatusBar1);
        statusPanels_[i]->setFixedWidth(kStatusPanelWidths[i]);
        StatusBar1->addWidget(statusPanels_[i]);
    }
    statusPanels_[0]->setText(tr("Status"));
    statusSimple_ = new QLabel(StatusBar1);
    statusSimple_->setObjectName("StatusText");
    StatusBar1->addWidget(statusSimple_, 1);
    statusSimple_->hide();

    layout->addWidget(ToolBar1);
    layout->addWidget(ToolBar2);
    layout->addWidget(Grid, 1);
    layout->addWidget(StatusBar1);
    resize(210, 218);
}

QAction* TechForm::action(const QString& caption, const QString& hint, const char* icon,
                           std::function<void()> TechForm::*event) {
    auto* a = new QAction(QIcon(QStringLiteral(":/velmora/tool/%1.svg").arg(QLatin1String(icon))), caption, this);
    a->setToolTip(hint);
    a->setStatusTip(hint);
    a->setObjectName(QString(caption).remove('&') + "Action");
    if (event)
        connect(a, &QAction::triggered, this, [this, event] {
            if (this->*event) Guarded(this->*event, this);
        });
    return a;
}

void TechForm::SetLines(const QStringList& lines) {
    Grid->SetLines(lines);
    dataCount_ = std::max(0, static_cast<int>(lines.size()) - 1);
}

void TechForm::SetValues(const QVariantList& values) {
    if (values.size() != dataCount_) ShowMessage(QStringLiteral("DataCount<>LineCount"), MessageKind::Warning, this);
    const int n = std::min(static_cast<int>(values.size()), dataCount_);
    for (int k = 1; k <= n; ++k) Grid->SetCellValue(1, k, values[k - 1]);
}

QVariant TechForm::GetValue(int row) const { return Grid->GetCellValue(1, row); }
bool TechForm::RowEnabled(int row) const { return Grid->GetRowEnabled(row); }
void TechForm::SetRowEnabled(int row, bool enabled) { Grid->SetRowEnabled(row, enabled); }

QString TechForm::StatusText() const {
    return statusSimple_->isVisibleTo(StatusBar1) ? statusSimple_->text() : statusPanels_[0]->text();
}

void TechForm::SetStatusText(const QString& text) {
    if (statusSimple_->isVisibleTo(StatusBar1)) statusSimple_->setText(text);
    else statusPanels_[0]->setText(text);
}

void TechForm::SetSimpleStatus(bool simple) {
    for (QLabel* p : statusPanels_) p->setVisible(!simple);
    statusSimple_->setVisible(simple);
}

void TechForm::AcceptActionExecute() {
    Grid->EndCellEdit();
    done(kModalOk);
}

void TechForm::CancelActionExecute() { done(kModalCancel); }

void TechForm::AlignActionExecute() {
    const QFontMetrics fm = Grid->fontMetrics();
    int sum = 0;
    for (int c = 0; c < Grid->ColCount(); ++c) {
        int w = kMeasureFrom;
        for (int r = 0; r < Grid->RowCount(); ++r) w = std::max(w, fm.horizontalAdvance(Grid->Cells(c, r)));
        if (c == 0) w = std::max(w + kCaptionColPad, kCaptionColMin);
        else if (c == 1) w = std::max(w + kValueColPad, kValueColMin);
        else w += kOtherColPad;
        Grid->setColumnWidth(c, w);
        sum += w;
    }
    const int lines = Grid->GridLineWidth() * Grid->ColCount() + 2 * Grid->frameWidth();
    int width = sum + lines;
    int rows = Grid->horizontalHeader()->sizeHint().height();
    for (int r = 0; r < Grid->rowCount(); ++r) rows += Grid->rowHeight(r);
    int height = rows + 2 * Grid->frameWidth() + 2;
    for (QWidget* w : {static_cast<QWidget*>(ToolBar1), static_cast<QWidget*>(ToolBar2),
                       static_cast<QWidget*>(StatusBar1)})
        if (w->isVisibleTo(this)) height += w->sizeHint().height();
    if (height > kAlignHeightLimit) {
        height = kAlignHeightLimit;
        width += style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    }
    resize(width, height);
}

void TechForm::CopyToXmlExecute() {
    std::vector<XmlTableRow> rows;
    for (int r = 2; r < Grid->RowCount(); ++r)
        rows.push_back({Grid->Cells(0, r).toStdString(), Grid->Cells(1, r).toStdString(), Grid->Cells(2, r).toStdString()});
    QApplication::clipboard()->setText(QString::fromStdString(TableToXml(Grid->Cells(1, 1).toStdString(), rows)));
}

void TechForm::changeEvent(QEvent* e) {
    RootForm::changeEvent(e);
    if (e->type() != QEvent::ActivationChange) return;
    Guarded([this] { isActiveWindow() ? FormActivate() : FormDeactivate(); }, this);
}

void TechForm::FormDeactivate() { Grid->EndCellEdit(); }

}  // namespace velmora::gui
