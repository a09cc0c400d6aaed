#!/usr/bin/env python3
"""Writes the cross-promotion art and views: the sprites (data/sprites/Promo.json: the reminder
icons icon_0 and icon_1, the offer's buttons, icons and key art of our four other games), the
full-screen offer and the strip tile (data/ui/Promo/), the "More games" strip part the settings
popup includes, and the sample scenes tt_preview renders the test pictures from
(data/samples/Promo/).

Edit this script and run it again rather than editing the JSON by hand. The test pictures:
    for s in SkyHopperIcon BakeryBlitzIcon SkyHopperPortrait SkyHopperLandscape; do ...
(see tests/data/promo/README.md).
"""
import json
import pathlib

from uiparts import rect

root = pathlib.Path(__file__).resolve().parents[2] / "data"

INK = "#2d3550"


def rr(center, size, radius, fill, gradient=None, outline=None, width=0.0, rotation=0):
    s = {"shape": "roundrect", "center": list(center), "size": list(size), "radius": radius,
         "fill": fill, "rotation": rotation}
    if gradient:
        s["gradient"] = gradient
    if outline:
        s["outline"] = outline
        s["outlineWidth"] = width
    return s


def circle(center, radius, fill, gradient=None, outline=None, width=0.0):
    s = {"shape": "circle", "center": list(center), "radius": radius, "fill": fill}
    if gradient:
        s["gradient"] = gradient
    if outline:
        s["outline"] = outline
        s["outlineWidth"] = width
    return s


def ellipse(center, size, fill, outline=None, width=0.0):
    s = {"shape": "ellipse", "center": list(center), "size": list(size), "fill": fill}
    if outline:
        s["outline"] = outline
        s["outlineWidth"] = width
    return s


def poly(points, fill, outline=None, width=0.0):
    s = {"shape": "polygon", "points": [list(p) for p in points], "fill": fill}
    if outline:
        s["outline"] = outline
        s["outlineWidth"] = width
    return s


def icon_bg(top, bottom):
    return rr((0, 0), (0.96, 0.96), 0.22, top, gradient=bottom, outline=INK, width=0.03)


def cloud(x, y, s, fill="#ffffff"):
    return [ellipse((x - 0.16 * s, y), (0.3 * s, 0.2 * s), fill),
            ellipse((x + 0.14 * s, y), (0.34 * s, 0.22 * s), fill),
            circle((x, y + 0.07 * s), 0.14 * s, fill)]


def balloon(x, y, r, fill, shade):
    return [poly([(x, y - r * 0.95), (x - r * 0.18, y - r * 1.2), (x + r * 0.18, y - r * 1.2)],
                 shade),
            circle((x, y), r, fill, gradient=shade, outline=INK, width=r * 0.12),
            ellipse((x - r * 0.35, y + r * 0.35), (r * 0.35, r * 0.5), "#ffffff80")]


def cupcake(x, y, s):
    return [poly([(x - 0.26 * s, y), (x + 0.26 * s, y), (x + 0.18 * s, y - 0.3 * s),
                  (x - 0.18 * s, y - 0.3 * s)], "#c9834d", outline=INK, width=0.025 * s),
            ellipse((x, y + 0.06 * s), (0.62 * s, 0.26 * s), "#fff2f6", outline=INK,
                    width=0.025 * s),
            ellipse((x, y + 0.17 * s), (0.44 * s, 0.22 * s), "#fff2f6", outline=INK,
                    width=0.025 * s),
            circle((x + 0.02 * s, y + 0.32 * s), 0.07 * s, "#e8394a", outline=INK,
                   width=0.02 * s)]


def boat(x, y, s):
    return [poly([(x - 0.34 * s, y), (x + 0.34 * s, y), (x + 0.22 * s, y - 0.16 * s),
                  (x - 0.22 * s, y - 0.16 * s)], "#e8594a", outline=INK, width=0.025 * s),
            rr((x, y + 0.2 * s), (0.03 * s, 0.42 * s), 0.01 * s, INK),
            poly([(x + 0.03 * s, y + 0.4 * s), (x + 0.03 * s, y + 0.06 * s),
                  (x + 0.28 * s, y + 0.06 * s)], "#ffffff", outline=INK, width=0.02 * s)]


