#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>

// The fuzz targets: each reads one input the way the program would and checks what it can
// about the result. A damaged input must fail cleanly (FileFormatError); anything else that
// goes wrong — a crash, an unexpected exception, a broken round trip — is a finding.
// libFuzzer runs them through FuzzerEntry.cpp; the replay test runs the stored inputs.

// A round trip that should have given the same bytes did not.
class FuzzFinding : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

// The definition reader: decode, load into a CDefinition, save, and check that saving the
// reloaded result gives the same bytes, in binary and through the readable source.
void FuzzDefinitionReader(const uint8_t* data, size_t size);

// The settings reader: decode, then check that encoding gives back exactly the bytes read,
// and that the readable source round-trips the record.
void FuzzSettingsReader(const uint8_t* data, size_t size);

// The block parser: the fast CParser and the literal reference parser of the tests agree on a
// definition and a text made from the input.
void FuzzParserDifferential(const uint8_t* data, size_t size);

// The snippet reader and the fill-in: read, write, and check that reading what was written and
// writing it again gives the same bytes; filling in values that hold placeholders ends and
// leaves a field's own placeholder as it was.
void FuzzSnippetReader(const uint8_t* data, size_t size);
// The script checker: findings lie in the text at the line and column of their offset, and a
// check after an edit equals a fresh check of the edited text.
void FuzzScriptChecker(const uint8_t* data, size_t size);

// The ART reader: a refused file leaves the file read before as it was; every tile of an
// accepted file lies inside it, and small tiles make a PNG.
void FuzzArtReader(const uint8_t* data, size_t size);
// The palette readers: the first byte chooses a RIFF name or the game's palette data, the rest
// is the file. A refused file leaves the colours as they were; 6-bit components are scaled.
void FuzzPaletteReader(const uint8_t* data, size_t size);
