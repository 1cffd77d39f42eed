/*
 * Reads only the line around the caret. The line is split into words up to a word starting with
 * "//". An "include" line names its file. Otherwise the target is the word that contains or
 * touches the caret. A naming word such as "state" or "ifaction" gives its kind to the word after
 * it, so the caret on either word yields the same name and kind.
 */
#include "analysis/NavigationTarget.h"

#include <algorithm>
#include <vector>

#include "analysis/ScriptWords.h"

namespace {

// The words after which a name of a kind stands: definitions, uses and conditions.
struct NamingWord {
  std::string_view text;
  NameKind kind;
};
constexpr NamingWord kNamingWords[] = {
    {"state", NameKind::State},     {"defstate", NameKind::State}, {"action", NameKind::Action},
    {"ifaction", NameKind::Action}, {"move", NameKind::Move},      {"ifmove", NameKind::Move},
    {"ai", NameKind::Ai},           {"ifai", NameKind::Ai},        {"define", NameKind::Define},
    {"gamevar", NameKind::Gamevar}, {"gamearray", NameKind::Gamearray}};

std::optional<NameKind> KindNamedAfter(std::string_view word) {
  for (const NamingWord& naming : kNamingWords)
    if (word == naming.text) return naming.kind;
  return std::nullopt;
}

struct LineWord {
  size_t start;
  std::string_view text;
  size_t End() const { return start + text.size(); }
};

// The words of the line around `position`, up to a line comment.
std::vector<LineWord> WordsOfLine(std::string_view text, size_t position) {
  size_t i = position;
  // Back to just after the previous line break, or to the start of the text.
  while (i > 0 && !IsLineBreak(text[i - 1]))
    --i;
  std::vector<LineWord> words;
  while (i < text.size() && !IsLineBreak(text[i])) {
    if (IsWordBreak(text[i])) {
      ++i;
      continue;
    }
    const size_t from = i;
    while (i < text.size() && !IsWordBreak(text[i]))
      ++i;
    const std::string_view word = text.substr(from, i - from);
    // Only a word that starts with "//" ends the line; "//" later inside a word does not.
    if (word.starts_with("//")) break;
    words.push_back({from, word});
  }
  return words;
}

}  // namespace

NavigationTarget NavigationTargetAt(std::string_view text, size_t position) {
  position = std::min(position, text.size());
  const std::vector<LineWord> words = WordsOfLine(text, position);
  if (words.empty()) return {};
  if (words.front().text == "include") {
    if (words.size() < 2) return {};
    // The second word as written; any further words are ignored.
    return {NavigationTarget::What::Include, std::string(words[1].text), std::nullopt};
  }
  auto at = std::find_if(words.begin(), words.end(), [&](const LineWord& word) {
    // The end is inclusive, so a caret right after a word's last character still picks that word.
    return position >= word.start && position <= word.End();
  });
  if (at == words.end()) return {};
  std::optional<NameKind> kind;
  // Example: on "state" in "state foo", the target is foo with kind State. A naming word that ends
  // the line stays the target itself, taking its kind from the word before it.
  if (KindNamedAfter(at->text) && at + 1 != words.end()) {
    // On the naming word itself: the name that follows it.
    kind = KindNamedAfter(at->text);
    ++at;
  } else if (at != words.begin()) {
    kind = KindNamedAfter((at - 1)->text);
  }
  // A number is never a name to look up.
  if (IsNumberWord(at->text)) return {};
  return {NavigationTarget::What::Name, std::string(at->text), kind};
}
