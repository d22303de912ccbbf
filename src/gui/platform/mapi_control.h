#pragma once
// The mail component: hands a message to the desktop's mail client through
// xdg-email, which opens the client's compose window with the subject, the
// text and the attachments filled in. The outcome arrives later through the
// three events: the compose window belongs to another program.
#include <QObject>
#include <QPointer>
#include <QProcess>
#include <QStringList>
#include <functional>

namespace velmora::gui {

class MailSender : public QObject {
    Q_OBJECT
public:
    // Results as the mail client reports them.
    static constexpr int kMapiSuccess = 0;
    static constexpr int kMapiUserAbort = 1;

    explicit MailSender(QObject* parent = nullptr);

    QString Subject;
    QString Body;
    // xdg-email cannot set the sender: the mail client's own account sends.
    QString FromName;
    QString FromAdress;
    QStringList Recipients, CopyTo, BlindCopyTo, AttachedFiles, DisplayFileName;
    // The compose window is always shown: xdg-email has no silent sending.
    bool ShowDialog = false;
    bool UseAppHandle = true;

    std::function<void(QObject* sender)> OnUserAbort;
    std::function<void(QObject* sender, int error)> OnMapiError;
    std::function<void(QObject* sender)> OnSuccess;

    // The command line Send runs: xdg-email's arguments, in order.
    QStringList Arguments() const;
    // Starts the mail client. No xdg-email, or one that finds no mail client,
    // counts as cancelled by the user.
    void Send();
    // The program used; empty when there is none on the path.
    static QString MailProgram();

signals:
    // After every Send, with the result: kMapiSuccess, kMapiUserAbort or an error code.
    void finished(int result);

private:
    void report(int result);
    QPointer<QProcess> process_;
};

}  // namespace velmora::gui
