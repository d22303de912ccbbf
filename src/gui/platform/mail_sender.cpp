#include "gui/platform/mail_sender.h"

#include <QFileInfo>
#include <QStandardPaths>

namespace velmora::gui {
namespace {

// xdg-email's exit codes for "no tool found" and "the action failed": both
// mean that no mail client took the message.
constexpr int kXdgToolNotFound = 3;
constexpr int kXdgActionFailed = 4;

QString unixLines(QString text) { return text.replace("\r\n", "\n"); }

}  // namespace

MailSender::MailSender(QObject* parent) : QObject(parent) { setObjectName("mailSender"); }

QString MailSender::MailProgram() { return QStandardPaths::findExecutable("xdg-email"); }

QStringList MailSender::Arguments() const {
    QStringList args{"--utf8"};
    for (const QString& cc : CopyTo) args << "--cc" << cc;
    for (const QString& bcc : BlindCopyTo) args << "--bcc" << bcc;
    if (!Subject.isEmpty()) args << "--subject" << Subject;
    if (!Body.isEmpty()) args << "--body" << unixLines(Body);
    for (const QString& file : Attachments) args << "--attach" << QFileInfo(file).absoluteFilePath();
    // With no address xdg-email needs an empty mailto: to open a blank compose window.
    if (Recipients.isEmpty()) args << "mailto:";
    else args << Recipients;
    return args;
}

void MailSender::Send() {
    const QString program = MailProgram();
    if (program.isEmpty()) {
        emit finished(kNoMailClient);
        return;
    }
    if (process_) process_->disconnect(this);
    auto* p = new QProcess(this);
    process_ = p;
    p->setProcessChannelMode(QProcess::ForwardedChannels);
    connect(p, &QProcess::errorOccurred, this, [this, p](QProcess::ProcessError e) {
        if (e != QProcess::FailedToStart) return;
        p->deleteLater();
        emit finished(kNoMailClient);
    });
    connect(p, &QProcess::finished, this, [this, p](int code, QProcess::ExitStatus status) {
        p->deleteLater();
        if (status != QProcess::NormalExit) emit finished(kNoMailClient);
        else if (code == 0) emit finished(kMailOpened);
        else if (code == kXdgToolNotFound || code == kXdgActionFailed) emit finished(kNoMailClient);
        else emit finished(code);
    });
    p->start(program, Arguments());
}

}  // namespace velmora::gui
