#!/usr/bin/env python3
"""Checks tilings written by the geometry tests, independently of the C++ code.

Input: a JSON file {"cases": [{"name", "box": [l, t, r, b], "covers": bool,
"all": [outline, ...], "kept": [outline, ...]}]}, each outline a list of
[x, y] points. For every case:

- no overlaps: the union of the kept tiles has the area of their sum;
- no gaps: where "covers" is set, the union covers the box;
- the box test: the kept tiles are exactly those of "all" that meet the box.

Prints one line per case and exits 1 when any check fails, 2 when shapely is
missing (Debian: python3-shapely).
"""

import json
import sys

try:
    from shapely.geometry import Polygon, box as make_box
    from shapely.ops import unary_union
    from shapely.validation import make_valid
except ImportError:
    print("shapely is not installed (python3-shapely)")
    sys.exit(2)

REL_TOLERANCE = 1e-7


def polygon(points):
    p = Polygon(points)
    # Star outlines run back and forth along some edges: the area they cover is the star.
    return p if p.is_valid else make_valid(p)


def key(points):
    return tuple((round(x, 6), round(y, 6)) for x, y in points)


def check_case(case):
    problems = []
    l, t, r, b = case["box"]
    box = make_box(l, t, r, b)
    kept = [polygon(o) for o in case["kept"]]
    if not kept:
        return ["no tile kept"]
    area_sum = sum(p.area for p in kept)
    union = unary_union(kept)
    if abs(union.area - area_sum) > REL_TOLERANCE * area_sum:
        problems.append("tiles overlap: union %.9g, sum %.9g" % (union.area, area_sum))
    if case.get("covers"):
        gap = box.difference(union).area
        if gap > REL_TOLERANCE * box.area:
            problems.append("gap of area %.9g inside the box" % gap)
    kept_keys = {key(o) for o in case["kept"]}
    for outline in case["all"]:
        meets = polygon(outline).intersects(box)
        if meets != (key(outline) in kept_keys):
            problems.append(
                "tile %s the box but was %s" % ("meets" if meets else "misses",
                                                "dropped" if meets else "kept"))
            break
    if len(kept_keys) != len(case["kept"]):
        problems.append("a tile is listed twice")
    return problems


def main():
    with open(sys.argv[1]) as f:
        cases = json.load(f)["cases"]
    failed = 0
    for case in cases:
        problems = check_case(case)
        status = "ok" if not problems else "; ".join(problems)
        print("%s: %d kept of %d: %s" % (case["name"], len(case["kept"]), len(case["all"]), status))
        failed += bool(problems)
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
