#!/usr/bin/env python3
"""Writes the character skeletons of data/skeletons/ (Hero, Police, Dog, WinText, Chest, LotteryBox, Car),
and the hero's skin avatars "SkinUIAvt/0".."23" (data/sprites/SkinUIAvt.json), head and
shoulders drawn from the hero's setup pose in each skin.

The characters are cartoon rigs drawn with vector shapes; their animations are built here from
a few poses and motion helpers, so changing a limb length or a colour is one edit and a run:

    python3 tools/skeletons/make_skeletons.py

Skeleton units: a standing person is about 7 units tall with the feet at y = 0, facing right
(+x). Characters are placed at a small scale (0.17 for the hero, 0.26 for enemies).
Bone keys are offsets from the setup pose (angles in degrees, counter-clockwise).
"""

import json
import math
import os
import random

OUT = os.path.join(os.path.dirname(__file__), "..", "..", "data", "skeletons")

SINE = "InOutSine"


# ----------------------------------------------------------------------------- building blocks

class Anim:
    """One animation: bone and slot timelines plus events."""

    def __init__(self, duration):
        self.duration = duration
        self.bones = {}
        self.slots = {}
        self.events = []

    def _keys(self, bone, kind, keys):
        self.bones.setdefault(bone, {})[kind] = keys

    def rot(self, bone, pairs, curve=SINE):
        """pairs: [(time, angle)] or [(time, angle, curve)]"""
        self._keys(bone, "rotate", [dict(time=round(p[0], 4), angle=round(p[1], 3),
                                         **({"curve": p[2] if len(p) > 2 else curve}
                                            if (p[2] if len(p) > 2 else curve) != "Linear" else {}))
                                    for p in pairs])
        return self

    def move(self, bone, triples, curve=SINE):
        self._keys(bone, "translate", [dict(time=round(p[0], 4), x=round(p[1], 3), y=round(p[2], 3),
                                            **({"curve": p[3] if len(p) > 3 else curve}
                                               if (p[3] if len(p) > 3 else curve) != "Linear" else {}))
                                       for p in triples])
        return self

    def scale(self, bone, triples, curve=SINE):
        self._keys(bone, "scale", [dict(time=round(p[0], 4), x=round(p[1], 3), y=round(p[2], 3),
                                        **({"curve": p[3] if len(p) > 3 else curve}
                                           if (p[3] if len(p) > 3 else curve) != "Linear" else {}))
                                   for p in triples])
        return self

    def show(self, slot, pairs):
        """pairs: [(time, attachment name or None)]"""
        self.slots.setdefault(slot, {})["attachment"] = [dict(time=round(t, 4), name=n) for t, n in pairs]
        return self

    def color(self, slot, pairs, curve="Linear"):
        self.slots.setdefault(slot, {})["color"] = [
            dict(time=round(p[0], 4), color=p[1], **({"curve": curve} if curve != "Linear" else {}))
            for p in pairs]
        return self

    def event(self, time, name, **extra):
        self.events.append(dict(time=round(time, 4), name=name, **extra))
        self.events.sort(key=lambda e: e["time"])
        return self

    def to_json(self):
        j = {"duration": round(self.duration, 4)}
        if self.bones:
            j["bones"] = self.bones
        if self.slots:
            j["slots"] = self.slots
        if self.events:
            j["events"] = self.events
        return j


def loop_keys(duration, values, curve=SINE):
    """Evenly spaced keys over one loop, closing on the first value."""
    n = len(values)
    keys = [(duration * i / n, v, curve) for i, v in enumerate(values)]
    keys.append((duration, values[0], curve))
    return keys


def limb(length, width, fill, outline, lw=0.08, gradient=None):
    """A capsule along the bone's x axis from the joint to `length`."""
    a = {"shape": "capsule", "size": [round(length + width, 3), width], "offset": [round(length / 2, 3), 0],
         "fill": fill, "outline": outline, "outlineWidth": lw}
    if gradient:
        a["gradient"] = gradient
    return a


def shade(hex_colour, f):
    """Darker (f < 1) or lighter (f > 1) version of #rrggbb."""
    h = hex_colour.lstrip("#")
    r, g, b = (int(h[i:i + 2], 16) for i in (0, 2, 4))
    if f < 1:
        r, g, b = (int(c * f) for c in (r, g, b))
    else:
        r, g, b = (int(c + (255 - c) * (f - 1)) for c in (r, g, b))
    return "#%02x%02x%02x" % (max(0, min(255, r)), max(0, min(255, g)), max(0, min(255, b)))


def write(name, data):
    path = os.path.join(OUT, name + ".json")
    with open(path, "w") as f:
        json.dump(data, f, indent=1, sort_keys=False)
        f.write("\n")
    print("wrote", os.path.relpath(path))


# ----------------------------------------------------------------------------- humanoid rig

ARM_UP, ARM_LO, LEG_UP, LEG_LO = 0.95, 0.85, 1.25, 1.15
HIP_Y = 2.45

HUMAN_BONES = [
    {"name": "root"},
    {"name": "hip", "parent": "root", "y": HIP_Y},
    {"name": "torso", "parent": "hip", "y": 0.05},
    {"name": "head", "parent": "torso", "y": 2.0},
    {"name": "cape", "parent": "torso", "x": -0.35, "y": 1.8, "rotation": -100},
    {"name": "armB", "parent": "torso", "x": -0.1, "y": 1.72, "rotation": -95},
    {"name": "foreB", "parent": "armB", "x": ARM_UP, "rotation": 10},
    {"name": "handB", "parent": "foreB", "x": ARM_LO},
    {"name": "armF", "parent": "torso", "x": 0.1, "y": 1.72, "rotation": -85},
    {"name": "foreF", "parent": "armF", "x": ARM_UP, "rotation": 10},
    {"name": "handF", "parent": "foreF", "x": ARM_LO},
    {"name": "weapon", "parent": "handF", "rotation": 100},
    {"name": "bag", "parent": "handF", "x": 0.25},
    {"name": "balloon", "parent": "handF", "x": 0.1},
    {"name": "thighB", "parent": "hip", "x": -0.28, "y": 0.05, "rotation": -90},
    {"name": "shinB", "parent": "thighB", "x": LEG_UP},
    {"name": "footB", "parent": "shinB", "x": LEG_LO, "rotation": 90},
    {"name": "thighF", "parent": "hip", "x": 0.28, "y": 0.05, "rotation": -90},
    {"name": "shinF", "parent": "thighF", "x": LEG_UP},
    {"name": "footF", "parent": "shinF", "x": LEG_LO, "rotation": 90},
    {"name": "fx", "parent": "root", "y": 3.4},
]

# Back to front.
HUMAN_SLOTS = [
    ("balloonString", "balloon", None), ("balloon", "balloon", None), ("cape", "cape", "cape"),
    ("armB", "armB", "armB"), ("foreB", "foreB", "foreB"), ("handB", "handB", "handB"),
    ("thighB", "thighB", "thighB"), ("shinB", "shinB", "shinB"), ("footB", "footB", "footB"),
    ("torso", "torso", "torso"), ("acc", "torso", "acc"), ("pants", "hip", "pants"),
    ("thighF", "thighF", "thighF"), ("shinF", "shinF", "shinF"), ("footF", "footF", "footF"),
    ("head", "head", "head"), ("hair", "head", "hair"), ("eye", "head", "eye"),
    ("pupil", "head", "pupil"), ("mouth", "head", "mouth"), ("hat", "head", "hat"),
    ("mask", "head", "mask"), ("maskFilter", "head", "maskFilter"),
    ("armF", "armF", "armF"), ("foreF", "foreF", "foreF"), ("weapon", "weapon", None),
    ("handF", "handF", "handF"), ("bag", "bag", None), ("fx", "fx", None),
]

BODY_SLOTS = ["cape", "armB", "foreB", "handB", "thighB", "shinB", "footB", "torso", "acc", "pants",
              "thighF", "shinF", "footF", "head", "hair", "eye", "pupil", "mouth", "hat", "armF",
              "foreF", "handF"]

INK = "#2a1e1a"


def face_attachments():
    """Eyes, mouths and the props every humanoid shares (default skin)."""
    return {
        "eye": {"eye": {"shape": "ellipse", "size": [0.42, 0.5], "offset": [0.35, 1.0], "fill": "#ffffff",
                        "outline": INK, "outlineWidth": 0.05},
                "eye_closed": {"shape": "box", "size": [0.4, 0.08], "corner": 0.04, "offset": [0.35, 0.95],
                               "fill": INK},
                "eye_x": {"shape": "star", "radius": 0.22, "count": 4, "innerRadius": 0.25, "rotation": 45,
                          "offset": [0.35, 1.0], "fill": INK}},
        "pupil": {"pupil": {"shape": "circle", "radius": 0.11, "offset": [0.45, 0.97], "fill": INK}},
        "mouth": {"mouth": {"shape": "ellipse", "size": [0.36, 0.14], "offset": [0.5, 0.45], "fill": "#7a2b2b"},
                  "mouth_open": {"shape": "ellipse", "size": [0.3, 0.32], "offset": [0.5, 0.45], "fill": "#5a1a1a",
                                 "outline": INK, "outlineWidth": 0.04},
                  "mouth_sad": {"shape": "box", "size": [0.34, 0.07], "corner": 0.03, "offset": [0.48, 0.42],
                                "rotation": -12, "fill": "#5a1a1a"}},
        "fx": {"spark": {"shape": "star", "radius": 2.3, "count": 9, "innerRadius": 0.35, "fill": "#fff27a77",
                         "outline": "#ffb000aa", "outlineWidth": 0.1},
               "smoke": {"shape": "ellipse", "size": [2.6, 1.6], "offset": [0, 0.6], "fill": "#55505088"},
               "slime": {"shape": "ellipse", "size": [2.4, 0.9], "offset": [0, -3.2], "fill": "#7ccf3a99"},
               "flash": {"shape": "circle", "radius": 3.2, "fill": "#ffffffaa"}},
    }


def props():
    """The hero's hand-held things: sword, coin bag, diamond, balloon."""
    return {
        "weapon": {"sword": {"shape": "polygon", "points": [[0, -0.12], [0.25, -0.12], [0.25, -0.3], [0.4, -0.3],
                                                              [0.4, -0.1], [2.1, -0.08], [2.45, 0], [2.1, 0.08],
                                                              [0.4, 0.1], [0.4, 0.3], [0.25, 0.3], [0.25, 0.12],
                                                              [0, 0.12]],
                             "fill": "#d8e3ea", "gradient": "#8fa4b3", "outline": "#3b4650", "outlineWidth": 0.05}},
        "bag": {"coinbag": {"shape": "polygon",
                            "points": [[-0.2, 0.15], [0.2, 0.15], [0.75, -0.35], [0.85, -0.9], [0.55, -1.25],
                                       [-0.55, -1.25], [-0.85, -0.9], [-0.75, -0.35]],
                            "offset": [0, 0.15], "fill": "#f6c945", "gradient": "#c98a1c",
                            "outline": "#5a3608", "outlineWidth": 0.07},
                "diamond": {"shape": "polygon", "points": [[-0.5, 0], [-0.25, 0.35], [0.25, 0.35], [0.5, 0],
                                                           [0, -0.6]],
                            "offset": [0.2, 0.1], "fill": "#7fe7ff", "gradient": "#2a9fd6",
                            "outline": "#10507a", "outlineWidth": 0.05}},
        "balloon": {"balloon": {"shape": "ellipse", "size": [2.0, 2.4], "offset": [3.3, 0], "rotation": 90,
                                "fill": "#ff4d6d", "gradient": "#c9184a", "outline": "#7a0c2a", "outlineWidth": 0.08}},
        "balloonString": {"string": {"shape": "box", "size": [2.2, 0.09], "offset": [1.1, 0], "fill": "#5c5c5c",
                                     "outline": "#9a9a9a", "outlineWidth": 0.02}},
    }


