#include "gui/app/main_window.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QUndoStack>
#include <QUrl>
#include <QVBoxLayout>

#include "common/errors.h"
#include "common/version.h"
#include "gui/app/air_state_buttons.h"
#include "gui/app/command_line_files.h"
#include "gui/chart/chart_background.h"
#include "gui/chart/chart_view.h"
#include "gui/app/dialog_launcher.h"
#include "gui/app/file_commands.h"
#include "gui/app/report_commands.h"
#include "gui/app/case_commands.h"
#include "gui/app/job_session.h"
#include "gui/app/job_tabs.h"
#include "gui/app/results_panel.h"
#include "gui/app/spec_panel.h"
#include "gui/app/weather_commands.h"
#include "gui/app/tool_programs.h"
#include "gui/platform/desktop.h"
#include "gui/platform/hand_over_server.h"
#include "gui/platform/messages.h"
#include "gui/platform/setting_entry.h"
#include "gui/platform/settings_store.h"
#include "gui/shell/about_box.h"
#include "gui/widgets/fmt_edit.h"
#include "gui/widgets/key_navigation.h"
#include "gui/widgets/units_choice_settings.h"
#include "psy/air_state.h"
#include "refrig/refrig_lib.h"
#include "spec/spec_report.h"

namespace velmora::gui {
namespace {

constexpr int kReadyLabelWidth = 80;
constexpr int kStatusMessageLines = 2;  // a long message wraps onto a second line
constexpr int kFileLabelMaxWidth = 260;

// The units chosen for the specification's fields, by field key.
const UnitsChoiceSettings kFieldUnits{"SpecUnits"};
// Which background line families the chart shows, by family key.
const SettingGroup<bool> kLineFamilyShown{kChartSettingsSection, true};

// What the about box says of the program and where it keeps its files.
void describeProgram(AboutBoxDlg* about) {
    about->ProductName = kProductName;
    about->Description = QObject::tr("airconditioning specification manager");
    about->EMail = Maker().email;
    about->WebURL = Maker().web;
    about->WebCaption = QObject::tr("Velmora on the web");
    about->NoticeText = QString("© %1 %2. All rights reserved.").arg(kReportYear).arg(kMakerName);
    about->Picture = QIcon(":/velmora/velmora.svg").pixmap(96, 96);
    about->Details = {QObject::tr("Program folder: %1").arg(AppFolders().ProgramFolder),
                      QObject::tr("Shared files: %1").arg(AppFolders().SharedFilesFolder),
                      QObject::tr("Your files: %1").arg(AppFolders().UserDataFolder),
                      QObject::tr("Settings: %1").arg(OpenSettings()->fileName())};
    about->Version = QString::fromStdString(FileVersionText());
}

}  // namespace

MainWindow::MainWindow(const RefrigLib& lib, const QStringList& arguments, QWidget* parent)
    : QMainWindow(parent),
      lib_(lib),
      jobs_(new JobList(lib, AppFolders().UserDataFolder, this)),
      fileCommands_(new FileCommands(this, *jobs_, [this] { commitFocusedField(); })) {
    setObjectName("MainForm");  // the settings section of its placement
    setWindowIcon(QIcon(":/velmora/velmora.svg"));
    aboutBox_ = new AboutBoxDlg(this);
    describeProgram(aboutBox_);
    buildLayout();
    buildActions();
    buildStatusBar();
    resize(980, 640);
    setMinimumSize(760, 560);

    // Creation: defaults, then what the settings remember.
    loadSettings();
    commandLineFiles_ = CommandLineFiles(arguments);
    showFileName(FileName());
    chart_->Attach(jobs_->Active());
    weatherCommands_ = new WeatherCommands(this, *jobs_, *chart_);
    connect(weatherCommands_, &WeatherCommands::notice, this, &MainWindow::showNotice);
    weatherCommands_->LoadSettings();
    chart_->SetIdealAxes();
    chart_->DrawSaturation();
    showSpecification();
    InstallKeyNavigation(this, NavigationKind::Edit);
    connectDocument();
    // The jobs of the last run, as they are on disk, and a crashed run's jobs.
    session_ = new JobSession(*jobs_, this, UserStateFolder());
    connect(session_, &JobSession::notice, this, &MainWindow::showNotice);
    session_->Restore();
    setWindowModified(Document().IsModified());
    // The moist air state tool serves the four air-state buttons, the side
    // calculators the others.
    airStateButtons_ = new AirStateButtons(this, *jobs_, *specPanel_);
    new DialogLauncher(*jobs_, specPanel_, this);
    // A refrigerant data file that could not be read is said once, at start.
    if (notice_.isEmpty()) notice_ = QString::fromStdString(lib_.DataFileStatus());
    showStatus();

    handOver_ = new HandOverServer(this);
    handOver_->Listen(AppFolders().ProgramName.isEmpty() ? "velmora" : AppFolders().ProgramName);
    connect(handOver_, &HandOverServer::argumentReceived, this, [this](const QString& arg) {
        raise();
        activateWindow();
        if (!arg.isEmpty()) fileCommands_->OpenPath(arg);
    });
    buildMenus();
    showFileName(FileName());
    aboutBox_->SplashRequest = true;
    aboutBox_->Execute(this);
}

MainWindow::~MainWindow() = default;

void MainWindow::buildLayout() {
    auto* central = new QWidget(this);
    auto* page = new QVBoxLayout(central);
    page->setContentsMargins(6, 2, 6, 6);
    page->setSpacing(4);
    tabs_ = new JobTabs(*jobs_, central);
    tabs_->BeforeSwitch = [this] { commitFocusedField(); };
    page->addWidget(tabs_);
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    page->addLayout(row, 1);
    auto* left = new QWidget(central);
    auto* column = new QVBoxLayout(left);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    specPanel_ = new SpecPanel(*jobs_, left);
    resultsPanel_ = new ResultsPanel(*jobs_, left);
    column->addWidget(specPanel_);
    column->addWidget(resultsPanel_);
    column->addStretch(1);
    // A dock below (the comparison) takes room from the chart, never from
    // the fields.
    left->setMinimumHeight(left->sizeHint().height());
    row->addWidget(left, 0);
    chart_ = new ChartView(central);
    chart_->setObjectName("chart");
    chart_->setMinimumSize(260, 200);
    row->addWidget(chart_, 1);
    setCentralWidget(central);
    resultsPanel_->FollowUnits(FieldEdit(SpecField::TotalDuty), {"SensibleDuty", "LatentDuty"});
    resultsPanel_->FollowUnits(FieldEdit(SpecField::WaterIn), {"WaterOut"});
}

void MainWindow::buildStatusBar() {
    readyLabel_ = new QLabel(this);
    readyLabel_->setObjectName("readyLabel");
    readyLabel_->setFixedWidth(kReadyLabelWidth);
    // A long message wraps onto a second line rather than being cut off.
    messageLabel_ = new QLabel(this);
    messageLabel_->setObjectName("statusMessage");
    messageLabel_->setMinimumWidth(40);
    messageLabel_->setWordWrap(true);
    // At most two lines: a wrapped label asks for the height of its narrowest
    // width, which would take the status line's room from the fields.
    messageLabel_->setMaximumHeight(kStatusMessageLines * messageLabel_->fontMetrics().lineSpacing());
    // The state under the mouse on the chart.
    cursorLabel_ = new QLabel(this);
    cursorLabel_->setObjectName("cursorReadout");
    fileLabel_ = new QLabel(this);
    fileLabel_->setObjectName("fileLabel");
    fileLabel_->setMaximumWidth(kFileLabelMaxWidth);
    statusBar()->addWidget(readyLabel_);
    statusBar()->addWidget(messageLabel_, 1);
    statusBar()->addPermanentWidget(cursorLabel_);
    statusBar()->addPermanentWidget(fileLabel_);
    connect(chart_, &ChartView::cursorReadout, cursorLabel_, &QLabel::setText);
}

void MainWindow::connectDocument() {
    connect(jobs_, &JobList::changed, this, [this] {
        notice_.clear();
        showStatus();
        emit specificationChanged();
    });
    connect(jobs_, &JobList::notice, this, &MainWindow::showNotice);
    connect(specPanel_, &SpecPanel::notice, this, &MainWindow::showNotice);
    connect(jobs_, &JobList::modifiedChanged, this, &QWidget::setWindowModified);
    connect(jobs_, &JobList::fileNameChanged, this, &MainWindow::showFileName);
    connect(jobs_, &JobList::activeChanged, this, &MainWindow::showActiveJob);
    connect(fileCommands_, &FileCommands::ready, this, &MainWindow::showReady);
    connect(chart_, &ChartView::dragFinished, this, [this] { notice_.clear(); });
}

FmtEdit* MainWindow::FieldEdit(SpecField f) const { return specPanel_->FieldEdit(f); }
FmtEditLabel* MainWindow::FieldUnits(SpecField f) const { return specPanel_->FieldUnits(f); }
QToolButton* MainWindow::FieldButton(SpecField f) const { return specPanel_->FieldButton(f); }
QAction* MainWindow::Action(const QString& name) const { return findChild<QAction*>(name); }
QString MainWindow::StatusText() const { return messageLabel_->text(); }

std::function<QString(const QString&)>& MainWindow::OpenFileChooser() { return fileCommands_->OpenFileChooser; }
std::function<QString(const QString&)>& MainWindow::SaveFileChooser() { return fileCommands_->SaveFileChooser; }

void MainWindow::showFileName(const QString& name) {
    // The job first, then the unsaved-changes mark, then the program.
    setWindowTitle(QFileInfo(name).fileName() + "[*] \u2014 " + QString::fromStdString(CaptionText()));
    const int w = std::max(40, std::min(kFileLabelMaxWidth, width() / 4) - 8);
    // An untitled job has no file yet: its name only.
    const QString shown = jobs_->Active()->IsOnDisk() ? QDir::toNativeSeparators(name) : QFileInfo(name).fileName();
    fileLabel_->setText(ShortenPath(shown, w, fileLabel_->fontMetrics()));
    fileLabel_->setToolTip(shown);
}

void MainWindow::showReady() { readyLabel_->setText(tr("Ready...")); }

void MainWindow::showNotice(const QString& text) {
    notice_ = text;
    showStatus();
}

void MainWindow::showStatus() {
    // What the last entry became or why a drag stopped, else the first
    // problem of the specification.
    QString text = notice_;
    bool problem = false;
    const std::vector<SpecProblem>& problems = Document().Problems();
    if (text.isEmpty() && !problems.empty()) {
        text = QString::fromStdString(problems.front().message);
        problem = problems.front().IsError();
    }
    messageLabel_->setText(text);
    messageLabel_->setToolTip(text);
    messageLabel_->setStyleSheet(problem ? "color: #b71c1c;" : "");
}

void MainWindow::loadSettings() {
    RestoreFormPlacement(this, false, true);
    const int defaults[kSpecFieldCount] = {0, 0, 0, 0, 1, 0, 1, 0, 0, 0, 0};
    for (int i = 0; i < kSpecFieldCount; ++i) {
        const auto f = static_cast<SpecField>(i);
        kFieldUnits.Load(FieldEdit(f), SpecFieldKey(f), defaults[i]);
    }
    resultsPanel_->LoadUnits();
    caseCommands_->LoadSettings();
    for (int i = 0; i < kChartLineFamilyCount; ++i)
        lineFamilyActions_[i]->setChecked(
            kLineFamilyShown.Entry(kLineFamilies[i].settingsKey, kLineFamilies[i].shownByDefault).Value());
}

void MainWindow::saveSettings() {
    SaveFormPlacement(this);
    for (int i = 0; i < kSpecFieldCount; ++i) {
        const auto f = static_cast<SpecField>(i);
        kFieldUnits.Save(FieldEdit(f), SpecFieldKey(f));
    }
    resultsPanel_->SaveUnits();
    caseCommands_->SaveSettings();
    if (weatherCommands_) weatherCommands_->SaveSettings();
    for (int i = 0; i < kChartLineFamilyCount; ++i)
        kLineFamilyShown.Entry(kLineFamilies[i].settingsKey).SetValue(lineFamilyActions_[i]->isChecked());
}

void MainWindow::showSpecification() {
    specPanel_->ShowSpecification();
    resultsPanel_->ShowResults();
    chart_->DrawProcess();
}

// --- commands -------------------------------------------------------------------------

void MainWindow::newSpecification() {
    fileCommands_->New();
    chart_->ZoomIdeal();
}

void MainWindow::showActiveJob() {
    // The chart draws the active job's process (its pressure may differ);
    // Undo and Redo work on its history.
    chart_->Attach(jobs_->Active());
    chart_->DrawSaturation();
    chart_->FitIfOutside();
    undoGroup_->setActiveStack(jobs_->Active()->UndoStack());
}

void MainWindow::exportChart() {
    commitFocusedField();
    const QFileInfo current(FileName());
    QString chosen = FileCommands::ChooseFile(this, exportFileChooser_, tr("Save Chart As"),
                                              current.absolutePath() + "/" + current.completeBaseName() + ".png",
                                              tr("PNG image (*.png);;PDF document (*.pdf);;SVG image (*.svg)"), true,
                                              "exportDialog");
    if (chosen.isEmpty()) return;
    const QString ext = QFileInfo(chosen).suffix().toLower();
    if (ext != "png" && ext != "pdf" && ext != "svg") chosen += ".png";
    if (!chart_->SaveChart(chosen)) throw FileError(("Unable to write to " + chosen).toStdString());
}

void MainWindow::copyToClipboard() {
    commitFocusedField();
    QApplication::clipboard()->setText(QString::fromStdString(ClipboardText(Spec())));
}

void MainWindow::showAbout() { aboutBox_->Execute(this); }

void MainWindow::EndSplash() { aboutBox_->FinishSplash(); }

void MainWindow::openCommandLineFile() {
    if (!firstActivation_) return;
    firstActivation_ = false;
    for (const QString& path : commandLineFiles_) fileCommands_->OpenPath(path);
}

// --- window events ------------------------------------------------------------------

void MainWindow::commitFocusedField() { specPanel_->CommitFocusedField(); }

void MainWindow::closeEvent(QCloseEvent* e) {
    if (!fileCommands_->ConfirmDiscardAll()) {
        e->ignore();
        return;
    }
    session_->Keep();
    saveSettings();
    e->accept();
}

void MainWindow::showEvent(QShowEvent* e) {
    QMainWindow::showEvent(e);
    if (firstActivation_) QTimer::singleShot(0, this, [this] { openCommandLineFile(); });
}

void MainWindow::resizeEvent(QResizeEvent* e) {
    QMainWindow::resizeEvent(e);
    showFileName(FileName());
}

}  // namespace velmora::gui
