#pragma once

#include <QString>
#include <QWidget>
#include <vector>

#include "analysis/CheckFinding.h"

class QCheckBox;
class QTreeWidget;
class QTreeWidgetItem;

// The list of a check's findings under the documents: line, column, kind, message and the
// file each finding lies in (a script's includes have findings of their own). Any column sorts
// the list (lines and columns as numbers); the two boxes above it show or hide the errors and
// the warnings.
class FindingsPanel : public QWidget {
  Q_OBJECT

 public:
  enum Column { kLineColumn, kColumnColumn, kKindColumn, kMessageColumn, kFileColumn };

  explicit FindingsPanel(QWidget* parent = nullptr);

  // Shows these findings in place of the ones shown before, in the chosen order.
  void ShowFindings(const std::vector<CheckFinding>& findings);
  QTreeWidget* List() const { return lstFindings_; }

 signals:
  // A finding was double-clicked: its file (as the checker read it) and 1-based line.
  void FindingChosen(const QString& file, int line);

 private:
  void ApplyFilter();
  void ChooseFinding(QTreeWidgetItem* item);

  QCheckBox* chkErrors_;
  QCheckBox* chkWarnings_;
  QTreeWidget* lstFindings_;
};
