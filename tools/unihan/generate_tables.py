#!/usr/bin/env python3
"""Generates the compiled-in pronunciation and polyphonic-character tables.

Reads the Unihan database as Debian's unicode-data package installs it
(/usr/share/unicode/Unihan_*.txt.bz2, or Unihan.zip, or plain .txt files) and
writes chinese/generated/RubyDataTable.{h,cpp} and MutiRubyDataTable.{h,cpp}.
The build only compiles the committed output, so it never needs the package.

    python3 tools/unihan/generate_tables.py [--unihan DIR] [--out DIR]

Where the readings come from:
  pinyin      the reading of the character on its own: the first value of
              kMandarin, except that a neutral-tone first value gives way to
              the first toned value of kMandarin, or, when kMandarin has none
              and kTGHZ2013 lists only toned readings, to kTGHZ2013's first
              (地 dì, 子 zǐ; particles such as 的 de keep theirs); "none" when
              the ideograph has no kMandarin value
  strokes     first value of kTotalStrokes
  zhuyin      spelled from the pinyin by the standard pinyin-to-zhuyin table
  sort key    toneless pinyin in capitals (u-umlaut as V), tone digit (5 for
              the neutral tone), ",", two-digit stroke count, ";"
  polyphonic  every distinct reading of kXHC1983, or of kHanyuPinyin where
              kXHC1983 has no entry; characters with two or more readings

Every reading is rewritten in standard form: precomposed tone marks, placed on
the vowel that pinyin marks (a or e, the o of "ou", else the last vowel).

The Unihan data is (c) Unicode, Inc. and used under the licence in
LICENSE-UNICODE.txt beside this file; the generated tables are derived
(modified) data.
"""

import argparse
import bz2
import io
import os
import sys
import unicodedata
import zipfile

FIRST, LAST = 0x4E00, 0x9FA5
PLACEHOLDER = "none"
PLACEHOLDER_ZHUYIN = ".ㄋㄨㄥ"

TONE_MARKS = {"\u0304": 1, "\u0301": 2, "\u030C": 3, "\u0300": 4}
MARK_OF_TONE = {t: m for m, t in TONE_MARKS.items()}
VOWELS = "aeiouüê"

INITIALS = {
    "zh": "ㄓ", "ch": "ㄔ", "sh": "ㄕ", "b": "ㄅ", "p": "ㄆ", "m": "ㄇ", "f": "ㄈ",
    "d": "ㄉ", "t": "ㄊ", "n": "ㄋ", "l": "ㄌ", "g": "ㄍ", "k": "ㄎ", "h": "ㄏ",
    "j": "ㄐ", "q": "ㄑ", "x": "ㄒ", "r": "ㄖ", "z": "ㄗ", "c": "ㄘ", "s": "ㄙ",
}
FINALS = {
    "a": "ㄚ", "o": "ㄛ", "e": "ㄜ", "ê": "ㄝ", "ai": "ㄞ", "ei": "ㄟ", "ao": "ㄠ",
    "ou": "ㄡ", "an": "ㄢ", "en": "ㄣ", "ang": "ㄤ", "eng": "ㄥ", "ong": "ㄨㄥ",
    "er": "ㄦ", "i": "ㄧ", "ia": "ㄧㄚ", "io": "ㄧㄛ", "ie": "ㄧㄝ", "iai": "ㄧㄞ",
    "iao": "ㄧㄠ", "iu": "ㄧㄡ", "ian": "ㄧㄢ", "in": "ㄧㄣ", "iang": "ㄧㄤ",
    "ing": "ㄧㄥ", "iong": "ㄩㄥ", "u": "ㄨ", "ua": "ㄨㄚ", "uo": "ㄨㄛ",
    "uai": "ㄨㄞ", "ui": "ㄨㄟ", "uan": "ㄨㄢ", "un": "ㄨㄣ", "uang": "ㄨㄤ",
    "ü": "ㄩ", "üe": "ㄩㄝ", "üan": "ㄩㄢ", "ün": "ㄩㄣ",
}
# Syllables written with y or w stand for a final without an initial.
Y_W_FINALS = {
    "yi": "i", "ya": "ia", "yo": "io", "ye": "ie", "yai": "iai", "yao": "iao",
    "you": "iu", "yan": "ian", "yin": "in", "yang": "iang", "ying": "ing",
    "yong": "iong", "yu": "ü", "yue": "üe", "yuan": "üan", "yun": "ün",
    "wu": "u", "wa": "ua", "wo": "uo", "wai": "uai", "wei": "ui", "wan": "uan",
    "wen": "un", "wang": "uang", "weng": "eng",
}
WENG_ZHUYIN = "ㄨㄥ"
# Syllabic nasals and interjections without a vowel.
NASALS = {"m": "ㄇ", "n": "ㄋ", "ng": "ㄫ", "hm": "ㄏㄇ", "hng": "ㄏㄫ"}
BUZZED = {"zh", "ch", "sh", "r", "z", "c", "s"}  # zhi, chi, ... have no written final


