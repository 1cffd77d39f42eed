#pragma once

#include <map>
#include <string>

class CSnippet;

// The value entered for each field, by field name; a field without one is filled with the
// empty text.
using SnippetValues = std::map<std::string, std::string>;

// The snippet's text with its placeholders filled in. Field by field, in the fields' order,
// every "<" + name + ">" (letter case ignored) is replaced by the field's value in one
// left-to-right pass that never looks again at a value it has just put in: a value holding its
// own placeholder stays as it is, while one holding a later field's placeholder is filled when
// that field's turn comes.
std::string FillInSnippet(const CSnippet& snippet, const SnippetValues& values);

// One field's pass: every occurrence of `placeholder` (letter case ignored) in `text` replaced
// by `value`, without rescanning what was put in.
std::string ReplacePlaceholder(const std::string& text, const std::string& placeholder,
                               const std::string& value);