def body_skin(p):
    """The attachments of one outfit. `p` holds the look: colours and hat/hair styles."""
    skin_c, shirt, pants, shoes = p["skin"], p["shirt"], p["pants"], p["shoes"]
    sleeve = p.get("sleeve", shirt)
    fore = p.get("fore", skin_c)
    hand = p.get("glove", skin_c)
    lw = 0.07
    out = {
        "armB": {"armB": limb(ARM_UP, 0.42, shade(sleeve, 0.85), INK, lw)},
        "foreB": {"foreB": limb(ARM_LO, 0.36, shade(fore, 0.85), INK, lw)},
        "handB": {"handB": {"shape": "circle", "radius": 0.24, "fill": shade(hand, 0.85), "outline": INK,
                            "outlineWidth": lw}},
        "armF": {"armF": limb(ARM_UP, 0.42, sleeve, INK, lw)},
        "foreF": {"foreF": limb(ARM_LO, 0.36, fore, INK, lw)},
        "handF": {"handF": {"shape": "circle", "radius": 0.24, "fill": hand, "outline": INK, "outlineWidth": lw}},
        "thighB": {"thighB": limb(LEG_UP, 0.5, shade(pants, 0.82), INK, lw)},
        "shinB": {"shinB": limb(LEG_LO, 0.44, shade(p.get("sock", pants), 0.82), INK, lw)},
        "footB": {"footB": {"shape": "box", "size": [0.85, 0.38], "corner": 0.17, "offset": [0.2, 0.0],
                            "fill": shade(shoes, 0.8), "outline": INK, "outlineWidth": lw}},
        "thighF": {"thighF": limb(LEG_UP, 0.5, pants, INK, lw)},
        "shinF": {"shinF": limb(LEG_LO, 0.44, p.get("sock", pants), INK, lw)},
        "footF": {"footF": {"shape": "box", "size": [0.85, 0.38], "corner": 0.17, "offset": [0.2, 0.0],
                            "fill": shoes, "outline": INK, "outlineWidth": lw}},
        "torso": {"torso": {"shape": "box", "size": [1.25, 2.15], "corner": 0.45, "offset": [0, 1.0],
                            "fill": shirt, "gradient": p.get("shirt2", shade(shirt, 0.75)), "outline": INK,
                            "outlineWidth": lw}},
        "pants": {"pants": {"shape": "box", "size": [1.25, 0.7], "corner": 0.3, "offset": [0, 0.05],
                            "fill": pants, "outline": INK, "outlineWidth": lw}},
        "head": {"head": {"shape": "circle", "radius": 0.88, "offset": [0.05, 0.85], "fill": skin_c,
                          "gradient": shade(skin_c, 0.88), "outline": INK, "outlineWidth": lw}},
    }
    hair = HAIR[p.get("hair", "short")](p.get("hairColour", "#5a3a1e"))
    if hair:
        out["hair"] = {"hair": hair}
    hat = HATS[p.get("hat", "none")](p.get("hatColour", "#333333"))
    if hat:
        out["hat"] = {"hat": hat}
    if "cape" in p:
        out["cape"] = {"cape": {"shape": "polygon", "points": [[0, -0.4], [0, 0.45], [2.4, 0.9], [2.6, -0.9]],
                                "fill": p["cape"], "gradient": shade(p["cape"], 0.7), "outline": INK,
                                "outlineWidth": 0.06}}
    if "acc" in p:
        kind, colour = p["acc"]
        out["acc"] = {"acc": ACCESSORIES[kind](colour)}
    return out


HAIR = {
    "none": lambda c: None,
    "short": lambda c: {"shape": "ellipse", "size": [1.8, 0.95], "offset": [-0.1, 1.45], "rotation": 8, "fill": c,
                        "outline": INK, "outlineWidth": 0.06},
    "long": lambda c: {"shape": "polygon", "points": [[-0.95, 1.8], [0.5, 1.95], [0.9, 1.45], [-0.3, 1.4],
                                                      [-0.55, -0.2], [-1.05, -0.1]],
                       "fill": c, "outline": INK, "outlineWidth": 0.06},
    "spiky": lambda c: {"shape": "polygon", "points": [[-0.9, 1.2], [-1.1, 2.0], [-0.5, 1.7], [-0.3, 2.35],
                                                       [0.05, 1.8], [0.4, 2.3], [0.55, 1.7], [1.0, 1.9],
                                                       [0.85, 1.3]],
                        "fill": c, "outline": INK, "outlineWidth": 0.06},
    "mohawk": lambda c: {"shape": "polygon", "points": [[-0.5, 1.6], [-0.35, 2.6], [-0.05, 2.0], [0.15, 2.7],
                                                        [0.35, 2.0], [0.6, 2.5], [0.6, 1.6]],
                         "fill": c, "outline": INK, "outlineWidth": 0.06},
    "bun": lambda c: {"shape": "polygon", "points": [[-0.95, 1.1], [-0.7, 1.75], [-0.2, 1.95], [-0.4, 2.3],
                                                     [0.05, 2.55], [0.4, 2.25], [0.3, 1.95], [0.9, 1.6]],
                      "fill": c, "outline": INK, "outlineWidth": 0.06},
    "afro": lambda c: {"shape": "circle", "radius": 1.15, "offset": [-0.2, 1.45], "fill": c, "outline": INK,
                       "outlineWidth": 0.06},
}

HATS = {
    "none": lambda c: None,
    "cap": lambda c: {"shape": "polygon", "points": [[-0.9, 1.45], [-0.6, 2.05], [0.3, 2.1], [0.8, 1.6],
                                                     [1.45, 1.45], [1.45, 1.32], [-0.9, 1.3]],
                      "fill": c, "gradient": shade(c, 0.7), "outline": INK, "outlineWidth": 0.06},
    "crown": lambda c: {"shape": "polygon", "points": [[-0.7, 1.5], [-0.8, 2.35], [-0.4, 1.95], [0.05, 2.55],
                                                       [0.45, 1.95], [0.85, 2.35], [0.75, 1.5]],
                        "fill": c, "gradient": shade(c, 0.7), "outline": "#6b4a00", "outlineWidth": 0.06},
    "tophat": lambda c: {"shape": "polygon", "points": [[-1.05, 1.5], [-0.65, 1.55], [-0.6, 2.75], [0.65, 2.75],
                                                        [0.7, 1.55], [1.1, 1.5], [1.1, 1.38], [-1.05, 1.38]],
                         "fill": c, "outline": INK, "outlineWidth": 0.06},
    "helmet": lambda c: {"shape": "ellipse", "size": [2.0, 1.35], "offset": [0.0, 1.55], "fill": c,
                         "gradient": shade(c, 0.65), "outline": INK, "outlineWidth": 0.07},
    "cowboy": lambda c: {"shape": "polygon", "points": [[-1.5, 1.45], [-0.6, 1.6], [-0.55, 2.3], [0.0, 2.15],
                                                        [0.55, 2.35], [0.65, 1.6], [1.55, 1.5], [1.2, 1.3],
                                                        [-1.2, 1.28]],
                         "fill": c, "gradient": shade(c, 0.7), "outline": INK, "outlineWidth": 0.06},
    "chef": lambda c: {"shape": "polygon", "points": [[-0.7, 1.45], [-0.75, 2.1], [-1.0, 2.5], [-0.5, 2.9],
                                                      [0.05, 2.75], [0.55, 2.95], [1.0, 2.5], [0.75, 2.1],
                                                      [0.7, 1.45]],
                       "fill": c, "outline": "#8a8a8a", "outlineWidth": 0.06},
    "wizard": lambda c: {"shape": "polygon", "points": [[-1.2, 1.4], [-0.1, 3.6], [0.2, 3.3], [1.2, 1.4]],
                         "fill": c, "gradient": shade(c, 0.6), "outline": INK, "outlineWidth": 0.06},
    "santa": lambda c: {"shape": "polygon", "points": [[-0.95, 1.4], [-0.4, 2.5], [0.4, 2.7], [1.3, 2.2],
                                                       [0.95, 1.4]],
                        "fill": c, "gradient": shade(c, 0.7), "outline": INK, "outlineWidth": 0.06},
    "viking": lambda c: {"shape": "polygon", "points": [[-0.95, 1.4], [-1.4, 2.2], [-1.35, 2.75], [-0.8, 1.95],
                                                        [-0.3, 2.3], [0.35, 2.3], [0.85, 1.95], [1.4, 2.75],
                                                        [1.45, 2.2], [1.0, 1.4]],
                         "fill": c, "gradient": shade(c, 0.7), "outline": INK, "outlineWidth": 0.06},
    "ears": lambda c: {"shape": "polygon", "points": [[-0.85, 1.4], [-0.85, 2.45], [-0.25, 1.75], [0.3, 1.75],
                                                      [0.85, 2.45], [0.9, 1.4]],
                       "fill": c, "outline": INK, "outlineWidth": 0.06},
    "antenna": lambda c: {"shape": "polygon", "points": [[-0.2, 1.55], [-0.5, 2.6], [-0.75, 2.75], [-0.45, 2.85],
                                                         [-0.3, 2.65], [0.0, 1.6]],
                          "fill": c, "outline": INK, "outlineWidth": 0.05},
    "bandana": lambda c: {"shape": "polygon", "points": [[-0.95, 1.15], [-0.9, 1.75], [0.9, 1.75], [0.95, 1.15],
                                                         [-0.95, 1.0], [-1.5, 0.7], [-1.45, 1.25]],
                          "fill": c, "outline": INK, "outlineWidth": 0.06},
    "beret": lambda c: {"shape": "ellipse", "size": [1.9, 0.75], "offset": [-0.1, 1.75], "rotation": 10,
                        "fill": c, "outline": INK, "outlineWidth": 0.06},
    "halo": lambda c: {"shape": "ellipse", "size": [1.5, 0.4], "offset": [0, 2.35], "fill": "#00000000",
                       "outline": c, "outlineWidth": 0.16},
    "sailor": lambda c: {"shape": "polygon", "points": [[-0.85, 1.45], [-0.7, 1.95], [0.75, 1.95], [0.9, 1.45]],
                         "fill": c, "outline": "#1f3a66", "outlineWidth": 0.08},
}

ACCESSORIES = {
    "tie": lambda c: {"shape": "polygon", "points": [[0.25, 1.95], [0.45, 1.95], [0.5, 0.9], [0.35, 0.6],
                                                     [0.2, 0.9]], "fill": c, "outline": INK, "outlineWidth": 0.04},
    "belt": lambda c: {"shape": "box", "size": [1.3, 0.25], "offset": [0, 0.35], "fill": c, "outline": INK,
                       "outlineWidth": 0.04},
    "badge": lambda c: {"shape": "star", "radius": 0.28, "count": 5, "innerRadius": 0.5, "offset": [0.3, 1.5],
                        "fill": c, "outline": INK, "outlineWidth": 0.04},
    "stripes": lambda c: {"shape": "box", "size": [1.27, 0.3], "offset": [0, 1.25], "fill": c},
    "buttons": lambda c: {"shape": "box", "size": [0.12, 1.5], "offset": [0.4, 1.05], "fill": c},
    "heart": lambda c: {"shape": "star", "radius": 0.35, "count": 3, "innerRadius": 0.7, "offset": [0.25, 1.3],
                        "rotation": 180, "fill": c},
    "bolt": lambda c: {"shape": "polygon", "points": [[0.1, 1.8], [0.55, 1.8], [0.35, 1.35], [0.6, 1.35],
                                                      [0.05, 0.6], [0.2, 1.15], [-0.05, 1.15]], "fill": c,
                       "outline": INK, "outlineWidth": 0.03},
}

# The 24 outfits of the hero. Skin 0 is the default look.
HERO_LOOKS = [
    # 0 default: blue shirt, jeans, brown hair
    dict(skin="#f5c9a0", shirt="#3d8bfd", pants="#2f4a7a", shoes="#6b3e1f", hair="short", hairColour="#6b3f1d"),
    # 1 ninja
    dict(skin="#f5c9a0", shirt="#22252b", pants="#22252b", shoes="#15171a", fore="#22252b", hair="none",
         hat="bandana", hatColour="#d62828", acc=("belt", "#d62828")),
    # 2 pirate
    dict(skin="#e9b48a", shirt="#f1eee6", shirt2="#c9c2b0", pants="#3a2a1c", shoes="#1c130c", hair="long",
         hairColour="#2a1a10", hat="bandana", hatColour="#b5171e", acc=("belt", "#6b3e1f")),
    # 3 chef
    dict(skin="#f5c9a0", shirt="#ffffff", shirt2="#dcdcdc", pants="#3b3b3b", shoes="#111111", hat="chef",
         hatColour="#ffffff", acc=("buttons", "#333333")),
    # 4 cowboy
    dict(skin="#e0a77c", shirt="#c2410c", pants="#1e3a5f", shoes="#5b3412", hat="cowboy", hatColour="#8b5a2b",
         acc=("badge", "#ffd23f")),
    # 5 astronaut
    dict(skin="#f5c9a0", shirt="#f4f6f8", shirt2="#b8c1cc", pants="#e6e9ee", shoes="#9aa5b1", fore="#f4f6f8",
         glove="#9aa5b1", hair="none", hat="helmet", hatColour="#dfe7f0", acc=("stripes", "#e63946")),
    # 6 doctor
    dict(skin="#f5c9a0", shirt="#e8f6f3", shirt2="#b5ddd4", pants="#2a9d8f", shoes="#f1f1f1", hair="short",
         hairColour="#2b2b2b", acc=("badge", "#e63946")),
    # 7 king
    dict(skin="#f5c9a0", shirt="#7b2cbf", shirt2="#4a148c", pants="#3c096c", shoes="#ffd23f", hat="crown",
         hatColour="#ffd23f", cape="#c1121f", hair="short", hairColour="#8d5524"),
    # 8 zombie
    dict(skin="#9bc77a", shirt="#6d6875", pants="#4a4e69", shoes="#3a3a3a", hair="spiky", hairColour="#3f3f3f",
         acc=("stripes", "#8d6e63")),
    # 9 robot
    dict(skin="#b0bec5", shirt="#90a4ae", shirt2="#546e7a", pants="#607d8b", shoes="#37474f", fore="#90a4ae",
         glove="#607d8b", hair="none", hat="antenna", hatColour="#ff5252", acc=("bolt", "#ffd600")),
    # 10 clown
    dict(skin="#fff1e6", shirt="#ffbe0b", shirt2="#fb5607", pants="#3a86ff", shoes="#ff006e", hair="afro",
         hairColour="#ff006e", acc=("buttons", "#3a86ff")),
    # 11 viking
    dict(skin="#f2c29b", shirt="#8d6e63", pants="#4e342e", shoes="#3e2723", hair="long", hairColour="#f4a259",
         hat="viking", hatColour="#9e9e9e", acc=("belt", "#212121")),
    # 12 wizard
    dict(skin="#f5c9a0", shirt="#3f37c9", shirt2="#240046", pants="#240046", shoes="#3c096c", fore="#3f37c9",
         hair="long", hairColour="#e0e0e0", hat="wizard", hatColour="#4361ee", acc=("badge", "#ffd23f")),
    # 13 footballer
    dict(skin="#c68642", shirt="#2dc653", pants="#ffffff", shoes="#111111", sock="#2dc653", hair="short",
         hairColour="#1b1b1b", acc=("stripes", "#ffffff")),
    # 14 superhero
    dict(skin="#f5c9a0", shirt="#1d4ed8", pants="#1d4ed8", shoes="#dc2626", glove="#dc2626", cape="#dc2626",
         hair="short", hairColour="#111111", acc=("bolt", "#facc15")),
    # 15 punk
    dict(skin="#f5c9a0", shirt="#111111", pants="#6a040f", shoes="#111111", hair="mohawk", hairColour="#06d6a0",
         acc=("stripes", "#ef476f")),
    # 16 farmer
    dict(skin="#e0a77c", shirt="#e76f51", pants="#457b9d", shoes="#6b3e1f", hat="cowboy", hatColour="#e9c46a",
         acc=("buttons", "#1d3557")),
    # 17 sailor
    dict(skin="#f5c9a0", shirt="#ffffff", shirt2="#cfd8e3", pants="#1d3557", shoes="#111111", hat="sailor",
         hatColour="#ffffff", acc=("stripes", "#1d3557")),
    # 18 knight
    dict(skin="#f5c9a0", shirt="#adb5bd", shirt2="#6c757d", pants="#6c757d", shoes="#495057", fore="#adb5bd",
         glove="#6c757d", hair="none", hat="helmet", hatColour="#adb5bd", acc=("badge", "#c1121f")),
    # 19 alien
    dict(skin="#80ed99", shirt="#5a189a", pants="#3c096c", shoes="#10002b", hair="none", hat="antenna",
         hatColour="#80ed99", acc=("bolt", "#80ed99")),
    # 20 cat suit
    dict(skin="#f5c9a0", shirt="#f77f00", shirt2="#d62828", pants="#f77f00", shoes="#fcbf49", fore="#f77f00",
         hair="none", hat="ears", hatColour="#f77f00", acc=("heart", "#ffffff")),
    # 21 santa
    dict(skin="#f5c9a0", shirt="#d00000", pants="#d00000", shoes="#111111", hat="santa", hatColour="#d00000",
         hair="short", hairColour="#f1f1f1", acc=("belt", "#111111")),
    # 22 detective
    dict(skin="#f5c9a0", shirt="#a47148", shirt2="#6f4518", pants="#3e2c1c", shoes="#1c130c", hat="beret",
         hatColour="#5c3d2e", acc=("tie", "#9d0208")),
    # 23 angel
    dict(skin="#fde2c8", shirt="#fdfcdc", shirt2="#e9e4b5", pants="#fdfcdc", shoes="#f1c40f", hair="bun",
         hairColour="#f6bd60", hat="halo", hatColour="#ffd23f", acc=("heart", "#ff8fab")),
]

