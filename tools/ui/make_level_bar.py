#!/usr/bin/env python3
"""Writes the pull-the-pin level bar, data/ui/Common/LevelBar.json (the scene object carrying
GameMenu in data/scenes/3_PullThePin.json).

A dark strip near the bottom, above the banner: "LEVEL n" of the pull-the-pin counter and three
round buttons (replay, pause, skip). It marks itself as a developer's bar with a yellow frame
like the home's test panel: it shows only in test mode or a level played from the command line.
Edit this script and run it again rather than editing the JSON by hand.
"""
import json
import pathlib

from uiparts import rect

root = pathlib.Path(__file__).resolve().parents[2] / "data"


def round_button(name, x, colour, shade, outline, icon_children):
    return {"name": name, "position": [x, 0],
            "components": [rect([84, 84]),
                           {"type": "Image", "shape": "Ellipse", "color": colour, "gradient": True,
                            "gradientColor": shade, "outlineColor": outline, "outlineWidth": 6},
                           {"type": "Button"}, {"type": "ButtonSound"}],
            "children": icon_children}


def icon(sprite):
    return [{"name": "Icon", "components": [rect([54, 54]), {"type": "Image", "sprite": sprite}]}]


def pause_icon():
    return [{"name": "Left", "position": [-11, 0],
             "components": [rect([14, 44]), {"type": "Image", "shape": "RoundRect",
                                             "cornerRadius": 6, "color": "#ffffff"}]},
            {"name": "Right", "position": [11, 0],
             "components": [rect([14, 44]), {"type": "Image", "shape": "RoundRect",
                                             "cornerRadius": 6, "color": "#ffffff"}]}]


bar = {
    "name": "LevelBar",
    "components": [
        {"type": "Canvas", "sortingOrder": 5},
        {"type": "GameMenu", "levelTxt": "Bar/Level", "replayButton": "Bar/Replay",
         "pauseButton": "Bar/Pause", "skipLevelButton": "Bar/Skip", "bar": "Bar"},
    ],
    "children": [{
        # Just above the ad banner (160 high) and below the mode's hints, which sit from 270 up.
        "name": "Bar", "position": [0, 166],
        "components": [rect([660, 100], anchor=(0.5, 0), pivot=(0.5, 0)),
                       {"type": "Image", "shape": "RoundRect", "cornerRadius": 40,
                        "color": [0.12, 0.14, 0.2, 0.88], "outlineColor": "#ffd23f",
                        "outlineWidth": 6}],
        "children": [
            {"name": "Level", "position": [-170, 0],
             "components": [rect([260, 80]),
                            {"type": "Text", "text": "LEVEL 1", "fontSize": 48, "bold": True,
                             "wrap": False, "bestFit": True, "color": "#ffd23f",
                             "outlineColor": "#1a1f2e", "outlineWidth": 4}]},
            round_button("Replay", 40, "#7ed957", "#3fae2a", "#23661a", icon("Icons/Replay")),
            round_button("Pause", 145, "#5ec8ff", "#2f86e0", "#1d4f8a", pause_icon()),
            round_button("Skip", 250, "#ffb545", "#f47a22", "#8a4b1c", icon("Icons/Skip")),
        ],
    }],
}

(root / "ui/Common/LevelBar.json").write_text(json.dumps(bar, indent=1) + "\n")
