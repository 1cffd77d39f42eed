// A monkey at the main window: a seeded random stream of what a modder does (typing, keys,
// caret moves and selections, the clipboard, undo and redo, the commands of the menus and
// toolbars, the tree, the tabs, opening, saving and closing scripts), with every dialog
// answered at random. After each save the file holds the editor's text; after each pause the
// blocks and the tree are those of a fresh parse; typed text arrives as typed.
//
// QM_MONKEY_ACTIONS=N runs N actions (3,000 by default), QM_MONKEY_SEED=S another stream. A
// fault names the seed and the action, with the actions before it.
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <algorithm>
#include <array>
#include <deque>
#include <functional>
#include <iostream>
#include <map>
#include <random>
#include <tuple>

#include "analysis/CParser.h"
#include "app/DocumentPicture.h"
#include "app/MainCommands.h"
#include "app/MainWindowFixture.h"
#include "definition/BinaryFile.h"
#include "insertion/CONPrimitive.h"
#include "insertion/FrmBuilder.h"
#include "insertion/FrmPrimitive.h"
#include "insertion/FrmStructure.h"
#include "outline/CONBookmarks.h"
#include "outline/FrmAddBookmark.h"
#include "ui/RichEdit.h"

namespace {

long EnvironmentNumber(const char* name, long fallback) {
  const QByteArray value = qgetenv(name);
  bool isNumber = false;
  const long number = value.toLong(&isNumber);
  return isNumber ? number : fallback;
}

// Bytes as C would write them, for messages.
std::string Escaped(std::string_view bytes) {
  std::string shown;
  for (const unsigned char c : bytes) {
    if (c == '\r')
      shown += "\\r";
    else if (c == '\n')
      shown += "\\n";
    else if (c < 0x20 || c >= 0x7F)
      shown += QStringLiteral("\\x%1").arg(c, 2, 16, QLatin1Char('0')).toStdString();
    else
      shown += char(c);
  }
  return shown;
}

// What the keyboard sends, and the bytes a Windows-1252 document holds for it (none: the
// piece cannot be typed there). UTF-8 documents hold the UTF-8 bytes.
struct Piece {
  QString keys;
  std::optional<std::string> windows1252;
};

const std::vector<Piece>& Pieces() {
  static const std::vector<Piece> pieces = {
      {"a", "a"},
      {" ", " "},
      {"\r", "\r\n"},
      {"{", "{"},
      {"}", "}"},
      {"/*", "/*"},
      {"*/", "*/"},
      {"//", "//"},
      {"enda", "enda"},
      {"ends", "ends"},
      {"endevent", "endevent"},
      {"actor ", "actor "},
      {"state ", "state "},
      {"define X 1", "define X 1"},
      {"useractor enemy LIZTROOP 30\r", "useractor enemy LIZTROOP 30\r\n"},
      {"onevent EVENT_GAME\r  { }\rendevent\r", "onevent EVENT_GAME\r\n  { }\r\nendevent\r\n"},
      {"definequote 1 a//b /* c", "definequote 1 a//b /* c"},
      {QString::fromUtf8("caf\u00e9 \u00e5"), std::string("caf\xE9 \xE5")},
      {QString::fromUtf8("\u20ac \u201cq\u201d \u2013"), std::string("\x80 \x93q\x94 \x96")},
      {QString::fromUtf8("\u0142\u65e5\u672c"), std::nullopt},
  };
  return pieces;
}

// The bytes a file of this text holds after a save: the text without its trailing line
// breaks, then one line break, in the document's style.
std::string SavedBytes(std::string text, bool lfBreaks) {
  while (!text.empty() && (text.back() == '\r' || text.back() == '\n'))
    text.pop_back();
  text += "\r\n";
  if (!lfBreaks) return text;
  std::string withLf;
  for (size_t i = 0; i < text.size(); ++i)
    if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) withLf += text[i];
  return withLf;
}

// What the monkey knows of a document from the file it came from, not from the program.
struct Known {
  bool lfBreaks = false;
  bool utf8 = false;
};

