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
#include "gui/app/chart_view.h"
#include "gui/app/dialog_launcher.h"
#include "gui/app/file_commands.h"
#include "gui/app/report_commands.h"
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

QIcon themed(const char* name, const char* resource, QStyle::StandardPixmap fallback, QStyle* style) {
    QIcon icon = QIcon::fromTheme(QString::fromLatin1(name));
    if (!icon.isNull()) return icon;
    if (resource) return QIcon(QString::fromLatin1(resource));
    return style->standardIcon(fallback);
}

constexpr const char* kChartSection = "Chart";
const char* const kFamilyKeys[kChartLineFamilyCount] = {"HumidityLines", "WetBulbLines", "EnthalpyLines",
                                                        "VolumeLines"};
const char* const kFamilyCaptions[kChartLineFamilyCount] = {
    QT_TRANSLATE_NOOP("TVelmoraForm", "&Relative Humidity Lines"), QT_TRANSLATE_NOOP("TVelmoraForm", "&Wet Bulb Lines"),
    QT_TRANSLATE_NOOP("TVelmoraForm", "&Enthalpy Lines"), QT_TRANSLATE_NOOP("TVelmoraForm", "Specific &Volume Lines")};
const bool kFamilyDefaults[kChartLineFamilyCount] = {true, true, false, false};
constexpr int kStatusPanel0Width = 80;

}  // namespace

TVelmoraForm::TVelmoraForm(TRefrigLib& lib, const QStringList& arguments, QWidget* parent, const QString& formName)
    : QMainWindow(parent),
      lib_(lib),
      doc_(new TSpecDocument(lib, this)),
      FileCommands(new TFileCommands(this, *doc_, [this] { commitFocusedField(); })),
      OpenFileChooser(FileCommands->OpenFileChooser),
      SaveFileChooser(FileCommands->SaveFileChooser) {
    setObjectName(formName);
    setWindowIcon(QIcon(":/velmora/velmora.svg"));
    AboutBoxDlg1 = new TAboutBoxDlg(this);
    AboutBoxDlg1->ProductName = kProductName;
    AboutBoxDlg1->Description = tr("airconditioning specification manager");
    AboutBoxDlg1->EMail = Maker().email;
    AboutBoxDlg1->WebURL = Maker().web;
    AboutBoxDlg1->WebCaption = tr("Velmora on the web");
    AboutBoxDlg1->NoticeText = QString("© %1 %2. All rights reserved.").arg(kReportYear).arg(kMakerName);
    AboutBoxDlg1->Picture = QIcon(":/velmora/velmora.svg").pixmap(96, 96);
    AboutBoxDlg1->Details = {tr("Program folder: %1").arg(AppFolders().ProgramFolder),
                             tr("Shared files: %1").arg(AppFolders().SharedFilesFolder),
                             tr("Your files: %1").arg(AppFolders().UserDataFolder),
                             tr("Settings: %1").arg(OpenSettings()->fileName())};

    auto* central = new QWidget(this);
    auto* row = new QHBoxLayout(central);
    row->setContentsMargins(6, 6, 6, 6);
    row->setSpacing(8);
    auto* left = new QWidget(central);
    auto* column = new QVBoxLayout(left);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    Panel1 = new TSpecPanel(*doc_, left);
    ResultsPanel = new TResultsPanel(*doc_, left);
    column->addWidget(Panel1);
    column->addWidget(ResultsPanel);
    column->addStretch(1);
    row->addWidget(left, 0);
    Chart1 = new TChartView(central);
    Chart1->setObjectName("Chart1");
    Chart1->setMinimumSize(260, 200);
    row->addWidget(Chart1, 1);
    setCentralWidget(central);
    bindFields();
    ResultsPanel->FollowUnits(TotalDutyEd, {"SensibleDuty", "LatentDuty"});
    ResultsPanel->FollowUnits(WaterInEd, {"WaterOut"});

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
    statusBar()->hide();

    resize(980, 640);
    setMinimumSize(760, 560);

    // Creation: defaults, then what the settings remember.
    LoadSettings();
    const QString joined = arguments.join(' ');
    commandLineFile_ = joined.isEmpty() ? QString() : QFileInfo(joined).absoluteFilePath();
    doc_->SetFileName(DefaultFileName());
    SetFileName(DefaultFileName());
    setWindowTitle(QString::fromStdString(CaptionText()) + "[*]");
    AboutBoxDlg1->Version = QString::fromStdString(FileVersionText());
    Chart1->Attach(doc_);
    WeatherCommands = new TWeatherCommands(this, *doc_, *Chart1);
    connect(WeatherCommands, &TWeatherCommands::notice, this, &TVelmoraForm::ShowNotice);
    WeatherCommands->LoadSettings();
    Chart1->SetIdealAxes();
    Chart1->DrawSaturation();
    ShowSpecification();
    InstallKeyNavigation(this, NavigationKind::Edit);

    connect(doc_, &TSpecDocument::changed, this, [this] {
        notice_.clear();
        showStatus();
        emit specificationChanged();
    });
    connect(doc_, &TSpecDocument::notice, this, [this](const QString& text) {
        notice_ = text;
        showStatus();
    });
    connect(doc_, &TSpecDocument::modifiedChanged, this, &QWidget::setWindowModified);
    connect(doc_, &TSpecDocument::fileNameChanged, this, &TVelmoraForm::SetFileName);
    connect(FileCommands, &TFileCommands::ready, this, &TVelmoraForm::ShowReady);
    connect(Chart1, &TChartView::dragFinished, this, [this] { notice_.clear(); });
    // The moist air state tool serves the four air-state buttons, the side
    // calculators the others.
    AirStateButtons = new TAirStateButtons(this, *doc_, *Panel1);
    new TDialogLauncher(*doc_, Panel1, this);
    // A refrigerant data file that could not be read is said once, at start.
    if (notice_.isEmpty()) notice_ = QString::fromStdString(lib_.DataFileStatus());
    showStatus();

    handOver_ = new THandOverServer(this);
    handOver_->Listen(AppFolders().ProgramName.isEmpty() ? "velmora" : AppFolders().ProgramName);
    connect(handOver_, &THandOverServer::argumentReceived, this, [this](const QString& arg) {
        raise();
        activateWindow();
        if (!arg.isEmpty() && FileCommands->ConfirmDiscard()) FileCommands->OpenPath(arg);
    });
}

