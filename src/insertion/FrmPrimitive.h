#pragma once

#include <QDialog>
#include <QString>
#include <functional>
#include <memory>
#include <string>

#include "definition/CDefinition.h"

class CBlock;
class CONPrimitive;
class CPrimitive;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QStatusBar;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;

// "Insert Primitive": the stand-alone primitives of the language by category, the chosen
// one's description and game version, its parameters in the parameter panel and its code on
// a second tab. The window does not block the main window. Insert hands the code to the host,
// which writes it where the window was opened for; Cancel only hides the window.
class FrmPrimitive : public QDialog {
  Q_OBJECT
 public:
  // Writes the code into the document; false when it refused (the window then stays open).
  using InsertHandler = std::function<bool(const std::string& code)>;
  // Shows the Options window on its file locations and returns the settings it changed.
  using OptionsHandler = std::function<QString()>;

  explicit FrmPrimitive(QWidget* parent = nullptr);
  ~FrmPrimitive() override;

  void SetInsertHandler(InsertHandler insert) { insert_ = std::move(insert); }
  void SetOptionsHandler(OptionsHandler options) { options_ = std::move(options); }

  // The window's load: its own copy of the definition from this file, the tree filled and
  // the first node shown. Without a file the tree stays empty and disabled and the user is
  // offered the Options window.
  void Load(const std::string& definitionPath);

  bool IsCancelled() const { return m_bCancelled; }
  // The code handed over by the last Insert.
  const std::string& Code() const { return m_sCode; }
  // Shows the window and the primitive of this name from the window's own definition,
  // without changing the tree's selection, with the focus on its first value. False when the
  // definition has no such primitive.
  bool SetSelectedPrimitive(const CPrimitive& primitive);
  // A fresh block of the primitive in the panel; its code is the primitive's name.
  void LoadPrimitive(const std::shared_ptr<CPrimitive>& primitive);
  // The code box's text; the panel shows the values read from it.
  void SetCodeText(const std::string& code);
  CONPrimitive& Panel() const { return *cp; }

 public slots:
  void reject() override;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void BuildWindow();
  void Connect();
  void ChainTabOrder();
  void LayOutWindow();
  void WarnNoDefinition();
  void FillTree();
  void NodeChosen(QTreeWidgetItem* node);
  void ShowCategory(const QString& name);
  void ShowPrimitive(int index);
  void ShowDetails(bool primitiveShown);
  void TabChanged(int page);
  void CodeChanged(const QString& text);
  void InsertClicked();

  CDefinition definition_;
  std::shared_ptr<CBlock> block_;
  int selectedIndex_ = 0;
  bool m_bCancelled = true;
  std::string m_sCode;
  InsertHandler insert_;
  OptionsHandler options_;

  QTreeWidget* tvwPrimitives;
  QLabel* imgPrim;
  QLabel* imgCat;
  QLabel* lblPrimitive;
  QLabel* lblDescription;
  QLabel* lblNotes;
  QFrame* Line1;
  QTabWidget* tabMain;
  CONPrimitive* cp;
  QLabel* lblCode;
  QLineEdit* txtCode;
  QPushButton* cmdInsert;
  QPushButton* cmdCancel;
  QStatusBar* barStatus;
};
