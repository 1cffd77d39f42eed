// The editor font of Options > Editor in the main window: every open document and every style
// of its colouring follow the size, also while documents are made and shown around the change.
#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include "app/FrmFilter.h"
#include "app/MainCommands.h"
#include "app/MainWindowFixture.h"
#include "settings/ui/FrmOptions.h"
#include "ui/ModalWindow.h"
#include "ui/RichEdit.h"

namespace {

// Element formats as the shipped settings write them (all at the shipped editor size, 10),
// except the keywords, two points larger.
const std::pair<const char*, const char*> kElementFormats[] = {
    {"AutoFormat_Actor", "[fontname]=DejaVu Sans Mono, [fontsize]=10, [fontcolor]=2105472"},
    {"AutoFormat_State", "[fontname]=DejaVu Sans Mono, [fontsize]=10, [fontcolor]=3304960"},
    {"AutoFormat_Define", "[fontname]=DejaVu Sans Mono, [fontsize]=10, [fontcolor]=5197615"},
    {"AutoFormat_Include", "[fontname]=DejaVu Sans Mono, [fontsize]=10, [fontbold]=yes"},
    {"AutoFormat_[Keywords]",
     "[fontname]=DejaVu Sans Mono, [fontsize]=12, [fontcolor]=11141120, [fontbold]=yes"},
    {"AutoFormat_[Comments]",
     "[fontname]=DejaVu Sans Mono, [fontsize]=10, [fontcolor]=6324320, [fontitalic]=yes"},
};

class EditorFontTest : public MainWindowFixture {
 protected:
  void SetUp() override {
    MainWindowFixture::SetUp();
    for (const auto& [key, format] : kElementFormats)
      AppSettings().WriteSetting(key, format);
    AppSettings().WriteSetting("EditorFontSize", "10");
    UseShippedLanguage();
  }

  // Options > Editor: the size typed into the size box, then OK.
  void ChooseEditorSize(int size) {
    ASSERT_TRUE(WithModalWindow<FrmOptions>(
        [&] { window->Commands().Item("mnuToolsOptions")->trigger(); },
        [&](FrmOptions& options) {
          options.SelectPage(FrmOptions::Editor);
          options.findChild<QComboBox*>("cboEditorFontSize")->setEditText(QString::number(size));
          options.findChild<QPushButton*>("cmdOK")->click();
        }));
  }

  // Tools > CON Filter: the current document's states into a new document.
  void FilterStates() {
    ASSERT_TRUE(
        WithModalWindow<FrmFilter>([&] { window->Commands().Item("mnuToolsFilter")->trigger(); },
                                   [](FrmFilter& filter) {
                                     auto* tree = filter.findChild<QTreeWidget*>("tvwFilter");
                                     for (QTreeWidgetItemIterator node(tree); *node; ++node)
                                       if ((*node)->text(0) == "State")
                                         (*node)->setCheckState(0, Qt::Checked);
                                     filter.findChild<QPushButton*>("cmdFilter")->click();
                                   }));
  }

  // Draws the window now, the current document's text and margins with it.
  void Draw() const {
    QApplication::processEvents();
    window->repaint();
  }

  RichEdit& Text() const { return *CurrentEditor().findChild<RichEdit*>("rtb"); }
  // The size in points of the style the text has at the first place of this piece.
  int SizeAt(const std::string& piece) const {
    const long at = long(CurrentEditor().Text().find(piece));
    EXPECT_GE(at, 0) << piece;
    const long style = Text().SendScintilla(QsciScintillaBase::SCI_GETSTYLEAT, at);
    return int(Text().SendScintilla(QsciScintillaBase::SCI_STYLEGETSIZE, style));
  }
};

const char* const kGameCon = QM_SHARED_DIR "/testdata/con/duke3d-atomic15/GAME.CON";

// New sizes, filtered documents and tab changes in turn: each new document and each document
// shown again is drawn with the styles of the new size, its margins included.
TEST_F(EditorFontTest, SizeChangesAndFilteredDocumentsAreDrawnRoundAfterRound) {
  ASSERT_TRUE(window->LoadCON(kGameCon));
  ASSERT_TRUE(window->LoadCON(WriteScript("user.con", "define GREEN 1 // green\r\n")));
  Draw();
  const int sizes[] = {13, 9, 16, 11, 14, 8};
  for (int size : sizes) {
    ChooseEditorSize(size);
    Draw();
    ClickTab(0);
    Draw();
    FilterStates();
    Draw();
    EXPECT_EQ(SizeAt("state"), size) << "a filtered document is coloured in the new size";
    for (int tab = 0; tab < window->Tabs().Count(); ++tab) {
      ClickTab(tab);
      Draw();
    }
  }
  EXPECT_EQ(window->Tabs().Count(), 2 + int(std::size(sizes)));
}

// Every element follows the editor's size; the keywords keep their two points more.
TEST_F(EditorFontTest, EveryStyleFollowsTheEditorSize) {
  ASSERT_TRUE(window->LoadCON(
      WriteScript("game.con",
                  "include defs.con\r\ndefine GREEN 1\r\n// a note\r\nstate s\r\n  ifrnd 4\r\n"
                  "    killit\r\nends\r\nactor A 10\r\n  state s\r\nenda\r\n")));
  for (int size : {14, 8, 10}) {
    ChooseEditorSize(size);
    Draw();
    EXPECT_EQ(SizeAt("include"), size + 2);
    EXPECT_EQ(SizeAt("defs.con"), size);
    EXPECT_EQ(SizeAt("GREEN"), size);
    EXPECT_EQ(SizeAt("// a note"), size);
    EXPECT_EQ(SizeAt("s\r\n  ifrnd"), size);
    EXPECT_EQ(SizeAt("ifrnd"), size + 2);
    EXPECT_EQ(SizeAt("killit"), size + 2);
    EXPECT_EQ(SizeAt("A 10"), size);
  }
}

}  // namespace
