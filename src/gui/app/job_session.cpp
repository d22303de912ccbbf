#include "gui/app/job_session.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimer>
#include <QWidget>
#include <exception>
#include <map>

#include "gui/document/job_list.h"
#include "gui/platform/messages.h"
#include "gui/platform/setting_entry.h"
#include "gui/platform/settings_store.h"
#include "spec/spec_file.h"

namespace velmora::gui {
namespace {

constexpr const char* kSection = "Session";
// The jobs open at the last exit, in tab order, and which was active.
const SettingEntry<int> kJobCount{kSection, "Jobs", 0};
const SettingGroup<QString> kJobEntries{kSection, QString()};
constexpr const char* kJobKey = "Job%1";
const SettingEntry<int> kActiveJob{kSection, "Active", 0};
// The single job an earlier version kept.
const SettingEntry<QString> kOldFile{kSection, "File", QString()};
constexpr const char* kOldUntitledFile = "untitled.vmi";
// A kept untitled job is an entry "untitled:<file in the state folder>".
constexpr const char* kUntitledEntry = "untitled:";
constexpr const char* kUntitledPattern = "untitled-%1.vmi";
constexpr const char* kAutosavePrefix = "autosave-";
constexpr const char* kJobIdProperty = "autosaveJob";
// The autosave's job name file holds the job's file name, one line.
constexpr qint64 kMaxJobNameBytes = 4096;
// An upper bound on the jobs a session lists, against a damaged store.
constexpr int kMaxKeptJobs = 1000;

QString jobNameIn(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(f.read(kMaxJobNameBytes)).trimmed();
}

// The process number in an autosave's name: "autosave-<pid>-<job>" (or an
// earlier version's "autosave-<pid>"); 0 when the name is not one.
qint64 autosavePid(const QFileInfo& save) {
    const QString rest = save.completeBaseName().mid(int(qstrlen(kAutosavePrefix)));
    bool ok = false;
    const qint64 pid = rest.section('-', 0, 0).toLongLong(&ok);
    return ok ? pid : 0;
}

}  // namespace

JobSession::JobSession(JobList& jobs, QWidget* window, const QString& stateFolder)
    : QObject(window), jobs_(jobs), window_(window), folder_(stateFolder), firstSlot_(jobs.Active()) {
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
    auto later = [this] {
        if (!timer_->isActive()) timer_->start();
    };
    connect(&jobs_, &JobList::jobChanged, this, later);
    connect(&jobs_, &JobList::removed, this, later);
    // Saved, or undone to the saved state: its autosave goes now.
    connect(&jobs_, &JobList::jobTitleChanged, this, [this](int index) {
        SpecDocument* doc = jobs_.At(index);
        if (!doc->IsModified()) {
            const QString base = autosaveBase(QCoreApplication::applicationPid(), jobIdOf(doc));
            QFile::remove(base + ".vmi");
            QFile::remove(base + ".name");
        }
    });
    if (QDir().mkpath(folder_)) {
        lock_ = std::make_unique<QLockFile>(lockPath(QCoreApplication::applicationPid()));
        if (!lock_->tryLock(0)) lock_.reset();
    }
}

JobSession::~JobSession() { removeOwnAutosaves({}); }

QString JobSession::autosaveBase(qint64 pid, int job) const {
    return folder_ + kAutosavePrefix + QString::number(pid) + "-" + QString::number(job);
}
QString JobSession::lockPath(qint64 pid) const { return folder_ + kAutosavePrefix + QString::number(pid) + ".lock"; }

int JobSession::jobIdOf(SpecDocument* doc) {
    QVariant id = doc->property(kJobIdProperty);
    if (!id.isValid()) {
        id = nextJobId_++;
        doc->setProperty(kJobIdProperty, id);
    }
    return id.toInt();
}

SpecDocument* JobSession::openFile(const QString& path) {
    // The untouched first job gives way to the file (the list's own rule).
    SpecDocument* doc = jobs_.AddFromFile(path);
    firstSlot_ = nullptr;
    return doc;
}

SpecDocument* JobSession::untitledWith(const Specification& spec) {
    SpecDocument* doc = firstSlot_ ? firstSlot_ : jobs_.AddUntitled();
    firstSlot_ = nullptr;
    doc->Reset(spec);
    jobs_.KeepJob(doc);
    return doc;
}

void JobSession::Restore() {
    const bool reopened = reopenKeptJobs();
    const bool recovered = recoverCrashedJobs();
    if (reopened || recovered || !firstSlot_) return;
    // A first run: the job a new user starts from.
    Specification s = firstSlot_->Spec();
    ApplyFirstRunValues(s, FirstRunValues{});
    firstSlot_->Reset(s);
}

bool JobSession::reopenKeptJobs() {
    QStringList entries;
    const int count = std::min(kJobCount.Value(), kMaxKeptJobs);
    for (int i = 0; i < count; ++i) entries << kJobEntries.Entry(QString(kJobKey).arg(i)).Value();
    int active = kActiveJob.Value();
    if (count == 0) {  // what an earlier version kept
        const QString file = kOldFile.Value();
        if (!file.isEmpty()) entries << file;
        else if (QFileInfo(folder_ + kOldUntitledFile).isFile()) entries << QString(kUntitledEntry) + kOldUntitledFile;
        active = 0;
    }
    int activeIndex = -1;
    for (int i = 0; i < entries.size(); ++i) {
        const QString& entry = entries[i];
        if (entry.isEmpty()) continue;
        try {
            SpecDocument* doc = nullptr;
            if (entry.startsWith(kUntitledEntry)) {
                const QString kept = folder_ + QFileInfo(entry.mid(int(qstrlen(kUntitledEntry)))).fileName();
                doc = untitledWith(LoadSpecFile(jobs_.refrigLib(), kept.toStdString()));
                doc->setProperty("keptAs", kept);
            } else {
                doc = openFile(entry);
            }
            if (i == active || activeIndex < 0) activeIndex = jobs_.IndexOf(doc);
        } catch (const std::exception& e) {
            const QString what = entry.startsWith(kUntitledEntry) ? tr("An untitled job") : entry;
            emit notice(tr("%1 could not be opened again: %2").arg(what, QString::fromLocal8Bit(e.what())));
        }
    }
    if (activeIndex >= 0) jobs_.SetActive(activeIndex);
    return activeIndex >= 0;
}

bool JobSession::recoverCrashedJobs() {
    // Autosaves no running program holds, oldest first, each offered once.
    const QFileInfoList saves = QDir(folder_).entryInfoList({QString(kAutosavePrefix) + "*.vmi"}, QDir::Files,
                                                           QDir::Time | QDir::Reversed);
    const qint64 self = QCoreApplication::applicationPid();
    std::map<qint64, std::unique_ptr<QLockFile>> owners;
    bool any = false;
    for (const QFileInfo& save : saves) {
        const qint64 pid = autosavePid(save);
        if (pid == 0 || pid == self) continue;
        if (!owners.count(pid)) {
            auto owner = std::make_unique<QLockFile>(lockPath(pid));
            if (!owner->tryLock(0)) owner.reset();  // its program still runs
            owners[pid] = std::move(owner);
        }
        if (!owners[pid]) continue;
        const QString namePath = save.absolutePath() + "/" + save.completeBaseName() + ".name";
        any = recoverOne(save, namePath) || any;
        QFile::remove(save.absoluteFilePath());
        QFile::remove(namePath);
    }
    return any;
}

bool JobSession::recoverOne(const QFileInfo& save, const QString& namePath) {
    const QString name = jobNameIn(namePath);
    const QString jobName = name.isEmpty() ? jobs_.NextUntitledName() : name;
    if (!AskRecover(jobName)) return false;
    return Guarded(
        [&] {
            const Specification s = LoadSpecFile(jobs_.refrigLib(), save.absoluteFilePath().toStdString());
            // The file as it is on disk, then the unsaved changes as one step
            // over it: shown modified, and Undo shows the file.
            SpecDocument* doc = nullptr;
            if (const int open = jobs_.IndexOfFile(jobName); open >= 0) doc = jobs_.At(open);
            else if (QFileInfo(jobName).isFile()) doc = openFile(jobName);
            else {
                Specification fresh = s;
                fresh.NewSpecification();
                doc = untitledWith(fresh);
                doc->SetFileName(jobName);
            }
            jobs_.SetActive(jobs_.IndexOf(doc));
            doc->Apply(tr("Recover"), [&](Specification& spec) {
                spec = s;
                return EditOutcome{};
            });
            doc->MarkModified();
        },
        window_);
}

void JobSession::Keep() {
    timer_->stop();
    QStringList entries;
    QStringList keptFiles;
    int active = 0;
    for (int i = 0; i < jobs_.Count(); ++i) {
        SpecDocument* doc = jobs_.At(i);
        QString entry;
        const QString keptAs = doc->property("keptAs").toString();
        if (doc->IsOnDisk()) {
            // Shown again as the file holds it, whatever was discarded.
            entry = doc->FileName();
        } else if (!doc->IsModified()) {
            if (!QDir().mkpath(folder_)) continue;
            QString path = keptAs;
            for (int n = 1; path.isEmpty() || keptFiles.contains(path); ++n)
                path = folder_ + QString(kUntitledPattern).arg(n);
            if (!Guarded([&] { WriteSpecFile(doc->Spec(), doc->refrigLib(), path.toStdString()); }, window_)) continue;
            keptFiles << path;
            entry = kUntitledEntry + QFileInfo(path).fileName();
        } else if (!keptAs.isEmpty()) {
            keptFiles << keptAs;  // discarded: the untitled job last kept stays
            entry = kUntitledEntry + QFileInfo(keptAs).fileName();
        } else {
            continue;  // a discarded new job leaves nothing
        }
        if (i == jobs_.ActiveIndex()) active = int(entries.size());
        entries << entry;
    }
    kJobCount.SetValue(int(entries.size()));
    for (int i = 0; i < entries.size(); ++i) kJobEntries.Entry(QString(kJobKey).arg(i)).SetValue(entries[i]);
    kActiveJob.SetValue(active);
    kOldFile.SetValue({});
    // Untitled jobs no longer kept go.
    for (const QFileInfo& f : QDir(folder_).entryInfoList({"untitled-*.vmi", kOldUntitledFile}, QDir::Files))
        if (!keptFiles.contains(f.absoluteFilePath()) && !keptFiles.contains(folder_ + f.fileName()))
            QFile::remove(f.absoluteFilePath());
}

void JobSession::WriteAutosave() {
    if (!lock_) return;  // no folder to keep it in
    const qint64 pid = QCoreApplication::applicationPid();
    QStringList written;
    for (SpecDocument* doc : jobs_.Jobs()) {
        if (!doc->IsModified()) continue;
        const QString base = autosaveBase(pid, jobIdOf(doc));
        try {
            WriteSpecFile(doc->Spec(), doc->refrigLib(), (base + ".vmi").toStdString());
            QFile name(base + ".name");
            if (name.open(QIODevice::WriteOnly | QIODevice::Truncate)) name.write(doc->FileName().toUtf8());
            written << base + ".vmi" << base + ".name";
        } catch (const std::exception& e) {
            emit notice(tr("The autosave could not be written: %1").arg(QString::fromLocal8Bit(e.what())));
        }
    }
    removeOwnAutosaves(written);
}

void JobSession::removeOwnAutosaves(const QStringList& keep) {
    const QString own = QString(kAutosavePrefix) + QString::number(QCoreApplication::applicationPid()) + "-*";
    for (const QFileInfo& f : QDir(folder_).entryInfoList({own + ".vmi", own + ".name"}, QDir::Files))
        if (!keep.contains(f.absoluteFilePath())) QFile::remove(f.absoluteFilePath());
}

}  // namespace velmora::gui
