#!/usr/bin/env python3
"""Writes the city map: its art (data/sprites/Decor.json), its catalogue
(data/Decor/DecorCatalog.json), its scene (data/scenes/4_Map.json), its screen
(data/ui/MainUI/DecorCityMenu.json) and the small templates they use (data/Decor/*.json).

Four blocks of about one 9:16 screen each, left to right: the old town, the harbour, the park
and fair, downtown. Every block has one street through it, a back row of two tall slots behind
the upper sidewalk and a front row of two low slots in front of the lower one; each slot has
three or four variants drawn here from a few parametrised buildings, so a new colour scheme is
one line. Edit this script and run it again rather than editing the JSON by hand:

    python3 tools/decor/make_city.py
"""
import json
import pathlib

ROOT = pathlib.Path(__file__).resolve().parents[2] / "data"
INK = "#3a2a22"
LW = 0.05

AREA_W = 11.0          # one block, about a 9:16 screen at the camera's 9.8 half-height
AREA_X = [0.0, 11.0, 22.0, 33.0]
BACK_Y = 2.2           # where the back row stands
FRONT_Y = -4.6         # where the front row stands
ROAD = (-0.6, 1.4)     # the carriageway
UPPER_WALK = (1.4, 2.2)
LOWER_WALK = (-1.4, -0.6)
SLOT_X = [-2.7, 2.7, -2.7, 2.7]
SLOT_Y = [BACK_Y, BACK_Y, FRONT_Y, FRONT_Y]

# ----------------------------------------------------------------------------- shapes


def shade(hex_colour, f):
    h = hex_colour.lstrip("#")
    r, g, b = (int(h[i:i + 2], 16) for i in (0, 2, 4))
    if f >= 1:
        r, g, b = (int(c + (255 - c) * (f - 1)) for c in (r, g, b))
    else:
        r, g, b = (int(c * f) for c in (r, g, b))
    return "#%02x%02x%02x" % (min(r, 255), min(g, 255), min(b, 255))


def R(cx, cy, w, h, fill, r=0.0, grad=None, outline=INK, ow=LW, rot=0):
    s = {"shape": "roundrect", "center": [round(cx, 3), round(cy, 3)],
         "size": [round(w, 3), round(h, 3)], "radius": r, "fill": fill}
    if grad:
        s["gradient"] = grad
    if outline and ow:
        s["outline"] = outline
        s["outlineWidth"] = ow
    if rot:
        s["rotation"] = rot
    return s


def C(cx, cy, r, fill, grad=None, outline=INK, ow=LW):
    s = {"shape": "circle", "center": [round(cx, 3), round(cy, 3)], "radius": r, "fill": fill}
    if grad:
        s["gradient"] = grad
    if outline and ow:
        s["outline"] = outline
        s["outlineWidth"] = ow
    return s


def E(cx, cy, w, h, fill, grad=None, outline=INK, ow=LW, rot=0):
    s = {"shape": "ellipse", "center": [round(cx, 3), round(cy, 3)], "size": [w, h], "fill": fill}
    if grad:
        s["gradient"] = grad
    if outline and ow:
        s["outline"] = outline
        s["outlineWidth"] = ow
    if rot:
        s["rotation"] = rot
    return s


def P(points, fill, grad=None, outline=INK, ow=LW):
    s = {"shape": "polygon", "points": [[round(x, 3), round(y, 3)] for x, y in points],
         "fill": fill}
    if grad:
        s["gradient"] = grad
    if outline and ow:
        s["outline"] = outline
        s["outlineWidth"] = ow
    return s


def STAR(cx, cy, size, fill, grad=None, count=5):
    s = {"shape": "star", "center": [cx, cy], "size": [size, size], "count": count,
         "innerRadius": 0.48, "fill": fill, "outline": INK, "outlineWidth": LW}
    if grad:
        s["gradient"] = grad
    return s


def sprite(w, h, layers, ppu=96):
    """A sprite `w` x `h` units whose pivot is its bottom centre. The building helpers draw
    with the origin at the bottom centre (y up); sprite layers are centred, so they move down
    by half the height here."""
    out = []
    for layer in layers:
        l = dict(layer)
        if "center" in l:
            l["center"] = [l["center"][0], round(l["center"][1] - h / 2, 3)]
        if "points" in l:
            l["points"] = [[x, round(y - h / 2, 3)] for x, y in l["points"]]
        out.append(l)
    return {"size": [w, h], "pixelsPerUnit": ppu, "pivot": [0.5, 0.0], "layers": out}


def windows(x0, y0, cols, rows, dx, dy, w, h, frame="#ffffff", glass="#8fd3f4", lit=()):
    out = []
    for r in range(rows):
        for c in range(cols):
            x, y = x0 + c * dx, y0 + r * dy
            g = "#ffe08a" if (r, c) in lit else glass
            out.append(R(x, y, w, h, frame, 0.04, outline=INK, ow=0.04))
            out.append(R(x, y, w * 0.78, h * 0.8, g, 0.03, grad=shade(g, 0.8), outline=None))
            out.append(R(x, y, 0.04, h * 0.8, frame, 0, outline=None))
    return out


# ----------------------------------------------------------------------------- buildings
# Each draws with the origin at the bottom centre, y up, in world units.


def townhouse(wall, roof, door, storeys=2, dormer=False, timber=False):
    w, fh = 3.0, 1.2
    h = storeys * fh + 0.3
    L = [R(0, h / 2, w, h, wall, 0.05, grad=shade(wall, 0.88))]
    if timber:
        for x in (-1.2, -0.4, 0.4, 1.2):
            L.append(R(x, h / 2, 0.08, h - 0.1, "#5b3a24", 0, outline=None))
        for s in range(1, storeys):
            L.append(R(0, s * fh + 0.15, w - 0.1, 0.08, "#5b3a24", 0, outline=None))
    L += windows(-0.9, fh * 1.0 + 0.3, 3, storeys - 1, 0.9, fh, 0.55, 0.7, lit={(0, 1)})
    L += windows(-0.9, 0.65, 1, 1, 0.9, fh, 0.55, 0.7)
    L += windows(0.9, 0.65, 1, 1, 0.9, fh, 0.55, 0.7)
    L.append(R(0, 0.55, 0.7, 1.1, door, 0.2, grad=shade(door, 0.75)))
    L.append(C(0.2, 0.55, 0.05, "#ffd34d", outline=None))
    L.append(R(0, 0.04, 1.0, 0.1, "#cfc6b8", 0.02))
    L.append(P([(-w / 2 - 0.25, h), (w / 2 + 0.25, h), (0.9, h + 1.2), (-0.9, h + 1.2)],
               roof, grad=shade(roof, 0.8)))
    L.append(R(0.9, h + 1.2, 0.35, 0.7, "#a05a3c", 0.03))
    if dormer:
        L.append(P([(-0.45, h + 0.2), (0.45, h + 0.2), (0, h + 0.95)], wall))
        L.append(R(0, h + 0.45, 0.4, 0.35, "#8fd3f4", 0.05))
    return sprite(3.6, h + 1.6, L), (3.0, h + 1.2)


def clock_tower(wall, trim, top, dome=False):
    w, h = 1.6, 4.3
    L = [R(0, h / 2, w, h, wall, 0.04, grad=shade(wall, 0.85))]
    for y in (1.0, 2.0, 3.0):
        L.append(R(0, y, w + 0.1, 0.12, trim, 0.02))
    L.append(R(0, 0.6, 0.6, 1.0, "#6b3e1f", 0.3, grad="#4b2a14"))
    L += windows(0, 1.6, 1, 1, 0, 0, 0.4, 0.6)
    L.append(C(0, 3.55, 0.55, "#fffaf0", grad="#e9e1cf"))
    L.append(R(0, 3.75, 0.06, 0.4, INK, 0.02, outline=None))
    L.append(R(0.13, 3.55, 0.3, 0.06, INK, 0.02, outline=None))
    if dome:
        L.append(E(0, h + 0.1, w + 0.1, 1.5, top, grad=shade(top, 0.7)))
        L.append(R(0, h + 0.95, 0.08, 0.5, "#ffd34d", 0.03))
    else:
        L.append(P([(-w / 2 - 0.15, h), (w / 2 + 0.15, h), (0, h + 1.6)], top, grad=shade(top, 0.75)))
    L.append(R(0, h, w + 0.3, 0.18, trim, 0.03))
    return sprite(2.2, h + 1.8, L), (1.8, h + 1.2)


