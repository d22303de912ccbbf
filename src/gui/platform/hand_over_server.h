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
    // Listens under the program's name; false when another running instance
    // already does (its socket is never taken over; a stale one is removed).
    bool Listen(const QString& programName);

signals:
    void argumentReceived(const QString& arg);

private:
    QLocalServer* server_;
};

// The argument of a complete hand-over block (HandOverBlock), or false while
// the block is incomplete.
bool DecodeHandOverBlock(const QByteArray& data, QString& arg, int& used);

}  // namespace velmora::gui