POLICE_LOOK = dict(skin="#f2c29b", shirt="#1e3a8a", shirt2="#172554", pants="#111827", shoes="#0b0b0b",
                   hair="short", hairColour="#2b1d0e", hat="cap", hatColour="#111c44", acc=("badge", "#fbbf24"))


def mask_skin():
    return {
        "mask": {"mask": {"shape": "ellipse", "size": [1.15, 0.95], "offset": [0.55, 0.55], "fill": "#4d5a60",
                          "gradient": "#2b3338", "outline": "#101416", "outlineWidth": 0.07}},
        "maskFilter": {"maskFilter": {"shape": "circle", "radius": 0.34, "offset": [1.05, 0.35], "fill": "#c9a227",
                                      "gradient": "#8a6d10", "outline": "#101416", "outlineWidth": 0.06}},
    }


# ----------------------------------------------------------------------------- humanoid motion

def breathe(a, d, amount=1.0):
    a.move("hip", [(0, 0, 0), (d / 2, 0, -0.06 * amount), (d, 0, 0)])
    a.rot("torso", [(0, 0), (d / 2, 2 * amount), (d, 0)])
    a.rot("head", [(0, 0), (d / 2, -3 * amount), (d, 0)])
    a.rot("armF", [(0, 0), (d / 2, 4 * amount), (d, 0)])
    a.rot("armB", [(0, 0), (d / 2, -4 * amount), (d, 0)])
    return a


def blink(a, at, length=0.12):
    a.show("eye", [(0, "eye"), (at, "eye_closed"), (at + length, "eye")])
    a.show("pupil", [(0, "pupil"), (at, None), (at + length, "pupil")])


def run_cycle(a, d, arms=True, lean=-10, arm_swing=38):
    h = d / 2
    q = d / 4
    a.rot("thighF", [(0, 38), (h, -34), (d, 38)])
    a.rot("shinF", [(0, -12), (q, -55), (h, -20), (h + q, -8), (d, -12)])
    a.rot("thighB", [(0, -34), (h, 38), (d, -34)])
    a.rot("shinB", [(0, -20), (q, -8), (h, -12), (h + q, -55), (d, -20)])
    a.rot("footF", [(0, 10), (h, -20), (d, 10)])
    a.rot("footB", [(0, -20), (h, 10), (d, -20)])
    a.move("hip", [(0, 0, -0.05), (q, 0, 0.22), (h, 0, -0.05), (h + q, 0, 0.22), (d, 0, -0.05)])
    a.rot("torso", [(0, lean), (q, lean - 3), (h, lean), (h + q, lean - 3), (d, lean)])
    a.rot("head", [(0, -lean * 0.5), (d, -lean * 0.5)])
    if arms:
        a.rot("armF", [(0, -arm_swing), (h, arm_swing), (d, -arm_swing)])
        a.rot("foreF", [(0, 55), (h, 75), (d, 55)])
        a.rot("armB", [(0, arm_swing), (h, -arm_swing), (d, arm_swing)])
        a.rot("foreB", [(0, 75), (h, 55), (d, 75)])
    return a


def hold_sword(a, d):
    a.show("weapon", [(0, "sword")])
    a.rot("armF", [(0, 55), (d / 2, 50), (d, 55)])
    a.rot("foreF", [(0, 60), (d, 60)])
    a.rot("weapon", [(0, -40), (d, -40)])


def hold_bag(a, d, item="coinbag"):
    a.show("bag", [(0, item)])
    a.rot("armF", [(0, 60), (d / 2, 64), (d, 60)])
    a.rot("foreF", [(0, 40), (d, 40)])
    a.rot("bag", [(0, -70), (d / 2, -64), (d, -70)])


def char_colour(a, slots, times_colours):
    for s in slots:
        a.color(s, times_colours)


def fall_down(a, start, end, back=True, ground=0.55):
    """The body tips over and comes to rest lying on the ground."""
    sign = 1 if back else -1
    mid = start + (end - start) * 0.45
    a.rot("torso", [(0, 0), (start, 0), (mid, sign * 45), (end, sign * 88, "OutBounce")])
    a.move("hip", [(0, 0, 0), (start, 0, 0), (mid, -sign * 0.5, -0.9), (end, -sign * 0.9, ground - HIP_Y, "OutBounce")])
    a.rot("thighF", [(0, 0), (start, 0), (mid, 30), (end, sign * 80)])
    a.rot("thighB", [(0, 0), (start, 0), (mid, 10), (end, sign * 70)])
    a.rot("shinF", [(0, 0), (end, -20)])
    a.rot("armF", [(0, 0), (start, 0), (mid, sign * 120), (end, sign * 150)])
    a.rot("armB", [(0, 0), (start, 0), (mid, sign * 90), (end, sign * 140)])
    a.rot("head", [(0, 0), (start, 0), (end, sign * 20)])


def x_eyes(a, at):
    a.show("eye", [(0, "eye"), (at, "eye_x")])
    a.show("pupil", [(0, "pupil"), (at, None)])
    a.show("mouth", [(0, "mouth"), (at, "mouth_sad")])


def deaths(prefix, extra_bit=False):
    """The seven deaths shared by the hero and the police (plus the hero's bite)."""
    out = {}
    # Knocked down (~1 s).
    a = Anim(1.0)
    x_eyes(a, 0.15)
    a.show("mouth", [(0, "mouth_open"), (0.3, "mouth_sad")])
    fall_down(a, 0.1, 0.9)
    out[prefix + "die_enemy"] = a
    # Lava: hop in pain, char and collapse, smoke.
    a = Anim(1.2)
    a.show("mouth", [(0, "mouth_open")])
    a.show("eye", [(0, "eye_closed"), (0.6, "eye_x")])
    a.show("pupil", [(0, None)])
    a.move("root", [(0, 0, 0), (0.2, 0, 1.1, "OutQuad"), (0.4, 0, 0, "InQuad")])
    a.rot("armF", [(0, 0), (0.15, 150), (0.4, 160), (0.6, 60)])
    a.rot("armB", [(0, 0), (0.15, 140), (0.4, 150), (0.6, 50)])
    char_colour(a, BODY_SLOTS, [(0, "#ffffff"), (0.3, "#ff7b3a"), (0.8, "#3a3030")])
    fall_down(a, 0.45, 1.15, back=False)
    a.show("fx", [(0, None), (0.3, "smoke")])
    a.color("fx", [(0, "#ffffff00"), (0.5, "#ffffffff"), (1.2, "#ffffff66")])
    out[prefix + "die_magma"] = a
    # Poison: turns green, wobbles, falls forward.
    a = Anim(1.2)
    x_eyes(a, 0.5)
    char_colour(a, ["head", "handF", "handB", "foreF", "foreB"], [(0, "#ffffff"), (0.5, "#9be870")])
    a.rot("torso", [(0, 0), (0.15, -8), (0.3, 8), (0.45, -10)])
    a.rot("head", [(0, 0), (0.15, 12), (0.3, -12), (0.45, 10)])
    a.rot("armF", [(0, 0), (0.3, 100), (0.5, 110)])
    a.rot("foreF", [(0, 0), (0.3, 90)])
    fall_down(a, 0.5, 1.15, back=False)
    a.show("fx", [(0, None), (0.1, "slime")])
    out[prefix + "die_poison"] = a
    # Electric: shaking, flashing between a bright glow and a dark silhouette (looped).
    a = Anim(0.4)
    a.show("eye", [(0, "eye_x")])
    a.show("pupil", [(0, None)])
    a.show("mouth", [(0, "mouth_open")])
    a.rot("torso", [(0, -6, "Linear"), (0.05, 6, "Linear"), (0.1, -6, "Linear"), (0.15, 6, "Linear"),
                    (0.2, -6, "Linear"), (0.25, 6, "Linear"), (0.3, -6, "Linear"), (0.35, 6, "Linear"),
                    (0.4, -6, "Linear")])
    a.rot("armF", [(0, 120), (0.1, 140), (0.2, 110), (0.3, 140), (0.4, 120)])
    a.rot("armB", [(0, 110), (0.1, 130), (0.2, 100), (0.3, 130), (0.4, 110)])
    a.rot("thighF", [(0, 15), (0.1, 25), (0.2, 10), (0.3, 25), (0.4, 15)])
    a.rot("thighB", [(0, -15), (0.1, -25), (0.2, -10), (0.3, -25), (0.4, -15)])
    for s in BODY_SLOTS:
        a.color(s, [(0, "#fff8a0"), (0.1, "#2e2e3a"), (0.2, "#fff8a0"), (0.3, "#2e2e3a"), (0.4, "#fff8a0")],
                curve="Stepped")
    a.show("fx", [(0, "spark"), (0.1, None), (0.2, "spark"), (0.3, None)])
    out[prefix + "die_electric"] = a
    # Laser: a red flash, frozen, then drops.
    a = Anim(0.8)
    x_eyes(a, 0.05)
    char_colour(a, BODY_SLOTS, [(0, "#ff3030"), (0.15, "#ffffff"), (0.3, "#b02020")])
    a.rot("torso", [(0, 0), (0.2, 10)])
    a.move("hip", [(0, 0, 0), (0.25, 0, 0), (0.6, 0, 0.55 - HIP_Y, "InQuad")])
    a.rot("thighF", [(0, 0), (0.25, 0), (0.6, 80)])
    a.rot("thighB", [(0, 0), (0.25, 0), (0.6, 70)])
    a.rot("shinF", [(0, 0), (0.6, -130)])
    a.rot("shinB", [(0, 0), (0.6, -120)])
    a.rot("torso", [(0, 0), (0.3, 0), (0.8, 85, "OutBounce")])
    out[prefix + "die_laser"] = a
    # Delayed bomb: shock, the "bomb" moment, blackened and thrown.
    a = Anim(1.3)
    a.show("mouth", [(0, "mouth_open")])
    a.show("eye", [(0, "eye"), (0.5, "eye_x")])
    a.show("pupil", [(0, "pupil"), (0.5, None)])
    a.rot("torso", [(0, 0), (0.1, 5), (0.2, -5), (0.3, 5), (0.4, -5), (0.5, 0)])
    a.rot("armF", [(0, 0), (0.2, 150), (0.5, 160), (0.8, 170)])
    a.rot("armB", [(0, 0), (0.2, 140), (0.5, 150), (0.8, 170)])
    a.event(0.5, "bomb")
    char_colour(a, BODY_SLOTS, [(0, "#ffffff"), (0.5, "#ffffff"), (0.55, "#2b2b2b")])
    a.show("fx", [(0, None), (0.5, "flash"), (0.65, "smoke")])
    a.move("root", [(0, 0, 0), (0.5, 0, 0), (0.8, -0.6, 2.0, "OutQuad"), (1.1, -1.0, 0, "InQuad")])
    fall_down(a, 0.8, 1.25)
    out[prefix + "die_bomb1"] = a
    # Instant dynamite: blackened at once, thrown, falls.
    a = Anim(0.9)
    x_eyes(a, 0)
    char_colour(a, BODY_SLOTS, [(0, "#2b2b2b")])
    a.show("fx", [(0, "flash"), (0.12, "smoke")])
    a.move("root", [(0, 0, 0), (0.3, -0.5, 2.2, "OutQuad"), (0.6, -0.9, 0, "InQuad")])
    a.rot("armF", [(0, 150), (0.4, 170)])
    a.rot("armB", [(0, 140), (0.4, 170)])
    fall_down(a, 0.35, 0.85)
    out[prefix + "die_bomb2"] = a
    if extra_bit:
        # Bitten: lying and kicking (looped).
        a = Anim(0.6)
        a.show("eye", [(0, "eye_closed")])
        a.show("pupil", [(0, None)])
        a.show("mouth", [(0, "mouth_open")])
        a.rot("torso", [(0, 84), (0.3, 88), (0.6, 84)])
        a.move("hip", [(0, -0.9, 0.55 - HIP_Y), (0.6, -0.9, 0.55 - HIP_Y)])
        a.rot("thighF", [(0, 60), (0.15, 100), (0.3, 60), (0.45, 100), (0.6, 60)])
        a.rot("thighB", [(0, 100), (0.15, 60), (0.3, 100), (0.45, 60), (0.6, 100)])
        a.rot("shinF", [(0, -30), (0.15, -70), (0.3, -30), (0.45, -70), (0.6, -30)])
        a.rot("armF", [(0, 150), (0.15, 110), (0.3, 150), (0.45, 110), (0.6, 150)])
        a.rot("armB", [(0, 110), (0.15, 150), (0.3, 110), (0.45, 150), (0.6, 110)])
        a.rot("head", [(0, 10), (0.3, 25), (0.6, 10)])
        out[prefix + "die_bit"] = a
    return out


