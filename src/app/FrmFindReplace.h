#pragma once

#include <QDialog>
#include <QPointer>
#include <functional>

class CONEditor;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTabBar;
class QTimer;

// The one "Find and Replace" window of the program: it finds and replaces in the current
// document and moves its caret to a character, a line or a block. It stays above the main
// window without blocking it; closing only hides it, keeping its texts for the next time.
class FrmFindReplace : public QDialog {
  Q_OBJECT
 public:
  enum Tab { kFind = 0, kReplace = 1, kGoto = 2 };

  // `currentEditor` gives the document the buttons act on at the moment of the click.
  FrmFindReplace(QWidget* mainWindow, std::function<CONEditor*()> currentEditor);
  ~FrmFindReplace() override;

  // The document whose blocks the Goto page lists (nullptr: none).
  void SetEditor(CONEditor* editor);
  // Selects a tab and shows its page, as a click on the tab does.
  void ChangeTab(int tab);
  // Puts a text into the Find page's "Find what" box.
  void SetFindText(const QString& text);

 protected:
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void reject() override;

 private:
  void BuildWidgets();
  void ConnectWidgets();
  QWidget* BuildFindPage();
  QWidget* BuildReplacePage();
  QWidget* BuildGotoPage();

  void TabClick(int tab);
  void FindNextClick();
  void ReplaceClick();
  void ReplaceAllClick();
  void GotoClick();
  void ShowGotoBox();
  // The search settings of the page shown go to the editor; false when there is no document.
  CONEditor* EditorWithSearch();
  // Says that the search has finished; true when it had.
  bool ReportFinished(bool finished);
  void Inform(const QString& text);
  void FillBlockList();
  void ConnectParser();
  void DisconnectParser();

  std::function<CONEditor*()> currentEditor_;
  QPointer<CONEditor> editor_;
  // The parser's event connections, while the document lives.
  int blockAdded_ = 0, blockDeleted_ = 0, blockChanged_ = 0;
  QTimer* refill_;
  bool listStale_ = false;
  int tabBefore_ = -1;  // the Find or Replace tab shown before, -1 until one was

  QTabBar* tabMain_;
  QStackedWidget* picTabs_;
  QLineEdit* txtFindFindWhat_;
  QCheckBox* chkFindMatchCase_;
  QCheckBox* chkFindWholeWord_;
  QLineEdit* txtReplaceFindWhat_;
  QLineEdit* txtReplaceReplaceWith_;
  QCheckBox* chkReplaceMatchCase_;
  QCheckBox* chkReplaceWholeWord_;
  QComboBox* cboGoto_;
  QLineEdit* txtGoto_;
  QComboBox* cboGotoBlock_;
  QPushButton* cmdReplace_;
  QPushButton* cmdReplaceAll_;
  QPushButton* cmdFindNext_;
  QPushButton* cmdGoto_;
  QPushButton* cmdCancel_;
};
