#pragma once

#include <QDialog>
#include <QString>
#include <functional>
#include <memory>
#include <string>

class CBlock;
class CONPrimitive;
class CParser;
class QComboBox;
class QFrame;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QStatusBar;
class QTabWidget;

// "Add Structure": one block of a document (or a new one) with its name, kind, size and the
// problems its checks found in a header; its object type and parameters on one tab and its
// code on the other. The window edits a copy of the block: Save hands the copy to the host,
// which writes its text into the document; Cancel leaves the block and the document alone.
class FrmStructure : public QDialog {
  Q_OBJECT
 public:
  // Writes the block's text where the window was opened for; `savedText` is the text the
  // block had when it was given to the window. False when it refused: the window stays open.
  using SaveHandler = std::function<bool(const std::string& savedText, CBlock& block)>;

  // `parser`: the document's parser, whose definition gives the structures and the markers
  // of a new block's code.
  explicit FrmStructure(CParser& parser, QWidget* parent = nullptr);
  ~FrmStructure() override;

  void SetSaveHandler(SaveHandler save) { save_ = std::move(save); }

  bool IsAdding() const { return m_bIsAdding; }
  // True also puts a new block of the definition's first structure into the window.
  void SetIsAdding(bool adding);
  // The block the window edits: its own copy of the block given.
  const std::shared_ptr<CBlock>& Block() const { return m_oBlock; }
  void SetBlock(CBlock& block);
  // The block's text when it was given to the window.
  const std::string& SavedText() const { return m_sSavedText; }
  bool IsCancelled() const { return m_bCancelled; }
  CONPrimitive& Panel() const { return *cp; }

 protected:
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildWindow();
  void BuildHeader();
  void BuildTabs();
  void BuildButtons();
  void Connect();
  void ChainTabOrder();
  void FillObjectTypes();
  void RefreshHeader();
  void ShowImage(int imageId);
  void ObjectTypeChosen(const QString& name);
  void TabChanged(int page);
  // The code page's text into the block, when it differs from the block's.
  void TakeCode();
  void ShowCode();
  void SaveClicked();
  void HelpClicked();
  void ShowErrors();
  void LayOutWindow();

  CParser& parser_;
  SaveHandler save_;
  std::shared_ptr<CBlock> m_oBlock;
  std::string m_sSavedText;
  bool m_bIsAdding = false;
  bool m_bCancelled = true;

  QFrame* Shape1;
  QLabel* imgHead;
  QLabel* lblName;
  QLabel* lblType;
  QLabel* lblInfo;
  QLabel* imgErrors;
  QLabel* lblErrors;
  QTabWidget* tabMain;
  QWidget* picStructure;
  QLabel* lblObjectType;
  QComboBox* cboObjectType;
  CONPrimitive* cp;
  QPlainTextEdit* txtCode;
  QPushButton* cmdSave;
  QPushButton* cmdCancel;
  QPushButton* cmdHelp;
  QStatusBar* barStatus;
};
