#!/usr/bin/env python3
"""Writes the home screen, data/ui/MainUI/HomeMenu 2.json, and its backdrop part
data/ui/Common/TownBackdrop.json.

The backdrop is the splash screen's town (sky, sun, hills, houses), taken from the start-up
scene so both screens stay one town. The shortcuts, title and board follow the level intro
screen (ui/MainUI/IngameInfo.json), so the home reads like the intro the player knows. Edit
this script and run it again rather than editing the JSON by hand.
"""
import copy
import json
import pathlib

from uiparts import button_analytics, rect, screen_analytics

root = pathlib.Path(__file__).resolve().parents[2] / "data"


def find(node, name):
    if node.get("name") == name:
        return node
    for child in node.get("children", []):
        hit = find(child, name)
        if hit:
            return hit
    return None




def text(value, size, color="#ffffff", outline="#2d3550"):
    return {"type": "Text", "text": value, "fontSize": size, "bold": True, "wrap": False,
            "bestFit": True, "color": color, "outlineColor": outline, "outlineWidth": 4}


def button(name, position, size, colour, shade, outline, caption, anchor=(0.5, 0.5),
           pivot=None):
    return {"name": name, "position": list(position),
            "components": [rect(size, anchor, pivot),
                           {"type": "Image", "shape": "RoundRect", "cornerRadius": 36,
                            "color": colour, "gradient": True, "gradientColor": shade,
                            "outlineColor": outline, "outlineWidth": 6},
                           {"type": "Button"}, {"type": "ButtonSound"}],
            "children": [{"name": "Label", "components": [
                rect([size[0] - 30, size[1] - 20]), text(caption, 44, outline=outline)]}]}


splash = find(json.loads((root / "scenes/0_Start.json").read_text()), "SplashCanvas")
backdrop = {
    "name": "TownBackdrop",
    "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
                    "sizeDelta": [0, 0]}],
    "children": [copy.deepcopy(find(splash, n)) for n in ("Sky", "Sun", "HillBack", "HillFront", "Town")],
}

home = json.loads((root / "ui/MainUI/IngameInfo.json").read_text())
home["name"] = "HomeMenu 2"
fields = home["components"][1]
assert fields["type"] == "IngameInfo"
fields["type"] = "HomeMenu"
fields["testContent"] = "Safe/TestPanel"
fields["playerSke"] = "Safe/Podium/Hero"
fields["testButton"] = "Safe/TestBtn"
fields["closeTestButton"] = "Safe/TestPanel/Close"
for mode in ("Balloon", "Escape", "PinPull", "Racing"):
    fields["test%sButton" % mode] = "Safe/TestPanel/Test%s" % mode
home["children"] = [c for c in home["children"] if c.get("name") != "Sky"]
home["children"].insert(0, {"template": "ui/Common/TownBackdrop", "name": "Backdrop"})
safe = find(home, "Safe")

# The character on a podium between the board and PLAY.
safe["children"].append({
    "name": "Podium", "position": [0, -120],
    "components": [rect([520, 140])],
    "children": [
        {"name": "Shadow", "position": [0, -40],
         "components": [rect([460, 90]), {"type": "Image", "shape": "Ellipse",
                                          "color": [0, 0, 0, 0.18]}]},
        {"name": "Top", "position": [0, -10],
         "components": [rect([420, 110]), {"type": "Image", "shape": "Ellipse",
                                           "color": "#ffd68a", "gradient": True,
                                           "gradientColor": "#e89a3c", "outlineColor": "#8a4b1c",
                                           "outlineWidth": 8}]},
        {"name": "Hero", "position": [0, 20],
         "components": [rect([420, 420]),
                        {"type": "SkeletonAnimation", "skeletonDataAsset": "skeletons/Hero"},
                        {"type": "SkeletonGraphic", "pixelsPerUnit": 60}]},
    ],
})

