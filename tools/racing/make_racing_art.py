#!/usr/bin/env python3
"""Writes the racing mode's art and part templates.

    python3 tools/racing/make_racing_art.py

data/sprites/Racing.json   the vector pictures: ten getaway cars and their damaged twins, the
                           police car and its siren beacons, obstacles, the finish line, the
                           start hint and the roadside pieces
data/Racing/*.json         the part templates levels are built from (cars, obstacles, coin,
                           finish, remover, hint) and the four scrolling roadsides

Cars are seen from above, nose up (+y), about 1 unit wide and 1.7 long. Lanes are 1.3 apart
(x -1.3, 0, +1.3); the road is 4.2 wide. A roadside tile is 40 units tall and its art repeats
every 20 units, so it can wrap by 20 without a seam (RoadController).
"""

import json
import os

ROOT = os.path.join(os.path.dirname(__file__), "..", "..", "data")
INK = "#2e2838"
PPU = 128


def shade(hex_colour, f):
    h = hex_colour.lstrip("#")
    r, g, b = (int(h[i:i + 2], 16) for i in (0, 2, 4))
    if f < 1:
        r, g, b = (int(c * f) for c in (r, g, b))
    else:
        r, g, b = (int(c + (255 - c) * (f - 1)) for c in (r, g, b))
    return "#%02x%02x%02x" % (max(0, min(255, r)), max(0, min(255, g)), max(0, min(255, b)))


def grey(hex_colour, amount):
    """Mixes a colour toward a dull grey (damaged paint)."""
    h = hex_colour.lstrip("#")
    r, g, b = (int(h[i:i + 2], 16) for i in (0, 2, 4))
    m = (r + g + b) // 3
    mix = lambda c: int(c + (m - c) * amount)
    return "#%02x%02x%02x" % (mix(r), mix(g), mix(b))


def rect(cx, cy, w, h, fill, r=0.0, outline=None, lw=0.0, gradient=None, rot=0):
    s = {"shape": "roundrect", "center": [round(cx, 3), round(cy, 3)], "size": [round(w, 3), round(h, 3)],
         "radius": round(r, 3), "fill": fill}
    if outline:
        s["outline"] = outline
        s["outlineWidth"] = lw
    if gradient:
        s["gradient"] = gradient
    if rot:
        s["rotation"] = rot
    return s


def circle(cx, cy, r, fill, outline=None, lw=0.0, gradient=None):
    s = {"shape": "circle", "center": [round(cx, 3), round(cy, 3)], "radius": round(r, 3), "fill": fill}
    if outline:
        s["outline"] = outline
        s["outlineWidth"] = lw
    if gradient:
        s["gradient"] = gradient
    return s


def ellipse(cx, cy, w, h, fill, outline=None, lw=0.0, gradient=None, rot=0):
    s = {"shape": "ellipse", "center": [round(cx, 3), round(cy, 3)], "size": [round(w, 3), round(h, 3)], "fill": fill}
    if outline:
        s["outline"] = outline
        s["outlineWidth"] = lw
    if gradient:
        s["gradient"] = gradient
    if rot:
        s["rotation"] = rot
    return s


def poly(points, fill, outline=None, lw=0.0, gradient=None):
    s = {"shape": "polygon", "points": [[round(x, 3), round(y, 3)] for x, y in points], "fill": fill}
    if outline:
        s["outline"] = outline
        s["outlineWidth"] = lw
    if gradient:
        s["gradient"] = gradient
    return s


def sprite(w, h, layers, ppu=PPU):
    return {"size": [w, h], "pixelsPerUnit": ppu, "layers": layers}


# ----------------------------------------------------------------------------- cars

def wheels(w, h, inset=0.06, front=0.52, rear=-0.5, ww=0.18, wh=0.34):
    out = []
    for y in (front, rear):
        for sx in (-1, 1):
            out.append(rect(sx * (w / 2 - inset), y * h / 1.7, ww, wh, "#26232e", 0.06))
    return out


def glass(cx, cy, w, h, r=0.08, broken=False):
    layers = [rect(cx, cy, w, h, "#9fd4f2" if not broken else "#7d8f9c", r, INK, 0.035,
                   gradient="#4f8fc4" if not broken else "#5b6670")]
    if broken:
        # a crack across the pane
        layers.append(poly([(cx - w * 0.35, cy + h * 0.3), (cx - w * 0.05, cy - h * 0.05),
                            (cx + w * 0.1, cy + h * 0.2), (cx + w * 0.38, cy - h * 0.32),
                            (cx + w * 0.08, cy + h * 0.05), (cx - w * 0.08, cy - h * 0.15)], "#e8f2f8"))
    else:
        layers.append(rect(cx - w * 0.22, cy + h * 0.05, w * 0.14, h * 0.6, "#d8f0ff", 0.03, rot=-20))
    return layers


