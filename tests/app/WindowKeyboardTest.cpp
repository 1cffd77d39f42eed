// Every window of the program as a screen reader and the keyboard meet it: each control that
// takes the focus has a name, and Tab goes round the controls once, in the order the eye reads
// them (top to bottom, left to right within a row, a column of buttons beside a form after it),
// before coming back to the first.
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "app/FrmAbout.h"
#include "app/FrmFilter.h"
#include "app/FrmFindReplace.h"
#include "app/FrmRecovery.h"
#include "app/FrmSystemInfo.h"
#include "app/MainCommands.h"
#include "app/PrimitiveWindowFixture.h"
#include "definition/BinaryFile.h"
#include "insertion/CONPrimitive.h"
#include "insertion/FrmArtPicker.h"
#include "insertion/FrmBuilder.h"
#include "insertion/FrmPrimitive.h"
#include "insertion/FrmStructure.h"
#include "insertion/FrmStructureErrors.h"
#include "outline/FrmAddBookmark.h"
#include "settings/RecoveryStore.h"
#include "settings/ui/FrmOptions.h"
#include "snippets/SnippetStore.h"
#include "snippets/ui/FrmInsertSnippet.h"
#include "snippets/ui/FrmManageSnippets.h"
#include "snippets/ui/FrmSnippet.h"
#include "ui/ModalWindow.h"

namespace {

QString Described(const QWidget* control) {
  return QStringLiteral("%1 %2").arg(control->metaObject()->className(), control->objectName());
}

// The controls Tab stops at: shown, enabled, taking the focus themselves (a combo box's or a
// spin box's line edit hands it to its box).
std::vector<QWidget*> TabStops(const QWidget& window) {
  std::vector<QWidget*> stops;
  for (QWidget* control : window.findChildren<QWidget*>())
    if (control->window() == &window && control->isVisible() && control->isEnabled() &&
        (control->focusPolicy() & Qt::TabFocus) && !control->focusProxy())
      stops.push_back(control);
  return stops;
}

// Whether the eye may read `b` right after `a`. Of the two widgets that hold them side by side
// under their nearest common parent: on to the right within a row, on down, or up to the top of
// a new column wholly to the right (the buttons beside a form).
bool ReadsOnTo(const QWidget* a, const QWidget* b) {
  std::vector<const QWidget*> aChain;
  for (const QWidget* w = a; w; w = w->parentWidget())
    aChain.push_back(w);
  const QWidget* bSide = b;
  auto common = aChain.end();
  for (; bSide; bSide = bSide->parentWidget()) {
    common = std::find(aChain.begin(), aChain.end(), bSide->parentWidget());
    if (common != aChain.end()) break;
  }
  if (!bSide || common == aChain.begin()) return false;  // b holds a
  const QRect from = (*(common - 1))->geometry();
  const QRect to = bSide->geometry();
  if (to.top() > from.bottom()) return true;
  if (to.bottom() < from.top()) return to.left() > from.right();
  return to.left() > from.left();
}

// The control the eye reads first: the topmost, the leftmost of those.
QWidget* FirstRead(const std::vector<QWidget*>& controls, const QWidget& window) {
  return *std::min_element(controls.begin(), controls.end(), [&](QWidget* a, QWidget* b) {
    const QPoint pa = a->mapTo(&window, QPoint());
    const QPoint pb = b->mapTo(&window, QPoint());
    return std::pair(pa.y(), pa.x()) < std::pair(pb.y(), pb.x());
  });
}

// Checks the names and the Tab order of the window as it is shown now.
void CheckControls(QWidget& window, const QString& what) {
  QApplication::processEvents();
  std::vector<QWidget*> stops = TabStops(window);
  ASSERT_FALSE(stops.empty()) << what.toStdString();
  for (QWidget* control : stops) {
    const QString name = QAccessible::queryAccessibleInterface(control)->text(QAccessible::Name);
    EXPECT_FALSE(name.trimmed().isEmpty())
        << what.toStdString() << ": no name for " << Described(control).toStdString();
  }
  QWidget* first = FirstRead(stops, window);
  first->setFocus(Qt::TabFocusReason);
  std::vector<QWidget*> visited{QApplication::focusWidget()};
  ASSERT_EQ(visited.front(), first) << what.toStdString() << ": " << Described(first).toStdString();
  while (visited.size() <= stops.size()) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    if (QApplication::focusWidget() == first) break;
    visited.push_back(QApplication::focusWidget());
  }
  QStringList order;
  for (QWidget* control : visited)
    order << (control ? Described(control) : QStringLiteral("nothing"));
  const std::string trail = what.toStdString() + ": " + order.join(", ").toStdString();
  EXPECT_EQ(std::set<QWidget*>(visited.begin(), visited.end()),
            std::set<QWidget*>(stops.begin(), stops.end()))
      << trail;
  EXPECT_EQ(visited.size(), stops.size()) << trail;
  for (size_t i = 1; i < visited.size(); ++i)
    EXPECT_TRUE(visited[i] && ReadsOnTo(visited[i - 1], visited[i]))
        << trail << "\n  out of order at " << Described(visited[i]).toStdString();
}