def idle_set(prefix, count):
    out = {}
    a = breathe(Anim(1.6), 1.6)
    blink(a, 1.2)
    out[prefix + "idle"] = a
    # Looks around.
    a = breathe(Anim(2.2), 2.2, 0.6)
    a.rot("head", [(0, 0), (0.5, 12), (1.0, 12), (1.4, -8), (1.8, -8), (2.2, 0)])
    blink(a, 1.1)
    out[prefix + "idle2"] = a
    # Scratches his head.
    a = Anim(2.4)
    a.rot("armF", [(0, 0), (0.4, 160), (1.8, 160), (2.4, 0)])
    a.rot("foreF", [(0, 0), (0.4, 110), (0.7, 90), (1.0, 115), (1.3, 90), (1.6, 115), (1.8, 110), (2.4, 0)])
    a.rot("head", [(0, 0), (0.4, 8), (1.8, 8), (2.4, 0)])
    a.rot("torso", [(0, 0), (0.4, 3), (2.4, 0)])
    blink(a, 0.6)
    out[prefix + "idle3"] = a
    if count >= 4:
        # Stretches.
        a = Anim(2.0)
        a.rot("armF", [(0, 0), (0.5, 175), (1.4, 175), (2.0, 0)])
        a.rot("armB", [(0, 0), (0.5, 185), (1.4, 185), (2.0, 0)])
        a.rot("torso", [(0, 0), (0.5, 6), (1.4, 6), (2.0, 0)])
        a.move("hip", [(0, 0, 0), (0.5, 0, 0.12), (1.4, 0, 0.12), (2.0, 0, 0)])
        a.show("mouth", [(0, "mouth"), (0.5, "mouth_open"), (1.4, "mouth")])
        a.show("eye", [(0, "eye"), (0.5, "eye_closed"), (1.4, "eye")])
        out[prefix + "idle4"] = a
    if count >= 6:
        # Taps his foot.
        a = breathe(Anim(1.2), 1.2, 0.5)
        a.rot("footF", [(0, 0), (0.15, 25), (0.3, 0), (0.45, 25), (0.6, 0)])
        a.rot("armF", [(0, 0), (1.2, 0)])
        out[prefix + "idle5"] = a
        # Hands on hips.
        a = breathe(Anim(1.8), 1.8, 0.5)
        for arm, fore, s in (("armF", "foreF", 1), ("armB", "foreB", 1)):
            a.rot(arm, [(0, 40 * s), (1.8, 40 * s)])
            a.rot(fore, [(0, -110), (1.8, -110)])
        blink(a, 0.9)
        out[prefix + "idle6"] = a
    return out


def cheer(a, d, jumps=2, bag=True, spin=False):
    """Celebration with the bag held high."""
    if bag:
        a.show("bag", [(0, "coinbag")])
        a.rot("bag", [(0, -80), (d, -80)])
    a.show("mouth", [(0, "mouth_open")])
    a.rot("armF", [(0, 0), (0.15, 170), (d - 0.2, 170), (d, 60)])
    a.rot("foreF", [(0, 0), (0.15, 10), (d, 40)])
    a.rot("armB", [(0, 0), (0.2, 150), (d - 0.2, 150), (d, 0)])
    step = (d - 0.2) / jumps
    keys = [(0, 0, 0)]
    for i in range(jumps):
        t0 = 0.1 + i * step
        keys += [(t0, 0, 0), (t0 + step * 0.45, 0, 1.0, "OutQuad"), (t0 + step * 0.9, 0, 0, "InQuad")]
    keys.append((d, 0, 0))
    a.move("root", keys)
    a.rot("thighF", [(0, 0), (0.2, 30), (d - 0.2, 30), (d, 0)])
    a.rot("shinF", [(0, 0), (0.2, -60), (d - 0.2, -60), (d, 0)])
    if spin:
        a.scale("root", [(0, 1, 1), (d * 0.3, -1, 1), (d * 0.6, 1, 1), (d, 1, 1)])


def hero_anims():
    anims = {}
    P = "Mode_Pull/"
    anims.update(idle_set(P, 3))
    anims[P + "run"] = run_cycle(Anim(0.6), 0.6)
    a = breathe(Anim(1.6), 1.6)
    hold_sword(a, 1.6)
    anims[P + "weapon_idle"] = a
    a = run_cycle(Anim(0.6), 0.6, arms=False)
    a.rot("armB", [(0, 38), (0.3, -38), (0.6, 38)])
    hold_sword(a, 0.6)
    anims[P + "weapon_run"] = a
    a = Anim(0.6)
    a.show("weapon", [(0, "sword")])
    a.show("mouth", [(0, "mouth_open")])
    a.rot("armF", [(0, 55), (0.22, 170, "OutQuad"), (0.32, 10, "InQuad"), (0.6, 55)])
    a.rot("foreF", [(0, 60), (0.22, 20), (0.32, 10), (0.6, 60)])
    a.rot("weapon", [(0, -40), (0.22, -10), (0.32, -60), (0.6, -40)])
    a.rot("torso", [(0, 0), (0.22, 10), (0.32, -18), (0.6, 0)])
    a.move("hip", [(0, 0, 0), (0.32, 0.35, -0.2), (0.6, 0, 0)])
    a.event(0.3, "attack")
    anims[P + "weapon_attack"] = a
    a = breathe(Anim(1.6), 1.6)
    hold_bag(a, 1.6)
    anims[P + "idle_coin"] = a
    a = run_cycle(Anim(0.6), 0.6, arms=False)
    a.rot("armB", [(0, 38), (0.3, -38), (0.6, 38)])
    hold_bag(a, 0.6)
    anims[P + "run_coin"] = a
    for i, (jumps, spin) in enumerate(((2, False), (3, False), (1, True)), start=1):
        a = Anim(1.5)
        cheer(a, 1.5, jumps, spin=spin)
        anims[P + "coin%d" % i] = a
    a = Anim(1.0)  # kneels and lifts the lid
    a.rot("torso", [(0, 0), (0.3, -35), (0.6, -35), (1.0, 0)])
    a.move("hip", [(0, 0, 0), (0.3, 0, -0.6), (0.6, 0, -0.6), (1.0, 0, 0)])
    a.rot("thighF", [(0, 0), (0.3, 70), (0.6, 70), (1.0, 0)])
    a.rot("shinF", [(0, 0), (0.3, -90), (0.6, -90), (1.0, 0)])
    a.rot("armF", [(0, 0), (0.3, 30), (0.6, 120), (1.0, 0)])
    a.rot("armB", [(0, 0), (0.3, 20), (0.6, 110), (1.0, 0)])
    a.show("mouth", [(0, "mouth"), (0.6, "mouth_open")])
    anims[P + "open_chest"] = a
    a = Anim(1.0)  # pumps his fist
    a.rot("armF", [(0, 0), (0.2, 150), (0.4, 100), (0.6, 150), (0.8, 100), (1.0, 0)])
    a.rot("foreF", [(0, 0), (0.2, 90), (1.0, 0)])
    a.move("root", [(0, 0, 0), (0.25, 0, 0.6, "OutQuad"), (0.5, 0, 0, "InQuad"), (1.0, 0, 0)])
    a.show("mouth", [(0, "mouth_open")])
    anims[P + "open_chest2"] = a
    a = Anim(0.8)  # grabs the balloon's string
    a.show("balloon", [(0, "balloon")])
    a.show("balloonString", [(0, "string")])
    a.rot("armF", [(0, 0), (0.3, 175), (0.8, 175)])
    a.rot("foreF", [(0, 0), (0.3, -10), (0.8, -10)])
    a.rot("balloon", [(0, -10), (0.8, -10)])
    a.move("root", [(0, 0, 0), (0.8, 0, 0.5)])
    a.rot("thighF", [(0, 0), (0.8, 25)])
    a.show("mouth", [(0, "mouth_open")])
    anims[P + "balloon"] = a
    a = Anim(1.2)  # floats away, legs dangling
    a.show("balloon", [(0, "balloon")])
    a.show("balloonString", [(0, "string")])
    a.rot("armF", [(0, 175), (1.2, 175)])
    a.rot("foreF", [(0, -10), (1.2, -10)])
    a.rot("balloon", [(0, -10), (0.6, 0), (1.2, -10)])
    a.rot("torso", [(0, -4), (0.6, 4), (1.2, -4)])
    a.rot("thighF", [(0, 20), (0.6, -10), (1.2, 20)])
    a.rot("thighB", [(0, -10), (0.6, 20), (1.2, -10)])
    a.rot("shinF", [(0, -30), (0.6, -10), (1.2, -30)])
    a.rot("shinB", [(0, -10), (0.6, -30), (1.2, -10)])
    a.rot("armB", [(0, 20), (0.6, 40), (1.2, 20)])
    anims[P + "balloon_up"] = a
    a = Anim(1.2)  # caught by the police: hands up, head hung, shuffling on the spot
    a.rot("armF", [(0, 170), (0.6, 160), (1.2, 170)])
    a.rot("foreF", [(0, -15), (0.6, -5), (1.2, -15)])
    a.rot("armB", [(0, 165), (0.6, 175), (1.2, 165)])
    a.rot("head", [(0, -14), (0.6, -8), (1.2, -14)])
    a.rot("torso", [(0, -3), (0.6, 3), (1.2, -3)])
    a.move("hip", [(0, 0, 0), (0.3, 0, -0.08), (0.6, 0, 0), (0.9, 0, -0.08), (1.2, 0, 0)])
    a.show("eye", [(0, "eye_closed"), (0.9, "eye"), (1.1, "eye_closed")])
    a.show("mouth", [(0, "mouth_open")])
    anims[P + "lose2"] = a
    anims.update(deaths(P, extra_bit=True))
    anims.update(escape_anims())
    anims.update(up_anims())
    return anims


