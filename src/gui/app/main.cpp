// Velmora: program entry.
#include <QFileInfo>
#include <memory>

#include "gui/platform/application.h"
#include "gui/app/main_window.h"
#include "gui/platform/desktop.h"
#include "gui/platform/settings_store.h"
#include "gui/platform/unit_system_setting.h"
#include "gui/shell/about_box.h"
#include "refrig/refrig_lib.h"

int main(int argc, char** argv) {
    using namespace velmora;
    using namespace velmora::gui;
    VelmoraApplication app(argc, argv);
    if (!InitFoldersOrExplain(QStringLiteral("Velmora"))) return 1;
    QStringList args = app.arguments();
    args.removeFirst();
    // A file opened from the file manager goes to the window already running.
    if (!args.isEmpty() &&
        PassToRunningProgram(AppFolders().ProgramName, QFileInfo(args.join(' ')).absoluteFilePath()))
        return 0;
    ReadSplashSetting();
    UnitSystemSetting::Instance().Load();
    RefrigLib refrigLib(RefrigerantDataFile().toStdString());
    MainWindow form(refrigLib, args);
    form.EndSplash();
    form.show();
    return app.exec();
}