def lights(w, top, bottom, broken=False):
    out = []
    for sx in (-1, 1):
        on = not (broken and sx > 0)
        out.append(rect(sx * (w / 2 - 0.16), top, 0.2, 0.09, "#fff6c2" if on else "#55505c", 0.04, INK, 0.025))
        out.append(rect(sx * (w / 2 - 0.14), bottom, 0.18, 0.07, "#ff4a4a", 0.03, INK, 0.02))
    return out


def dents(w, h):
    return [ellipse(-w * 0.28, h * 0.18, 0.26, 0.16, "#00000033", rot=25),
            ellipse(w * 0.25, -h * 0.2, 0.22, 0.3, "#00000033", rot=-15),
            poly([(w * 0.3, h * 0.38), (w * 0.42, h * 0.3), (w * 0.36, h * 0.22)], "#3a343f")]


def car_body(kind, paint, broken):
    """The layers of one car kind. Every kind has its own outline and details."""
    p = grey(paint, 0.55) if broken else paint
    dark = shade(p, 0.72)
    light = shade(p, 1.25)
    L = []
    if kind == "hatch":        # short, round compact
        w, h = 0.92, 1.45
        L += wheels(w, h, front=0.45, rear=-0.42)
        L.append(rect(0, 0, w, h, p, 0.36, INK, 0.05, gradient=dark))
        L += glass(0, 0.2, w * 0.72, 0.34, 0.12, broken)
        L.append(rect(0, -0.2, w * 0.7, 0.42, light, 0.14, INK, 0.03))
        L += glass(0, -0.5, w * 0.6, 0.16, 0.06, broken)
        L += lights(w, h / 2 - 0.08, -h / 2 + 0.06, broken)
    elif kind == "sedan":
        w, h = 0.96, 1.75
        L += wheels(w, h)
        L.append(rect(0, 0, w, h, p, 0.22, INK, 0.05, gradient=dark))
        L.append(rect(0, 0.55, w * 0.8, 0.42, light, 0.12))
        L += glass(0, 0.22, w * 0.76, 0.3, 0.1, broken)
        L.append(rect(0, -0.12, w * 0.74, 0.46, shade(p, 0.9), 0.1, INK, 0.03))
        L += glass(0, -0.5, w * 0.7, 0.22, 0.08, broken)
        L += lights(w, h / 2 - 0.07, -h / 2 + 0.06, broken)
    elif kind == "sports":     # narrow, twin stripes and a rear wing
        w, h = 0.9, 1.7
        L += wheels(w, h, inset=0.02, ww=0.2)
        L.append(poly([(-w / 2, -h / 2 + 0.1), (-w / 2 + 0.06, h / 2 - 0.3), (-0.22, h / 2), (0.22, h / 2),
                       (w / 2 - 0.06, h / 2 - 0.3), (w / 2, -h / 2 + 0.1), (0.3, -h / 2), (-0.3, -h / 2)],
                      p, INK, 0.05, gradient=dark))
        L += [rect(-0.11, 0.1, 0.1, h * 0.95, "#fffdf5", 0.03), rect(0.11, 0.1, 0.1, h * 0.95, "#fffdf5", 0.03)]
        L += glass(0, 0.05, w * 0.62, 0.38, 0.14, broken)
        L.append(rect(0, -h / 2 + 0.1, w * 1.02, 0.14, "#2a2630", 0.04, INK, 0.03))
        L += lights(w * 0.85, h / 2 - 0.12, -h / 2 + 0.22, broken)
    elif kind == "pickup":     # cab up front, open bed behind
        w, h = 1.0, 1.85
        L += wheels(w, h)
        L.append(rect(0, 0, w, h, p, 0.16, INK, 0.05, gradient=dark))
        L += glass(0, 0.5, w * 0.78, 0.24, 0.08, broken)
        L.append(rect(0, 0.22, w * 0.8, 0.32, light, 0.08, INK, 0.03))
        L.append(rect(0, -0.42, w * 0.8, 0.8, shade(p, 0.55), 0.06, INK, 0.04))
        L += [rect(-0.2, -0.42, 0.05, 0.7, shade(p, 0.45)), rect(0.2, -0.42, 0.05, 0.7, shade(p, 0.45))]
        L += lights(w, h / 2 - 0.07, -h / 2 + 0.06, broken)
    elif kind == "van":        # long box with a roof rack
        w, h = 1.02, 1.9
        L += wheels(w, h, front=0.6, rear=-0.55)
        L.append(rect(0, 0, w, h, p, 0.14, INK, 0.05, gradient=dark))
        L += glass(0, 0.66, w * 0.82, 0.26, 0.08, broken)
        L.append(rect(0, -0.15, w * 0.86, 1.2, light, 0.06, INK, 0.03))
        for y in (0.25, 0.0, -0.25, -0.5):
            L.append(rect(0, y, w * 0.8, 0.04, shade(p, 0.8)))
        L += lights(w, h / 2 - 0.06, -h / 2 + 0.05, broken)
    elif kind == "muscle":     # wide with a hood scoop and racing stripes
        w, h = 1.04, 1.8
        L += wheels(w, h, inset=0.03, ww=0.22)
        L.append(rect(0, 0, w, h, p, 0.2, INK, 0.05, gradient=dark))
        L.append(rect(0, 0, 0.26, h * 0.98, "#1e1b24", 0.04))
        L.append(rect(0, 0.55, 0.3, 0.3, shade(p, 0.6), 0.05, INK, 0.03))
        L += glass(0, 0.14, w * 0.74, 0.28, 0.08, broken)
        L += glass(0, -0.42, w * 0.66, 0.2, 0.06, broken)
        L += lights(w, h / 2 - 0.07, -h / 2 + 0.06, broken)
    elif kind == "taxi":       # yellow cab with a roof sign and checker band
        w, h = 0.98, 1.78
        L += wheels(w, h)
        L.append(rect(0, 0, w, h, p, 0.22, INK, 0.05, gradient=dark))
        for i in range(6):
            L.append(rect(-w / 2 + 0.08 + i * 0.165, -0.08, 0.08, 0.1, "#1e1b24" if i % 2 == 0 else "#fffdf5"))
        L += glass(0, 0.32, w * 0.76, 0.28, 0.1, broken)
        L.append(rect(0, -0.05, 0.46, 0.2, "#fff4c9", 0.06, INK, 0.03))
        L += glass(0, -0.48, w * 0.7, 0.2, 0.08, broken)
        L += lights(w, h / 2 - 0.07, -h / 2 + 0.06, broken)
    elif kind == "buggy":      # open dune buggy with a roll cage and big wheels
        w, h = 1.0, 1.55
        L += wheels(w, h, inset=0.0, front=0.5, rear=-0.46, ww=0.26, wh=0.42)
        L.append(poly([(-0.36, h / 2), (0.36, h / 2), (0.42, -h / 2 + 0.08), (-0.42, -h / 2 + 0.08)], p, INK, 0.05,
                      gradient=dark))
        L.append(rect(0, -0.05, 0.5, 0.62, "#3b3544", 0.1, INK, 0.03))
        L.append(circle(-0.12, 0.02, 0.1, "#f0e6d8", INK, 0.025))
        L.append(circle(0.12, 0.02, 0.1, "#f0e6d8", INK, 0.025))
        L += [rect(-0.3, -0.05, 0.06, 0.8, "#d6d2dc", 0.03, INK, 0.02), rect(0.3, -0.05, 0.06, 0.8, "#d6d2dc", 0.03, INK, 0.02),
              rect(0, 0.32, 0.66, 0.06, "#d6d2dc", 0.03, INK, 0.02)]
        L += lights(w * 0.8, h / 2 - 0.08, -h / 2 + 0.14, broken)
    elif kind == "limo":       # long black limousine
        w, h = 0.96, 2.0
        L += wheels(w, h, front=0.6, rear=-0.62)
        L.append(rect(0, 0, w, h, p, 0.2, INK, 0.05, gradient=dark))
        L += glass(0, 0.46, w * 0.76, 0.24, 0.08, broken)
        L.append(rect(0, -0.08, w * 0.78, 0.76, light, 0.08, INK, 0.03))
        L.append(rect(0, -0.08, w * 0.6, 0.04, "#c9b37a"))
        L += glass(0, -0.64, w * 0.66, 0.18, 0.06, broken)
        L += lights(w, h / 2 - 0.07, -h / 2 + 0.06, broken)
    elif kind == "beetle":     # round retro car
        w, h = 0.98, 1.6
        L += wheels(w, h, inset=0.1, front=0.42, rear=-0.42)
        L.append(ellipse(0, 0, w, h, p, INK, 0.05, gradient=dark))
        L.append(ellipse(0, -0.05, w * 0.7, 0.78, light, INK, 0.03))
        L += glass(0, 0.28, w * 0.56, 0.22, 0.1, broken)
        L.append(ellipse(-0.34, 0.5, 0.2, 0.16, "#fff6c2" if not broken else "#55505c", INK, 0.025))
        L.append(ellipse(0.34, 0.5, 0.2, 0.16, "#fff6c2", INK, 0.025))
        L.append(rect(0, -0.62, 0.4, 0.1, "#c9c2d0", 0.04, INK, 0.02))
    if broken:
        L += dents(w, h)
    return L, w, h