def up_anims(cheer_too=True):
    """Hanging under a balloon by both hands: idle sway, the fall when it pops, the win wave."""
    U = "Mode_Up/"
    anims = {}
    a = Anim(1.6)  # both hands on the rope overhead, legs swinging gently
    a.rot("armF", [(0, 172), (0.8, 168), (1.6, 172)])
    a.rot("foreF", [(0, -6), (1.6, -6)])
    a.rot("armB", [(0, 168), (0.8, 172), (1.6, 168)])
    a.rot("foreB", [(0, -6), (1.6, -6)])
    a.rot("torso", [(0, -3), (0.8, 3), (1.6, -3)])
    a.rot("thighF", [(0, 12), (0.8, -6), (1.6, 12)])
    a.rot("thighB", [(0, -6), (0.8, 12), (1.6, -6)])
    a.rot("shinF", [(0, -18), (0.8, -6), (1.6, -18)])
    a.rot("shinB", [(0, -6), (0.8, -18), (1.6, -6)])
    blink(a, 1.1)
    anims[U + "idle"] = a
    a = Anim(0.6)  # the balloon is gone: arms and legs flail, mouth wide
    a.rot("armF", [(0, 150), (0.15, 200), (0.3, 140), (0.45, 200), (0.6, 150)])
    a.rot("armB", [(0, 200), (0.15, 140), (0.3, 200), (0.45, 140), (0.6, 200)])
    a.rot("thighF", [(0, 30), (0.3, -20), (0.6, 30)])
    a.rot("thighB", [(0, -20), (0.3, 30), (0.6, -20)])
    a.rot("head", [(0, 8), (0.3, -8), (0.6, 8)])
    a.show("mouth", [(0, "mouth_open")])
    a.show("eye", [(0, "eye_closed")])
    anims[U + "lose"] = a
    if cheer_too:
        a = Anim(1.0)  # one hand on the rope, the other waving, legs kicking for joy
        a.rot("armB", [(0, 172), (1.0, 172)])
        a.rot("foreB", [(0, -6), (1.0, -6)])
        a.rot("armF", [(0, 120), (0.25, 160), (0.5, 120), (0.75, 160), (1.0, 120)])
        a.rot("foreF", [(0, 30), (0.25, 60), (0.5, 30), (0.75, 60), (1.0, 30)])
        a.rot("thighF", [(0, 40), (0.5, -10), (1.0, 40)])
        a.rot("thighB", [(0, -10), (0.5, 40), (1.0, -10)])
        a.show("mouth", [(0, "mouth_open")])
        anims[U + "win"] = a
    return anims


def escape_anims():
    """The prisoner moves of the escape mode and the skin shop's preview poses."""
    out = {}
    E = "Mode_Escape/"
    for variant, item in (("", None), ("diamond_", "diamond")):
        idles = idle_set(E + variant, 6)
        runs = {E + variant + "run": run_cycle(Anim(0.6), 0.6),
                E + variant + "run2": run_cycle(Anim(0.5), 0.5, lean=-16, arm_swing=50),
                E + variant + "run3": run_cycle(Anim(0.7), 0.7, lean=-6, arm_swing=25)}
        extra = {}
        for i, (armf, armb) in enumerate(((160, 150), (120, -40), (60, 170)), start=1):
            a = Anim(0.8)
            a.rot("armF", [(0, armf), (0.4, armf + 15), (0.8, armf)])
            a.rot("armB", [(0, armb), (0.4, armb - 15), (0.8, armb)])
            a.rot("thighF", [(0, 30), (0.4, 10), (0.8, 30)])
            a.rot("shinF", [(0, -50), (0.8, -50)])
            a.show("mouth", [(0, "mouth_open")])
            extra[E + variant + "air%d" % i] = a
        a = Anim(0.6)
        a.rot("armF", [(0, 150), (0.3, 170), (0.6, 150)])
        a.rot("armB", [(0, 140), (0.3, 160), (0.6, 140)])
        a.rot("thighF", [(0, 15), (0.3, -5), (0.6, 15)])
        a.show("mouth", [(0, "mouth_open")])
        extra[E + variant + "falling"] = a
        a = Anim(0.4)
        a.move("hip", [(0, 0, 0), (0.15, 0, -0.4), (0.4, 0, 0.1)])
        a.rot("thighF", [(0, 0), (0.15, 50), (0.4, 20)])
        a.rot("shinF", [(0, 0), (0.15, -80), (0.4, -30)])
        a.rot("armF", [(0, 0), (0.4, 140)])
        a.rot("armB", [(0, 0), (0.4, 120)])
        extra[E + variant + "jump_in"] = a
        a = Anim(0.9)
        a.rot("torso", [(0, -60), (0.9, -60)])
        a.rot("armF", [(0, 150), (0.45, 20), (0.9, 150)])
        a.rot("armB", [(0, 20), (0.45, 150), (0.9, 20)])
        a.rot("thighF", [(0, 20), (0.45, -20), (0.9, 20)])
        a.rot("thighB", [(0, -20), (0.45, 20), (0.9, -20)])
        extra[E + variant + "swim"] = a
        a = Anim(1.2)
        a.rot("armF", [(0, 60), (0.6, 100), (1.2, 60)])
        a.rot("armB", [(0, 100), (0.6, 60), (1.2, 100)])
        a.move("hip", [(0, 0, -0.2), (0.6, 0, 0.1), (1.2, 0, -0.2)])
        extra[E + variant + "swim2"] = a
        a = Anim(0.8)
        a.rot("armF", [(0, 170), (0.4, 120), (0.8, 170)])
        a.rot("armB", [(0, 120), (0.4, 170), (0.8, 120)])
        a.rot("thighF", [(0, 60), (0.4, 10), (0.8, 60)])
        a.rot("thighB", [(0, 10), (0.4, 60), (0.8, 10)])
        a.rot("shinF", [(0, -80), (0.4, -20), (0.8, -80)])
        a.rot("shinB", [(0, -20), (0.4, -80), (0.8, -20)])
        extra[E + variant + "climb"] = a
        a = Anim(0.8)
        a.rot("thighF", [(0, 0), (0.4, 90), (0.8, 80)])
        a.rot("shinF", [(0, 0), (0.4, -60), (0.8, -20)])
        a.move("root", [(0, 0, 0), (0.4, 0.5, 1.2), (0.8, 1.2, 1.5)])
        a.rot("armF", [(0, 0), (0.4, 110), (0.8, 90)])
        extra[E + variant + "car3"] = a
        a = Anim(0.5)
        a.scale("root", [(0, 1, 1), (0.5, 0.05, 1.6, "InBack")])
        extra[E + variant + "tele_in"] = a
        for name, anim in list(idles.items()) + list(runs.items()) + list(extra.items()):
            if item:
                hold_bag(anim, anim.duration, item)
            out[name] = anim
    a = Anim(0.5)
    a.scale("root", [(0, 0.05, 1.6), (0.5, 1, 1, "OutBack")])
    out[E + "tele_out"] = a
    a = Anim(0.8)  # a captive waving for help
    a.rot("armF", [(0, 150), (0.2, 175), (0.4, 150), (0.6, 175), (0.8, 150)])
    a.rot("foreF", [(0, 30), (0.2, -10), (0.4, 30), (0.6, -10), (0.8, 30)])
    a.show("mouth", [(0, "mouth_open")])
    a.move("root", [(0, 0, 0), (0.2, 0, 0.25), (0.4, 0, 0), (0.6, 0, 0.25), (0.8, 0, 0)])
    out[E + "help"] = a
    a = run_cycle(Anim(0.6), 0.6, arms=False)
    a.rot("armF", [(0, 165), (0.6, 165)])
    a.rot("armB", [(0, 170), (0.6, 170)])
    out[E + "carry"] = a
    wins = [(2, False, True), (3, False, True), (1, True, True), (2, True, False), (4, False, False), (1, False, False)]
    for i, (jumps, spin, bag) in enumerate(wins, start=1):
        a = Anim(1.5)
        cheer(a, 1.5, jumps, bag=False, spin=spin)
        out[E + ("win" if i == 1 else "win%d" % i)] = a
    return out


def police_weapons():
    out = {}
    P = "Mode_Pull/"
    weapons = {
        "baton": {"shape": "capsule", "size": [1.7, 0.22], "offset": [0.7, 0], "fill": "#1b1b1b",
                  "outline": "#000000", "outlineWidth": 0.04},
        "electric": {"shape": "capsule", "size": [1.7, 0.26], "offset": [0.7, 0], "fill": "#343a40",
                     "gradient": "#fff35c", "outline": "#ffd000", "outlineWidth": 0.06},
        "gun": {"shape": "polygon", "points": [[-0.15, -0.1], [0.15, -0.1], [0.2, 0.3], [1.1, 0.3], [1.1, 0.55],
                                               [-0.15, 0.55]],
                "fill": "#30343a", "gradient": "#15171a", "outline": "#000000", "outlineWidth": 0.04},
    }
    for w in ("baton", "electric", "gun"):
        a = breathe(Anim(1.6), 1.6)
        a.show("weapon", [(0, w)])
        a.rot("armF", [(0, 30), (0.8, 34), (1.6, 30)])
        a.rot("foreF", [(0, 50), (1.6, 50)])
        a.rot("weapon", [(0, -100 if w == "gun" else -50), (1.6, -100 if w == "gun" else -50)])
        out[P + "idle_" + w] = a
        a = run_cycle(Anim(0.6), 0.6, arms=False)
        a.rot("armB", [(0, 38), (0.3, -38), (0.6, 38)])
        a.show("weapon", [(0, w)])
        a.rot("armF", [(0, 40), (0.3, 48), (0.6, 40)])
        a.rot("foreF", [(0, 50), (0.6, 50)])
        a.rot("weapon", [(0, -100 if w == "gun" else -50), (0.6, -100 if w == "gun" else -50)])
        out[P + "run_" + w] = a
        a = Anim(0.7)
        a.show("weapon", [(0, w)])
        a.show("mouth", [(0, "mouth_open")])
        if w == "gun":
            a.rot("armF", [(0, 40), (0.2, 90), (0.35, 100), (0.45, 90), (0.7, 40)])
            a.rot("foreF", [(0, 50), (0.2, 0), (0.7, 50)])
            a.rot("weapon", [(0, -100), (0.2, -90), (0.7, -100)])
            a.show("fx", [(0, None), (0.3, "flash"), (0.4, None)])
        else:
            a.rot("armF", [(0, 40), (0.25, 175, "OutQuad"), (0.35, 30, "InQuad"), (0.7, 40)])
            a.rot("foreF", [(0, 50), (0.25, 30), (0.35, 10), (0.7, 50)])
            a.rot("weapon", [(0, -50), (0.25, -20), (0.35, -70), (0.7, -50)])
            a.rot("torso", [(0, 0), (0.25, 10), (0.35, -15), (0.7, 0)])
            if w == "electric":
                a.show("fx", [(0, None), (0.33, "spark"), (0.45, None)])
        a.event(0.33, "attack")
        out[P + "attack_" + w] = a
    return out, weapons


# ----------------------------------------------------------------------------- characters

def humanoid_slots():
    return [dict(name=n, bone=b, **({"attachment": a} if a else {})) for n, b, a in HUMAN_SLOTS]


def hero():
    default = {}
    default.update(face_attachments())
    default.update(props())
    default.update(body_skin(HERO_LOOKS[0]))
    skins = {"default": default}
    for i, look in enumerate(HERO_LOOKS):
        skins[str(i)] = body_skin(look)
    skins["mask/mask"] = mask_skin()
    return {
        "name": "Hero",
        "bones": HUMAN_BONES,
        "slots": humanoid_slots(),
        "events": ["attack", "bomb"],
        "skins": skins,
        "animations": {k: v.to_json() for k, v in sorted(hero_anims().items())},
    }


def police_up_gun():
    """A rider hanging from his balloon by one hand, the gun held out level in the other."""
    U = "Mode_Up/"
    out = {}
    a = Anim(1.6)
    a.show("weapon", [(0, "gun")])
    a.rot("armB", [(0, 170), (0.8, 166), (1.6, 170)])
    a.rot("foreB", [(0, -6), (1.6, -6)])
    a.rot("armF", [(0, 88), (0.8, 92), (1.6, 88)])
    a.rot("foreF", [(0, 2), (1.6, 2)])
    a.rot("weapon", [(0, -92), (1.6, -92)])
    a.rot("torso", [(0, -2), (0.8, 2), (1.6, -2)])
    a.rot("thighF", [(0, 10), (0.8, -4), (1.6, 10)])
    a.rot("thighB", [(0, -4), (0.8, 10), (1.6, -4)])
    a.rot("shinF", [(0, -16), (0.8, -6), (1.6, -16)])
    a.rot("shinB", [(0, -6), (0.8, -16), (1.6, -6)])
    blink(a, 1.2)
    out[U + "idle_gun"] = a
    a = Anim(0.4)  # aim, bang, the kick of the recoil
    a.show("weapon", [(0, "gun")])
    a.show("mouth", [(0, "mouth_open")])
    a.rot("armB", [(0, 170), (0.4, 170)])
    a.rot("foreB", [(0, -6), (0.4, -6)])
    a.rot("armF", [(0, 90), (0.1, 92), (0.15, 112, "OutQuad"), (0.4, 90)])
    a.rot("foreF", [(0, 2), (0.15, -10), (0.4, 2)])
    a.rot("weapon", [(0, -92), (0.15, -80), (0.4, -92)])
    a.rot("torso", [(0, 0), (0.15, -6), (0.4, 0)])
    a.event(0.1, "attack")
    out[U + "attack_gun"] = a
    return out


def police():
    anims = {}
    P = "Mode_Pull/"
    anims.update(idle_set(P, 3))
    anims[P + "run"] = run_cycle(Anim(0.6), 0.6)
    pw, weapons = police_weapons()
    anims.update(pw)
    anims.update(deaths(P))
    anims.update(up_anims(cheer_too=False))
    anims.update(police_up_gun())
    default = {}
    default.update(face_attachments())
    default.update(body_skin(POLICE_LOOK))
    default["weapon"] = weapons
    return {
        "name": "Police",
        "bones": HUMAN_BONES,
        "slots": humanoid_slots(),
        "events": ["attack", "bomb"],
        "skins": {"default": default},
        "animations": {k: v.to_json() for k, v in sorted(anims.items())},
    }


