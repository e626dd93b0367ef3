#!/usr/bin/env python3
"""Generates the six stroke-order fonts from the stroke data of hanzi-writer-data.

    /usr/bin/python3 tools/strokes/generate_stroke_fonts.py \
        --data /var/cache/quorvane-npm/strokes/node_modules/hanzi-writer-data \
        --out DIR [--unihan /usr/share/unicode] [--table chinese/generated/RubyDataTable.cpp]
        [--chars 永中] [--jobs 2]

Writes DIR/song_strokes_1.ttf ... DIR/kai_strokes_3.ttf and DIR/ARPHICPL.TXT
(the data's licence, which must travel with the fonts).

Which characters: the 3,500 of the first level of the 2013 table of common
characters (Unihan's kTGH positions 1 to 3500), or those given with --chars.
Each goes into the one song and the one kai font whose range holds it (the
ranges the stroke-order tool chooses fonts by, below).

Glyph layout, for a character C with N strokes, g being C's own glyph:
  g          the whole character (mapped from C)
  g+1..g+N   stroke k alone, in writing order (no character maps to these)
  g+N+k      stage k: strokes 1 to k (k = 1..N), mapped from a stage code point
Stroke glyphs are outlines; the whole character and the stages are
composites of the stroke glyphs, which keeps the fonts small and quick to make.

Stage code points: the stroke-order tool writes stages as text, and the
composer only places ideographs, so every stage glyph is mapped from a code
point of the Unified_Ideograph property in the Basic Multilingual Plane (text
positions count UTF-16 units: one stage, one position). A font takes them,
in this order, from CJK Extension A (U+3400..U+4DBF), from U+9FA6..U+9FFF, and
from U+4E00..U+9FA5 outside the font's own range. Code points of the font's
own range are never used for stages, so a character of that range that is not
covered has no glyph at all and the tool leaves it alone.

The data has one brush style (outlines derived from the Arphic Kaiti font):
the song fonts carry the same outlines as the kai fonts, over their own ranges.

A character whose number of strokes in the data differs from the stroke count
of the pronunciation table (field 4, which the tool and the adornments use for
the glyph arithmetic) is reported on standard error and left out; so is a
character the data lacks. The exit status is 1 when one was reported.

The same input gives the same bytes: fixed timestamps, glyph order by code
point, no glyph names stored.
"""

import argparse
import bz2
import io
import json
import multiprocessing
import os
import re
import shutil
import sys

os.environ.setdefault("SOURCE_DATE_EPOCH", "0")

from fontTools.fontBuilder import FontBuilder  # noqa: E402
from fontTools.pens.areaPen import AreaPen  # noqa: E402
from fontTools.pens.cu2quPen import Cu2QuPen  # noqa: E402
from fontTools.pens.recordingPen import RecordingPen  # noqa: E402
from fontTools.pens.ttGlyphPen import TTGlyphPen  # noqa: E402
from fontTools.svgLib.path import parse_path  # noqa: E402
from fontTools.ttLib.tables._g_l_y_f import Glyph, GlyphComponent  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))

# (family, PostScript name, first, last): the ranges the stroke-order tool
# chooses a font by, for the song and the kai series.
FONTS = [
    ("song_strokes_1", "songstrokes1-Regular", 0x4E00, 0x6CA7),
    ("song_strokes_2", "songstrokes2-Regular", 0x6CA8, 0x87D2),
    ("song_strokes_3", "songstrokes3-Regular", 0x87D3, 0x9FA5),
    ("kai_strokes_1", "kaistrokes1-Regular", 0x4E00, 0x7094),
    ("kai_strokes_2", "kaistrokes2-Regular", 0x7095, 0x916A),
    ("kai_strokes_3", "kaistrokes3-Regular", 0x916B, 0x9FA5),
]
FIRST_LEVEL = 3500
UNITS_PER_EM = 1024
# The data's frame: 1024 units, the baseline 124 above its bottom.
ASCENT, DESCENT = 900, -124
# 2000-01-01 in the font's clock (seconds since 1904): a fixed date, so that
# two runs give the same bytes.
FIXED_TIME = 3029529600
CU2QU_MAX_ERROR = 1.0


def stage_code_points(first, last):
    """The code points a font of the range [first, last] maps its stages from."""
    pool = list(range(0x3400, 0x4DC0)) + list(range(0x9FA6, 0xA000))
    pool += [c for c in range(0x4E00, 0x9FA6) if not first <= c <= last]
    return pool


