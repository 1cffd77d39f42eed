#pragma once

#include <QString>

// Scintilla draws a single-byte script as Latin-1, where bytes 0x80 to 0x9F are control
// characters. The shipped font "windows-1252-glyphs.ttf" draws those code points as the
// Windows-1252 characters (€ “ ” – ...); every font the editor uses takes it as substitute.

// Loads the font from the program's folder; without it the bytes show as control characters.
void InstallWindows1252Glyphs(const QString& folder);
// Makes the font the substitute of a font family the editor uses.
void UseWindows1252GlyphsWith(const QString& family);