def shop(wall, awning, awning2, sign, sign_text_colour="#ffffff", icon=None, w=2.9, h=2.3):
    L = [R(0, h / 2, w, h, wall, 0.05, grad=shade(wall, 0.9))]
    L.append(R(0, h + 0.05, w + 0.2, 0.22, shade(wall, 0.7), 0.04))
    L.append(R(0, h - 0.2, 1.9, 0.45, sign, 0.1, grad=shade(sign, 0.8)))
    for i in range(5):
        L.append(C(-0.7 + i * 0.35, h - 0.2, 0.07, sign_text_colour, outline=None))
    stripes = 6
    sw = (w + 0.2) / stripes
    for i in range(stripes):
        col = awning if i % 2 == 0 else awning2
        x = -(w + 0.2) / 2 + sw * (i + 0.5)
        L.append(P([(x - sw / 2, h - 0.5), (x + sw / 2, h - 0.5), (x + sw / 2 + 0.05, h - 1.0),
                    (x - sw / 2 - 0.05, h - 1.0)], col, outline=INK, ow=0.03))
        L.append(C(x, h - 1.0, sw / 2 + 0.02, col, outline=INK, ow=0.03))
    L.append(R(-0.65, 0.6, 1.1, 0.85, "#cfeefe", 0.05, grad="#8fc8e6"))
    L.append(R(0.8, 0.55, 0.65, 1.05, "#6b3e1f", 0.15, grad="#4b2a14"))
    if icon == "bread":
        L.append(E(-0.65, 0.45, 0.8, 0.35, "#d8893a", grad="#b56a25"))
        L.append(E(-0.65, 0.55, 0.55, 0.25, "#e9a65a", outline=None))
    elif icon == "fish":
        L.append(E(-0.7, 0.6, 0.7, 0.3, "#8ab6d6", grad="#5f8fb3"))
        L.append(P([(-0.35, 0.6), (-0.15, 0.78), (-0.15, 0.42)], "#8ab6d6"))
    elif icon == "film":
        L.append(R(-0.65, 0.6, 0.7, 0.5, "#2b2b36", 0.05))
        L.append(C(-0.65, 0.6, 0.16, "#ffd34d", outline=None))
    return sprite(w + 0.6, h + 0.6, L), (w, h)


def fountain(stone, water, tiers=2, statue=None):
    L = [E(0, 0.35, 2.8, 0.9, shade(stone, 0.8)), E(0, 0.5, 2.7, 0.75, stone, grad=shade(stone, 0.85)),
         E(0, 0.58, 2.2, 0.45, water, grad=shade(water, 0.8), outline=None)]
    L.append(R(0, 1.0, 0.3, 0.9, stone, 0.08))
    L.append(E(0, 1.45, 1.3, 0.35, stone, grad=shade(stone, 0.85)))
    L.append(E(0, 1.5, 1.0, 0.18, water, outline=None))
    if tiers > 1:
        L.append(R(0, 1.75, 0.2, 0.5, stone, 0.06))
        L.append(E(0, 2.0, 0.7, 0.22, stone))
    top = 2.0 if tiers > 1 else 1.5
    if statue:
        L.append(C(0, top + 0.35, 0.22, statue, grad=shade(statue, 0.7)))
        L.append(R(0, top + 0.05, 0.25, 0.35, statue, 0.1, grad=shade(statue, 0.7)))
    for dx in (-0.5, 0.5):
        L.append(P([(dx * 0.2, top + 0.1), (dx * 1.3, 0.7), (dx * 1.3 + 0.08 * (1 if dx > 0 else -1), 0.72),
                    (dx * 0.25, top + 0.18)], "#bfe8ff", outline=None))
    L.append(C(0, top + 0.2 + (0.55 if statue else 0), 0.12, "#dff4ff", outline=None))
    return sprite(3.2, 3.2, L), (2.8, 2.6)


def lighthouse(a, b, lamp="#ffe27a"):
    h = 4.6
    L = [R(0, 0.3, 2.0, 0.6, "#8d8d96", 0.1, grad="#6d6d76")]
    L.append(P([(-0.75, 0.5), (0.75, 0.5), (0.5, h), (-0.5, h)], a, grad=shade(a, 0.85)))
    for y0 in (1.3, 2.7):
        L.append(P([(-0.7 + (y0 - 0.5) * 0.054, y0), (0.7 - (y0 - 0.5) * 0.054, y0),
                    (0.66 - (y0 + 0.7 - 0.5) * 0.054, y0 + 0.7), (-0.66 + (y0 + 0.7 - 0.5) * 0.054, y0 + 0.7)],
                   b, outline=None))
    L.append(R(0, 1.0, 0.35, 0.6, "#5b3a24", 0.15))
    L.append(R(0, h + 0.05, 1.4, 0.16, "#3a3a44", 0.03))
    L.append(R(0, h + 0.45, 0.8, 0.7, lamp, 0.1, grad="#ffb43a"))
    L.append(P([(-0.55, h + 0.8), (0.55, h + 0.8), (0, h + 1.4)], b, grad=shade(b, 0.75)))
    L.append(P([(0.4, h + 0.55), (1.6, h + 0.95), (1.6, h + 0.15)], "#fff6c2", outline=None))
    return sprite(3.6, h + 1.7, L), (2.0, h + 1.3)


def warehouse(wall, roof, door, bricks=False):
    w, h = 3.2, 2.9
    L = [R(0, h / 2, w, h, wall, 0.03, grad=shade(wall, 0.85))]
    if bricks:
        for r in range(8):
            for c in range(6):
                x = -1.35 + c * 0.55 + (0.27 if r % 2 else 0)
                if x < 1.45:
                    L.append(R(x, 0.2 + r * 0.35, 0.42, 0.16, shade(wall, 0.8), 0.02, outline=None))
    else:
        for i in range(9):
            L.append(R(-1.4 + i * 0.35, h / 2, 0.06, h - 0.1, shade(wall, 0.8), 0, outline=None))
    L.append(P([(-w / 2 - 0.15, h), (w / 2 + 0.15, h), (0, h + 1.0)], roof, grad=shade(roof, 0.8)))
    L.append(C(0, h + 0.35, 0.25, "#cfeefe", grad="#8fc8e6"))
    L.append(R(0, 0.85, 1.5, 1.7, door, 0.05, grad=shade(door, 0.75)))
    for i in range(4):
        L.append(R(0, 0.2 + i * 0.42, 1.45, 0.05, shade(door, 0.6), 0, outline=None))
    L.append(R(-1.25, 0.3, 0.45, 0.5, "#b07a45", 0.04))
    L.append(R(1.25, 0.3, 0.45, 0.5, "#b07a45", 0.04))
    return sprite(3.6, h + 1.3, L), (3.2, h + 1.0)


def boat(hull, sail=None, cabin=None, stripe="#ffffff"):
    L = [E(0, 0.25, 3.2, 0.5, "#4aa3df", outline=None)]
    L.append(P([(-1.5, 0.9), (1.6, 0.9), (1.1, 0.2), (-1.1, 0.2)], hull, grad=shade(hull, 0.75)))
    L.append(R(0.05, 0.75, 2.9, 0.1, stripe, 0, outline=None))
    if sail:
        L.append(R(0, 1.9, 0.08, 2.0, "#6b3e1f", 0.02))
        L.append(P([(0.08, 2.8), (0.08, 1.05), (1.2, 1.05)], sail, grad=shade(sail, 0.85)))
        L.append(P([(-0.08, 2.5), (-0.08, 1.05), (-0.95, 1.05)], shade(sail, 0.92)))
        L.append(P([(0.04, 2.9), (0.04, 2.7), (0.45, 2.8)], "#e63946", outline=None))
    if cabin:
        L.append(R(-0.2, 1.25, 1.4, 0.7, cabin, 0.1, grad=shade(cabin, 0.85)))
        L += windows(-0.55, 1.3, 3, 1, 0.35, 0, 0.22, 0.25)
        L.append(R(0.35, 1.85, 0.2, 0.4, "#e63946", 0.03))
    return sprite(3.6, 3.2, L), (3.2, 2.6)


def ferris_wheel(rim, cabins, stand="#8d8d96"):
    r = 1.9
    cy = 2.4
    L = [P([(-1.1, 0.1), (-0.15, cy), (0.15, cy), (1.1, 0.1)], stand, grad=shade(stand, 0.8))]
    L.append(C(0, cy, r, rim, outline=INK, ow=0.07))
    L.append(C(0, cy, r - 0.14, "#d8f1ff", outline=INK, ow=0.04))
    import math
    for i in range(8):
        a = i * math.pi / 4
        L.append(R(math.cos(a) * (r - 0.1) / 2, cy + math.sin(a) * (r - 0.1) / 2, r - 0.1, 0.06,
                   rim, 0, outline=None, rot=math.degrees(a)))
    for i in range(8):
        a = i * math.pi / 4 + math.pi / 8
        x, y = math.cos(a) * r, cy + math.sin(a) * r
        L.append(R(x, y - 0.2, 0.42, 0.36, cabins[i % len(cabins)], 0.1, grad=shade(cabins[i % len(cabins)], 0.8)))
    L.append(C(0, cy, 0.22, "#ffd34d"))
    L.append(R(0, 0.1, 2.8, 0.2, shade(stand, 0.8), 0.05))
    return sprite(4.4, 4.9, L), (3.8, 4.4)