class SyllableError(ValueError):
    pass


def split_tone(reading):
    """Returns (toneless base in NFC, tone 1-5) of one pinyin syllable."""
    base, tone = [], 5
    for ch in unicodedata.normalize("NFD", reading.strip().lower()):
        if ch in TONE_MARKS:
            if tone != 5:
                raise SyllableError(f"two tone marks in {reading!r}")
            tone = TONE_MARKS[ch]
        else:
            base.append(ch)
    base = unicodedata.normalize("NFC", "".join(base))
    if not base or any(not ("a" <= c <= "z" or c in "üê") for c in base) or "v" in base:
        raise SyllableError(f"not a pinyin syllable: {reading!r}")
    return base, tone


def mark_index(base):
    """Index of the letter that carries the tone mark."""
    for v in ("a", "e", "ê"):
        if v in base:
            return base.index(v)
    if "ou" in base:
        return base.index("ou")
    vowels = [i for i, c in enumerate(base) if c in VOWELS]
    if vowels:
        return vowels[-1]
    # m, n, ng, hm, hng: the nasal carries it.
    for i, c in enumerate(base):
        if c in "mn":
            return i
    raise SyllableError(f"no letter to mark in {base!r}")


def with_tone(base, tone):
    """The syllable in standard form: the mark on the right letter, precomposed where Unicode can."""
    if tone == 5:
        return base
    i = mark_index(base)
    return unicodedata.normalize("NFC", base[: i + 1] + MARK_OF_TONE[tone] + base[i + 1 :])


def zhuyin_body(base):
    if base in NASALS:
        return NASALS[base]
    if base == "weng":
        return WENG_ZHUYIN
    if base in Y_W_FINALS:
        return FINALS[Y_W_FINALS[base]]
    if base[0] in "yw":
        raise SyllableError(f"unknown syllable {base!r}")
    initial = ""
    for ini in ("zh", "ch", "sh"):
        if base.startswith(ini):
            initial = ini
    if not initial and base[0] in INITIALS:
        initial = base[0]
    final = base[len(initial):]
    if initial in ("j", "q", "x") and final.startswith("u"):
        final = "ü" + final[1:]
    if initial in BUZZED and final == "i":
        return INITIALS[initial]
    if final not in FINALS:
        raise SyllableError(f"unknown syllable {base!r}")
    return INITIALS.get(initial, "") + FINALS[final]


def zhuyin(base, tone):
    body = zhuyin_body(base)
    if tone == 5:
        return "·" + body
    return body + {1: "", 2: "ˊ", 3: "ˇ", 4: "ˋ"}[tone]


def sort_key(base, tone, strokes):
    return f"{base.upper().replace('Ü', 'V')}{tone},{strokes:02d};"


def readings_of(value):
    """The readings of a kTGHZ2013, kXHC1983 or kHanyuPinyin value ("loc:r1,r2 loc:r3"), in order."""
    return [r for entry in value.split() for r in entry.split(":", 1)[1].split(",")]