CARS = [("hatch", "#e84b3c"), ("sedan", "#3c7de8"), ("sports", "#ffc93c"), ("pickup", "#4caf50"),
        ("van", "#f2f0ea"), ("muscle", "#ff8a2a"), ("taxi", "#ffd23f"), ("buggy", "#9b59d6"),
        ("limo", "#3a3a48"), ("beetle", "#2ec4b6")]


def police(broken=False):
    w, h = 1.0, 1.8
    L = wheels(w, h)
    L.append(rect(0, 0, w, h, "#f7f7fb", 0.22, INK, 0.05, gradient="#d8dae6"))
    L.append(rect(0, 0.62, w * 0.98, 0.4, "#1f2a4d", 0.14))
    L.append(rect(0, -0.66, w * 0.98, 0.36, "#1f2a4d", 0.12))
    L += glass(0, 0.3, w * 0.76, 0.26, 0.1)
    L.append(rect(0, -0.02, w * 0.74, 0.4, "#eef0f6", 0.08, INK, 0.03))
    L.append(rect(0, -0.02, 0.7, 0.14, "#2e2838", 0.05))  # light bar (beacons sit on it)
    L += glass(0, -0.42, w * 0.68, 0.18, 0.06)
    L += lights(w, h / 2 - 0.07, -h / 2 + 0.06)
    return sprite(1.1, 2.0, L)


