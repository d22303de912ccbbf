#pragma once
// Small desktop routines: the user's name and mail address, file type
// names, path shortening for display, and starting (or handing an argument
// to) a program of the suite.
#include <QString>
#include <functional>

class QFontMetrics;
class QWidget;

namespace velmora::gui {

// The user's full name (else the login name) and $ORGANIZATION.
void AccountOwner(QString& owner, QString& organisation);
bool IsValidEmailAddress(const QString& text);
// $EMAIL when it passes the address test, else empty.
QString UserMailAddress();
// Description of a file type by its extension (".vmi"), or empty.
QString FileTypeDescription(const QString& ext);
// Shortens a path to fit width pixels, the middle replaced by "~".
QString ShortenPath(const QString& path, int width, const QFontMetrics& metrics);

// The user's private folder of hand-over sockets ($XDG_RUNTIME_DIR/velmora),
// made when missing; empty when no folder of the user's alone can be had.
QString HandOverFolder();
// Path of the local socket a running program of the suite listens on for
// this display and session; empty when there is no private folder for it.
QString HandOverServerName(const QString& programName);
// What a running program answers once it took a handed-over argument.
constexpr char kHandOverAck = '\x06';
// Starts the program at path with arg, or hands arg to its running instance.
// Problems are reported through the message function (a message box in the
// program).
void RunProgram(const QString& path, const QString& arg);
// Sends arg to a running instance; false when none answers.
bool PassToRunningProgram(const QString& programName, const QString& arg);
// The hand-over block: a little-endian 32-bit length, then the UTF-8 bytes.
QByteArray HandOverBlock(const QString& arg);

}  // namespace velmora::gui