def waves(y, width, fill):
    return [ellipse((-width / 2 + i * width / 4, y), (width / 3.2, 0.12), fill) for i in range(5)]


sprites = {
    # The reminder's small icon: a plain white gift, as status bars want it.
    "icon_0": {"size": [1, 1], "pixelsPerUnit": 96, "layers": [
        rr((0, -0.12), (0.7, 0.5), 0.05, "#ffffff"),
        rr((0, 0.2), (0.8, 0.18), 0.05, "#ffffff"),
        circle((-0.14, 0.36), 0.1, "#ffffff"), circle((0.14, 0.36), 0.1, "#ffffff"),
    ]},
    # The reminder's large icon: the same gift in colour on the game's sky.
    "icon_1": {"size": [1, 1], "pixelsPerUnit": 128, "layers": [
        icon_bg("#8fd8ff", "#3b82d6"),
        rr((0, -0.14), (0.56, 0.42), 0.05, "#ff6f61", gradient="#d9443a", outline=INK,
           width=0.035),
        rr((0, 0.13), (0.66, 0.16), 0.05, "#ff8a7a", outline=INK, width=0.035),
        rr((0, -0.06), (0.12, 0.54), 0.02, "#ffd54a", outline=INK, width=0.03),
        circle((-0.12, 0.28), 0.09, "#ffd54a", outline=INK, width=0.03),
        circle((0.12, 0.28), 0.09, "#ffd54a", outline=INK, width=0.03),
    ]},
    "Promo/Close": {"size": [1, 1], "pixelsPerUnit": 128, "layers": [
        rr((0, 0), (0.62, 0.14), 0.07, "#ffffff", rotation=45),
        rr((0, 0), (0.62, 0.14), 0.07, "#ffffff", rotation=-45),
    ]},
    "Promo/Play": {"size": [1, 1], "pixelsPerUnit": 128, "layers": [
        poly([(-0.22, 0.3), (0.32, 0), (-0.22, -0.3)], "#ffffff", outline=INK, width=0.04),
    ]},
    # Icons of our other games (the test pictures are drawn from them).
    "Promo/Games/SkyHopper": {"size": [1, 1], "pixelsPerUnit": 128, "layers": [
        icon_bg("#9fe3ff", "#4aa8f0"), *cloud(-0.12, -0.2, 1.0), *balloon(0.08, 0.12, 0.22,
                                                                          "#ff5b5b", "#c93c3c")]},
    "Promo/Games/BakeryBlitz": {"size": [1, 1], "pixelsPerUnit": 128, "layers": [
        icon_bg("#ffc2d6", "#f07aa3"), *cupcake(0, -0.02, 1.1)]},
    "Promo/Games/MarbleMaze": {"size": [1, 1], "pixelsPerUnit": 128, "layers": [
        icon_bg("#c5a8ff", "#7a5bd6"),
        rr((-0.18, 0.12), (0.08, 0.44), 0.03, "#ffffff"), rr((0.12, -0.12), (0.08, 0.44), 0.03,
                                                               "#ffffff"),
        rr((0, 0.3), (0.6, 0.08), 0.03, "#ffffff"), rr((0, -0.3), (0.6, 0.08), 0.03, "#ffffff"),
        circle((0.22, 0.1), 0.1, "#ffd54a", gradient="#e0962b", outline=INK, width=0.025),
        circle((0.19, 0.13), 0.03, "#ffffff")]},
    "Promo/Games/HarborHero": {"size": [1, 1], "pixelsPerUnit": 128, "layers": [
        icon_bg("#9ff0e0", "#2f9e8f"), *boat(0, -0.04, 1.0), *waves(-0.24, 0.9, "#1f7a70")]},
    # Key art of the featured game for the full-screen offer, one per picture shape.
    "Promo/Art/SkyHopperPortrait": {"size": [3, 4.5], "pixelsPerUnit": 160, "layers": [
        rr((0, 0), (3, 4.5), 0.0, "#bfefff", gradient="#4aa8f0"),
        circle((0.9, 1.6), 0.4, "#fff3a0"),
        *cloud(-0.8, 1.2, 2.2), *cloud(0.7, 0.2, 1.6),
        ellipse((-0.8, -2.1), (2.8, 1.2), "#8fd66a"), ellipse((1.0, -2.2), (2.6, 1.1), "#6cc04a"),
        *balloon(-0.2, -0.1, 0.55, "#ff5b5b", "#c93c3c"),
        *balloon(0.9, 0.9, 0.3, "#ffd54a", "#e0962b"),
        *balloon(-1.0, 0.6, 0.25, "#7a5bd6", "#553a9e")]},
    "Promo/Art/SkyHopperLandscape": {"size": [4.8, 2.7], "pixelsPerUnit": 160, "layers": [
        rr((0, 0), (4.8, 2.7), 0.0, "#bfefff", gradient="#4aa8f0"),
        circle((1.8, 0.8), 0.35, "#fff3a0"),
        *cloud(-1.6, 0.7, 1.8), *cloud(0.6, 0.9, 1.3),
        ellipse((-1.4, -1.3), (3.2, 1.0), "#8fd66a"), ellipse((1.4, -1.35), (3.0, 0.9), "#6cc04a"),
        *balloon(0, -0.1, 0.5, "#ff5b5b", "#c93c3c"),
        *balloon(1.2, 0.2, 0.28, "#ffd54a", "#e0962b"),
        *balloon(-1.1, 0.2, 0.24, "#7a5bd6", "#553a9e")]},
}


