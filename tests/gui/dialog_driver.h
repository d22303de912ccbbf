#pragma once
// Drives the modal side dialogs that the window opens: each dialog is handed
// to the test's function as soon as it is shown, and whatever the function
// leaves open is cancelled, so no test ever waits on a dialog.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QStatusBar>
#include <QTest>
#include <QToolButton>
#include <QAbstractButton>
#include <functional>

#include "child_widgets.h"
#include "gui/dialogs/calc_dialog.h"
#include "gui/platform/settings_store.h"
#include "gui_test_support.h"

namespace velmora::test {

// Makes a window the active one, as the window manager does when a dialog
// over it closes (the offscreen platform does not).
inline void Activate(QWidget* w) {
    w->activateWindow();
    QApplication::setActiveWindow(w);
    QApplication::processEvents();
}

class ModalDriver {
public:
    explicit ModalDriver(std::function<void(QDialog*)> drive) : drive_(std::move(drive)) {
        gui::CalcDialog::BeforeModal = [this](QDialog* d) {
            ++runs;
            Activate(d);
            drive_(d);
        };
    }
    ~ModalDriver() { gui::CalcDialog::BeforeModal = nullptr; }
    ModalDriver(const ModalDriver&) = delete;
    ModalDriver& operator=(const ModalDriver&) = delete;
    int runs = 0;

private:
    std::function<void(QDialog*)> drive_;
};

// The shipped data (locations, pipe table) as the shared files, while it lives.
class SharedFilesFromSource {
public:
    SharedFilesFromSource() : saved_(gui::AppFolders()) {
        gui::Folders f = saved_;
        f.SharedFilesFolder = QStringLiteral(VELMORA_SOURCE_DIR) + "/data/";
        gui::SetFoldersForTesting(f);
    }
    ~SharedFilesFromSource() { gui::SetFoldersForTesting(saved_); }

private:
    gui::Folders saved_;
};

// Types text into an edit and leaves the cursor there (no Tab): the entry is
// pending, as when the user presses Accept straight away.
inline void TypeOnly(QLineEdit* edit, const QString& text) {
    edit->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    edit->selectAll();
    QTest::keyClicks(edit, text);
}

inline void Click(QAbstractButton* b) {
    QTest::mouseClick(b, Qt::LeftButton);
    QApplication::processEvents();
}

// Clicks a dialog's button found by its object name.
inline void Click(const QObject* dialog, const char* button) { Click(Child<QAbstractButton>(dialog, button)); }

// The text on a dialog's status bar.
inline QString StatusOf(const QObject* dialog) { return Child<QStatusBar>(dialog, "statusBar")->currentMessage(); }

// Picks an entry of a drop-down list by its text, as a click on it does.
inline void Choose(QComboBox* box, const QString& text) {
    const int i = box->findText(text);
    ASSERT_GE(i, 0) << text.toStdString();
    box->setCurrentIndex(i);
    emit box->activated(i);
    QApplication::processEvents();
}

// Tests of the side dialogs: fresh settings, the shipped data as the shared
// files, and no message the test did not expect.
class DialogTest : public ::testing::Test {
protected:
    void SetUp() override { ClearSettings(); }
    void TearDown() override {
        EXPECT_TRUE(log.texts.isEmpty()) << log.texts.join("\n").toStdString();
        ClearSettings();
    }
    SharedFilesFromSource data_;
    MessageLog log;  // an unexpected message fails the test instead of waiting for a click
};

}  // namespace velmora::test
