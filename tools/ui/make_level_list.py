#!/usr/bin/env python3
"""Writes data/ui/Popups/SelectLevelPopup.json: the level list's 85 buttons over 5 pages.

Each button is the part template ui/Common/LevelButton with its level number; each page is a
grid. Edit this script and run it again rather than editing the JSON by hand.
"""
import json
import pathlib

from uiparts import button_analytics, rect, screen_analytics

LEVELS, PAGES = 85, 5
PER_PAGE = LEVELS // PAGES
VIEW = [800, 1000]

root = pathlib.Path(__file__).resolve().parents[2] / "data"




def page(n):
    first = n * PER_PAGE + 1
    return {
        "name": "Page %d" % (n + 1),
        "components": [
            rect(VIEW),
            {"type": "GridLayoutGroup", "cellSize": [170, 170], "spacing": [26, 26],
             "constraint": "FixedColumnCount", "constraintCount": 4,
             "childAlignment": "UpperCenter",
             "padding": {"left": 0, "right": 0, "top": 40, "bottom": 0}},
        ],
        "children": [
            {"template": "ui/Common/LevelButton", "name": "Level %d" % level,
             "components": [{"type": "ItemSelectLevelController", "level": level}]}
            for level in range(first, first + PER_PAGE)
        ],
    }


def dot(n):
    return {
        "name": "Dot %d" % (n + 1),
        "position": [(n - (PAGES - 1) / 2) * 56, 0],
        "components": [rect([34, 34]),
                       {"type": "Image", "shape": "Ellipse", "color": "#e0c9a6",
                        "outlineColor": "#8a4b1c", "outlineWidth": 4}],
        "children": [{
            "name": "On", "active": False,
            "components": [rect([26, 26]),
                           {"type": "Image", "shape": "Ellipse", "color": "#ffb545",
                            "gradient": True, "gradientColor": "#f47a22"}],
        }],
    }


popup = {
    "template": "ui/Common/PopupBody",
    "name": "SelectLevelPopup",
    "components": [{
        "type": "SelectLevelPopup",
        "panel": "Panel",
        "openAnimation": "Pop",
        "scrollView": "Panel/Scroll",
        "content": "Panel/Scroll/Content",
        "fakeContent": "Panel/FakeContent",
        "closeButton": "Panel/CloseButton",
        "pageDots": ["Panel/Dots/Dot %d" % (n + 1) for n in range(PAGES)],
        "pageCount": PAGES,
        "levelCount": LEVELS,
    }, screen_analytics("SelectLevel")],
    "children": [{
        "name": "Panel",
        "components": [rect([900, 1380])],
        "children": [
            {"name": "Title", "children": [
                {"name": "Label", "components": [{"type": "Text", "text": "LEVELS"}]}]},
            {"name": "Body", "active": False},
            {"name": "OkButton", "active": False},
            {"name": "CloseButton", "components": [{"type": "AndroidBackButton"},
                                                   button_analytics("SelectLevel", "Close")]},
            {
                "name": "Scroll",
                "position": [0, -10],
                "components": [
                    rect(VIEW),
                    {"type": "Image", "color": [1, 1, 1, 0.01]},
                    {"type": "Mask", "showMaskGraphic": False},
                    {"type": "ScrollRect", "content": "Panel/Scroll/Content",
                     "horizontal": True, "vertical": False, "paging": True},
                ],
                "children": [{
                    "name": "Content",
                    "components": [
                        rect([0, VIEW[1]], anchor=(0, 0.5), pivot=(0, 0.5)),
                        {"type": "HorizontalLayoutGroup", "fitContent": True},
                    ],
                    "children": [page(n) for n in range(PAGES)],
                }],
            },
            {"name": "FakeContent", "active": False, "components": [rect(VIEW)]},
            {"name": "Dots", "position": [0, -600],
             "components": [rect([400, 40])],
             "children": [dot(n) for n in range(PAGES)]},
        ],
    }],
}

button = {
    "name": "LevelButton",
    "components": [
        rect([170, 170]),
        # Nearly clear: the button's hit area; the frame below is what shows.
        {"type": "Image", "color": [1, 1, 1, 0.01]},
        {"type": "Button"},
        {"type": "ButtonSound"},
        {"type": "ItemSelectLevelController", "level": 1,
         "levelText": "Number", "frameAvatarImage": "Frame", "bgCurr": "Glow",
         "iconLock": "Lock", "playBtn": ".",
         "frameGraySprite": "UI/LevelFrameGray", "frameBlueSprite": "UI/LevelFrameBlue",
         "frameGreenSprite": "UI/LevelFrameGreen"},
        button_analytics("SelectLevel", "SelectLevel"),
    ],
    "children": [
        # The current level's halo, behind its frame.
        {"name": "Glow", "active": False,
         "components": [rect([206, 206]),
                        {"type": "Image", "shape": "RoundRect", "cornerRadius": 60,
                         "color": [1, 0.95, 0.4, 0.85]}]},
        {"name": "Frame",
         "components": [rect([170, 170]), {"type": "Image", "sprite": "UI/LevelFrameBlue"}]},
        {"name": "Number",
         "components": [rect([150, 120]),
                        {"type": "Text", "text": "1", "fontSize": 72, "bold": True,
                         "wrap": False, "bestFit": True, "color": "#ffffff",
                         "outlineColor": "#2d3550", "outlineWidth": 5}]},
        {"name": "Lock", "active": False,
         "components": [rect([96, 96]), {"type": "Image", "sprite": "Icons/Lock"}]},
    ],
}

(root / "ui/Common/LevelButton.json").write_text(json.dumps(button, indent=1) + "\n")
(root / "ui/Popups/SelectLevelPopup.json").write_text(json.dumps(popup, indent=1) + "\n")