def dog():
    fur, belly, dark = "#c98b4f", "#ecc79a", "#7a4a22"
    lw = 0.07
    bones = [
        {"name": "root"},
        {"name": "body", "parent": "root", "y": 2.0},
        {"name": "neck", "parent": "body", "x": 1.3, "y": 0.35, "rotation": 40},
        {"name": "head", "parent": "neck", "x": 0.8, "rotation": -40},
        {"name": "jaw", "parent": "head", "x": 0.55, "y": -0.25},
        {"name": "ear", "parent": "head", "x": -0.1, "y": 0.45, "rotation": -150},
        {"name": "tail", "parent": "body", "x": -1.35, "y": 0.3, "rotation": 140},
        {"name": "legFB", "parent": "body", "x": 0.95, "y": -0.3, "rotation": -90},
        {"name": "legFF", "parent": "body", "x": 1.15, "y": -0.3, "rotation": -90},
        {"name": "legBB", "parent": "body", "x": -0.95, "y": -0.3, "rotation": -90},
        {"name": "legBF", "parent": "body", "x": -0.75, "y": -0.3, "rotation": -90},
        {"name": "fx", "parent": "root", "y": 2.4},
    ]
    slots = [("tail", "tail", "tail"), ("legFB", "legFB", "legB"), ("legBB", "legBB", "legB"),
             ("body", "body", "body"), ("belly", "body", "belly"), ("legFF", "legFF", "leg"),
             ("legBF", "legBF", "leg"), ("neck", "neck", "neck"), ("jaw", "jaw", "jaw"),
             ("head", "head", "head"), ("snout", "head", "snout"), ("nose", "head", "nose"),
             ("eye", "head", "eye"), ("ear", "ear", "ear"), ("collar", "neck", "collar"),
             ("food", "jaw", None), ("fx", "fx", None)]
    leg_len = 1.55
    default = {
        "tail": {"tail": limb(1.0, 0.28, fur, INK, lw)},
        "legFB": {"legB": limb(leg_len, 0.38, shade(fur, 0.8), INK, lw)},
        "legBB": {"legB": limb(leg_len, 0.38, shade(fur, 0.8), INK, lw)},
        "legFF": {"leg": limb(leg_len, 0.38, fur, INK, lw)},
        "legBF": {"leg": limb(leg_len, 0.38, fur, INK, lw)},
        "body": {"body": {"shape": "ellipse", "size": [3.2, 1.5], "fill": fur, "gradient": shade(fur, 0.8),
                          "outline": INK, "outlineWidth": lw}},
        "belly": {"belly": {"shape": "ellipse", "size": [2.0, 0.6], "offset": [0.1, -0.4], "fill": belly}},
        "neck": {"neck": limb(0.8, 0.7, fur, INK, lw)},
        "jaw": {"jaw": {"shape": "box", "size": [0.8, 0.3], "corner": 0.14, "offset": [0.25, -0.05],
                        "fill": belly, "outline": INK, "outlineWidth": lw}},
        "head": {"head": {"shape": "circle", "radius": 0.62, "fill": fur, "gradient": shade(fur, 0.85),
                          "outline": INK, "outlineWidth": lw}},
        "snout": {"snout": {"shape": "box", "size": [0.9, 0.5], "corner": 0.24, "offset": [0.6, -0.1],
                            "fill": belly, "outline": INK, "outlineWidth": lw}},
        "nose": {"nose": {"shape": "ellipse", "size": [0.28, 0.2], "offset": [1.02, 0.05], "fill": INK}},
        "eye": {"eye": {"shape": "circle", "radius": 0.13, "offset": [0.25, 0.2], "fill": INK},
                "eye_happy": {"shape": "box", "size": [0.3, 0.08], "corner": 0.04, "offset": [0.25, 0.2],
                              "rotation": 15, "fill": INK},
                "eye_x": {"shape": "star", "radius": 0.18, "count": 4, "innerRadius": 0.25, "rotation": 45,
                          "offset": [0.25, 0.2], "fill": INK},
                "eye_angry": {"shape": "polygon", "points": [[0.08, 0.3], [0.42, 0.16], [0.38, 0.08],
                                                             [0.1, 0.12]], "fill": INK}},
        "ear": {"ear": {"shape": "ellipse", "size": [0.9, 0.4], "offset": [0.4, 0], "fill": dark,
                        "outline": INK, "outlineWidth": lw}},
        "collar": {"collar": {"shape": "box", "size": [0.25, 0.78], "corner": 0.1, "offset": [0.45, 0],
                              "fill": "#d62828", "outline": INK, "outlineWidth": 0.04}},
        "food": {"meat": {"shape": "ellipse", "size": [0.7, 0.45], "offset": [0.55, 0.1], "fill": "#c0392b",
                          "gradient": "#8e2418", "outline": INK, "outlineWidth": 0.05}},
    }
    default.update({"fx": face_attachments()["fx"]})
    P = "Mode_Pull/"
    anims = {}
    body_slots = ["tail", "legFB", "legBB", "body", "belly", "legFF", "legBF", "neck", "jaw", "head", "snout",
                  "ear"]

    def wag(a, d, speed=2, amount=25):
        keys = []
        n = speed * 2
        for i in range(n + 1):
            keys.append((d * i / n, amount if i % 2 else -amount))
        a.rot("tail", keys)

    a = Anim(1.4)
    a.move("body", [(0, 0, 0), (0.7, 0, -0.05), (1.4, 0, 0)])
    a.rot("head", [(0, 0), (0.7, 5), (1.4, 0)])
    a.rot("ear", [(0, 0), (0.7, 8), (1.4, 0)])
    wag(a, 1.4, 2, 15)
    anims[P + "idle"] = a
    a = Anim(0.45)
    a.rot("legFF", [(0, 40), (0.225, -40), (0.45, 40)])
    a.rot("legFB", [(0, 25), (0.225, -45), (0.45, 25)])
    a.rot("legBF", [(0, -40), (0.225, 40), (0.45, -40)])
    a.rot("legBB", [(0, -25), (0.225, 45), (0.45, -25)])
    a.move("body", [(0, 0, 0), (0.11, 0, 0.25), (0.225, 0, 0), (0.34, 0, 0.25), (0.45, 0, 0)])
    a.rot("body", [(0, -4), (0.225, 4), (0.45, -4)])
    a.rot("ear", [(0, 20), (0.225, 40), (0.45, 20)])
    a.show("eye", [(0, "eye_angry")])
    wag(a, 0.45, 1, 10)
    anims[P + "run"] = a
    a = Anim(0.5)  # lunge and bite
    a.show("eye", [(0, "eye_angry")])
    a.move("body", [(0, 0, 0), (0.2, -0.4, -0.1), (0.35, 0.8, 0.3, "OutQuad"), (0.5, 0.5, 0)])
    a.rot("body", [(0, 0), (0.2, 8), (0.35, -10), (0.5, 0)])
    a.rot("jaw", [(0, 0), (0.2, -35), (0.35, 0), (0.5, -20)])
    a.rot("legFF", [(0, 0), (0.35, 50), (0.5, 20)])
    a.rot("legFB", [(0, 0), (0.35, 40), (0.5, 10)])
    anims[P + "attack"] = a
    a = Anim(0.4)  # holds on and shakes
    a.show("eye", [(0, "eye_angry")])
    a.move("body", [(0, 0.5, 0), (0.4, 0.5, 0)])
    a.rot("head", [(0, -12), (0.1, 12), (0.2, -12), (0.3, 12), (0.4, -12)])
    a.rot("jaw", [(0, -10), (0.2, -25), (0.4, -10)])
    a.rot("body", [(0, -3), (0.2, 3), (0.4, -3)])
    wag(a, 0.4, 1, 20)
    anims[P + "attack_loop"] = a
    a = Anim(1.2)  # eats the meat
    a.show("food", [(0, "meat"), (0.9, None)])
    a.rot("neck", [(0, 0), (0.2, -55), (1.0, -55), (1.2, 0)])
    a.rot("jaw", [(0, 0), (0.3, -25), (0.45, 0), (0.6, -25), (0.75, 0), (0.9, -25), (1.05, 0)])
    a.show("eye", [(0, "eye_happy")])
    wag(a, 1.2, 4, 30)
    anims[P + "eat"] = a
    a = Anim(0.8)  # happy
    a.show("eye", [(0, "eye_happy")])
    a.move("body", [(0, 0, 0), (0.4, 0, 0.15), (0.8, 0, 0)])
    a.rot("head", [(0, 8), (0.4, 14), (0.8, 8)])
    a.rot("ear", [(0, 10), (0.4, 30), (0.8, 10)])
    wag(a, 0.8, 3, 35)
    anims[P + "eat_idle"] = a

    def dog_fall(a, start, end):
        a.rot("body", [(0, 0), (start, 0), (end, 170, "OutBounce")])
        a.move("body", [(0, 0, 0), (start, 0, 0), (end, 0, -0.9, "OutBounce")])
        for leg in ("legFF", "legFB", "legBF", "legBB"):
            a.rot(leg, [(0, 0), (start, 0), (end, 15)])
        a.show("eye", [(0, "eye"), (start, "eye_x")])

    a = Anim(1.0)
    dog_fall(a, 0.1, 0.9)
    anims[P + "die_enemy"] = a
    a = Anim(1.2)
    char_colour(a, body_slots, [(0, "#ffffff"), (0.3, "#ff7b3a"), (0.8, "#3a3030")])
    a.move("root", [(0, 0, 0), (0.2, 0, 1.0, "OutQuad"), (0.4, 0, 0, "InQuad")])
    dog_fall(a, 0.45, 1.15)
    a.show("fx", [(0, None), (0.3, "smoke")])
    anims[P + "die_magma"] = a
    a = Anim(1.2)
    char_colour(a, body_slots, [(0, "#ffffff"), (0.5, "#9be870")])
    a.rot("head", [(0, 0), (0.15, 15), (0.3, -15), (0.45, 10)])
    dog_fall(a, 0.5, 1.15)
    a.show("fx", [(0, None), (0.1, "slime")])
    anims[P + "die_poison"] = a
    a = Anim(0.4)
    a.show("eye", [(0, "eye_x")])
    a.rot("body", [(0, -5, "Linear"), (0.1, 5, "Linear"), (0.2, -5, "Linear"), (0.3, 5, "Linear"),
                   (0.4, -5, "Linear")])
    for s in body_slots:
        a.color(s, [(0, "#fff8a0"), (0.1, "#2e2e3a"), (0.2, "#fff8a0"), (0.3, "#2e2e3a"), (0.4, "#fff8a0")],
                curve="Stepped")
    a.show("fx", [(0, "spark"), (0.1, None), (0.2, "spark"), (0.3, None)])
    anims[P + "die_electric"] = a
    a = Anim(0.8)
    char_colour(a, body_slots, [(0, "#ff3030"), (0.15, "#ffffff"), (0.3, "#b02020")])
    dog_fall(a, 0.3, 0.8)
    anims[P + "die_laser"] = a
    a = Anim(1.3)
    a.rot("body", [(0, 0), (0.1, 4), (0.2, -4), (0.3, 4), (0.4, -4), (0.5, 0)])
    a.event(0.5, "bomb")
    char_colour(a, body_slots, [(0, "#ffffff"), (0.5, "#ffffff"), (0.55, "#2b2b2b")])
    a.show("fx", [(0, None), (0.5, "flash"), (0.65, "smoke")])
    a.move("root", [(0, 0, 0), (0.5, 0, 0), (0.8, -0.6, 2.0, "OutQuad"), (1.1, -1.0, 0, "InQuad")])
    dog_fall(a, 0.8, 1.25)
    anims[P + "die_bomb1"] = a
    a = Anim(0.9)
    char_colour(a, body_slots, [(0, "#2b2b2b")])
    a.show("fx", [(0, "flash"), (0.12, "smoke")])
    a.move("root", [(0, 0, 0), (0.3, -0.5, 2.2, "OutQuad"), (0.6, -0.9, 0, "InQuad")])
    dog_fall(a, 0.35, 0.85)
    anims[P + "die_bomb2"] = a
    return {
        "name": "Dog",
        "bones": bones,
        "slots": [dict(name=n, bone=b, **({"attachment": at} if at else {})) for n, b, at in slots],
        "events": ["attack", "bomb"],
        "skins": {"default": default},
        "animations": {k: v.to_json() for k, v in sorted(anims.items())},
    }