// The window on each page of its tab strips.
void CheckWindow(QWidget& window, const QString& what) {
  window.activateWindow();
  EXPECT_TRUE(QTest::qWaitForWindowActive(&window)) << what.toStdString();
  CheckControls(window, what);
  for (QTabBar* tabs : window.findChildren<QTabBar*>()) {
    if (!tabs->isVisible()) continue;
    const int shown = tabs->currentIndex();
    for (int page = 0; page < tabs->count(); ++page) {
      if (page == shown) continue;
      tabs->setCurrentIndex(page);
      CheckControls(window, what + " / " + tabs->tabText(page));
    }
    tabs->setCurrentIndex(shown);
  }
}

// The last block lacks its closing brace.
const std::string kScript =
    "define TOUGH 5\r\nactor SATELLITE 10\r\n  spawn SATELLITE\r\nenda\r\n"
    "state broken\r\n{\r\nends\r\n";

class WindowKeyboardTest : public PrimitiveWindowFixture {
 protected:
  void SetUp() override {
    AppSnippets().Snippets().Clear();
    PrimitiveWindowFixture::SetUp();
    UseShippedLanguage();
    ASSERT_TRUE(ShowActive());
    ASSERT_TRUE(window->LoadCON(WriteScript("GAME.CON", kScript)));
  }
  void TearDown() override { AppSnippets().Snippets().Clear(); }

  void Click(const char* item) const {
    window->findChild<QAction*>(QLatin1String(item))->trigger();
  }

  // Checks the modal window of type W that `open` shows.
  template <typename W>
  static void CheckModal(const char* what, const std::function<void()>& open) {
    EXPECT_TRUE(WithModalWindow<W>(open, [what](W& form) { CheckWindow(form, what); })) << what;
  }
  template <typename W>
  void CheckModalItem(const char* item) const {
    CheckModal<W>(item, [this, item] { Click(item); });
  }

  // The Insert Primitive window on this primitive, its value builder opened from "...".
  void CheckBuilderOf(const char* primitive) {
    Choose(primitive);
    CheckModal<FrmBuilder>(primitive, [this] {
      QTest::mouseClick(Form().Panel().findChild<QPushButton*>("cmdParam"), Qt::LeftButton);
    });
  }
};

