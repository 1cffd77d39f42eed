#pragma once

#include <QDialog>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "insertion/TilePicker.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;

// The names of the actors of the document a value is built for, in the document's order.
using ActorNameSource = std::function<std::vector<std::string>()>;

// "Builder": builds one parameter value on one of three pages — the name of an actor of the
// current document, a sum of actor flag bits, or a time in minutes and seconds counted in
// 1/30 seconds.
//
// The caller sets Data (the parameter's value) and then Builder, which prepares the page from
// Data; unless Error, it shows the window modally and, unless IsCancelled, reads Data back.
// A page keeps what it does not show: Data changes only once the user changes something, and
// flag bits outside the list survive.
class FrmBuilder : public QDialog {
  Q_OBJECT
 public:
  enum Page : int { kActorPage = 1, kFlagsPage = 2, kTimePage = 3 };
  // The largest minutes the time page offers: (minutes × 60 + 59) × 30 still fits in 32 bits.
  static constexpr int kMaxMinutes = 1193045;

  explicit FrmBuilder(QWidget* parent = nullptr);

  // The value box's text.
  std::string Data() const;
  void SetData(const std::string& data);
  int Builder() const { return builder_; }
  // Shows and prepares the page of this builder number. Without such a page: a warning, and
  // Error is true.
  void SetBuilder(int builder);
  bool Error() const { return error_; }
  // True unless the window was closed with OK.
  bool IsCancelled() const { return cancelled_; }

  // Where the actor page finds the document's actors (none when not set). Set before Builder.
  void SetActorNames(ActorNameSource names) { actorNames_ = std::move(names); }
  // The art tile picker behind the actor page's "..." (no "..." when not set). Set before
  // Builder.
  void SetTilePicker(TilePicker picker);

 private:
  void BuildControls();
  QWidget* BuildActorPage();
  QWidget* BuildFlagsPage();
  QWidget* BuildTimePage();
  void ConnectControls();
  QWidget* Page(int builder) const;
  void PrepareActorPage();
  void PrepareFlagsPage();
  void PrepareTimePage();
  void SizeToPage(const QWidget* page);
  void FlagsChanged();
  void TimeChanged();
  void PickTile();

  int builder_ = 0;
  bool error_ = false;
  bool cancelled_ = true;
  // Set while a page is filled from Data: filling is not a change of the user's.
  bool preparing_ = false;
  // The bits of the flags page's starting value that its list does not hold.
  uint32_t otherFlagBits_ = 0;
  ActorNameSource actorNames_;
  TilePicker tilePicker_;

  QWidget* pic0;
  QLabel* lbl01Actors;
  QComboBox* cbo01Actors;
  QPushButton* cmd01Tile;
  QWidget* pic1;
  QLabel* lbl02ActorFlags;
  QListWidget* lst02ActorFlags;
  QWidget* pic2;
  QGroupBox* fra03Time;
  QLabel* lbl03Min;
  QSpinBox* upd03Min;
  QLabel* lbl03Sec;
  QSpinBox* upd03Sec;
  QLabel* lbl03Time;
  QLabel* lblValue;
  QLineEdit* txtValue;
  QPushButton* cmdOK;
  QPushButton* cmdCancel;
};
