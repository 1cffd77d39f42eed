#pragma once

#include <string_view>
#include <vector>

#include "core/TextEdit.h"

class ScriptLexer;

// Re-indents a whole script by its nesting, one TAB per level, as the stock scripts are laid
// out. Levels open at "{" and, outside every block, at a block's begin marker (actor, useractor,
// eventloadactor, state, defstate, onevent, appendevent); they close at "}" and at the end
// markers (enda, ends, endevent), never below the outermost level. A line stands at the level
// open before it, one less when its first word closes a level: so a block's body sits one level
// in, and a block on one line leaves the level as it was. Blank lines become empty. Nothing in a
// comment or in the text of a text-taking command counts. A `switch` body holds its `case` and
// `default` lines one level in and their statements one more (cases that follow each other
// share those statements); its `endswitch` stands at the level of the `switch`.
//
// Only the white space at the start of lines changes: the edits replace it, line by line, and
// touch no line that is already right.
std::vector<TextEdit> BulkIndentEdits(std::string_view text);
// The same with the text's lexing at hand (an editor keeps it up to date).
std::vector<TextEdit> BulkIndentEdits(std::string_view text, const ScriptLexer& lexer);

// The TABs a line typed after `previousLine` (without its line break) starts with, as the
// re-indent would lay it out: the previous line's own, one more after a line that ends with
// "{" or begins with switch, case or default.
size_t NewLineTabs(std::string_view previousLine);