def own_reading(mandarin, tghz):
    """(base, tone) of the character read on its own.

    kMandarin puts the most frequent reading in running text first, which for
    some characters is the neutral tone of a compound's second syllable
    (地 in 慢慢地, 子 in 桌子). Standing alone they are read with their tone;
    particles, whose only standard reading is neutral, keep it."""
    readings = [split_tone(r) for r in mandarin.split()]
    if readings[0][1] != 5:
        return readings[0]
    toned = [r for r in readings if r[1] != 5]
    if toned:
        return toned[0]
    if tghz:
        standard = [split_tone(r) for r in readings_of(tghz)]
        if standard and all(tone != 5 for _, tone in standard):
            return standard[0]
    return readings[0]


def read_unihan(directory, wanted):
    """Yields (code point, field, value) for the wanted fields of every Unihan file found."""
    names = ["Unihan_Readings.txt", "Unihan_IRGSources.txt", "Unihan_DictionaryLikeData.txt"]
    texts = []
    zpath = os.path.join(directory, "Unihan.zip")
    for name in names:
        plain, packed = os.path.join(directory, name), os.path.join(directory, name + ".bz2")
        if os.path.exists(plain):
            texts.append(open(plain, encoding="utf-8").read())
        elif os.path.exists(packed):
            texts.append(bz2.open(packed, "rt", encoding="utf-8").read())
        elif os.path.exists(zpath):
            with zipfile.ZipFile(zpath) as z:
                if name in z.namelist():
                    texts.append(io.TextIOWrapper(z.open(name), encoding="utf-8").read())
    if not texts:
        sys.exit(f"no Unihan files in {directory}")
    for text in texts:
        for line in text.splitlines():
            if not line or line.startswith("#"):
                continue
            cp, field, value = line.split("\t", 2)
            if field in wanted:
                yield int(cp[2:], 16), field, value


def reading_list(cp, value, dropped):
    """Distinct readings of a kXHC1983 or kHanyuPinyin value, in source order.
    A reading that spells no pinyin syllable is left out and listed in dropped."""
    out = []
    for r in readings_of(value):
        base, tone = split_tone(r)
        try:
            zhuyin_body(base)
        except SyllableError:
            dropped.append(f"U+{cp:04X} {r}")
            continue
        form = with_tone(base, tone)
        if form not in out:
            out.append(form)
    return out


class Pool:
    """Distinct strings in first-seen order, stored end to end."""

    def __init__(self):
        self.index, self.strings = {}, []

    def add(self, s):
        if s not in self.index:
            self.index[s] = len(self.strings)
            self.strings.append(s)
        return self.index[s]

    def offsets(self, size=len):
        out, at = [], 0
        for s in self.strings:
            out.append(at)
            at += size(s)
        out.append(at)
        return out

    def utf8_offsets(self):
        return self.offsets(lambda s: len(s.encode("utf-8")))


HEADER_NOTE = """// Generated by tools/unihan/generate_tables.py from the Unihan database
// (Unicode {version}). Do not edit; run the generator again instead.
// Unihan data (c) Unicode, Inc., used under the licence in
// tools/unihan/LICENSE-UNICODE.txt; the tables below are derived from it.
"""


def cxx_numbers(values, per_line=20):
    lines = []
    for i in range(0, len(values), per_line):
        lines.append("    " + ", ".join(str(v) for v in values[i : i + per_line]) + ",")
    return "\n".join(lines)


def cxx_pool(strings, prefix, per_line=24):
    lines = []
    for i in range(0, len(strings), per_line):
        lines.append(f'    {prefix}"' + "".join(strings[i : i + per_line]) + '"')
    return "\n".join(lines) if lines else f'    {prefix}""'


def cxx_u32_pool(strings):
    return cxx_pool(strings, "U")


def cxx_utf8_pool(strings):
    return cxx_pool(strings, "")


