#include "gui/app/job_tabs.h"

#include <QDir>

#include "gui/document/job_list.h"

namespace velmora::gui {

JobTabs::JobTabs(JobList& jobs, QWidget* parent) : QTabBar(parent), jobs_(jobs) {
    setObjectName("jobTabs");
    setTabsClosable(true);
    setDocumentMode(true);
    setExpanding(false);
    setElideMode(Qt::ElideMiddle);
    setUsesScrollButtons(true);
    following_ = true;
    for (int i = 0; i < jobs_.Count(); ++i) {
        addTab(QString());
        showJob(i);
    }
    setCurrentIndex(jobs_.ActiveIndex());
    following_ = false;
    connect(&jobs_, &JobList::added, this, [this](SpecDocument*, int index) {
        following_ = true;
        insertTab(index, QString());
        showJob(index);
        following_ = false;
    });
    connect(&jobs_, &JobList::removed, this, [this](int index) {
        following_ = true;
        removeTab(index);
        following_ = false;
        showActive();
    });
    connect(&jobs_, &JobList::activeChanged, this, [this] { showActive(); });
    connect(&jobs_, &JobList::jobTitleChanged, this, [this](int index) { showJob(index); });
    connect(this, &QTabBar::tabBarClicked, this, [this](int index) {
        if (index >= 0 && index != jobs_.ActiveIndex() && BeforeSwitch) BeforeSwitch();
    });
    connect(this, &QTabBar::currentChanged, this, [this](int index) {
        if (!following_) jobs_.SetActive(index);
    });
}

QString JobTabs::TabText(const QString& title, bool modified) {
    QString text = title;
    text.replace('&', "&&");  // a name, not a shortcut
    return modified ? text + "*" : text;
}

void JobTabs::showJob(int index) {
    if (index < 0 || index >= count() || index >= jobs_.Count()) return;
    const SpecDocument* doc = jobs_.At(index);
    setTabText(index, TabText(JobList::Title(*doc), doc->IsModified()));
    setTabToolTip(index, doc->IsOnDisk() ? QDir::toNativeSeparators(doc->FileName()) : tr("Not saved yet"));
}

void JobTabs::showActive() {
    following_ = true;
    setCurrentIndex(jobs_.ActiveIndex());
    following_ = false;
}

}  // namespace velmora::gui
