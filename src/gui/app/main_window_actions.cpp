// The main window's actions (commands, keys, icons), their handlers and the
// tool bar.
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QStyle>
#include <QToolBar>
#include <QUndoGroup>
#include <QUndoStack>

#include "gui/chart/chart_background.h"
#include "gui/app/file_commands.h"
#include "gui/chart/chart_view.h"
#include "gui/app/case_commands.h"
#include "gui/app/job_tabs.h"
#include "gui/app/main_window.h"
#include "gui/app/report_commands.h"
#include "gui/app/tool_programs.h"
#include "gui/app/weather_commands.h"
#include "gui/platform/messages.h"
#include "gui/widgets/unit_system_actions.h"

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
        const char *name, *category, *caption, *theme, *resource;
        QStyle::StandardPixmap fallback;
        K key;
        const char* tip;
        void (MainWindow::*command)();
    };
    const ActionDef defs[] = {
        {"FileNew", "File", "&New Project", "document-new", nullptr, QStyle::SP_FileIcon, K(Qt::CTRL | Qt::Key_N),
         "New Specification", &MainWindow::newSpecification},
        {"FileOpen", "File", "&Open File", "document-open", nullptr, QStyle::SP_DialogOpenButton,
         K(Qt::CTRL | Qt::Key_O), "Open File", nullptr},
        {"FileSave", "File", "&Save File", "document-save", nullptr, QStyle::SP_DialogSaveButton,
         K(Qt::CTRL | Qt::Key_S), "Save File", nullptr},
        {"FileSaveAs", "File", "Save File &As...", nullptr, nullptr, QStyle::SP_CustomBase,
         K(Qt::CTRL | Qt::SHIFT | Qt::Key_S), nullptr, nullptr},
        {"FileProperties", "File", "&Properties", "document-properties", nullptr, QStyle::SP_FileDialogInfoView, K(),
         nullptr, nullptr},
        {"ReportPrinterSetup", "File", "Printer &Setup", "document-print", nullptr, QStyle::SP_ComputerIcon, K(),
         nullptr, nullptr},
        {"ReportPrint", "File", "&Report Preview", "document-print-preview", ":/velmora/report.svg",
         QStyle::SP_FileIcon, K(Qt::CTRL | Qt::Key_P), "Report Preview", nullptr},
        {"EditCopy", "Edit", "&Copy to Clipboard", "edit-copy", ":/velmora/copy.svg", QStyle::SP_FileIcon,
         K(Qt::CTRL | Qt::SHIFT | Qt::Key_C), "Copy to Clipboard", &MainWindow::copyToClipboard},
        {"FileCloseJob", "File", "&Close", "document-close", nullptr, QStyle::SP_DialogCloseButton,
         K(Qt::CTRL | Qt::Key_W), "Close the job", nullptr},
        {"FileDuplicateJob", "File", "&Duplicate Job", "edit-copy", nullptr, QStyle::SP_FileLinkIcon, K(),
         "Copy the job into a new one", nullptr},
        {"FileClose", "File", "E&xit", "application-exit", nullptr, QStyle::SP_DialogCloseButton,
         K(Qt::CTRL | Qt::Key_Q), nullptr, nullptr},
        {"HelpContents", "Help", "&Contents", "help-contents", nullptr, QStyle::SP_DialogHelpButton, K(Qt::Key_F1),
         nullptr, nullptr},
        {"HelpEmail", "Help", "&Email for Help", "mail-send", nullptr, QStyle::SP_MessageBoxQuestion, K(), nullptr,
         nullptr},
        {"HelpAbout", "Help", "&About", "help-about", nullptr, QStyle::SP_MessageBoxInformation, K(), nullptr,
         &MainWindow::showAbout},
        {"ZoomIdeal", "Chart", "Zoom &Ideal", nullptr, ":/velmora/zoom-ideal.svg", QStyle::SP_CustomBase,
         K(Qt::CTRL | Qt::Key_0), "Zoom Ideal", nullptr},
        {"ZoomIn", "Chart", "Zoom &In", nullptr, ":/velmora/zoom-in.svg", QStyle::SP_CustomBase,
         K(Qt::CTRL | Qt::Key_Plus), "Zoom In", nullptr},
        {"ZoomOut", "Chart", "Zoom &Out", nullptr, ":/velmora/zoom-out.svg", QStyle::SP_CustomBase,
         K(Qt::CTRL | Qt::Key_Minus), "Zoom Out", nullptr},
        {"FileExportChart", "File", "Save &Chart As...", "document-export", nullptr, QStyle::SP_DriveFDIcon, K(),
         nullptr, &MainWindow::exportChart},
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
    // A command's failure is shown in the error box; the window goes on.
    auto guarded = [this](QAction* a, std::function<void()> command) {
        connect(a, &QAction::triggered, this, [this, command] { Guarded(command, this); });
    };
    for (const ActionDef& d : defs) {
        const QIcon icon = d.theme ? themed(d.theme, d.resource, d.fallback, st) : d.resource ? QIcon(d.resource) : QIcon();
        QAction* a = make(d.name, d.category, tr(d.caption), icon, d.key);
        if (d.tip) a->setToolTip(tr(d.tip));
        if (d.command) guarded(a, [this, c = d.command] { (this->*c)(); });
    }
    // Undo and Redo work on the active job's history.
    undoGroup_ = new QUndoGroup(this);
    for (SpecDocument* doc : jobs_->Jobs()) undoGroup_->addStack(doc->UndoStack());
    undoGroup_->setActiveStack(Document().UndoStack());
    connect(jobs_, &JobList::added, undoGroup_, [this](SpecDocument* doc) { undoGroup_->addStack(doc->UndoStack()); });
    QAction* undo = undoGroup_->createUndoAction(this, tr("&Undo"));
    undo->setObjectName("EditUndo");
    undo->setShortcut(K(Qt::CTRL | Qt::Key_Z));
    undo->setIcon(themed("edit-undo", nullptr, QStyle::SP_ArrowBack, st));
    QAction* redo = undoGroup_->createRedoAction(this, tr("&Redo"));
    redo->setObjectName("EditRedo");
    redo->setShortcuts({K(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), K(Qt::CTRL | Qt::Key_Y)});
    redo->setIcon(themed("edit-redo", nullptr, QStyle::SP_ArrowForward, st));
    addAction(undo);
    addAction(redo);
    for (int i = 0; i < kChartLineFamilyCount; ++i) {
        QAction* a = make(kLineFamilies[i].settingsKey, "View", tr(kLineFamilies[i].caption), QIcon(), K());
        a->setCheckable(true);
        a->setChecked(kLineFamilies[i].shownByDefault);
        connect(a, &QAction::toggled, this,
                [this, i](bool on) { chart_->SetLineFamilyShown(static_cast<ChartLineFamily>(i), on); });
        lineFamilyActions_ << a;
    }

    guarded(Action("FileOpen"), [this] { fileCommands_->Open(); });
    guarded(Action("FileSave"), [this] { fileCommands_->Save(); });
    guarded(Action("FileSaveAs"), [this] { fileCommands_->SaveAs(); });
    guarded(Action("FileCloseJob"), [this] { fileCommands_->Close(jobs_->ActiveIndex()); });
    guarded(Action("FileDuplicateJob"), [this] { fileCommands_->Duplicate(); });
    connect(tabs_, &QTabBar::tabCloseRequested, this,
            [this](int index) { Guarded([&] { fileCommands_->Close(index); }, this); });
    connect(Action("FileClose"), &QAction::triggered, this, &QWidget::close);
    connect(Action("ZoomIdeal"), &QAction::triggered, chart_, &ChartView::ZoomIdeal);
    connect(Action("ZoomIn"), &QAction::triggered, chart_, &ChartView::ZoomIn);
    connect(Action("ZoomOut"), &QAction::triggered, chart_, &ChartView::ZoomOut);

    reportCommands_ = new ReportCommands(this, *jobs_, *fileCommands_, [this] { commitFocusedField(); });
    reportCommands_->ShownClimate = [this] { return chart_->Climate(); };
    guarded(Action("FileProperties"), [this] { reportCommands_->ShowProperties(); });
    guarded(Action("ReportPrinterSetup"), [this] { reportCommands_->SetUpPrinter(); });
    guarded(Action("ReportPrint"), [this] { reportCommands_->PreviewReport(); });
    guarded(Action("HelpEmail"), [this] { reportCommands_->MailForHelp(); });
    guarded(Action("HelpContents"), [this] { reportCommands_->ShowHelp(); });
    caseCommands_ = new CaseCommands(this, *jobs_, *chart_, [this] { commitFocusedField(); });
    toolsActions_ = CreateToolsActions(this);
    buildToolBar();
}

