#include "gui/app/tool_programs.h"

#include <QAction>
#include <QFileInfo>
#include <QStandardPaths>
#include <QWidget>

#include "gui/platform/desktop.h"
#include "gui/platform/messages.h"
#include "gui/platform/settings_store.h"

namespace velmora::gui {

const std::vector<ToolProgram>& SuiteTools() {
    static const std::vector<ToolProgram> tools = {
        {"ToolAirState", QT_TRANSLATE_NOOP("Tools", "&Moist Air State"),
         QT_TRANSLATE_NOOP("Tools", "Every property of one air state, fixed by any two"), {"velmora-airstate"}, true,
         "velmora", true},
        {"ToolRefrigerant", QT_TRANSLATE_NOOP("Tools", "&Refrigerant Properties"),
         QT_TRANSLATE_NOOP("Tools", "Saturation state and properties of the refrigerants"), {"velmora-refrigerant"},
         true, "velmora", true},
        {"ToolCalculator", QT_TRANSLATE_NOOP("Tools", "&Calculator"), QT_TRANSLATE_NOOP("Tools", "The desktop's calculator"),
         {"gnome-calculator", "kcalc", "mate-calc", "galculator", "qalculate-gtk", "qalculate-qt", "xcalc"}, false,
         "gnome-calculator", true},
        {"ToolUnits", QT_TRANSLATE_NOOP("Tools", "&Units Converter"),
         QT_TRANSLATE_NOOP("Tools", "Convert between units (Qalculate!: Ctrl+U)"), {"qalculate-gtk", "qalculate-qt"},
         false, "qalculate-gtk", true},
        {"ToolSpreadsheet", QT_TRANSLATE_NOOP("Tools", "&Spreadsheet"),
         QT_TRANSLATE_NOOP("Tools", "Paste the copied specification block into a spreadsheet"),
         {"localc", "libreoffice", "gnumeric"}, false, "libreoffice-calc", true},
        {"ToolTextEditor", QT_TRANSLATE_NOOP("Tools", "&Text Editor"),
         QT_TRANSLATE_NOOP("Tools", "Read a specification file as text"),
         {"gnome-text-editor", "gedit", "kate", "mousepad", "pluma", "xed"}, false, "gnome-text-editor", false},
        {"ToolCharacters", QT_TRANSLATE_NOOP("Tools", "C&haracter Map"),
         QT_TRANSLATE_NOOP("Tools", "Symbols such as ° and ³ for notes and reports"),
         {"gnome-characters", "gucharmap", "kcharselect"}, false, "gnome-characters", false},
        {"ToolTerminal", QT_TRANSLATE_NOOP("Tools", "Te&rminal"),
         QT_TRANSLATE_NOOP("Tools", "A terminal for velmora-cli, the command-line calculations"),
         {"x-terminal-emulator", "gnome-terminal", "konsole", "xfce4-terminal", "xterm"}, false, "xterm", false},
    };
    return tools;
}

QString ResolveToolProgram(const ToolProgram& tool, const QString& programFolder) {
    for (const char* p : tool.programs) {
        if (tool.own) {
            const QFileInfo fi(programFolder + QString::fromLatin1(p));
            if (fi.isFile() && fi.isExecutable()) return fi.absoluteFilePath();
        } else {
            const QString found = QStandardPaths::findExecutable(QString::fromLatin1(p));
            if (!found.isEmpty()) return found;
        }
    }
    return {};
}

QList<QAction*> CreateToolsActions(QWidget* owner) {
    QList<QAction*> actions;
    for (const ToolProgram& t : SuiteTools()) {
        auto* a = new QAction(QObject::tr(t.caption), owner);
        a->setObjectName(t.name);
        a->setProperty("category", "Tools");
        a->setProperty("inMenu", t.inMenu);
        const QString path = ResolveToolProgram(t, AppFolders().ProgramFolder);
        a->setProperty("program", path);
        QString hint = QObject::tr(t.hint);
        if (path.isEmpty()) {
            a->setEnabled(false);
            hint = t.own ? QObject::tr("%1 was not found in %2").arg(t.programs.front(), AppFolders().ProgramFolder)
                         : QObject::tr("Not installed: install the package %1").arg(t.package);
        }
        a->setToolTip(hint);
        a->setStatusTip(hint);
        QObject::connect(a, &QAction::triggered, owner, [path, owner] {
            Guarded([&] { RunProgram(path, QString()); }, owner);
        });
        owner->addAction(a);
        actions << a;
    }
    return actions;
}

}  // namespace velmora::gui
