/*
 * Tests the snippet windows through the fixture's helpers: the Add/Edit window FrmSnippet, the
 * insert window FrmInsertSnippet and the manage window FrmManageSnippets, plus ReadStoredSnippets,
 * which reads the stored snippets. Dialog answers are queued before the click that raises the
 * dialog. OnNextModal hands the next modal Add/Edit window to a lambda. Results are checked on the
 * windows, the files on disk, the "Snippets_List" setting and the count of SnippetsChanged
 * signals.
 */
#include <QDir>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>

#include "snippets/SnippetFile.h"
#include "snippets/SnippetWindowsFixture.h"
#include "snippets/ui/FrmInsertSnippet.h"
#include "snippets/ui/FrmManageSnippets.h"
#include "snippets/ui/FrmSnippet.h"
#include "snippets/ui/StoredSnippets.h"
#include "ui/ModalWindows.h"

namespace {

// The body writes the placeholder as <TILE> while the field is "Tile", so filling it shows that
// letter case is ignored.
const std::string kGuard =
    "/** snippet [label]=Guard, [category]=Actors */\r\n"
    "/** field [fieldname]=Name, [datatype]=0 */\r\n"
    "/** field [fieldname]=Tile, [datatype]=2 */\r\n"
    "state <Name>\r\n  spawn <TILE>\r\nends\r\n";

using SnippetWindowTest = SnippetWindowsFixture;

QStringList Items(const QListWidget* list) {
  QStringList items;
  for (int row = 0; row < list->count(); ++row)
    items << list->item(row)->text();
  return items;
}

// SetSnippet works on a copy. Edits show in window.Snippet(), with the editor's LF breaks stored
// as CR LF, while the stored original keeps its label and category after Cancel.
TEST_F(SnippetWindowTest, EditWindowWorksOnACopy) {
  const auto original = Stored("guard.con", kGuard);
  FrmSnippet window;
  window.SetSnippet(*original);
  window.show();
  EXPECT_EQ(Child<QLineEdit>(window, "txtLabel")->text(), "Guard");
  EXPECT_EQ(Child<QPlainTextEdit>(window, "txtText")->toPlainText(),
            "state <Name>\n  spawn <TILE>\nends\n");
  EXPECT_EQ(Items(Child<QListWidget>(window, "lvwTags")), (QStringList{"Name", "Tile"}));
  EXPECT_TRUE(Child<QPushButton>(window, "cmdTagInsert")->isEnabled());

  Type(window, "txtLabel", "Sentry");
  Type(window, "txtCategory", "Guards");
  Child<QPlainTextEdit>(window, "txtText")->setPlainText("a\nb");
  EXPECT_EQ(window.Snippet().Label(), "Sentry");
  EXPECT_EQ(window.Snippet().Text(), "a\r\nb");
  Click(window, "cmdCancel");
  EXPECT_TRUE(window.IsCancelled());
  EXPECT_EQ(original->Label(), "Guard");
  EXPECT_EQ(original->Category(), "Actors");
}

TEST_F(SnippetWindowTest, TagsAreAddedRenamedDeletedAndInserted) {
  FrmSnippet window;
  window.SetSnippet(CSnippet());
  window.show();
  auto* tags = Child<QListWidget>(window, "lvwTags");
  auto* dataType = Child<QLineEdit>(window, "txtTagDataType");
  // 241 is the collapsed height; cmdMore opens the tag panel and its caption turns to "&Tags <<".
  EXPECT_EQ(window.height(), 241);
  Click(window, "cmdMore");
  EXPECT_GT(window.height(), 241);
  EXPECT_EQ(Child<QPushButton>(window, "cmdMore")->text(), "&Tags <<");
  EXPECT_FALSE(Child<QPushButton>(window, "cmdTagAdd")->isEnabled());
  EXPECT_FALSE(Child<QPushButton>(window, "cmdTagInsert")->isEnabled());

  Type(window, "txtTagLabel", "Name");
  // Letters typed into the data type box are refused and leave "0".
  Type(window, "txtTagDataType", "x");  // letters leave 0
  EXPECT_EQ(dataType->text(), "0");
  Type(window, "txtTagDataType", "12");
  Click(window, "cmdTagAdd");
  Click(window, "cmdTagAdd");  // an existing name adds nothing
  Type(window, "txtTagLabel", "Tile");
  Click(window, "cmdTagAdd");
  EXPECT_EQ(Items(tags), (QStringList{"Name", "Tile"}));
  EXPECT_EQ(window.Snippet().Fields().Snapshot()[0]->DataType(), 12);

  // Renaming to an existing name is accepted.
  SelectRow(window, "lvwTags", 1);
  Type(window, "txtTagLabel", "Name");
  Click(window, "cmdTagSave");
  EXPECT_EQ(Items(tags), (QStringList{"Name", "Name"}));

  SelectRow(window, "lvwTags", 0);
  EXPECT_EQ(dataType->text(), "12");
  Click(window, "cmdTagInsert");
  // The snippet text was empty, so Insert leaves just the selected tag's placeholder.
  EXPECT_EQ(window.Snippet().Text(), "<Name>");

  // Each Delete removes the selected row. After the last one the tag boxes reset to "" and "0",
  // and Insert is disabled again.
  Click(window, "cmdTagDelete");
  Click(window, "cmdTagDelete");
  EXPECT_EQ(tags->count(), 0);
  EXPECT_EQ(Child<QLineEdit>(window, "txtTagLabel")->text(), "");
  EXPECT_EQ(dataType->text(), "0");
  EXPECT_FALSE(Child<QPushButton>(window, "cmdTagInsert")->isEnabled());
  EXPECT_EQ(window.Snippet().Fields().Count(), 0);
}

TEST_F(SnippetWindowTest, NamesThatCouldNotBeReadBackAreRefusedWithAMessage) {
  struct Case {
    const char* box;
    const char* text;
    const char* button;
  };
  // In each case the refusal message must hold the typed text, and the window must stay open and
  // still count as cancelled. No tag may have been added.
  for (const Case& c : {Case{"txtLabel", "a, b", "cmdSave"}, Case{"txtCategory", "x */", "cmdSave"},
                        Case{"txtTagLabel", "f,g", "cmdTagAdd"}}) {
    FrmSnippet window;
    window.SetSnippet(CSnippet());
    window.show();
    Click(window, "cmdMore");
    dialogs.AnswerMessage(Dialogs::Answer::Ok);
    Type(window, c.box, c.text);
    Click(window, c.button);
    EXPECT_TRUE(window.IsCancelled()) << c.text;
    EXPECT_TRUE(window.isVisible()) << c.text;
    EXPECT_EQ(window.Snippet().Fields().Count(), 0);
    EXPECT_TRUE(dialogs.Messages().back().text.contains(c.text)) << c.text;
  }
}

TEST_F(SnippetWindowTest, ABodyThatWouldReadBackAsAFieldIsRefused) {
  FrmSnippet window;
  window.SetSnippet(CSnippet());
  window.show();
  Child<QPlainTextEdit>(window, "txtText")->setPlainText("/** field [fieldname]=F */\nx");
  // The message must be answered in advance, because the refusal shows it while the click is being
  // handled.
  dialogs.AnswerMessage(Dialogs::Answer::Ok);
  Click(window, "cmdSave");
  EXPECT_TRUE(window.IsCancelled());
  EXPECT_TRUE(dialogs.Messages().back().text.contains("field"));
}

// The help text above the tabs shows whole, whatever the font in use.
TEST_F(SnippetWindowTest, InsertWindowShowsItsWholeHelpText) {
  FrmInsertSnippet window;
  auto* help = Child<QLabel>(window, "Label1");
  EXPECT_LE(help->heightForWidth(help->width()), help->height());
  EXPECT_GE(Child<QTabWidget>(window, "tabMain")->y(), help->geometry().bottom());
  EXPECT_LE(Child<QPushButton>(window, "cmdInsert")->geometry().bottom(), window.height());
}

TEST_F(SnippetWindowTest, InsertWindowFillsInTheEnteredValues) {
  const auto snippet = Stored("guard.con", kGuard);
  FrmInsertSnippet window;
  window.SetSnippet(snippet);
  window.show();
  auto* preview = Child<QPlainTextEdit>(window, "txtPreview");
  // Before any values are entered, every placeholder is filled with an empty string.
  EXPECT_EQ(preview->toPlainText(), "state \n  spawn \nends\n");
  EXPECT_EQ(Items(Child<QListWidget>(window, "lstFields")), (QStringList{"Name", "Tile"}));
  Type(window, "txtValue", "guard_walk");
  // Each field keeps its own value. Switching rows shows the newly selected field's value, empty
  // for Tile at first and "guard_walk" again for Name.
  SelectRow(window, "lstFields", 1);
  EXPECT_EQ(Child<QLineEdit>(window, "txtValue")->text(), "");
  Type(window, "txtValue", "SHOTSPARK1");
  SelectRow(window, "lstFields", 0);
  EXPECT_EQ(Child<QLineEdit>(window, "txtValue")->text(), "guard_walk");
  // A value holding its own placeholder is put in once, as typed.
  Type(window, "txtValue", "<Name>");
  // InsertText keeps CR LF breaks, and <TILE> takes Tile's value.
  EXPECT_EQ(window.InsertText(), "state <Name>\r\n  spawn SHOTSPARK1\r\nends\r\n");
  Child<QTabWidget>(window, "tabMain")->setCurrentIndex(1);
  EXPECT_EQ(preview->toPlainText(), "state <Name>\n  spawn SHOTSPARK1\nends\n");
  Click(window, "cmdInsert");
  EXPECT_FALSE(window.IsCancelled());

  // The next snippet starts over, and Escape cancels.
  window.SetSnippet(snippet);
  window.show();
  EXPECT_EQ(window.InsertText(), "state \r\n  spawn \r\nends\r\n");
  QTest::keyClick(&window, Qt::Key_Escape);
  EXPECT_TRUE(window.IsCancelled());
}

// The manage window gets the "user" folder path, which later tests show is where a snippet goes
// when its own file cannot be written. The signal spy is made after show, so only changes made by
// the tests are counted.
class ManageTest : public SnippetWindowsFixture {
 protected:
  void SetUp() override {
    SnippetWindowsFixture::SetUp();
    window = std::make_unique<FrmManageSnippets>(nullptr, QPath("user"));
    window->show();
    changes = std::make_unique<QSignalSpy>(window.get(), &FrmManageSnippets::SnippetsChanged);
  }
  QStringList Rows() const { return Items(Child<QListWidget>(*window, "lvwSnippets")); }
  // Edits the snippet in the Add/Edit window that the button opens.
  void EditWith(const char* button, std::function<void(FrmSnippet&)> edit) {
    // The handler must be set before the click, because the click opens the window whose controls
    // the lambda drives.
    OnNextModal<FrmSnippet>(std::move(edit));
    Click(*window, button);
  }

