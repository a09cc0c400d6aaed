#!/usr/bin/env python3
"""Writes the four prison backdrops of the escape mode: the sprites (data/sprites/Prison.json)
and the templates data/Backgrounds/BG_Prison{Block,Yard,Night,Sewer}.json.

The escape scene shows one of them behind every level, picked by the campaign entry's
background number (0 cell block, 1 yard by day, 2 yard at night, 3 sewer; larger numbers show
the last one). A backdrop hangs under the camera (the scene scales the group by 1.35), so it
moves with the view: it is drawn for a local area of about 20 x 24 units around the camera,
enough for every screen from 3:4 to 9:21. The level's floor sits near local y -2.5, so the
details that should be seen (windows, towers, pipes) are above it, and everything is kept dim
and low in contrast so the props of a level read first.

    tools/escape_levels/make_prison_backgrounds.py
"""
import json, os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "data")
W, H = 22, 26  # the local area every backdrop fills


def rr(cx, cy, w, h, fill, r=0.0, **o):
    d = {"shape": "roundrect", "center": [cx, cy], "size": [w, h], "radius": r, "fill": fill}
    d.update(o)
    return d


def circle(cx, cy, r, fill, **o):
    d = {"shape": "circle", "center": [cx, cy], "radius": r, "fill": fill}
    d.update(o)
    return d


def ellipse(cx, cy, w, h, fill, **o):
    d = {"shape": "ellipse", "center": [cx, cy], "size": [w, h], "fill": fill}
    d.update(o)
    return d


def poly(points, fill, **o):
    d = {"shape": "polygon", "points": points, "fill": fill}
    d.update(o)
    return d


def sprite(w, h, ppu, layers):
    return {"size": [w, h], "pixelsPerUnit": ppu, "layers": layers}


def bricks(w, h, rows, cols, mortar, brick, shade, r=0.04):
    """A tile of running-bond bricks, w x h, for walls that repeat side by side."""
    layers = [rr(0, 0, w, h, mortar)]
    bh = h / rows
    for i in range(rows):
        y = -h / 2 + bh * (i + 0.5)
        off = 0 if i % 2 == 0 else 0.5
        bw = w / cols
        for j in range(-1, cols + 1):
            x0 = -w / 2 + bw * (j + off)
            x1 = x0 + bw
            a, b = max(x0, -w / 2), min(x1, w / 2)
            if b - a < 0.05:
                continue
            # Bricks cut by the tile's edge run on into the next tile: no mortar there.
            a += 0 if x0 <= -w / 2 else 0.03
            b -= 0 if x1 >= w / 2 else 0.03
            layers.append(rr((a + b) / 2, y, b - a, bh - 0.06, brick, r if -w / 2 <= x0 and x1 <= w / 2 else 0, gradient=shade))
    return layers


