// Resting the mouse on the text: the check's findings there and, on a primitive, its
// signature, description and the game version that knows it, in one tool tip.
#include <QToolTip>

#include "analysis/CParser.h"
#include "analysis/CaretContext.h"
#include "analysis/PrimitiveSignature.h"
#include "editor/CONEditor.h"
#include "editor/ControlText.h"
#include "ui/Cp1252.h"
#include "ui/RichEdit.h"

namespace {

// How long the mouse rests before the tool tip shows.
constexpr int kDwellMs = 400;

}  // namespace

void CONEditor::ConnectHover() {
  rtb->SendScintilla(QsciScintillaBase::SCI_SETMOUSEDWELLTIME, kDwellMs);
  connect(rtb, &QsciScintillaBase::SCN_DWELLSTART, this, [this](int position, int x, int y) {
    Guarded([&] { ShowHoverAt(position, rtb->viewport()->mapToGlobal(QPoint(x, y))); });
  });
  connect(rtb, &QsciScintillaBase::SCN_DWELLEND, this, [] { QToolTip::hideText(); });
}

void CONEditor::ShowHoverAt(int position, const QPoint& globalPosition) {
  if (position < 0) return;
  QStringList lines = FindingMessagesAt(position);
  const std::string primitive = PrimitiveHoverAt(size_t(position));
  if (!primitive.empty()) lines << FromCp1252(primitive);
  if (!lines.isEmpty()) QToolTip::showText(globalPosition, lines.join('\n'), rtb);
}

std::string CONEditor::PrimitiveHoverAt(size_t position) {
  if (!m_oParser->Definition()) return {};
  const WordSpan word = WordAround(*m_oControlText, position);
  if (word.Empty() || m_oParser->Lexer().IsQuiet(word.start)) return {};
  const auto primitive =
      Signatures().Primitive(m_oControlText->Range(word.start, word.end - word.start));
  return primitive ? PrimitiveHover(*primitive) : std::string();
}