TEST_F(WindowKeyboardTest, TheMainWindowsDialogsNameEveryControlAndTabRoundThemInOrder) {
  CheckModalItem<FrmOptions>("mnuToolsOptions");
  CheckModalItem<FrmFilter>("mnuToolsFilter");
  CheckModalItem<FrmAddBookmark>("mnuEditAddBookmark");
  CheckModalItem<FrmStructure>("mnuInsertStructure");
  // A block with errors: the keyboard reaches them too.
  CurrentEditor().SetSelStart(long(kScript.find("broken")));
  EXPECT_TRUE(WithModalWindow<FrmStructure>(
      [this] { CurrentEditor().findChild<QAction*>("mnuEditProperties")->trigger(); },
      [](FrmStructure& form) {
        CheckWindow(form, "mnuEditProperties");
        auto* errors = form.findChild<QLabel*>("lblErrors");
        ASSERT_TRUE(errors->isVisible());
        CheckModal<FrmStructureErrors>("lblErrors",
                                       [errors] { QTest::keyClick(errors, Qt::Key_Space); });
      }));
  CheckModalItem<FrmArtPicker>("mnuToolsArtTilePicker");
  CheckModal<FrmSystemInfo>("System Info", [this] {
    EXPECT_TRUE(WithModalWindow<FrmAbout>([this] { Click("mnuHelpAbout"); }, [](FrmAbout& about) {
      // The window grows into place first.
      EXPECT_TRUE(QTest::qWaitFor([&] { return about.findChild<QWidget*>("picMask")->isHidden(); }));
      CheckWindow(about, "mnuHelpAbout");
      about.findChild<QPushButton*>("cmdSystemInfo")->click();
    }));
  });
}

TEST_F(WindowKeyboardTest, TheFindAndInsertWindowsNameEveryControlAndTabRoundThemInOrder) {
  for (const char* item : {"mnuEditFind", "mnuEditReplace", "mnuEditGoto"}) {
    Click(item);
    auto* find = window->findChild<FrmFindReplace*>();
    ASSERT_TRUE(find);
    CheckWindow(*find, item);
  }
  Click("mnuInsertPrimitive");
  CheckWindow(Form(), "mnuInsertPrimitive");
  for (const char* primitive : {"spawn", "cstat", "ifcount"})
    CheckBuilderOf(primitive);
}

TEST_F(WindowKeyboardTest, TheSnippetWindowsNameEveryControlAndTabRoundThemInOrder) {
  dialogs.AnswerFile(QPath("guard.con"));
  EXPECT_TRUE(WithModalWindow<FrmManageSnippets>(
      [this] { Click("mnuSnippetsManage"); },
      [](FrmManageSnippets& manage) {
        CheckWindow(manage, "mnuSnippetsManage");
        EXPECT_TRUE(WithModalWindow<FrmSnippet>(
            [&manage] { manage.findChild<QPushButton*>("cmdAdd")->click(); },
            [](FrmSnippet& edit) {
              CheckWindow(edit, "FrmSnippet");
              QTest::keyClicks(edit.findChild<QLineEdit*>("txtLabel"), "Guard");
              edit.findChild<QPlainTextEdit*>("txtText")->setPlainText("state <Name>\nends");
              QTest::keyClicks(edit.findChild<QLineEdit*>("txtTagLabel"), "Name");
              edit.findChild<QPushButton*>("cmdTagAdd")->click();
              edit.findChild<QPushButton*>("cmdSave")->click();
            }));
        manage.findChild<QPushButton*>("cmdDone")->click();
      }));
  QAction* entry = nullptr;
  for (QAction* action : window->Commands().Menu("mnuSnippets")->actions())
    if (action->text() == "Guard") entry = action;
  ASSERT_TRUE(entry);
  CheckModal<FrmInsertSnippet>("Guard", [entry] { entry->trigger(); });
}

// The documents an ended run left behind, offered at the start.
TEST_F(WindowKeyboardTest, TheRecoveredDocumentsWindowNamesEveryControlAndTabsRoundThemInOrder) {
  QTemporaryDir state;
  const std::filesystem::path run = std::filesystem::path(state.path().toStdString()) / "1-1";
  std::filesystem::create_directories(run);
  RecoveryRecord record;
  record.originalPath = Path("GAME.CON");
  record.text = "actor A\r\nenda\r\n";
  ReplaceFile((run / "document-1.qmr").string(), FormatRecoveryFile(record));
  FrmRecovery recovery(std::make_unique<RecoveredDocuments>(state.path().toStdString()),
                       [](const RecoveryRecord&) { return false; }, window.get());
  ASSERT_EQ(recovery.Count(), 1);
  recovery.show();
  CheckWindow(recovery, "FrmRecovery");
}

}  // namespace