def carousel(tent, tent2, base="#ffd34d"):
    L = [E(0, 0.25, 3.2, 0.5, shade(base, 0.8)), R(0, 0.4, 3.0, 0.35, base, 0.1, grad=shade(base, 0.8))]
    for x in (-1.1, -0.37, 0.37, 1.1):
        L.append(R(x, 1.35, 0.08, 1.7, "#f1f1f1", 0.03))
    for i, x in enumerate((-1.1, 0.37)):
        L.append(E(x + 0.1, 1.2 + i * 0.25, 0.6, 0.3, "#ffffff"))
        L.append(C(x + 0.4, 1.35 + i * 0.25, 0.13, "#ffffff"))
    L.append(E(-0.35, 1.45, 0.6, 0.3, "#f4a261"))
    L.append(C(-0.05, 1.6, 0.13, "#f4a261"))
    L.append(R(0, 2.25, 3.3, 0.25, tent2, 0.05))
    for i in range(6):
        col = tent if i % 2 == 0 else tent2
        x0 = -1.65 + i * 0.55
        L.append(P([(x0, 2.35), (x0 + 0.55, 2.35), (0, 3.6)], col, outline=INK, ow=0.03))
    L.append(STAR(0, 3.75, 0.45, "#ffd34d", grad="#ffa61c"))
    return sprite(3.6, 4.2, L), (3.2, 3.8)


def ice_cream(cart, umbrella, umbrella2):
    L = [C(-0.75, 0.3, 0.3, "#3a3a44"), C(0.75, 0.3, 0.3, "#3a3a44"),
         C(-0.75, 0.3, 0.12, "#c8c8d0", outline=None), C(0.75, 0.3, 0.12, "#c8c8d0", outline=None)]
    L.append(R(0, 0.95, 2.2, 1.0, cart, 0.15, grad=shade(cart, 0.8)))
    L.append(R(0, 0.95, 1.6, 0.35, "#ffffff", 0.1, outline=None))
    for i, c in enumerate(("#f7a1c4", "#fff1b5", "#a8e6a1")):
        L.append(C(-0.5 + i * 0.5, 0.95, 0.13, c, outline=INK, ow=0.03))
    L.append(R(0.9, 1.9, 0.07, 1.6, "#d0d0d8", 0.02))
    for i in range(4):
        col = umbrella if i % 2 == 0 else umbrella2
        L.append(P([(0.9 - 1.0 + i * 0.5, 2.5), (0.9 - 0.5 + i * 0.5, 2.5), (0.9, 3.05)], col, outline=INK, ow=0.03))
    L.append(P([(-0.35, 1.45), (-0.05, 1.45), (-0.2, 1.9)], "#d8893a"))
    L.append(C(-0.2, 2.0, 0.17, "#f7a1c4"))
    return sprite(3.2, 3.3, L), (2.6, 3.0)


def gazebo(wall, roof, trim="#ffffff"):
    L = [R(0, 0.2, 2.9, 0.35, shade(wall, 0.85), 0.08), R(0, 0.45, 2.6, 0.2, wall, 0.05)]
    for x in (-1.1, -0.37, 0.37, 1.1):
        L.append(R(x, 1.3, 0.14, 1.5, trim, 0.04))
    L.append(R(0, 0.8, 2.3, 0.08, trim, 0.02, outline=None))
    for x in (-0.75, 0, 0.75):
        L.append(R(x, 0.68, 0.05, 0.28, trim, 0, outline=None))
    L.append(P([(-1.6, 2.05), (1.6, 2.05), (0.3, 3.1), (-0.3, 3.1)], roof, grad=shade(roof, 0.8)))
    L.append(C(0, 3.2, 0.15, "#ffd34d"))
    L.append(E(-1.45, 0.55, 0.7, 0.5, "#5fb85a", grad="#3f8f3a"))
    L.append(E(1.45, 0.55, 0.7, 0.5, "#5fb85a", grad="#3f8f3a"))
    for x, c in ((-1.55, "#ff6b8b"), (-1.3, "#ffd34d"), (1.4, "#ffffff"), (1.6, "#ff6b8b")):
        L.append(C(x, 0.7, 0.07, c, outline=None))
    return sprite(3.4, 3.5, L), (3.0, 3.2)


def skyscraper(glass, frame, top, storeys=9):
    w = 2.2
    h = storeys * 0.52 + 0.3
    L = [R(0, h / 2, w, h, frame, 0.04, grad=shade(frame, 0.8))]
    for r in range(storeys):
        for c in range(4):
            g = glass if (r + c) % 3 else shade(glass, 1.25)
            L.append(R(-0.75 + c * 0.5, 0.45 + r * 0.52, 0.38, 0.38, g, 0.03, grad=shade(g, 0.8), outline=None))
    L.append(R(0, 0.4, 0.8, 0.8, "#cfeefe", 0.05, grad="#8fc8e6"))
    L.append(R(0, h + 0.2, w - 0.4, 0.4, top, 0.05))
    L.append(R(0, h + 0.75, 0.1, 0.7, "#8d8d96", 0.02))
    L.append(C(0, h + 1.12, 0.09, "#ff4d4d", outline=None))
    return sprite(2.6, h + 1.4, L), (2.4, h + 1.0)


def hotel(wall, awning, sign):
    w, h = 3.0, 4.2
    L = [R(0, h / 2, w, h, wall, 0.04, grad=shade(wall, 0.85))]
    L += windows(-0.95, 1.6, 4, 4, 0.63, 0.68, 0.42, 0.5, lit={(1, 2), (3, 0), (2, 3)})
    L.append(R(0, h + 0.1, w + 0.2, 0.25, shade(wall, 0.7), 0.04))
    L.append(R(0, h + 0.55, 1.7, 0.55, sign, 0.1, grad=shade(sign, 0.8)))
    for i in range(5):
        L.append(STAR(-0.6 + i * 0.3, h + 0.55, 0.2, "#ffd34d"))
    L.append(R(0, 0.6, 1.2, 1.1, "#cfeefe", 0.08, grad="#8fc8e6"))
    L.append(P([(-1.0, 1.25), (1.0, 1.25), (0.85, 1.05), (-0.85, 1.05)], awning))
    L.append(R(-0.9, 0.35, 0.12, 0.7, "#ffd34d", 0.03))
    L.append(R(0.9, 0.35, 0.12, 0.7, "#ffd34d", 0.03))
    return sprite(3.6, h + 1.2, L), (3.0, h + 0.9)


def statue(metal, plinth="#cfc6b8", pose=0):
    L = [R(0, 0.25, 1.8, 0.5, shade(plinth, 0.85), 0.05), R(0, 0.8, 1.3, 0.8, plinth, 0.05, grad=shade(plinth, 0.85))]
    L.append(R(0, 0.8, 0.8, 0.25, "#ffd34d", 0.05))
    m2 = shade(metal, 0.75)
    L.append(R(-0.2, 1.65, 0.2, 0.7, m2, 0.08))
    L.append(R(0.2, 1.65, 0.2, 0.7, m2, 0.08))
    L.append(R(0, 2.3, 0.65, 0.8, metal, 0.2, grad=m2))
    L.append(C(0, 2.95, 0.28, metal, grad=m2))
    if pose == 0:
        L.append(R(0.45, 2.8, 0.18, 0.8, metal, 0.08, rot=-30))
        L.append(STAR(0.75, 3.3, 0.4, "#ffd34d", grad="#ffa61c"))
    elif pose == 1:
        L.append(R(0.45, 2.55, 0.18, 0.7, metal, 0.08, rot=40))
        L.append(R(0.7, 2.1, 0.08, 1.3, "#8d8d96", 0.02, rot=10))
    else:
        L.append(R(-0.45, 2.8, 0.18, 0.8, metal, 0.08, rot=30))
        L.append(R(0.45, 2.8, 0.18, 0.8, metal, 0.08, rot=-30))
    return sprite(2.4, 3.8, L), (2.0, 3.4)


def cinema(wall, marquee, bulbs="#ffe27a"):
    w, h = 3.0, 2.8
    L = [R(0, h / 2, w, h, wall, 0.04, grad=shade(wall, 0.85))]
    L.append(R(0, h - 0.45, w + 0.3, 0.8, marquee, 0.1, grad=shade(marquee, 0.75)))
    for i in range(9):
        L.append(C(-1.4 + i * 0.35, h - 0.05, 0.07, bulbs, outline=None))
        L.append(C(-1.4 + i * 0.35, h - 0.85, 0.07, bulbs, outline=None))
    L.append(R(0, h - 0.45, 2.2, 0.35, "#ffffff", 0.05))
    for i in range(6):
        L.append(R(-0.8 + i * 0.32, h - 0.45, 0.2, 0.18, marquee, 0.03, outline=None))
    L.append(R(-0.7, 0.65, 0.9, 1.2, "#2b2b36", 0.05))
    L.append(R(0.7, 0.65, 0.9, 1.2, "#2b2b36", 0.05))
    L.append(R(-0.7, 0.85, 0.6, 0.6, "#ff6b8b", 0.04, outline=None))
    L.append(R(0.7, 0.85, 0.6, 0.6, "#5ec8ff", 0.04, outline=None))
    L.append(R(0, h + 0.25, 0.9, 0.5, bulbs, 0.15, grad="#ffb43a"))
    return sprite(3.6, h + 0.8, L), (3.0, h + 0.5)


# ----------------------------------------------------------------------------- catalogue
# Per area: the slot title, the drawing of each variant, price kind, price and stars. Area 1
# keeps cheap coin variants so the first visit after level 3 can buy one (the tutorial).

