#!/usr/bin/env python3
"""Checks the glyph layout of the six stroke-order fonts against the stroke data.

    /usr/bin/python3 tools/strokes/check_stroke_fonts.py --fonts DIR --data DATA \
        [--unihan /usr/share/unicode] [--table chinese/generated/RubyDataTable.cpp]
        [--chars 永中]

For every character of the first level (kTGH 2013 positions 1..3500), in the
song and the kai font whose range holds it, with g its glyph and N its stroke
count in the pronunciation table:
  - N is the number of strokes in the data;
  - glyphs g+1..g+N are the strokes in the data's order: the outline of g+k
    spans the same box as the data's stroke k, and no character maps to it;
  - glyph g+N+k (stage k) is the outline of glyphs g+1..g+k, in that order,
    and g is stage N;
  - the one character that maps to stage k is a unified ideograph of the
    Basic Multilingual Plane outside the font's own range.
And every font: its names, and no character of its own range mapped but the
characters it covers. Prints what differs; exits 1 when anything does.
"""

import argparse
import json
import os
import sys
import unicodedata

from fontTools.pens.boundsPen import BoundsPen
from fontTools.svgLib.path import parse_path
from fontTools.ttLib import TTFont

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import generate_stroke_fonts as gen  # noqa: E402  (the font table and the data readers)

# The outlines are the data's curves turned quadratic within one unit.
BOX_TOLERANCE = 2.0


def data_box(svg_path):
    pen = BoundsPen(None)
    parse_path(svg_path, pen)
    return pen.bounds


def glyph_box(glyph_set, name):
    pen = BoundsPen(glyph_set)
    glyph_set[name].draw(pen)
    return pen.bounds


def close(a, b):
    return a is not None and b is not None and all(
        abs(x - y) <= BOX_TOLERANCE for x, y in zip(a, b))


def is_bmp_unified_ideograph(cp):
    return cp < 0x10000 and unicodedata.name(chr(cp), "").startswith("CJK UNIFIED IDEOGRAPH")


def check_font(path, family, postscript, first, last, characters, counts, data):
    problems = []
    font = TTFont(path)
    names = font["name"]
    for name_id, expected in ((1, family), (2, "Regular"), (6, postscript)):
        if str(names.getName(name_id, 3, 1, 0x409)) != expected:
            problems.append(f"{family}: name {name_id} is not {expected!r}")
    order = font.getGlyphOrder()
    glyf = font["glyf"]
    glyph_set = font.getGlyphSet()
    cmap = font.getBestCmap()
    by_glyph = {}
    for cp, name in cmap.items():
        by_glyph.setdefault(name, []).append(cp)
    ids = {name: i for i, name in enumerate(order)}

    mine = [cp for cp in characters if first <= cp <= last]
    own = {cp for cp in cmap if first <= cp <= last}
    if own != set(mine):
        extra = sorted(own - set(mine))[:5]
        lost = sorted(set(mine) - own)[:5]
        problems.append(f"{family}: own range maps {[hex(c) for c in extra]} it should not, "
                        f"lacks {[hex(c) for c in lost]}")
    for cp in mine:
        where = f"{family} U+{cp:04X} {chr(cp)}"
        strokes = gen.read_strokes(data, cp)
        if strokes is None or cp not in cmap:
            problems.append(f"{where}: no stroke data or no glyph")
            continue
        n = len(strokes)
        if counts.get(cp) != str(n):
            problems.append(f"{where}: {n} strokes in the data, {counts.get(cp)} in the table")
            continue
        g = ids[cmap[cp]]
        if g + 2 * n >= len(order):
            problems.append(f"{where}: the font ends before glyph g+2N")
            continue
        contours = []  # the coordinates of strokes 1..k, in order
        for k in range(1, n + 1):
            stroke = order[g + k]
            if by_glyph.get(stroke):
                problems.append(f"{where}: stroke {k} is mapped from a character")
            if not close(glyph_box(glyph_set, stroke), data_box(strokes[k - 1])):
                problems.append(f"{where}: glyph g+{k} is not stroke {k} of the data")
            coordinates, _, _ = glyf[stroke].getCoordinates(glyf)
            contours.extend(coordinates)
            stage = order[g + n + k]
            stage_coordinates, _, _ = glyf[stage].getCoordinates(glyf)
            if list(stage_coordinates) != contours:
                problems.append(f"{where}: stage {k} (g+N+{k}) is not strokes 1..{k}")
            points = by_glyph.get(stage, [])
            if len(points) != 1:
                problems.append(f"{where}: stage {k} is mapped from {len(points)} characters")
            elif not is_bmp_unified_ideograph(points[0]) or first <= points[0] <= last:
                problems.append(f"{where}: stage {k} is mapped from U+{points[0]:04X}")
        whole, _, _ = glyf[order[g]].getCoordinates(glyf)
        if list(whole) != contours:
            problems.append(f"{where}: glyph g is not the whole character")
    return problems, len(mine)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--fonts", required=True, help="the folder of the six .ttf files")
    parser.add_argument("--data", required=True, help="the hanzi-writer-data package folder")
    parser.add_argument("--unihan", default="/usr/share/unicode")
    parser.add_argument("--table", default=os.path.join(
        gen.ROOT, "chinese", "generated", "RubyDataTable.cpp"))
    parser.add_argument("--chars", help="these characters instead of the first level")
    args = parser.parse_args()

    characters = [ord(c) for c in args.chars] if args.chars else gen.read_first_level(args.unihan)
    counts = gen.read_table_stroke_counts(args.table)
    problems, checked = [], 0
    for family, postscript, first, last in gen.FONTS:
        path = os.path.join(args.fonts, family + ".ttf")
        if not os.path.exists(path):
            problems.append(f"{path} is missing")
            continue
        found, count = check_font(path, family, postscript, first, last, characters, counts,
                                  args.data)
        problems += found
        checked += count
    if not os.path.exists(os.path.join(args.fonts, "ARPHICPL.TXT")):
        problems.append("the data's licence ARPHICPL.TXT is not beside the fonts")
    for problem in problems[:50]:
        print(problem, file=sys.stderr)
    if problems:
        print(f"{len(problems)} problems", file=sys.stderr)
        return 1
    print(f"{checked} characters checked in 6 fonts: every stroke and stage as the data has it")
    return 0


if __name__ == "__main__":
    sys.exit(main())
