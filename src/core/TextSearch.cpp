/*
 * Case-insensitive matching folds each byte to lower case: through a table for Windows-1252, and
 * for UTF-8 through ASCII plus the second byte of C3-led Latin-1 capitals. TextSearch holds the
 * search text and options. FindFrom scans candidate positions, using find when case matters, and
 * checks word edges through IsWholeWordAt and IsSearchWordByte. FindAll repeats FindFrom past each
 * match's end. SameText compares whole texts with the same folding.
 */
#include "core/TextSearch.h"

#include <array>
#include <cstring>

namespace {

// Windows-1252 letters beyond ASCII: Š Œ Ž š œ ž Ÿ ƒ ª µ º and À to ÿ but × and ÷.
bool IsCp1252Letter(unsigned char c) {
  switch (c) {
    case 0x83:
    case 0x8A:
    case 0x8C:
    case 0x8E:
    case 0x9A:
    case 0x9C:
    case 0x9E:
    case 0x9F:
    case 0xAA:
    case 0xB5:
    case 0xBA:
      return true;
    default:
      return c >= 0xC0 && c != 0xD7 && c != 0xF7;
  }
}

// Each Windows-1252 byte in lower case.
constexpr std::array<unsigned char, 256> MakeCp1252Lower() {
  // The table starts as identity, and then only the letters are remapped.
  std::array<unsigned char, 256> lower{};
  for (int c = 0; c < 256; ++c)
    lower[c] = static_cast<unsigned char>(c);
  for (int c = 'A'; c <= 'Z'; ++c)
    lower[c] = static_cast<unsigned char>(c + 32);
  // Maps À–Þ to à–þ, 32 higher, skipping × at 0xD7.
  for (int c = 0xC0; c <= 0xDE; ++c)
    if (c != 0xD7) lower[c] = static_cast<unsigned char>(c + 32);
  lower[0x8A] = 0x9A;  // Š
  lower[0x8C] = 0x9C;  // Œ
  lower[0x8E] = 0x9E;  // Ž
  // Ÿ lowers to ÿ at 0xFF.
  lower[0x9F] = 0xFF;  // Ÿ
  return lower;
}
constexpr std::array<unsigned char, 256> kCp1252Lower = MakeCp1252Lower();

constexpr unsigned char kUtf8Latin1Lead = 0xC3;

}  // namespace

bool IsSearchWordByte(unsigned char c, bool utf8) {
  if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_')
    return true;
  if (c < 0x80) return false;
  // In UTF-8, every byte of 0x80 or above counts as a word byte, so a multibyte character never
  // splits a word.
  return utf8 || IsCp1252Letter(c);
}

TextSearch::TextSearch(std::string_view what, SearchOptions options)
    : what_(what), options_(options) {}

// In UTF-8, À to Þ (C3 80 to C3 9E, but ×) fold to à to þ by their second byte alone, so that a
// folded text keeps its length.
unsigned char TextSearch::Fold(std::string_view text, size_t at) const {
  const auto c = static_cast<unsigned char>(text[at]);
  if (!options_.utf8) return kCp1252Lower[c];
  if (c < 0x80) return kCp1252Lower[c];
  // A byte from 80 to 9E after C3 is the second byte of À–Þ, with 97 being ×. Adding 32 gives the
  // second byte of the lower-case letter: C3 89 (É) folds to C3 A9 (é).
  const bool latin1Capital = at > 0 &&
                             static_cast<unsigned char>(text[at - 1]) == kUtf8Latin1Lead &&
                             c >= 0x80 && c <= 0x9E && c != 0x97;
  return latin1Capital ? static_cast<unsigned char>(c + 32) : c;
}

bool TextSearch::SameText(std::string_view a) const {
  if (a.size() != what_.size()) return false;
  if (options_.matchCase) return a == what_;
  for (size_t i = 0; i < a.size(); ++i)
    if (Fold(a, i) != Fold(what_, i)) return false;
  return true;
}

bool TextSearch::MatchesAt(std::string_view text, size_t at) const {
  for (size_t i = 0; i < what_.size(); ++i)
    if (Fold(text, at + i) != Fold(what_, i)) return false;
  return true;
}

bool TextSearch::IsWholeWordAt(std::string_view text, size_t at) const {
  const size_t end = at + what_.size();
  const auto byteAt = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
  // The start edge also holds when the match's own first byte is not a word byte. So "-x" matches
  // in "a-x" even in whole-word mode.
  const bool startsWord = at == 0 || !IsSearchWordByte(byteAt(at - 1), options_.utf8) ||
                          !IsSearchWordByte(byteAt(at), options_.utf8);
  const bool endsWord = end == text.size() || !IsSearchWordByte(byteAt(end), options_.utf8) ||
                        !IsSearchWordByte(byteAt(end - 1), options_.utf8);
  return startsWord && endsWord;
}

size_t TextSearch::FindFrom(std::string_view text, size_t from) const {
  if (what_.empty() || what_.size() > text.size()) return std::string_view::npos;
  // The check above guarantees this subtraction cannot wrap.
  const size_t last = text.size() - what_.size();
  const unsigned char first = Fold(what_, 0);
  for (size_t at = from; at <= last; ++at) {
    if (options_.matchCase) {
      // With match case, find jumps straight to the next exact occurrence. If the whole-word test
      // then fails, ++at resumes one byte later.
      at = text.find(what_, at);
      if (at == std::string_view::npos) return at;
    } else if (Fold(text, at) != first || !MatchesAt(text, at)) {
      continue;
    }
    if (!options_.wholeWord || IsWholeWordAt(text, at)) return at;
  }
  return std::string_view::npos;
}

std::vector<size_t> TextSearch::FindAll(std::string_view text) const {
  std::vector<size_t> found;
  for (size_t at = FindFrom(text, 0); at != std::string_view::npos;
       at = FindFrom(text, at + what_.size()))
    found.push_back(at);
  return found;
}
