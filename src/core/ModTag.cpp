/*
 * Reads and writes "[tag]=value" items in a comma-separated tag list. Both functions find the
 * first "[tag]=" by exact search and take the value up to the next comma via ValueEnd.
 */
#include "core/ModTag.h"

#include "core/ModString.h"

namespace {

std::string ItemStart(const std::string& tag) {
  return "[" + tag + "]=";
}

// End (exclusive, 0-based) of the value that starts at `valueStart`.
size_t ValueEnd(const std::string& tagList, size_t valueStart) {
  const size_t comma = tagList.find(',', valueStart);
  return comma == std::string::npos ? tagList.size() : comma;
}

}  // namespace

std::string GetTag(const std::string& tagList, const std::string& tag) {
  const std::string start = ItemStart(tag);
  // Searching for "[tag]=" with the bracket and equals sign keeps tag "a" from matching "[ab]=".
  const size_t found = tagList.find(start);
  if (found == std::string::npos) return std::string();
  const size_t valueStart = found + start.size();
  return tagList.substr(valueStart, ValueEnd(tagList, valueStart) - valueStart);
}

std::string SetTag(const std::string& tagList, const std::string& tag, const std::string& value) {
  const std::string start = ItemStart(tag);
  const std::string newItem = start + value;
  const size_t found = tagList.find(start);
  // A missing tag is appended, with ", " unless the space-trimmed list is empty or ends in a
  // comma. Example: "[a]=2" gains "[x]=1" as "[a]=2, [x]=1".
  if (found == std::string::npos) {
    const std::string trimmed = TrimSpaces(tagList);
    const bool needsSeparator = !trimmed.empty() && trimmed.back() != ',';
    return tagList + (needsSeparator ? ", " : "") + newItem;
  }
  // oldItem runs from "[" to just before the comma. Every copy of that exact text is replaced left
  // to right, so "[a]=1, [a]=1" set to 5 gives "[a]=5, [a]=5".
  const std::string oldItem =
      tagList.substr(found, ValueEnd(tagList, found + start.size()) - found);
  std::string result;
  size_t from = 0;
  for (size_t at = tagList.find(oldItem); at != std::string::npos;
       at = tagList.find(oldItem, from)) {
    result.append(tagList, from, at - from);
    result += newItem;
    from = at + oldItem.size();
  }
  result.append(tagList, from);
  return result;
}