def text(value, size, color="#ffffff", outline=INK, width=4, align="MiddleCenter"):
    return {"type": "Text", "text": value, "fontSize": size, "bold": True, "wrap": False,
            "bestFit": True, "minFontSize": 20, "color": color, "outlineColor": outline,
            "outlineWidth": width, "alignment": align}


def stretch():
    r = rect([0, 0])
    r.update(anchorMin=[0, 0], anchorMax=[1, 1])
    return r


# The full-screen offer: dimmed game behind, the picture in a rounded white frame (sized for a
# portrait or a landscape picture when shown), the name on a ribbon, a big green PLAY and a
# round close button at the frame's corner.
full = {
    "name": "MoregameFull",
    "components": [
        {"type": "Canvas", "sortingOrder": 1500},
        {"type": "MoregameFull", "image": "Frame/Picture", "frame": "Frame",
         "nameText": "Frame/Ribbon/Name", "playButton": "Frame/Play",
         "closeButton": "Frame/Close", "portraitFrame": [760, 1140],
         "landscapeFrame": [960, 560], "border": 18},
    ],
    "children": [
        {"name": "Dim", "components": [stretch(), {"type": "Image", "color": [0.05, 0.07, 0.12, 0.8]},
                                       {"type": "Button", "pressedScale": 1}]},
        {"name": "Frame", "position": [0, 90],
         "components": [rect([960, 560]),
                        {"type": "Image", "shape": "RoundRect", "cornerRadius": 40,
                         "color": "#ffffff", "outlineColor": INK, "outlineWidth": 8,
                         "shadowColor": [0, 0, 0, 0.4], "shadowOffset": [0, -16]}],
         "children": [
             {"name": "Picture", "components": [rect([924, 524]),
                                                {"type": "Image", "shape": "RoundRect",
                                                 "cornerRadius": 40, "color": "#ffffff"}]},
             {"name": "Ribbon", "position": [0, 10],
              "components": [rect([620, 110], anchor=(0.5, 1)),
                                                {"type": "Image", "shape": "Capsule",
                                                 "color": "#ffd54a", "gradient": True,
                                                 "gradientColor": "#f0a62b",
                                                 "outlineColor": INK, "outlineWidth": 6}],
              "children": [{"name": "Name", "components": [rect([560, 90]),
                                                           text("", 58, outline="#8a4b1c")]}]},
             {"name": "Play", "position": [0, -150],
              "components": [rect([440, 170], anchor=(0.5, 0)),
                                             {"type": "Image", "shape": "RoundRect",
                                              "cornerRadius": 60, "color": "#7ed957",
                                              "gradient": True, "gradientColor": "#3fae2a",
                                              "outlineColor": "#23661a", "outlineWidth": 8,
                                              "shadowColor": [0, 0, 0, 0.3],
                                              "shadowOffset": [0, -12]},
                                             {"type": "Button"}, {"type": "ButtonSound"}],
              "children": [{"name": "Icon", "position": [-130, 0],
                            "components": [rect([90, 90]),
                                           {"type": "Image", "sprite": "Promo/Play"}]},
                           {"name": "Label", "position": [40, 0],
                            "components": [rect([260, 120]), text("PLAY", 84, outline="#23661a",
                                                                  width=6)]}]},
             {"name": "Close", "position": [-10, -10],
              "components": [rect([120, 120], anchor=(1, 1)),
                                              {"type": "Image", "shape": "Ellipse",
                                               "color": "#ff6f61", "gradient": True,
                                               "gradientColor": "#d9443a",
                                               "outlineColor": INK, "outlineWidth": 7},
                                              {"type": "Button"}, {"type": "ButtonSound"},
                                              {"type": "AndroidBackButton"}],
              "children": [{"name": "Icon", "components": [rect([80, 80]),
                                                           {"type": "Image",
                                                            "sprite": "Promo/Close"}]}]},
         ]},
    ],
}