def write(path, text):
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write(text)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    ap = argparse.ArgumentParser()
    ap.add_argument("--unihan", default="/usr/share/unicode")
    ap.add_argument("--out", default=os.path.join(here, "..", "..", "chinese", "generated"))
    args = ap.parse_args()

    fields = {}
    wanted = {"kMandarin", "kTotalStrokes", "kXHC1983", "kHanyuPinyin", "kTGHZ2013"}
    for cp, field, value in read_unihan(args.unihan, wanted):
        fields.setdefault(cp, {})[field] = value
    version = "unknown"
    for name in ("Unihan_Readings.txt.bz2", "Unihan_Readings.txt"):
        p = os.path.join(args.unihan, name)
        if os.path.exists(p):
            opener = bz2.open if p.endswith(".bz2") else open
            with opener(p, "rt", encoding="utf-8") as f:
                for line in f:
                    if line.startswith("# Unicode version:"):
                        version = line.split(":", 1)[1].strip()
                        break
            break

    # Pronunciation table.
    pool = Pool()
    rows = []
    for cp in range(FIRST, LAST + 1):
        f = fields.get(cp, {})
        if "kTotalStrokes" not in f:
            sys.exit(f"U+{cp:04X} has no stroke count")
        strokes = int(f["kTotalStrokes"].split()[0])
        if "kMandarin" in f:
            base, tone = own_reading(f["kMandarin"], f.get("kTGHZ2013"))
            pinyin = with_tone(base, tone)
            bopomofo = zhuyin(base, tone)
        else:
            base, tone, pinyin, bopomofo = PLACEHOLDER, 5, PLACEHOLDER, PLACEHOLDER_ZHUYIN
        values = [
            pinyin,
            pinyin[0].upper() + pinyin[1:],
            pinyin.upper(),
            bopomofo,
            str(strokes),
            sort_key(base, tone, strokes),
        ]
        rows.extend(pool.add(v) for v in values)
    if len(pool.strings) > 0xFFFF:
        sys.exit("too many distinct strings for 16-bit indices")

    h = HEADER_NOTE.format(version=version) + """
#pragma once

#include <cstdint>

// The pronunciation table: six strings per ideograph from U+4E00 to U+9FA5,
// each an index into a pool of distinct strings. All of it is constant data,
// ready without any work at run time; a lookup is a view into the pool.
namespace ruby_tables {
inline constexpr std::uint32_t kRubyFirstCodePoint = 0x%04X;
inline constexpr std::uint32_t kRubyRowCount = %d;
inline constexpr std::uint32_t kRubyFieldCount = 6;
inline constexpr std::uint32_t kRubyPoolStringCount = %d;
// Distinct strings end to end; string i runs from kRubyPoolOffsets[i] to kRubyPoolOffsets[i + 1].
extern const char32_t kRubyPool[];
extern const std::uint32_t kRubyPoolOffsets[kRubyPoolStringCount + 1];
// The same strings in the same order as UTF-8, for writers of UTF-8 text: string i
// runs from byte kRubyPoolUTF8Offsets[i] to kRubyPoolUTF8Offsets[i + 1].
extern const char kRubyPoolUTF8[];
extern const std::uint32_t kRubyPoolUTF8Offsets[kRubyPoolStringCount + 1];
// Row-major: field f of row r is kRubyRows[r * kRubyFieldCount + f].
extern const std::uint16_t kRubyRows[kRubyRowCount * kRubyFieldCount];
} // namespace ruby_tables
""" % (FIRST, LAST - FIRST + 1, len(pool.strings))
    cpp = HEADER_NOTE.format(version=version) + """
#include "chinese/generated/RubyDataTable.h"

// clang-format off
namespace ruby_tables {
constexpr char32_t kRubyPool[] =
%s;
constexpr std::uint32_t kRubyPoolOffsets[kRubyPoolStringCount + 1] = {
%s
};
constexpr char kRubyPoolUTF8[] =
%s;
// A compiler whose narrow character set is not UTF-8 would store other bytes.
static_assert(sizeof(kRubyPoolUTF8) == %d + 1, "narrow string literals must be UTF-8");
constexpr std::uint32_t kRubyPoolUTF8Offsets[kRubyPoolStringCount + 1] = {
%s
};
constexpr std::uint16_t kRubyRows[kRubyRowCount * kRubyFieldCount] = {
%s
};
} // namespace ruby_tables
// clang-format on
""" % (
        cxx_u32_pool(pool.strings),
        cxx_numbers(pool.offsets()),
        cxx_utf8_pool(pool.strings),
        pool.utf8_offsets()[-1],
        cxx_numbers(pool.utf8_offsets()),
        cxx_numbers(rows),
    )
    write(os.path.join(args.out, "RubyDataTable.h"), h)
    write(os.path.join(args.out, "RubyDataTable.cpp"), cpp)

    # Polyphonic-character table.
    mpool = Pool()
    keys, first, readings, dropped = [], [0], [], []
    for cp in sorted(fields):
        f = fields[cp]
        source = f.get("kXHC1983") or f.get("kHanyuPinyin")
        if not source:
            continue
        found = reading_list(cp, source, dropped)
        if len(found) < 2:
            continue
        keys.append(cp)
        readings.extend(mpool.add(r) for r in found)
        first.append(len(readings))
    if len(mpool.strings) > 0xFFFF or len(readings) > 0xFFFF:
        sys.exit("too many readings for 16-bit indices")

    mh = HEADER_NOTE.format(version=version) + """
#pragma once

#include <cstdint>

// The polyphonic-character table: code points with two or more readings.
namespace ruby_tables {
inline constexpr std::uint32_t kMutiKeyCount = %d;
inline constexpr std::uint32_t kMutiReadingCount = %d;
inline constexpr std::uint32_t kMutiPoolStringCount = %d;
// Distinct readings end to end; reading i runs from kMutiPoolOffsets[i] to kMutiPoolOffsets[i + 1].
extern const char32_t kMutiPool[];
extern const std::uint32_t kMutiPoolOffsets[kMutiPoolStringCount + 1];
// Keys in ascending order; the readings of key k are
// kMutiReadings[kMutiFirstReading[k]] up to kMutiReadings[kMutiFirstReading[k + 1]].
extern const std::uint32_t kMutiKeys[kMutiKeyCount];
extern const std::uint16_t kMutiFirstReading[kMutiKeyCount + 1];
extern const std::uint16_t kMutiReadings[kMutiReadingCount];
} // namespace ruby_tables
""" % (len(keys), len(readings), len(mpool.strings))
    mcpp = HEADER_NOTE.format(version=version) + """
#include "chinese/generated/MutiRubyDataTable.h"

// clang-format off
namespace ruby_tables {
const char32_t kMutiPool[] =
%s;
const std::uint32_t kMutiPoolOffsets[kMutiPoolStringCount + 1] = {
%s
};
const std::uint32_t kMutiKeys[kMutiKeyCount] = {
%s
};
const std::uint16_t kMutiFirstReading[kMutiKeyCount + 1] = {
%s
};
const std::uint16_t kMutiReadings[kMutiReadingCount] = {
%s
};
} // namespace ruby_tables
// clang-format on
""" % (
        cxx_u32_pool(mpool.strings),
        cxx_numbers(mpool.offsets()),
        cxx_numbers([f"0x{k:X}" for k in keys], 12),
        cxx_numbers(first),
        cxx_numbers(readings),
    )
    write(os.path.join(args.out, "MutiRubyDataTable.h"), mh)
    write(os.path.join(args.out, "MutiRubyDataTable.cpp"), mcpp)
    for d in dropped:
        print(f"left out, not a pinyin syllable: {d}")
    print(f"{LAST - FIRST + 1} ideographs, {len(pool.strings)} distinct strings; "
          f"{len(keys)} polyphonic characters, {len(readings)} readings")


if __name__ == "__main__":
    main()
