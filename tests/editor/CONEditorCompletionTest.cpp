// Completion, call tips and hover on the real editor: the list while a word is typed and on
// Ctrl+Space, accepting with Enter or Tab, nothing inside comments, the tip with the parameter
// being typed highlighted, a primitive's description under the resting mouse.
#include <QListWidget>
#include <QToolTip>

#include "editor/EditorFixture.h"

namespace {

// The test vocabulary and a few more commands, some with described, typed parameters.
class CompletionTest : public EditorTest {
 protected:
  // These primitives are added before EditorTest::SetUp runs, so they are already in the
  // definition when the fixture sets up the editor.
  void SetUp() override {
    for (const char* name : {"ifpdistl", "ifpdistg", "ifp", "ifai"})
      AddPrimitive(*definition, name, {"value"});
    auto spawn = AddPrimitive(*definition, "spawn", {"tile"});
    spawn->SetDescription("Spawns an actor.");
    spawn->SetDukeVersion("1.3D");
    auto sound = AddPrimitive(*definition, "globalsound", {"sound", "volume", "pitch"});
    // In snapshot order, index 1 is "volume", typed as a number, and index 2 is "pitch", made
    // optional. The call tip shows them as "volume: number" and "[pitch: text]"; the other
    // parameters show as text.
    sound->Parameters().Snapshot()[1]->SetDataType(kTypeNumber);
    sound->Parameters().Snapshot()[2]->SetIsOptional(true);
    EditorTest::SetUp();
    SetSetting("Code_AutoIndent", "yes");
    // The script supplies two state names in mixed case. "ifpcomment" appears only inside a
    // comment, so it must never be offered.
    Load(
        "state ifpwalk\r\n"
        "ends\r\n"
        "state IFPJUMP\r\n"
        "ends\r\n"
        "// ifpcomment\r\n"
        "actor A 10\r\n"
        "  killit\r\n"
        "\r\n"
        "enda\r\n");
    // The first "\r\nenda" is the break that ends the blank line, so the caret starts on the empty
    // line inside the actor.
    editor.SetSelStart(At("\r\nenda"));
  }
  long At(const std::string& piece) const { return long(editor.Text().find(piece)); }
  // The entries of the completion list on show; empty when none shows.
  QStringList ListShown() {
    QStringList entries;
    // With no list on show the result is empty, so the "no list" cases compare with an empty
    // QStringList.
    if (!Rtb().IsListShown()) return entries;
    for (QListWidget* list : Rtb().findChildren<QListWidget*>())
      for (int row = 0; row < list->count(); ++row)
        entries << list->item(row)->text();
    return entries;
  }
  std::string CallTipShown() {
    return Rtb().IsCallTipShown() ? Rtb().LastCallTip().text : std::string();
  }
  std::string Highlighted() {
    const RichEdit::CallTip& tip = Rtb().LastCallTip();
    return tip.text.substr(size_t(tip.highlight.start), size_t(tip.highlight.length));
  }
};

TEST_F(CompletionTest, TwoTypedCharactersListPrimitivesAndTheScriptsNames) {
  struct Case {
    const char* typed;
    QStringList shown;
  };
  // One typed letter lists nothing, and two letters start the list. Entries match and sort
  // ignoring case, so "IFPJUMP" sits between "ifpdistl" and "ifpwalk". "ifpz" matches nothing.
  const std::vector<Case> cases = {
      {"i", {}},
      {"if", {"ifai", "ifp", "ifpdistg", "ifpdistl", "IFPJUMP", "ifpwalk"}},
      {"ifp", {"ifp", "ifpdistg", "ifpdistl", "IFPJUMP", "ifpwalk"}},
      {"IFPD", {"ifpdistg", "ifpdistl"}},
      {"ki", {"killit"}},
      {"ifpz", {}},
  };
  for (const Case& c : cases) {
    Type(c.typed);
    EXPECT_EQ(ListShown(), c.shown) << c.typed;
    // Escape closes the list, and one backspace per typed character restores the empty line for
    // the next case.
    Press(Qt::Key_Escape);
    for (size_t i = 0; i < std::strlen(c.typed); ++i)
      Press(Qt::Key_Backspace);
  }
}

TEST_F(CompletionTest, NoListInsideAComment) {
  for (const char* typed : {"// ifp", "/* ifp"}) {
    Type(typed);
    EXPECT_EQ(ListShown(), QStringList()) << typed;
    Press(Qt::Key_Space, Qt::ControlModifier);
    EXPECT_EQ(ListShown(), QStringList()) << typed;
    for (size_t i = 0; i < std::strlen(typed); ++i)
      Press(Qt::Key_Backspace);
  }
  // Behind a closed block comment the code goes on.
  Type("/* x */ ifpd");
  EXPECT_EQ(ListShown(), (QStringList{"ifpdistg", "ifpdistl"}));
}

TEST_F(CompletionTest, EnterOrTabPutsTheFirstMatchingEntryInPlaceOfTheWord) {
  for (Qt::Key key : {Qt::Key_Return, Qt::Key_Tab}) {
    const std::string before(editor.Text());
    Type("\tifpdist");
    ASSERT_EQ(ListShown(), (QStringList{"ifpdistg", "ifpdistl"}));
    Press(key);
    EXPECT_FALSE(Rtb().IsListShown());
    EXPECT_EQ(editor.SelLineText(), "\tifpdistg") << key;
    EXPECT_EQ(editor.SelColumn(), 10) << key;
    // One Undo takes back only the completion and keeps the typed part of the word.
    editor.Undo();
    EXPECT_EQ(editor.SelLineText(), "\tifpdist") << key;
    // Restores the text and caret so the second key starts from the same state.
    editor.SetText(before);
    editor.SetSelStart(At("\r\nenda"));
  }
}

TEST_F(CompletionTest, AcceptingTheRestOfAWordReplacesItWithoutALineBreak) {
  Type("\tifpdi");
  ASSERT_EQ(ListShown(), (QStringList{"ifpdistg", "ifpdistl"}));
  Press(Qt::Key_Return);
  EXPECT_EQ(editor.SelLineText(), "\tifpdistg");
  // The next Enter is a line break again, indented as usual.
  Press(Qt::Key_Return);
  // Auto-indent copies the tab, so the new line holds only the tab.
  EXPECT_EQ(editor.SelLineText(), "\t");
}

TEST_F(CompletionTest, EnterAfterAWordThatIsTheChosenEntryBreaksTheLine) {
  Type("\tkillit");
  ASSERT_EQ(ListShown(), QStringList{"killit"});
  Press(Qt::Key_Return);
  EXPECT_FALSE(Rtb().IsListShown());
  EXPECT_EQ(editor.SelLineText(), "\t");
  // The 12 characters are tab, "killit", CR LF, tab, CR LF: the word is kept as typed and an
  // indented line follows.
  EXPECT_EQ(editor.Text().substr(size_t(At("\tkillit")), 12), "\tkillit\r\n\t\r\n");
}

TEST_F(CompletionTest, EachKindOfEntryHasItsPicture) {
  Type("if");
  QListWidget* list = Rtb().findChild<QListWidget*>();
  ASSERT_TRUE(list);
  // The six entries for "if" are four primitives and two script states.
  ASSERT_EQ(list->count(), 6);
  for (int row = 0; row < list->count(); ++row)
    EXPECT_FALSE(list->item(row)->icon().isNull()) << row;
}

TEST_F(CompletionTest, CtrlSpaceListsEverythingForAnEmptyWordAndFiltersAShortOne) {
  Press(Qt::Key_Space, Qt::ControlModifier);
  const QStringList all = ListShown();
  EXPECT_TRUE(all.contains("actor"));
  EXPECT_TRUE(all.contains("ifpwalk"));
  EXPECT_TRUE(all.contains("IFPJUMP"));
  EXPECT_EQ(editor.SelLineText(), "");  // the key types no blank
  Press(Qt::Key_Escape);
  Type("s");
  Press(Qt::Key_Space, Qt::ControlModifier);
  // Ctrl+Space filters even on one letter, though typing alone needs two.
  EXPECT_EQ(ListShown(), (QStringList{"spawn", "state"}));
}

TEST_F(CompletionTest, TheCallTipFollowsTheParameterBeingTyped) {
  const std::string spawn = "spawn tile: text\nSpawns an actor.";
  const std::string sound = "globalsound sound: text volume: number [pitch: text]";
  struct Case {
    const char* typed;
    std::string tip;
    const char* highlighted;
  };
  // The tip opens at the space after a command and highlights the parameter being typed. It closes
  // once more words are typed than there are parameters, as after spawn's second space or after
  // "5".
  const std::vector<Case> cases = {
      {"spawn", "", ""},
      {" ", spawn, "tile: text"},
      {"APLA", spawn, "tile: text"},
      {" ", "", ""},
      {"globalsound ", sound, "sound: text"},
      {"DUKE_JUMP ", sound, "volume: number"},
      {"10 ", sound, "[pitch: text]"},
      {"5 ", "", ""},
  };
  for (const Case& c : cases) {
    // Return starts a fresh line, so spawn's words no longer count toward globalsound.
    if (std::string_view(c.typed) == "globalsound ") Press(Qt::Key_Return);
    Type(c.typed);
    EXPECT_EQ(CallTipShown(), c.tip) << c.typed;
    if (!c.tip.empty()) EXPECT_EQ(Highlighted(), c.highlighted) << c.typed;
  }
  // Backspace moves the highlight back.
  Press(Qt::Key_Backspace);
  Press(Qt::Key_Backspace);
  EXPECT_EQ(Highlighted(), "[pitch: text]");
  Press(Qt::Key_Backspace);
  Press(Qt::Key_Backspace);
  EXPECT_EQ(Highlighted(), "volume: number");
}

TEST_F(CompletionTest, RestingTheMouseOnAPrimitiveShowsItsDescriptionAndVersion) {
  Type("spawn APLAYER");
  struct Case {
    const char* word;
    QString shown;  // "-": no tool tip of its own
  };
  const std::vector<Case> cases = {
      {"spawn", "spawn tile: text\nSpawns an actor.\nVersion: 1.3D"},
      {"killit", "killit"},
      {"APLAYER", "-"},
      {"ifpcomment", "-"},  // in a comment
  };
  for (const Case& c : cases) {
    // The tip is preset to "-", so a word that gets no tool tip of its own leaves "-" showing.
    QToolTip::showText(Rtb().mapToGlobal(QPoint(5, 5)), "-", &Rtb());
    // Simulates the mouse resting two characters into the word.
    emit Rtb().SCN_DWELLSTART(int(At(c.word)) + 2, 5, 5);
    EXPECT_EQ(QToolTip::text(), c.shown) << c.word;
  }
}

}  // namespace