# One strip tile: 120 × 120 icon area in a 135-wide slot, the name below. Behind the icon, the
# built-in tile (rounded square in the name's colour with the initial); over it, while the icon
# loads, a light band sweeps across.
item = {
    "name": "MoregameItem",
    "components": [rect([135, 150], anchor=(0, 0.5), pivot=(0, 0.5)),
                   {"type": "MoregameItem", "icon": "Tile/Icon", "button": ".",
                    "tile": "Tile", "initial": "Tile/Initial", "nameText": "Name",
                    "shimmer": "Tile/Shimmer"},
                   {"type": "Image", "color": [1, 1, 1, 0.01]},
                   {"type": "Button"}, {"type": "ButtonSound"}],
    "children": [
        {"name": "Tile", "position": [0, 14],
         "components": [rect([112, 112]),
                        {"type": "Image", "shape": "RoundRect", "cornerRadius": 26,
                         "color": "#3b82d6", "outlineColor": INK, "outlineWidth": 5},
                        {"type": "Mask"}],
         "children": [
             {"name": "Initial", "components": [rect([100, 100]), text("?", 64, width=5)]},
             {"name": "Icon", "active": False,
              "components": [rect([102, 102]), {"type": "Image", "preserveAspect": True}]},
             {"name": "Shimmer", "active": False,
              "components": [rect([48, 112]), {"type": "Image", "color": [1, 1, 1, 0.5]}]},
         ]},
        {"name": "Name", "position": [0, -60],
         "components": [rect([128, 30]),
                        dict(text("", 22, color=INK, outline="#ffffff", width=0),
                             minFontSize=12)]},
    ],
}

# The "More games" strip the settings popup includes: a caption and a sideways-scrolling row.
strip = {
    "name": "MoregameStrip",
    "components": [rect([660, 230]), {"type": "MoregameStrip", "content": "Shown/View/Content",
                                      "root": "Shown"}],
    "children": [{
        "name": "Shown",
        "components": [stretch()],
        "children": [
            {"name": "Caption", "position": [0, 92],
             "components": [rect([600, 46]), text("MORE GAMES", 34, color="#8a4b1c",
                                                  outline="#fff7e8")]},
            {"name": "View", "position": [0, -20],
             "components": [rect([640, 170]),
                            {"type": "Image", "shape": "RoundRect", "cornerRadius": 30,
                             "color": "#ffe7c2", "outlineColor": "#d9b48a", "outlineWidth": 4},
                            {"type": "Mask"},
                            {"type": "ScrollRect", "content": "Shown/View/Content", "viewport": "Shown/View",
                             "horizontal": True, "vertical": False}],
             "children": [{"name": "Content", "position": [12, 0],
                           "components": [rect([0, 150], anchor=(0, 0.5), pivot=(0, 0.5)),
                                          {"type": "HorizontalLayoutGroup", "spacing": 0,
                                           "childAlignment": "MiddleLeft"}]}]},
        ],
    }],
}


