#include "gui/platform/application.h"

#include <QLocale>
#include <QMessageBox>
#include <exception>

#include "common/processor_check.h"
#include "gui/platform/messages.h"
#include "gui/platform/settings_store.h"

static void initVelmoraResources() { Q_INIT_RESOURCE(velmora); }

namespace velmora::gui {

void InitGuiResources() { initVelmoraResources(); }

bool InitFoldersOrExplain(const QString& caption) {
    if (const std::string problem = ProcessorProblem(); !problem.empty()) {
        QMessageBox::critical(nullptr, caption, QString::fromStdString(problem));
        return false;
    }
    try {
        InitFolders();
        return true;
    } catch (const std::exception& e) {
        QMessageBox::critical(nullptr, caption, QString::fromUtf8(e.what()));
        return false;
    }
}

VelmoraApplication::VelmoraApplication(int& argc, char** argv) : QApplication(argc, argv) {
    setApplicationName("Velmora");
    // No display name: on X11 Qt would append it to every window title, and
    // the caption already names the program.
    setOrganizationName("Aldermoor");
    // Number text is always "." and ","; no widget follows the user's locale.
    QLocale::setDefault(QLocale::c());
    InitGuiResources();
}

bool VelmoraApplication::notify(QObject* receiver, QEvent* e) {
    try {
        return QApplication::notify(receiver, e);
    } catch (const std::exception& ex) {
        ShowError(QString::fromUtf8(ex.what()));
    } catch (...) {
        ShowError(QStringLiteral("An unexpected error occurred..."));
    }
    return false;
}

}  // namespace velmora::gui