TVelmoraForm::~TVelmoraForm() = default;

void TVelmoraForm::bindFields() {
    TSpecPanel* p = Panel1;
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

QString TVelmoraForm::DefaultFileName() const {
    // A new specification is saved in the user's data folder: the program's
    // own folder is not writable once installed.
    return AppFolders().UserDataFolder + "Noname.vmi";
}

TFmtEdit* TVelmoraForm::FieldEdit(SpecField f) const { return Panel1->FieldEdit(f); }

void TVelmoraForm::buildActions() {
    QStyle* st = style();
    auto make = [&](const QString& name, const QString& category, const QString& caption, const QIcon& icon,
                    const QKeySequence& key = {}) {
        auto* a = new QAction(icon, caption, this);
        a->setObjectName(name);
        a->setProperty("category", category);
        // Keys are given explicitly: the platform's standard keys are empty
        // on a desktop without a GNOME or KDE theme.
        if (!key.isEmpty()) a->setShortcut(key);
        addAction(a);
        return a;
    };
    using K = QKeySequence;
    FileNew = make("FileNew", "File", tr("&New Project"), themed("document-new", nullptr, QStyle::SP_FileIcon, st),
                   K(Qt::CTRL | Qt::Key_N));
    FileNew->setToolTip(tr("New Specification"));
    FileOpen = make("FileOpen", "File", tr("&Open File"),
                    themed("document-open", nullptr, QStyle::SP_DialogOpenButton, st), K(Qt::CTRL | Qt::Key_O));
    FileOpen->setToolTip(tr("Open File"));
    FileSave = make("FileSave", "File", tr("&Save File"),
                    themed("document-save", nullptr, QStyle::SP_DialogSaveButton, st), K(Qt::CTRL | Qt::Key_S));
    FileSave->setToolTip(tr("Save File"));
    FileSaveAs = make("FileSaveAs", "File", tr("Save File &As..."), QIcon(), K(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    FileProperties = make("FileProperties", "File", tr("&Properties"),
                          themed("document-properties", nullptr, QStyle::SP_FileDialogInfoView, st));
    ReportPrinterSetup = make("ReportPrinterSetup", "File", tr("Printer &Setup"),
                              themed("document-print", nullptr, QStyle::SP_ComputerIcon, st));
    ReportPrint = make("ReportPrint", "File", tr("&Report Preview"),
                       themed("document-print-preview", ":/velmora/report.svg", QStyle::SP_FileIcon, st),
                       K(Qt::CTRL | Qt::Key_P));
    ReportPrint->setToolTip(tr("Report Preview"));
    EditCopy = make("EditCopy", "Edit", tr("&Copy to Windows Clipboard"),
                    themed("edit-copy", ":/velmora/copy.svg", QStyle::SP_FileIcon, st), K(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
    EditCopy->setToolTip(tr("Copy to Clipboard"));
    FileClose = make("FileClose", "File", tr("E&xit"),
                     themed("application-exit", nullptr, QStyle::SP_DialogCloseButton, st), K(Qt::CTRL | Qt::Key_Q));
    HelpContents = make("HelpContents", "Help", tr("&Contents"),
                        themed("help-contents", nullptr, QStyle::SP_DialogHelpButton, st), K(Qt::Key_F1));
    HelpEmail = make("HelpEmail", "Help", tr("&Email for Help"),
                     themed("mail-send", nullptr, QStyle::SP_MessageBoxQuestion, st));
    HelpAbout = make("HelpAbout", "Help", tr("&About"),
                     themed("help-about", nullptr, QStyle::SP_MessageBoxInformation, st));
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
    ZoomIdeal = make("ZoomIdeal", "Chart", tr("Zoom &Ideal"), QIcon(":/velmora/zoom-ideal.svg"), K(Qt::CTRL | Qt::Key_0));
    ZoomIdeal->setToolTip(tr("Zoom Ideal"));
    ZoomIn = make("ZoomIn", "Chart", tr("Zoom &In"), QIcon(":/velmora/zoom-in.svg"), K(Qt::CTRL | Qt::Key_Plus));
    ZoomIn->setToolTip(tr("Zoom In"));
    ZoomOut = make("ZoomOut", "Chart", tr("Zoom &Out"), QIcon(":/velmora/zoom-out.svg"), K(Qt::CTRL | Qt::Key_Minus));
    ZoomOut->setToolTip(tr("Zoom Out"));
    FileExportChart = make("FileExportChart", "File", tr("Save &Chart As..."),
                           themed("document-export", nullptr, QStyle::SP_DriveFDIcon, st));
    for (int i = 0; i < kChartLineFamilyCount; ++i) {
        QAction* a = make(kFamilyKeys[i], "View", tr(kFamilyCaptions[i]), QIcon());
        a->setCheckable(true);
        a->setChecked(kFamilyDefaults[i]);
        connect(a, &QAction::toggled, this,
                [this, i](bool on) { Chart1->SetLineFamilyShown(static_cast<ChartLineFamily>(i), on); });
        LineFamilyActions << a;
    }

    ReportCommands = new TReportCommands(this);
    auto reportCommand = [this](QAction* a, void (TReportCommands::*handler)()) {
        connect(a, &QAction::triggered, this,
                [this, handler] { Guarded([this, handler] { (ReportCommands->*handler)(); }, this); });
    };
    reportCommand(FileProperties, &TReportCommands::FilePropertiesExecute);
    reportCommand(ReportPrinterSetup, &TReportCommands::ReportPrinterSetupExecute);
    reportCommand(ReportPrint, &TReportCommands::ReportPrintExecute);
    reportCommand(HelpEmail, &TReportCommands::HelpEmailExecute);

    auto guarded = [this](QAction* a, void (TVelmoraForm::*handler)()) {
        connect(a, &QAction::triggered, this, [this, handler] { Guarded([this, handler] { (this->*handler)(); }, this); });
    };
    guarded(FileNew, &TVelmoraForm::FileNewExecute);
    guarded(FileOpen, &TVelmoraForm::FileOpenExecute);
    guarded(FileSave, &TVelmoraForm::FileSaveExecute);
    guarded(FileSaveAs, &TVelmoraForm::FileSaveAsExecute);
    guarded(FileExportChart, &TVelmoraForm::FileExportChartExecute);
    guarded(EditCopy, &TVelmoraForm::EditCopyExecute);
    guarded(HelpAbout, &TVelmoraForm::HelpAboutExecute);
    guarded(HelpContents, &TVelmoraForm::HelpContentsExecute);
    connect(FileClose, &QAction::triggered, this, [this] { FileCloseExecute(); });
    connect(ZoomIdeal, &QAction::triggered, Chart1, &TChartView::ZoomIdealButtonClick);
    connect(ZoomIn, &QAction::triggered, Chart1, &TChartView::ZoomInButtonClick);
    connect(ZoomOut, &QAction::triggered, Chart1, &TChartView::ZoomOutButtonClick);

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

void TVelmoraForm::buildToolsActions() { ToolsActions = CreateToolsActions(this); }

void TVelmoraForm::SetFileName(const QString& name) {
    if (name != doc_->FileName()) doc_->SetFileName(name);
    const int w = std::max(40, StatusPanel1->width() - 8);
    StatusPanel1->setText(ShortenPath(QDir::toNativeSeparators(name), w, StatusPanel1->fontMetrics()));
    StatusPanel1->setToolTip(name);
}

void TVelmoraForm::ShowReady() { StatusPanel0->setText(tr("Ready...")); }

void TVelmoraForm::ShowNotice(const QString& text) {
    notice_ = text;
    showStatus();
}

void TVelmoraForm::showStatus() {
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

void TVelmoraForm::LoadSettings() {
    RestoreFormPlacement(this, false, true);
    const int defaults[kSpecFieldCount] = {0, 0, 0, 0, 1, 0, 1, 0, 0, 0, 0};
    for (int i = 0; i < kSpecFieldCount; ++i) {
        const auto f = static_cast<SpecField>(i);
        FieldEdit(f)->SetUnitsValue(ReadInteger("SpecUnits", SpecFieldKey(f), defaults[i]));
    }
    ResultsPanel->LoadUnits();
    for (int i = 0; i < kChartLineFamilyCount; ++i)
        LineFamilyActions[i]->setChecked(ReadBool(kChartSection, kFamilyKeys[i], kFamilyDefaults[i]));
    const QString sec = "Specification";
    RememberedSpec r;
    r.BP = ReadFloat(sec, "BP", r.BP);
    r.Ambient = ReadString(sec, "Ambient", QString::fromStdString(r.Ambient)).toStdString();
    r.SetPoint = ReadString(sec, "SetPoint", QString::fromStdString(r.SetPoint)).toStdString();
    r.Qai = ReadFloat(sec, "Qai", r.Qai);
    r.FreshAir = ReadFloat(sec, "FreshAir", r.FreshAir);
    r.adp = ReadFloat(sec, "adp", r.adp);
    r.bf = ReadFloat(sec, "bf", r.bf);
    r.OnCoil = ReadString(sec, "OnCoil", QString::fromStdString(r.OnCoil)).toStdString();
    r.OffCoil = ReadString(sec, "OffCoil", QString::fromStdString(r.OffCoil)).toStdString();
    r.Qt = ReadFloat(sec, "Qt", r.Qt);
    r.twi = ReadFloat(sec, "twi", r.twi);
    r.two = ReadFloat(sec, "two", r.two);
    r.mw = ReadFloat(sec, "mw", r.mw);
    // A damaged store must not keep the program from starting: the defaults stand.
    Guarded(
        [&] {
            TSpecification s = doc_->Spec();
            RestoreRemembered(s, r);
            doc_->Reset(s);
        },
        this);
}

void TVelmoraForm::SaveSettings() {
    SaveFormPlacement(this);
    const RememberedSpec r = Remember(doc_->Spec());
    const QString sec = "Specification";
    WriteFloat(sec, "BP", r.BP);
    WriteString(sec, "Ambient", QString::fromStdString(r.Ambient));
    WriteString(sec, "SetPoint", QString::fromStdString(r.SetPoint));
    WriteFloat(sec, "Qai", r.Qai);
    WriteFloat(sec, "FreshAir", r.FreshAir);
    WriteFloat(sec, "adp", r.adp);
    WriteFloat(sec, "bf", r.bf);
    WriteString(sec, "OnCoil", QString::fromStdString(r.OnCoil));
    WriteString(sec, "OffCoil", QString::fromStdString(r.OffCoil));
    WriteFloat(sec, "Qt", r.Qt);
    WriteFloat(sec, "twi", r.twi);
    WriteFloat(sec, "two", r.two);
    WriteFloat(sec, "mw", r.mw);
    for (int i = 0; i < kSpecFieldCount; ++i) {
        const auto f = static_cast<SpecField>(i);
        WriteInteger("SpecUnits", SpecFieldKey(f), FieldEdit(f)->UnitsValue());
    }
    ResultsPanel->SaveUnits();
    if (WeatherCommands) WeatherCommands->SaveSettings();
    for (int i = 0; i < kChartLineFamilyCount; ++i)
        WriteBool(kChartSection, kFamilyKeys[i], LineFamilyActions[i]->isChecked());
}

void TVelmoraForm::ShowSpecification() {
    Panel1->ShowSpecification();
    ResultsPanel->ShowResults();
    DrawProcess();
}

void TVelmoraForm::DrawProcess() {
    if (Chart1) Chart1->DrawProcess();
}

void TVelmoraForm::FluidLabelClick() { Panel1->FluidLabelClick(); }

// --- commands -------------------------------------------------------------------------

void TVelmoraForm::FileNewExecute() {
    FileCommands->New(DefaultFileName());
    Chart1->SetIdealAxes();
    Chart1->DrawSaturation();
}

void TVelmoraForm::FileOpenExecute() { FileCommands->Open(); }

void TVelmoraForm::FileSaveExecute() { FileCommands->Save(); }

void TVelmoraForm::FileSaveAsExecute() { FileCommands->SaveAs(); }

void TVelmoraForm::FileCloseExecute() { close(); }

void TVelmoraForm::FileExportChartExecute() {
    commitFocusedField();
    const QFileInfo current(doc_->FileName());
    QString chosen = TFileCommands::ChooseFile(this, ExportFileChooser, tr("Save Chart As"),
                                               current.absolutePath() + "/" + current.completeBaseName() + ".png",
                                               tr("PNG image (*.png);;PDF document (*.pdf);;SVG image (*.svg)"), true,
                                               "ExportDialog");
    if (chosen.isEmpty()) return;
    const QString ext = QFileInfo(chosen).suffix().toLower();
    if (ext != "png" && ext != "pdf" && ext != "svg") chosen += ".png";
    if (!Chart1->SaveChart(chosen)) throw FileError(("Unable to write to " + chosen).toStdString());
}

void TVelmoraForm::EditCopyExecute() {
    commitFocusedField();
    QApplication::clipboard()->setText(QString::fromStdString(ClipboardText(doc_->Spec())));
}

void TVelmoraForm::HelpAboutExecute() { AboutBoxDlg1->Execute(this); }

void TVelmoraForm::HelpContentsExecute() { ReportCommands->HelpContentsExecute(); }

void TVelmoraForm::FormActivate() {
    if (!firstActivation_) return;
    firstActivation_ = false;
    if (!commandLineFile_.isEmpty()) FileCommands->OpenPath(commandLineFile_);
}

// --- window events ------------------------------------------------------------------

void TVelmoraForm::commitFocusedField() { Panel1->CommitFocusedField(); }

void TVelmoraForm::closeEvent(QCloseEvent* e) {
    if (!FileCommands->ConfirmDiscard()) {
        e->ignore();
        return;
    }
    SaveSettings();
    e->accept();
}

void TVelmoraForm::showEvent(QShowEvent* e) {
    QMainWindow::showEvent(e);
    if (firstActivation_) QTimer::singleShot(0, this, [this] { FormActivate(); });
}

void TVelmoraForm::resizeEvent(QResizeEvent* e) {
    QMainWindow::resizeEvent(e);
    SetFileName(doc_->FileName());
}

}  // namespace velmora::gui
