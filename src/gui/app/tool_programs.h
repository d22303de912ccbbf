#pragma once
// The Tools commands: the suite's own tool programs beside the main program,
// and programs of the Linux desktop for the jobs the suite leaves to them (a
// calculator, a units converter, a spreadsheet for the clipboard block). A
// desktop program is looked up on the path when the window starts; one that
// is not installed leaves its command disabled, saying which package brings
// it.
#include <QList>
#include <QString>
#include <vector>

class QAction;
class QWidget;

namespace velmora::gui {

struct ToolProgram {
    const char* name;     // the action's object name
    const char* caption;
    const char* hint;
    std::vector<const char*> programs;  // own: file names in the program folder; else names on the path, first found wins
    bool own;
    const char* package;  // the Debian package that provides it
    bool inMenu;
};

const std::vector<ToolProgram>& SuiteTools();
// The full path of the program to start, or empty when none is installed.
QString ResolveToolProgram(const ToolProgram& tool, const QString& programFolder);
// One action per tool, in table order; "inMenu" and "program" properties set.
QList<QAction*> CreateToolsActions(QWidget* owner);

}  // namespace velmora::gui
