#include "gui/platform/settings_store.h"

#include "gui/platform/setting_entry.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPoint>
#include <QScreen>
#include <QSettings>
#include <QSize>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QWidget>
#include <limits>
#include <stdexcept>

#include "common/file_probe.h"

namespace velmora::gui {
namespace {

Folders g_folders;
MakerValues g_maker;

QString withSlash(QString p) {
    if (!p.endsWith('/')) p += '/';
    return p;
}

QString executablePath(const QString& given) {
    return given.isEmpty() ? QCoreApplication::applicationFilePath() : given;
}

}  // namespace

QString GetMakerFolder(const QString& programFolder, const QString& programFilesFolder) {
    // Linux paths are case-sensitive: keep the found prefix, and the folder's
    // own name, exactly as they stand in the program's path.
    for (const QString& word : {QStringLiteral("Aldermoor"), QStringLiteral("9qx")}) {
        const int p = programFolder.indexOf(word, 0, Qt::CaseInsensitive);
        if (p >= 0) return withSlash(programFolder.left(p + word.size()));
    }
    return withSlash(programFilesFolder) + "Aldermoor/";
}

void InitFolders(const QString& exe) {
    const QString path = executablePath(exe);
    Folders f;
    const QString prefix = QStringLiteral(VELMORA_INSTALL_PREFIX);
    f.ProgramFilesFolder = withSlash(prefix.isEmpty() ? QStringLiteral("/usr/local") : prefix);
    f.CommonFilesFolder = f.ProgramFilesFolder + "Common Files/";
    f.ProgramName = QFileInfo(path).completeBaseName();
    f.ProgramFolder = withSlash(QFileInfo(path).absolutePath());
    const QString docs = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (docs.isEmpty()) throw std::runtime_error("Could not find My Documents folder location.");
    f.DocumentsFolder = withSlash(docs);
    f.UserDataFolder = f.DocumentsFolder + "Aldermoor/" + f.ProgramName + "/";
    if (!QDir().mkpath(f.UserDataFolder)) f.UserDataFolder = f.ProgramFolder;
    f.MakerFolder = GetMakerFolder(f.ProgramFolder, f.ProgramFilesFolder);
    f.SharedFilesFolder = f.MakerFolder + "Common Files/";
    g_folders = f;

    auto maker = OpenMakerSettings();
    MakerValues m;
    m.company = maker->value("company", m.company).toString();
    m.email = maker->value("email", m.email).toString();
    m.user = maker->value("user", m.user).toString();
    m.web = maker->value("web", m.web).toString();
    g_maker = m;
}

QString RefrigerantDataFile() { return AppFolders().SharedFilesFolder + "RefLib8.rdf"; }
QString UserLocationsFolder() { return AppFolders().UserDataFolder + "Locations/"; }

QString UserStateFolder() {
    QString base = qEnvironmentVariable("XDG_STATE_HOME");
    if (base.isEmpty() || !QDir::isAbsolutePath(base)) base = QDir::homePath() + "/.local/state";
    const QString program = AppFolders().ProgramName.isEmpty() ? QStringLiteral("velmora") : AppFolders().ProgramName;
    return withSlash(base) + program + "/";
}

const Folders& AppFolders() { return g_folders; }
const MakerValues& Maker() { return g_maker; }
void SetFoldersForTesting(const Folders& f) { g_folders = f; }

QString GetSettingsKey(const QString& exe) {
    return "Software\\Aldermoor\\" + QFileInfo(executablePath(exe)).completeBaseName();
}

namespace {
// The settings file of application, checked to be a regular file (or none)
// before QSettings reads it: a named pipe there would hang the program. Any
// other kind of file is left alone, and the settings of this run are kept in
// a private file that goes with the program.
std::unique_ptr<QSettings> openSettings(const QString& application) {
    const QString path = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/Aldermoor/" +
                         application + ".ini";
    const FileProbe probe = ProbeFile(path.toStdString());
    if (probe.kind == FileKind::Missing || probe.kind == FileKind::Regular)
        return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope, "Aldermoor", application);
    static QTemporaryDir stand_in;
    static bool told = false;
    if (!told) {
        told = true;
        qWarning("The settings file %s is not used: %s; settings are not kept this time.", qPrintable(path),
                 FileKindProblem(probe).c_str());
    }
    return std::make_unique<QSettings>(stand_in.filePath(application + ".ini"), QSettings::IniFormat);
}
}  // namespace

