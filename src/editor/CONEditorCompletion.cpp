// Completion and call tips while typing: after two characters of a word (or on Ctrl+Space) a
// list of the definition's primitives and of the script's own names, with a picture for each
// kind; after a primitive and a blank a tip with its parameters, the one being typed
// highlighted. Neither shows inside a comment. The script's names are those of the last check
// (its includes' names too), which runs once the user pauses, so a keystroke never reads the
// whole text.
#include <QImage>
#include <algorithm>

#include "analysis/CParser.h"
#include "analysis/CaretContext.h"
#include "analysis/CompletionList.h"
#include "analysis/PrimitiveSignature.h"
#include "analysis/ScriptChecker.h"
#include "editor/CONEditor.h"
#include "editor/ControlText.h"
#include "ui/Cp1252.h"
#include "ui/Icons.h"
#include "ui/RichEdit.h"
#include "ui/TextEncoding.h"

namespace {

// Typed characters of a word before the list shows by itself.
constexpr size_t kShortestTypedWord = 2;
// The call tip reads no more of the caret's line than this before the caret.
constexpr long kLongestCallLine = 4096;
constexpr int kListImageSize = 16;

// The picture of each kind of entry, the outline's pictures of the same things.
const char* ImageNameOf(CompletionKind kind) {
  switch (kind) {
    case CompletionKind::Primitive:
      return "primitive";
    case CompletionKind::State:
      return "tree-gem";
    case CompletionKind::Action:
    case CompletionKind::Move:
    case CompletionKind::Ai:
      return "tree-link";
    case CompletionKind::Define:
      return "tree-bolt";
    case CompletionKind::Gamevar:
      return "tree-star";
  }
  return "primitive";
}

constexpr CompletionKind kKinds[] = {
    CompletionKind::Primitive, CompletionKind::State,  CompletionKind::Action, CompletionKind::Move,
    CompletionKind::Ai,        CompletionKind::Define, CompletionKind::Gamevar};

}  // namespace

void CONEditor::ConnectCompletion() {
  m_oCompletions = std::make_unique<CompletionList>();
  for (CompletionKind kind : kKinds)
    rtb->RegisterListImage(
        int(kind), OwnPicture(ImageNameOf(kind), QSize(kListImageSize, kListImageSize)).toImage());
  connect(rtb, &RichEdit::KeyTyped, this, [this](int key, const QString& text) {
    if (IsUserChangeAllowed()) Guarded([&] { OnCompletionKey(key, text); });
  });
  connect(rtb, &RichEdit::ListRequested, this, [this] {
    if (IsUserChangeAllowed()) Guarded([this] { ShowCompletions(); });
  });
  connect(rtb, &RichEdit::SelectionChanged, this, [this] { CloseStrayPopups(); });
  // Each check has read the names anew.
  connect(this, &CONEditor::FindingsChanged, this, [this] {
    if (m_oChecker) m_oCompletions->SetNames(m_oChecker->Names());
  });
}

void CONEditor::ShowCompletions() {
  UpdateCompletions(0);
}

void CONEditor::OnCompletionKey(int key, const QString& text) {
  if (!m_oParser->Definition()) return;
  if (key == Qt::Key_Backspace) {
    if (rtb->IsListShown()) UpdateCompletions(1);
  } else if (text.size() == 1 && text.at(0).isPrint()) {
    if (text.at(0).unicode() < 0x80 && IsCompletionWordChar(char(text.at(0).unicode())))
      UpdateCompletions(rtb->IsListShown() ? 1 : kShortestTypedWord);
    else
      rtb->CancelList();
  } else if (key != Qt::Key_Delete) {
    return;
  }
  UpdateCallTip();
}

void CONEditor::UpdateCompletions(size_t shortest) {
  const size_t caret = size_t(SelStart());
  const WordSpan word = WordBefore(*m_oControlText, caret);
  if (SelLength() != 0 || word.end - word.start < shortest || !m_oParser->Definition() ||
      IsQuietCaret(m_oParser->Lexer(), *m_oControlText, caret)) {
    rtb->CancelList();
    return;
  }
  const std::string prefix(m_oControlText->Range(word.start, word.end - word.start));
  const auto matches = Completions().Matching(prefix);
  if (matches.empty()) {
    rtb->CancelList();
    return;
  }
  std::vector<RichEdit::ListEntry> entries;
  entries.reserve(matches.size());
  for (const CompletionItem& item : matches)
    entries.push_back({item.text, int(item.kind)});
  rtb->ShowList(long(prefix.size()), entries);
}

void CONEditor::UpdateCallTip() {
  const long caret = SelStart();
  const long from = std::max(rtb->LineStart(rtb->LineFromChar(caret)), caret - kLongestCallLine);
  std::optional<SignatureFinder::Place> place;
  if (SelLength() == 0 && !IsQuietCaret(m_oParser->Lexer(), *m_oControlText, size_t(caret)))
    place = Signatures().Find(rtb->RangeView(from, caret - from));
  if (!place) {
    rtb->CancelCallTip();
    return;
  }
  const PrimitiveSignature signature(*place->primitive);
  const PrimitiveSignature::Span span = signature.ParameterSpan(place->parameter);
  rtb->ShowCallTip(from + long(place->nameStart),
                   EncodedText(FromCp1252(signature.CallTip()), rtb->IsUtf8()), long(span.start),
                   long(span.end));
}

// The list stays while the caret stays at the end of its word, the tip while the caret stays on
// the tip's line after its primitive.
void CONEditor::CloseStrayPopups() {
  const long caret = SelStart();
  if (rtb->IsListShown() &&
      (SelLength() != 0 ||
       long(WordBefore(*m_oControlText, size_t(caret)).start) != rtb->ListWordStart()))
    rtb->CancelList();
  const long tip = rtb->LastCallTip().position;
  if (rtb->IsCallTipShown() &&
      (SelLength() != 0 || caret <= tip || rtb->LineFromChar(caret) != rtb->LineFromChar(tip)))
    rtb->CancelCallTip();
}

const CompletionList& CONEditor::Completions() {
  FollowDefinition();
  // A document not checked yet is checked now, for its names and its includes'.
  if (!m_oChecker) CheckScript();
  return *m_oCompletions;
}

const SignatureFinder& CONEditor::Signatures() {
  FollowDefinition();
  return *m_oSignatures;
}

void CONEditor::FollowDefinition() {
  const CDefinition* definition = m_oParser->Definition();
  if (definition == m_pCompletionDefinition && m_oSignatures) return;
  m_pCompletionDefinition = definition;
  m_oCompletions->SetPrimitives(*definition);
  m_oSignatures = std::make_unique<SignatureFinder>(*definition);
}
