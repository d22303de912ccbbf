// velmora-refrigerant: the refrigerant properties as a program of its own,
// started from Velmora's Tools menu.

#include "gui/platform/application.h"
#include "gui/platform/unit_system_setting.h"
#include "gui/platform/hand_over_server.h"
#include "gui/platform/settings_store.h"
#include "gui/programs/refrigerant_window.h"
#include "refrig/refrig_lib.h"

int main(int argc, char** argv) {
    using namespace velmora;
    using namespace velmora::gui;
    VelmoraApplication app(argc, argv);
    if (!InitFoldersOrExplain(QStringLiteral("Velmora"))) return 1;
    velmora::gui::UnitSystemSetting::Instance().Load();
    const RefrigLib lib(RefrigerantDataFile().toStdString());
    RefrigerantWindow window(lib);
    // A second start raises this window instead of opening another.
    HandOverServer server;
    server.Listen(AppFolders().ProgramName);
    QObject::connect(&server, &HandOverServer::argumentReceived, &window, [&window] {
        window.raise();
        window.activateWindow();
    });
    window.show();
    return app.exec();
}
