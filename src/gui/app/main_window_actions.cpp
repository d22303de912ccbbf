// The main window's actions (commands, keys, icons), their handlers and the
// tool bar.
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QStyle>
#include <QToolBar>
#include <QUndoStack>

#include "gui/chart/chart_background.h"
#include "gui/chart/chart_view.h"
#include "gui/app/main_window.h"
#include "gui/app/report_commands.h"
#include "gui/app/tool_programs.h"
#include "gui/app/weather_commands.h"
#include "gui/platform/messages.h"

namespace velmora::gui {
namespace {

QIcon themed(const char* name, const char* resource, QStyle::StandardPixmap fallback, QStyle* style) {
    QIcon icon = QIcon::fromTheme(QString::fromLatin1(name));
    if (!icon.isNull()) return icon;
    if (resource) return QIcon(QString::fromLatin1(resource));
    return style->standardIcon(fallback);
}

}  // namespace

void MainWindow::buildActions() {
    QStyle* st = style();
    using K = QKeySequence;
    // Keys are given explicitly: the platform's standard keys are empty on a
    // desktop without a GNOME or KDE theme.
    struct ActionDef {
        QAction* MainWindow::*member;
        const char *name, *category, *caption, *theme, *resource;
        QStyle::StandardPixmap fallback;
        K key;
        const char* tip;
    };
    const ActionDef defs[] = {
        {&MainWindow::FileNew, "FileNew", "File", "&New Project", "document-new", nullptr, QStyle::SP_FileIcon,
         K(Qt::CTRL | Qt::Key_N), "New Specification"},
        {&MainWindow::FileOpen, "FileOpen", "File", "&Open File", "document-open", nullptr,
         QStyle::SP_DialogOpenButton, K(Qt::CTRL | Qt::Key_O), "Open File"},
        {&MainWindow::FileSave, "FileSave", "File", "&Save File", "document-save", nullptr,
         QStyle::SP_DialogSaveButton, K(Qt::CTRL | Qt::Key_S), "Save File"},
        {&MainWindow::FileSaveAs, "FileSaveAs", "File", "Save File &As...", nullptr, nullptr, QStyle::SP_CustomBase,
         K(Qt::CTRL | Qt::SHIFT | Qt::Key_S), nullptr},
        {&MainWindow::FileProperties, "FileProperties", "File", "&Properties", "document-properties", nullptr,
         QStyle::SP_FileDialogInfoView, K(), nullptr},
        {&MainWindow::ReportPrinterSetup, "ReportPrinterSetup", "File", "Printer &Setup", "document-print", nullptr,
         QStyle::SP_ComputerIcon, K(), nullptr},
        {&MainWindow::ReportPrint, "ReportPrint", "File", "&Report Preview", "document-print-preview",
         ":/velmora/report.svg", QStyle::SP_FileIcon, K(Qt::CTRL | Qt::Key_P), "Report Preview"},
        {&MainWindow::EditCopy, "EditCopy", "Edit", "&Copy to Windows Clipboard", "edit-copy", ":/velmora/copy.svg",
         QStyle::SP_FileIcon, K(Qt::CTRL | Qt::SHIFT | Qt::Key_C), "Copy to Clipboard"},
        {&MainWindow::FileClose, "FileClose", "File", "E&xit", "application-exit", nullptr,
         QStyle::SP_DialogCloseButton, K(Qt::CTRL | Qt::Key_Q), nullptr},
        {&MainWindow::HelpContents, "HelpContents", "Help", "&Contents", "help-contents", nullptr,
         QStyle::SP_DialogHelpButton, K(Qt::Key_F1), nullptr},
        {&MainWindow::HelpEmail, "HelpEmail", "Help", "&Email for Help", "mail-send", nullptr,
         QStyle::SP_MessageBoxQuestion, K(), nullptr},
        {&MainWindow::HelpAbout, "HelpAbout", "Help", "&About", "help-about", nullptr,
         QStyle::SP_MessageBoxInformation, K(), nullptr},
        {&MainWindow::ZoomIdeal, "ZoomIdeal", "Chart", "Zoom &Ideal", nullptr, ":/velmora/zoom-ideal.svg",
         QStyle::SP_CustomBase, K(Qt::CTRL | Qt::Key_0), "Zoom Ideal"},
        {&MainWindow::ZoomIn, "ZoomIn", "Chart", "Zoom &In", nullptr, ":/velmora/zoom-in.svg", QStyle::SP_CustomBase,
         K(Qt::CTRL | Qt::Key_Plus), "Zoom In"},
        {&MainWindow::ZoomOut, "ZoomOut", "Chart", "Zoom &Out", nullptr, ":/velmora/zoom-out.svg",
         QStyle::SP_CustomBase, K(Qt::CTRL | Qt::Key_Minus), "Zoom Out"},
        {&MainWindow::FileExportChart, "FileExportChart", "File", "Save &Chart As...", "document-export", nullptr,
         QStyle::SP_DriveFDIcon, K(), nullptr},
    };
    auto make = [&](const QString& name, const char* category, const QString& caption, const QIcon& icon,
                    const K& key) {
        auto* a = new QAction(icon, caption, this);
        a->setObjectName(name);
        a->setProperty("category", category);
        if (!key.isEmpty()) a->setShortcut(key);
        addAction(a);
        return a;
    };
    for (const ActionDef& d : defs) {
        const QIcon icon = d.theme ? themed(d.theme, d.resource, d.fallback, st) : d.resource ? QIcon(d.resource) : QIcon();
        QAction* a = make(d.name, d.category, tr(d.caption), icon, d.key);
        if (d.tip) a->setToolTip(tr(d.tip));
        this->*d.member = a;
    }
    EditUndo = doc_->UndoStack()->createUndoAction(this, tr("&Undo"));
    EditUndo->setObjectName("EditUndo");
    EditUndo->setShortcut(K(Qt::CTRL | Qt::Key_Z));
    EditUndo->setIcon(themed("edit-undo", nullptr, QStyle::SP_ArrowBack, st));
    EditRedo = doc_->UndoStack()->createRedoAction(this, tr("&Redo"));
    EditRedo->setObjectName("EditRedo");
    EditRedo->setShortcut(K(Qt::CTRL | Qt::SHIFT | Qt::Key_Z));
    EditRedo->setIcon(themed("edit-redo", nullptr, QStyle::SP_ArrowForward, st));
    addAction(EditUndo);
    addAction(EditRedo);
    for (int i = 0; i < kChartLineFamilyCount; ++i) {
        QAction* a = make(kLineFamilies[i].settingsKey, "View", tr(kLineFamilies[i].caption), QIcon(), K());
        a->setCheckable(true);
        a->setChecked(kLineFamilies[i].shownByDefault);
        connect(a, &QAction::toggled, this,
                [this, i](bool on) { Chart1->SetLineFamilyShown(static_cast<ChartLineFamily>(i), on); });
        LineFamilyActions << a;
    }

    reportCommands_ = new ReportCommands(this);
    auto reportCommand = [this](QAction* a, void (ReportCommands::*handler)()) {
        connect(a, &QAction::triggered, this,
                [this, handler] { Guarded([this, handler] { (reportCommands_->*handler)(); }, this); });
    };
    reportCommand(FileProperties, &ReportCommands::FilePropertiesExecute);
    reportCommand(ReportPrinterSetup, &ReportCommands::ReportPrinterSetupExecute);
    reportCommand(ReportPrint, &ReportCommands::ReportPrintExecute);
    reportCommand(HelpEmail, &ReportCommands::HelpEmailExecute);

    auto guarded = [this](QAction* a, void (MainWindow::*handler)()) {
        connect(a, &QAction::triggered, this, [this, handler] { Guarded([this, handler] { (this->*handler)(); }, this); });
    };
    guarded(FileNew, &MainWindow::FileNewExecute);
    guarded(FileOpen, &MainWindow::FileOpenExecute);
    guarded(FileSave, &MainWindow::FileSaveExecute);
    guarded(FileSaveAs, &MainWindow::FileSaveAsExecute);
    guarded(FileExportChart, &MainWindow::FileExportChartExecute);
    guarded(EditCopy, &MainWindow::EditCopyExecute);
    guarded(HelpAbout, &MainWindow::HelpAboutExecute);
    guarded(HelpContents, &MainWindow::HelpContentsExecute);
    connect(FileClose, &QAction::triggered, this, [this] { FileCloseExecute(); });
    connect(ZoomIdeal, &QAction::triggered, Chart1, &ChartView::ZoomIdealButtonClick);
    connect(ZoomIn, &QAction::triggered, Chart1, &ChartView::ZoomInButtonClick);
    connect(ZoomOut, &QAction::triggered, Chart1, &ChartView::ZoomOutButtonClick);

    ToolBar2 = addToolBar(tr("Standard"));
    ToolBar2->setObjectName("ToolBar2");
    ToolBar2->setMovable(false);
    ToolBar2->setIconSize(QSize(22, 22));
    for (QAction* a : {FileNew, FileOpen, FileSave}) ToolBar2->addAction(a);
    ToolBar2->addSeparator();
    for (QAction* a : {ReportPrint, EditCopy, EditUndo, EditRedo}) ToolBar2->addAction(a);
    ToolBar2->addSeparator();
    for (QAction* a : {ZoomIdeal, ZoomIn, ZoomOut}) ToolBar2->addAction(a);
    buildToolsActions();
}

void MainWindow::buildToolsActions() { ToolsActions = CreateToolsActions(this); }

void MainWindow::buildMenus() {
    QMenu* file = menuBar()->addMenu(tr("&File"));
    for (QAction* a : {FileNew, FileOpen, FileSave, FileSaveAs, FileExportChart}) file->addAction(a);
    file->addAction(weatherCommands_->FileImportWeather);
    file->addSeparator();
    for (QAction* a : {FileProperties, ReportPrinterSetup, ReportPrint}) file->addAction(a);
    file->addSeparator();
    file->addAction(FileClose);
    QMenu* edit = menuBar()->addMenu(tr("&Edit"));
    edit->addAction(EditUndo);
    edit->addAction(EditRedo);
    edit->addSeparator();
    edit->addAction(EditCopy);
    QMenu* view = menuBar()->addMenu(tr("&View"));
    for (QAction* a : {ZoomIdeal, ZoomIn, ZoomOut}) view->addAction(a);
    view->addSeparator();
    for (QAction* a : LineFamilyActions) view->addAction(a);
    view->addAction(weatherCommands_->ViewWeatherYear);
    QMenu* tools = menuBar()->addMenu(tr("&Tools"));
    for (QAction* a : ToolsActions)
        if (a->property("inMenu").toBool()) tools->addAction(a);
    tools->setToolTipsVisible(true);  // a disabled tool says which package brings it
    QMenu* help = menuBar()->addMenu(tr("&Help"));
    help->addAction(HelpContents);
    help->addAction(HelpEmail);
    help->addSeparator();
    help->addAction(HelpAbout);
}

}  // namespace velmora::gui
