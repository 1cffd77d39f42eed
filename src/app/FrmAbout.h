#pragma once

#include <QDialog>
#include <QString>
#include <vector>

class QLabel;
class QMenu;
class QTimer;

// The About window: the product, its version and the project's texts. It opens by growing out
// of its middle behind a grey mask, and a small flame burns behind the program's icon. Its
// System Info button shows the System Information window.
class FrmAbout : public QDialog {
  Q_OBJECT
 public:
  explicit FrmAbout(QString applicationFolder, QWidget* parent = nullptr);

  // The final outer size after the opening animation.
  static QSize FinalSize();
  // The number of the flame's frame now in front.
  int CurrentFlameFrame() const { return burningFrame_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void BuildWindow();
  void BuildTexts();
  void Connect();
  void GrowStep();
  void Burn();
  void ShowSystemInfo();

  QString applicationFolder_;
  QWidget* picMask_;
  QTimer* tmrStart_;
  QTimer* tmrBurning_;
  std::vector<QLabel*> imgBurning_;
  QLabel* image1_;
  QLabel* lblWebsite_;
  QMenu* popup_;
  int burningFrame_ = 0;
  // The opening animation's height and top as fractions of a pixel.
  double grownHeight_ = 0;
  double top_ = 0;
};
