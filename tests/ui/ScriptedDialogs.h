#pragma once

#include <QString>
#include <deque>
#include <functional>
#include <optional>
#include <vector>

#include "ui/Dialogs.h"

// Answers the program's dialogs from a script and records what was asked, so that tests
// never block on a real modal dialog. Installed for its lifetime. A dialog asked for with
// no scripted answer left fails the test and is answered with Cancel (or nothing).
class ScriptedDialogs : public Dialogs {
 public:
  struct Shown {
    QString text;
    QString title;
    Buttons buttons;
    Icon icon;
  };

  ScriptedDialogs();
  ~ScriptedDialogs() override;

  // Scripted answers, used in order.
  void AnswerMessage(Answer answer) { messageAnswers_.push_back(answer); }
  void AnswerFile(std::optional<QString> path) { fileAnswers_.push_back(std::move(path)); }
  void AnswerColor(std::optional<QColor> color) { colorAnswers_.push_back(color); }
  void AnswerFolder(std::optional<QString> folder) { folderAnswers_.push_back(std::move(folder)); }
  // Every message box not otherwise scripted is answered with this (default: none allowed).
  void AnswerAllMessages(Answer answer) {
    chooseAnswer_ = [answer](const Shown&) { return answer; };
  }
  // Or chosen by these, when no scripted answer is left.
  void ChooseAnswers(std::function<Answer(const Shown&)> choose) {
    chooseAnswer_ = std::move(choose);
  }
  void ChooseFiles(std::function<std::optional<QString>(const FileRequest&)> choose) {
    chooseFile_ = std::move(choose);
  }

  const std::vector<Shown>& Messages() const { return messages_; }
  const std::vector<FileRequest>& FileRequests() const { return fileRequests_; }

  Answer Message(QWidget* parent, const QString& text, Buttons buttons, Icon icon,
                 const QString& title) override;
  std::optional<QString> OpenFile(QWidget* parent, const FileRequest& request) override;
  std::optional<QString> SaveFile(QWidget* parent, const FileRequest& request) override;
  std::optional<QColor> Color(QWidget* parent, const QColor& initial) override;
  std::optional<QString> Folder(QWidget* parent, const QString& title,
                                const QString& initialFolder) override;

 private:
  std::optional<QString> NextFile(const FileRequest& request);

  std::deque<Answer> messageAnswers_;
  std::deque<std::optional<QString>> fileAnswers_;
  std::deque<std::optional<QColor>> colorAnswers_;
  std::deque<std::optional<QString>> folderAnswers_;
  std::function<Answer(const Shown&)> chooseAnswer_;
  std::function<std::optional<QString>(const FileRequest&)> chooseFile_;
  std::vector<Shown> messages_;
  std::vector<FileRequest> fileRequests_;
};