AREAS = [
    ("Old Town", [
        ("Townhouse", [
            (townhouse("#f3e1c0", "#d1495b", "#6b3e1f"), "Coin", 60, 5),
            (townhouse("#a8d0e6", "#4a5568", "#2f4a7a", storeys=3), "Coin", 180, 8),
            (townhouse("#f7c6c7", "#5fb85a", "#8b5a2b", dormer=True), "RewardAds", 1, 8),
            (townhouse("#efe6d8", "#8b4a2b", "#5b3a24", timber=True), "Diamond", 5, 12),
        ]),
        ("Clock Tower", [
            (clock_tower("#c9734a", "#f3e1c0", "#4a5568"), "Coin", 120, 6),
            (clock_tower("#f4f1ea", "#8d8d96", "#2f86e0", dome=True), "Coin", 260, 9),
            (clock_tower("#b8b2a7", "#6d6d76", "#d1495b"), "Diamond", 6, 12),
        ]),
        ("Fountain", [
            (fountain("#cfc6b8", "#6cc3e8", tiers=1), "Coin", 40, 4),
            (fountain("#f4f1ea", "#5ec8ff", statue="#e8e4dc"), "RewardAds", 1, 7),
            (fountain("#e8c66a", "#6cc3e8", statue="#ffd34d"), "Coin", 300, 10),
        ]),
        ("Bakery", [
            (shop("#f3d9b1", "#d1495b", "#ffffff", "#8b4a2b", icon="bread"), "Coin", 90, 5),
            (shop("#c7e9c0", "#2f86e0", "#ffffff", "#2f5fb3", icon="bread"), "Coin", 220, 8),
            (shop("#fde2e4", "#f4a261", "#fff1b5", "#c2410c", icon="bread"), "Diamond", 4, 10),
        ]),
    ]),
    ("Harbour", [
        ("Lighthouse", [
            (lighthouse("#ffffff", "#d1495b"), "Coin", 260, 8),
            (lighthouse("#ffffff", "#2f86e0"), "RewardAds", 1, 9),
            (lighthouse("#fff1b5", "#3a3a44"), "Diamond", 8, 14),
        ]),
        ("Warehouse", [
            (warehouse("#b5523b", "#4a5568", "#6b8f71", bricks=True), "Coin", 200, 7),
            (warehouse("#c89b6d", "#7a4b2a", "#5b3a24"), "Coin", 340, 9),
            (warehouse("#6c9bd2", "#2f4a7a", "#e9e1cf"), "Diamond", 7, 12),
            (warehouse("#9fb7a5", "#d1495b", "#f3e1c0"), "RewardAds", 1, 9),
        ]),
        ("Boat", [
            (boat("#d1495b", sail="#ffffff"), "Coin", 220, 7),
            (boat("#2f5fb3", cabin="#ffffff"), "Coin", 380, 10),
            (boat("#ffd34d", sail="#5ec8ff", stripe="#d1495b"), "RewardAds", 1, 9),
        ]),
        ("Fish Market", [
            (shop("#dbe9f4", "#2f86e0", "#ffffff", "#1d4f8a", icon="fish"), "Coin", 240, 7),
            (shop("#f3e1c0", "#2a9d8f", "#ffffff", "#1f6f66", icon="fish"), "Diamond", 6, 11),
            (shop("#fde2e4", "#e63946", "#ffffff", "#9b2226", icon="fish"), "Coin", 420, 10),
        ]),
    ]),
    ("Park & Fair", [
        ("Ferris Wheel", [
            (ferris_wheel("#d1495b", ["#ffd34d", "#5ec8ff", "#7ed957", "#f7a1c4"]), "Coin", 420, 10),
            (ferris_wheel("#2f86e0", ["#ffffff", "#ffd34d"]), "Diamond", 10, 15),
            (ferris_wheel("#7a4bd6", ["#ff6b8b", "#5ec8ff", "#ffd34d"]), "RewardAds", 1, 11),
        ]),
        ("Carousel", [
            (carousel("#d1495b", "#ffffff"), "Coin", 380, 9),
            (carousel("#2f86e0", "#ffd34d", base="#f4f1ea"), "RewardAds", 1, 10),
            (carousel("#7ed957", "#ffffff", base="#f7a1c4"), "Coin", 560, 12),
        ]),
        ("Ice Cream Stand", [
            (ice_cream("#f7a1c4", "#ffffff", "#ff6b8b"), "Coin", 300, 7),
            (ice_cream("#8fd3f4", "#ffd34d", "#ffffff"), "Coin", 450, 9),
            (ice_cream("#a8e6a1", "#d1495b", "#ffffff"), "Diamond", 7, 11),
        ]),
        ("Gazebo", [
            (gazebo("#f4f1ea", "#d1495b"), "Coin", 340, 8),
            (gazebo("#c89b6d", "#5b3a24", trim="#f3e1c0"), "Diamond", 8, 12),
            (gazebo("#dbe9f4", "#2f86e0"), "RewardAds", 1, 10),
            (gazebo("#fde2e4", "#7a4bd6", trim="#fff1b5"), "Coin", 620, 13),
        ]),
    ]),
    ("Downtown", [
        ("Skyscraper", [
            (skyscraper("#6cc3e8", "#4a5568", "#2f4a7a"), "Coin", 600, 12),
            (skyscraper("#7fd6c2", "#2a6f66", "#1f4f49", storeys=10), "Diamond", 12, 18),
            (skyscraper("#ffe08a", "#8b6b2b", "#5b4a1c", storeys=8), "RewardAds", 1, 13),
        ]),
        ("Hotel", [
            (hotel("#f3e1c0", "#d1495b", "#2f4a7a"), "Coin", 520, 11),
            (hotel("#dbe9f4", "#2f86e0", "#1d4f8a"), "Coin", 760, 14),
            (hotel("#fde2e4", "#7a4bd6", "#5b2a9b"), "Diamond", 10, 16),
        ]),
        ("Cinema", [
            (cinema("#4a3b6b", "#d1495b"), "Coin", 480, 10),
            (cinema("#2f4a7a", "#ffd34d", bulbs="#ffffff"), "RewardAds", 1, 11),
            (cinema("#5b3a24", "#2a9d8f"), "Diamond", 9, 14),
        ]),
        ("Statue", [
            (statue("#c98b4a", pose=0), "Coin", 400, 9),
            (statue("#c8c8d0", pose=1), "Coin", 650, 12),
            (statue("#ffd34d", plinth="#f4f1ea", pose=2), "Diamond", 12, 18),
        ]),
    ]),
]

# ----------------------------------------------------------------------------- street art

GROUND = ["#9ccf7a", "#b9d9a3", "#8fcf6f", "#b3b8bf"]   # per area: grass, harbour grass, park, plaza
BACKDROP = ["#f6d8ae", "#bfe3f5", "#c9ecb4", "#c9d3df"]  # the distant strip behind the back row
FOG = "#cfd6df"


