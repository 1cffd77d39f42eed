// Navigation in the main window: Edit > Go to Definition (F12) jumps to where the name at the
// caret is defined (in the script, its includes, its main script's files or another open
// document, opened as needed) or opens the file of an include line; Edit > Navigate Back
// (Alt+Left) returns to where the last jump started. The editors' context menus offer the same.
#include <QAction>
#include <QMenu>
#include <algorithm>

#include "analysis/CheckFinding.h"
#include "analysis/DefinitionFinder.h"
#include "analysis/IncludeResolver.h"
#include "analysis/NavigationTarget.h"
#include "app/CommandGroups.h"
#include "app/DocumentTabs.h"
#include "app/FrmMain.h"
#include "app/MainCommands.h"
#include "app/MainStatusBar.h"
#include "ui/PathText.h"
#include "editor/CONEditor.h"

namespace {

// Wraps the std::string from Quoted as a QString for status messages.
QString QuotedText(std::string_view word) {
  return QString::fromStdString(Quoted(word));
}

QString NotDefinedMessage(const NavigationTarget& target) {
  // With no kind, the word follows directly: the word foo gives "Nothing defines " and then
  // Quoted("foo"). A kind puts its NameKindWord and a space before the word.
  const std::string kind = target.kind ? std::string(NameKindWord(*target.kind)) + " " : "";
  return QStringLiteral("Nothing defines ") + QString::fromStdString(kind) +
         QuotedText(target.word);
}

}  // namespace

void FrmMain::ConnectNavigationCommands() {
  QMenu* edit = commands_->Menu(QStringLiteral("mnuEdit"));
  edit->addSeparator();
  // Each item gets the Edit menu as its parent and joins the kOpenFileRequired group, the same
  // group Insert Primitive uses.
  auto item = [&](const char* name, const char* caption, const char* shortcut) {
    auto* action = new QAction(QString::fromLatin1(caption), edit);
    action->setObjectName(QString::fromLatin1(name));
    action->setShortcut(QKeySequence(QString::fromLatin1(shortcut)));
    AddToCommandGroup(action, kOpenFileRequired);
    edit->addAction(action);
    return action;
  };
  QAction* definition = item("mnuEditGoToDefinition", "Go to &Definition", "F12");
  QAction* back = item("mnuEditNavigateBack", "Navigate &Back", "Alt+Left");
  connect(definition, &QAction::triggered, this, &FrmMain::GoToDefinition);
  connect(back, &QAction::triggered, this, &FrmMain::NavigateBack);
  // Another definition file knows other words.
  connect(this, &FrmMain::OptionsApplied, this, [this] { finder_.reset(); });
}

void FrmMain::ConnectDocumentNavigation(int slot) {
  CONEditor* editor = Editor(slot);
  // The context menu's request signal leads to the same GoToDefinition as F12.
  editor->AddNavigationItems();
  connect(editor, &CONEditor::GoToDefinitionRequested, this, &FrmMain::GoToDefinition);
  // Edits, reloads and renames only mark the slot. The finder learns of them on the next Finder()
  // call, not at every keystroke.
  const auto stale = [this, slot] { staleDocuments_.insert(slot); };
  connect(editor, &CONEditor::TextChanging, this, stale);
  connect(editor, &CONEditor::TextLoading, this, stale);
  connect(editor, &CONEditor::FilenameChanged, this, stale);
  // A document is indexed as it opens, so that the first lookup reads only what it lacks.
  connect(editor, &CONEditor::FileLoadEnd, this,
          [this, slot] { Finder().Prepare(DocumentPath(slot)); });
}