def beacon(colour):
    """A siren beacon seen from above: a lamp with a bright beam that spins."""
    return sprite(1.4, 1.4, [
        poly([(0, 0), (0.62, 0.22), (0.66, -0.22)], colour + "66"),
        poly([(0, 0), (0.45, 0.12), (0.47, -0.12)], colour + "aa"),
        circle(0, 0, 0.12, shade(colour, 1.4), INK, 0.03),
    ])


# ----------------------------------------------------------------------------- road objects

def cone():
    return sprite(0.8, 0.8, [
        rect(0, 0, 0.72, 0.72, "#3a3440", 0.12, INK, 0.04),
        circle(0, 0, 0.3, "#ff7a1a", INK, 0.04, gradient="#e05a0a"),
        circle(0, 0, 0.2, "#fffdf5"),
        circle(0, 0, 0.12, "#ff7a1a"),
        circle(-0.03, 0.03, 0.04, "#ffd3a8"),
    ])


def barrier():
    L = [rect(-0.5, -0.2, 0.1, 0.2, "#55505c", 0.03), rect(0.5, -0.2, 0.1, 0.2, "#55505c", 0.03),
         rect(0, 0, 1.18, 0.36, "#fffdf5", 0.08, INK, 0.045)]
    for i in range(5):
        x = -0.48 + i * 0.24
        L.append(poly([(x - 0.06, -0.16), (x + 0.06, -0.16), (x + 0.14, 0.16), (x + 0.02, 0.16)], "#e8403a"))
    L += [circle(-0.5, 0.2, 0.07, "#ffb020", INK, 0.02), circle(0.5, 0.2, 0.07, "#ffb020", INK, 0.02)]
    return sprite(1.3, 0.6, L)


def roadworks():
    L = [rect(0, 0, 1.16, 0.9, "#6b5a3a", 0.1, INK, 0.04, gradient="#4d402a")]
    for x, y in ((-0.3, 0.15), (0.25, -0.2), (0.1, 0.22), (-0.2, -0.25)):
        L.append(circle(x, y, 0.12, "#8a7a5a"))
    L.append(rect(0, 0.0, 0.6, 0.6, "#ffc21a", 0.05, INK, 0.04, rot=45))
    L.append(rect(0, 0.0, 0.4, 0.4, "#ffd84a", 0.03, rot=45))
    L += [rect(-0.05, 0.05, 0.06, 0.24, "#2e2838", 0.02, rot=-30), circle(0.08, -0.1, 0.06, "#2e2838")]
    return sprite(1.3, 1.0, L)


def crate():
    return sprite(1.0, 1.0, [
        rect(0, 0, 0.86, 0.86, "#c98a4a", 0.06, INK, 0.05, gradient="#a0642c"),
        rect(0, 0, 0.66, 0.66, "#b87a3e", 0.04, "#7a4a20", 0.03),
        rect(0, 0, 0.1, 0.9, "#8a5a2a", 0.02, rot=45),
        rect(0, 0, 0.1, 0.9, "#8a5a2a", 0.02, rot=-45),
    ])


def finish():
    L = [rect(0, 0, 4.3, 0.7, "#2e2838", 0.04)]
    n, m = 18, 3
    for i in range(n):
        for j in range(m):
            if (i + j) % 2 == 0:
                L.append(rect(-2.1 + 0.117 + i * 0.2334, -0.233 + j * 0.2334, 0.2334, 0.2334, "#fffdf5"))
    return sprite(4.4, 0.8, L, ppu=96)


def hand():
    return sprite(1.0, 1.2, [
        rect(0.0, -0.22, 0.5, 0.56, "#ffd9b8", 0.2, INK, 0.045, gradient="#f4b88a"),
        rect(-0.02, 0.28, 0.16, 0.62, "#ffd9b8", 0.08, INK, 0.045),
        rect(0.2, -0.02, 0.14, 0.32, "#ffd9b8", 0.07, INK, 0.04),
        rect(-0.22, -0.12, 0.14, 0.3, "#ffd9b8", 0.07, INK, 0.04, rot=20),
        rect(-0.02, 0.5, 0.1, 0.1, "#fff1e2", 0.04),
    ])


