#include "gui/app/command_line_files.h"

#include <QFileInfo>
#include <algorithm>

namespace velmora::gui {

QStringList CommandLineFiles(const QStringList& arguments) {
    if (arguments.isEmpty()) return {};
    const bool eachAFile = std::all_of(arguments.begin(), arguments.end(),
                                       [](const QString& a) { return QFileInfo(a).isFile(); });
    if (!eachAFile) return {QFileInfo(arguments.join(' ')).absoluteFilePath()};
    QStringList files;
    for (const QString& a : arguments) files << QFileInfo(a).absoluteFilePath();
    return files;
}

}  // namespace velmora::gui
