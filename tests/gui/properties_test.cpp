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
#include "gui_test_support.h"

using namespace velmora;
using namespace velmora::gui;
using namespace velmora::test;

namespace {

class Properties : public MainFormTest {};

}  // namespace

TEST_F(Properties, ANeverSavedSpecificationHasNoGeneralPage) {
    QFile::remove(form->FileName());
    PropertiesForm* p = form->findChild<PropertiesForm*>();
    p->BeforeModal = [](PropertiesForm* d) { d->CancelBtn->click(); };
    form->Action("FileProperties")->trigger();
    EXPECT_FALSE(p->GeneralPageShown());
    EXPECT_EQ(p->PageControl1->currentWidget(), p->ProjectPage);
}

TEST_F(Properties, CancelRestoresAcceptKeepsAndKeepAsDefaultPersists) {
    PropertiesForm* p = form->findChild<PropertiesForm*>();
    p->BeforeModal = [](PropertiesForm* d) {
        d->edProjectName->setText("Harbour Tower");
        d->edDescription->setPlainText("level 3 AHU");
        d->edDate->setDate(QDate(2020, 1, 2));
        d->CancelBtn->click();
    };
    form->Action("FileProperties")->trigger();
    EXPECT_EQ(p->edProjectName->text(), "");
    EXPECT_EQ(p->edDescription->toPlainText(), "");
    EXPECT_NE(p->edDate->date(), QDate(2020, 1, 2));

    p->BeforeModal = [](PropertiesForm* d) {
        d->edProjectName->setText("Harbour Tower");
        d->edAuthor->setText("R. Designer");
        d->AcceptBtn->click();
    };
    form->Action("FileProperties")->trigger();
    EXPECT_EQ(p->edProjectName->text(), "Harbour Tower");  // kept for the run
    EXPECT_EQ(PropertiesForm().edProjectName->text(), "");  // not stored without Keep as default

    p->BeforeModal = [](PropertiesForm* d) {
        EXPECT_FALSE(d->KeepCheckBox->isChecked());  // cleared at each opening
        d->edProjectNumber->setText("P-117");
        d->KeepCheckBox->setChecked(true);
        d->AcceptBtn->click();
    };
    form->Action("FileProperties")->trigger();
    PropertiesForm next;
    EXPECT_EQ(next.edProjectName->text(), "Harbour Tower");
    EXPECT_EQ(next.edProjectNumber->text(), "P-117");
    EXPECT_EQ(next.edAuthor->text(), "R. Designer");
    EXPECT_EQ(next.edDescription->toPlainText(), "");  // comments are never stored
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
        if (c.readOnly) f.setPermissions(QFileDevice::ReadOwner | QFileDevice::ReadGroup);
        p->SetFileName([path] { return path; });
        p->BeforeModal = [](PropertiesForm* d) { d->CancelBtn->click(); };
        p->Execute();
        EXPECT_TRUE(p->GeneralPageShown());
        EXPECT_EQ(p->FileNameLabel->text(), c.name);
        EXPECT_EQ(p->LocationLabel->text(), dir.path() + "/");
        EXPECT_EQ(p->FileSizeLabel->text(), c.sizeText);
        EXPECT_EQ(p->AppTypeLabel->text(), "Type: Velmora File");
        EXPECT_NE(p->LastWriteLabel->text(), "unknown");
        EXPECT_EQ(p->cbReadOnly->isChecked(), c.readOnly);
        EXPECT_EQ(p->cbHidden->isChecked(), QString(c.name).startsWith('.'));
        for (QCheckBox* b : {p->cbReadOnly, p->cbHidden, p->cbArchive, p->cbSystem}) EXPECT_FALSE(b->isEnabled());
        EXPECT_FALSE(p->cbArchive->isChecked());
        EXPECT_FALSE(p->cbSystem->isChecked());
        EXPECT_FALSE(p->Image1->pixmap().isNull());
    }
}