def arrow(direction):
    s = 1 if direction == "right" else -1
    pts = [(-0.4, 0.12), (0.05, 0.12), (0.05, 0.3), (0.42, 0), (0.05, -0.3), (0.05, -0.12), (-0.4, -0.12)]
    return sprite(1.0, 0.8, [poly([(s * x, y) for x, y in pts], "#ffffff", INK, 0.05, gradient="#ffe27a")])


# ----------------------------------------------------------------------------- roadside pieces

def house(roof, wall):
    """A house seen from above: a gabled roof split along its ridge, a chimney, a porch."""
    return sprite(1.8, 1.8, [
        rect(0.08, -0.08, 1.5, 1.4, "#00000026", 0.1),
        rect(0, -0.62, 0.5, 0.3, wall, 0.05, INK, 0.035),
        rect(-0.375, 0, 0.75, 1.4, roof, 0.08, INK, 0.04, gradient=shade(roof, 0.85)),
        rect(0.375, 0, 0.75, 1.4, shade(roof, 0.78), 0.08, INK, 0.04, gradient=shade(roof, 0.68)),
        rect(0, 0, 0.08, 1.36, shade(roof, 1.25), 0.03),
        rect(0.42, 0.4, 0.22, 0.22, "#8a7a8a", 0.03, INK, 0.025),
        rect(0.42, 0.4, 0.1, 0.1, "#3a3440", 0.02),
    ])


def tree(leaf):
    return sprite(1.4, 1.4, [
        circle(0.08, -0.08, 0.58, "#00000022"),
        circle(0, 0, 0.56, leaf, INK, 0.04, gradient=shade(leaf, 0.75)),
        circle(-0.18, 0.16, 0.26, shade(leaf, 1.2)),
        circle(0.2, -0.1, 0.2, shade(leaf, 0.85)),
    ])


def tower(colour, windows):
    L = [rect(0.08, -0.08, 1.9, 2.4, "#00000030", 0.06), rect(0, 0, 1.9, 2.4, colour, 0.06, INK, 0.04, gradient=shade(colour, 0.8))]
    for i in range(3):
        for j in range(4):
            L.append(rect(-0.6 + i * 0.6, -0.85 + j * 0.56, 0.34, 0.3, windows, 0.03))
    L.append(rect(0, 0.9, 0.6, 0.3, shade(colour, 0.7), 0.03, INK, 0.02))
    return sprite(2.1, 2.6, L)


def cactus():
    return sprite(1.0, 1.0, [
        circle(0.06, -0.06, 0.34, "#00000022"),
        circle(0, 0, 0.32, "#5fa65a", INK, 0.04, gradient="#3f7f3a"),
        rect(-0.3, 0.08, 0.3, 0.16, "#5fa65a", 0.08, INK, 0.03),
        rect(0.28, -0.1, 0.28, 0.16, "#5fa65a", 0.08, INK, 0.03),
        circle(0, 0, 0.08, "#ff8fb0"),
    ])


def rock(colour):
    return sprite(1.2, 1.0, [
        ellipse(0.06, -0.06, 1.0, 0.7, "#00000022"),
        poly([(-0.5, -0.2), (-0.3, 0.3), (0.1, 0.38), (0.5, 0.1), (0.4, -0.3), (-0.1, -0.36)], colour, INK, 0.04,
             gradient=shade(colour, 0.75)),
        poly([(-0.3, 0.3), (0.1, 0.38), (0.0, 0.1)], shade(colour, 1.2)),
    ])


def lamp(glow):
    return sprite(1.2, 1.2, [
        circle(0, 0, 0.55, glow + "40"),
        circle(0, 0, 0.3, glow + "70"),
        circle(0, 0, 0.12, "#fff8d8", INK, 0.03),
    ])


def boat(colour):
    return sprite(1.4, 2.4, [
        poly([(-0.5, -1.0), (-0.5, 0.5), (0, 1.1), (0.5, 0.5), (0.5, -1.0)], colour, INK, 0.05, gradient=shade(colour, 0.75)),
        rect(0, -0.2, 0.6, 0.8, "#f2f0ea", 0.06, INK, 0.03),
        rect(0, -0.1, 0.4, 0.2, "#6fb7e8", 0.04),
        circle(0, 0.6, 0.08, "#ffd84a"),
    ])


def container(colour):
    L = [rect(0, 0, 1.2, 2.0, colour, 0.04, INK, 0.04, gradient=shade(colour, 0.75))]
    for i in range(5):
        L.append(rect(0, -0.8 + i * 0.4, 1.1, 0.05, shade(colour, 0.7)))
    return sprite(1.3, 2.1, L)


