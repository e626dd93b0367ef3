#!/usr/bin/env python3
"""Checks Delaunay triangles and Voronoi cells written by the geometry tests,
independently of the C++ code (scipy and shapely).

Input: a JSON file {"cases": [{"name", "general": bool, "box": [l, t, r, b],
"points": [[x, y], ...], "sites": [[x, y], ...], "triangles": [[p, p, p], ...],
"cells": [[p, ...], ...]}]}: the input points (repeats allowed), the site of
each cell in cell order, the triangles and the cells. For every case:

- one cell per distinct input point, and the sites are exactly those points;
- every triangle has three input points as corners, counter-clockwise in raw
  coordinates, and the count is 2n - h - 2 (h: points on the hull boundary);
- the empty circle: no input point lies strictly inside a triangle's circumcircle;
- the triangles cover the convex hull once (their areas sum to the hull's);
- in general position ("general"), the triangles are scipy.spatial.Delaunay's;
- the cells tile the box exactly once (sum of areas and area of the union both
  equal the box's), each contains its site, and sampled points of the box lie
  in the cell of their nearest site.

Prints one line per case and exits 1 when any check fails, 2 when scipy or
shapely is missing (Debian: python3-scipy, python3-shapely).
"""

import json
import sys

try:
    import numpy as np
    from scipy.spatial import ConvexHull, Delaunay, cKDTree
    from shapely.geometry import Point, Polygon
    from shapely.ops import unary_union
except ImportError as error:
    print(f"missing module: {error} (python3-scipy, python3-shapely)")
    sys.exit(2)

REL = 1e-9


def key(p):
    return (float(p[0]), float(p[1]))


def check_triangles(case, index, distinct, failures):
    triangles = case["triangles"]
    n = len(distinct)
    if n < 3:
        return
    pts = np.array(distinct)
    scale = float(np.ptp(pts, axis=0).max()) or 1.0
    edges = {}
    tris = []
    for t in triangles:
        ids = [index.get(key(p)) for p in t]
        if None in ids or len(set(ids)) != 3:
            failures.append("a triangle corner is not an input point")
            return
        a, b, c = (pts[i] for i in ids)
        if np.cross(b - a, c - a) <= 0:
            failures.append("a triangle is not counter-clockwise")
        for u, v in ((ids[0], ids[1]), (ids[1], ids[2]), (ids[2], ids[0])):
            edges[frozenset((u, v))] = edges.get(frozenset((u, v)), 0) + 1
        tris.append(ids)
    if not tris:
        return
    if any(count > 2 for count in edges.values()):
        failures.append("an edge is shared by more than two triangles")
    on_hull = {v for e, count in edges.items() if count == 1 for v in e}
    h = len(on_hull)
    if len(tris) != 2 * n - h - 2:
        failures.append(f"{len(tris)} triangles, 2n - h - 2 = {2 * n - h - 2}")
    hull = ConvexHull(pts)
    area = sum(abs(np.cross(pts[b] - pts[a], pts[c] - pts[a])) / 2 for a, b, c in tris)
    if abs(area - hull.volume) > REL * max(hull.volume, scale * scale) * len(tris):
        failures.append(f"triangles cover {area}, the hull is {hull.volume}")
    tree = cKDTree(pts)
    for ids in tris:
        a, b, c = (pts[i] for i in ids)
        d = 2 * np.cross(b - a, c - a)
        ux = ((a @ a) * (b[1] - c[1]) + (b @ b) * (c[1] - a[1]) + (c @ c) * (a[1] - b[1])) / d
        uy = ((a @ a) * (c[0] - b[0]) + (b @ b) * (a[0] - c[0]) + (c @ c) * (b[0] - a[0])) / d
        centre = np.array([ux, uy])
        radius = np.linalg.norm(a - centre)
        inside = tree.query_ball_point(centre, radius * (1 - 1e-9) - scale * 1e-12)
        if set(inside) - set(ids):
            failures.append("a point lies inside a triangle's circumcircle")
            break
    if case["general"]:
        if h != len(hull.vertices):
            failures.append(f"{h} hull points, scipy finds {len(hull.vertices)}")
        ours = {tuple(sorted(t)) for t in tris}
        theirs = {tuple(sorted(int(i) for i in s)) for s in Delaunay(pts).simplices}
        if ours != theirs:
            failures.append(f"{len(ours ^ theirs)} triangles differ from scipy's")


def check_cells(case, distinct, failures):
    cells, sites = case["cells"], case["sites"]
    left, top, right, bottom = case["box"]
    box_area = (right - left) * (bottom - top)
    if len(cells) != len(distinct) or len(sites) != len(cells):
        failures.append(f"{len(cells)} cells, {len(sites)} sites, {len(distinct)} points")
        return
    if {key(s) for s in sites} != {key(p) for p in distinct}:
        failures.append("the sites are not the input points")
        return
    polygons = []
    for cell, site in zip(cells, sites):
        if len(cell) < 3:
            failures.append(f"a cell of {len(cell)} points")
            return
        poly = Polygon(cell)
        if not poly.is_valid:
            failures.append("a cell is not a simple polygon")
            return
        if poly.buffer(1e-7 * max(right - left, bottom - top)).disjoint(Point(site)):
            failures.append(f"the cell of {site} does not contain it")
        polygons.append(poly)
    total = sum(p.area for p in polygons)
    union = unary_union(polygons).area
    if abs(total - box_area) > 1e-7 * box_area:
        failures.append(f"cells sum to {total}, the box is {box_area}")
    if abs(union - box_area) > 1e-7 * box_area:
        failures.append(f"the union of the cells is {union}, the box is {box_area}")
    rng = np.random.default_rng(7)
    samples = np.column_stack(
        (rng.uniform(left, right, 500), rng.uniform(top, bottom, 500)))
    tree = cKDTree(np.array(sites))
    _, nearest = tree.query(samples)
    tolerance = 1e-7 * max(right - left, bottom - top)
    for sample, i in zip(samples, nearest):
        if polygons[i].distance(Point(sample)) > tolerance:
            failures.append(f"{list(sample)} is not in the cell of its nearest site")
            break


def main(path):
    with open(path) as f:
        cases = json.load(f)["cases"]
    failed = False
    for case in cases:
        distinct, index = [], {}
        for p in case["points"]:
            if key(p) not in index:
                index[key(p)] = len(distinct)
                distinct.append(key(p))
        failures = []
        check_triangles(case, index, distinct, failures)
        check_cells(case, distinct, failures)
        status = "ok" if not failures else "FAIL " + "; ".join(failures[:5])
        print(f"{case['name']}: {len(distinct)} points, {len(case['triangles'])} triangles, "
              f"{len(case['cells'])} cells: {status}")
        failed = failed or bool(failures)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