std::unique_ptr<QSettings> OpenSettings() {
    QString name = g_folders.ProgramName;
    if (name.isEmpty()) name = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
    return openSettings(name);
}

std::unique_ptr<QSettings> OpenCommonSettings() { return openSettings("Common"); }

std::unique_ptr<QSettings> OpenMakerSettings() { return openSettings("Aldermoor"); }

QPoint KeepOnScreen(QPoint p, QSize screen) {
    int left = p.x(), top = p.y();
    if (left < 0) left = 0;
    if (left > screen.width() - 100) left = screen.width() - 200;
    if (top < 0) top = 0;
    if (top > screen.height() - 100) top = screen.height() - 200;
    return {left, top};
}

namespace {
constexpr int kNotPlaced = std::numeric_limits<int>::min();
enum WindowStateCode { kShownNormal = 0, kShownMinimised = 1, kShownMaximised = 2 };

// Where a window was left: one set of entries in the section named after it.
struct PlacementEntries {
    explicit PlacementEntries(const QString& s)
        : left(s, "Left", kNotPlaced), top(s, "Top", kNotPlaced), width(s, "Width", 0), height(s, "Height", 0),
          visible(s, "Visible", false), state(s, "WinState", kShownNormal) {}
    SettingEntry<int> left, top, width, height;
    SettingEntry<bool> visible;
    SettingEntry<int> state;
};

int stateCode(const QWidget* form) {
    return form->isMaximized() ? kShownMaximised : form->isMinimized() ? kShownMinimised : kShownNormal;
}
}  // namespace

void RestoreFormPlacement(QWidget* form, bool readVisible, bool readSize) {
    const PlacementEntries e(form->objectName());
    // Never placed before: the window manager (or Qt, over the parent) places it.
    const int left = e.left.Value(), top = e.top.Value();
    const bool placed = left != kNotPlaced && top != kNotPlaced;
    if (readSize) {
        const QSize size(e.width.ValueOr(form->width()), e.height.ValueOr(form->height()));
        form->resize(size.expandedTo(form->minimumSize()));
    }
    if (readVisible) form->setVisible(e.visible.Value());
    QSize screen(1280, 800);
    if (auto* scr = QGuiApplication::primaryScreen()) screen = scr->geometry().size();
    if (placed) form->move(KeepOnScreen(QPoint(left, top), screen));
    const int state = e.state.ValueOr(stateCode(form));
    if (state == kShownMaximised) form->setWindowState(form->windowState() | Qt::WindowMaximized);
    else if (state == kShownMinimised) form->setWindowState(form->windowState() | Qt::WindowMinimized);
}

bool IsFormPlaced(const QWidget* form) { return PlacementEntries(form->objectName()).left.IsStored(); }

void SaveFormPlacement(QWidget* form) {
    const PlacementEntries e(form->objectName());
    // The normal geometry, so that a maximised window comes back to its size.
    const QRect g = form->isMaximized() || form->isMinimized() ? form->normalGeometry() : form->geometry();
    const QRect frame = form->frameGeometry();
    e.left.SetValue(form->isMaximized() ? g.x() : frame.x());
    e.top.SetValue(form->isMaximized() ? g.y() : frame.y());
    e.width.SetValue(g.width());
    e.height.SetValue(g.height());
    e.visible.SetValue(form->isVisible());
    e.state.SetValue(stateCode(form));
}

}  // namespace velmora::gui