def street_sprites():
    s = {}
    s["Decor/Road"] = {"size": [AREA_W, 2.0], "pixelsPerUnit": 48,
                       "layers": [R(0, 0, AREA_W + 0.1, 2.0, "#5b5f6b", 0, grad="#4a4e59", outline=None)]
                       + [R(-5.0 + i * 1.43, 0, 0.7, 0.12, "#ffffff", 0.05, outline=None) for i in range(8)]}
    s["Decor/Sidewalk"] = {"size": [AREA_W, 0.8], "pixelsPerUnit": 48,
                           "layers": [R(0, 0, AREA_W + 0.1, 0.8, "#d8d2c6", 0, grad="#c4bdb0", outline=None),
                                      R(0, -0.36, AREA_W + 0.1, 0.08, "#9e978b", 0, outline=None)]
                           + [R(-5.2 + i * 0.8, 0, 0.04, 0.7, "#bdb6a9", 0, outline=None) for i in range(14)]}
    s["Decor/Crossing"] = {"size": [1.4, 2.0], "pixelsPerUnit": 48,
                           "layers": [R(0, -0.8 + i * 0.4, 1.3, 0.22, "#f4f4f4", 0.03, outline=None) for i in range(5)]}
    s["Decor/Lamp"] = {"size": [0.8, 2.6], "pixelsPerUnit": 96, "pivot": [0.5, 0.0], "layers": [
        C(0.2, 0.9, 0.34, "#fff6c2", outline=None),
        R(0, -1.2, 0.4, 0.16, "#3a3a44", 0.05), R(0, -0.1, 0.1, 2.2, "#3a3a44", 0.03),
        R(0.1, 1.0, 0.35, 0.08, "#3a3a44", 0.03), C(0.22, 0.88, 0.15, "#ffe27a", grad="#ffb43a")]}
    s["Decor/Tree"] = {"size": [1.6, 2.4], "pixelsPerUnit": 96, "pivot": [0.5, 0.0], "layers": [
        R(0, -0.8, 0.22, 0.8, "#7a4b2a", 0.05), C(0, 0.15, 0.62, "#5fb85a", grad="#3f8f3a"),
        C(-0.38, -0.1, 0.42, "#6cc766", grad="#3f8f3a"), C(0.4, -0.05, 0.45, "#5fb85a", grad="#3f8f3a"),
        C(-0.15, 0.35, 0.12, "#8fdc88", outline=None)]}
    s["Decor/Pine"] = {"size": [1.2, 2.4], "pixelsPerUnit": 96, "pivot": [0.5, 0.0], "layers": [
        R(0, -1.0, 0.2, 0.4, "#7a4b2a", 0.05), P([(-0.55, -0.8), (0.55, -0.8), (0, 0.2)], "#3f8f3a", grad="#2f6f2a"),
        P([(-0.45, -0.3), (0.45, -0.3), (0, 0.7)], "#4fa04a", grad="#3f8f3a"),
        P([(-0.32, 0.2), (0.32, 0.2), (0, 1.1)], "#5fb85a", grad="#4fa04a")]}
    s["Decor/Bush"] = {"size": [1.4, 0.8], "pixelsPerUnit": 96, "pivot": [0.5, 0.0], "layers": [
        E(-0.3, -0.1, 0.8, 0.55, "#5fb85a", grad="#3f8f3a"), E(0.3, -0.05, 0.8, 0.6, "#6cc766", grad="#3f8f3a"),
        C(-0.2, 0.0, 0.06, "#ff6b8b", outline=None), C(0.35, 0.1, 0.06, "#ffd34d", outline=None)]}
    for name, body in (("Red", "#d1495b"), ("Blue", "#2f86e0"), ("Yellow", "#ffc93c"), ("Green", "#2a9d8f")):
        s["Decor/Car" + name] = {"size": [1.9, 0.9], "pixelsPerUnit": 96, "pivot": [0.5, 0.0], "layers": [
            R(0, -0.12, 1.8, 0.42, body, 0.15, grad=shade(body, 0.75)),
            P([(-0.55, 0.08), (0.45, 0.08), (0.25, 0.4), (-0.35, 0.4)], body, grad=shade(body, 0.85)),
            P([(-0.45, 0.1), (-0.08, 0.1), (-0.08, 0.33), (-0.3, 0.33)], "#cfeefe", outline=None),
            P([(0.0, 0.1), (0.35, 0.1), (0.2, 0.33), (0.0, 0.33)], "#cfeefe", outline=None),
            C(-0.52, -0.32, 0.17, "#2b2b36"), C(0.55, -0.32, 0.17, "#2b2b36"),
            C(-0.52, -0.32, 0.07, "#c8c8d0", outline=None), C(0.55, -0.32, 0.07, "#c8c8d0", outline=None),
            R(0.86, -0.05, 0.1, 0.12, "#ffe27a", 0.03, outline=None)]}
    s["Decor/Bench"] = {"size": [1.2, 0.7], "pixelsPerUnit": 96, "pivot": [0.5, 0.0], "layers": [
        R(-0.45, -0.2, 0.08, 0.3, "#3a3a44", 0.02), R(0.45, -0.2, 0.08, 0.3, "#3a3a44", 0.02),
        R(0, -0.05, 1.1, 0.12, "#b07a45", 0.03), R(0, 0.18, 1.1, 0.12, "#b07a45", 0.03)]}
    s["Decor/Water"] = {"size": [AREA_W, 3.0], "pixelsPerUnit": 48, "layers": [
        R(0, 0, AREA_W + 0.1, 3.0, "#4aa3df", 0, grad="#2f78b8", outline=None)]
        + [E(-4.5 + i * 1.6, 0.9 - (i % 2) * 1.1, 0.9, 0.1, "#bfe8ff", outline=None) for i in range(7)]}
    s["Decor/Pier"] = {"size": [3.6, 0.5], "pixelsPerUnit": 96, "layers": [
        R(0, 0.05, 3.5, 0.25, "#b07a45", 0.04, grad="#8b5a2b")]
        + [R(-1.5 + i * 1.0, -0.15, 0.14, 0.3, "#7a4b2a", 0.02) for i in range(4)]}
    s["Decor/Flowers"] = {"size": [1.6, 0.5], "pixelsPerUnit": 96, "layers": [
        E(0, -0.1, 1.5, 0.3, "#5fb85a", outline=None)]
        + [C(-0.6 + i * 0.2, -0.05 + (i % 2) * 0.08, 0.07, ["#ff6b8b", "#ffd34d", "#ffffff", "#c77dff"][i % 4], outline=None)
           for i in range(7)]}
    s["Decor/Ground"] = {"size": [4, 4], "pixelsPerUnit": 16, "layers": [R(0, 0, 4.1, 4.1, "#ffffff", 0, outline=None)]}
    s["Decor/Hills"] = {"size": [AREA_W, 3.0], "pixelsPerUnit": 32, "layers": [
        E(-3.5, -0.6, 6.5, 3.0, "#b7dfa0", outline=None), E(2.5, -0.8, 7.5, 2.8, "#a5d48c", outline=None),
        E(0, -1.2, 11, 1.4, "#94c97a", outline=None)]}
    s["Decor/Skyline"] = {"size": [AREA_W, 3.0], "pixelsPerUnit": 32, "layers": [
        R(-4.6 + i * 0.95, -1.5 + h / 2, 0.8, h, "#aebfd3", 0.05, outline=None)
        for i, h in enumerate([1.6, 2.4, 1.9, 2.8, 1.4, 2.2, 2.9, 1.7, 2.5, 1.8])]}
    s["Decor/Cloud"] = {"size": [3.0, 1.4], "pixelsPerUnit": 48, "layers": [
        E(0, -0.2, 2.8, 0.9, "#ffffff", grad="#e6ebf2", outline=None), C(-0.5, 0.1, 0.5, "#ffffff", outline=None),
        C(0.35, 0.2, 0.55, "#ffffff", outline=None)]}
    # The empty plot: a dirt patch behind a little fence, and a round "+" sign to tap.
    fence = []
    for i in range(7):
        x = -1.35 + i * 0.45
        fence.append(R(x, -0.25, 0.14, 0.55, "#f4f1ea", 0.04, outline=INK, ow=0.03))
    fence.append(R(0, -0.2, 2.9, 0.09, "#f4f1ea", 0.02, outline=INK, ow=0.03))
    s["Decor/Plot"] = {"size": [3.2, 2.0], "pixelsPerUnit": 96, "pivot": [0.5, 0.0], "layers": [
        E(0, -0.55, 3.0, 0.8, "#b9875a", grad="#9a6d44", outline=None)] + fence + [
        C(0, 0.45, 0.42, "#7ed957", grad="#3fae2a", outline="#23661a", ow=0.06),
        R(0, 0.45, 0.42, 0.12, "#ffffff", 0.05, outline=None), R(0, 0.45, 0.12, 0.42, "#ffffff", 0.05, outline=None)]}
    s["Decor/Highlight"] = {"size": [3.6, 1.2], "pixelsPerUnit": 64, "layers": [
        E(0, 0, 3.4, 1.0, "#fff6a8", outline="#ffd34d", ow=0.08)]}
    s["Decor/LockFog"] = {"size": [4, 4], "pixelsPerUnit": 16, "layers": [R(0, 0, 4.1, 4.1, "#ffffff", 0, outline=None)]}
    s["Decor/LockPlate"] = {"size": [2.6, 2.6], "pixelsPerUnit": 96, "layers": [
        R(0, -0.9, 0.2, 0.8, "#7a4b2a", 0.04), R(0, 0.1, 2.4, 1.4, "#c89b6d", 0.25, grad="#a47a4c", ow=0.07),
        R(0, 0.1, 2.1, 1.1, "#d8ae7f", 0.2, outline=None),
        R(0, 0.05, 0.8, 0.65, "#ffc93c", 0.12, grad="#e09a1c", ow=0.06),
        {"shape": "capsule", "center": [0, 0.45], "size": [0.55, 0.7], "fill": "#00000000", "outline": "#8d8d96",
         "outlineWidth": 0.12},
        C(0, 0.05, 0.1, INK, outline=None), R(0, -0.08, 0.07, 0.2, INK, 0.02, outline=None)]}
    return s


# ----------------------------------------------------------------------------- scene


def sr(sprite_name, layer, order=0, color=None, size=None):
    c = {"type": "SpriteRenderer", "sprite": sprite_name, "sortingLayer": layer, "sortingOrder": order}
    if color:
        c["color"] = color
    if size:
        c["size"] = size
    return c


def node(name, position=(0, 0), components=(), children=(), **more):
    n = {"name": name, "position": [round(position[0], 3), round(position[1], 3)]}
    if components:
        n["components"] = list(components)
    if children:
        n["children"] = list(children)
    n.update(more)
    return n


