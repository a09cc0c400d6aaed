#!/usr/bin/env python3
"""Writes the reward screens' templates (the art helpers are the skin screens' own).

    python3 tools/rewards/make_rewards_ui.py

data/ui/Common/LotteryBox.json      one lottery box: the gift box, its question mark, the three
                                    prize displays and its two controls
data/ui/Popups/LotteryPopup.json    the box lottery: best prize, a 3 x 3 grid of boxes, the
                                    prize table and the close control ("NextButton")
"""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "skins"))

from make_skin_ui import (STRETCH, analytics, button_face, image, label, node, rt,  # noqa: E402
                          spin_animator, text, write)

# ---------------------------------------------------------------- the lottery

BOX = (290, 300)
GAP = 18
LOTTERY_BOXES = 9
# The skins the best prize is drawn from (one picture each).
LOTTERY_SKINS = [4, 6, 10, 13, 19, 21]
# The prize table: entry 0 is the fallback coins, entry 2 the skin row (its amount is the skin).
LOTTERY_PRIZES = [
    {"rate": 0.55, "typeItemLottery": "COIN", "valueReward": [50, 100, 150, 200]},
    {"rate": 0.33, "typeItemLottery": "TAPE", "valueReward": [1, 2, 3]},
    {"rate": 0.12, "typeItemLottery": "SKIN", "valueReward": [0]},
]


def panel_face():
    return image(color="#fff8ea", shape="RoundRect", cornerRadius=70, gradient=True, gradientColor="#ffe6c0",
                 outlineColor="#8a4b1c", outlineWidth=12, shadowColor=[0, 0, 0, 0.4], shadowOffset=[0, -22])


def pill(name, colour, dark, outline, caption, icon, button_id, pos):
    children = []
    if icon:
        children.append(node("Icon", [rt((54, 54)), image(icon, preserveAspect=True, raycastTarget=False)],
                             pos=(-78, 2)))
    children.append(label("Label", caption, 44, (150 if icon else 200, 64), pos=(26 if icon else 0, 2),
                          outline=outline, lw=4))
    return node(name, [rt((236, 84)), button_face(colour, dark, outline, 40), {"type": "Button"},
                       {"type": "ButtonSound"}, analytics(button_id)], children, pos=pos)


def lottery_box():
    prize = lambda name, icon, pos: node(name, [rt((240, 120))], [
        node("Icon", [rt((96, 96)), image(icon, preserveAspect=True, raycastTarget=False)], pos=(-56, 0)),
        node("Value", [rt((140, 90)), text("+0", 56, outline="#00000090", lw=4)], pos=(50, 0))],
        pos=pos, active=False)
    return {
        "name": "LotteryBox",
        "components": [rt(BOX),
                       {"type": "LotterySlotController", "openNormalButton": "OpenFreeButton",
                        "openWithAdsButton": "OpenAdsButton", "boxAnim": "Box",
                        "characterSkeleton": "RewardSkin/Avatar", "rewardCoin": "RewardCoin",
                        "rewardCoinValueText": "RewardCoin/Value", "rewardTape": "RewardTape",
                        "rewardTapeValueText": "RewardTape/Value", "rewardSkin": "RewardSkin",
                        "textQuestionMark": "Question"}],
        "children": [
            node("Tile", [STRETCH, image(color="#7fb8f0", shape="RoundRect", cornerRadius=40, gradient=True,
                                         gradientColor="#3f73c4", outlineColor="#23457f", outlineWidth=6,
                                         raycastTarget=False)]),
            node("Box", [rt((260, 240)),
                         {"type": "SkeletonAnimation", "skeletonDataAsset": "skeletons/LotteryBox",
                          "animationName": "idle", "loop": True},
                         {"type": "SkeletonGraphic", "pixelsPerUnit": 60}], pos=(0, -50)),
            node("Question", [rt((110, 100)), text("?", 84, outline="#2e1466", lw=6)], pos=(0, 2)),
            prize("RewardCoin", "Items/Coin", (0, 40)),
            prize("RewardTape", "Items/Diamond", (0, 40)),
            node("RewardSkin", [rt((200, 200))], [
                node("Glow", [rt((220, 220)), image(color=[1, 0.95, 0.6, 0.55], shape="Ellipse", raycastTarget=False)]),
                node("Avatar", [rt((190, 190)), image("SkinUIAvt/1", preserveAspect=True, raycastTarget=False)])],
                pos=(0, 40), active=False),
            pill("OpenFreeButton", "#7ed957", "#3fae2a", "#23661a", "FREE", None, "OpenLotteryFree", (0, -104)),
            pill("OpenAdsButton", "#ffb648", "#f07f12", "#93470a", "OPEN", "Icons/Video", "OpenLotteryAds",
                 (0, -104)),
        ]}


