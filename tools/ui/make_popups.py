#!/usr/bin/env python3
"""Writes the settings and notice popups (data/ui/Popups/SettingPopup.json, NoticePopup.json)
and the round switch part they use (data/ui/Common/RoundToggle.json).

Edit this script and run it again rather than editing the JSON by hand.
"""
import json
import pathlib

from uiparts import button_analytics, rect, screen_analytics

root = pathlib.Path(__file__).resolve().parents[2] / "data"




def text(value, size=64, color="#ffffff", outline="#8a4b1c"):
    return {"type": "Text", "text": value, "fontSize": size, "bold": True, "wrap": False,
            "bestFit": True, "color": color, "outlineColor": outline, "outlineWidth": 4}


def label(value, size, box, **more):
    return {"name": "Label", "components": [rect(box), text(value, size, **more)]}


def icon(name, sprite, size, position=(0, 0), active=True):
    node = {"name": name, "position": list(position),
            "components": [rect([size, size]), {"type": "Image", "sprite": sprite}]}
    if not active:
        node["active"] = False
    return node


def button(name, position, size, colour, shade, outline, children, analytics=None):
    """A round-cornered button; `analytics` (screen, button) reports its presses."""
    node = {"name": name, "position": list(position),
            "components": [rect(size),
                           {"type": "Image", "shape": "RoundRect", "cornerRadius": 48,
                            "color": colour, "gradient": True, "gradientColor": shade,
                            "outlineColor": outline, "outlineWidth": 8,
                            "shadowColor": [0, 0, 0, 0.25], "shadowOffset": [0, -10]},
                           {"type": "Button"}, {"type": "ButtonSound"}],
            "children": children}
    if analytics:
        node["components"].append(button_analytics(*analytics))
    return node


# A round switch: its picture, and the red slash shown while it is off.
round_toggle = {
    "name": "RoundToggle",
    "components": [
        rect([190, 190]),
        {"type": "Image", "shape": "Ellipse", "color": "#5ec8ff", "gradient": True,
         "gradientColor": "#2f86e0", "outlineColor": "#1d4f8a", "outlineWidth": 8,
         "shadowColor": [0, 0, 0, 0.25], "shadowOffset": [0, -10]},
        {"type": "Toggle", "isOn": True, "offGraphic": "Off"},
        {"type": "ButtonSound"},
    ],
    "children": [icon("Icon", "Icons/Speaker", 130), icon("Off", "Icons/Slash", 150, active=False)],
}


# The settings panel, top to bottom: the switches, the buttons, and the strip of our other games
# (ui/Promo/MoregameStrip, hidden while there are none).
SWITCH_Y, BUTTON_Y, MORE_GAMES_Y = 290, -100, -380


def switch(name, sprite, x, caption):
    return {"template": "ui/Common/RoundToggle", "name": name, "position": [x, SWITCH_Y],
            "children": [{"name": "Icon", "components": [{"type": "Image", "sprite": sprite}]},
                         {"name": "Caption", "position": [0, -135],
                          "components": [rect([230, 60]),
                                         text(caption, 40, color="#8a4b1c", outline="#fff7e8")]}]}