def slot_node(area, slot, variants):
    (first_sprite, (w, h)) = variants[0][0]
    widest = max(v[0][1][0] for v in variants)
    tallest = max(v[0][1][1] for v in variants)
    back = slot < 2
    layer = "Level" if back else "Items"
    at = "City/Area%d/Unlock/Slot%d" % (area + 1, slot)  # references start at the scene's root
    return node(
        "Slot%d" % slot, (SLOT_X[slot], SLOT_Y[slot]),
        components=[
            {"type": "DecorItem", "ID": slot, "IDArea": area, "graphic": [at + "/Building/Art"],
             "addObj": at + "/Add", "buildingObj": at + "/Building", "chosenObj": at + "/Chosen",
             "anchorFX": at + "/FX", "sizeEffectSpawn": 1.2},
            {"type": "BoxCollider2D", "size": [widest, tallest], "offset": [0, tallest / 2],
             "isTrigger": True},
        ],
        children=[
            node("Chosen", (0, 0.1), [sr("Decor/Highlight", layer, -2),
                                      {"type": "DecorPulse", "amount": 0.12, "period": 0.8}], active=False),
            node("Add", (0, 0), [sr("Decor/Plot", layer, 0)]),
            node("Building", (0, 0), children=[node("Art", (0, 0), [sr("Decor/Theme%d/%s" % (area + 1, "S%dV1" % slot), layer, 1)])],
                 active=False),
            node("FX", (0, tallest * 0.3)),
        ],
        layer="Decor")


def area_node(a):
    x = AREA_X[a]
    here = "City/Area%d" % (a + 1)
    name, slots = AREAS[a]
    ground = GROUND[a]
    kids = [
        # Deep enough for the tallest phones (9:21 shows about 14 units below the street).
        node("Ground", (0, -7.0), [sr("Decor/Ground", "Background", 0, ground, [AREA_W + 0.05, 26.0])]),
        node("Backdrop", (0, 6.8), [sr("Decor/Skyline" if a == 3 else "Decor/Hills", "Background", 1)]),
        node("BackStrip", (0, 3.4), [sr("Decor/Ground", "Background", 2, BACKDROP[a], [AREA_W + 0.05, 2.6])]),
        node("Road", (0, (ROAD[0] + ROAD[1]) / 2), [sr("Decor/Road", "BackgroundDecor", 0)]),
        node("UpperWalk", (0, (UPPER_WALK[0] + UPPER_WALK[1]) / 2), [sr("Decor/Sidewalk", "BackgroundDecor", 1)]),
        node("LowerWalk", (0, (LOWER_WALK[0] + LOWER_WALK[1]) / 2), [sr("Decor/Sidewalk", "BackgroundDecor", 1)]),
        node("Crossing", (0, 0.4), [sr("Decor/Crossing", "BackgroundDecor", 2)]),
        node("LampA", (-5.2, 1.55), [sr("Decor/Lamp", "Level", 5)]),
        node("LampC", (5.2, 1.55), [sr("Decor/Lamp", "Level", 5)]),
    ]
    cars = ["Decor/CarRed", "Decor/CarBlue", "Decor/CarYellow", "Decor/CarGreen"]
    kids.append(node("CarA", (-3.6 + a * 0.7, -0.35), [sr(cars[a % 4], "Level", 6)]))
    kids.append(node("CarB", (3.4 - a * 0.5, 0.55), [sr(cars[(a + 2) % 4], "Level", 6)]))
    if a == 1:   # the harbour: water below the front row, a pier, the boat slot on it
        kids.append(node("Water", (0, -12.2), [sr("Decor/Water", "Background", 3, size=[AREA_W + 0.05, 16.0])]))
        kids.append(node("Pier", (-2.7, -4.7), [sr("Decor/Pier", "BackgroundDecor", 3)]))
    elif a == 2:  # the park: flowers and trees
        for i, (tx, ty) in enumerate(((-5.0, -6.5), (-1.2, -7.4), (1.5, -6.8), (4.9, -7.5))):
            kids.append(node("Tree%d" % i, (tx, ty), [sr("Decor/Tree", "Items", 2)]))
        kids.append(node("Flowers", (0, -5.0), [sr("Decor/Flowers", "BackgroundDecor", 3)]))
        kids.append(node("Bench", (0.0, -2.4), [sr("Decor/Bench", "Items", 1)]))
    else:
        for i, (tx, ty) in enumerate(((-4.9, -6.8), (0.1, -7.6), (4.8, -6.6))):
            kids.append(node("Tree%d" % i, (tx, ty), [sr("Decor/Pine" if a == 0 else "Decor/Tree", "Items", 2)]))
        kids.append(node("BushA", (-0.1, -2.6), [sr("Decor/Bush", "Items", 1)]))
    kids.append(node("TreeBack", (0.0, 2.3), [sr("Decor/Tree", "Level", 0)]))
    slot_nodes = [slot_node(a, s, slots[s][1]) for s in range(4)]
    kids.append(node("Unlock", (0, 0), children=slot_nodes))
    # The locked look: fog over the block, a few clouds and the padlock plate; the whole block
    # answers a tap with the level that opens it.
    kids.append(node("Lock", (0, 0), [
        {"type": "BoxCollider2D", "size": [AREA_W, 16.0], "offset": [0, -1.0], "isTrigger": True}],
        [node("Fog", (0, -1.0), [sr("Decor/LockFog", "Foreground", 0, "#dfe5ecd9", [AREA_W + 0.05, 30.0])]),
         node("CloudA", (-3.0, 4.2), [sr("Decor/Cloud", "Foreground", 1)]),
         node("CloudB", (2.8, -3.6), [sr("Decor/Cloud", "Foreground", 1)]),
         node("CloudC", (3.2, 3.0), [sr("Decor/Cloud", "Foreground", 1)]),
         node("LockIcon", (0, 0.4), [sr("Decor/LockPlate", "Foreground", 2)])],
        layer="Decor"))
    return node("Area%d" % (a + 1), (x, 0),
                [{"type": "AreaDecorManager", "ID": a, "lockObject": here + "/Lock",
                  "unlockObject": here + "/Unlock", "lockIcon": here + "/Lock/LockIcon",
                  "decorItems": [here + "/Unlock/Slot%d" % s for s in range(4)]}],
                kids)


def outskirts(name, x, ground, backdrop):
    """Road and fields past the ends of the town, so a screen wider than 9:16 (a tablet) never
    looks past the edge of the world."""
    return node(name, (x, 0), [], [
        node("Ground", (0, -7.0), [sr("Decor/Ground", "Background", 0, ground, [AREA_W + 0.05, 26.0])]),
        node("Backdrop", (0, 6.8), [sr("Decor/Hills", "Background", 1)]),
        node("BackStrip", (0, 3.4), [sr("Decor/Ground", "Background", 2, backdrop, [AREA_W + 0.05, 2.6])]),
        node("Road", (0, (ROAD[0] + ROAD[1]) / 2), [sr("Decor/Road", "BackgroundDecor", 0)]),
        node("UpperWalk", (0, (UPPER_WALK[0] + UPPER_WALK[1]) / 2), [sr("Decor/Sidewalk", "BackgroundDecor", 1)]),
        node("LowerWalk", (0, (LOWER_WALK[0] + LOWER_WALK[1]) / 2), [sr("Decor/Sidewalk", "BackgroundDecor", 1)]),
        node("TreeA", (-2.5, 2.3), [sr("Decor/Tree", "Level", 0)]),
        node("TreeB", (2.0, 2.4), [sr("Decor/Pine", "Level", 0)]),
        node("TreeC", (-1.0, -3.5), [sr("Decor/Tree", "Items", 2)]),
        node("TreeD", (3.0, -5.5), [sr("Decor/Pine", "Items", 2)]),
    ])


def street_triggers():
    """The passers-by's street plan: left-walkers enter at the right end on the lower sidewalk,
    right-walkers at the left end on the upper one; at each block's centre a corner lets them
    turn into the alley between two slots, which ends at a gate (with a pop) or at the town's
    edge (silently, "PointEnd")."""
    kids = []
    left_end, right_end = AREA_X[0] - AREA_W / 2 - 0.6, AREA_X[3] + AREA_W / 2 + 0.6
    trig = lambda size: {"type": "BoxCollider2D", "size": list(size), "isTrigger": True}
    kids.append(node("PointEnd", (left_end - 0.4, 0.4), [trig((0.4, 6.0))], tag="PointEndDecor", layer="Trigger"))
    kids.append(node("PointEndRight", (right_end + 0.4, 0.4), [trig((0.4, 6.0))], tag="PointEndDecor", layer="Trigger"))
    for a, x in enumerate(AREA_X):
        kids.append(node("CornerLow%d" % a, (x, (LOWER_WALK[0] + LOWER_WALK[1]) / 2),
                         [trig((0.3, 0.8)), {"type": "PoinDirection", "direct": ["left", "down"]}], layer="Trigger"))
        kids.append(node("CornerHigh%d" % a, (x, (UPPER_WALK[0] + UPPER_WALK[1]) / 2),
                         [trig((0.3, 0.8)), {"type": "PoinDirection", "direct": ["right", "top"]}], layer="Trigger"))
        kids.append(node("GateLow%d" % a, (x, FRONT_Y - 1.4), [trig((1.0, 0.3))], tag="PointEndDecor", layer="Trigger"))
        kids.append(node("GateHigh%d" % a, (x, BACK_Y + 0.7), [trig((1.0, 0.3))], tag="PointEndDecor", layer="Trigger"))
    kids.append(node("topLeft", (right_end, LOWER_WALK[1] - 0.1)))
    kids.append(node("botLeft", (right_end, LOWER_WALK[0] + 0.1)))
    kids.append(node("topRight", (left_end, UPPER_WALK[1] - 0.15)))
    kids.append(node("botRight", (left_end, UPPER_WALK[0] + 0.1)))
    return node("Streets", (0, 0), children=kids)


