#pragma once

#include <QTimer>
#include <QWidget>

// The picture shown over the main window at start-up, with the version; it closes itself
// after 3.5 seconds or when clicked.
class FrmSplash : public QWidget {
  Q_OBJECT
 public:
  FrmSplash();

 protected:
  void mousePressEvent(QMouseEvent* event) override;

 private:
  QTimer* tmrHide_;
};
