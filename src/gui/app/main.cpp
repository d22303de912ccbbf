// Velmora: program entry.
#include <QFileInfo>
#include <memory>

#include "gui/platform/application.h"
#include "gui/app/main_window.h"
#include "gui/platform/desktop.h"
#include "gui/platform/settings_store.h"
#include "gui/platform/unit_system_setting.h"
#include "gui/app/command_line_files.h"
#include "gui/shell/about_box.h"
#include "refrig/refrig_lib.h"

int main(int argc, char** argv) {
    using namespace velmora;
    using namespace velmora::gui;
    VelmoraApplication app(argc, argv);
    if (!InitFoldersOrExplain(QStringLiteral("Velmora"))) return 1;
    QStringList args = app.arguments();
    args.removeFirst();
    // Files opened from the file manager go to the window already running.
    const QStringList files = CommandLineFiles(args);
    if (!files.isEmpty() && PassToRunningProgram(AppFolders().ProgramName, files.first())) {
        for (qsizetype i = 1; i < files.size(); ++i) PassToRunningProgram(AppFolders().ProgramName, files[i]);
        return 0;
    }
    ReadSplashSetting();
    UnitSystemSetting::Instance().Load();
    RefrigLib refrigLib(RefrigerantDataFile().toStdString());
    MainWindow form(refrigLib, args);
    form.EndSplash();
    form.show();
    return app.exec();
}
