#include "gui/platform/mapi_control.h"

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

MailSender::MailSender(QObject* parent) : QObject(parent) { setObjectName("MapiControl1"); }

QString MailSender::MailProgram() { return QStandardPaths::findExecutable("xdg-email"); }

QStringList MailSender::Arguments() const {
    QStringList args{"--utf8"};
    for (const QString& cc : CopyTo) args << "--cc" << cc;
    for (const QString& bcc : BlindCopyTo) args << "--bcc" << bcc;
    if (!Subject.isEmpty()) args << "--subject" << Subject;
    if (!Body.isEmpty()) args << "--body" << unixLines(Body);
    for (const QString& file : AttachedFiles) args << "--attach" << QFileInfo(file).absoluteFilePath();
    // With no address xdg-email needs an empty mailto: to open a blank compose window.
    if (Recipients.isEmpty()) args << "mailto:";
    else args << Recipients;
    return args;
}

void MailSender::Send() {
    DisplayFileName.clear();
    for (const QString& file : AttachedFiles) DisplayFileName << QFileInfo(file).fileName();
    const QString program = MailProgram();
    if (program.isEmpty()) {
        report(kMapiUserAbort);
        return;
    }
    if (process_) process_->disconnect(this);
    auto* p = new QProcess(this);
    process_ = p;
    p->setProcessChannelMode(QProcess::ForwardedChannels);
    connect(p, &QProcess::errorOccurred, this, [this, p](QProcess::ProcessError e) {
        if (e != QProcess::FailedToStart) return;
        p->deleteLater();
        report(kMapiUserAbort);
    });
    connect(p, &QProcess::finished, this, [this, p](int code, QProcess::ExitStatus status) {
        p->deleteLater();
        if (status != QProcess::NormalExit) report(kMapiUserAbort);
        else if (code == 0) report(kMapiSuccess);
        else if (code == kXdgToolNotFound || code == kXdgActionFailed) report(kMapiUserAbort);
        else report(code);
    });
    p->start(program, Arguments());
}

void MailSender::report(int result) {
    if (result == kMapiSuccess) {
        if (OnSuccess) OnSuccess(this);
    } else if (result == kMapiUserAbort) {
        if (OnUserAbort) OnUserAbort(this);
    } else if (OnMapiError) {
        OnMapiError(this, result);
    }
    emit finished(result);
}

}  // namespace velmora::gui
