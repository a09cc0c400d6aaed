#!/usr/bin/env python3
"""Writes the reward screens' templates (the art helpers are the skin screens' own).

    python3 tools/rewards/make_rewards_ui.py

data/ui/Common/LotteryBox.json      one lottery box: the gift box, its question mark, the three
                                    prize displays and its two controls
data/ui/Popups/LotteryPopup.json    the box lottery: best prize, a 3 x 3 grid of boxes, the
                                    prize table and the close control ("NextButton")
data/ui/Popups/DailyRewardPopup.json  the seven-day track (day 7 large) and its claim controls
data/ui/Popups/SpinPopup.json       the lucky wheel: eight sectors, pointer, hub, spin controls,
                                    the prize panel
data/sprites/Rewards.json           the wheel, its hub and pointer
data/ui/Common/GiftBox.json         one box of the key chest
data/ui/MainUI/GiftBoxMenu.json     the key chest: best prize, 3 x 3 boxes, keys, more keys,
                                    continue, the new-prize panel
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


# ---------------------------------------------------------------- the daily reward

# The track as the popup pays it (PopDailyRewardManager): coins, diamonds, skin per day.
DAILY = [(100, 0, 0), (0, 0, 8), (0, 2, 0), (0, 0, 14), (1000, 0, 0), (0, 5, 0), (3000, 10, 16)]
DAY_TILE = (290, 310)


def day_tile(i):
    coins, diamonds, skin = DAILY[i]
    big = i == 6
    size = (920, 300) if big else DAY_TILE
    items = []
    if skin:
        items.append(node("Skin", [rt((180, 180)), image("SkinUIAvt/%d" % skin, preserveAspect=True,
                                                          raycastTarget=False)],
                          pos=(-250, 10) if big else (0, 24)))
    if coins:
        items.append(node("Coin", [rt((110, 110)), image("Items/Coin", preserveAspect=True, raycastTarget=False)],
                          pos=(0, 30) if big else (0, 20)))
        items.append(label("CoinTxt", "%d" % coins, 54, (220, 70), pos=(0, -50) if big else (0, -70),
                           outline="#00000080", lw=4))
    if diamonds:
        items.append(node("Diamond", [rt((110, 110)), image("Items/Diamond", preserveAspect=True,
                                                             raycastTarget=False)],
                          pos=(250, 30) if big else (0, 20)))
        items.append(label("DiamondTxt", "%d" % diamonds, 54, (220, 70), pos=(250, -50) if big else (0, -70),
                           outline="#00000080", lw=4))
    if skin and not big:
        items.append(label("SkinTxt", "NEW SKIN", 40, (260, 60), pos=(0, -100), outline="#00000080", lw=3))
    if big:
        items.append(label("SkinTxt", "+ NEW SKIN", 40, (260, 60), pos=(-250, -120), outline="#00000080", lw=3))
    top, bottom, edge = ("#ffd56b", "#f39a1e", "#9a5200") if big else ("#8fc9ff", "#3f7fd0", "#23457f")
    cols, x0, y0 = 3, -310, 400
    pos = (0, y0 - 2 * 350) if big else (x0 + (i % cols) * 310, y0 - (i // cols) * 350)
    return node("Day%d" % (i + 1), [rt(size)], [
        node("Glow", [rt((size[0] + 40, size[1] + 40)), image(color=[1, 0.92, 0.35, 0.9], shape="RoundRect",
                                                             cornerRadius=56, raycastTarget=False)],
             active=False),
        node("Tile", [STRETCH, image(color=top, shape="RoundRect", cornerRadius=40, gradient=True, gradientColor=bottom,
                                     outlineColor=edge, outlineWidth=6, raycastTarget=False)]),
        node("Ribbon", [rt((200, 64)), image(color="#ffffff", shape="RoundRect", cornerRadius=30, outlineColor=edge,
                                             outlineWidth=4, raycastTarget=False)],
             [label("Label", "DAY %d" % (i + 1), 40, (180, 56), color="#3a2a20")], pos=(0, size[1] / 2 - 12)),
    ] + items + [
        node("Got", [STRETCH], [
            node("Shade", [STRETCH, image(color=[0.1, 0.2, 0.1, 0.45], shape="RoundRect", cornerRadius=40,
                                          raycastTarget=False)]),
            node("Tick", [rt((150, 150)), image("Icons/Check", color="#7ee86a", preserveAspect=True,
                                               raycastTarget=False)])],
             active=False),
    ], pos=pos)


def daily_popup():
    days = [day_tile(i) for i in range(7)]
    menu = {"type": "PopDailyRewardManager", "openAnimation": "Pop", "panel": "Panel",
            "dayParent": "Panel/Days",
            "gotObj": ["Panel/Days/Day%d/Got" % (i + 1) for i in range(7)],
            "canGetObj": ["Panel/Days/Day%d/Glow" % (i + 1) for i in range(7)],
            "claimButton": "Panel/ClaimButton", "claimX2Button": "Panel/ClaimX2Button",
            "claimSkinButton": "Panel/ClaimSkinButton", "closeButton": "Panel/CloseButton"}
    return {
        "name": "DailyRewardPopup",
        "components": [STRETCH, {"type": "CanvasGroup"}, menu,
                       {"type": "ScreenAnalytics", "trackingType": "Screen", "screenID": "DailyRewardPopup"}],
        "children": [
            node("Dim", [STRETCH, image(color=[0.04, 0.06, 0.12, 0.8])]),
            node("Panel", [rt((1000, 1500)), panel_face()], [
                node("Title", [rt((640, 140)), button_face("#ff8a3d", "#e2541b", "#8a2e0a", 64)],
                     [label("Label", "DAILY REWARD", 76, (600, 120), outline="#8a2e0a", lw=6)], pos=(0, 740)),
                node("CloseButton", [rt((120, 120)), image("UI/IconClose", preserveAspect=True), {"type": "Button"},
                                     {"type": "ButtonSound"}, {"type": "AndroidBackButton"}, analytics("Close")],
                     pos=(430, 730), active=False),
                label("Caption", "Come back every day for a prize!", 46, (900, 70), pos=(0, 630), color="#6b3f17"),
                node("Days", [rt((960, 1100))], days, pos=(0, 20)),
                node("ClaimX2Button", [rt((520, 150)), button_face("#ffb648", "#f07f12", "#93470a", 56),
                                       {"type": "Button"}, {"type": "ButtonSound"}, analytics("X2Reward")], [
                    node("Video", [rt((80, 80)), image("Icons/Video", preserveAspect=True, raycastTarget=False)],
                         pos=(-170, 4)),
                    label("Label", "CLAIM x2", 70, (320, 110), pos=(40, 4), outline="#93470a", lw=5)],
                     pos=(0, -570), active=False),
                node("ClaimButton", [rt((360, 90)), image(color=[1, 1, 1, 0]), {"type": "Button"},
                                     {"type": "ButtonSound"}],
                     [label("Label", "Claim", 54, (340, 80), color="#8a6a4a")], pos=(0, -680), active=False),
                node("ClaimSkinButton", [rt((520, 150)), button_face("#7ed957", "#3fae2a", "#23661a", 56),
                                         {"type": "Button"}, {"type": "ButtonSound"}],
                     [label("Label", "CLAIM", 76, (420, 110), pos=(0, 4), outline="#23661a", lw=5)],
                     pos=(0, -600), active=False),
            ], pos=(0, -30)),
        ]}


# ---------------------------------------------------------------- the lucky wheel

import math  # noqa: E402

# Sector centres and prizes as SpinManager holds them; sector i spans [45 i, 45 i + 45) degrees
# anticlockwise from the pointer at the top.
SPIN_ANGLES = [22, 68, 112, 158, 202, 258, 292, 338]
SPIN_COLOURS = ["#ff6b6b", "#ffd23f", "#4dabf7", "#8e5cf7", "#51cf66", "#ff922b", "#f06595", "#22b8cf"]
WHEEL_R = 0.92


def polar(deg, r):
    """A point at `deg` anticlockwise from the top, `r` from the centre."""
    t = math.radians(deg)
    return [round(-math.sin(t) * r, 4), round(math.cos(t) * r, 4)]


def wheel_sprites():
    s = {}
    layers = [{"shape": "circle", "center": [0, 0], "radius": 1.0, "fill": "#8a4b1c", "gradient": "#5a2e0c"},
              {"shape": "circle", "center": [0, 0], "radius": 0.95, "fill": "#ffe27a"}]
    for i, colour in enumerate(SPIN_COLOURS):
        pts = [[0, 0]] + [polar(45 * i + k * 45 / 8, WHEEL_R) for k in range(9)]
        layers.append({"shape": "polygon", "points": pts, "fill": colour, "outline": "#ffffff", "outlineWidth": 0.012})
    for k in range(16):
        layers.append({"shape": "circle", "center": polar(k * 22.5, 0.965), "radius": 0.03,
                       "fill": "#fff9d6" if k % 2 else "#ffb300", "outline": "#8a4b1c", "outlineWidth": 0.008})
    s["Spin/Wheel"] = {"size": [2, 2], "pixelsPerUnit": 256, "layers": layers}
    s["Spin/Hub"] = {"size": [1, 1], "pixelsPerUnit": 128, "layers": [
        {"shape": "circle", "center": [0, 0], "radius": 0.48, "fill": "#ffd23f", "gradient": "#f08c00",
         "outline": "#8a4b1c", "outlineWidth": 0.05},
        {"shape": "star", "center": [0, 0], "size": [0.56, 0.56], "count": 5, "innerRadius": 0.45,
         "fill": "#fff6c8"}]}
    s["Spin/Pointer"] = {"size": [1, 1.3], "pixelsPerUnit": 128, "layers": [
        {"shape": "polygon", "points": [[-0.34, 0.45], [0.34, 0.45], [0, -0.6]], "fill": "#ff3b3b",
         "gradient": "#b01212", "outline": "#5a0a0a", "outlineWidth": 0.05},
        {"shape": "circle", "center": [0, 0.42], "radius": 0.22, "fill": "#ffe27a", "outline": "#8a4b1c",
         "outlineWidth": 0.05}]}
    return s


def spin_label(i):
    """A sector's label, in the middle of its sector and turned to read from the hub."""
    angle = 45 * i + 22.5
    at = "Panel/Wheel/Circle/Item%d/" % i
    n = node("Item%d" % i, [rt((150, 190)), {"type": "ItemSpin", "iconItem": at + "Icon", "amount": at + "Amount"}], [
        node("Icon", [rt((90, 90)), image("Items/Coin", preserveAspect=True, raycastTarget=False)], pos=(0, 40)),
        node("Amount", [rt((150, 60)), text("+0", 44, outline="#00000090", lw=4)], pos=(0, -30)),
    ], pos=tuple(v * 450 for v in polar(angle, 0.64)))
    n["rotation"] = angle
    return n


