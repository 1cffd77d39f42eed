// The tree and the blocks follow every edit made in the main window, as a modder makes them:
// after the clean-up that follows a pause, the blocks are those of a fresh parse of the text
// and the tree shows exactly them, under their names, in text order.
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QTreeWidget>
#include <random>

#include "analysis/CParser.h"
#include "analysis/ParserComparison.h"
#include "app/DocumentPicture.h"
#include "app/MainWindowFixture.h"
#include "core/LineBreaks.h"
#include "definition/BinaryFile.h"
#include "outline/CONTree.h"
#include "ui/Cp1252.h"
#include "ui/RichEdit.h"

namespace {

// The main window over the shipped language, with dynamic parsing and colouring on.
class FollowsEditsTest : public MainWindowFixture {
 protected:
  void SetUp() override {
    MainWindowFixture::SetUp();
    UseShippedLanguage();
  }

  void Open(const std::string& name, const std::string& text) {
    ASSERT_TRUE(window->LoadCON(WriteScript(name, text)));
  }
  RichEdit& Text() const { return *CurrentEditor().findChild<RichEdit*>(QStringLiteral("rtb")); }
  CONTree& Tree() const { return *window->Tree(window->CurrentCON()); }
  // Keys as typed; a character beyond ASCII comes as the keyboard layout sends it.
  void Type(const std::string& keys) {
    for (const QChar character : FromCp1252(keys)) {
      if (character.unicode() < 0x80) {
        QTest::keyClicks(&Text(), QString(character));
        continue;
      }
      QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(character));
      QApplication::sendEvent(&Text(), &press);
    }
  }

  // Waits for the clean-up that follows a pause in the typing.
  void Pause() {
    for (int waited = 0; waited < 3000 && CurrentEditor().Parser().NeedsCleanUp(); waited += 20)
      QTest::qWait(20);
    ASSERT_FALSE(CurrentEditor().Parser().NeedsCleanUp());
  }

  // The names the tree shows under a folder, in order.
  std::vector<std::string> Names(const QString& folder) const {
    std::vector<std::string> names;
    for (QTreeWidgetItemIterator node(Tree().View()); *node; ++node)
      if ((*node)->parent() && (*node)->parent()->text(0) == folder &&
          CONTree::NodeKey(*node).startsWith('b'))
        names.push_back(ToCp1252((*node)->text(0)));
    return names;
  }

  // The blocks are a fresh parse's, and the tree shows each of them once, under its category
  // and its name, in text order within its folder.
  void ExpectTheTextsBlocksInTheTree(const std::string& step) {
    EXPECT_EQ(DifferenceFromAFreshParse(CurrentEditor(), Tree()), "") << step;
  }
};

// The scenes that left stale entries behind: a definition typed key by key on the last line,
// then a whole actor at the end.
TEST_F(FollowsEditsTest, TypedDefinitionAndActorAtTheEndShowOnceUnderTheirNames) {
  const std::string game =
      ReadWholeFile(std::string(QM_SHARED_DIR) + "/testdata/con/duke3d-atomic15/GAME.CON");
  Open("GAME.CON", game);
  const auto defines = Names("Definitions").size();
  CurrentEditor().SetSelStart(Text().Length());
  Type("\rdefine DUPX 1");
  Pause();
  std::vector<std::string> definitions = Names("Definitions");
  ASSERT_EQ(definitions.size(), defines + 1);
  EXPECT_EQ(definitions.back(), "DUPX");
  Type("\ractor TESTACTOR 10\r  killit\renda\r");
  Pause();
  EXPECT_EQ(Names("Actors").back(), "TESTACTOR");
  EXPECT_EQ(Names("Definitions"), definitions);
  ExpectTheTextsBlocksInTheTree("typing at the end");
}

// Random edits of the kinds a user makes, each run of them followed by the pause's clean-up.
class RandomEditsTest : public FollowsEditsTest,
                        public ::testing::WithParamInterface<const char*> {};

TEST_P(RandomEditsTest, BlocksAndTreeFollowLikeAFreshParse) {
  const std::string name = GetParam();
  std::string script;
  if (name.find('/') != std::string::npos) {
    script = WithCrLf(ReadWholeFile(std::string(QM_SHARED_DIR) + "/testdata/con/" + name));
  } else {
    // Small scripts: equal first lines, one-line blocks, a block without its end marker.
    for (int copy = 0; copy < 3; ++copy)
      script +=
          "actor A 1\r\n  ifrnd 4 state s\r\nenda\r\ndefine X 1\r\nonevent EVENT_GAME\r\n"
          "  { }\r\nendevent\r\nstate s\r\n  endswitch\r\nends\r\n";
    script += "useractor enemy LIZTROOP 30\r\n";
  }
  Open("random.con", script);
  const std::vector<std::string> pieces = {"a",
                                           " ",
                                           "\r",
                                           "enda",
                                           "ends",
                                           "/*",
                                           "*/",
                                           "//",
                                           "{",
                                           "}",
                                           "actor ",
                                           "state ",
                                           "define ",
                                           "definequote 1 a//b",
                                           "useractor enemy X",
                                           "endevent",
                                           "onevent EVENT_GAME\r",
                                           "\xE5"};
  std::mt19937 random(7);
  auto below = [&](int bound) { return std::uniform_int_distribution<int>(0, bound - 1)(random); };
  CONEditor& editor = CurrentEditor();
  for (int run = 0; run < 25; ++run) {
    for (int action = 0; action < 6; ++action) {
      const long length = Text().Length();
      switch (below(9)) {
        case 0:
          editor.SetSelStart(below(int(length) + 1));
          break;
        case 1:
          QTest::keyClick(&Text(), Qt::Key_Backspace);
          break;
        case 2:
          QTest::keyClick(&Text(), Qt::Key_Delete);
          break;
        case 3:
          editor.SetSelStart(below(int(length) + 1));
          editor.SetSelLength(below(40));
          editor.Cut();
          break;
        case 4:
          QApplication::clipboard()->setText(FromCp1252(pieces[below(int(pieces.size()))]));
          editor.Paste();
          break;
        case 5:
          editor.Undo();
          break;
        case 6:
          editor.Redo();
          break;
        default:
          Type(pieces[below(int(pieces.size()))]);
          break;
      }
    }
    // Now and then the pause's own clean-up; else the same clean-up at once, as a command does.
    if (run % 5 == 0)
      Pause();
    else
      editor.CleanUpBlocks();
    ExpectTheTextsBlocksInTheTree("run " + std::to_string(run));
  }
}

INSTANTIATE_TEST_SUITE_P(Scripts, RandomEditsTest,
                         ::testing::Values("small", "duke3d-atomic15/GAME.CON",
                                           "duke3d-rebalance/user.con", "eduke32-zombies/GAME.CON"),
                         [](const auto& info) {
                           std::string name = info.param;
                           std::replace_if(
                               name.begin(), name.end(), [](char c) { return !std::isalnum(c); },
                               '_');
                           return name;
                         });

}  // namespace
