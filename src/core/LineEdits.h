#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "core/TextEdit.h"

// The line commands of the editor as local edits of a selected text that starts at `start` in
// its document. The line breaks that end the selection belong to no line of it: the line after
// the selection is never touched.

// One TAB at the selection's start and after every LF inside it.
std::vector<TextEdit> IndentEdits(std::string_view selected, size_t start);
// One TAB less at the selection's start and after every LF inside it, where there is one.
std::vector<TextEdit> OutdentEdits(std::string_view selected, size_t start);
// "//" at the selection's start and after every LF inside it.
std::vector<TextEdit> CommentEdits(std::string_view selected, size_t start);
// The "//" at the selection's start and right after every LF inside it removed: only comment
// markers at the very start of a line (or of the selection).
std::vector<TextEdit> UncommentEdits(std::string_view selected, size_t start);
// Every line but the first loses its leading TABs.
std::vector<TextEdit> ClearIndentEdits(std::string_view text);
// The selection without the CR and LF characters that end it.
std::string_view WithoutTrailingBreaks(std::string_view text);