def sample(sprite, width, height):
    """A scene that shows one sprite filling a `width` × `height` window (tt_preview)."""
    return {"name": sprite.split("/")[-1],
            "children": [
                {"name": "Main Camera", "components": [{"type": "Camera",
                                                         "orthographicSize": height / 2,
                                                         "backgroundColor": "#ffffff"}]},
                {"name": "Art", "components": [{"type": "SpriteRenderer", "sprite": sprite,
                                                "sortingLayer": "Background",
                                                "size": [width, height]}]}]}


samples = {
    "SkyHopperIcon": sample("Promo/Games/SkyHopper", 1, 1),
    "BakeryBlitzIcon": sample("Promo/Games/BakeryBlitz", 1, 1),
    "MarbleMazeIcon": sample("Promo/Games/MarbleMaze", 1, 1),
    "HarborHeroIcon": sample("Promo/Games/HarborHero", 1, 1),
    "SkyHopperPortrait": sample("Promo/Art/SkyHopperPortrait", 3, 4.5),
    "SkyHopperLandscape": sample("Promo/Art/SkyHopperLandscape", 4.8, 2.7),
}

(root / "sprites/Promo.json").write_text(json.dumps({"sprites": sprites}, indent=1) + "\n")
for path, data in (("ui/Promo/MoregameFull.json", full), ("ui/Promo/MoregameItem.json", item),
                   ("ui/Promo/MoregameStrip.json", strip)):
    (root / path).write_text(json.dumps(data, indent=1) + "\n")
for name, data in samples.items():
    (root / "samples/Promo" / (name + ".json")).write_text(json.dumps(data, indent=1) + "\n")


# Our four other games as the shipped default list: no pictures, so the shipped game requests
# nothing; their tiles show the built-in tile with the initial.
STORE = "https://store.tumbletown.invalid/apps/details?id="
GAMES = [("Sky Hopper", "com.tumbletown.skyhopper", True),
         ("Bakery Blitz", "com.tumbletown.bakeryblitz", False),
         ("Marble Maze", "com.tumbletown.marblemaze", False),
         ("Harbor Hero", "com.tumbletown.harborhero", False)]


def default_list(ios):
    return {"Moregames": [
        {"GameName": name, "IconLink": "", "FullLink": "", "FullPortraitLink": "",
         "TrackingLink": "", "Portrait": True, "Feature": feature,
         "GameLink": ("https://apps.tumbletown.invalid/app/" + package) if ios else STORE + package}
        for name, package, feature in GAMES]}


managers = [
    {"name": "MoregameManager",
     "components": [{"type": "MoregameManager", "IsAddFeatureGameToRandomList": False,
                     "AndroidSheetId": "TumbletownMoreGamesAndroidSheet0000000000000",
                     "AndroidGridId": "0",
                     "IOSSheetId": "TumbletownMoreGamesIosSheet00000000000000000",
                     "IOSGridId": "1",
                     "AndroidMoregameInfors": default_list(False),
                     "IosMoregameInfors": default_list(True)}]},
    {"name": "MobileNotificationManager",
     "components": [{"type": "MobileNotificationManager", "iconType": "LargeIcon"},
                    {"type": "MobileNotificationManagerIOS"}]},
]
start_path = root / "scenes/0_Start.json"
start = json.loads(start_path.read_text())
persistent = next(c for c in start["children"] if c.get("name") == "PersistentRoot")
names = {m["name"] for m in managers}
persistent["children"] = [c for c in persistent["children"] if c.get("name") not in names] + managers
start_path.write_text(json.dumps(start, indent=1, ensure_ascii=False) + "\n")
