#pragma once

#include <string>

// Tag lists: one-line lists of items "[tag]=value" separated by ", ". A value runs to the next
// comma or the end of the text; tags match with exact letter case.

// The value of the first item with that tag (not trimmed), or the empty text.
std::string GetTag(const std::string& tagList, const std::string& tag);
// The tag list with that tag's value set: appended when missing, else every occurrence of
// the old item's exact text replaced by the new item.
std::string SetTag(const std::string& tagList, const std::string& tag, const std::string& value);