def bollard():
    return sprite(0.5, 0.5, [circle(0, 0, 0.18, "#3a3a48", INK, 0.03), circle(-0.04, 0.04, 0.06, "#8a8aa0")])


def dash(colour):
    return sprite(0.16, 1.1, [rect(0, 0, 0.12, 1.0, colour, 0.05)])


def sprites():
    out = {}
    for i, (kind, paint) in enumerate(CARS):
        for broken in (False, True):
            layers, w, h = car_body(kind, paint, broken)
            out["Racing/Car%d%s" % (i, "Broke" if broken else "")] = sprite(1.2, 2.1, layers)
    out["Racing/Police"] = police()
    out["Racing/BeaconRed"] = beacon("#ff3b3b")
    out["Racing/BeaconBlue"] = beacon("#3b8bff")
    out["Racing/Cone"] = cone()
    out["Racing/Barrier"] = barrier()
    out["Racing/RoadWorks"] = roadworks()
    out["Racing/Crate"] = crate()
    out["Racing/Finish"] = finish()
    out["Racing/Hand"] = hand()
    out["Racing/ArrowLeft"] = arrow("left")
    out["Racing/ArrowRight"] = arrow("right")
    out["Racing/HouseRed"] = house("#d8553c", "#f5e6c8")
    out["Racing/HouseBlue"] = house("#4a78c8", "#f2efe6")
    out["Racing/HouseGreen"] = house("#4f9a5a", "#efe2cf")
    out["Racing/Tree"] = tree("#5caa4a")
    out["Racing/TreeDark"] = tree("#3f7f46")
    out["Racing/TowerGrey"] = tower("#8c92a6", "#cfe6f5")
    out["Racing/TowerBrick"] = tower("#b0654a", "#ffe6a8")
    out["Racing/TowerTeal"] = tower("#4a9a9a", "#e0f6f2")
    out["Racing/Cactus"] = cactus()
    out["Racing/RockSand"] = rock("#d08a52")
    out["Racing/RockRed"] = rock("#b0553a")
    out["Racing/Lamp"] = lamp("#ffd86a")
    out["Racing/BoatRed"] = boat("#c8453a")
    out["Racing/BoatWhite"] = boat("#e8e8f0")
    out["Racing/ContainerBlue"] = container("#3a6ab0")
    out["Racing/ContainerOrange"] = container("#e07a2a")
    out["Racing/Bollard"] = bollard()
    out["Racing/DashWhite"] = dash("#f4f4f8")
    out["Racing/DashYellow"] = dash("#ffd84a")
    return {"sprites": out}


# ----------------------------------------------------------------------------- templates

def sr(sprite_name, order=0, layer="Characters", color=None, size=None):
    c = {"type": "SpriteRenderer", "sprite": sprite_name, "sortingLayer": layer, "sortingOrder": order}
    if color:
        c["color"] = color
    if size:
        c["size"] = size
    return c


def body():
    return {"type": "Rigidbody2D", "bodyType": "Dynamic", "gravityScale": 0, "freezeRotation": True}


def box(w, h):
    return {"type": "BoxCollider2D", "size": [w, h], "isTrigger": True}


def player_car():
    skins = ["Racing/Car%d" % i for i in range(10)]
    broke = ["Racing/Car%dBroke" % i for i in range(10)]
    return {
        "name": "PlayerCar", "tag": "Player", "layer": "Car",
        "components": [
            body(), box(0.8, 1.5),
            {"type": "PlayerRacingController", "listSkin": skins, "listSkinBroke": broke,
             "playerSprite": "Sprite", "smoke": "Smoke"},
        ],
        "children": [
            {"name": "Shadow", "position": [0.08, -0.08],
             "components": [sr("Shapes/RoundedSquare", 0, "Items", "#00000040", [1.0, 1.7])]},
            {"name": "Sprite", "components": [sr("Racing/Car0", 2)]},
            # The smoke trails behind the damaged car (the road carries it down the screen).
            {"name": "Smoke", "active": False, "position": [0, -0.75], "rotation": 180,
             "template": "Effects/Smoke",
             "components": [{"type": "ParticleSystem", "rateOverTime": 9, "startSize": [0.2, 0.32],
                             "endSize": 1.1, "startLifetime": [0.7, 1.0],
                             "startColor": "#d8d4de", "endColor": "#6a6470"}]},
        ],
    }


def police_car():
    return {
        "name": "PoliceCar", "tag": "Pet", "layer": "Car",
        "components": [
            body(), box(0.8, 1.5),
            {"type": "PoliceRacingController", "policeSprite": "Sprite",
             "listLight": ["Sprite/BeaconRed", "Sprite/BeaconBlue"]},
        ],
        "children": [
            {"name": "Shadow", "position": [0.08, -0.08],
             "components": [sr("Shapes/RoundedSquare", 0, "Items", "#00000040", [1.0, 1.8])]},
            {"name": "Sprite", "components": [sr("Racing/Police", 1)],
             "children": [
                 {"name": "BeaconRed", "position": [-0.2, -0.02], "components": [sr("Racing/BeaconRed", 3, "Effects")]},
                 {"name": "BeaconBlue", "position": [0.2, -0.02], "rotation": 180,
                  "components": [sr("Racing/BeaconBlue", 3, "Effects")]},
             ]},
        ],
    }