def spin_popup():
    menu = {"type": "SpinManager", "openAnimation": "Pop", "panel": "Panel",
            "Circle": "Panel/Wheel/Circle", "che": "Panel/Wheel/Che", "lisBtn": "Panel/Buttons",
            "btnSpin": "Panel/Buttons/SpinButton", "btnSpinAds": "Panel/Buttons/SpinAdsButton",
            "txtNumberSpin": "Panel/Buttons/Status",
            "listItemSpin": ["Panel/Wheel/Circle/Item%d" % i for i in range(8)],
            "RewardPanel": "Panel/RewardPanel", "imgReward": "Panel/RewardPanel/Icon",
            "txtReward": "Panel/RewardPanel/Amount", "x2Btn": "Panel/RewardPanel/X2Button",
            "nothanksBtn": "Panel/RewardPanel/NoThanksButton", "getSkinBtn": "Panel/RewardPanel/GetSkinButton",
            "closeButton": "Panel/CloseButton"}
    wheel = node("Wheel", [rt((1000, 1000))], [
        node("Glow", [rt((1060, 1060)), image(color=[1, 0.9, 0.4, 0.35], shape="Ellipse", raycastTarget=False)]),
        node("Circle", [rt((900, 900)), image("Spin/Wheel", preserveAspect=True, raycastTarget=False)],
             [spin_label(i) for i in range(8)]),
        node("Hub", [rt((200, 200)), image("Spin/Hub", preserveAspect=True, raycastTarget=False)]),
        node("Che", [rt((230, 230)), image("Icons/Rays", color=[1, 1, 0.7, 0.8], preserveAspect=True,
                                           raycastTarget=False), spin_animator(1.2)], pos=(0, 470), active=False),
        node("Pointer", [rt((130, 170)), image("Spin/Pointer", preserveAspect=True, raycastTarget=False)],
             pos=(0, 450)),
    ], pos=(0, 110))
    buttons = node("Buttons", [rt((900, 320))], [
        node("SpinButton", [rt((480, 150)), button_face("#7ed957", "#3fae2a", "#23661a", 56), {"type": "Button"},
                            {"type": "ButtonSound"}],
             [label("Label", "SPIN FREE", 72, (440, 110), pos=(0, 4), outline="#23661a", lw=5)], pos=(0, 40)),
        node("SpinAdsButton", [rt((480, 150)), button_face("#ffb648", "#f07f12", "#93470a", 56), {"type": "Button"},
                               {"type": "ButtonSound"}], [
            node("Video", [rt((80, 80)), image("Icons/Video", preserveAspect=True, raycastTarget=False)],
                 pos=(-160, 4)),
            label("Label", "SPIN", 72, (280, 110), pos=(40, 4), outline="#93470a", lw=5)], pos=(0, 40),
             active=False),
        label("Status", "Ready", 54, (600, 70), pos=(0, -90), color="#6b3f17"),
    ], pos=(0, -560))
    reward = node("RewardPanel", [STRETCH], [
        node("Shade", [STRETCH, image(color=[0.04, 0.06, 0.12, 0.82], shape="RoundRect", cornerRadius=70)]),
        node("Rays", [rt((900, 900)), image("Icons/Rays", color=[1, 1, 0.8, 0.5], preserveAspect=True,
                                            raycastTarget=False), spin_animator(12)], pos=(0, 150), scale=(0.8, 0.8)),
        label("Title", "YOU WON!", 90, (700, 120), pos=(0, 500), outline="#8a2e0a", lw=6),
        node("Icon", [rt((260, 260)), image("Items/Coin", preserveAspect=True, raycastTarget=False)], pos=(0, 170)),
        node("Amount", [rt((500, 130)), text("+0", 110, outline="#00000090", lw=6)], pos=(0, -30)),
        node("X2Button", [rt((520, 150)), button_face("#ffb648", "#f07f12", "#93470a", 56), {"type": "Button"},
                          {"type": "ButtonSound"}, analytics("X2Reward")], [
            node("Video", [rt((80, 80)), image("Icons/Video", preserveAspect=True, raycastTarget=False)],
                 pos=(-170, 4)),
            label("Label", "CLAIM x2", 70, (320, 110), pos=(40, 4), outline="#93470a", lw=5)], pos=(0, -260)),
        node("NoThanksButton", [rt((420, 100)), image(color=[1, 1, 1, 0]), {"type": "Button"}, {"type": "ButtonSound"}],
             [label("Label", "Claim", 56, (400, 90), color="#ffffff", outline="#00000080", lw=3)], pos=(0, -400),
             active=False),
        node("GetSkinButton", [rt((10, 10))], active=False),
    ], active=False)
    return {
        "name": "SpinPopup",
        "components": [STRETCH, {"type": "CanvasGroup"}, menu,
                       {"type": "ScreenAnalytics", "trackingType": "Screen", "screenID": "SpinPopup"}],
        "children": [
            node("Dim", [STRETCH, image(color=[0.04, 0.06, 0.12, 0.8])]),
            node("Panel", [rt((1000, 1500)), panel_face()], [
                node("Title", [rt((620, 140)), button_face("#ff8a3d", "#e2541b", "#8a2e0a", 64)],
                     [label("Label", "LUCKY SPIN", 80, (580, 120), outline="#8a2e0a", lw=6)], pos=(0, 740)),
                node("CloseButton", [rt((120, 120)), image("UI/IconClose", preserveAspect=True), {"type": "Button"},
                                     {"type": "ButtonSound"}, {"type": "AndroidBackButton"}, analytics("Close")],
                     pos=(430, 730)),
                wheel, buttons, reward,
            ], pos=(0, -30)),
        ]}


