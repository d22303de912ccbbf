#include "gui/platform/hand_over_server.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <QtEndian>
#include <sys/socket.h>
#include <unistd.h>

#include "gui/platform/desktop.h"

namespace velmora::gui {
namespace {
constexpr int kProbeTimeoutMs = 200;
constexpr quint32 kMaxArgumentBytes = 64 * 1024;  // a path, never more
}  // namespace

bool IsOwnUser(qintptr socket) {
    ucred peer{};
    socklen_t size = sizeof peer;
    if (::getsockopt(static_cast<int>(socket), SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0) return false;
    return peer.uid == ::getuid();
}

bool DecodeHandOverBlock(const QByteArray& data, QString& arg, int& used) {
    if (data.size() < 4) return false;
    const quint32 n = qFromLittleEndian<quint32>(data.constData());
    if (n > kMaxArgumentBytes) {  // not ours: drop it
        arg.clear();
        used = static_cast<int>(data.size());
        return true;
    }
    if (static_cast<quint32>(data.size()) < 4 + n) return false;
    arg = QString::fromUtf8(data.mid(4, static_cast<int>(n)));
    used = static_cast<int>(4 + n);
    return true;
}

HandOverServer::HandOverServer(QObject* parent) : QObject(parent), server_(new QLocalServer(this)) {}

bool HandOverServer::Listen(const QString& programName) {
    const QString name = HandOverServerName(programName);
    if (name.isEmpty()) return false;
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server_->listen(name)) {
        QLocalSocket probe;
        probe.connectToServer(name);
        if (probe.waitForConnected(kProbeTimeoutMs)) return false;
        QLocalServer::removeServer(name);
        if (!server_->listen(name)) return false;
    }
    connect(server_, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* c = server_->nextPendingConnection()) {
            connect(c, &QLocalSocket::disconnected, c, &QObject::deleteLater);
            if (!IsOwnUser(c->socketDescriptor())) {  // only the user's own starts hand over
                c->abort();
                continue;
            }
            connect(c, &QLocalSocket::readyRead, this, [this, c] {
                QString arg;
                int used = 0;
                if (!DecodeHandOverBlock(c->peek(c->bytesAvailable()), arg, used)) return;
                c->read(used);
                c->write(QByteArray(1, kHandOverAck));
                c->flush();
                c->disconnectFromServer();
                emit argumentReceived(arg);
            });
        }
    });
    return true;
}

}  // namespace velmora::gui