def win_text():
    """The celebration banner: a word that pops in with a burst of stars, then fades."""
    words = [("GREAT!", "#ffd23f", "#e85d04"), ("AWESOME!", "#80ffdb", "#5e60ce"), ("PERFECT!", "#ff8fab", "#c9184a"),
             ("COOL!", "#a0e7ff", "#0077b6"), ("AMAZING!", "#caffbf", "#2b9348"), ("EXCELLENT!", "#fdffb6", "#f3722c")]
    bones = [{"name": "root"}, {"name": "burst", "parent": "root"}, {"name": "word", "parent": "root"}]
    for i in range(6):
        bones.append({"name": "star%d" % i, "parent": "root"})
    slots = [{"name": "burst", "bone": "burst"}, {"name": "word", "bone": "word"}] + \
            [{"name": "star%d" % i, "bone": "star%d" % i} for i in range(6)]
    default = {"burst": {}, "word": {}}
    for i, (w, fill, outline) in enumerate(words, start=1):
        default["word"]["win%d" % i] = {"shape": "text", "text": w, "fontSize": 1.1, "bold": True, "fill": fill,
                                        "outline": outline, "outlineWidth": 0.12}
        default["burst"]["burst%d" % i] = {"shape": "star", "radius": 3.2, "count": 12, "innerRadius": 0.72,
                                           "fill": shade(outline, 1.0) + "55"}
    for i in range(6):
        default["star%d" % i] = {"star": {"shape": "star", "radius": 0.35, "count": 5, "innerRadius": 0.45,
                                          "fill": "#fff3b0", "outline": "#f4a261", "outlineWidth": 0.05}}
    anims = {}
    rng = random.Random(7)
    for i in range(1, 7):
        d = 1.6
        a = Anim(d)
        a.show("word", [(0, "win%d" % i)])
        a.show("burst", [(0, "burst%d" % i)])
        style = i % 3
        if style == 0:    # pop with overshoot
            a.scale("word", [(0, 0, 0), (0.25, 1.3, 1.3, "OutQuad"), (0.4, 1, 1), (1.2, 1.05, 1.05), (d, 1.1, 1.1)])
        elif style == 1:  # drops in and wobbles
            a.move("word", [(0, 0, 3), (0.3, 0, 0, "OutBounce"), (d, 0, 0.2)])
            a.rot("word", [(0, 0), (0.4, 8), (0.6, -6), (0.8, 4), (1.0, 0)])
        else:             # swings in sideways
            a.scale("word", [(0, 0.2, 2.0), (0.2, 1.2, 0.8, "OutQuad"), (0.35, 0.95, 1.05), (0.5, 1, 1), (d, 1, 1)])
            a.rot("word", [(0, -20), (0.35, 5), (0.5, 0)])
        a.scale("burst", [(0, 0, 0), (0.3, 1.1, 1.1, "OutBack"), (d, 1.3, 1.3)])
        a.rot("burst", [(0, 0, "Linear"), (d, 60 if i % 2 else -60, "Linear")])
        for s in ("word", "burst"):
            a.color(s, [(0, "#ffffffff"), (1.2, "#ffffffff"), (d, "#ffffff00")])
        for k in range(6):
            ang = math.radians(k * 60 + rng.uniform(-20, 20))
            dist = rng.uniform(3.0, 4.5)
            a.show("star%d" % k, [(0, "star")])
            a.move("star%d" % k, [(0, 0, 0), (0.2, 0, 0), (0.8, math.cos(ang) * dist, math.sin(ang) * dist, "OutQuad")])
            a.scale("star%d" % k, [(0, 0, 0), (0.25, 1.2, 1.2), (0.8, 0.6, 0.6)])
            a.rot("star%d" % k, [(0, 0, "Linear"), (0.8, 180, "Linear")])
            a.color("star%d" % k, [(0, "#ffffffff"), (0.6, "#ffffffff"), (0.9, "#ffffff00")])
        anims["win%d" % i] = a
    return {"name": "WinText", "bones": bones, "slots": slots, "skins": {"default": default},
            "animations": {k: v.to_json() for k, v in anims.items()}}


def chest():
    wood, dark, gold = "#b5651d", "#6f3b10", "#ffc83d"
    bones = [{"name": "root"}, {"name": "base", "parent": "root", "y": 0.9},
             {"name": "lid", "parent": "base", "x": -1.3, "y": 0.75},
             {"name": "shine", "parent": "base", "y": 1.2}]
    slots = [("shine", "shine", None), ("coins", "base", None), ("base", "base", "base"),
             ("band", "base", "band"), ("lid", "lid", "lid"), ("lidBand", "lid", "lidBand"),
             ("lock", "base", "lock")]
    default = {
        "shine": {"shine": {"shape": "star", "radius": 2.2, "count": 10, "innerRadius": 0.6, "fill": "#fff6b088"}},
        "coins": {"coins": {"shape": "ellipse", "size": [2.2, 0.9], "offset": [0, 0.85], "fill": gold,
                            "gradient": "#e09f00", "outline": "#8a5a00", "outlineWidth": 0.06}},
        "base": {"base": {"shape": "box", "size": [2.8, 1.6], "corner": 0.15, "fill": wood, "gradient": dark,
                          "outline": "#3a1f08", "outlineWidth": 0.08}},
        "band": {"band": {"shape": "box", "size": [2.84, 0.28], "offset": [0, 0.2], "fill": gold,
                          "outline": "#8a5a00", "outlineWidth": 0.05}},
        "lid": {"lid": {"shape": "box", "size": [2.8, 0.9], "corner": 0.4, "offset": [1.3, 0.35], "fill": wood,
                        "gradient": shade(wood, 0.8), "outline": "#3a1f08", "outlineWidth": 0.08}},
        "lidBand": {"lidBand": {"shape": "box", "size": [0.35, 0.95], "offset": [1.3, 0.35], "fill": gold,
                                "outline": "#8a5a00", "outlineWidth": 0.05}},
        "lock": {"lock": {"shape": "box", "size": [0.45, 0.55], "corner": 0.1, "offset": [0, 0.55], "fill": gold,
                          "gradient": "#d08c00", "outline": "#5a3a00", "outlineWidth": 0.05}},
    }
    anims = {}
    a = Anim(1.6)
    a.rot("lid", [(0, 0), (0.8, 2), (1.6, 0)])
    a.scale("base", [(0, 1, 1), (0.8, 1.02, 0.98), (1.6, 1, 1)])
    anims["idle"] = a
    a = Anim(1.0)
    a.rot("base", [(0, 0), (0.06, 4), (0.12, -4), (0.18, 4), (0.24, -4), (0.3, 0)])
    a.rot("lid", [(0, 0), (0.3, 0), (0.5, 115, "OutBack"), (1.0, 105)])
    a.show("lock", [(0, "lock"), (0.35, None)])
    a.show("coins", [(0, None), (0.45, "coins")])
    a.show("shine", [(0, None), (0.45, "shine")])
    a.scale("shine", [(0, 0, 0), (0.45, 0, 0), (0.7, 1.1, 1.1, "OutBack"), (1.0, 1, 1)])
    a.rot("shine", [(0, 0, "Linear"), (1.0, 40, "Linear")])
    a.event(0.45, "open")
    anims["open"] = a
    return {"name": "Chest", "bones": bones,
            "slots": [dict(name=n, bone=b, **({"attachment": at} if at else {})) for n, b, at in slots],
            "events": ["open"], "skins": {"default": default},
            "animations": {k: v.to_json() for k, v in anims.items()}}


def lottery_box():
    """The lottery's gift box: a wrapped present whose lid and bow jump off when opened."""
    body, dark, ribbon = "#8e5cf7", "#5a2fc2", "#ffd23f"
    bones = [{"name": "root"}, {"name": "base", "parent": "root", "y": 0.8},
             {"name": "lid", "parent": "base", "y": 0.8},
             {"name": "shine", "parent": "base", "y": 1.0}]
    slots = [("shine", "shine", None), ("base", "base", "base"), ("ribbon", "base", "ribbon"),
             ("lid", "lid", "lid"), ("lidRibbon", "lid", "lidRibbon"), ("bowL", "lid", "bowL"),
             ("bowR", "lid", "bowR"), ("knot", "lid", "knot")]
    outline = {"outline": "#2e1466", "outlineWidth": 0.08}
    gold = {"outline": "#8a5a00", "outlineWidth": 0.05}
    default = {
        "shine": {"shine": {"shape": "star", "radius": 2.3, "count": 12, "innerRadius": 0.55, "fill": "#fff6b0aa"}},
        "base": {"base": dict(shape="box", size=[2.5, 1.6], corner=0.12, fill=body, gradient=dark, **outline)},
        "ribbon": {"ribbon": dict(shape="box", size=[0.42, 1.62], fill=ribbon, gradient="#f2a400", **gold)},
        "lid": {"lid": dict(shape="box", size=[2.8, 0.55], corner=0.12, offset=[0, 0.25], fill=shade(body, 1.15),
                            gradient=body, **outline)},
        "lidRibbon": {"lidRibbon": dict(shape="box", size=[0.46, 0.58], offset=[0, 0.25], fill=ribbon, **gold)},
        "bowL": {"bowL": dict(shape="ellipse", size=[0.9, 0.55], offset=[-0.42, 0.75], fill=ribbon,
                              gradient="#f2a400", **gold)},
        "bowR": {"bowR": dict(shape="ellipse", size=[0.9, 0.55], offset=[0.42, 0.75], fill=ribbon,
                              gradient="#f2a400", **gold)},
        "knot": {"knot": dict(shape="circle", radius=0.22, offset=[0, 0.68], fill="#ffe27a", **gold)},
    }
    anims = {}
    a = Anim(1.4)
    a.scale("base", [(0, 1, 1), (0.7, 1.03, 0.97), (1.4, 1, 1)])
    a.move("lid", [(0, 0, 0.8), (0.7, 0, 0.86), (1.4, 0, 0.8)])
    anims["idle"] = a
    a = Anim(0.9)
    a.rot("base", [(0, 0), (0.05, 5), (0.1, -5), (0.15, 5), (0.2, -5), (0.25, 0)])
    a.scale("base", [(0, 1, 1), (0.25, 1.08, 0.9), (0.35, 0.96, 1.06), (0.5, 1, 1)])
    a.move("lid", [(0, 0, 0.8), (0.25, 0, 0.8), (0.55, 0.6, 2.6, "OutQuad"), (0.9, 1.2, 1.9)])
    a.rot("lid", [(0, 0), (0.25, 0), (0.9, -35)])
    for slot in ("lid", "lidRibbon", "bowL", "bowR", "knot"):
        a.color(slot, [(0, "#ffffffff"), (0.55, "#ffffffff"), (0.9, "#ffffff00")])
    a.show("shine", [(0, None), (0.3, "shine")])
    a.scale("shine", [(0, 0, 0), (0.3, 0, 0), (0.6, 1.1, 1.1, "OutBack"), (0.9, 1, 1)])
    a.rot("shine", [(0, 0, "Linear"), (0.9, 40, "Linear")])
    a.event(0.3, "open")
    anims["open"] = a
    return {"name": "LotteryBox", "bones": bones,
            "slots": [dict(name=n, bone=b, **({"attachment": at} if at else {})) for n, b, at in slots],
            "events": ["open"], "skins": {"default": default},
            "animations": {k: v.to_json() for k, v in anims.items()}}


# Body colours of the ten car skins, matching the racing mode's car pictures of the same id.
CAR_COLOURS = ["#e84b3c", "#3c7de8", "#ffc93c", "#4caf50", "#f2f0ea",
               "#ff8a2a", "#ffd23f", "#9b59d6", "#3a3a48", "#2ec4b6"]


