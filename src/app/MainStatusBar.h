#pragma once

#include <QIcon>
#include <QStatusBar>
#include <QTimer>
#include <optional>

class QLabel;

// The main window's status bar: the panels "Status" (text with a picture), "Cursor",
// "Caps", "Num" and "Ins", and the timed messages that replace the status text for three
// seconds.
class MainStatusBar : public QStatusBar {
  Q_OBJECT
 public:
  explicit MainStatusBar(QWidget* parent);

  // Panel "Status": text and picture (a null icon clears the picture).
  void SetStatus(const QString& text, const QIcon& picture = QIcon());
  QString StatusText() const;
  bool HasStatusPicture() const;
  // Shows the text for three seconds, then the status text from before the first of the
  // messages that followed one another brings it back.
  void FlashStatus(const QString& text);
  bool IsFlashing() const { return tmrFlashStatus_->isActive(); }

  // Panel "Cursor": "Row <line>; Col <column>", enabled.
  void ShowCursorPosition(long line, long column);
  // "Row 0; Col 0", greyed: no document.
  void ShowNoCursor();
  QString CursorText() const;
  bool IsCursorGreyed() const;

  // Panel "Ins": the editor's overtype state; nothing when no editor tells it.
  void ShowOvertype(std::optional<bool> overtype);
  QString PanelText(const QString& key) const;

  // Width of the first panel, over which the load progress bar is laid.
  int StatusPanelWidth() const;

 private:
  QLabel* AddPanel(const QString& key, const QString& toolTip, int minimumWidth, int stretch);
  void EndFlash();

  QWidget* statusPanel_;
  QLabel* statusPicture_;
  QLabel* statusText_;
  QLabel* cursor_;
  QLabel* ins_;
  QTimer* tmrFlashStatus_;
  QString rememberedText_;
};
