#pragma once
// The files named on the command line. Several files each open as a job; the
// words of one name with spaces, split by a launcher that did not quote it,
// are joined back into that one name.
#include <QStringList>

namespace velmora::gui {

// Absolute paths: each argument when every one is an existing file, else
// all the arguments joined by spaces as one (which the open then checks).
// Empty for no arguments.
QStringList CommandLineFiles(const QStringList& arguments);

}  // namespace velmora::gui
