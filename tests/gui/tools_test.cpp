// The Tools commands: each starts a program that exists, or says which
// package brings it.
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

TEST(Tools, EachEntryStartsAProgramThatExistsOrSaysWhatToInstall) {
    QTemporaryDir programs, path;
    const QByteArray oldPath = qgetenv("PATH");
    const Folders oldFolders = AppFolders();
    Folders f = oldFolders;
    f.ProgramFolder = programs.path() + "/";
    SetFoldersForTesting(f);
    auto executable = [](const QString& file, const QString& body) {
        QFile s(file);
        s.open(QIODevice::WriteOnly);
        s.write(("#!/bin/sh\n" + body + "\n").toUtf8());
        s.close();
        s.setPermissions(s.permissions() | QFileDevice::ExeOwner);
    };
    const QString marker = path.filePath("started");
    executable(programs.filePath("velmora-refrigerant"), "exit 0");
    executable(path.filePath("kcalc"), "echo kcalc > '" + marker + "'");
    qputenv("PATH", path.path().toLocal8Bit());
    QWidget owner;
    const QList<QAction*> actions = CreateToolsActions(&owner);
    qputenv("PATH", oldPath);
    SetFoldersForTesting(oldFolders);

    ASSERT_EQ(actions.size(), 8);
    int inMenu = 0;
    for (QAction* a : actions) inMenu += a->property("inMenu").toBool();
    EXPECT_EQ(inMenu, 5);
    struct Case {
        const char* name;
        bool enabled;
        const char* tip;  // part of the tool tip of a disabled entry
    } cases[] = {
        {"ToolRefrigerant", true, ""},
        {"ToolAirState", false, "velmora-airstate was not found"},
        {"ToolCalculator", true, ""},  // the second choice, kcalc, is there
        {"ToolUnits", false, "install the package qalculate-gtk"},
        {"ToolSpreadsheet", false, "install the package libreoffice-calc"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QAction* a = owner.findChild<QAction*>(c.name);
        ASSERT_TRUE(a);
        EXPECT_EQ(a->isEnabled(), c.enabled);
        if (c.enabled) EXPECT_TRUE(QFileInfo(a->property("program").toString()).isExecutable());
        else EXPECT_TRUE(a->toolTip().contains(c.tip)) << a->toolTip().toStdString();
    }
    owner.findChild<QAction*>("ToolCalculator")->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(marker), 10000);
}

// The five programs, then the sweep of the active job.
TEST(Tools, TheMenuHoldsTheFiveMenuEntries) {
    ClearSettings();
    auto form = StartMainForm();
    QMenu* tools = nullptr;
    for (QAction* m : form->menuBar()->actions())
        if (m->text() == "&Tools") tools = m->menu();
    ASSERT_TRUE(tools);
    QStringList names;
    for (QAction* a : tools->actions()) names << a->objectName();
    EXPECT_EQ(names, QStringList({"ToolAirState", "ToolRefrigerant", "ToolCalculator", "ToolUnits", "ToolSpreadsheet", "",
                                  "ToolsSweep"}));
    for (QAction* a : {form->Action("FileProperties"), form->Action("ReportPrinterSetup"), form->Action("ReportPrint"), form->Action("HelpEmail")})
        EXPECT_TRUE(a->isEnabled()) << a->objectName().toStdString();
}
