#!/usr/bin/env python3
"""Writes Utf8Widths.h: how many terminal cells each character takes, as
ranges, from the Unicode database that Python carries.

    python3 kit/support/private/Utf8Widths.py > kit/support/private/Utf8Widths.h

The rules are those terminals follow (the C library's wcwidth, which most
of them use, has the same): combining marks, format characters and the
Hangul medial vowels and final consonants take no cell of their own, East
Asian wide and full-width characters take two, everything else one. The
table lists only the characters that do not take one cell.
"""

import sys
import unicodedata

# Format characters that have a glyph of their own: the soft hyphen and the
# marks that stand before a number (Prepended_Concatenation_Mark).
VISIBLE_FORMAT = {0x00AD, *range(0x0600, 0x0606), 0x06DD, 0x070F, 0x0890, 0x0891, 0x08E2,
                  0x110BD, 0x110CD}
# Hangul Jamo that join the syllable before them.
JOINING_JAMO = [(0x1160, 0x11FF), (0xD7B0, 0xD7FF)]
# Neutral in the database, but drawn two cells wide, as their neighbours
# in the CJK blocks are, by the C library and the terminals that follow it.
WIDE_NEUTRAL = [(0x3248, 0x324F), (0x4DC0, 0x4DFF)]
# Unassigned, but reserved for ideographs: wide once assigned.
WIDE_UNASSIGNED = [(0x20000, 0x2FFFD), (0x30000, 0x3FFFD)]


def within(code, ranges):
    return any(first <= code <= last for first, last in ranges)


def columns(code):
    character = chr(code)
    category = unicodedata.category(character)
    if code == 0x200B or within(code, JOINING_JAMO):
        return 0
    if category in ("Mn", "Me") or (category == "Cf" and code not in VISIBLE_FORMAT):
        return 0
    if category == "Cn":
        return 2 if within(code, WIDE_UNASSIGNED) else 1
    if unicodedata.east_asian_width(character) in ("W", "F") or within(code, WIDE_NEUTRAL):
        return 2
    return 1


def main():
    # Below U+0300 every character that is not a control takes one cell;
    # the lookup answers those without the table.
    ranges = []
    for code in range(0x0300, 0x110000):
        if 0xD800 <= code <= 0xDFFF:
            continue
        width = columns(code)
        if width == 1:
            continue
        if ranges and ranges[-1][2] == width and ranges[-1][1] == code - 1:
            ranges[-1][1] = code
        else:
            ranges.append([code, code, width])

    out = sys.stdout
    out.write("#pragma once\n")
    out.write("// Made by Utf8Widths.py from Unicode %s; run it again for a newer\n"
              % unicodedata.unidata_version)
    out.write("// Unicode. The characters from U+0300 on that do not take one cell:\n")
    out.write("// first, last, and the cells they take.\n")
    out.write("#include <SupportDefs.h>\n\n")
    out.write("namespace BPrivate {\n\n")
    out.write("struct Utf8WidthRange {\n\tchar32_t first;\n\tchar32_t last;\n\tint8 columns;\n};\n\n")
    out.write("// clang-format off\n")
    out.write("constexpr Utf8WidthRange kUtf8WidthRanges[] = {\n")
    for first, last, width in ranges:
        out.write("\t{0x%05x, 0x%05x, %d},\n" % (first, last, width))
    out.write("};\n")
    out.write("// clang-format on\n\n")
    out.write("}  // namespace BPrivate\n")


if __name__ == "__main__":
    main()
