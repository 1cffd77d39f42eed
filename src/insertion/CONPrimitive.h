#pragma once

#include <QColor>
#include <QWidget>
#include <QWidgetList>
#include <memory>
#include <string>
#include <vector>

#include "insertion/FrmBuilder.h"
#include "insertion/TilePicker.h"

class CBlock;
class CParameter;
class CPrimitive;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QTextEdit;

// The parameter panel: the syntax line of a block's primitive and one labelled input per
// parameter. Every change is written straight into the block (CBlock::SetValue), which
// rewrites the block's first line; the host reads the code from the block's text.
//
// Inputs by data type: text and number — a text box (a number is tidied when editing ends
// and kept within its bounds), flag — a check box, choice — a list of the choices' labels.
// A parameter with a value builder has a "..." beside its input that opens the builder
// window (FrmBuilder) on the row's value.
class CONPrimitive : public QWidget {
  Q_OBJECT
 public:
  explicit CONPrimitive(QWidget* parent = nullptr);

  const std::shared_ptr<CBlock>& Block() const { return block_; }
  // Shares the block with the host and shows its primitive's rows. A block without primitive
  // leaves the rows shown as they are.
  void SetBlock(std::shared_ptr<CBlock> block);
  // The rows again from the block, after the host changed the block's text.
  void Refresh();
  void FocusFirstControl();
  QColor BackColor() const { return backColor_; }
  // The inputs and "..." buttons of the rows, in order: for the host's tab order.
  QWidgetList RowControls() const;
  // The art tile picker the actor builder offers for a tile (ProgramTilePicker at creation);
  // an empty one offers none.
  void SetTilePicker(TilePicker picker) { tilePicker_ = std::move(picker); }
  // Where the actor builder finds the actors of the document the block is meant for (none
  // until set).
  void SetActorNames(ActorNameSource names) { actorNames_ = std::move(names); }

 signals:
  // A row received the focus: its parameter's description.
  void StatusChanged(const QString& status);
  // The rows were built anew.
  void RowsRebuilt();

 protected:
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct Row {
    int index = 0;  // the parameter's Index
    QLabel* label = nullptr;
    QWidget* input = nullptr;
    QPushButton* button = nullptr;
  };

  void Rebuild();
  void RemoveRows();
  void ShowSyntax(const CPrimitive& primitive);
  Row MakeRow(const std::shared_ptr<CParameter>& parameter);
  QWidget* MakeInput(const std::shared_ptr<CParameter>& parameter);
  QLineEdit* MakeTextBox(const std::shared_ptr<CParameter>& parameter);
  void ShowValue(const Row& row, const CParameter& parameter, const std::string& value);
  void LayOutRows();
  void RowFocused(int index);
  void HighlightSyntax(int focusedIndex);
  void OpenBuilder(int index);
  std::string ValueOf(const CParameter& parameter) const;
  // Writes one value into the block, unless the rows are being rebuilt.
  void Write(const CParameter& parameter, const std::string& value);

  std::shared_ptr<CBlock> block_;
  std::vector<Row> rows_;
  bool rebuilding_ = false;
  QColor backColor_;
  TilePicker tilePicker_;
  ActorNameSource actorNames_;
  QLabel* lblSyntax;
  QTextEdit* rtbSyntax;
};

// The panel in a scroll area without frame or horizontal scroll bar, as the windows that host
// it show it: rows beyond the window's height scroll.
QScrollArea* ScrolledPanel(CONPrimitive* panel, QWidget* parent);