Known KnownFromBytes(const std::string& bytes) {
  Known known;
  known.lfBreaks = bytes.find('\n') != std::string::npos && bytes.find("\r\n") == std::string::npos;
  const bool high = std::any_of(bytes.begin(), bytes.end(), [](char c) { return c & 0x80; });
  known.utf8 = high && QString::fromUtf8(bytes.data(), qsizetype(bytes.size())).toUtf8() ==
                           QByteArray(bytes.data(), qsizetype(bytes.size()));
  return known;
}

class MonkeyTest : public MainWindowFixture {
 protected:
  void SetUp() override {
    MainWindowFixture::SetUp();
    UseShippedLanguage();
    AppSettings().WriteSetting("Code_EnableBackgroundParsing", "no");
    CopyScripts();
    dialogs.ChooseAnswers([this](const ScriptedDialogs::Shown& shown) { return Answer(shown); });
    dialogs.ChooseFiles([this](const Dialogs::FileRequest& request) { return File(request); });
  }

  // The window goes before what the monkey knows of its documents.
  void TearDown() override { window.reset(); }

  // The shared scripts, and one in Windows-1252 with its typographic quotes.
  void CopyScripts() {
    QDir().mkpath(QPath("scripts"));
    QDir().mkpath(QPath("saved"));
    for (const char* name :
         {"duke3d-atomic15/GAME.CON", "duke3d-atomic15/USER.CON", "duke3d-atomic15/DEFS.CON",
          "duke3d-rebalance/game.con", "duke3d-rebalance/user.con", "eduke32-zombies/GAME.CON",
          "eduke32-zombies/USER.CON"}) {
      std::string copy = "scripts/" + std::string(name);
      std::replace(copy.begin() + 8, copy.end(), '/', '_');
      scripts.push_back(
          WriteScript(copy, ReadWholeFile(std::string(QM_SHARED_DIR) + "/testdata/con/" + name)));
    }
    scripts.push_back(WriteScript("scripts/windows-1252.con",
                                  "// \x93quoted\x94 caf\xE9\r\nactor A 1\r\n  ifrnd 4 state s\r\n"
                                  "enda\r\nstate s\r\n  killit\r\nends\r\n"));
  }

  int Below(int bound) { return std::uniform_int_distribution<int>(0, bound - 1)(random); }
  bool OneIn(int chances) { return Below(chances) == 0; }

  // --- What the monkey sees

  std::vector<std::pair<CONEditor*, CONTree*>> Documents() const {
    std::vector<std::pair<CONEditor*, CONTree*>> documents;
    for (CONEditor* editor : window->findChildren<CONEditor*>()) {
      const int slot = editor->objectName().mid(QStringLiteral("ceCONs").size()).toInt();
      documents.push_back({editor, window->Tree(slot)});
    }
    return documents;
  }
  CONEditor* Current() const {
    return window->Tabs().Count() > 0 ? window->Editor(window->CurrentCON()) : nullptr;
  }
  static RichEdit& TextOf(CONEditor& editor) {
    return *editor.findChild<RichEdit*>(QStringLiteral("rtb"));
  }

  void Fault(const std::string& what) {
    std::string recent;
    for (const std::string& action : history)
      recent += "  " + action + "\n";
    ADD_FAILURE() << "seed " << seed << ", action " << actionNumber << ": " << what
                  << "\nthe last actions:\n"
                  << recent;
  }

  // --- Dialogs

  Dialogs::Answer Answer(const ScriptedDialogs::Shown& shown) {
    using A = Dialogs::Answer;
    if (shown.icon == Dialogs::Icon::Critical) Fault("failure shown: " + shown.text.toStdString());
    lastAnswer = [&] {
      switch (shown.buttons) {
        case Dialogs::Buttons::Ok:
          return A::Ok;
        case Dialogs::Buttons::OkCancel:
          return OneIn(2) ? A::Ok : A::Cancel;
        case Dialogs::Buttons::YesNo:
          return OneIn(2) ? A::Yes : A::No;
        case Dialogs::Buttons::YesNoCancel:
          return std::array{A::Yes, A::No, A::Cancel}[Below(3)];
        case Dialogs::Buttons::RetryCancel:
          return A::Cancel;
        case Dialogs::Buttons::AbortRetryIgnore:
          return A::Abort;
      }
      return A::Cancel;
    }();
    history.back() += " (answered " + std::to_string(int(lastAnswer)) + ": " +
                      Escaped(shown.text.left(40).toStdString()) + ")";
    return lastAnswer;
  }

