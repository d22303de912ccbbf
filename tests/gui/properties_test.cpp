// The file properties dialog from the main window: project data, Cancel,
// Keep as default, and the facts of the current file.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QDateEdit>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include "gui/app/report_commands.h"
#include "gui/app/tool_programs.h"
#include "gui/dialogs/properties_form.h"
#include "gui/platform/settings_store.h"
#include "child_widgets.h"
#include "gui_test_support.h"

using namespace velmora;
using namespace velmora::gui;
using namespace velmora::test;

namespace {

class Properties : public MainFormTest {};

QLineEdit* edit(const PropertiesForm* p, const char* name) { return Child<QLineEdit>(p, name); }
QPlainTextEdit* comments(const PropertiesForm* p) { return Child<QPlainTextEdit>(p, "descriptionEdit"); }
QDateEdit* projectDate(const PropertiesForm* p) { return Child<QDateEdit>(p, "projectDateEdit"); }
QString label(const PropertiesForm* p, const char* name) { return Child<QLabel>(p, name)->text(); }
QCheckBox* box(const PropertiesForm* p, const char* name) { return Child<QCheckBox>(p, name); }
void click(PropertiesForm* p, const char* button) { Child<QPushButton>(p, button)->click(); }

}  // namespace

TEST_F(Properties, ANeverSavedSpecificationHasNoGeneralPage) {
    QFile::remove(form->FileName());
    PropertiesForm* p = form->findChild<PropertiesForm*>();
    QRect shownAt;
    p->BeforeModal = [&](PropertiesForm* d) {
        shownAt = d->frameGeometry();
        click(d, "cancelButton");
    };
    form->Action("FileProperties")->trigger();
    EXPECT_FALSE(p->GeneralPageShown());
    // Never placed before: over the middle of the window, not at the corner.
    EXPECT_LE((shownAt.center() - form->frameGeometry().center()).manhattanLength(), 4)
        << shownAt.x() << "," << shownAt.y();
    EXPECT_EQ(Child<QTabWidget>(p, "pages")->currentWidget(), Child<QWidget>(p, "projectPage"));
}

TEST_F(Properties, CancelRestoresAcceptKeepsAndKeepAsDefaultPersists) {
    PropertiesForm* p = form->findChild<PropertiesForm*>();
    p->BeforeModal = [](PropertiesForm* d) {
        edit(d, "projectNameEdit")->setText("Harbour Tower");
        comments(d)->setPlainText("level 3 AHU");
        projectDate(d)->setDate(QDate(2020, 1, 2));
        click(d, "cancelButton");
    };
    form->Action("FileProperties")->trigger();
    EXPECT_EQ(edit(p, "projectNameEdit")->text(), "");
    EXPECT_EQ(comments(p)->toPlainText(), "");
    EXPECT_NE(projectDate(p)->date(), QDate(2020, 1, 2));

    p->BeforeModal = [](PropertiesForm* d) {
        edit(d, "projectNameEdit")->setText("Harbour Tower");
        edit(d, "authorEdit")->setText("R. Designer");
        click(d, "acceptButton");
    };
    form->Action("FileProperties")->trigger();
    EXPECT_EQ(edit(p, "projectNameEdit")->text(), "Harbour Tower");  // kept for the run
    const PropertiesForm unkept;
    EXPECT_EQ(edit(&unkept, "projectNameEdit")->text(), "");  // not stored without Keep as default

    p->BeforeModal = [](PropertiesForm* d) {
        EXPECT_FALSE(box(d, "keepAsDefaultBox")->isChecked());  // cleared at each opening
        edit(d, "projectNumberEdit")->setText("P-117");
        box(d, "keepAsDefaultBox")->setChecked(true);
        click(d, "acceptButton");
    };
    form->Action("FileProperties")->trigger();
    const PropertiesForm next;
    EXPECT_EQ(edit(&next, "projectNameEdit")->text(), "Harbour Tower");
    EXPECT_EQ(edit(&next, "projectNumberEdit")->text(), "P-117");
    EXPECT_EQ(edit(&next, "authorEdit")->text(), "R. Designer");
    EXPECT_EQ(comments(&next)->toPlainText(), "");  // comments are never stored
}

TEST_F(Properties, GeneralPageShowsTheFileFacts) {
    QTemporaryDir dir;
    struct Case {
        const char* name;
        int size;
        bool readOnly;
        const char* sizeText;
    } cases[] = {
        {"job.vmi", 2048, false, "2.00 KB (2048 bytes)"},
        {".hidden.vmi", 1000, true, "0.98 KB (1000 bytes)"},
        {"empty.vmi", 0, false, "0.00 KB (0 bytes)"},
    };
    PropertiesForm* p = form->findChild<PropertiesForm*>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(c.name);
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(c.size, 'x'));
        f.close();
        f.setPermissions(c.readOnly ? QFileDevice::ReadOwner | QFileDevice::ReadGroup
                                    : QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                                          QFileDevice::ReadOther);
        p->SetFileName([path] { return path; });
        p->BeforeModal = [](PropertiesForm* d) { click(d, "cancelButton"); };
        p->Execute();
        EXPECT_TRUE(p->GeneralPageShown());
        EXPECT_EQ(label(p, "fileNameLabel"), c.name);
        EXPECT_EQ(label(p, "folderLabel"), dir.path() + "/");
        EXPECT_EQ(label(p, "fileSizeLabel"), c.sizeText);
        EXPECT_EQ(label(p, "fileTypeLabel"), "Type: Velmora File");
        EXPECT_NE(label(p, "modifiedLabel"), "unknown");
        EXPECT_EQ(box(p, "readOnlyBox")->isChecked(), c.readOnly);
        EXPECT_EQ(box(p, "hiddenBox")->isChecked(), QString(c.name).startsWith('.'));
        for (const char* b : {"readOnlyBox", "hiddenBox"}) EXPECT_FALSE(box(p, b)->isEnabled()) << b;
        // What a Linux file has, and no attribute it does not have.
        EXPECT_EQ(p->findChild<QCheckBox*>("archiveBox"), nullptr);
        EXPECT_EQ(p->findChild<QCheckBox*>("systemBox"), nullptr);
        EXPECT_EQ(label(p, "permissionsLabel"), c.readOnly ? "r--r-----" : "rw-r--r--");
        EXPECT_FALSE(label(p, "ownerLabel").isEmpty());
        EXPECT_FALSE(Child<QLabel>(p, "fileIcon")->pixmap().isNull());
    }
}