# The quick settings: on the home there is no level to resume or leave, so the settings popup
# would only hold the three switches; the expanding gear strip gives them in one tap, in the
# corner where the in-game screens have their gear. The lucky spin moves to the other top corner,
# out of the strip's way (it opens downwards, beside the currency bar).
safe["children"] = [c for c in safe["children"] if c.get("name") != "SettingBtn"]
fields.pop("settingButton", None)
safe["children"].append({
    "template": "ui/Common/SettingStrip", "name": "Settings", "position": [100, -100],
    "components": [{"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [0, 1]}],
    "children": [{"name": "Gear", "components": [button_analytics("Home", "OpenSetting")]}]})
spin = find(safe, "SpinBtn")
spin["position"] = [-100, -100]
for c in spin["components"]:
    if c.get("type") == "RectTransform":
        c["anchorMin"] = c["anchorMax"] = [1, 1]

# The developer panel: marked as a tool, one test level per mode.
# Under the spin button: the bottom corners are under the ad banner.
safe["children"].append(button("TestBtn", (-25, -200), [150, 80], "#4a5263", "#2d3550", "#1a1f2e",
                               "DEV", anchor=(1, 1), pivot=(1, 1)))
panel = {
    "name": "TestPanel", "active": False, "position": [0, 0],
    "components": [rect([760, 820]),
                   {"type": "Image", "shape": "RoundRect", "cornerRadius": 40,
                    "color": "#2d3550", "outlineColor": "#ffd23f", "outlineWidth": 10}],
    "children": [
        {"name": "Title", "position": [0, 320],
         "components": [rect([680, 90]), text("DEVELOPER TEST LEVELS", 48, color="#ffd23f")]},
        button("TestBalloon", (0, 170), [560, 120], "#5ec8ff", "#2f86e0", "#1d4f8a", "BALLOON FLIGHT"),
        button("TestEscape", (0, 30), [560, 120], "#ffb545", "#f47a22", "#8a4b1c", "PRISON ESCAPE"),
        button("TestPinPull", (0, -110), [560, 120], "#7ed957", "#3fae2a", "#23661a", "PULL THE PIN"),
        button("TestRacing", (0, -250), [560, 120], "#ff6b5e", "#d83b32", "#7a1d17", "RACING"),
        button("Close", (0, -360), [260, 80], "#8d95a6", "#4a5263", "#2d3550", "CLOSE"),
    ],
}
safe["children"].append(panel)

# What the home reports: its view, and the presses of its main buttons.
home["components"].append(screen_analytics("Home"))
for name, button_id in (("PlayBtn", "Play"), ("SkinShopBtn", "OpenSkinShop"), ("SelectLevelBtn", "OpenSelectLevel"),
                        ("MapBtn", "DecorCity")):
    node = find(safe, name)
    node["components"] = [c for c in node["components"] if c.get("type") != "ScreenAnalytics"]
    node["components"].append(button_analytics("Home", button_id))

# The simpler home: the same screen without board, city shortcut and badges, the character in
# a square frame as tall as the screen.
vip = copy.deepcopy(home)
vip["name"] = "MainMenuVipPro"
vfields = vip["components"][1]
vfields["type"] = "MainMenuVipPro"
for key in ("boardLevelProgress", "prevImg", "nextImg", "levelProgressparent", "modeSprites",
            "levelProgressTemplate", "decorButton", "mapBtn", "mapButton", "skinShopNotifi",
            "decorNotifi"):
    vfields.pop(key, None)
vfields["bgTrans"] = "Frame"
vsafe = find(vip, "Safe")
vsafe["children"] = [c for c in vsafe["children"] if c.get("name") not in ("Board", "MapBtn")]
for c in vsafe["children"]:
    if c.get("name") == "SkinShopBtn":
        c["children"] = [k for k in c["children"] if k.get("name") != "Badge"]
vip["children"].insert(1, {
    "name": "Frame",
    "components": [rect([1920, 1920]),
                   {"type": "Image", "shape": "Ellipse", "color": [1, 1, 1, 0.22]}]})
(root / "ui/MainUI/MainMenuVipPro.json").write_text(json.dumps(vip, indent=1) + "\n")

(root / "ui/Common/TownBackdrop.json").write_text(json.dumps(backdrop, indent=1) + "\n")
(root / "ui/MainUI/HomeMenu 2.json").write_text(json.dumps(home, indent=1) + "\n")