  // Opening picks a script or a saved file; saving picks a new file; either may cancel.
  std::optional<QString> File(const Dialogs::FileRequest& request) {
    lastFile.reset();
    if (OneIn(8)) return std::nullopt;
    if (request.fileMustExist) {
      if (!saved.empty() && OneIn(3)) return lastFile = saved[Below(int(saved.size()))];
      return lastFile = scripts[Below(int(scripts.size()))];
    }
    return lastFile = QPath("saved/" + std::to_string(++savedCount) + ".con");
  }

  // --- Checks

  // The file of a document saved just now holds its text in its style.
  void ExpectSaved(const QString& path, const std::string& text, const Known& known) {
    if (!QFile::exists(path)) return Fault("no file saved at " + path.toStdString());
    const std::string bytes = ReadWholeFile(path.toStdString());
    const std::string expected = SavedBytes(text, known.lfBreaks);
    if (bytes != expected) {
      const size_t at =
          size_t(std::mismatch(bytes.begin(), bytes.end(), expected.begin(), expected.end()).first -
                 bytes.begin());
      Fault("the saved file " + path.toStdString() + " (" + std::to_string(bytes.size()) +
            " bytes, " + (known.lfBreaks ? "LF" : "CR LF") +
            ") differs from the document's text (" + std::to_string(expected.size()) +
            " bytes) from byte " + std::to_string(at) + ": \"" + Escaped(bytes.substr(at, 20)) +
            "\" instead of \"" + Escaped(expected.substr(at, 20)) + "\"");
    }
    if (std::find(saved.begin(), saved.end(), path) == saved.end()) saved.push_back(path);
    ++savesChecked;
  }

  // Documents the program has not seen the monkey learn of get their style from their file.
  void LearnNewDocuments() {
    for (const auto& [editor, tree] : Documents()) {
      if (knowns.count(editor)) continue;
      knowns[editor] =
          editor->Filename().empty() ? Known{} : KnownFromBytes(ReadWholeFile(editor->Filename()));
      QObject::connect(editor, &QObject::destroyed, [this, editor] { knowns.erase(editor); });
    }
  }

  void PauseAndCompare() {
    for (int waited = 0; waited < 5000; waited += 20) {
      const auto documents = Documents();
      if (std::none_of(documents.begin(), documents.end(),
                       [](const auto& d) { return d.first->Parser().NeedsCleanUp(); }))
        break;
      QTest::qWait(20);
    }
    for (const auto& [editor, tree] : Documents()) {
      if (editor->Parser().NeedsCleanUp()) Fault("no clean-up after a pause");
      const std::string difference = DifferenceFromAFreshParse(*editor, *tree);
      ++picturesCompared;
      if (!difference.empty()) Fault(editor->Caption() + ": " + difference);
    }
  }

  // --- Actions

  // A piece the document can hold: a Windows-1252 one holds no character beyond that set.
  const Piece& PieceFor(CONEditor& editor) {
    const Piece* piece = &Pieces()[Below(int(Pieces().size()))];
    while (!knowns[&editor].utf8 && !piece->windows1252)
      piece = &Pieces()[Below(int(Pieces().size()))];
    return *piece;
  }

  // The piece, typed or pasted at `start`, stands there in the document's bytes.
  void ExpectArrived(CONEditor& editor, const Piece& piece, long start, const char* how) {
    std::string expected;
    if (!knowns[&editor].utf8) {
      expected = *piece.windows1252;
    } else {
      expected = piece.keys.toStdString();
      for (size_t at = expected.find('\r'); at != std::string::npos;
           at = expected.find('\r', at + 2))
        expected.insert(at + 1, "\n");
    }
    ++piecesArrived;
    const std::string_view arrived = editor.Text().substr(size_t(start), expected.size());
    if (arrived != expected)
      Fault(std::string(how) + " \"" + Escaped(expected) + "\" arrived as \"" + Escaped(arrived) +
            "\"");
  }