  std::unique_ptr<FrmManageSnippets> window;
  std::unique_ptr<QSignalSpy> changes;
};

// Trailing blank lines of the body are cut to one CR LF in the saved file. The new row, the list
// setting and one change signal follow a single Add.
TEST_F(ManageTest, AddSavesTheNewSnippetAndListsIt) {
  dialogs.AnswerFile(QPath("new.con"));
  EditWith("cmdAdd", [](FrmSnippet& edit) {
    Type(edit, "txtLabel", "Boss");
    Type(edit, "txtCategory", "Actors");
    Child<QPlainTextEdit>(edit, "txtText")->setPlainText("actor <Tile>\nenda\n\n");
    Click(edit, "cmdMore");
    Type(edit, "txtTagLabel", "Tile");
    Click(edit, "cmdTagAdd");
    Click(edit, "cmdSave");
  });
  EXPECT_EQ(dialogs.FileRequests().back().title, "Save Snippet As");
  EXPECT_EQ(Read(Path("new.con")),
            "/** snippet [label]=Boss, [category]=Actors */\r\n"
            "/** field [fieldname]=Tile, [datatype]=0 */\r\nactor <Tile>\r\nenda\r\n");
  EXPECT_EQ(Rows(), QStringList{"Boss"});
  EXPECT_EQ(AppSettings().ReadSetting("Snippets_List"), Path("new.con"));
  EXPECT_EQ(changes->count(), 1);
}

// Cancel, or a label of only blanks, ends before any file dialog opens. A cancelled save dialog
// adds nothing and shows no message, so no change signal is sent in any of the three.
TEST_F(ManageTest, AddCancelledOrWithoutALabelAddsNothing) {
  EditWith("cmdAdd", [](FrmSnippet& edit) {
    Type(edit, "txtLabel", "Boss");
    Click(edit, "cmdCancel");
  });
  EditWith("cmdAdd", [](FrmSnippet& edit) {
    Type(edit, "txtLabel", "  ");
    Click(edit, "cmdSave");
  });
  EXPECT_TRUE(dialogs.FileRequests().empty());
  dialogs.AnswerFile(std::nullopt);  // the save dialog cancelled
  EditWith("cmdAdd", [](FrmSnippet& edit) {
    Type(edit, "txtLabel", "Boss");
    Click(edit, "cmdSave");
  });
  EXPECT_EQ(dialogs.FileRequests().size(), 1u);
  EXPECT_TRUE(dialogs.Messages().empty());
  EXPECT_EQ(Rows(), QStringList{});
  EXPECT_EQ(changes->count(), 0);
}

TEST_F(ManageTest, EditSavesTheChangedSnippetAndCancelChangesNothing) {
  const auto guard = Stored("guard.con", kGuard);
  // The window is made again after the snippet is stored so its list holds it, and the spy is
  // remade for the new window.
  window = std::make_unique<FrmManageSnippets>(nullptr, QPath("user"));
  window->show();
  changes = std::make_unique<QSignalSpy>(window.get(), &FrmManageSnippets::SnippetsChanged);
  SelectRow(*window, "lvwSnippets", 0);
  EditWith("cmdEdit", [](FrmSnippet& edit) {
    Type(edit, "txtLabel", "Sentry");
    Click(edit, "cmdCancel");
  });
  EXPECT_EQ(guard->Label(), "Guard");
  EXPECT_EQ(Read(Path("guard.con")), kGuard);
  EXPECT_EQ(changes->count(), 0);

  EditWith("cmdEdit", [](FrmSnippet& edit) {
    Type(edit, "txtLabel", "Sentry");
    Click(edit, "cmdSave");
  });
  EXPECT_EQ(guard->Label(), "Sentry");
  EXPECT_EQ(Read(Path("guard.con")).substr(0, 30), "/** snippet [label]=Sentry, [c");
  EXPECT_EQ(Rows(), QStringList{"Sentry"});
  EXPECT_EQ(changes->count(), 1);
}

TEST_F(ManageTest, ASnippetWhoseFileCannotBeWrittenIsSavedAsTheUsersCopy) {
  const auto guard = Stored("guard.con", kGuard);
  // The folder "gone" was never made, so saving to this path fails and the copy goes under "user"
  // with the same file name.
  guard->SetFilename(Path("gone/guard.con"));  // its folder is gone: the file cannot be written
  window = std::make_unique<FrmManageSnippets>(nullptr, QPath("user"));
  window->show();
  SelectRow(*window, "lvwSnippets", 0);
  EditWith("cmdEdit", [](FrmSnippet& edit) {
    Type(edit, "txtLabel", "Mine");
    Click(edit, "cmdSave");
  });
  EXPECT_EQ(guard->Filename(), Path("user/guard.con"));
  EXPECT_EQ(Read(Path("user/guard.con")).substr(0, 28), "/** snippet [label]=Mine, [c");
  EXPECT_EQ(AppSettings().ReadSetting("Snippets_List"), Path("user/guard.con"));
}

TEST_F(ManageTest, DeleteRemovesTheChosenSnippetAndOnYesTrashesItsFile) {
  // The trash of this test's own folder (an existing one on the files' device).
  ASSERT_TRUE(QDir().mkpath(QPath("data")));
  // XDG_DATA_HOME points the trash into the test folder, so a trashed file shows up under
  // data/Trash/files.
  qputenv("XDG_DATA_HOME", QFile::encodeName(QPath("data")));
  // Two snippets with the same label: the chosen row's one goes.
  Stored("a.con", kGuard);
  Stored("b.con", kGuard);
  Stored("c.con", kGuard);
  window = std::make_unique<FrmManageSnippets>(nullptr, QPath("user"));
  window->show();
  changes = std::make_unique<QSignalSpy>(window.get(), &FrmManageSnippets::SnippetsChanged);

  SelectRow(*window, "lvwSnippets", 1);
  // Cancel keeps all three. No drops b.con from the store and the list but keeps the file. Yes
  // drops c.con and moves its file to the trash. The message begins with the file name and a blank
  // line. Only No and Yes send a change signal, two in all.
  dialogs.AnswerMessage(Dialogs::Answer::Cancel);
  Click(*window, "cmdDelete");
  EXPECT_EQ(AppSnippets().Snippets().Count(), 3);
  EXPECT_TRUE(dialogs.Messages().back().text.startsWith("b.con\r\n\r\n"));

  dialogs.AnswerMessage(Dialogs::Answer::No);
  Click(*window, "cmdDelete");
  EXPECT_TRUE(QFile::exists(QPath("b.con")));
  EXPECT_EQ(AppSettings().ReadSetting("Snippets_List"), Path("a.con") + "," + Path("c.con"));

  // With b.con gone, row 1 is now c.con.
  SelectRow(*window, "lvwSnippets", 1);
  dialogs.AnswerMessage(Dialogs::Answer::Yes);
  Click(*window, "cmdDelete");
  EXPECT_FALSE(QFile::exists(QPath("c.con")));
  EXPECT_TRUE(QFile::exists(QPath("data/Trash/files/c.con")));
  EXPECT_EQ(AppSettings().ReadSetting("Snippets_List"), Path("a.con"));
  EXPECT_EQ(Rows(), QStringList{"Guard"});
  EXPECT_EQ(changes->count(), 2);
}

TEST_F(ManageTest, ImportAddsTheFileWhereItIsOrTellsWhyNot) {
  // The imported file stays where it is, and its name with ',' and '%' is stored escaped in the
  // list setting.
  dialogs.AnswerFile(QString::fromStdString(Write("x,y%.con", kGuard)));
  Click(*window, "cmdImport");
  EXPECT_EQ(dialogs.FileRequests().back().title, "Import Snippets");
  EXPECT_EQ(Rows(), QStringList{"Guard"});
  EXPECT_EQ(AppSettings().ReadSetting("Snippets_List"), Path("x%2Cy%25.con"));

  dialogs.AnswerFile(QString::fromStdString(Write("bad.con", "no header")));
  dialogs.AnswerMessage(Dialogs::Answer::Ok);
  Click(*window, "cmdImport");
  // A damaged file is reported as "name: not a snippet file" and adds no row, so the signal count
  // stays at one.
  EXPECT_TRUE(dialogs.Messages().back().text.contains("bad.con: not a snippet file"));
  EXPECT_EQ(Rows(), QStringList{"Guard"});
  EXPECT_EQ(changes->count(), 1);
}

// With no list setting yet, the .con files in the "snippets" subfolder are read in name order and
// other files are skipped. Once a list is held, even an empty one, the starters are not read
// again. A damaged listed file is reported once and left out of the rewritten list, so the next
// run has nothing to report.
TEST_F(SnippetWindowTest, FirstRunListsTheStarterSnippetsLaterRunsTheStoredList) {
  ASSERT_TRUE(QDir().mkpath(QPath("snippets")));
  Write("snippets/notes.txt", "not a snippet");
  Write("snippets/b.con", kGuard);
  Write("snippets/a.con", "/** snippet [label]=A, [category]=C */\r\n");
  ReadStoredSnippets(folder.path().toStdString(), nullptr);
  EXPECT_EQ(Labels(), "A;Guard;");
  EXPECT_EQ(AppSettings().ReadSetting("Snippets_List"),
            Path("snippets/a.con") + "," + Path("snippets/b.con"));

  // The list is held now: the starters do not come back, and a damaged file is told once.
  Write("bad.con", "damaged");
  AppSettings().WriteSetting("Snippets_List", JoinSnippetsList({Path("bad.con")}));
  dialogs.AnswerMessage(Dialogs::Answer::Ok);
  ReadStoredSnippets(folder.path().toStdString(), nullptr);
  EXPECT_EQ(Labels(), "");
  EXPECT_EQ(dialogs.Messages().size(), 1u);
  EXPECT_EQ(AppSettings().ReadSetting("Snippets_List"), "");
  ReadStoredSnippets(folder.path().toStdString(), nullptr);
  EXPECT_EQ(dialogs.Messages().size(), 1u);
}

}  // namespace