# ---------------------------------------------------------------- the key chest

CHEST_BOX = (290, 270)


def gift_box():
    return {
        "name": "GiftBox",
        "components": [rt(CHEST_BOX), image(color=[1, 1, 1, 0]), {"type": "Button", "pressedScale": 0.94},
                       {"type": "ButtonSound"},
                       {"type": "GiftBox", "button": ".", "boxAnim": "Box", "rewardObj": "Reward",
                        "bestRewardObj": "BestReward", "rewardEffect": "Effect"}],
        "children": [
            node("Tile", [STRETCH, image(color="#ffe3a8", shape="RoundRect", cornerRadius=40, gradient=True,
                                         gradientColor="#f5b95c", outlineColor="#9a5a1c", outlineWidth=6,
                                         raycastTarget=False)]),
            node("Effect", [rt((300, 300)), image("Icons/Rays", color=[1, 0.95, 0.5, 0.7], preserveAspect=True,
                                                  raycastTarget=False), spin_animator(6)], active=False),
            node("Box", [rt((240, 200)),
                         {"type": "SkeletonAnimation", "skeletonDataAsset": "skeletons/Chest",
                          "animationName": "idle", "loop": True},
                         {"type": "SkeletonGraphic", "pixelsPerUnit": 62}], pos=(0, -95)),
            node("Reward", [rt((240, 200))], [
                node("Amount", [rt((220, 70)), text("+0", 54, outline="#00000090", lw=4)], pos=(0, -60)),
                node("Coin", [rt((110, 110)), image("Items/Coin", preserveAspect=True, raycastTarget=False)],
                     pos=(0, 25))], active=False),
            node("BestReward", [rt((240, 240))], [
                node("Picture", [rt((210, 210)), image("SkinUIAvt/3", preserveAspect=True, raycastTarget=False)])],
                 active=False),
        ]}


