#pragma once
// The receiving end of the hand-over: a running program listens on its
// local socket, and a second start of it passes its argument (a file to
// open) instead of opening a second window.
#include <QObject>
#include <QString>

class QLocalServer;

namespace velmora::gui {

class HandOverServer : public QObject {
    Q_OBJECT
public:
    explicit HandOverServer(QObject* parent = nullptr);
    // Listens under the program's name for this display, in the user's
    // private folder; false when another running instance already does (its
    // socket is never taken over; a stale one is removed) or there is no
    // private folder. Connections of other users are dropped; a taken
    // argument is acknowledged (kHandOverAck).
    bool Listen(const QString& programName);

signals:
    void argumentReceived(const QString& arg);

private:
    QLocalServer* server_;
};

// True when the peer of a connected local socket runs as this user.
bool IsOwnUser(qintptr socket);

// The argument of a complete hand-over block (HandOverBlock), or false while
// the block is incomplete.
bool DecodeHandOverBlock(const QByteArray& data, QString& arg, int& used);

}  // namespace velmora::gui