SPRITES = {
    # cell block: slate concrete, a painted band, barred windows, hanging lamps
    "Prison/BlockWall": sprite(W, H, 8, [rr(0, 0, W, H, "#4a5770", gradient="#2f384a")]),
    "Prison/Blocks": sprite(4, 2, 24, bricks(4, 2, 2, 2, "#435068", "#4d5b75", "#48556e", 0.06)),
    "Prison/Band": sprite(4, 1, 16, [rr(0, 0, 4, 1, "#3a4459"), rr(0, 0.42, 4, 0.08, "#56637d")]),
    "Prison/CellWindow": sprite(1.2, 1.4, 96, [
        rr(0, 0, 1.2, 1.4, "#6b7890", 0.08),
        rr(0, -0.02, 1.0, 1.2, "#1d2330", 0.05, gradient="#2c3446"),
        ellipse(0.18, 0.3, 0.5, 0.28, "#3b4a66a0"),
    ] + [rr(x, -0.02, 0.07, 1.2, "#97a3b8") for x in (-0.33, -0.11, 0.11, 0.33)]
      + [rr(0, 0.25, 1.0, 0.06, "#97a3b8")]),
    "Prison/Lamp": sprite(1.6, 2.4, 64, [
        poly([[-0.16, -0.22], [0.16, -0.22], [0.8, -1.2], [-0.8, -1.2]], "#fff0b828"),
        ellipse(0, -0.3, 0.7, 0.3, "#fff0b850"),
        rr(0, 0.6, 0.04, 1.2, "#222833"),
        poly([[-0.34, -0.2], [0.34, -0.2], [0.12, 0.1], [-0.12, 0.1]], "#59647a", outline="#222833", outlineWidth=0.03),
        ellipse(0, -0.22, 0.36, 0.12, "#ffeeb0"),
    ]),
    # the yard by day: sky, clouds, a brick wall with barbed wire, a watchtower
    "Prison/DaySky": sprite(W, H, 8, [rr(0, 0, W, H, "#7cc4f2", gradient="#d6efff")]),
    "Prison/Cloud": sprite(3.6, 1.4, 32, [
        ellipse(-0.7, -0.1, 1.6, 0.8, "#ffffffd0"), ellipse(0.3, 0.1, 1.8, 1.0, "#ffffffd0"),
        ellipse(1.0, -0.15, 1.2, 0.6, "#ffffffd0")]),
    "Prison/YardBricks": sprite(4, 2, 24, bricks(4, 2, 4, 4, "#8e6a58", "#b48568", "#a0735a")),
    "Prison/Coping": sprite(4, 0.5, 32, [rr(0, 0, 4, 0.5, "#6f5446", gradient="#5a4338"), rr(0, 0.2, 4, 0.08, "#8c6c5a")]),
    "Prison/Wire": sprite(2, 0.6, 64, [rr(0, -0.2, 2, 0.04, "#4a4f5a")]
        + [circle(x, 0.02, 0.2, "#00000000", outline="#4a4f5a", outlineWidth=0.035) for x in (-0.75, -0.25, 0.25, 0.75)]),
    "Prison/Tower": sprite(2.2, 5, 48, [
        poly([[-0.7, -2.5], [-0.45, 0.8], [-0.3, 0.8], [-0.5, -2.5]], "#6d6a72"),
        poly([[0.7, -2.5], [0.45, 0.8], [0.3, 0.8], [0.5, -2.5]], "#6d6a72"),
        rr(0, -0.8, 1.1, 0.08, "#6d6a72", rotation=25), rr(0, -0.8, 1.1, 0.08, "#6d6a72", rotation=-25),
        rr(0, 1.25, 1.6, 0.9, "#8a8690", 0.04, gradient="#6f6b76", outline="#4a4750", outlineWidth=0.04),
        rr(0, 1.3, 1.1, 0.45, "#2c3142", 0.03),
        rr(0, 0.8, 1.9, 0.12, "#5a5760"),
        poly([[-1.1, 1.7], [1.1, 1.7], [0, 2.4]], "#7a4b3c", outline="#4a2c22", outlineWidth=0.04),
        circle(0.55, 1.85, 0.12, "#fff2b0"),
    ]),
    # the yard at night: dark sky, moon, a fence over the wall, searchlight beams
    "Prison/NightSky": sprite(W, H, 8, [rr(0, 0, W, H, "#0f1a36", gradient="#2b3d6c")]),
    "Prison/NightBricks": sprite(4, 2, 24, bricks(4, 2, 4, 4, "#262e44", "#333d58", "#2c354e")),
    "Prison/NightCoping": sprite(4, 0.5, 32, [rr(0, 0, 4, 0.5, "#1e2538"), rr(0, 0.2, 4, 0.08, "#3c4664")]),
    "Prison/Fence": sprite(2, 2, 48, [rr(x, 0, 0.08, 2, "#55607a") for x in (-0.96, 0.96)]
        + [rr(0, 0, 2.8, 0.025, "#55607a90", rotation=a) for a in (45, -45)]
        + [rr(o, 0, 1.4, 0.025, "#55607a90", rotation=a) for o in (-0.7, 0.7) for a in (45, -45)]
        + [rr(0, 0.96, 2, 0.06, "#55607a")]),
        # drawn solid, made faint by the renderer's tint where it is placed
    "Prison/Beam": sprite(4, 9, 16, [poly([[-0.15, 4.5], [0.15, 4.5], [2.0, -4.5], [-2.0, -4.5]], "#fff6c0")]),
    "Prison/Moon": sprite(1.4, 1.4, 64, [circle(0, 0, 0.7, "#fff6c040"), circle(0, 0, 0.5, "#fff3c2"),
                                         circle(-0.15, 0.1, 0.1, "#e8dca8"), circle(0.18, -0.14, 0.07, "#e8dca8")]),
    # the sewer: damp green brick, dark arches, pipes along the wall
    "Prison/SewerBricks": sprite(4, 2, 24, bricks(4, 2, 4, 3, "#2c3a2f", "#43564a", "#3a4b40")),
    "Prison/Arch": sprite(3, 4, 48, [
        rr(0, -0.5, 3, 3, "#55685a", 0.1), ellipse(0, 1.0, 3, 2.4, "#55685a"),
        rr(0, -0.6, 2.4, 2.8, "#121a16", gradient="#1e2a23"), ellipse(0, 0.8, 2.4, 2.0, "#121a16"),
        ellipse(0, -1.6, 2.0, 0.25, "#2f4a3c"),  # a glint of water far down the tunnel
    ]),
    "Prison/Pipe": sprite(4, 0.6, 32, [rr(0, 0, 4, 0.44, "#6e7d6a", 0.2, gradient="#4f5c4c")]
        + [rr(x, 0, 0.16, 0.56, "#5a6857", 0.04) for x in (-1.5, 0.5)]),
    "Prison/Drip": sprite(0.3, 0.5, 64, [ellipse(0, -0.08, 0.16, 0.24, "#8fc4b080"), poly([[-0.06, -0.02], [0.06, -0.02], [0, 0.2]], "#8fc4b080")]),
}