def scene():
    return {
        "name": "Map",
        "children": [
            node("Main Camera", (AREA_X[0], 0), [
                {"type": "Camera", "orthographicSize": 9.8, "backgroundColor": "#9fdcf7"},
                {"type": "CameraCityDecor", "defaultSizeCam": 9.8, "minX": AREA_X[0], "maxX": AREA_X[3]}]),
            node("City", (0, 0), [
                {"type": "DecorCityManager", "tut1Map": "City/Hand", "comingSoon": "/ComingSoon",
                 "buildEffect": "Effects/Dirt", "changeEffect": "Effects/Confetti",
                 "hideEffect": "Effects/Smoke", "character": "Decor/Walker",
                 "areaDecorManagers": ["City/Area%d" % (a + 1) for a in range(4)],
                 "topRight": "City/Streets/topRight", "botRight": "City/Streets/botRight",
                 "topLeft": "City/Streets/topLeft", "botLeft": "City/Streets/botLeft",
                 "walkers": "City/Walkers", "maxCharacterSpawn": 6}],
                [outskirts("OutskirtsWest", AREA_X[0] - AREA_W, GROUND[0], BACKDROP[0]),
                 outskirts("OutskirtsEast", AREA_X[3] + AREA_W, GROUND[2], BACKDROP[2])]
                + [area_node(a) for a in range(4)] + [
                    street_triggers(), node("Walkers", (0, 0)),
                    node("Hand", (SLOT_X[2] + 0.35, FRONT_Y + 0.1), [
                        sr("Icons/Hand", "Foreground", 10, size=[1.8, 1.8]),
                        {"type": "DecorPulse", "amount": 0.15, "period": 0.7, "shift": [0.15, -0.2]}],
                        active=False)]),
            coming_soon(),
        ],
    }


