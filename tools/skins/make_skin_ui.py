#!/usr/bin/env python3
"""Writes the skin screens' art and templates.

    python3 tools/skins/make_skin_ui.py

data/sprites/Skins.json            card backgrounds (plain, picked; skin and car), the frame of
                                   the card on show, tabs, the name plate, the calendar icon,
                                   the sparkle of a new skin and the car cards "Icon_car/car_N"
data/ui/Common/SkinShopItem.json   one shop card (the part every card of the shop is made of)
data/ui/Popups/SkinPopup.json      the shop: preview, tabs, the skin page (advertisement, coin
                                   and daily categories) and the car page
data/ui/Popups/SkinRewardPopup.json   the skin-progress reward
data/ui/Common/SkinAdsButton.json     the skin-for-an-advertisement button of the menus

The card counts follow the shipped skinConfig (data/config/remote_defaults.json): one card per
id of skinCommonDefaults1/2/3 and one per car.
"""

import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))
DATA = os.path.join(HERE, "..", "..", "data")
INK = "#2d3550"
CARS = 10


def load(path):
    with open(os.path.join(DATA, path)) as f:
        return json.load(f)


def write(path, data, indent=1):
    full = os.path.join(DATA, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w") as f:
        json.dump(data, f, indent=indent)
        f.write("\n")


# ---------------------------------------------------------------- sprites

def rrect(cx, cy, w, h, r, fill, outline=None, lw=0.0, gradient=None, rot=0):
    s = {"shape": "roundrect", "center": [cx, cy], "size": [w, h], "radius": r, "fill": fill}
    if outline:
        s["outline"], s["outlineWidth"] = outline, lw
    if gradient:
        s["gradient"] = gradient
    if rot:
        s["rotation"] = rot
    return s


def circle(cx, cy, r, fill, outline=None, lw=0.0, gradient=None):
    s = {"shape": "circle", "center": [cx, cy], "radius": r, "fill": fill}
    if outline:
        s["outline"], s["outlineWidth"] = outline, lw
    if gradient:
        s["gradient"] = gradient
    return s


def card(top, bottom, outline, shine):
    """A rounded card, nine-sliced, with a soft shine across its top."""
    return {"size": [1, 1.24], "pixelsPerUnit": 128, "border": [0.2, 0.2, 0.2, 0.2],
            "layers": [rrect(0, 0, 0.96, 1.2, 0.16, top, outline, 0.05, bottom),
                       rrect(0, 0.42, 0.8, 0.22, 0.1, shine)]}


def sprites():
    s = {}
    s["SkinShop/Card"] = card("#eaf5ff", "#bcd6f2", "#4a6a9a", "#ffffff60")
    s["SkinShop/CardSelected"] = card("#fff6c8", "#ffcf4d", "#b07800", "#ffffff80")
    s["SkinShop/CarCard"] = card("#eef7ea", "#c3ddb6", "#4f7a45", "#ffffff60")
    s["SkinShop/CarCardSelected"] = card("#fff6c8", "#ffcf4d", "#b07800", "#ffffff80")
    # The frame of the card on show: a gold ring with small sparkles in two corners.
    s["SkinShop/Frame"] = {"size": [1, 1.24], "pixelsPerUnit": 128, "border": [0.22, 0.22, 0.22, 0.22],
                           "layers": [rrect(0, 0, 0.98, 1.22, 0.17, "#00000000", "#ffb300", 0.07),
                                      rrect(0, 0, 0.86, 1.1, 0.12, "#00000000", "#fff0a0", 0.02),
                                      {"shape": "star", "center": [0.38, 0.5], "size": [0.24, 0.24],
                                       "count": 4, "innerRadius": 0.3, "fill": "#fff7c0",
                                       "outline": "#ffb300", "outlineWidth": 0.02},
                                      {"shape": "star", "center": [-0.4, -0.52], "size": [0.16, 0.16],
                                       "count": 4, "innerRadius": 0.3, "fill": "#fff7c0",
                                       "outline": "#ffb300", "outlineWidth": 0.02}]}
    s["SkinShop/Tab"] = {"size": [1, 0.3], "pixelsPerUnit": 128, "border": [0.12, 0.12, 0.12, 0.12],
                         "layers": [rrect(0, 0, 0.98, 0.28, 0.1, "#b7a489", "#6e5a3e", 0.03, "#9c8768")]}
    s["SkinShop/TabSelected"] = {"size": [1, 0.3], "pixelsPerUnit": 128, "border": [0.12, 0.12, 0.12, 0.12],
                                 "layers": [rrect(0, 0, 0.98, 0.28, 0.1, "#ffd257", "#a0650e", 0.035, "#f59f1b"),
                                            rrect(0, 0.07, 0.86, 0.07, 0.035, "#ffffff70")]}
    s["SkinShop/NamePlate"] = {"size": [1, 0.22], "pixelsPerUnit": 128, "border": [0.11, 0.1, 0.11, 0.1],
                               "layers": [rrect(0, 0, 0.98, 0.2, 0.1, "#3b4a7a", "#1d2547", 0.025, "#28335e"),
                                          rrect(0, 0.045, 0.9, 0.05, 0.025, "#ffffff30")]}
    s["SkinShop/Floor"] = {"size": [1, 0.3], "pixelsPerUnit": 128,
                           "layers": [{"shape": "ellipse", "center": [0, 0], "size": [0.96, 0.26],
                                       "fill": "#1b2440"}]}
    s["Icons/Calendar"] = {"size": [1, 1], "pixelsPerUnit": 128, "layers": [
        rrect(0, -0.04, 0.8, 0.74, 0.1, "#ffffff", INK, 0.05),
        rrect(0, 0.25, 0.8, 0.2, 0.08, "#ff6b5a", INK, 0.05),
        rrect(-0.2, 0.36, 0.08, 0.2, 0.04, "#ffffff", INK, 0.035),
        rrect(0.2, 0.36, 0.08, 0.2, 0.04, "#ffffff", INK, 0.035),
        rrect(-0.2, -0.06, 0.14, 0.12, 0.03, "#6b7a99"),
        rrect(0.0, -0.06, 0.14, 0.12, 0.03, "#6b7a99"),
        rrect(0.2, -0.06, 0.14, 0.12, 0.03, "#f4a340"),
        rrect(-0.2, -0.24, 0.14, 0.12, 0.03, "#6b7a99"),
        rrect(0.0, -0.24, 0.14, 0.12, 0.03, "#6b7a99")]}
    # The burst behind a newly worn skin (the shop's effect animates its scale and alpha).
    burst = [{"shape": "star", "center": [0, 0], "size": [1.0, 1.0], "count": 12, "innerRadius": 0.45,
              "fill": "#fff3a0c0"},
             {"shape": "star", "center": [0, 0], "size": [0.6, 0.6], "count": 8, "innerRadius": 0.4,
              "fill": "#ffffffd0"}]
    for x, y, r in ((0.36, 0.3, 0.09), (-0.34, 0.22, 0.07), (0.28, -0.34, 0.06), (-0.3, -0.3, 0.08)):
        burst.append({"shape": "star", "center": [x, y], "size": [r * 2, r * 2], "count": 4,
                      "innerRadius": 0.3, "fill": "#ffffff"})
    s["SkinShop/Sparkle"] = {"size": [1, 1], "pixelsPerUnit": 256, "layers": burst}
    # Car cards: the racing car of the same id, nose up, over a soft disc.
    racing = load("sprites/Racing.json")["sprites"]
    for i in range(CARS):
        car = racing["Racing/Car%d" % i]
        s["Icon_car/car_%d" % i] = {"size": [2.4, 2.4], "pixelsPerUnit": 96,
                                    "layers": [circle(0, 0, 1.12, "#ffffff90")] + car["layers"]}
    return {"sprites": s}


# ---------------------------------------------------------------- UI helpers

def rt(size, anchor=(0.5, 0.5), pivot=None, amin=None, amax=None):
    c = {"type": "RectTransform", "anchorMin": list(amin or anchor), "anchorMax": list(amax or anchor),
         "sizeDelta": list(size)}
    if pivot:
        c["pivot"] = list(pivot)
    return c


STRETCH = {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}


def node(name, comps, children=None, pos=None, active=None, scale=None):
    n = {"name": name}
    if pos is not None:
        n["position"] = list(pos)
    if scale is not None:
        n["scale"] = list(scale)
    if active is not None:
        n["active"] = active
    n["components"] = comps
    if children:
        n["children"] = children
    return n


def image(sprite=None, color=None, **extra):
    c = {"type": "Image"}
    if sprite:
        c["sprite"] = sprite
        c["preserveAspect"] = extra.pop("preserveAspect", False)
    if color is not None:
        c["color"] = color
    c.update(extra)
    return c


def text(value, size, color="#ffffff", outline=None, bold=True, align=None, lw=4):
    c = {"type": "Text", "text": value, "fontSize": size, "bold": bold, "wrap": False,
         "bestFit": True, "color": color}
    if outline:
        c["outlineColor"], c["outlineWidth"] = outline, lw
    if align:
        c["alignment"] = align
    return c


def label(name, value, size, box, pos=(0, 0), **kw):
    return node(name, [rt(box), text(value, size, **kw)], pos=pos)


def button_face(colour, dark, outline, radius=36):
    return image(color=colour, shape="RoundRect", cornerRadius=radius, gradient=True, gradientColor=dark,
                 outlineColor=outline, outlineWidth=6, shadowColor=[0, 0, 0, 0.25], shadowOffset=[0, -8])


def analytics(button_id):
    return {"type": "ScreenAnalytics", "trackingType": "Button", "buttonID": button_id}


# ---------------------------------------------------------------- the card

CARD = (290, 360)


def shop_card():
    price_face = lambda name, colour, dark, outline, icon, button_id: node(
        name, [STRETCH, button_face(colour, dark, outline, 30), {"type": "Button"}, analytics(button_id)],
        [node("Icon", [rt((64, 64)), image(icon, preserveAspect=True, raycastTarget=False)], pos=(-82, 2))])
    return {
        "name": "SkinShopItem",
        "components": [
            rt(CARD), image("SkinShop/Card"), {"type": "Button", "pressedScale": 0.96},
            {"type": "SkinShopItem", "button": ".", "bg": ".",
             "characterContent": "CharacterContent", "characterView": "CharacterContent/Hero",
             "carContent": "Car", "carImage": "Car", "frameImage": "Frame",
             "lockSprite": "SkinShop/Card", "selectedSkinSprite": "SkinShop/CardSelected",
             "lockCarSprite": "SkinShop/CarCard", "selectedCarSprite": "SkinShop/CarCardSelected",
             "lockObject": "Lock", "prizeTxt": "Buttons/PrizeTxt", "listBtnParent": "Buttons",
             "buyCoinBtn": "Buttons/BuyCoinBtn", "buyAdsBtn": "Buttons/BuyAdsBtn",
             "dailyRewardBtn": "Buttons/DailyRewardBtn"}],
        "children": [
            node("CharacterContent", [STRETCH], [
                node("Floor", [rt((200, 56)), image("SkinShop/Floor", color=[1, 1, 1, 0.25], raycastTarget=False)], pos=(0, -84)),
                node("Hero", [rt((250, 250)),
                              {"type": "SkeletonAnimation", "skeletonDataAsset": "skeletons/Hero"},
                              {"type": "SkeletonGraphic", "pixelsPerUnit": 36}], pos=(0, -84))]),
            node("Car", [rt((230, 230)), image("Icon_car/car_0", preserveAspect=True, raycastTarget=False)],
                 pos=(0, 34), active=False),
            node("Frame", [STRETCH, image("SkinShop/Frame", raycastTarget=False)], active=False),
            node("Lock", [STRETCH],
                 [node("Shade", [STRETCH, image(color=[0.1, 0.14, 0.3, 0.18], shape="RoundRect",
                                                cornerRadius=36, raycastTarget=False)]),
                  node("LockIcon", [rt((76, 76)), image("Icons/Lock", preserveAspect=True, raycastTarget=False)],
                       pos=(100, 134))]),
            node("Buttons", [rt((250, 84))], [
                price_face("BuyCoinBtn", "#7ed957", "#3fae2a", "#23661a", "Items/Coin", "SkinCoin"),
                price_face("BuyAdsBtn", "#ffb648", "#f07f12", "#93470a", "Icons/Video", "SkinAds"),
                price_face("DailyRewardBtn", "#6fc2ff", "#2f86d6", "#1c4f85", "Icons/Calendar", "SkinDaily"),
                node("PrizeTxt", [rt((160, 64)), text("0", 46, outline="#00000080", lw=3)], pos=(30, 2)),
            ], pos=(0, -132)),
        ]}


# ---------------------------------------------------------------- the shop

PANEL = (1020, 1680)
GRID_W = 960
COLS, GAP = 3, 20


def rows(n):
    return (n + COLS - 1) // COLS


def grid_height(n):
    return rows(n) * CARD[1] + (rows(n) - 1) * GAP


def grid(name, cards):
    return node(name, [rt((GRID_W, grid_height(len(cards)))),
                       {"type": "GridLayoutGroup", "cellSize": list(CARD), "spacing": [GAP, GAP],
                        "constraint": "FixedColumnCount", "constraintCount": COLS,
                        "childAlignment": "UpperCenter"}], cards)


def header(name, value, icon):
    return node(name, [rt((GRID_W, 90))], [
        node("Icon", [rt((64, 64)), image(icon, preserveAspect=True)], pos=(-400, 0)),
        node("Label", [rt((700, 70)), text(value, 50, "#6b3f17", align="MiddleLeft")], pos=(-10, 0))])


def page(name, sections, active=True):
    height = sum(h for _, h in sections) + 30
    return node(name, [rt((GRID_W, height)),
                       {"type": "VerticalLayoutGroup", "childAlignment": "UpperCenter",
                        "padding": {"top": 10, "bottom": 20}}],
                [n for n, _ in sections], active=active)


def cards(prefix, count):
    return [{"template": "ui/Common/SkinShopItem", "name": "%s%d" % (prefix, i)} for i in range(count)]


def tab(name, value, icon, x):
    face = lambda state, sprite, colour: node(state, [STRETCH, image(sprite)], [
        node("Icon", [rt((72, 72)), image(icon, preserveAspect=True)], pos=(-120, 2)),
        node("Label", [rt((240, 80)), text(value, 52, colour, "#00000060", lw=3)], pos=(40, 2))])
    return node(name, [rt((450, 120)), image(color=[1, 1, 1, 0]), {"type": "Button"},
                       {"type": "TabObjectUI", "selectedObj": "Panel/Tabs/%s/Selected" % name,
                        "unselectedObj": "Panel/Tabs/%s/Unselected" % name}],
                [face("Unselected", "SkinShop/Tab", "#f3ead9"), face("Selected", "SkinShop/TabSelected", "#ffffff")],
                pos=(x, 0))


def sparkle_animator():
    scale = lambda t, v, ease="Linear": {"time": t, "vector": [v, v], "ease": ease}
    alpha = lambda t, v: {"time": t, "value": v}
    return {"type": "Animator", "defaultClip": "Hidden",
            "clips": [
                {"name": "Hidden", "curves": [{"property": "Alpha", "keys": [alpha(0, 0)]}]},
                {"name": "Burst", "next": "Hidden", "curves": [
                    {"property": "Scale", "keys": [scale(0, 0.2, "OutBack"), scale(0.35, 1.15), scale(0.8, 1.3)]},
                    {"property": "Rotation", "keys": [{"time": 0, "value": 0}, {"time": 0.8, "value": 60}]},
                    {"property": "Alpha", "keys": [alpha(0, 1), alpha(0.45, 1), alpha(0.8, 0)]}]}],
            "transitions": [{"trigger": "changeSkin", "to": "Burst"}]}


def shop(config):
    ads, coin, daily = (config["skinCommonDefaults%d" % k] for k in (1, 2, 3))
    base = "Panel/Scroll/Content/"
    skin_page = page("SkinPage", [
        (header("AdsHeader", "Watch a video", "Icons/Video"), 90),
        (grid("AdsGrid", cards("Ads", len(ads))), grid_height(len(ads))),
        (header("CoinHeader", "Buy with coins", "Items/Coin"), 90),
        (grid("CoinGrid", cards("Coin", len(coin))), grid_height(len(coin))),
        (header("DailyHeader", "Daily rewards", "Icons/Calendar"), 90),
        (grid("DailyGrid", cards("Daily", len(daily))), grid_height(len(daily)))])
    car_page = page("CarPage", [
        (header("CarHeader", "Getaway cars", "Icons/ModeEscape"), 90),
        (grid("CarGrid", cards("Car", CARS)), grid_height(CARS))], active=False)
    epic_page = node("EpicPage", [rt((GRID_W, 10))], active=False)

    preview = node("Preview", [rt((940, 600)),
                               image(color="#63a8ef", shape="RoundRect", cornerRadius=48, gradient=True,
                                     gradientColor="#2f5fa8", outlineColor="#1d3d73", outlineWidth=8)], [
        node("Rays", [rt((900, 900)), image("Icons/Rays", color=[1, 1, 1, 0.28], preserveAspect=True,
                                            raycastTarget=False)], pos=(0, 40), scale=(0.66, 0.66)),
        node("Sparkle", [rt((560, 560)), image("SkinShop/Sparkle", preserveAspect=True, raycastTarget=False),
                         sparkle_animator()], pos=(0, 40)),
        node("SkeletonContent", [rt((600, 480))], [
            node("Floor", [rt((300, 80)), image("SkinShop/Floor", color=[1, 1, 1, 0.25], raycastTarget=False)], pos=(0, -170)),
            node("Hero", [rt((420, 440)),
                          {"type": "SkeletonAnimation", "skeletonDataAsset": "skeletons/Hero",
                           "animationName": "Mode_Escape/idle"},
                          {"type": "SkeletonGraphic", "pixelsPerUnit": 64}], pos=(0, -170)),
            node("NamePlate", [rt((460, 100)), image("SkinShop/NamePlate")],
                 [node("NameTxt", [rt((420, 80)), text("Classic", 54, outline="#00000080", lw=3)])],
                 pos=(0, -245))], pos=(0, 0)),
        node("SpriteContent", [rt((600, 480))], [
            node("Floor", [rt((380, 100)), image("SkinShop/Floor", color=[1, 1, 1, 0.25], raycastTarget=False)], pos=(0, -150)),
            node("Car", [rt((400, 400)),
                         {"type": "SkeletonAnimation", "skeletonDataAsset": "skeletons/Car",
                          "animationName": "idle", "initialSkinName": "0"},
                         {"type": "SkeletonGraphic", "pixelsPerUnit": 150}], pos=(0, 10))],
             active=False),
        node("CoinAdsBtn", [rt((230, 120)), button_face("#ffb648", "#f07f12", "#93470a", 40), {"type": "Button"},
                            analytics("GetCoin")], [
            node("Video", [rt((64, 64)), image("Icons/Video", preserveAspect=True, raycastTarget=False)],
                 pos=(-70, 14)),
            node("Coin", [rt((56, 56)), image("Items/Coin", preserveAspect=True, raycastTarget=False)],
                 pos=(-70, -30)),
            node("Label", [rt((140, 70)), text("+100", 50, outline="#93470a", lw=4)], pos=(30, 0))],
             pos=(340, 220)),
    ], pos=(0, 420))

    scroll = node("Scroll", [rt((GRID_W, 790)),
                             image(color="#f5e6c8", shape="RoundRect", cornerRadius=36, outlineColor="#c9a56e",
                                   outlineWidth=6),
                             {"type": "Mask"},
                             {"type": "ScrollRect", "content": "Panel/Scroll/Content", "vertical": True,
                              "horizontal": False}],
                  [node("Content", [rt((GRID_W, 100), pivot=(0.5, 1), amin=(0.5, 1), amax=(0.5, 1)),
                                    {"type": "VerticalLayoutGroup", "fitContent": True,
                                     "childAlignment": "UpperCenter"}],
                        [skin_page, car_page, epic_page])], pos=(0, -425))

    def paths(prefix, grid_name, count):
        return [base + "SkinPage/%s/%s%d" % (grid_name, prefix, i) for i in range(count)]

    menu = {"type": "ShopSkinMenu", "popup": "Panel", "openAnimation": "None",
            "coinAdsTf": "Panel/Preview/CoinAdsBtn/Coin", "coinAdsBtn": "Panel/Preview/CoinAdsBtn",
            "coinAdsTxt": "Panel/Preview/CoinAdsBtn/Label", "backBtn": "Panel/BackBtn",
            "tabObjects": ["Panel/Tabs/TabSkins", "Panel/Tabs/TabCars"],
            "tabButtons": ["Panel/Tabs/TabSkins", "Panel/Tabs/TabCars"],
            "contents": [base + "SkinPage", base + "CarPage"],
            "content": "Panel/Scroll/Content", "fakeContent": "Panel/FakeContent", "scrollView": "Panel/Scroll",
            "listAdsItems": paths("Ads", "AdsGrid", len(ads)),
            "listCoinItems": paths("Coin", "CoinGrid", len(coin)),
            "listDailyItems": paths("Daily", "DailyGrid", len(daily)),
            "listCarItems": [base + "CarPage/CarGrid/Car%d" % i for i in range(CARS)],
            "skeletonContent": "Panel/Preview/SkeletonContent", "spriteContent": "Panel/Preview/SpriteContent",
            "skinPreview": "Panel/Preview/SkeletonContent/Hero", "carPreview": "Panel/Preview/SpriteContent/Car",
            "nameTxt": "Panel/Preview/SkeletonContent/NamePlate/NameTxt", "skinChangeEff": "Panel/Preview/Sparkle",
            "listSkinCar": ["Icon_car/car_%d" % i for i in range(CARS)]}
    return {
        "name": "SkinPopup",
        "components": [STRETCH, {"type": "CanvasGroup"}, menu,
                       {"type": "ScreenAnalytics", "trackingType": "Screen", "screenID": "SkinShopPopup"}],
        "children": [
            node("Dim", [STRETCH, image(color=[0.04, 0.06, 0.12, 0.78])]),
            node("Panel", [rt(PANEL), image(color="#fff8ea", shape="RoundRect", cornerRadius=70, gradient=True,
                                            gradientColor="#ffe6c0", outlineColor="#8a4b1c", outlineWidth=12,
                                            shadowColor=[0, 0, 0, 0.4], shadowOffset=[0, -22])], [
                node("Title", [rt((560, 130)), button_face("#ff8a3d", "#e2541b", "#8a2e0a", 60)],
                     [label("Label", "SKINS", 84, (500, 110), outline="#8a2e0a", lw=6)], pos=(0, 800)),
                node("BackBtn", [rt((130, 130)), image("UI/IconClose", preserveAspect=True), {"type": "Button"},
                                 {"type": "AndroidBackButton"}, analytics("Close")], pos=(440, 790)),
                preview,
                node("Tabs", [rt((940, 120))], [tab("TabSkins", "Skins", "Icons/Shirt", -235),
                                                 tab("TabCars", "Cars", "Icons/ModeEscape", 235)], pos=(0, 50)),
                scroll,
                node("FakeContent", [rt((10, 10))], active=False),
            ], pos=(0, -80)),
        ]}



# ---------------------------------------------------------------- the skin-progress reward

def spin_animator(seconds):
    return {"type": "Animator", "defaultClip": "Spin", "unscaledTime": True,
            "clips": [{"name": "Spin", "loop": True, "curves": [
                {"property": "Rotation", "keys": [{"time": 0, "value": 0}, {"time": seconds, "value": -360}]}]}]}


def reward_popup():
    title = lambda value: node("Title", [rt((620, 140)), button_face("#ff8a3d", "#e2541b", "#8a2e0a", 64)],
                               [label("Label", value, 86, (560, 120), outline="#8a2e0a", lw=6)], pos=(0, 560))
    return {
        "name": "SkinRewardPopup",
        "components": [STRETCH, {"type": "CanvasGroup"},
                       {"type": "SkinRewardUI", "popup": "Panel", "openAnimation": "None",
                        "skinAnim": "Panel/SkinObj/Hero", "carAnim": "Panel/CarObj/Car",
                        "collectBtn": "Panel/CollectBtn", "noThankBtn": "Panel/NoThankBtn",
                        "skinObj": "Panel/SkinObj", "carObj": "Panel/CarObj"},
                       {"type": "ScreenAnalytics", "trackingType": "Screen", "screenID": "SkinReward"}],
        "children": [
            node("Dim", [STRETCH, image(color=[0.04, 0.06, 0.12, 0.8])]),
            node("Panel", [rt((880, 1220)), image(color="#fff8ea", shape="RoundRect", cornerRadius=70, gradient=True,
                                                 gradientColor="#ffe6c0", outlineColor="#8a4b1c", outlineWidth=12,
                                                 shadowColor=[0, 0, 0, 0.4], shadowOffset=[0, -22])], [
                node("Glow", [rt((760, 640)), image(color="#63a8ef", shape="RoundRect", cornerRadius=56, gradient=True,
                                                  gradientColor="#2f5fa8", outlineColor="#1d3d73",
                                                  outlineWidth=8)], pos=(0, 150)),
                node("Rays", [rt((900, 900)), image("Icons/Rays", color=[1, 1, 0.8, 0.45], preserveAspect=True,
                                                    raycastTarget=False), spin_animator(14)],
                     pos=(0, 150), scale=(0.7, 0.7)),
                node("SkinObj", [rt((700, 700))], [
                    title("NEW SKIN!"),
                    node("Floor", [rt((320, 80)), image("SkinShop/Floor", color=[1, 1, 1, 0.3], raycastTarget=False)],
                         pos=(0, -120)),
                    node("Hero", [rt((420, 460)),
                                  {"type": "SkeletonAnimation", "skeletonDataAsset": "skeletons/Hero",
                                   "animationName": "Mode_Escape/win"},
                                  {"type": "SkeletonGraphic", "pixelsPerUnit": 64}], pos=(0, -120))],
                     pos=(0, 0)),
                node("CarObj", [rt((700, 700))], [
                    title("NEW CAR!"),
                    node("Floor", [rt((380, 100)), image("SkinShop/Floor", color=[1, 1, 1, 0.3], raycastTarget=False)],
                         pos=(0, -60)),
                    node("Car", [rt((420, 420)),
                                 {"type": "SkeletonAnimation", "skeletonDataAsset": "skeletons/Car",
                                  "animationName": "idle", "initialSkinName": "1"},
                                 {"type": "SkeletonGraphic", "pixelsPerUnit": 160}], pos=(0, 150))],
                     pos=(0, 0), active=False),
                label("Caption", "Watch a video to unlock it!", 50, (760, 80), pos=(0, -250), color="#6b3f17"),
                node("CollectBtn", [rt((560, 160)), button_face("#7ed957", "#3fae2a", "#23661a", 56), {"type": "Button"},
                                    analytics("GetSkin")], [
                    node("Video", [rt((84, 84)), image("Icons/Video", preserveAspect=True, raycastTarget=False)],
                         pos=(-180, 4)),
                    label("Label", "GET IT", 76, (340, 120), pos=(40, 4), outline="#23661a", lw=5)], pos=(0, -390)),
                node("NoThankBtn", [rt((420, 100)), image(color=[1, 1, 1, 0]), {"type": "Button"},
                                    {"type": "AndroidBackButton"}, analytics("Close")],
                     [label("Label", "No, thanks", 52, (400, 90), color="#8a6a4a")], pos=(0, -530), active=False),
            ]),
        ]}


# ---------------------------------------------------------------- the skin button of the menus

ADS_BUTTON_SKINS = [1, 2, 3, 4, 5, 6, 7]


def skin_ads_button():
    return {
        "name": "SkinAdsButton",
        "components": [rt((160, 160), amin=(0, 0), amax=(0, 0)),
                       image(color="#fffaf0", shape="Ellipse", gradient=True, gradientColor="#ffd9a0",
                             outlineColor="#8a4b1c", outlineWidth=8, shadowColor=[0, 0, 0, 0.3], shadowOffset=[0, -12]),
                       {"type": "Button"}, {"type": "ButtonSound"},
                       {"type": "SkinAdsButton", "button": ".", "iconSkin": "Icon", "skinList": ADS_BUTTON_SKINS,
                        "sprites": ["SkinUIAvt/%d" % i for i in ADS_BUTTON_SKINS]},
                       analytics("SkinAds")],
        "children": [
            node("Icon", [rt((140, 140)), image("SkinUIAvt/1", preserveAspect=True, raycastTarget=False)], pos=(0, 4)),
            node("AdBadge", [rt((70, 70)), image("Icons/Video", preserveAspect=True, raycastTarget=False)],
                 pos=(54, 54)),
            label("Caption", "FREE", 38, (240, 56), pos=(0, -92), outline="#1b2035", lw=4),
        ]}


def main():
    config = load("config/remote_defaults.json")["skinConfig"]
    write("sprites/Skins.json", sprites(), indent=1)
    write("ui/Common/SkinShopItem.json", shop_card())
    write("ui/Popups/SkinPopup.json", shop(config))
    write("ui/Popups/SkinRewardPopup.json", reward_popup())
    write("ui/Common/SkinAdsButton.json", skin_ads_button())


if __name__ == "__main__":
    main()