def child(name, sprite_name, x, y, w, h, order, layer="BackgroundDecor", **o):
    d = {"name": name, "position": [round(x, 3), round(y, 3)],
         "components": [{"type": "SpriteRenderer", "sprite": sprite_name, "sortingLayer": layer,
                         "sortingOrder": order, "size": [w, h]}]}
    if o.get("rotation"):
        d["rotation"] = o["rotation"]
    if o.get("color"):
        d["components"][0]["color"] = o["color"]
    return d


def row(prefix, sprite_name, y, w, h, order, step=None, x0=-W / 2, **o):
    """Copies of one sprite side by side across the whole width (tiles drawn a little larger
    than their step overlap, so no seam of the clear colour shows between them)."""
    step = step or w
    out, x, i = [], x0 + w / 2, 0
    while x - w / 2 < W / 2:
        out.append(child("%s%d" % (prefix, i), sprite_name, x, y, w, h, order, **o))
        x += step
        i += 1
    return out


def block():
    kids = [child("Wall", "Prison/BlockWall", 0, 0, W, H, 0, layer="Background")]
    for k, y in enumerate(range(-5, 12, 2)):
        kids += row("Blocks%d_" % k, "Prison/Blocks", y, 4.04, 2.04, 0, step=4, x0=-W / 2 - (k % 2))
    kids += row("Band", "Prison/Band", -1.4, 4, 1, 1)
    kids += row("Window", "Prison/CellWindow", 0.3, 1.2, 1.4, 2, step=2.6, x0=-W / 2 + 0.3)
    kids += row("Lamp", "Prison/Lamp", 5.0, 1.6, 2.4, 3, step=3.9, x0=-W / 2 + 0.9)
    return kids


