// The findings panel: the file of each finding, sorting by any column, the errors and warnings
// filter, and a double-click that goes to the finding's file and line.
#include "app/FindingsPanel.h"

#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QTest>
#include <QTreeWidget>

#include "app/MainWindowFixture.h"

namespace {

CheckFinding Finding(const std::string& file, int line, bool error, const std::string& message) {
  CheckFinding finding;
  finding.severity = error ? CheckFinding::Severity::Error : CheckFinding::Severity::Warning;
  finding.file = file;
  finding.spot.line = line;
  finding.spot.column = 3;
  finding.message = message;
  return finding;
}

class FindingsPanelTest : public MainWindowFixture {
 protected:
  FindingsPanel& Panel() const { return *window->findChild<FindingsPanel*>("FindingsPanel"); }
  QTreeWidget& List() const { return *Panel().List(); }
  // The shown rows' texts of a column, top to bottom.
  QStringList Shown(int column) const {
    QStringList texts;
    for (int i = 0; i < List().topLevelItemCount(); ++i)
      if (!List().topLevelItem(i)->isHidden()) texts << List().topLevelItem(i)->text(column);
    return texts;
  }
  // Clicks apart, so that no two make a double-click.
  void ClickHeader(int column) const {
    QHeaderView* header = List().header();
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(column) + 5, header->height() / 2),
                      QApplication::doubleClickInterval() + 1);
  }
};

TEST_F(FindingsPanelTest, FilesSortingByAnyColumnAndTheKindFilter) {
  window->show();
  Panel().ShowFindings({Finding("/mod/SUB.CON", 10, false, "b"),
                        Finding("/mod/GAME.CON", 2, true, "c"),
                        Finding("/mod/GAME.CON", 12, false, "a")});
  // In file order, each file by its lines; the file's name shown, its path as the tool tip.
  EXPECT_EQ(Shown(FindingsPanel::kFileColumn), (QStringList{"GAME.CON", "GAME.CON", "SUB.CON"}));
  EXPECT_EQ(Shown(FindingsPanel::kLineColumn), (QStringList{"2", "12", "10"}));
  EXPECT_EQ(List().topLevelItem(2)->toolTip(FindingsPanel::kFileColumn), "/mod/SUB.CON");
  EXPECT_EQ(List().headerItem()->text(FindingsPanel::kFileColumn), "File");

  ClickHeader(FindingsPanel::kLineColumn);  // numbers, not texts
  EXPECT_EQ(Shown(FindingsPanel::kLineColumn), (QStringList{"2", "10", "12"}));
  // A text column sorts by its texts, the next click the other way round.
  const QStringList ascending{"a", "b", "c"};
  const QStringList descending{"c", "b", "a"};
  ClickHeader(FindingsPanel::kMessageColumn);
  const QStringList first = Shown(FindingsPanel::kMessageColumn);
  EXPECT_TRUE(first == ascending || first == descending) << first.join(',').toStdString();
  ClickHeader(FindingsPanel::kMessageColumn);
  EXPECT_EQ(Shown(FindingsPanel::kMessageColumn), first == ascending ? descending : ascending);

  auto* errors = Panel().findChild<QCheckBox*>("chkFindingsErrors");
  auto* warnings = Panel().findChild<QCheckBox*>("chkFindingsWarnings");
  QTest::mouseClick(warnings, Qt::LeftButton);
  EXPECT_EQ(Shown(FindingsPanel::kKindColumn), QStringList{"error"});
  QTest::mouseClick(warnings, Qt::LeftButton);
  QTest::mouseClick(errors, Qt::LeftButton);
  EXPECT_EQ(Shown(FindingsPanel::kKindColumn), (QStringList{"warning", "warning"}));
  // The filter holds for the next check's findings too.
  Panel().ShowFindings({Finding("/mod/GAME.CON", 1, true, "x")});
  EXPECT_TRUE(Shown(FindingsPanel::kKindColumn).isEmpty());
}

TEST_F(FindingsPanelTest, ADoubleClickOnAFindingOfAnIncludedFileOpensItAtTheLine) {
  const QString sub = WriteScript("sub.con", "// one\r\n// two\r\n// three\r\n");
  const QString game = WriteScript("game.con", "include sub.con\r\n");
  ASSERT_TRUE(window->LoadCON(game));
  Panel().ShowFindings({Finding(game.toStdString(), 1, true, "here"),
                        Finding(sub.toStdString(), 3, false, "there")});
  emit List().itemDoubleClicked(List().topLevelItem(1), 0);
  EXPECT_EQ(CurrentEditor().Filename(), sub.toStdString());
  EXPECT_EQ(CurrentEditor().SelLine(), 3);
}

}  // namespace
