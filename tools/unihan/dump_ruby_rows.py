#!/usr/bin/env python3
"""Prints every row of the generated pronunciation table, one ideograph a line.

Reads chinese/generated/RubyDataTable.cpp as committed, so two runs (before and
after regenerating or changing the generator) can be compared with diff:

    python3 tools/unihan/dump_ruby_rows.py > before.txt
    python3 tools/unihan/generate_tables.py
    python3 tools/unihan/dump_ruby_rows.py > after.txt && diff before.txt after.txt
"""

import os
import re
import sys


def section(text, name):
    """The text between "name[...] =" and the ";" that ends the definition."""
    start = re.search(re.escape(name) + r"\[[^\]]*\]\s*=", text)
    if not start:
        sys.exit(f"no {name} in the table")
    # The pool's strings hold ";" themselves: its definition ends after its last literal.
    body = re.compile(r'(?:\s*U"[^"]*")+|[^;]*').match(text, start.end())
    return body.group(0)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    path = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        here, "..", "..", "chinese", "generated", "RubyDataTable.cpp")
    text = open(path, encoding="utf-8").read()
    pool_text = section(text, "kRubyPool")
    if "\\" in pool_text:
        sys.exit("escapes in the pool are not read by this script")
    pool = "".join(re.findall(r'U"([^"]*)"', pool_text))
    offsets = [int(v) for v in re.findall(r"\d+", section(text, "kRubyPoolOffsets"))]
    rows = [int(v) for v in re.findall(r"\d+", section(text, "kRubyRows"))]
    first = int(re.search(r"kRubyFirstCodePoint = 0x([0-9A-F]+)", open(
        path.replace(".cpp", ".h"), encoding="utf-8").read()).group(1), 16)
    fields = 6
    for r in range(len(rows) // fields):
        strings = [pool[offsets[s] : offsets[s + 1]] for s in rows[r * fields : (r + 1) * fields]]
        print(f"U+{first + r:04X}\t" + "\t".join(strings))


if __name__ == "__main__":
    main()
