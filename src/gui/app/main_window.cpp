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
#include "gui/app/chart_background.h"
#include "gui/app/chart_view.h"
#include "gui/app/dialog_launcher.h"
#include "gui/app/file_commands.h"
#include "gui/app/report_commands.h"
#include "gui/app/remembered_spec_store.h"
#include "gui/app/results_panel.h"
#include "gui/app/spec_panel.h"
#include "gui/app/weather_commands.h"
#include "gui/app/tool_programs.h"
#include "gui/platform/desktop.h"
#include "gui/platform/hand_over_server.h"
#include "gui/platform/messages.h"
#include "gui/platform/settings_store.h"
#include "gui/shell/about_box.h"
#include "gui/widgets/fmt_edit.h"
#include "gui/widgets/key_navigation.h"
#include "psy/air_state.h"
#include "refrig/refrig_lib.h"
#include "spec/spec_report.h"

namespace velmora::gui {
namespace {


constexpr int kStatusPanel0Width = 80;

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
      doc_(new SpecDocument(lib, this)),
      fileCommands_(new FileCommands(this, *doc_, [this] { commitFocusedField(); })),
      OpenFileChooser(fileCommands_->OpenFileChooser),
      SaveFileChooser(fileCommands_->SaveFileChooser) {
    setObjectName("MainForm");
    setWindowIcon(QIcon(":/velmora/velmora.svg"));
    AboutBoxDlg1 = new AboutBoxDlg(this);
    describeProgram(AboutBoxDlg1);

    auto* central = new QWidget(this);
    auto* row = new QHBoxLayout(central);
    row->setContentsMargins(6, 6, 6, 6);
    row->setSpacing(8);
    auto* left = new QWidget(central);
    auto* column = new QVBoxLayout(left);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    Panel1 = new SpecPanel(*doc_, left);
    resultsPanel_ = new ResultsPanel(*doc_, left);
    column->addWidget(Panel1);
    column->addWidget(resultsPanel_);
    column->addStretch(1);
    row->addWidget(left, 0);
    Chart1 = new ChartView(central);
    Chart1->setObjectName("Chart1");
    Chart1->setMinimumSize(260, 200);
    row->addWidget(Chart1, 1);
    setCentralWidget(central);
    bindFields();
    resultsPanel_->FollowUnits(TotalDutyEd, {"SensibleDuty", "LatentDuty"});
    resultsPanel_->FollowUnits(WaterInEd, {"WaterOut"});

    buildActions();

    StatusPanel0 = new QLabel(tr("Status"), this);
    StatusPanel0->setObjectName("StatusPanel0");
    StatusPanel0->setFixedWidth(kStatusPanel0Width);
    StatusMessage = new QLabel(this);
    StatusMessage->setObjectName("StatusMessage");
    StatusMessage->setMinimumWidth(40);
    StatusPanel1 = new QLabel(tr("FileName"), this);
    StatusPanel1->setObjectName("StatusPanel1");
    statusBar()->addWidget(StatusPanel0);
    statusBar()->addWidget(StatusMessage, 3);
    statusBar()->addWidget(StatusPanel1, 2);

    resize(980, 640);
    setMinimumSize(760, 560);

    // Creation: defaults, then what the settings remember.
    LoadSettings();
    const QString joined = arguments.join(' ');
    commandLineFile_ = joined.isEmpty() ? QString() : QFileInfo(joined).absoluteFilePath();
    doc_->SetFileName(DefaultFileName());
    SetFileName(DefaultFileName());
    setWindowTitle(QString::fromStdString(CaptionText()) + "[*]");
    Chart1->Attach(doc_);
    weatherCommands_ = new WeatherCommands(this, *doc_, *Chart1);
    connect(weatherCommands_, &WeatherCommands::notice, this, &MainWindow::ShowNotice);
    weatherCommands_->LoadSettings();
    Chart1->SetIdealAxes();
    Chart1->DrawSaturation();
    ShowSpecification();
    InstallKeyNavigation(this, NavigationKind::Edit);

    connect(doc_, &SpecDocument::changed, this, [this] {
        notice_.clear();
        showStatus();
        emit specificationChanged();
    });
    connect(doc_, &SpecDocument::notice, this, [this](const QString& text) {
        notice_ = text;
        showStatus();
    });
    connect(doc_, &SpecDocument::modifiedChanged, this, &QWidget::setWindowModified);
    connect(doc_, &SpecDocument::fileNameChanged, this, &MainWindow::SetFileName);
    connect(fileCommands_, &FileCommands::ready, this, &MainWindow::ShowReady);
    connect(Chart1, &ChartView::dragFinished, this, [this] { notice_.clear(); });
    // The moist air state tool serves the four air-state buttons, the side
    // calculators the others.
    airStateButtons_ = new AirStateButtons(this, *doc_, *Panel1);
    new DialogLauncher(*doc_, Panel1, this);
    // A refrigerant data file that could not be read is said once, at start.
    if (notice_.isEmpty()) notice_ = QString::fromStdString(lib_.DataFileStatus());
    showStatus();

    handOver_ = new HandOverServer(this);
    handOver_->Listen(AppFolders().ProgramName.isEmpty() ? "velmora" : AppFolders().ProgramName);
    connect(handOver_, &HandOverServer::argumentReceived, this, [this](const QString& arg) {
        raise();
        activateWindow();
        if (!arg.isEmpty() && fileCommands_->ConfirmDiscard()) fileCommands_->OpenPath(arg);
    });
    buildMenus();
    SetFileName(FileName());
    AboutBoxDlg1->SplashRequest = true;
    AboutBoxDlg1->Execute(this);
}

MainWindow::~MainWindow() = default;

void MainWindow::bindFields() {
    SpecPanel* p = Panel1;
    BarometerEd = p->BarometerEd, AmbientEd = p->AmbientEd, SetPointEd = p->SetPointEd, AirFlowEd = p->AirFlowEd;
    FreshAirEd = p->FreshAirEd, ADPEd = p->ADPEd, BFEd = p->BFEd, OnCoilEd = p->OnCoilEd, OffCoilEd = p->OffCoilEd;
    TotalDutyEd = p->TotalDutyEd, WaterInEd = p->WaterInEd;
    BaromLabel = p->BaromLabel, AmbLabel = p->AmbLabel, FmtEditLabel1 = p->FmtEditLabel1;
    AirflowLabel = p->AirflowLabel, FmtEditLabel2 = p->FmtEditLabel2, FmtEditLabel3 = p->FmtEditLabel3;
    FmtEditLabel4 = p->FmtEditLabel4, OnCoilLabel = p->OnCoilLabel, OffCoilLabel = p->OffCoilLabel;
    DutyLabel = p->DutyLabel, WaterInLabel = p->WaterInLabel;
    PressureBtn = p->PressureBtn, AmbientBtn = p->AmbientBtn, SetPointBtn = p->SetPointBtn;
    AirflowBtn = p->AirflowBtn, OnCoilBtn = p->OnCoilBtn, OffCoilBtn = p->OffCoilBtn, DutyBtn = p->DutyBtn;
    FluidBtn = p->FluidBtn, FluidLabel = p->FluidLabel;
}

QString MainWindow::DefaultFileName() const {
    // A new specification is saved in the user's data folder: the program's
    // own folder is not writable once installed.
    return AppFolders().UserDataFolder + "Noname.vmi";
}

FmtEdit* MainWindow::FieldEdit(SpecField f) const { return Panel1->FieldEdit(f); }

void MainWindow::SetFileName(const QString& name) {
    if (name != doc_->FileName()) doc_->SetFileName(name);
    const int w = std::max(40, StatusPanel1->width() - 8);
    StatusPanel1->setText(ShortenPath(QDir::toNativeSeparators(name), w, StatusPanel1->fontMetrics()));
    StatusPanel1->setToolTip(name);
}

void MainWindow::ShowReady() { StatusPanel0->setText(tr("Ready...")); }

void MainWindow::ShowNotice(const QString& text) {
    notice_ = text;
    showStatus();
}

void MainWindow::showStatus() {
    // What the last entry became or why a drag stopped, else the first
    // problem of the specification.
    QString text = notice_;
    bool problem = false;
    if (text.isEmpty() && !doc_->Problems().empty()) {
        text = QString::fromStdString(doc_->Problems().front().message);
        problem = doc_->Problems().front().IsError();
    }
    StatusMessage->setText(text);
    StatusMessage->setToolTip(text);
    StatusMessage->setStyleSheet(problem ? "color: #b71c1c;" : "");
}

void MainWindow::LoadSettings() {
    RestoreFormPlacement(this, false, true);
    const int defaults[kSpecFieldCount] = {0, 0, 0, 0, 1, 0, 1, 0, 0, 0, 0};
    for (int i = 0; i < kSpecFieldCount; ++i) {
        const auto f = static_cast<SpecField>(i);
        FieldEdit(f)->SetUnitsValue(ReadInteger("SpecUnits", SpecFieldKey(f), defaults[i]));
    }
    resultsPanel_->LoadUnits();
    for (int i = 0; i < kChartLineFamilyCount; ++i)
        LineFamilyActions[i]->setChecked(
            ReadBool(kChartSettingsSection, kLineFamilies[i].settingsKey, kLineFamilies[i].shownByDefault));
    const RememberedSpec r = ReadRememberedSpec();
    // A damaged store must not keep the program from starting: the defaults stand.
    Guarded(
        [&] {
            Specification s = doc_->Spec();
            RestoreRemembered(s, r);
            doc_->Reset(s);
        },
        this);
}

void MainWindow::SaveSettings() {
    SaveFormPlacement(this);
    WriteRememberedSpec(Remember(doc_->Spec()));
    for (int i = 0; i < kSpecFieldCount; ++i) {
        const auto f = static_cast<SpecField>(i);
        WriteInteger("SpecUnits", SpecFieldKey(f), FieldEdit(f)->UnitsValue());
    }
    resultsPanel_->SaveUnits();
    if (weatherCommands_) weatherCommands_->SaveSettings();
    for (int i = 0; i < kChartLineFamilyCount; ++i)
        WriteBool(kChartSettingsSection, kLineFamilies[i].settingsKey, LineFamilyActions[i]->isChecked());
}

void MainWindow::ShowSpecification() {
    Panel1->ShowSpecification();
    resultsPanel_->ShowResults();
    DrawProcess();
}

void MainWindow::DrawProcess() {
    if (Chart1) Chart1->DrawProcess();
}

void MainWindow::FluidLabelClick() { Panel1->FluidLabelClick(); }

// --- commands -------------------------------------------------------------------------

void MainWindow::FileNewExecute() {
    if (!fileCommands_->New(DefaultFileName())) return;
    Chart1->SetIdealAxes();
    Chart1->DrawSaturation();
}

void MainWindow::FileOpenExecute() { fileCommands_->Open(); }

void MainWindow::FileSaveExecute() { fileCommands_->Save(); }

void MainWindow::FileSaveAsExecute() { fileCommands_->SaveAs(); }

void MainWindow::FileCloseExecute() { close(); }

void MainWindow::FileExportChartExecute() {
    commitFocusedField();
    const QFileInfo current(doc_->FileName());
    QString chosen = FileCommands::ChooseFile(this, ExportFileChooser, tr("Save Chart As"),
                                               current.absolutePath() + "/" + current.completeBaseName() + ".png",
                                               tr("PNG image (*.png);;PDF document (*.pdf);;SVG image (*.svg)"), true,
                                               "ExportDialog");
    if (chosen.isEmpty()) return;
    const QString ext = QFileInfo(chosen).suffix().toLower();
    if (ext != "png" && ext != "pdf" && ext != "svg") chosen += ".png";
    if (!Chart1->SaveChart(chosen)) throw FileError(("Unable to write to " + chosen).toStdString());
}

void MainWindow::EditCopyExecute() {
    commitFocusedField();
    QApplication::clipboard()->setText(QString::fromStdString(ClipboardText(doc_->Spec())));
}

void MainWindow::HelpAboutExecute() { AboutBoxDlg1->Execute(this); }

void MainWindow::HelpContentsExecute() { reportCommands_->HelpContentsExecute(); }

void MainWindow::FormActivate() {
    if (!firstActivation_) return;
    firstActivation_ = false;
    if (!commandLineFile_.isEmpty()) fileCommands_->OpenPath(commandLineFile_);
}

// --- window events ------------------------------------------------------------------

void MainWindow::commitFocusedField() { Panel1->CommitFocusedField(); }

void MainWindow::closeEvent(QCloseEvent* e) {
    if (!fileCommands_->ConfirmDiscard()) {
        e->ignore();
        return;
    }
    SaveSettings();
    e->accept();
}

void MainWindow::showEvent(QShowEvent* e) {
    QMainWindow::showEvent(e);
    if (firstActivation_) QTimer::singleShot(0, this, [this] { FormActivate(); });
}

void MainWindow::resizeEvent(QResizeEvent* e) {
    QMainWindow::resizeEvent(e);
    SetFileName(doc_->FileName());
}

}  // namespace velmora::gui