  void TypePiece(CONEditor& editor) {
    const Piece& piece = PieceFor(editor);
    history.back() += " " + piece.keys.toStdString();
    // A completion list still shown would take the piece's Enter: closed first, as by a user
    // who types on.
    if (TextOf(editor).IsListShown()) QTest::keyClick(&TextOf(editor), Qt::Key_Escape);
    const long start = editor.SelStart();
    for (const QChar character : piece.keys) {
      if (character.unicode() < 0x80) {
        QTest::keyClicks(&TextOf(editor), QString(character));
        continue;
      }
      QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(character));
      QApplication::sendEvent(&TextOf(editor), &press);
    }
    ExpectArrived(editor, piece, start, "typed");
  }

  void PressKey(CONEditor& editor) {
    static const std::vector<std::pair<int, Qt::KeyboardModifiers>> keys = {
        {Qt::Key_Return, {}},
        {Qt::Key_Backspace, {}},
        {Qt::Key_Delete, {}},
        {Qt::Key_Tab, {}},
        {Qt::Key_Tab, Qt::ShiftModifier},
        {Qt::Key_Left, {}},
        {Qt::Key_Right, {}},
        {Qt::Key_Up, {}},
        {Qt::Key_Down, {}},
        {Qt::Key_Home, {}},
        {Qt::Key_End, {}},
        {Qt::Key_PageDown, {}},
        {Qt::Key_PageUp, {}},
        {Qt::Key_End, Qt::ControlModifier},
        {Qt::Key_Home, Qt::ControlModifier},
        {Qt::Key_Left, Qt::ShiftModifier},
        {Qt::Key_Right, Qt::ShiftModifier},
        {Qt::Key_Down, Qt::ShiftModifier},
        {Qt::Key_Up, Qt::ShiftModifier},
        {Qt::Key_End, Qt::ShiftModifier},
        {Qt::Key_Right, Qt::ControlModifier | Qt::ShiftModifier},
        {Qt::Key_Backspace, Qt::ControlModifier},
        {Qt::Key_Delete, Qt::ControlModifier},
        {Qt::Key_Z, Qt::ControlModifier},
        {Qt::Key_Y, Qt::ControlModifier},
        {Qt::Key_X, Qt::ControlModifier},
        {Qt::Key_C, Qt::ControlModifier},
        {Qt::Key_V, Qt::ControlModifier},
        {Qt::Key_A, Qt::ControlModifier},
        {Qt::Key_L, Qt::ControlModifier},  // Scintilla's line commands
        {Qt::Key_T, Qt::ControlModifier},
        {Qt::Key_D, Qt::ControlModifier},
        {Qt::Key_Space, Qt::ControlModifier},  // the completion list
    };
    const auto& [key, modifiers] = keys[Below(int(keys.size()))];
    history.back() += " " + QKeySequence(key | modifiers).toString().toStdString();
    QTest::keyClick(&TextOf(editor), Qt::Key(key), modifiers);
  }

  void MoveOrSelect(CONEditor& editor) {
    const long length = long(editor.Text().size());
    editor.SetSelStart(Below(int(length) + 1));
    if (OneIn(2)) editor.SetSelLength(Below(200));
    history.back() +=
        " at " + std::to_string(editor.SelStart()) + "+" + std::to_string(editor.SelLength());
  }

  void ClickText(CONEditor& editor) {
    QWidget* viewport = TextOf(editor).viewport();
    const QPoint at(Below(std::max(1, viewport->width())), Below(std::max(1, viewport->height())));
    if (OneIn(3))
      QTest::mouseDClick(viewport, Qt::LeftButton, {}, at);
    else
      QTest::mouseClick(viewport, Qt::LeftButton, OneIn(4) ? Qt::ShiftModifier : Qt::NoModifier,
                        at);
  }

  // Text copied in another program, with CR LF, CR or LF breaks.
  void PasteFromOutside(CONEditor& editor) {
    const Piece& piece = PieceFor(editor);
    QString text = piece.keys;
    if (OneIn(2)) text.replace('\r', OneIn(2) ? "\n" : "\r\n");
    QApplication::clipboard()->setText(text);
    history.back() += " " + Escaped(text.toStdString());
    const long start = editor.SelStart();
    editor.SelPaste();
    ExpectArrived(editor, piece, start, "pasted");
  }

  // A command of the menus or toolbars, as a click gives it (disabled ones do nothing).
  void Command() {
    static const std::vector<const char*> items = {
        "mnuEditUndo",
        "mnuEditRedo",
        "mnuEditCut",
        "mnuEditCopy",
        "mnuEditPaste",
        "mnuEditClear",
        "mnuEditSelectAll",
        "mnuEditSelectLine",
        "mnuViewMainToolbar",
        "mnuViewCodeToolbar",
        "mnuViewStatusBar",
        "mnuViewAutoFormattingEnable",
        "mnuViewAutoFormattingReFormatCode",
        "mnuViewAutoFormattingClear",
        "mnuEditAdvancedToUpper",
        "mnuEditAdvancedToLower",
        "mnuEditAdvancedComment",
        "mnuEditAdvancedUncomment",
        "mnuEditAdvancedIndent",
        "mnuEditAdvancedOutdent",
        "mnuEditFindNext",
        "mnuInsertDateTime",
        "mnuInsertCommentHeader",
        "mnuInsertFromFile",
        "mnuToolsBulkIndenter",
        "mnuToolsCheckScript",
        "mnuToolsNextFinding",
        "mnuToolsPreviousFinding",
        // Navigation: to a definition (maybe in an include it opens) and back.
        "mnuEditGoToDefinition",
        "mnuEditNavigateBack",
        "mnuToolsDefinitionEditor",
        "mnuInsertPrimitive",
        "mnuInsertStructure",
        // Folding
        "mnuViewFold",
        "mnuViewUnfold",
        "mnuViewToggleFold",
        "mnuViewFoldAll",
        "mnuViewUnfoldAll",
    };
    static const std::vector<const char*> buttons = {
        "Cut",     "Copy",      "Paste",           "Undo",           "Redo", "Indent", "Outdent",
        "Comment", "Uncomment", "InsertPrimitive", "InsertStructure"};
    MainCommands& commands = window->Commands();
    if (OneIn(3)) {
      const char* button = buttons[Below(int(buttons.size()))];
      history.back() += std::string(" button ") + button;
      if (std::string(button) == "InsertStructure") AnswerStructureWindow();
      commands.Button(QLatin1String(button))->trigger();
    } else {
      const char* item = items[Below(int(items.size()))];
      history.back() += std::string(" ") + item;
      if (std::string(item) == "mnuInsertStructure") AnswerStructureWindow();
      // The script check and navigation add their items to the menus themselves.
      QAction* action = commands.Item(QLatin1String(item));
      if (!action) action = window->findChild<QAction*>(QLatin1String(item));
      action->trigger();
    }
    AnswerPrimitiveWindow();
  }

  // The Insert Primitive window a command opened: a random node chosen, then Insert (which
  // does nothing on a category) or Cancel.
  void AnswerPrimitiveWindow() {
    FrmPrimitive* form = window->PrimitiveWindow();
    if (!form || !form->isVisible()) return;
    auto* tree = form->findChild<QTreeWidget*>(QStringLiteral("tvwPrimitives"));
    std::vector<QTreeWidgetItem*> nodes;
    for (QTreeWidgetItemIterator node(tree); *node; ++node)
      nodes.push_back(*node);
    if (nodes.empty()) return;
    tree->setCurrentItem(nodes[Below(int(nodes.size()))]);
    UseValueBuilder(*form);
    const bool insert = OneIn(2);
    history.back() +=
        (insert ? " insert " : " cancel ") + tree->currentItem()->text(0).toStdString();
    form->findChild<QPushButton*>(insert ? QStringLiteral("cmdInsert")
                                         : QStringLiteral("cmdCancel"))
        ->click();
  }

  // Now and then a value built first: a "..." of the panel, the builder closed with OK or
  // Cancel (a builder number without page warns instead, and that message is answered).
  void UseValueBuilder(FrmPrimitive& form) {
    const auto buttons = form.Panel().findChildren<QPushButton*>(QStringLiteral("cmdParam"));
    if (buttons.isEmpty() || !OneIn(3)) return;
    const bool ok = OneIn(2);
    history.back() += ok ? " build ok" : " build cancel";
    QTimer::singleShot(0, [ok] {
      if (auto* builder = qobject_cast<FrmBuilder*>(QApplication::activeModalWidget()))
        builder->findChild<QPushButton*>(ok ? QStringLiteral("cmdOK") : QStringLiteral("cmdCancel"))
            ->click();
    });
    buttons[Below(int(buttons.size()))]->click();
  }

  // The Insert Structure window a command may open (it waits modally): a value typed maybe,
  // then Save or Cancel.
  void AnswerStructureWindow() {
    QTimer::singleShot(0, [this] {
      auto* form = qobject_cast<FrmStructure*>(QApplication::activeModalWidget());
      if (!form) return;
      const bool save = OneIn(2);
      if (auto* value = form->Panel().findChild<QLineEdit*>(QStringLiteral("txtParam"));
          value && OneIn(2)) {
        value->selectAll();
        QTest::keyClicks(value, "MONKEY");
      }
      history.back() += save ? " save" : " cancel";
      form->findChild<QPushButton*>(save ? QStringLiteral("cmdSave") : QStringLiteral("cmdCancel"))
          ->click();
    });
  }

  // The caret's position bookmarked from the menu or the toolbar (the window answered with Add
  // or Cancel), or a bookmark chosen from its list: the caret goes there, or to the end of the
  // text for a bookmark stored past it (its file was closed without saving a longer text).
  void UseBookmarks(CONEditor& editor) {
    CONBookmarks& list = *window->Bookmarks(window->CurrentCON());
    if (list.Positions().empty() || OneIn(2)) {
      const bool add = OneIn(2);
      history.back() += add ? " add" : " cancel";
      QTimer::singleShot(0, [add] {
        if (auto* form = qobject_cast<FrmAddBookmark*>(QApplication::activeModalWidget()))
          add ? form->AddButton()->click() : form->reject();
      });
      MainCommands& commands = window->Commands();
      (OneIn(2) ? commands.Item("mnuEditAddBookmark") : commands.Button("Bookmark"))->trigger();
      return;
    }
    QTreeWidget* view = list.List();
    QTreeWidgetItem* row = view->topLevelItem(Below(view->topLevelItemCount()));
    history.back() += " goto " + row->text(0).toStdString();
    view->setCurrentItem(row);
    list.ItemMenu()->findChild<QAction*>(QStringLiteral("mnuItemGoto"))->trigger();
    const long expected = std::min(list.RowPosition(row), long(editor.Text().size()));
    if (editor.SelStart() != expected)
      Fault("the caret went to " + std::to_string(editor.SelStart()) + ", not to " +
            std::to_string(expected));
  }

  void UseTree() {
    CONTree& tree = *window->Tree(window->CurrentCON());
    std::vector<QTreeWidgetItem*> blocks;
    for (QTreeWidgetItemIterator node(tree.View()); *node; ++node)
      if (CONTree::NodeKey(*node).startsWith('b')) blocks.push_back(*node);
    if (blocks.empty()) return;
    QTreeWidgetItem* node = blocks[Below(int(blocks.size()))];
    history.back() +=
        " " + CONTree::NodeKey(node).toStdString() + " " + node->text(0).toStdString();
    if (OneIn(4)) {
      tree.View()->setCurrentItem(node);
      history.back() += " remove";
      tree.BlockMenu()->findChild<QAction*>(QStringLiteral("mnuBlockRemove"))->trigger();
      return;
    }
    ClickNode(CONTree::NodeKey(node));
  }

  // Opening, saving and closing, each checked against the files.
  void FileCommand() {
    CONEditor* current = Current();
    const std::string textBefore = current ? std::string(current->Text()) : std::string();
    const bool dirtyBefore = current && current->IsDirty();
    const std::string fileBefore = current ? current->Filename() : std::string();
    const Known known = current ? knowns[current] : Known{};
    std::map<CONEditor*, std::pair<bool, std::string>> before;  // dirty, file
    for (const auto& [editor, tree] : Documents())
      before[editor] = {editor->IsDirty(), editor->Filename()};
    lastFile.reset();
    lastAnswer = Dialogs::Answer::Cancel;

    static const std::vector<const char*> items = {
        "mnuFileNew",        "mnuFileOpen",    "mnuFileSave",  "mnuFileSaveAs",
        "mnuFileSaveCopyAs", "mnuFileSaveAll", "mnuFileClose", "mnuFileCloseAll",
    };
    const std::string item = OneIn(10) ? "recent" : items[Below(int(items.size()))];
    history.back() += " " + item;
    if (item == "recent") {
      const QList<QAction*> entries = window->Commands().RecentEntries();
      QAction* entry = entries.isEmpty() ? nullptr : entries[Below(int(entries.size()))];
      if (entry && entry->isVisible()) entry->trigger();
    } else {
      window->Commands().Item(QString::fromStdString(item))->trigger();
    }
    LearnNewDocuments();

    if (item == "mnuFileSaveCopyAs" && current && lastFile)
      ExpectSaved(*lastFile, textBefore, known);
    // Saved documents hold their text; a document closed after "Yes" was saved first.
    const bool saving =
        item == "mnuFileSave" || item == "mnuFileSaveAs" || item == "mnuFileSaveAll";
    for (const auto& [editor, tree] : Documents()) {
      const bool targeted = item == "mnuFileSaveAll" || editor == current;
      const auto& [wasDirty, file] = before[editor];
      const bool written =
          wasDirty || editor->Filename() != file;  // a cancelled Save As writes nothing
      if (saving && targeted && written && !editor->IsDirty() && !editor->Filename().empty())
        ExpectSaved(QString::fromStdString(editor->Filename()), std::string(editor->Text()),
                    knowns[editor]);
    }
    const auto after = Documents();
    const bool closedCurrent =
        current &&
        std::none_of(after.begin(), after.end(), [&](const auto& d) { return d.first == current; });
    if (item == "mnuFileClose" && closedCurrent && dirtyBefore &&
        lastAnswer == Dialogs::Answer::Yes) {
      const QString path =
          fileBefore.empty() ? lastFile.value_or(QString()) : QString::fromStdString(fileBefore);
      if (path.isEmpty())
        Fault("a document closed after \"Yes\" without a file");
      else
        ExpectSaved(path, textBefore, known);
    }
  }

  void Act() {
    CONEditor* editor = Current();
    // Each kind of action with its share of a hundred; without a document only the files'.
    const std::vector<std::tuple<int, const char*, std::function<void()>>> kinds = {
        {33, "type", [&] { TypePiece(*editor); }},
        {15, "key", [&] { PressKey(*editor); }},
        {8, "move", [&] { MoveOrSelect(*editor); }},
        {4, "click", [&] { ClickText(*editor); }},
        {5, "paste", [&] { PasteFromOutside(*editor); }},
        {10, "command", [&] { Command(); }},
        {5, "tree", [&] { UseTree(); }},
        {2, "bookmark", [&] { UseBookmarks(*editor); }},
        {3, "tab", [&] { ClickTab(Below(window->Tabs().Count())); }},
        {5, "pause", [&] { PauseAndCompare(); }},
        {10, "file", [&] { FileCommand(); }},
    };
    int choice = editor ? Below(100) : 90 + Below(10);
    for (const auto& [share, name, run] : kinds) {
      if ((choice -= share) >= 0) continue;
      history.back() += name;
      run();
      break;
    }
    QCoreApplication::processEvents();
  }

  long savesChecked = 0;
  long picturesCompared = 0;
  long piecesArrived = 0;
  std::vector<QString> scripts;
  std::vector<QString> saved;
  int savedCount = 0;
  std::map<CONEditor*, Known> knowns;
  uint32_t seed = uint32_t(EnvironmentNumber("QM_MONKEY_SEED", 20261216));
  std::mt19937 random{seed};
  long actionNumber = 0;
  std::deque<std::string> history;
  std::optional<QString> lastFile;
  Dialogs::Answer lastAnswer = Dialogs::Answer::Cancel;
};

TEST_F(MonkeyTest, ThousandsOfRandomActionsLoseNothing) {
  const long actions = EnvironmentNumber("QM_MONKEY_ACTIONS", 3000);
  ASSERT_TRUE(window->LoadCON(scripts[0]));
  LearnNewDocuments();
  for (actionNumber = 1; actionNumber <= actions; ++actionNumber) {
    history.push_back(std::to_string(actionNumber) + " ");
    if (history.size() > 30) history.pop_front();
    Act();
    if (::testing::Test::HasFailure()) return;
  }
  PauseAndCompare();
  std::cout << "monkey, seed " << seed << ": " << actions << " actions, " << piecesArrived
            << " typed or pasted pieces arrived as they were, " << savesChecked
            << " saved files checked, " << picturesCompared
            << " blocks and trees compared after pauses\n";
}

}  // namespace
