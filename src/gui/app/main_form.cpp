#include "gui/app/main_form.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>

#include "gui/app/weather_commands.h"
#include "gui/shell/about_box.h"

namespace velmora::gui {

TMainForm::TMainForm(TRefrigLib& lib, const QStringList& arguments, QWidget* parent)
    : TVelmoraForm(lib, arguments, parent, "MainForm") {
    QMenu* file = menuBar()->addMenu(tr("&File"));
    for (QAction* a : {FileNew, FileOpen, FileSave, FileSaveAs, FileExportChart}) file->addAction(a);
    file->addAction(WeatherCommands->FileImportWeather);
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
    view->addAction(WeatherCommands->ViewWeatherYear);
    QMenu* tools = menuBar()->addMenu(tr("&Tools"));
    for (QAction* a : ToolsActions)
        if (a->property("inMenu").toBool()) tools->addAction(a);
    tools->setToolTipsVisible(true);  // a disabled tool says which package brings it
    QMenu* help = menuBar()->addMenu(tr("&Help"));
    help->addAction(HelpContents);
    help->addAction(HelpEmail);
    help->addSeparator();
    help->addAction(HelpAbout);
    statusBar()->show();
    SetFileName(FileName());
    AboutBoxDlg1->SplashRequest = true;
    AboutBoxDlg1->Execute(this);
}

}  // namespace velmora::gui