def car():
    """The getaway car, seen from the side: skins "0".."9" paint its body in the colours of the
    racing mode's cars of the same id. "idle" rocks it on its springs, "get_in" dips it as a
    prisoner climbs in and swings the door, "run_start" rears it up with the wheels spinning
    and "run" keeps them turning with a rattle."""
    bones = [{"name": "root"},
             {"name": "shadow", "parent": "root", "y": 0.02},
             {"name": "body", "parent": "root", "y": 0.78},
             {"name": "cabin", "parent": "body", "x": -0.15, "y": 0.55},
             {"name": "door", "parent": "body", "x": -0.45, "y": 0.05},
             {"name": "wheelBack", "parent": "root", "x": -0.82, "y": 0.3},
             {"name": "wheelFront", "parent": "root", "x": 0.85, "y": 0.3}]
    slots = [("shadow", "shadow", "shadow"), ("cabin", "cabin", "cabin"), ("window", "cabin", "window"),
             ("body", "body", "body"), ("stripe", "body", "stripe"), ("door", "door", "door"),
             ("handle", "door", "handle"), ("headlight", "body", "headlight"),
             ("taillight", "body", "taillight"), ("bumper", "body", "bumper"),
             ("wheelBack", "wheelBack", "wheel"), ("hubBack", "wheelBack", "hub"),
             ("wheelFront", "wheelFront", "wheel"), ("hubFront", "wheelFront", "hub")]
    ink = "#26232e"
    wheel = {"shape": "circle", "radius": 0.3, "fill": "#2d2d33", "outline": ink, "outlineWidth": 0.06}
    hub = {"shape": "star", "radius": 0.15, "count": 5, "innerRadius": 0.08, "fill": "#c9ccd6"}
    default = {
        "shadow": {"shadow": {"shape": "ellipse", "size": [2.7, 0.3], "fill": "#00000038"}},
        "window": {"window": {"shape": "box", "size": [1.1, 0.42], "corner": 0.12, "offset": [0.05, 0.02],
                              "fill": "#9fd4f2", "gradient": "#d8f0ff"}},
        "headlight": {"headlight": {"shape": "ellipse", "size": [0.16, 0.22], "offset": [1.27, 0.08],
                                    "fill": "#fff6b0", "outline": ink, "outlineWidth": 0.03}},
        "taillight": {"taillight": {"shape": "box", "size": [0.1, 0.2], "offset": [-1.28, 0.1],
                                    "fill": "#ff3b3b", "outline": ink, "outlineWidth": 0.03}},
        "bumper": {"bumper": {"shape": "box", "size": [2.75, 0.14], "corner": 0.06, "offset": [0, -0.3],
                              "fill": "#5b5f6b", "outline": ink, "outlineWidth": 0.03}},
        "handle": {"handle": {"shape": "box", "size": [0.18, 0.05], "corner": 0.02, "offset": [0.25, 0.12],
                              "fill": "#3a3a48"}},
        "wheelBack": {"wheel": wheel}, "wheelFront": {"wheel": wheel},
        "hubBack": {"hub": hub}, "hubFront": {"hub": hub},
    }
    skins = {"default": default}
    for i, colour in enumerate(CAR_COLOURS):
        skins[str(i)] = {
            "body": {"body": {"shape": "box", "size": [2.6, 0.72], "corner": 0.22, "fill": colour,
                              "gradient": shade(colour, 0.78), "outline": ink, "outlineWidth": 0.07}},
            "cabin": {"cabin": {"shape": "box", "size": [1.4, 0.62], "corner": 0.26, "fill": shade(colour, 0.92),
                                "outline": ink, "outlineWidth": 0.07}},
            "stripe": {"stripe": {"shape": "box", "size": [2.3, 0.08], "offset": [0, 0.12],
                                  "fill": shade(colour, 1.25)}},
            "door": {"door": {"shape": "box", "size": [0.7, 0.5], "corner": 0.08, "offset": [0.35, 0.0],
                              "fill": shade(colour, 0.95), "outline": shade(colour, 0.6), "outlineWidth": 0.04}},
        }
    anims = {}
    a = Anim(0.8)
    a.move("body", [(0, 0, 0), (0.2, 0, 0.04), (0.4, 0, 0), (0.6, 0, 0.03), (0.8, 0, 0)])
    a.scale("body", [(0, 1, 1), (0.2, 1.02, 0.98), (0.4, 1, 1), (0.6, 1.015, 0.985), (0.8, 1, 1)])
    a.rot("body", [(0, 0), (0.4, 0.8), (0.8, 0)])
    anims["idle"] = a
    a = Anim(0.7)
    a.move("body", [(0, 0, 0), (0.12, 0, -0.1, "OutQuad"), (0.35, 0, 0.05), (0.5, 0, -0.02), (0.7, 0, 0)])
    a.scale("body", [(0, 1, 1), (0.12, 1.05, 0.93), (0.35, 0.98, 1.03), (0.7, 1, 1)])
    a.rot("door", [(0, 0), (0.1, -55, "OutQuad"), (0.45, -55), (0.6, 0, "InQuad"), (0.7, 0)])
    anims["get_in"] = a
    a = Anim(0.5)
    a.rot("body", [(0, 0), (0.15, 4, "OutQuad"), (0.35, -1.5), (0.5, 0)])
    a.move("body", [(0, 0, 0), (0.15, -0.05, 0.06), (0.5, 0, 0)])
    for w in ("wheelBack", "wheelFront"):
        a.rot(w, [(0, 0, "Linear"), (0.5, -540, "Linear")])
    anims["run_start"] = a
    a = Anim(0.4)
    a.move("body", [(0, 0, 0), (0.1, 0, 0.025), (0.2, 0, 0), (0.3, 0, 0.02), (0.4, 0, 0)])
    for w in ("wheelBack", "wheelFront"):
        a.rot(w, [(0, 0, "Linear"), (0.4, -720, "Linear")])
    anims["run"] = a
    return {"name": "Car", "bones": bones,
            "slots": [dict(name=n, bone=b, **({"attachment": at} if at else {})) for n, b, at in slots],
            "skins": skins, "animations": {k: v.to_json() for k, v in anims.items()}}


def helicopter():
    """The balloon levels' goal: a rescue helicopter hovering with its rotor blurring; "fly"
    tilts it forward with the rotor at full speed."""
    red, dark, glass = "#ff5a3c", "#b8321e", "#bfe9ff"
    bones = [{"name": "root"}, {"name": "body", "parent": "root"},
             {"name": "rotor", "parent": "body", "y": 1.15}, {"name": "tail", "parent": "body", "x": -1.6, "y": 0.2},
             {"name": "tailRotor", "parent": "tail", "x": -0.9, "y": 0.15}]
    slots = [("tail", "tail", "tail"), ("tailRotor", "tailRotor", "tailRotor"), ("skids", "body", "skids"),
             ("body", "body", "body"), ("window", "body", "window"), ("stripe", "body", "stripe"),
             ("mast", "body", "mast"), ("rotor", "rotor", "rotor")]
    default = {
        "tail": {"tail": {"shape": "box", "size": [1.8, 0.32], "corner": 0.14, "offset": [-0.3, 0], "fill": red,
                          "gradient": dark, "outline": INK, "outlineWidth": 0.06}},
        "tailRotor": {"tailRotor": {"shape": "ellipse", "size": [0.16, 0.8], "fill": "#d8dee8c0", "outline": INK,
                                    "outlineWidth": 0.04}},
        "skids": {"skids": {"shape": "box", "size": [2.0, 0.12], "corner": 0.06, "offset": [0.1, -0.95],
                            "fill": "#59606e", "outline": INK, "outlineWidth": 0.04}},
        "body": {"body": {"shape": "ellipse", "size": [2.6, 1.8], "offset": [0.2, 0], "fill": red, "gradient": dark,
                          "outline": INK, "outlineWidth": 0.08}},
        "window": {"window": {"shape": "ellipse", "size": [1.1, 0.9], "offset": [0.85, 0.2], "fill": glass,
                              "gradient": "#7fc4ee", "outline": INK, "outlineWidth": 0.05}},
        "stripe": {"stripe": {"shape": "box", "size": [1.6, 0.16], "corner": 0.08, "offset": [-0.1, -0.35],
                              "fill": "#ffffff"}},
        "mast": {"mast": {"shape": "box", "size": [0.18, 0.4], "offset": [0, 0.95], "fill": "#59606e",
                          "outline": INK, "outlineWidth": 0.04}},
        "rotor": {"rotor": {"shape": "box", "size": [4.2, 0.14], "corner": 0.07, "fill": "#3b3f4a",
                            "outline": INK, "outlineWidth": 0.03}},
    }
    anims = {}
    for name, d, spin, tilt, bob in (("idle", 0.4, 4, 0, 0.08), ("fly", 0.3, 6, -12, 0.0)):
        a = Anim(d)
        keys = []
        for k in range(spin + 1):
            keys.append((d * k / spin, 1.0 if k % 2 == 0 else 0.15, 1, "Linear"))
        a.scale("rotor", keys)
        a.scale("tailRotor", [(0, 1, 1, "Linear"), (d / 2, 1, 0.2, "Linear"), (d, 1, 1, "Linear")])
        a.rot("body", [(0, tilt), (d, tilt)])
        a.move("body", [(0, 0, 0), (d / 2, 0, bob), (d, 0, 0)])
        anims[name] = a
    return {"name": "Helicopter", "bones": bones,
            "slots": [dict(name=n, bone=b, **({"attachment": at} if at else {})) for n, b, at in slots],
            "skins": {"default": default}, "animations": {k: v.to_json() for k, v in anims.items()}}


def tutorial_hand():
    """The tutorial hand over a touch item: it presses ("hand_on"), lifts ("hand_off") and taps
    ("hand_touch"); where it moves is the tutorial's own animator."""
    skin = "#ffe0c4"
    bones = [{"name": "root"}, {"name": "hand", "parent": "root"}, {"name": "ring", "parent": "root", "y": 0.9}]
    slots = [("ring", "ring", None), ("palm", "hand", "palm"), ("finger", "hand", "finger"),
             ("thumb", "hand", "thumb"), ("cuff", "hand", "cuff")]
    default = {
        "ring": {"ring": {"shape": "circle", "radius": 0.45, "fill": "#ffffff00", "outline": "#ffffffd0",
                          "outlineWidth": 0.08}},
        "palm": {"palm": {"shape": "box", "size": [0.6, 0.6], "corner": 0.22, "offset": [0.05, -0.1], "fill": skin,
                          "gradient": "#f2b98e", "outline": INK, "outlineWidth": 0.06}},
        "finger": {"finger": {"shape": "box", "size": [0.2, 0.7], "corner": 0.1, "offset": [-0.08, 0.45],
                              "fill": skin, "gradient": "#f2b98e", "outline": INK, "outlineWidth": 0.06}},
        "thumb": {"thumb": {"shape": "box", "size": [0.18, 0.4], "corner": 0.09, "offset": [0.38, -0.02],
                            "rotation": -35, "fill": skin, "outline": INK, "outlineWidth": 0.05}},
        "cuff": {"cuff": {"shape": "box", "size": [0.6, 0.2], "corner": 0.06, "offset": [0.05, -0.5],
                          "fill": "#4a8fe0", "outline": INK, "outlineWidth": 0.05}},
    }
    anims = {}
    a = Anim(0.2)
    a.scale("hand", [(0, 1, 1), (0.2, 0.85, 0.85)])
    a.show("ring", [(0, "ring")])
    a.scale("ring", [(0, 0.3, 0.3), (0.2, 1, 1)])
    anims["hand_on"] = a
    a = Anim(0.2)
    a.scale("hand", [(0, 0.85, 0.85), (0.2, 1, 1)])
    a.show("ring", [(0, None)])
    anims["hand_off"] = a
    a = Anim(0.4)
    a.scale("hand", [(0, 1, 1), (0.15, 0.85, 0.85), (0.4, 1, 1)])
    a.show("ring", [(0, None), (0.15, "ring"), (0.4, None)])
    a.scale("ring", [(0.15, 0.3, 0.3), (0.4, 1.2, 1.2)])
    anims["hand_touch"] = a
    return {"name": "Hand", "bones": bones,
            "slots": [dict(name=n, bone=b, **({"attachment": at} if at else {})) for n, b, at in slots],
            "skins": {"default": default}, "animations": {k: v.to_json() for k, v in anims.items()}}



# ----------------------------------------------------------------------------- skin avatars

AVATAR_SLOTS = ["cape", "armB", "torso", "acc", "armF", "head", "hair", "eye", "pupil", "mouth", "hat"]
AVATAR_CENTRE = (0.1, 5.45)  # skeleton units: the middle of head and shoulders
AVATAR_SIZE = 3.8


def setup_pose(bones):
    """World (x, y, rotation) of every bone in the setup pose (no bone of the rig scales)."""
    world = {}
    for b in bones:
        x, y, rot = b.get("x", 0.0), b.get("y", 0.0), b.get("rotation", 0.0)
        if "parent" in b:
            px, py, pr = world[b["parent"]]
            c, s = math.cos(math.radians(pr)), math.sin(math.radians(pr))
            x, y, rot = px + c * x - s * y, py + s * x + c * y, pr + rot
        world[b["name"]] = (x, y, rot)
    return world


def avatar_layer(att, bone):
    """One skeleton attachment on its bone as a sprite layer around AVATAR_CENTRE."""
    bx, by, br = bone
    ox, oy = att.get("offset", [0, 0])
    c, s = math.cos(math.radians(br)), math.sin(math.radians(br))
    cx, cy = bx + c * ox - s * oy - AVATAR_CENTRE[0], by + s * ox + c * oy - AVATAR_CENTRE[1]
    rot = br + att.get("rotation", 0.0)
    kind = att["shape"]
    layer = {"center": [round(cx, 3), round(cy, 3)], "rotation": round(rot, 2), "fill": att.get("fill", "#ffffff")}
    if kind == "box":
        layer.update(shape="roundrect", size=att["size"], radius=att.get("corner", 0))
    elif kind == "circle":
        layer.update(shape="circle", radius=att["radius"])
    elif kind in ("ellipse", "capsule"):
        layer.update(shape=kind, size=att["size"])
    elif kind == "polygon":
        layer.update(shape="polygon", points=att["points"])
    elif kind == "star":
        r = att["radius"]
        layer.update(shape="star", size=[2 * r, 2 * r], count=att.get("count", 5),
                     innerRadius=att.get("innerRadius", 0.5))
    else:
        return None
    for key in ("gradient", "outline", "outlineWidth"):
        if key in att:
            layer[key] = att[key]
    return layer


def avatars(hero_data):
    world = setup_pose(hero_data["bones"])
    slots = {sl["name"]: sl for sl in hero_data["slots"]}
    default = hero_data["skins"]["default"]
    sprites = {}
    for i in range(len(HERO_LOOKS)):
        skin = hero_data["skins"][str(i)]
        layers = []
        for name in AVATAR_SLOTS:
            slot = slots[name]
            shown = slot.get("attachment")
            if not shown:
                continue
            att = skin.get(name, {}).get(shown) or default.get(name, {}).get(shown)
            layer = att and avatar_layer(att, world[slot["bone"]])
            if layer:
                layers.append(layer)
        sprites["SkinUIAvt/%d" % i] = {"size": [AVATAR_SIZE, AVATAR_SIZE], "pixelsPerUnit": 64, "layers": layers}
    path = os.path.join(OUT, "..", "sprites", "SkinUIAvt.json")
    with open(path, "w") as f:
        json.dump({"sprites": sprites}, f, indent=1)
        f.write("\n")
    print("wrote", os.path.relpath(path))

def main():
    os.makedirs(OUT, exist_ok=True)
    hero_data = hero()
    write("Hero", hero_data)
    avatars(hero_data)
    write("Police", police())
    write("Dog", dog())
    write("WinText", win_text())
    write("Chest", chest())
    write("LotteryBox", lottery_box())
    write("Car", car())
    write("Helicopter", helicopter())
    write("Hand", tutorial_hand())


if __name__ == "__main__":
    main()
