#pragma once
// The main window: the specification's fields and results on the left, the
// chart filling the rest, toolbar above, status bar below. It holds one
// document (the specification, its history and its file) and the parts that
// watch it.
#include <QMainWindow>
#include <functional>

#include "gui/app/spec_document.h"
#include "spec/spec_field.h"

class QAction;
class QLabel;
class QToolBar;
class QToolButton;
class QUndoStack;

namespace velmora {
class RefrigLib;
}

namespace velmora::gui {

class AboutBoxDlg;
class AirStateButtons;
class WeatherCommands;
class ChartView;
class FileCommands;
class FmtEdit;
class FmtEditLabel;
class HandOverServer;
class ReportCommands;
class ResultsPanel;
class SpecPanel;

class MainWindow : public QMainWindow {
    Q_OBJECT
    // First, so that the members below can be built on them.
    const RefrigLib& lib_;
    SpecDocument* doc_;

public:
    MainWindow(const RefrigLib& lib, const QStringList& arguments, QWidget* parent = nullptr);
    ~MainWindow() override;

    SpecDocument& Document() { return *doc_; }
    const Specification& Spec() const { return doc_->Spec(); }
    const RefrigLib& refrigLib() const { return lib_; }
    QString FileName() const { return doc_->FileName(); }
    QString CommandLineFile() const { return commandLineFile_; }
    QUndoStack* UndoStack() const { return doc_->UndoStack(); }

    void SetFileName(const QString& name);
    void ShowReady();
    // A word for the status line (until the specification next changes).
    void ShowNotice(const QString& text);
    void LoadSettings();
    void SaveSettings();
    void ShowSpecification();
    void DrawProcess();
    // The file a new specification is saved to without Save As.
    QString DefaultFileName() const;
    FmtEdit* FieldEdit(SpecField f) const;

    // Handlers.
    void FileNewExecute();
    void FileOpenExecute();
    void FileSaveExecute();
    void FileSaveAsExecute();
    void FileCloseExecute();
    void FileExportChartExecute();
    void EditCopyExecute();
    void HelpAboutExecute();
    void HelpContentsExecute();
    void FluidLabelClick();
    void FormActivate();

    // The parts of the window.
    SpecPanel* Panel1;
    ResultsPanel* resultsPanel_;
    ChartView* Chart1 = nullptr;
    FileCommands* fileCommands_;
    AirStateButtons* airStateButtons_;
    WeatherCommands* weatherCommands_ = nullptr;

    // The fields and their labels, in tab order (they live in Panel1).
    FmtEdit *BarometerEd, *AmbientEd, *SetPointEd, *AirFlowEd, *FreshAirEd, *ADPEd, *BFEd, *OnCoilEd, *OffCoilEd,
        *TotalDutyEd, *WaterInEd;
    FmtEditLabel *BaromLabel, *AmbLabel, *FmtEditLabel1, *AirflowLabel, *FmtEditLabel2, *FmtEditLabel3,
        *FmtEditLabel4, *OnCoilLabel, *OffCoilLabel, *DutyLabel, *WaterInLabel;
    QToolButton *PressureBtn, *AmbientBtn, *SetPointBtn, *AirflowBtn, *OnCoilBtn, *OffCoilBtn, *DutyBtn, *FluidBtn;
    QLabel* FluidLabel;
    QToolBar* ToolBar2;
    QLabel *StatusPanel0, *StatusMessage, *StatusPanel1;

    QAction *FileNew, *FileOpen, *FileSave, *FileSaveAs, *FileProperties, *ReportPrinterSetup, *ReportPrint,
        *EditCopy, *FileClose, *HelpContents, *HelpEmail, *HelpAbout, *EditUndo, *EditRedo, *ZoomIdeal, *ZoomIn,
        *ZoomOut, *FileExportChart;
    // View: the background line families, by ChartLineFamily.
    QList<QAction*> LineFamilyActions;
    QList<QAction*> ToolsActions;
    AboutBoxDlg* AboutBoxDlg1;
    // Report, printer, help mail and properties commands with their windows.
    ReportCommands* reportCommands_ = nullptr;

    // Tests and automation: replace the file dialogs.
    std::function<QString(const QString& start)>& OpenFileChooser;
    std::function<QString(const QString& start)>& SaveFileChooser;
    std::function<QString(const QString& start)> ExportFileChooser;

signals:
    void specificationChanged();

protected:
    void closeEvent(QCloseEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

    void buildActions();
    void buildToolsActions();
    void buildMenus();
    void bindFields();
    void showStatus();
    void commitFocusedField();

    QString commandLineFile_;
    QString notice_;
    bool firstActivation_ = true;
    HandOverServer* handOver_;
};

}  // namespace velmora::gui
