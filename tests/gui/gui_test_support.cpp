/*
 * Helpers shared by the GUI tests: a home path set once by main, sinks that collect messages and
 * questions instead of showing boxes, a wipe of all three settings stores and the user state
 * folder, and a main window over one refrigerant library loaded once per process. MessageLog and
 * QuestionLog install their sink on construction and reset it on destruction, so a sink never
 * outlives the object it captures.
 */
#include <QDir>
#include "gui_test_support.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QSettings>
#include <QTest>

#include "gui/platform/settings_store.h"

namespace velmora::test {

// A function-local static, so main can fill it before any test reads it.
QString& HomeDir() {
    static QString home;
    return home;
}

MessageLog::MessageLog() {
    gui::SetMessageSink([this](gui::MessageKind k, const QString& t) {
        kinds << k;
        texts << t;
    });
}

MessageLog::~MessageLog() { gui::SetMessageSink(nullptr); }

void ClearSettings() {
    // clear then sync writes the empty state out before the next window reads the store.
    for (auto open : {&gui::OpenSettings, &gui::OpenCommonSettings, &gui::OpenMakerSettings}) {
        auto s = open();
        s->clear();
        s->sync();
    }
    // The kept untitled job and the autosaves: each test starts as a first run.
    QDir(gui::UserStateFolder()).removeRecursively();
}

const RefrigLib& SharedRefrigLib() {
    static const RefrigLib lib(std::string(VELMORA_SOURCE_DIR) + "/data/RefLib8.rdf");
    return lib;
}

std::unique_ptr<gui::MainWindow> StartMainForm(const QStringList& args) {
    auto form = std::make_unique<gui::MainWindow>(SharedRefrigLib(), args);
    // A test that saves an untitled job names its file; a file dialog no
    // one answers is a failure, not a hang.
    form->SaveFileChooser() = [](const QString& start) {
        ADD_FAILURE() << "Save As asked for a file name, starting at " << start.toStdString();
        return QString();
    };
    form->show();
    form->activateWindow();
    QApplication::setActiveWindow(form.get());
    (void)QTest::qWaitForWindowExposed(form.get());
    QApplication::processEvents();
    return form;
}

QuestionLog::QuestionLog(gui::Answer answer) {
    gui::SetQuestionSink([this, answer](const QString& text) {
        texts << text;
        return answer;
    });
}

// Restores the Discard answer rather than no sink, so a question asked after the log is gone still
// gets an answer.
QuestionLog::~QuestionLog() { AnswerQuestionsByDefault(); }

void AnswerQuestionsByDefault() {
    gui::SetQuestionSink([](const QString&) { return gui::Answer::Discard; });
}

void TypeAndLeave(QWidget* edit, const QString& text) {
    edit->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    // Only a line edit has its text selected; any other widget gets the text typed after what it
    // holds.
    if (auto* le = qobject_cast<QLineEdit*>(edit)) le->selectAll();
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Tab);
    QApplication::processEvents();
}

void ClickCoolantLabel(gui::MainWindow* form) {
    auto* label = form->findChild<QLabel*>("coolantLabel");
    // ASSERT_NE returns from this void function, so no click is made when the label is absent.
    ASSERT_NE(label, nullptr);
    QTest::mouseClick(label, Qt::LeftButton);
}

}  // namespace velmora::test
