#!/usr/bin/python3
# Makes the font that shows bytes 0x80 to 0x9F of a Windows-1252 script as their characters.
# Scintilla draws a single-byte text as Latin-1, where those bytes are control characters; this
# font maps the code points U+0080 to U+009F to the glyphs of the Windows-1252 characters (the
# euro sign, curly quotes, dashes, ...), taken from an installed font, and the editor uses it
# as the substitute for those code points.
#   windows-1252-glyphs.py SOURCE.ttf OUTPUT.ttf
import sys

from fontTools import subset
from fontTools.ttLib import TTFont

FAMILY = "Quillmark Windows-1252"


def main(source, output):
    high = bytes(range(0x80, 0xA0)).decode("cp1252", errors="replace")
    characters = [c for c in high if c != "\ufffd"]
    options = subset.Options()
    options.name_IDs = ["*"]
    options.notdef_outline = True
    options.layout_features = []
    font = TTFont(source)
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=[ord(c) for c in characters])
    subsetter.subset(font)
    for table in font["cmap"].tables:
        if not table.isUnicode():
            continue
        glyphs = dict(table.cmap)
        for offset, character in enumerate(high):
            if ord(character) in glyphs:
                table.cmap[0x80 + offset] = glyphs[ord(character)]
    for record in font["name"].names:
        if record.nameID in (1, 4, 16):
            record.string = FAMILY
        elif record.nameID == 6:
            record.string = FAMILY.replace(" ", "")
    font.save(output)


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
