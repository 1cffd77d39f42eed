#pragma once

#include <QDialog>
#include <QString>
#include <string>
#include <vector>

class QLabel;
class QPlainTextEdit;
class QPushButton;

// "Errors Found": what the checks found wrong with a block, one entry per problem code.
class FrmStructureErrors : public QDialog {
  Q_OBJECT
 public:
  explicit FrmStructureErrors(QWidget* parent = nullptr);

  // The codes of a block's error string ("1, 3") in their order; a part that is not a
  // number reads as 0.
  static std::vector<int> ErrorCodes(const std::string& errorString);
  // One entry per known code, in the order of the codes: title, line break, description, two
  // line breaks (CR LF each). Unknown codes add nothing.
  static QString ErrorsText(const std::string& errorString);

  void SetErrors(const std::string& errorString);
  QString ShownText() const;

 private:
  QLabel* Label1;
  QPlainTextEdit* txtErrors;
  QPushButton* cmdDone;
};