def obstacle(name, sprite_name, w, h):
    return {
        "name": name, "tag": "Stone", "layer": "Obstacle",
        "components": [body(), box(w, h), {"type": "MovingObject"}],
        "children": [{"name": "Sprite", "components": [sr(sprite_name, 1, "Items")]}],
    }


def coin():
    return {
        "name": "Coin", "layer": "Pickup",
        "components": [body(), {"type": "CircleCollider2D", "radius": 0.3, "isTrigger": True},
                       {"type": "MovingObject"}, {"type": "CoinRacing", "vfx_CoinGet": "Effects/CoinGet"}],
        "children": [{"name": "Sprite", "components": [sr("Items/Coin", 1, "Items")]}],
    }


def finish_line():
    return {
        "name": "Finish",
        "components": [box(4.2, 0.5), {"type": "TriggerRacing", "racingType": "PlayerWin"}],
        "children": [{"name": "Sprite", "components": [sr("Racing/Finish", 0, "Level")]}],
    }


def remover():
    return {"name": "Remover", "tag": "Pet", "components": [box(12, 1)]}


def start_hint():
    return {
        "name": "StartHint", "active": False,
        "components": [{
            "type": "Animator", "defaultClip": "Swipe",
            "clips": [{"name": "Swipe", "next": "Swipe", "curves": [
                {"path": "Hand", "property": "Position", "keys": [
                    {"time": 0, "vector": [-1.0, -0.5], "ease": "InOutSine"},
                    {"time": 0.7, "vector": [1.0, -0.5], "ease": "InOutSine"},
                    {"time": 1.4, "vector": [-1.0, -0.5]}]},
                {"path": "Hand", "property": "Rotation", "keys": [
                    {"time": 0, "value": 12, "ease": "InOutSine"},
                    {"time": 0.7, "value": -12, "ease": "InOutSine"},
                    {"time": 1.4, "value": 12}]}]}],
        }],
        "children": [
            {"name": "ArrowLeft", "position": [-1.9, 0], "components": [sr("Racing/ArrowLeft", 0, "Foreground")]},
            {"name": "ArrowRight", "position": [1.9, 0], "components": [sr("Racing/ArrowRight", 0, "Foreground")]},
            {"name": "Hand", "position": [-1.0, -0.5], "components": [sr("Racing/Hand", 1, "Foreground")]},
            {"name": "Label", "position": [0, 0.9], "components": [
                {"type": "TextRenderer", "text": "Swipe to escape!", "fontSize": 0.55, "color": "#ffffff",
                 "outlineColor": "#2e2838", "outlineWidth": 0.06, "sortingLayer": "Foreground", "sortingOrder": 2}]},
        ],
    }


# Roadsides: ground colour, road colour, edge and dash colours, and the pieces along each side
# (sprite, x, y within one 20-unit period).
ROADSIDES = [
    ("Suburb", "#8cc96a", "#5b5f6e", "#f4f4f8", "Racing/DashWhite", [
        ("Racing/HouseRed", -3.3, -8), ("Racing/Tree", -2.7, -4.5), ("Racing/HouseBlue", -3.3, 0),
        ("Racing/Tree", -2.8, 4), ("Racing/HouseGreen", -3.3, 7.5),
        ("Racing/TreeDark", 2.8, -9), ("Racing/HouseGreen", 3.3, -5), ("Racing/Tree", 2.7, -1),
        ("Racing/HouseRed", 3.3, 3), ("Racing/TreeDark", 2.8, 7)]),
    ("Downtown", "#9a9aa8", "#4a4c58", "#ffd84a", "Racing/DashWhite", [
        ("Racing/TowerGrey", -3.4, -8), ("Racing/Lamp", -2.5, -5), ("Racing/TowerBrick", -3.4, -2),
        ("Racing/TowerTeal", -3.4, 4.5), ("Racing/Lamp", -2.5, 8),
        ("Racing/TowerBrick", 3.4, -6.5), ("Racing/Lamp", 2.5, -3), ("Racing/TowerTeal", 3.4, 0.5),
        ("Racing/TowerGrey", 3.4, 6.5), ("Racing/Lamp", 2.5, 9.5)]),
    ("Desert", "#e8b070", "#6e5a56", "#fff1d0", "Racing/DashYellow", [
        ("Racing/Cactus", -3.0, -8), ("Racing/RockSand", -3.4, -3.5), ("Racing/Cactus", -2.8, 1),
        ("Racing/RockRed", -3.5, 6), ("Racing/Cactus", 3.0, -6), ("Racing/RockRed", 3.4, -1.5),
        ("Racing/Cactus", 2.9, 3.5), ("Racing/RockSand", 3.5, 8.5)]),
    ("Harbour", "#2a4a6a", "#30323e", "#9ab0c8", "Racing/DashYellow", [
        ("Racing/BoatRed", -3.4, -7), ("Racing/Lamp", -2.5, -3), ("Racing/BoatWhite", -3.4, 1.5),
        ("Racing/Lamp", -2.5, 7), ("Racing/ContainerBlue", 3.3, -8), ("Racing/Lamp", 2.5, -4.5),
        ("Racing/ContainerOrange", 3.3, -1), ("Racing/Bollard", 2.5, 2.5), ("Racing/ContainerBlue", 3.3, 6)]),
]
# The sky tints the roadside by time of day: sunset warms the desert, night darkens the harbour.
TINTS = {"Desert": "#ffd6b0", "Harbour": "#9aa6d8"}