def yard():
    kids = [child("Sky", "Prison/DaySky", 0, 0, W, H, 0, layer="Background")]
    for i, (x, y, s) in enumerate([(-2.0, 4.4, 1.0), (1.9, 3.5, 0.8), (-6.0, 3.1, 0.9), (6.2, 4.6, 1.1)]):
        kids.append(child("Cloud%d" % i, "Prison/Cloud", x, y, 3.6 * s, 1.4 * s, 1))
    kids.append(child("Tower", "Prison/Tower", 2.7, 1.9, 2.2, 5, 2))
    kids.append(child("Tower2", "Prison/Tower", -7.5, 1.9, 2.2, 5, 2))
    for k, y in enumerate(range(-12, 0, 2)):
        kids += row("Bricks%d_" % k, "Prison/YardBricks", y + 1, 4.04, 2.04, 3, step=4)
    kids += row("Coping", "Prison/Coping", 0.2, 4, 0.5, 4)
    kids += row("Wire", "Prison/Wire", 0.7, 2, 0.6, 4)
    return kids


def night():
    kids = [child("Sky", "Prison/NightSky", 0, 0, W, H, 0, layer="Background")]
    kids.append(child("Moon", "Prison/Moon", -2.3, 3.3, 1.4, 1.4, 1))
    for i, (x, y) in enumerate([(-3.4, 4.6), (-0.4, 4.8), (0.9, 3.6), (2.5, 4.4), (-5.5, 4.0), (5.0, 3.1), (6.8, 4.9), (-7.2, 2.8)]):
        kids.append(child("Star%d" % i, "Items/Star", x, y, 0.16, 0.16, 1, color="#fff6c0b0"))
    kids.append(child("Beam", "Prison/Beam", 1.8, 1.2, 4, 9, 2, rotation=18, color="#ffffff24"))
    kids.append(child("Beam2", "Prison/Beam", -5.0, 1.2, 4, 9, 2, rotation=-14, color="#ffffff24"))
    for k, y in enumerate(range(-12, 0, 2)):
        kids += row("Bricks%d_" % k, "Prison/NightBricks", y + 1, 4.04, 2.04, 3, step=4)
    kids += row("Coping", "Prison/NightCoping", 0.2, 4, 0.5, 4)
    kids += row("Fence", "Prison/Fence", 1.45, 2, 2, 4)
    return kids


def sewer():
    kids = []
    for k, y in enumerate(range(-12, 14, 2)):
        kids += row("Bricks%d_" % k, "Prison/SewerBricks", y + 1, 4.04, 2.04, 0, step=4, layer="Background", x0=-W / 2 - (k % 2))
    kids += row("Arch", "Prison/Arch", 0.4, 3, 4, 1, step=4.6, x0=-W / 2 + 0.2)
    kids += row("Pipe", "Prison/Pipe", 3.6, 4, 0.6, 2)
    for i, x in enumerate([-2.1, 0.6, 2.4, -5.3, 5.7]):
        kids.append(child("Drip%d" % i, "Prison/Drip", x, 3.0 - 0.35 * (i % 3), 0.3, 0.5, 3))
    return kids


BACKDROPS = {"BG_PrisonBlock": block, "BG_PrisonYard": yard, "BG_PrisonNight": night, "BG_PrisonSewer": sewer}


def main():
    with open(os.path.join(ROOT, "sprites", "Prison.json"), "w") as f:
        json.dump({"sprites": SPRITES}, f, indent=1)
        f.write("\n")
    for name, make in BACKDROPS.items():
        kids = make()
        with open(os.path.join(ROOT, "Backgrounds", name + ".json"), "w") as f:
            f.write('{\n  "name": %s,\n  "children": [\n' % json.dumps(name))
            f.write(",\n".join("    " + json.dumps(k) for k in kids))
            f.write("\n  ]\n}\n")


if __name__ == "__main__":
    main()
