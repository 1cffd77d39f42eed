#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

class CSnippet;

// The snippet file: single-byte text with CR LF line breaks.
//
//   /** snippet [label]=Guard, [category]=Actors */
//   /** field [fieldname]=Name, [datatype]=0 */
//   first line <Name>
//   second line
//
// The header is the first line; the field lines follow it, one per field. Each of these lines
// loses exactly one line break; everything after them is the body, so a "/** field" comment
// further down is body text. Each comment holds items "[tag]=value" separated by commas; a value
// runs to the next comma, so a label, category or field name holding ",", "*/" or a line break
// could not be read back.

// Snippet files are short pieces of script; a larger file is refused rather than read.
constexpr size_t kMaxSnippetFileSize = 1 << 20;

// The file's bytes; a missing, unreadable or larger than kMaxSnippetFileSize file throws
// FileError naming it.
std::string ReadSnippetFile(const std::string& path);

// Fills the snippet's label, category, fields and text from a file's bytes (LF-only line
// breaks read as CR LF). A file without a header line, or with a field line without a name,
// throws FileError naming `fileName`. A data type that is not a whole number of 16 bits reads
// as 0.
void ReadSnippetText(const std::string& bytes, const std::string& fileName, CSnippet& snippet);

// The file's bytes: header, field lines and the stored body.
std::string WriteSnippetText(const CSnippet& snippet);
// The body as a snippet file holds it: every line break at its end dropped and, unless it is
// then empty, one CR LF put instead.
std::string StoredBody(const std::string& text);

// True when the body's first line is a field line: written, it would read back as a field.
bool BodyStartsWithFieldLine(const std::string& text);

// A data type's value: the whole number the text holds, 0 when it holds none or one beyond
// 16 bits.
int16_t SnippetDataType(const std::string& text);

// Why a label, category or field name could not be written so that it reads back (it holds
// ",", "*/" or a line break), or the empty text when it can.
std::string SnippetNameProblem(const std::string& name);