def roadside(index):
    name, ground, road, edge, dash_sprite, pieces = ROADSIDES[index]
    tint = TINTS.get(name)
    # Ground and road in 10-unit pieces: one quad 40 units tall is drawn wrongly by the
    # software renderer at full-HD sizes (a triangle of it goes missing).
    kids = []
    for i, y in enumerate((-15, -5, 5, 15)):
        for side, x in (("L", -6.2), ("R", 6.2)):
            kids.append({"name": "Ground%s%d" % (side, i), "position": [x, y],
                         "components": [sr("Shapes/Square", 0, "Background", ground, [8.2, 10.05])]})
        kids.append({"name": "Road%d" % i, "position": [0, y],
                     "components": [sr("Shapes/Square", 1, "Background", road, [4.3, 10.05])]})
        for side, x in (("Left", -2.2), ("Right", 2.2)):
            kids.append({"name": "Edge%s%d" % (side, i), "position": [x, y],
                         "components": [sr("Shapes/Square", 2, "Background", edge, [0.12, 10.05])]})
    n = 0
    for y in range(-20, 20, 2):
        for x in (-0.65, 0.65):
            kids.append({"name": "Dash%d" % n, "position": [x, y + 0.5],
                         "components": [sr(dash_sprite, 2, "Background")]})
            n += 1
    n = 0
    for period in (-10, 10):
        for sp, x, y in pieces:
            c = sr(sp, 3, "BackgroundDecor", tint)
            kids.append({"name": "Piece%d" % n, "position": [x, y + period], "components": [c]})
            n += 1
    return {
        "name": "Roadside_%d" % index, "layer": "Decor", "active": False,
        "components": [], "children": [{
            "name": "Tile", "layer": "Decor",
            "components": [{"type": "BoxCollider2D", "enabled": False, "size": [8, 40], "isTrigger": True},
                           {"type": "RoadController", "col": "Tile"}],
            "children": kids}],
    }


def car_sheet():
    """Every car and its damaged twin side by side, and the police car: for art review."""
    kids = [{"name": "Ground", "components": [sr("Shapes/Square", 0, "Background", "#5b5f6e", [12, 14])]}]
    for i in range(10):
        x = -3.6 + (i % 5) * 1.8
        y = 3.2 if i < 5 else -1.6
        kids.append({"name": "Car%d" % i, "position": [x - 0.42, y], "components": [sr("Racing/Car%d" % i, 1)]})
        kids.append({"name": "Car%dBroke" % i, "position": [x + 0.42, y - 0.2],
                     "components": [sr("Racing/Car%dBroke" % i, 1)]})
    kids.append({"name": "Police", "position": [0, -5.2], "template": "Racing/PoliceCar"})
    return {"name": "RacingCarSheet", "scale": [0.55, 0.55], "children": kids}


def write(relative, data):
    path = os.path.join(ROOT, relative)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")
    print("wrote", os.path.relpath(path))


def main():
    write("sprites/Racing.json", sprites())
    write("Racing/PlayerCar.json", player_car())
    write("Racing/PoliceCar.json", police_car())
    write("Racing/Cone.json", obstacle("Cone", "Racing/Cone", 0.6, 0.6))
    write("Racing/Barrier.json", obstacle("Barrier", "Racing/Barrier", 1.1, 0.4))
    write("Racing/RoadWorks.json", obstacle("RoadWorks", "Racing/RoadWorks", 1.1, 0.8))
    write("Racing/Crate.json", obstacle("Crate", "Racing/Crate", 0.8, 0.8))
    write("Racing/Coin.json", coin())
    write("Racing/Finish.json", finish_line())
    write("Racing/Remover.json", remover())
    write("Racing/StartHint.json", start_hint())
    write("samples/RacingCarSheet.json", car_sheet())
    for i in range(len(ROADSIDES)):
        write("Racing/Roadside_%d.json" % i, roadside(i))


if __name__ == "__main__":
    main()