def lottery_popup():
    cols = 3
    grid_w = cols * BOX[0] + (cols - 1) * GAP
    grid_h = 3 * BOX[1] + 2 * GAP
    boxes = [{"template": "ui/Common/LotteryBox", "name": "Box%d" % i} for i in range(LOTTERY_BOXES)]
    best = node("BestPrize", [rt((560, 300))], [
        node("Rays", [rt((620, 620)), image("Icons/Rays", color=[1, 0.9, 0.5, 0.55], preserveAspect=True,
                                            raycastTarget=False), spin_animator(12)], pos=(-110, 0),
             scale=(0.55, 0.55)),
        node("Badge", [rt((240, 240)), image(color="#fff3c4", shape="Ellipse", gradient=True, gradientColor="#ffc83d",
                                             outlineColor="#b07800", outlineWidth=8)], pos=(-110, 0)),
        node("Avatar", [rt((220, 220)), image("SkinUIAvt/4", preserveAspect=True, raycastTarget=False)],
             pos=(-110, 6)),
        label("Caption", "BEST PRIZE", 54, (300, 70), pos=(150, 40), color="#b0410e"),
        label("Hint", "a new skin!", 44, (300, 60), pos=(150, -24), color="#6b3f17"),
    ], pos=(0, 500))
    menu = {"type": "LotteryPopup", "openAnimation": "None", "panel": "Panel",
            "closeButton": "Panel/NextButton", "bestPrizeImageDisplayCharacter": "Panel/BestPrize/Avatar",
            "skinList": LOTTERY_SKINS, "sprites": ["SkinUIAvt/%d" % i for i in LOTTERY_SKINS],
            "listItemLotteryConfigs": LOTTERY_PRIZES,
            "listLottery": ["Panel/Grid/Box%d" % i for i in range(LOTTERY_BOXES)]}
    return {
        "name": "LotteryPopup",
        "components": [STRETCH, {"type": "CanvasGroup"}, menu,
                       {"type": "ScreenAnalytics", "trackingType": "Screen", "screenID": "LotteryPopup"}],
        "children": [
            node("Dim", [STRETCH, image(color=[0.04, 0.06, 0.12, 0.8])]),
            node("Panel", [rt((1000, 1500)), panel_face()], [
                node("Title", [rt((620, 140)), button_face("#ff8a3d", "#e2541b", "#8a2e0a", 64)],
                     [label("Label", "LUCKY BOXES", 80, (580, 120), outline="#8a2e0a", lw=6)], pos=(0, 740)),
                best,
                node("Grid", [rt((grid_w, grid_h)),
                              {"type": "GridLayoutGroup", "cellSize": list(BOX), "spacing": [GAP, GAP],
                               "constraint": "FixedColumnCount", "constraintCount": cols,
                               "childAlignment": "UpperCenter"}], boxes, pos=(0, -100)),
                node("NextButton", [rt((460, 130)), button_face("#6fc2ff", "#2f86d6", "#1c4f85", 56),
                                    {"type": "Button"}, {"type": "ButtonSound"}, {"type": "AndroidBackButton"},
                                    analytics("Close")],
                     [label("Label", "CONTINUE", 64, (420, 100), outline="#1c4f85", lw=5)], pos=(0, -640),
                     active=False),
            ], pos=(0, -30)),
        ]}


def main():
    write("ui/Common/LotteryBox.json", lottery_box())
    write("ui/Popups/LotteryPopup.json", lottery_popup())


if __name__ == "__main__":
    main()
