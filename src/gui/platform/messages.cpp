#include "gui/platform/messages.h"

#include <QApplication>
#include <QMessageBox>
#include <exception>

#include "gui/platform/unit_system_setting.h"
#include "spec/spec_edits.h"

namespace velmora::gui {
namespace {
MessageSink g_sink;
QuestionSink g_questions;

QString boxTitle() {
    return QApplication::applicationDisplayName().isEmpty() ? QStringLiteral("Velmora")
                                                            : QApplication::applicationDisplayName();
}
}  // namespace

void SetQuestionSink(QuestionSink sink) { g_questions = std::move(sink); }

Answer AskSaveChanges(const QString& text, QWidget* parent) {
    if (g_questions) return g_questions(text);
    if (!parent) parent = QApplication::activeWindow();
    const auto b = QMessageBox::question(parent, boxTitle(), text,
                                         QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel,
                                         QMessageBox::Save);
    return b == QMessageBox::Save ? Answer::Save : b == QMessageBox::Discard ? Answer::Discard : Answer::Cancel;
}

bool AskYesNo(const QString& text, QWidget* parent) {
    if (g_questions) return g_questions(text) == Answer::Yes;
    if (!parent) parent = QApplication::activeWindow();
    return QMessageBox::question(parent, boxTitle(), text, QMessageBox::Yes | QMessageBox::No, QMessageBox::No) ==
           QMessageBox::Yes;
}

void SetMessageSink(MessageSink sink) { g_sink = std::move(sink); }

void ShowMessage(const QString& text, MessageKind kind, QWidget* parent) {
    if (g_sink) {
        g_sink(kind, text);
        return;
    }
    if (!parent) parent = QApplication::activeWindow();
    const QString title = boxTitle();
    switch (kind) {
    case MessageKind::Information: QMessageBox::information(parent, title, text); break;
    case MessageKind::Warning: QMessageBox::warning(parent, title, text); break;
    case MessageKind::Error: QMessageBox::critical(parent, title, text); break;
    }
}

void ShowError(const QString& text, QWidget* parent) { ShowMessage(text, MessageKind::Error, parent); }

bool Guarded(const std::function<void()>& body, QWidget* parent) {
    try {
        body();
        return true;
    } catch (const EditRefused& e) {  // said in the units the window shows
        ShowError(QString::fromStdString(RefusalText(e, UnitSystemSetting::Instance().System())), parent);
    } catch (const std::exception& e) {
        ShowError(QString::fromUtf8(e.what()), parent);
    } catch (...) {
        ShowError(QStringLiteral("An unexpected error occurred..."), parent);
    }
    return false;
}

}  // namespace velmora::gui