def read_first_level(unihan):
    """Code points of kTGH 2013 positions 1..3500, in position order."""
    path = os.path.join(unihan, "Unihan_OtherMappings.txt.bz2")
    text = bz2.open(path, "rt", encoding="utf-8") if os.path.exists(path) else open(
        os.path.join(unihan, "Unihan_OtherMappings.txt"), encoding="utf-8")
    positions = {}
    with text:
        for line in text:
            if "\tkTGH\t" not in line:
                continue
            cp, _, values = line.rstrip("\n").split("\t")
            for value in values.split():
                year, position = value.split(":")
                if year == "2013":
                    positions[int(position)] = int(cp[2:], 16)
    missing = [p for p in range(1, FIRST_LEVEL + 1) if p not in positions]
    if missing:
        sys.exit(f"Unihan has no kTGH 2013 entry for positions {missing[:10]}")
    return [positions[p] for p in range(1, FIRST_LEVEL + 1)]


def read_table_stroke_counts(table):
    """Field 4 (the stroke count) of every row of the pronunciation table."""
    sys.path.insert(0, os.path.join(ROOT, "tools", "unihan"))
    from dump_ruby_rows import section  # the committed table's own reader

    text = open(table, encoding="utf-8").read()
    pool = "".join(re.findall(r'U"([^"]*)"', section(text, "kRubyPool")))
    offsets = [int(v) for v in re.findall(r"\d+", section(text, "kRubyPoolOffsets"))]
    rows = [int(v) for v in re.findall(r"\d+", section(text, "kRubyRows"))]
    header = open(table.replace(".cpp", ".h"), encoding="utf-8").read()
    first = int(re.search(r"kRubyFirstCodePoint = 0x([0-9A-F]+)", header).group(1), 16)
    counts = {}
    for r in range(len(rows) // 6):
        s = rows[r * 6 + 4]
        counts[first + r] = pool[offsets[s]:offsets[s + 1]]
    return counts


def read_strokes(data, cp):
    """The stroke paths of the character in writing order, or None."""
    path = os.path.join(data, chr(cp) + ".json")
    if not os.path.exists(path):
        return None
    with open(path, encoding="utf-8") as f:
        return json.load(f)["strokes"]


def stroke_outline(svg_path):
    """One stroke as quadratic pen commands, contours turned clockwise."""
    recorded = RecordingPen()
    parse_path(svg_path, recorded)
    area = AreaPen()
    recorded.replay(area)
    quadratic = RecordingPen()
    # TrueType's outer contours run clockwise (negative area); strokes that
    # overlap then add up under the non-zero rule instead of cancelling.
    recorded.replay(Cu2QuPen(quadratic, CU2QU_MAX_ERROR, reverse_direction=area.value > 0))
    return quadratic


def choose_characters(args):
    """(code point, stroke paths) of every character to generate, and the reports."""
    counts = read_table_stroke_counts(args.table)
    wanted = [ord(c) for c in args.chars] if args.chars else read_first_level(args.unihan)
    chosen, reports = {}, []
    for cp in wanted:
        if not 0x4E00 <= cp <= 0x9FA5:
            reports.append(f"U+{cp:04X} {chr(cp)}: outside U+4E00..U+9FA5, left out")
            continue
        strokes = read_strokes(args.data, cp)
        if strokes is None:
            reports.append(f"U+{cp:04X} {chr(cp)}: no stroke data, left out")
            continue
        table = counts.get(cp, "")
        if table != str(len(strokes)):
            reports.append(f"U+{cp:04X} {chr(cp)}: {len(strokes)} strokes in the data, "
                           f"{table or 'none'} in the pronunciation table, left out")
            continue
        chosen[cp] = strokes
    return sorted(chosen.items()), reports


def glyph_name(cp, kind="", k=0):
    return f"uni{cp:04X}" + (f".{kind}{k}" if kind else "")


def notdef():
    pen = TTGlyphPen(None)
    for (x0, y0, x1, y1) in ((100, -124, 924, 900), (150, -74, 874, 850)):
        pen.moveTo((x0, y0))
        if x0 == 100:  # outer box clockwise, inner counter-clockwise
            pen.lineTo((x0, y1)), pen.lineTo((x1, y1)), pen.lineTo((x1, y0))
        else:
            pen.lineTo((x1, y0)), pen.lineTo((x1, y1)), pen.lineTo((x0, y1))
        pen.closePath()
    return pen.glyph()


class StrokeComposite(Glyph):
    """A composite whose bounds are set when it is made, from its strokes'
    bounds (all at offset 0), instead of by expanding the components again
    on every bounds query: the fonts hold tens of thousands of them."""

    def recalcBounds(self, glyfTable, **kwargs):
        pass


def composite(names, bounds):
    glyph = StrokeComposite()
    glyph.numberOfContours = -1
    glyph.components = []
    for name in names:
        component = GlyphComponent()
        component.glyphName, component.x, component.y = name, 0, 0
        component.flags = 0
        glyph.components.append(component)
    boxes = [bounds[name] for name in names]
    glyph.xMin = min(b[0] for b in boxes)
    glyph.yMin = min(b[1] for b in boxes)
    glyph.xMax = max(b[2] for b in boxes)
    glyph.yMax = max(b[3] for b in boxes)
    return glyph


def build_font(job):
    """Writes one font; answers (family, characters, glyphs, stages)."""
    (family, postscript, first, last), characters, out = job
    mine = [(cp, strokes) for cp, strokes in characters if first <= cp <= last]
    pool = stage_code_points(first, last)
    needed = sum(len(strokes) for _, strokes in mine)
    if needed > len(pool):
        raise SystemExit(f"{family}: {needed} stages, only {len(pool)} stage code points")

    order, glyphs, cmap, bounds = [".notdef"], {".notdef": notdef()}, {}, {}
    stage_points = iter(pool)
    for cp, strokes in mine:
        n = len(strokes)
        own = glyph_name(cp)
        singles = [glyph_name(cp, "s", k) for k in range(1, n + 1)]
        stages = [glyph_name(cp, "k", k) for k in range(1, n + 1)]
        order += [own] + singles + stages
        for k, (name, path) in enumerate(zip(singles, strokes), start=1):
            pen = TTGlyphPen(None)
            stroke_outline(path).replay(pen)
            glyph = pen.glyph()
            glyph.recalcBounds(None)
            glyphs[name] = glyph
            bounds[name] = (glyph.xMin, glyph.yMin, glyph.xMax, glyph.yMax)
            glyphs[stages[k - 1]] = composite(singles[:k], bounds)
            cmap[next(stage_points)] = stages[k - 1]
        glyphs[own] = composite(singles, bounds)
        cmap[cp] = own

    fb = FontBuilder(UNITS_PER_EM, isTTF=True)
    fb.font.recalcTimestamp = False
    fb.setupGlyphOrder(order)
    fb.setupCharacterMap(cmap)
    fb.setupGlyf(glyphs, calcGlyphBounds=False)
    glyf = fb.font["glyf"]
    # fontTools looks glyph IDs up by searching the glyph order, once per
    # component: a table makes that constant time.
    ids = {name: i for i, name in enumerate(order)}
    glyf.getGlyphID = ids.__getitem__
    glyphs[".notdef"].recalcBounds(glyf)
    metrics = {name: (UNITS_PER_EM, getattr(glyphs[name], "xMin", 0)) for name in order}
    fb.setupHorizontalMetrics(metrics)
    fb.setupHorizontalHeader(ascent=ASCENT, descent=DESCENT, lineGap=0)
    fb.setupNameTable({
        "copyright": "Stroke outlines from hanzi-writer-data (Make Me a Hanzi), derived from "
                     "fonts (C) 1999 Arphic Technology Co., Ltd.",
        "familyName": family,
        "styleName": "Regular",
        "uniqueFontIdentifier": f"Quorvane stroke order: {family} Regular",
        "fullName": f"{family} Regular",
        "version": "Version 1.000",
        "psName": postscript,
        "licenseDescription": "Arphic Public License: see ARPHICPL.TXT beside this font.",
    })
    fb.setupOS2(sTypoAscender=ASCENT, sTypoDescender=DESCENT, sTypoLineGap=0,
                usWinAscent=ASCENT, usWinDescent=-DESCENT, achVendID="QRVN",
                fsType=0, usWeightClass=400)
    fb.font["OS/2"].recalcUnicodeRanges(fb.font)
    fb.setupPost(keepGlyphNames=False)
    fb.setupHead(unitsPerEm=UNITS_PER_EM, created=FIXED_TIME, modified=FIXED_TIME,
                 fontRevision=1.0)
    fb.font["head"].created = fb.font["head"].modified = FIXED_TIME
    buffer = io.BytesIO()
    fb.save(buffer)
    with open(os.path.join(out, family + ".ttf"), "wb") as f:
        f.write(buffer.getvalue())
    return family, len(mine), len(order), needed


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--data", required=True, help="the hanzi-writer-data package folder")
    parser.add_argument("--out", required=True)
    parser.add_argument("--unihan", default="/usr/share/unicode")
    parser.add_argument("--table", default=os.path.join(
        ROOT, "chinese", "generated", "RubyDataTable.cpp"))
    parser.add_argument("--chars", help="these characters instead of the first level")
    parser.add_argument("--jobs", type=int, default=1)
    args = parser.parse_args()

    characters, reports = choose_characters(args)
    for report in reports:
        print(report, file=sys.stderr)
    os.makedirs(args.out, exist_ok=True)
    jobs = [(font, characters, args.out) for font in FONTS]
    if args.jobs > 1:
        with multiprocessing.Pool(args.jobs) as workers:
            results = workers.map(build_font, jobs)
    else:
        results = [build_font(job) for job in jobs]
    for family, count, glyphs, stages in results:
        print(f"{family}: {count} characters, {stages} stages, {glyphs} glyphs")
    shutil.copyfile(os.path.join(args.data, "ARPHICPL.TXT"), os.path.join(args.out, "ARPHICPL.TXT"))
    return 1 if reports else 0


if __name__ == "__main__":
    sys.exit(main())
