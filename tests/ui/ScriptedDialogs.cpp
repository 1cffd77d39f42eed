/*
 * Implements the scripted Dialogs. The constructor installs the object as the program's dialogs
 * and the destructor installs null, so only one should live at a time. Each dialog call takes its
 * answer from its own queue through Next. Message boxes and file dialogs are recorded first, and
 * turn to their chooser function once their queue is empty. Colour and folder dialogs have no
 * chooser and are not recorded.
 */
#include "ScriptedDialogs.h"

#include <gtest/gtest.h>

namespace {

// The next scripted answer, or a test failure and `fallback` when the script has run out.
template <typename T>
T Next(std::deque<T>& answers, const QString& what, T fallback) {
  // A drained script fails the test but still returns, so the code under test carries on with the
  // fallback instead of waiting on a real dialog.
  if (answers.empty()) {
    ADD_FAILURE() << "Unexpected " << what.toStdString();
    return fallback;
  }
  T answer = std::move(answers.front());
  answers.pop_front();
  return answer;
}

}  // namespace

ScriptedDialogs::ScriptedDialogs() {
  Dialogs::Install(this);
}

ScriptedDialogs::~ScriptedDialogs() {
  Dialogs::Install(nullptr);
}

Dialogs::Answer ScriptedDialogs::Message(QWidget*, const QString& text, Buttons buttons, Icon icon,
                                         const QString& title) {
  messages_.push_back({text, title, buttons, icon});
  // The box is recorded before answering, so messages_.back() is the one being asked about. Queued
  // answers come before the chooser.
  if (messageAnswers_.empty() && chooseAnswer_) return chooseAnswer_(messages_.back());
  return Next(messageAnswers_, "message box: " + text, Answer::Cancel);
}

std::optional<QString> ScriptedDialogs::NextFile(const FileRequest& request) {
  fileRequests_.push_back(request);
  if (fileAnswers_.empty() && chooseFile_) return chooseFile_(request);
  return Next(fileAnswers_, "file dialog: " + request.title, std::optional<QString>());
}

std::optional<QString> ScriptedDialogs::OpenFile(QWidget*, const FileRequest& request) {
  return NextFile(request);
}

std::optional<QString> ScriptedDialogs::SaveFile(QWidget*, const FileRequest& request) {
  return NextFile(request);
}

std::optional<QColor> ScriptedDialogs::Color(QWidget*, const QColor&) {
  return Next(colorAnswers_, "colour dialog", std::optional<QColor>());
}

std::optional<QString> ScriptedDialogs::Folder(QWidget*, const QString& title, const QString&) {
  return Next(folderAnswers_, "folder dialog: " + title, std::optional<QString>());
}
