#pragma once

#include <QColor>
#include <QString>
#include <QStringList>
#include <optional>

class QWidget;

// Every message box, question and common dialog of the program goes through this interface,
// so that tests can answer them without a real modal dialog. The program installs
// `QtDialogs`; tests install a scripted double.
class Dialogs {
 public:
  enum class Icon { None, Information, Warning, Critical, Question };
  enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel, AbortRetryIgnore };
  enum class Answer { Ok, Cancel, Yes, No, Retry, Abort, Ignore };

  // A file dialog's request. `filter` uses the "Description|*.ext|Description|*.*" form that
  // the program's texts are written in; `filterIndex` is 1-based.
  struct FileRequest {
    QString title;
    QString filter;
    int filterIndex = 1;
    QString initialFolder;
    QString fileName;  // proposed name
    bool fileMustExist = false;
    bool overwritePrompt = false;
  };

  virtual ~Dialogs() = default;

  virtual Answer Message(QWidget* parent, const QString& text, Buttons buttons, Icon icon,
                         const QString& title) = 0;
  // Each returns nothing when the user cancels.
  virtual std::optional<QString> OpenFile(QWidget* parent, const FileRequest& request) = 0;
  virtual std::optional<QString> SaveFile(QWidget* parent, const FileRequest& request) = 0;
  virtual std::optional<QColor> Color(QWidget* parent, const QColor& initial) = 0;
  virtual std::optional<QString> Folder(QWidget* parent, const QString& title,
                                        const QString& initialFolder) = 0;

  // The one instance the program uses.
  static Dialogs& Current();
  // Installs `dialogs` (not owned) as the current instance; nullptr restores the real dialogs.
  static void Install(Dialogs* dialogs);

  // Shows an unexpected failure the program's way: number, CR LF, description, OK only.
  static void ShowFailure(QWidget* parent, int number, const QString& description,
                          const QString& title = QString());
};

// The real dialogs, built on QMessageBox, QFileDialog, QColorDialog.
class QtDialogs : public Dialogs {
 public:
  Answer Message(QWidget* parent, const QString& text, Buttons buttons, Icon icon,
                 const QString& title) override;
  std::optional<QString> OpenFile(QWidget* parent, const FileRequest& request) override;
  std::optional<QString> SaveFile(QWidget* parent, const FileRequest& request) override;
  std::optional<QColor> Color(QWidget* parent, const QColor& initial) override;
  std::optional<QString> Folder(QWidget* parent, const QString& title,
                                const QString& initialFolder) override;

  // "Text files (*.con)|*.con|All Files (*.*)|*.*" -> Qt's ";;"-separated name filters.
  static QStringList NameFilters(const QString& filter);
};