void MainWindow::buildToolBar() {
    toolBar_ = addToolBar(tr("Standard"));
    toolBar_->setObjectName("standardToolBar");
    toolBar_->setMovable(false);
    toolBar_->setIconSize(QSize(22, 22));
    auto add = [this](std::initializer_list<const char*> names) {
        for (const char* n : names) toolBar_->addAction(Action(n));
    };
    add({"FileNew", "FileOpen", "FileSave"});
    toolBar_->addSeparator();
    add({"ReportPrint", "EditCopy", "EditUndo", "EditRedo"});
    toolBar_->addSeparator();
    add({"ZoomIdeal", "ZoomIn", "ZoomOut"});
    toolBar_->addSeparator();
    toolBar_->addAction(UnitSystemActions::Of(this)->Toggle());
}

void MainWindow::buildMenus() {
    auto menu = [this](const QString& title, std::initializer_list<const char*> names) {
        QMenu* m = menuBar()->addMenu(title);
        for (const char* n : names) {
            if (*n) m->addAction(Action(n));
            else m->addSeparator();
        }
        return m;
    };
    menu(tr("&File"), {"FileNew", "FileOpen", "FileSave", "FileSaveAs", "FileCloseJob", "FileDuplicateJob", "",
                       "FileExportChart", "FileImportWeather", "", "FileProperties", "ReportPrinterSetup",
                       "ReportPrint", "", "FileClose"});
    menu(tr("&Edit"), {"EditUndo", "EditRedo", "", "EditCopy"});
    QMenu* view = menu(tr("&View"), {"ZoomIdeal", "ZoomIn", "ZoomOut", ""});
    for (QAction* a : lineFamilyActions_) view->addAction(a);
    view->addAction(Action("ViewWeatherYear"));
    for (const char* name : {"ViewDesignDryBulb", "ViewDesignWetBulb", "ViewDesignDewPoint", "ViewDesignEnthalpy"})
        view->addAction(Action(name));
    view->addSeparator();
    view->addAction(Action("ViewCompareJobs"));
    view->addAction(Action("ViewAllJobs"));
    view->addSeparator();
    UnitSystemActions::Of(this)->AddTo(view);
    QMenu* tools = menuBar()->addMenu(tr("&Tools"));
    for (QAction* a : toolsActions_)
        if (a->property("inMenu").toBool()) tools->addAction(a);
    tools->addSeparator();
    tools->addAction(Action("ToolsSweep"));
    tools->setToolTipsVisible(true);  // a disabled tool says which package brings it
    menu(tr("&Help"), {"HelpContents", "HelpEmail", "", "HelpAbout"});
}

}  // namespace velmora::gui