def chest_menu():
    boxes = [{"template": "ui/Common/GiftBox", "name": "Box%d" % i} for i in range(9)]
    grid_w, grid_h = 3 * CHEST_BOX[0] + 2 * 18, 3 * CHEST_BOX[1] + 2 * 18
    key_slot = lambda i: node("Slot%d" % i, [rt((120, 120))], [
        node("Hole", [rt((110, 110)), image(color=[0.3, 0.2, 0.1, 0.25], shape="Ellipse", raycastTarget=False)]),
        node("Key", [rt((110, 110)), image("Items/Key", preserveAspect=True, raycastTarget=False)])],
        pos=(-150 + 150 * i, 0))
    menu = {"type": "GiftBoxPanel", "openAnimation": "None", "popup": "Panel",
            "key": "Panel/Keys", "keyActives": ["Panel/Keys/Slot%d/Key" % i for i in range(3)],
            "keyPos": ["Panel/Keys/Slot%d" % i for i in range(3)],
            "giftBoxs": ["Panel/Grid/Box%d" % i for i in range(9)],
            "addMore": "Panel/AddMore", "addMoreBtn": "Panel/AddMore/AddMoreButton",
            "continueBtn": "Panel/ContinueButton", "closeBtn": "Panel/CloseButton",
            "bestAvt": "Panel/BestPrize/Avatar", "rewardPanel": "RewardPanel",
            "claimNewSkinBtn": "RewardPanel/ClaimNewSkinButton",
            "skinPreview": "RewardPanel/Skin", "skinPreviewAnim": "RewardPanel/Skin/Hero",
            "carPreview": "RewardPanel/Car", "carPreviewAnim": "RewardPanel/Car/Car"}
    reward = node("RewardPanel", [STRETCH], [
        node("Dim", [STRETCH, image(color=[0.04, 0.06, 0.12, 0.85])]),
        node("Rays", [rt((1000, 1000)), image("Icons/Rays", color=[1, 1, 0.8, 0.5], preserveAspect=True,
                                              raycastTarget=False), spin_animator(12)], pos=(0, 150)),
        label("Title", "NEW PRIZE!", 100, (800, 130), pos=(0, 620), outline="#8a2e0a", lw=6),
        node("Skin", [rt((500, 560))], [
            node("Hero", [rt((460, 520)), {"type": "SkeletonAnimation", "skeletonDataAsset": "skeletons/Hero",
                                           "animationName": "Mode_Escape/win"},
                          {"type": "SkeletonGraphic", "pixelsPerUnit": 70}], pos=(0, -240))], pos=(0, 150)),
        node("Car", [rt((500, 500))], [
            node("Car", [rt((460, 460)), {"type": "SkeletonAnimation", "skeletonDataAsset": "skeletons/Car",
                                          "animationName": "idle", "initialSkinName": "1"},
                         {"type": "SkeletonGraphic", "pixelsPerUnit": 170}])], pos=(0, 150), active=False),
        node("ClaimNewSkinButton", [rt((520, 150)), button_face("#7ed957", "#3fae2a", "#23661a", 56),
                                    {"type": "Button"}, {"type": "ButtonSound"}],
             [label("Label", "GREAT!", 76, (420, 110), pos=(0, 4), outline="#23661a", lw=5)], pos=(0, -420)),
    ], active=False)
    return {
        "name": "GiftBoxMenu",
        "components": [STRETCH, {"type": "CanvasGroup"}, menu,
                       {"type": "ScreenAnalytics", "trackingType": "Screen", "screenID": "GiftBox"}],
        "children": [
            node("Dim", [STRETCH, image(color=[0.04, 0.06, 0.12, 0.8])]),
            node("Panel", [rt((1000, 1500)), panel_face()], [
                node("Title", [rt((620, 140)), button_face("#ff8a3d", "#e2541b", "#8a2e0a", 64)],
                     [label("Label", "KEY CHEST", 80, (580, 120), outline="#8a2e0a", lw=6)], pos=(0, 740)),
                node("CloseButton", [rt((120, 120)), image("UI/IconClose", preserveAspect=True), {"type": "Button"},
                                     {"type": "ButtonSound"}, {"type": "AndroidBackButton"}, analytics("Close")],
                     pos=(430, 730)),
                node("BestPrize", [rt((560, 220))], [
                    node("Badge", [rt((200, 200)), image(color="#fff3c4", shape="Ellipse", gradient=True,
                                                         gradientColor="#ffc83d", outlineColor="#b07800",
                                                         outlineWidth=8)], pos=(-110, 0)),
                    node("Avatar", [rt((180, 180)), image("SkinUIAvt/3", preserveAspect=True, raycastTarget=False)],
                         pos=(-110, 4)),
                    label("Caption", "BEST PRIZE", 54, (300, 70), pos=(150, 20), color="#b0410e")],
                     pos=(0, 540)),
                node("Grid", [rt((grid_w, grid_h)),
                              {"type": "GridLayoutGroup", "cellSize": list(CHEST_BOX), "spacing": [18, 18],
                               "constraint": "FixedColumnCount", "constraintCount": 3,
                               "childAlignment": "UpperCenter"}], boxes, pos=(0, 0)),
                node("Keys", [rt((500, 140))], [key_slot(i) for i in range(3)], pos=(0, -520)),
                node("AddMore", [rt((900, 300))], [
                    node("AddMoreButton", [rt((560, 150)), button_face("#ffb648", "#f07f12", "#93470a", 56),
                                           {"type": "Button"}, {"type": "ButtonSound"}, analytics("GetMore")], [
                        node("Video", [rt((80, 80)), image("Icons/Video", preserveAspect=True, raycastTarget=False)],
                             pos=(-200, 4)),
                        node("Key", [rt((80, 80)), image("Items/Key", preserveAspect=True, raycastTarget=False)],
                             pos=(-110, 4)),
                        label("Label", "+3 KEYS", 70, (300, 110), pos=(70, 4), outline="#93470a", lw=5)],
                         pos=(0, 40)),
                    node("NoThanksButton", [rt((420, 90)), image(color=[1, 1, 1, 0]), {"type": "Button"},
                                            {"type": "ButtonSound"}],
                         [label("Label", "No, thanks", 52, (400, 80), color="#8a6a4a")], pos=(0, -90))],
                     pos=(0, -560), active=False),
                node("ContinueButton", [rt((480, 150)), button_face("#6fc2ff", "#2f86d6", "#1c4f85", 56),
                                        {"type": "Button"}, {"type": "ButtonSound"}],
                     [label("Label", "CONTINUE", 66, (420, 110), outline="#1c4f85", lw=5)], pos=(0, -560),
                     active=False),
            ], pos=(0, -30)),
            reward,
        ]}


def main():
    write("ui/Common/LotteryBox.json", lottery_box())
    write("ui/Popups/LotteryPopup.json", lottery_popup())
    write("ui/Popups/DailyRewardPopup.json", daily_popup())
    write("ui/Popups/SpinPopup.json", spin_popup())
    write("ui/Common/GiftBox.json", gift_box())
    write("ui/MainUI/GiftBoxMenu.json", chest_menu())
    write("sprites/Rewards.json", {"sprites": wheel_sprites()})


if __name__ == "__main__":
    main()
