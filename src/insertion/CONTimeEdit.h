#pragma once

#include <QString>
#include <QWidget>

class QLabel;
class QLineEdit;

// A box for a time as hours ":" minutes: two borderless boxes and a colon inside one sunken
// frame. The hour box takes up to two characters, the minute box a number up to 59; whatever
// else is typed is refused and the box keeps its last accepted text. A third character typed
// into the hour box flows on into the minute box, and the arrow keys cross between the boxes
// as if they were one.
class CONTimeEdit : public QWidget {
  Q_OBJECT
 public:
  explicit CONTimeEdit(QWidget* parent = nullptr);

  // The hour box's text, ":" and the minute box's text.
  QString Text() const;
  // A blank text counts as "0:0"; a text that is no time ("h:m" that reads as a number once
  // the colons are gone) gives 0 and 0.
  void SetText(const QString& text);

  QSize sizeHint() const override;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildControls();
  void LayOutControls();
  void HourChanged(const QString& text);
  void MinuteChanged(const QString& text);
  // Puts a box's text back without running its change handling again.
  static void Replace(QLineEdit* box, const QString& text);

  // Set while Text is written: the hours then do not flow on into the minutes.
  bool writing_ = false;
  QString lastHour_;
  QString lastMinute_;

  QLineEdit* Text1;
  QWidget* pic;
  QLineEdit* txtHour;
  QLabel* lblColon;
  QLineEdit* txtMin;
};