settings = {
    "template": "ui/Common/PopupBody",
    "name": "SettingPopup",
    "components": [{
        "type": "SettingPopup", "panel": "Panel", "openAnimation": "Pop",
        "homeButton": "Panel/HomeButton", "resumeButton": "Panel/ResumeButton",
        "closeBtn": "Panel/CloseButton", "soundToggle": "Panel/Sound",
        "musicToggle": "Panel/Music", "vibrateToggle": "Panel/Vibrate",
    }, screen_analytics("SettingPopup")],
    "children": [{
        "name": "Panel",
        "components": [rect([900, 1180])],
        "children": [
            {"name": "Title", "children": [
                {"name": "Label", "components": [{"type": "Text", "text": "SETTINGS"}]}]},
            {"name": "Body", "active": False},
            {"name": "OkButton", "active": False},
            {"name": "CloseButton", "components": [{"type": "AndroidBackButton"},
                                                   button_analytics("SettingPopup", "Close")]},
            switch("Music", "Icons/Note", -260, "MUSIC"),
            switch("Sound", "Icons/Speaker", 0, "SOUND"),
            switch("Vibrate", "Icons/Phone", 260, "VIBRATE"),
            button("HomeButton", (-240, BUTTON_Y), [240, 150], "#5ec8ff", "#2f86e0", "#1d4f8a",
                   [icon("Icon", "Icons/Home", 110)], analytics=("SettingPopup", "Home")),
            button("ResumeButton", (110, BUTTON_Y), [400, 150], "#7ed957", "#3fae2a", "#23661a",
                   [label("RESUME", 60, [380, 120], outline="#23661a")]),
            # At 1.25 times its size: the tiles read better, and 640 wide fills the panel.
            {"template": "ui/Promo/MoregameStrip", "name": "MoreGames",
             "position": [0, MORE_GAMES_Y], "scale": [1.25, 1.25]},
        ],
    }],
}


def group(name, sprite, position, amount_name, active=True):
    node = {"name": name, "position": list(position), "components": [rect([220, 200])],
            # The amount is passed on but not shown: the picture says what it is.
            "children": [icon("Icon", sprite, 170),
                         {"name": amount_name, "position": [150, 0],
                          "components": [rect([200, 120]), text("", 80)]}]}
    if not active:
        node["active"] = False
    return node


notice = {
    "template": "ui/Common/PopupBody",
    "name": "NoticePopup",
    "components": [{
        "type": "NoticePopup", "panel": "Panel",
        "popup": "Panel", "titleTxt": "Panel/Title/Label",
        "amountCoin": "Panel/Rewards/Coin/Amount", "amountDiamond": "Panel/Rewards/Diamond/Amount",
        "claimTxt": "Panel/OkButton/Label", "iconOther": "Panel/Other/Icon",
        "coinObj": "Panel/Rewards/Coin", "diamondObj": "Panel/Rewards/Diamond", "otherObj": "Panel/Other",
        "nothankObj": "Panel/NoThanks", "nextButton": "Panel/OkButton",
        "noThanksButton": "Panel/NoThanks",
    }],
    "children": [{
        "name": "Panel",
        "components": [rect([900, 900])],
        "children": [
            {"name": "Body", "active": False},
            {"name": "CloseButton", "active": False},
            # Coins and diamonds side by side, the shown ones centred.
            {"name": "Rewards", "position": [0, 60],
             "components": [rect([700, 220]),
                            {"type": "HorizontalLayoutGroup", "spacing": 60,
                             "childAlignment": "MiddleCenter"}],
             "children": [group("Coin", "Items/Coin", (0, 0), "Amount"),
                          group("Diamond", "Items/Diamond", (0, 0), "Amount")]},
            {"name": "Other", "position": [0, 60], "active": False,
             "components": [rect([360, 360])],
             "children": [{"name": "Icon", "components": [rect([300, 300]),
                                                          {"type": "Image", "sprite": "Icons/Map"}]}]},
            # Wide enough for "GO TO CITY" as well as "CLAIM".
            {"name": "OkButton",
             "components": [{"type": "RectTransform", "sizeDelta": [540, 150]}],
             "children": [{"name": "Label",
                           "components": [{"type": "Text", "text": "CLAIM"}]}]},
            {"name": "NoThanks", "position": [0, -520], "active": False,
             "components": [rect([360, 90]), {"type": "Image", "color": [1, 1, 1, 0.01]},
                            {"type": "Button"}, {"type": "ButtonSound"}],
             "children": [label("No, thanks", 48, [360, 90], outline="#2d3550")]},
        ],
    }],
}