DefinitionFinder& FrmMain::Finder() {
  // The finder is built only when needed and dropped when options are applied, so the next call
  // rebuilds it with the current Definition().
  if (!finder_) {
    // An open document's text stands for its file, saved or not.
    finder_ = std::make_unique<DefinitionFinder>(
        Definition(), [this](const std::string& path) -> std::optional<std::string> {
          // Paths are compared by ScriptFileKey, so an open document's unsaved text wins over its
          // disk copy; a path with no open document is read from disk.
          const std::string key = ScriptFileKey(path);
          for (const auto& [slot, controls] : slots_)
            if (ScriptFileKey(DocumentPath(slot)) == key)
              return std::string(controls.editor->Text());
          return ReadScriptFromDisk(path);
        });
  }
  // Every call passes the current list of open documents and then reports the stale slots. Slots
  // whose editor is gone are skipped, and the set is emptied.
  std::vector<std::string> documents;
  for (const auto& [slot, controls] : slots_)
    documents.push_back(DocumentPath(slot));
  finder_->SetOpenDocuments(std::move(documents));
  for (int slot : staleDocuments_)
    if (Editor(slot)) finder_->Changed(DocumentPath(slot));
  staleDocuments_.clear();
  return *finder_;
}

std::string FrmMain::DocumentPath(int slot) const {
  const CONEditor* editor = Editor(slot);
  // A document without a filename uses its caption as its path, both here and in the key
  // comparisons.
  return editor->Filename().empty() ? editor->Caption() : editor->Filename();
}

void FrmMain::GoToDefinition() {
  CONEditor* editor = Editor(currentCON_);
  if (!editor) return;
  try {
    // The starting place is captured before any lookup, but it enters the history only when a jump
    // actually happens.
    const NavigationHistory::Place from{currentCON_, editor->SelStart()};
    const std::string path = DocumentPath(currentCON_);
    const NavigationTarget target = NavigationTargetAt(editor->Text(), size_t(from.position));
    // An include line opens its file, and the start is recorded only if LoadCON succeeds; a name
    // that does not resolve only shows a status message.
    if (target.what == NavigationTarget::What::Include) {
      const auto file = Finder().ResolveInclude(path, target.word);
      if (!file)
        FlashStatus(QStringLiteral("Include file %1 not found")
                        .arg(QuotedText(IncludeResolver::CleanName(target.word))));
      else if (LoadCON(PathText(*file)))
        navigationHistory_.Push(from);
      return;
    }
    if (target.what == NavigationTarget::What::Nothing) {
      FlashStatus(QStringLiteral("No name at the caret"));
      return;
    }
    const auto place = Finder().Find(path, target.kind, target.word);
    if (!place) {
      FlashStatus(NotDefinedMessage(target));
      return;
    }
    navigationHistory_.Push(from);
    ShowDefinition(*place);
  } catch (const std::exception& failure) {
    ShowUnexpectedFailure(failure);
  }
}

void FrmMain::ShowDefinition(const DefinitionPlace& place) {
  const std::string key = ScriptFileKey(place.file);
  const auto open = std::find_if(slots_.begin(), slots_.end(), [&](const auto& entry) {
    return ScriptFileKey(DocumentPath(entry.first)) == key;
  });
  if (open == slots_.end()) {
    if (!LoadCON(PathText(place.file))) return;
  } else if (open->first != currentCON_) {
    tabFiles_->Select(QStringLiteral("K%1").arg(open->first));
  }
  CONEditor* editor = Editor(currentCON_);
  const TextSpot& spot = place.definition.spot;
  editor->SetSelLine(spot.line);
  // The column counts from 1 and is added to the start that SetSelLine leaves: column 5 moves the
  // caret four characters on.
  editor->SetSelStart(editor->SelStart() + spot.column - 1);
  editor->SetSelLength(long(spot.length));
  editor->setFocus();
}

void FrmMain::NavigateBack() {
  // The predicate reports whether a slot still has an editor, so Back can tell when a stored place
  // belongs to a closed document.
  const auto place = navigationHistory_.Back([this](int slot) { return Editor(slot) != nullptr; });
  if (!place) return;
  if (place->slot != currentCON_) tabFiles_->Select(QStringLiteral("K%1").arg(place->slot));
  CONEditor* editor = Editor(place->slot);
  // The text may have shrunk since the jump, so the stored position is clamped to the range 0
  // through the text's size.
  editor->SetSelStart(std::clamp(place->position, 0L, long(editor->Text().size())));
  editor->setFocus();
}
