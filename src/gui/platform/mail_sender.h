#pragma once
// Hands a message to the desktop's mail client through xdg-email, which
// opens the client's compose window with the subject, the text and the
// attachments filled in. The compose window belongs to another program:
// the outcome arrives later, through finished().
#include <QObject>
#include <QPointer>
#include <QProcess>
#include <QStringList>

namespace velmora::gui {

class MailSender : public QObject {
    Q_OBJECT
public:
    // What finished() reports besides the exit code of a failed xdg-email.
    static constexpr int kMailOpened = 0;
    static constexpr int kNoMailClient = -1;

    explicit MailSender(QObject* parent = nullptr);

    // The message. xdg-email cannot set the sender: the mail client's own
    // account sends, and the user always sees the compose window.
    QString Subject;
    QString Body;
    QStringList Recipients, CopyTo, BlindCopyTo, Attachments;

    // The command line Send runs: xdg-email's arguments, in order.
    QStringList Arguments() const;
    // Starts the mail client. No xdg-email, or one that finds no mail
    // client, reports kNoMailClient.
    void Send();
    // The program used; empty when there is none on the path.
    static QString MailProgram();

signals:
    // After every Send: kMailOpened, kNoMailClient or xdg-email's exit code.
    void finished(int result);

private:
    QPointer<QProcess> process_;
};

}  // namespace velmora::gui