# The expanding gear strip: the gear turns half a turn and a dark strip slides out below it with
# three small switches (music, sound, vibration), each showing its slash while it is off. It
# opens downwards because it sits in a screen's top corner, beside the currency bar. The strip's
# long side is its width (it grows to 290 x 75), so the strip is turned a quarter turn to run
# down the screen. Three switches 70 apart from 40 below the gear's centre: the first clears the
# gear and the last ends inside the strip.
STEP, START = 70, 40


def strip_switch(name, sprite, index, kind):
    # The item's toggle is on while its setting is off, and its "off" image shows while the
    # toggle is off, that is while the setting is on. So the switch is drawn slashed, and the
    # "off" image is a clean cover over it: a player sees the plain note while music plays and
    # the slashed note while it is muted.
    def face(face_name, with_slash):
        kids = [icon(face_name + "Icon" if face_name else "Icon", sprite, 42)]
        if with_slash:
            kids.append(icon("Slash", "Icons/Slash", 52))
        return kids
    cover = {"name": "Off", "active": False,
             "components": [rect([64, 64]),
                            {"type": "Image", "shape": "Ellipse", "color": "#5ec8ff",
                             "gradient": True, "gradientColor": "#2f86e0",
                             "outlineColor": "#1d4f8a", "outlineWidth": 5}],
             "children": [icon("Icon", sprite, 42)]}
    return {"name": name,
            "components": [rect([64, 64]),
                           {"type": "Image", "shape": "Ellipse", "color": "#5ec8ff",
                            "gradient": True, "gradientColor": "#2f86e0",
                            "outlineColor": "#1d4f8a", "outlineWidth": 5},
                           {"type": "Toggle", "isOn": False, "offGraphic": name + "/Off"},
                           {"type": "ButtonSound"},
                           # paths from the strip's root
                           {"type": "SettingMenuItem", "rectTrans": name, "toggle": name,
                            "listImg": [name, name + "/Icon", name + "/Slash", name + "/Off",
                                        name + "/Off/Icon"],
                            "settingMenu": ".", "index": index, "settingItemType": kind}],
            "children": face("", True) + [cover]}


setting_strip = {
    "name": "SettingStrip",
    "components": [
        rect([140, 140]),
        {"type": "SettingMenu", "mainButton": "Gear", "menuItems": ["Music", "Sound", "Vibrate"],
         "bg": "Strip", "fakePos": [0, -START], "spacing": [0, STEP]},
    ],
    "children": [
        {"name": "Strip", "position": [0, 0], "rotation": -90,
         "components": [rect([0, 0], pivot=(0, 0.5)),
                        {"type": "Image", "shape": "RoundRect", "cornerRadius": 37,
                         "color": [0.18, 0.21, 0.31, 0.85], "outlineColor": "#1a1f2e",
                         "outlineWidth": 4}]},
        strip_switch("Music", "Icons/Note", 0, 0),
        strip_switch("Sound", "Icons/Speaker", 1, 1),
        strip_switch("Vibrate", "Icons/Phone", 2, 2),
        # The gear's shadow stays put while the gear turns (drawn on the gear it would swing
        # above it at the half turn).
        {"name": "GearShadow", "position": [0, -12],
         "components": [rect([140, 140]),
                        {"type": "Image", "shape": "Ellipse", "color": [0, 0, 0, 0.3]}]},
        {"name": "Gear",
         "components": [rect([140, 140]),
                        {"type": "Image", "shape": "Ellipse", "color": "#c58bff", "gradient": True,
                         "gradientColor": "#8447d8", "outlineColor": "#43207a", "outlineWidth": 8},
                        {"type": "Button"}, {"type": "ButtonSound"}],
         "children": [icon("Icon", "Icons/Gear", 86)]},
    ],
}

for path, data in (("ui/Common/SettingStrip.json", setting_strip),
                   ("ui/Common/RoundToggle.json", round_toggle),
                   ("ui/Popups/SettingPopup.json", settings),
                   ("ui/Popups/NoticePopup.json", notice)):
    (root / path).write_text(json.dumps(data, indent=1) + "\n")