def coming_soon():
    """Kept for a city that cannot load (a broken catalogue): says so and leads back."""
    return {"name": "ComingSoon", "active": False,
            "components": [{"type": "Canvas", "sortingOrder": 0},
                           {"type": "ComingSoonPanel", "continueButton": "ComingSoon/Panel/Continue",
                            "message": "ComingSoon/Panel/Message", "skipsEntry": False}],
            "children": [
                {"name": "Backdrop", "components": [
                    {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                    {"type": "Image", "color": "#a8e6a1", "gradient": True, "gradientColor": "#6cc3e8"}]},
                {"name": "Panel", "components": [
                    {"type": "RectTransform", "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "sizeDelta": [900, 900]},
                    {"type": "Image", "sprite": "UI/Panel", "sliced": True, "color": "#ffffff"}],
                 "children": [
                     {"name": "Title", "position": [0, 280], "components": [
                         {"type": "RectTransform", "sizeDelta": [760, 140]},
                         {"type": "Text", "text": "CITY", "fontSize": 90, "bold": True, "color": "#ffffff",
                          "outlineColor": "#8a4b1c", "outlineWidth": 5}]},
                     {"name": "Message", "position": [0, 40], "components": [
                         {"type": "RectTransform", "sizeDelta": [760, 260]},
                         {"type": "Text", "text": "The city is being rebuilt. Come back soon!", "fontSize": 52,
                          "color": "#8a4b1c", "wrap": True}]},
                     {"template": "ui/Common/Button", "name": "Continue", "position": [0, -270],
                      "children": [{"name": "Label", "components": [{"type": "Text", "text": "CONTINUE"}]}]}]}]}


# ----------------------------------------------------------------------------- screen


def rect(size, anchor=(0.5, 0.5), pivot=None, **more):
    r = {"type": "RectTransform", "anchorMin": list(anchor), "anchorMax": list(anchor), "sizeDelta": list(size)}
    if pivot:
        r["pivot"] = list(pivot)
    r.update(more)
    return r


def text(value, size=56, color="#ffffff", outline="#5b3a24", width=4, **more):
    t = {"type": "Text", "text": value, "fontSize": size, "bold": True, "wrap": False, "bestFit": True,
         "color": color, "outlineColor": outline, "outlineWidth": width}
    t.update(more)
    return t


def image(sprite=None, **more):
    i = {"type": "Image"}
    if sprite:
        i["sprite"] = sprite
        i["preserveAspect"] = True
    i.update(more)
    return i


def ui(name, position, size, components=(), children=(), anchor=(0.5, 0.5), pivot=None, active=True):
    n = {"name": name, "position": list(position), "components": [rect(size, anchor, pivot)] + list(components)}
    if children:
        n["children"] = list(children)
    if not active:
        n["active"] = False
    return n


def pill(colour, shade_colour, outline, radius=40):
    return image(shape="RoundRect", cornerRadius=radius, color=colour, gradient=True, gradientColor=shade_colour,
                 outlineColor=outline, outlineWidth=7, shadowColor=[0, 0, 0, 0.25], shadowOffset=[0, -8])


def button(name, position, size, colour, shade_colour, outline, children=(), active=True, analytics=None):
    comps = [pill(colour, shade_colour, outline), {"type": "Button"}, {"type": "ButtonSound"}]
    if analytics:
        comps.append({"type": "ScreenAnalytics", "screenID": "DecorCity", "buttonID": analytics,
                      "trackingType": "Button"})
    return ui(name, position, size, comps, children, active=active)


def card():
    return ui("DecorCard", (0, 0), (240, 380), [
        image(shape="RoundRect", cornerRadius=34, color="#fff7e8", gradient=True, gradientColor="#f3dfc0",
              outlineColor="#b07a45", outlineWidth=6, shadowColor=[0, 0, 0, 0.22], shadowOffset=[0, -8]),
        {"type": "DecorItemUi", "priceTxt": "Buy/Price", "selectTxt": "Select/Label", "icon": "Icon",
         "rewardAds": "Buy/Ads", "diamond": "Buy/Diamond", "coin": "Buy/Coin", "btnBuy": "Buy",
         "btnSelect": "Select", "btnSelected": "Selected", "starCountTxt": "Stars/Count"}], [
        ui("IconBack", (0, 50), (210, 220), [image(shape="RoundRect", cornerRadius=26, color="#dff1fb",
                                                    gradient=True, gradientColor="#bfe3f5")]),
        ui("Icon", (0, 45), (190, 200), [image("Decor/Theme1/S0V1")]),
        ui("Stars", (-62, 140), (110, 56), [image(shape="Capsule", color="#5b3a24")], [
            ui("Star", (-30, 0), (48, 48), [image("Items/Star")]),
            ui("Count", (18, 0), (56, 46), [text("5", 40)])]),
        button("Buy", (0, -128), (210, 92), "#7ed957", "#3fae2a", "#23661a", [
            ui("Coin", (-62, 0), (54, 54), [image("Items/Coin")]),
            ui("Diamond", (-62, 0), (54, 54), [image("Items/Diamond")], active=False),
            ui("Ads", (0, 0), (74, 60), [image("Icons/Video")], active=False),
            ui("Price", (24, 0), (120, 64), [text("100", 48, outline="#23661a")])], analytics="BuyItem"),
        button("Select", (0, -128), (210, 92), "#4fb3ff", "#2a78d6", "#163f73", [
            ui("Label", (0, 0), (180, 64), [text("SELECT", 44, outline="#163f73")])], active=False,
            analytics="SelectItem"),
        ui("Selected", (78, 150), (64, 64), [image(shape="Ellipse", color="#7ed957", outlineColor="#23661a",
                                                   outlineWidth=5)],
           [ui("Check", (0, 0), (44, 44), [image("Icons/Check")])], active=False),
    ])


def star_icon():
    return ui("FlyingStar", (0, 0), (70, 70), [image("Items/Star")])


def chest_view(name, position, active=True):
    n = ui(name, position, (300, 300), [
        {"type": "SkeletonAnimation", "skeletonDataAsset": "skeletons/Chest", "animationName": "idle"},
        {"type": "SkeletonGraphic", "pixelsPerUnit": 110}], active=active)
    return n


def screen():
    top = (0.5, 1)
    return {
        "name": "DecorCityMenu",
        "components": [
            {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
            {"type": "DecorCityUI", "popup": "Safe/Popup", "tut2Map": "Safe/Popup/Hint", "titleTxt": "Safe/Popup/Title/Label",
             "cardTemplate": "ui/Decor/DecorCard", "parent": "Safe/Popup/Row", "backBtn": "Safe/Popup/Back",
             "homeBtn": "Safe/Home", "progressTxt": "Safe/StarBar/Label", "progressImg": "Safe/StarBar/Fill",
             "starIcon": "Safe/StarBar/Star", "starTemplate": "ui/Decor/FlyingStar", "starVfx": "Safe/StarBar/Sparkle",
             "objChest": "Chest", "btnFreeChest": "Chest/Open", "btnAdsChest": "Chest/OpenAds",
             "btnLoseChest": "Chest/NoThanks", "skeletonChestFree": "Chest/FreeChest",
             "skeletonChestAds": "Chest/AdsChest", "chestStartPos": "Chest/StartFree",
             "chestStartPosAds": "Chest/StartAds", "chestEndPos": "Chest/End",
             "freeChestReward": "Chest/Prize", "skinReward": "Chest/SkinPrize", "skinImg": "Chest/SkinPrize/Avatar",
             "freeChestRewardStart": "Chest/PrizeStart", "freeChestRewardEnd": "Chest/PrizeEnd",
             "lightEff": "Chest/Glow", "coinChestTxt": "Chest/Prize/Coin/Label",
             "diamondChestTxt": "Chest/Prize/Diamond/Label"},
            {"type": "ScreenAnalytics", "screenID": "DecorCity", "trackingType": "Screen"},
        ],
        "children": [
            {"name": "Safe", "components": [
                {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                {"type": "SafeArea"}],
             "children": [
                 {"name": "Home", "position": [95, -250], "components": [
                     rect((130, 130), (0, 1)), pill("#ffb347", "#f07c1c", "#8a4b1c", 65),
                     {"type": "Button"}, {"type": "ButtonSound"}],
                  "children": [ui("Icon", (0, 4), (80, 80), [image("Icons/Home")])]},
                 {"name": "StarBar", "position": [40, -250], "components": [
                     rect((560, 78), top), image(shape="Capsule", color="#5b3a24", outlineColor="#3a2414", outlineWidth=6)],
                  "children": [
                      {"name": "Fill", "position": [0, 0], "components": [
                          rect((540, 58)), image(shape="Capsule", color="#ffd34d", gradient=True, gradientColor="#ffa61c",
                                                  fillMethod="Horizontal", fillOrigin=0)]},
                      ui("Label", (10, 0), (420, 60), [text("0/15", 44)]),
                      ui("Sparkle", (-270, 0), (150, 150), [image("Effects/Glow", color="#fff6a8")], active=False),
                      ui("Star", (-270, 0), (100, 100), [image("Items/Star")])]},
                 {"name": "Popup", "position": [0, -400], "components": [
                     rect((1080, 800), (0.5, 0)),
                     image(shape="RoundRect", cornerRadius=60, color="#fff1d6", gradient=True, gradientColor="#f3d9b1",
                           outlineColor="#b07a45", outlineWidth=8)],
                  "children": [
                      {"name": "Title", "position": [0, 300], "components": [
                          rect((640, 110)), pill("#4fb3ff", "#2a78d6", "#163f73", 55)],
                       "children": [ui("Label", (0, 0), (580, 90), [text("Townhouse", 60, outline="#163f73")])]},
                      {"name": "Back", "position": [450, 300], "components": [
                          rect((110, 110)), pill("#ff6b6b", "#d63c3c", "#7a1f1f", 55), {"type": "Button"},
                          {"type": "ButtonSound"}],
                       "children": [ui("Icon", (0, 0), (64, 64), [image("UI/IconClose")])]},
                      {"name": "Row", "position": [0, -20], "components": [
                          rect((1040, 400)), {"type": "HorizontalLayoutGroup", "spacing": 20,
                                              "childAlignment": "MiddleCenter"}]},
                      # Anchored at the top edge of the card it rides on: its place there
                      # (83, -258) is on the card's buy control.
                      {"name": "Hint", "position": [83, -258], "active": False, "components": [
                          rect((130, 130), (0.5, 1)), image("Icons/Hand"), {"type": "DecorPulse", "amount": 0.15, "period": 0.7}]},
                  ]},
             ]},
            {"name": "Chest", "active": False, "components": [
                {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                {"type": "Image", "color": [0, 0, 0, 0.72]}],
             "children": [
                 ui("Title", (0, 620), (900, 140), [text("STAR CHEST!", 96, color="#ffd34d", outline="#8a4b1c", width=6)]),
                 ui("Glow", (0, 60), (760, 760), [image("Icons/Rays", color="#fff6a8aa")], active=False),
                 ui("StartFree", (0, 900), (10, 10)),
                 ui("StartAds", (0, 900), (10, 10)),
                 ui("End", (0, 0), (10, 10)),
                 ui("PrizeStart", (0, 0), (10, 10)),
                 ui("PrizeEnd", (0, 330), (10, 10)),
                 chest_view("FreeChest", (0, 900)),
                 chest_view("AdsChest", (0, 900), active=False),
                 ui("Prize", (0, 330), (600, 140), [], [
                     ui("Coin", (-140, 0), (260, 120), [], [
                         ui("Icon", (-70, 0), (100, 100), [image("Items/Coin")]),
                         ui("Label", (50, 0), (150, 90), [text("+200", 64)])]),
                     ui("Diamond", (140, 0), (260, 120), [], [
                         ui("Icon", (-70, 0), (100, 100), [image("Items/Diamond")]),
                         ui("Label", (50, 0), (150, 90), [text("+2", 64)])])], active=False),
                 ui("SkinPrize", (0, 345), (260, 260), [image(shape="Ellipse", color="#ffffff", outlineColor="#ffd34d",
                                                               outlineWidth=8)],
                    [ui("Avatar", (0, 0), (220, 220), [image("SkinUIAvt/1")]),
                     ui("New", (0, -150), (300, 80), [text("NEW SKIN!", 56, color="#ffd34d", outline="#8a4b1c")])],
                    active=False),
                 button("Open", (0, -420), (460, 150), "#7ed957", "#3fae2a", "#23661a",
                        [ui("Label", (0, 0), (400, 100), [text("OPEN", 72, outline="#23661a")])], active=False),
                 button("OpenAds", (0, -420), (520, 150), "#ffb347", "#f07c1c", "#8a4b1c",
                        [ui("Icon", (-170, 0), (100, 84), [image("Icons/Video")]),
                         ui("Label", (50, 0), (340, 100), [text("OPEN x2", 68, outline="#8a4b1c")])], active=False),
                 {"name": "NoThanks", "position": [0, -600], "active": False, "components": [
                     rect((360, 90)), text("No, thanks", 52, color="#ffffff", outline="#3a2a22"),
                     {"type": "Button"}, {"type": "ButtonSound"}]},
             ]},
        ],
    }


# ----------------------------------------------------------------------------- walker


def walker():
    return {"name": "Walker", "scale": [0.17, 0.17], "components": [
        {"type": "SkeletonAnimation", "skeletonDataAsset": "skeletons/Townsfolk", "animationName": "walk",
         "loop": True, "initialSkinName": "0", "sortingLayer": "Characters", "sortingOrder": 0},
        {"type": "CharacterDecor", "anchorFX": "FX"}],
        "children": [{"name": "FX", "position": [0, 3.5]}]}


# ----------------------------------------------------------------------------- output


def area_icon(a):
    """The round badge of an area for the win popup's notice: its first back-row variant."""
    (spr, (w, h)) = AREAS[a][1][0][1][0][0]
    scale = 2.2 / max(spr["size"])
    layers = [C(0, 0, 1.45, ["#f6d8ae", "#bfe3f5", "#c9ecb4", "#c9d3df"][a], grad="#ffffff", ow=0.09)]
    for l in spr["layers"]:
        l = json.loads(json.dumps(l))
        if "center" in l:
            l["center"] = [round(l["center"][0] * scale, 3), round(l["center"][1] * scale, 3)]
        if "points" in l:
            l["points"] = [[round(x * scale, 3), round(y * scale, 3)] for x, y in l["points"]]
        if "size" in l:
            l["size"] = [round(v * scale, 3) for v in l["size"]]
        if "radius" in l:
            l["radius"] = round(l["radius"] * scale, 3)
        if "outlineWidth" in l:
            l["outlineWidth"] = round(max(l["outlineWidth"] * scale, 0.02), 3)
        layers.append(l)
    return {"size": [3.0, 3.0], "pixelsPerUnit": 96, "layers": layers}


def main():
    sprites = street_sprites()
    catalog = {"notes": "Written by tools/decor/make_city.py; edit the script, not this file.",
               "areaDecors": []}
    for a, (area_name, slots) in enumerate(AREAS):
        entries = []
        for s, (title, variants) in enumerate(slots):
            infos = []
            for v, ((spr, _), kind, price, stars) in enumerate(variants):
                ident = "S%dV%d" % (s, v + 1)
                sprites["Decor/Theme%d/%s" % (a + 1, ident)] = spr
                infos.append({"ID": ident, "price": price, "ePriceItemDecorType": kind, "starCount": stars})
            tallest = max(v[0][1][1] for v in variants)
            entries.append({"name": title, "sizeIconUI": round(min(1.0, 3.6 / max(tallest, 3.6)) , 2),
                            "decorItemInfo": infos})
        catalog["areaDecors"].append({"decorItems": entries})
    for a in range(4):
        sprites["Decor/Area/%d" % (a + 1)] = area_icon(a)

    def write(path, data):
        path = ROOT / path
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_text(json.dumps(data, indent=1) + "\n")
        print("wrote", path.relative_to(ROOT.parent))

    write("sprites/Decor.json", {"sprites": sprites})
    write("Decor/DecorCatalog.json", catalog)
    write("scenes/4_Map.json", scene())
    write("ui/MainUI/DecorCityMenu.json", screen())
    write("ui/Decor/DecorCard.json", card())
    write("ui/Decor/FlyingStar.json", star_icon())
    write("Decor/Walker.json", walker())


if __name__ == "__main__":
    main()
