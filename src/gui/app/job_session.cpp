#include "gui/app/job_session.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <exception>

#include "gui/document/spec_document.h"
#include "gui/platform/messages.h"
#include "gui/platform/setting_entry.h"
#include "gui/platform/settings_store.h"
#include "spec/spec_file.h"

namespace velmora::gui {
namespace {

// The job file open at the last exit; empty when the job was untitled.
const SettingEntry<QString> kSessionFile{"Session", "File", QString()};
constexpr const char* kUntitledFile = "untitled.vmi";
constexpr const char* kAutosavePrefix = "autosave-";
// The autosave's job name file holds the job's file name, one line.
constexpr qint64 kMaxJobNameBytes = 4096;

QString jobNameIn(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(f.read(kMaxJobNameBytes)).trimmed();
}

}  // namespace

JobSession::JobSession(SpecDocument& doc, QWidget* window, const QString& stateFolder)
    : QObject(window), doc_(doc), window_(window), folder_(stateFolder) {
    if (!folder_.endsWith('/')) folder_ += '/';
    AskRecover = [this](const QString& name) {
        return AskYesNo(tr("Velmora did not close normally last time.\nRecover the unsaved changes to %1?")
                            .arg(QFileInfo(name).fileName()),
                        window_);
    };
    timer_ = new QTimer(this);
    timer_->setSingleShot(true);
    timer_->setInterval(kAutosaveDelay);
    connect(timer_, &QTimer::timeout, this, &JobSession::WriteAutosave);
    // At most one autosave every few seconds, however fast the edits come.
    connect(&doc_, &SpecDocument::changed, this, [this] {
        if (!timer_->isActive()) timer_->start();
    });
    connect(&doc_, &SpecDocument::modifiedChanged, this, [this](bool modified) {
        if (!modified) removeAutosave();  // saved, or undone to the saved state
    });
    if (QDir().mkpath(folder_)) {
        lock_ = std::make_unique<QLockFile>(lockPath(QCoreApplication::applicationPid()));
        if (!lock_->tryLock(0)) lock_.reset();
    }
}

JobSession::~JobSession() { removeAutosave(); }

QString JobSession::keptUntitledPath() const { return folder_ + kUntitledFile; }
QString JobSession::autosavePath(qint64 pid) const { return folder_ + kAutosavePrefix + QString::number(pid) + ".vmi"; }
QString JobSession::autosaveNamePath(qint64 pid) const {
    return folder_ + kAutosavePrefix + QString::number(pid) + ".name";
}
QString JobSession::lockPath(qint64 pid) const { return folder_ + kAutosavePrefix + QString::number(pid) + ".lock"; }

void JobSession::Restore(const QString& untitledName) {
    if (recoverCrashedJob(untitledName)) return;
    if (reopenKeptFile()) return;
    if (reloadKeptUntitled(untitledName)) return;
    // A first run: the job a new user starts from.
    Specification s = doc_.Spec();
    ApplyFirstRunValues(s, FirstRunValues{});
    doc_.Reset(s);
}

bool JobSession::recoverCrashedJob(const QString& untitledName) {
    // The newest autosave no running program holds; older ones wait for
    // later starts.
    QFileInfoList saves = QDir(folder_).entryInfoList({QString(kAutosavePrefix) + "*.vmi"}, QDir::Files, QDir::Time);
    const qint64 self = QCoreApplication::applicationPid();
    for (const QFileInfo& save : saves) {
        bool ok = false;
        const qint64 pid = save.completeBaseName().mid(int(qstrlen(kAutosavePrefix))).toLongLong(&ok);
        if (!ok || pid == self) continue;
        QLockFile owner(lockPath(pid));
        if (!owner.tryLock(0)) continue;  // its program still runs
        const QString name = jobNameIn(autosaveNamePath(pid));
        const QString jobName = name.isEmpty() ? untitledName : name;
        bool recovered = false;
        if (AskRecover(jobName)) {
            recovered = Guarded(
                [&] {
                    const Specification s = LoadSpecFile(doc_.refrigLib(), save.absoluteFilePath().toStdString());
                    // The file as it is on disk, then the unsaved changes as
                    // one step over it: shown modified, and Undo shows the file.
                    if (QFileInfo(jobName).isFile()) doc_.Open(jobName);
                    else doc_.New(jobName);
                    doc_.Apply(tr("Recover"), [&](Specification& spec) {
                        spec = s;
                        return EditOutcome{};
                    });
                },
                window_);
        }
        QFile::remove(save.absoluteFilePath());
        QFile::remove(autosaveNamePath(pid));
        owner.unlock();
        return recovered;
    }
    return false;
}

bool JobSession::reopenKeptFile() {
    const QString path = kSessionFile.Value();
    if (path.isEmpty()) return false;
    try {
        doc_.Open(path);
        return true;
    } catch (const std::exception& e) {
        emit notice(tr("%1 could not be opened again: %2").arg(path, QString::fromLocal8Bit(e.what())));
        return false;
    }
}

bool JobSession::reloadKeptUntitled(const QString& untitledName) {
    if (!QFileInfo(keptUntitledPath()).isFile()) return false;
    try {
        const Specification s = LoadSpecFile(doc_.refrigLib(), keptUntitledPath().toStdString());
        doc_.Reset(s);
        doc_.SetFileName(untitledName);
        return true;
    } catch (const std::exception& e) {
        emit notice(tr("The untitled job could not be read again: %1").arg(QString::fromLocal8Bit(e.what())));
        return false;
    }
}

void JobSession::Keep() {
    timer_->stop();
    if (doc_.IsOnDisk()) {
        // Shown again as the file holds it, whatever was discarded.
        kSessionFile.SetValue(doc_.FileName());
        return;
    }
    kSessionFile.SetValue({});
    if (doc_.IsModified()) return;  // discarded: the untitled job last kept stays
    if (!QDir().mkpath(folder_)) return;
    Guarded([&] { WriteSpecFile(doc_.Spec(), doc_.refrigLib(), keptUntitledPath().toStdString()); }, window_);
}

void JobSession::WriteAutosave() {
    if (!lock_) return;  // no folder to keep it in
    if (!doc_.IsModified()) {
        removeAutosave();
        return;
    }
    const qint64 pid = QCoreApplication::applicationPid();
    try {
        WriteSpecFile(doc_.Spec(), doc_.refrigLib(), autosavePath(pid).toStdString());
        QFile name(autosaveNamePath(pid));
        if (name.open(QIODevice::WriteOnly | QIODevice::Truncate)) name.write(doc_.FileName().toUtf8());
    } catch (const std::exception& e) {
        emit notice(tr("The autosave could not be written: %1").arg(QString::fromLocal8Bit(e.what())));
    }
}

void JobSession::removeAutosave() {
    const qint64 pid = QCoreApplication::applicationPid();
    QFile::remove(autosavePath(pid));
    QFile::remove(autosaveNamePath(pid));
}

}  // namespace velmora::gui
