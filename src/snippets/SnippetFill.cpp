/*
 * Fills a snippet's placeholders. FillInSnippet walks the fields in their order and hands each
 * field's "<name>" and value to ReplacePlaceholder, whose result becomes the next field's input.
 */
#include "snippets/SnippetFill.h"

#include "core/ModString.h"
#include "snippets/CSnippet.h"

std::string ReplacePlaceholder(const std::string& text, const std::string& placeholder,
                               const std::string& value) {
  // Searched in an upper-case copy, so that each character is folded once.
  const std::string folded = UpperCase(text);
  const std::string wanted = UpperCase(placeholder);
  std::string result;
  result.reserve(text.size());
  size_t from = 0;
  // Hits found in the folded copy are used as positions in the original text. Because from moves
  // past each hit, a value just put in is never searched; e.g. "a<x>b<X>" with placeholder "<x>"
  // matches at 1 and 5.
  for (size_t at = folded.find(wanted); at != std::string::npos; at = folded.find(wanted, from)) {
    result.append(text, from, at - from);
    result += value;
    from = at + wanted.size();
  }
  result.append(text, from, std::string::npos);
  return result;
}

std::string FillInSnippet(const CSnippet& snippet, const SnippetValues& values) {
  std::string text = snippet.Text();
  for (const auto& field : snippet.Fields()) {
    const auto value = values.find(field->FieldName());
    text = ReplacePlaceholder(text, "<" + field->FieldName() + ">",
                              value == values.end() ? std::string() : value->second);
  }
  return text;
}
