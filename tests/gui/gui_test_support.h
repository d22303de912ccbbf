#pragma once
// Helpers of the GUI tests: the messages the program would have shown, a
// fresh settings store, and a started main window.
#include <gtest/gtest.h>

#include <QDir>
#include <QStringList>
#include <memory>

#include "gui/app/main_window.h"
#include "gui/platform/messages.h"
#include "refrig/refrig_lib.h"

#include <ostream>

// Readable QString values in test failures.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace velmora::test {

QString& HomeDir();

// Collects the messages instead of showing boxes.
class MessageLog {
public:
    MessageLog();
    ~MessageLog();
    QStringList texts;
    QList<gui::MessageKind> kinds;
};

// Answers the questions the program asks (save changes? overwrite?) with one
// answer and keeps them; on destruction the run's default answer, Discard,
// is back. No test ever waits on a real question box.
class QuestionLog {
public:
    explicit QuestionLog(gui::Answer answer);
    ~QuestionLog();
    QStringList texts;
};
void AnswerQuestionsByDefault();

// Removes every stored setting of the program.
void ClearSettings();

const RefrigLib& SharedRefrigLib();

// A main window as the program creates it, shown and active.
std::unique_ptr<gui::MainWindow> StartMainForm(const QStringList& args = {});

// Fresh settings and a main window as the program starts it; the window is
// closed before the settings are cleared again.
class MainFormTest : public ::testing::Test {
protected:
    void SetUp() override {
        ClearSettings();
        form = StartMainForm();
    }
    void TearDown() override {
        form.reset();
        ClearSettings();
    }
    std::unique_ptr<gui::MainWindow> form;
};

// Clicks the coolant's caption, which switches water and refrigerant.
void ClickCoolantLabel(gui::MainWindow* form);

// Types text into an edit (after selecting what is there) and leaves it with Tab.
void TypeAndLeave(QWidget* edit, const QString& text);

}  // namespace velmora::test
