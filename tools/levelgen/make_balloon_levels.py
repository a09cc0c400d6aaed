#!/usr/bin/env python3
"""Writes the balloon campaign levels data/Brevik/Level/Level_1 ... from the layouts below.

Each level is a list of rooms built from the part templates in data/Brevik/Parts, with its
recorded plays written in world terms (press this button, turn that valve) and turned into the
540x960 screen pixels the input script speaks. Edit a layout here and run the script; then
`levelcheck balloon` replays every level.

Screen: one room is 15 units tall and 8.44 wide (9:16), 64 pixels a unit; the camera sits on
the room's roomPosY, so a point (x, y) of room r is at pixel (270 + 64 x, 480 - 64 (y - 15 r)).
"""
import functools
import json
import math
import os

ROOM = 15.0
PX = 64.0
HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.environ.get("BALLOON_LEVELS_OUT") or os.path.join(HERE, "..", "..", "data", "Brevik", "Level")


def px(x, y, room):
    return (round(270 + PX * x, 1), round(480 - PX * (y - ROOM * room), 1))


class Level:
    def __init__(self, number, rooms=1):
        self.number = number
        self.rooms = rooms
        self.children = []
        self.coins = []
        self.room = 0
        self.events = {"solution": [], "losingPlay": []}
        for r in range(rooms):
            base = ROOM * r
            self.add("Room%d" % r, "Room", 0, base)
            self.add("Checkpoint%d" % r, "Checkpoint", 0, base - 2.6)
            if r == 0:
                self.add("Floor", "Floor", 0, -6.25)
            if r + 1 < rooms:
                self.add("Door%d" % r, "DoorNextRoom", 0, base + 6.8,
                         components=[{"type": "DoorNextRoom", "ID": r}])

    def n(self, name):
        """A part's name in the current room: rooms after the first number their parts."""
        return name + (str(self.room) if self.room else "")

    def y(self, y, room=None):
        return ROOM * (self.room if room is None else room) + y

    def add(self, name, part, x, y, **extra):
        o = {"name": name}
        if part:
            o["template"] = "Brevik/Parts/" + part
        o["position"] = [round(x, 3), round(y, 3)]
        o.update(extra)
        self.children.append(o)
        return o

    # ---- parts placed in the current room (y relative to the room's centre) ----
    def put(self, name, part, x, y, **extra):
        return self.add(name, part, x, self.y(y), **extra)

    def spikes(self, name, x0, x1, y, down=False):
        """A spike row from x0 to x1 with a plate behind it (teeth down when hung)."""
        w = x1 - x0
        self.add(name, "Spikes", (x0 + x1) / 2, self.y(y), scale=[round(w, 3), 1],
                 **({"rotation": 180} if down else {}))
        self.add(name + "Back", "Wall", (x0 + x1) / 2, self.y(y + (-0.25 if down else 0.25)),
                 scale=[round(w, 3), 0.2])

    def spike_wall(self, name, x, y0, y1, facing_right):
        self.add(name, "Spikes", x, self.y((y0 + y1) / 2), rotation=-90 if facing_right else 90,
                 scale=[round(y1 - y0, 3), 1])

    def fan(self, name, x, y, mirrored):
        holder = self.add(name, None, x, self.y(y), children=[{"name": "Fan", "template": "Brevik/Parts/Fan"}])
        if mirrored:
            holder["scale"] = [-1, 1]
        return "/%s/Fan" % name

    def switch(self, name, x, y, target, kind="Right", hand=None, flip=False):
        comp = {"type": "SwitchBrevik", "eTypeSwitch": kind, "switchActivation": target}
        if self.room:
            comp["roomID"] = self.room
        if hand:
            comp["tutorialObject"] = "/" + hand
        o = self.add(name, "SwitchButton", x, self.y(y), components=[comp])
        if flip:
            o["children"] = [{"name": "Button", "scale": [-0.5, 0.5]}]
        return (x, y)

    def hand(self, name, x, y, kind="Hand_Click", next=None, on_start=True):
        comp = {"type": "TutorialObject", "eTypeTutorial": kind}
        if next:
            comp["nextTutorial"] = "/" + next
        if not on_start:
            comp["playOnStart"] = False
        self.add(name, "TutorialHand", x, self.y(y), components=[comp])

    def coin(self, name, x, y):
        o = self.add(name, "Coin", x, self.y(y))
        if self.coins:
            o["components"] = [{"type": "ItemCollected", "ID": len(self.coins)}]
        self.coins.append("/" + name)

    def finish(self, x=0.0, heli_x=None):
        """The last room's helicopter: the door that calls it, the finish and the ceiling."""
        self.add("CallHelicopter", "DoorActiveHelicopter", 0, self.y(2.0),
                 components=[{"type": "DoorActiveHelicopter", "helicopter": "/Helicopter"}])
        self.add("Finish", "DoorCompleteGame", 0, self.y(2.8))
        self.add("Ceiling", "Ceiling", 0, self.y(7.3))
        self.add("Helicopter", "Helicopter", x + 0.3 if heli_x is None else heli_x, self.y(3.2))

    # ---- recorded plays, in seconds from when the level is placed ----
    def _ev(self, plays, line):
        for p in plays:
            self.events[p].append(line)

    def tap(self, t, x, y, room=None, plays=("solution", "losingPlay")):
        r = self.room if room is None else room
        sx, sy = px(x, y + ROOM * r, r)
        self._ev(plays, (t, "tap %g %g" % (sx, sy)))

    def release_rig(self, t, x=0.0, room=None, plays=("solution", "losingPlay")):
        """Taps the rig waiting on the room's checkpoint."""
        self.tap(t, x, -3.2, room, plays)

    def hold(self, t0, t1, x, y, room=None, plays=("solution",)):
        r = self.room if room is None else room
        sx, sy = px(x, y + ROOM * r, r)
        self._ev(plays, (t0, "press %g %g" % (sx, sy)))
        self._ev(plays, (t1, "release %g %g" % (sx, sy)))

    def drag(self, t0, t1, x0, y0, x1, y1, room=None, plays=("solution",), steps=6):
        r = self.room if room is None else room
        a = px(x0, y0 + ROOM * r, r)
        self._ev(plays, (t0, "press %g %g" % a))
        for k in range(1, steps + 1):
            f = k / steps
            p = px(x0 + (x1 - x0) * f, y0 + (y1 - y0) * f + ROOM * r, r)
            self._ev(plays, (round(t0 + (t1 - t0) * 0.8 * f, 3), "move %g %g" % p))
        self._ev(plays, (t1, "release %g %g" % px(x1, y1 + ROOM * r, r)))

    def turn(self, t0, t1, x, y, clockwise=True, room=None, plays=("solution",), radius=0.45):
        """Turns a valve: the finger circles its centre from t0 to t1."""
        r = self.room if room is None else room
        n = int((t1 - t0) / 0.018)
        sgn = -1 if clockwise else 1
        start = px(x + radius, y + ROOM * r, r)
        self._ev(plays, (t0, "press %g %g" % start))
        for k in range(1, n + 1):
            a = sgn * k * 0.1
            p = px(x + radius * math.cos(a), y + radius * math.sin(a) + ROOM * r, r)
            self._ev(plays, (round(t0 + k * 0.018, 3), "move %g %g" % p))
        self._ev(plays, (round(t0 + n * 0.018 + 0.05, 3), "release %g %g" % p))

    def write(self):
        manager = {"type": "LevelManager", "startPoint": [0, -3.3],
                   "roomPosY": [ROOM * r for r in range(self.rooms)]}
        if self.coins:
            manager["temp"] = self.coins
        level = {"name": "Level_%d" % self.number}
        for play, lines in self.events.items():
            if lines:
                lines.sort(key=lambda e: e[0])
                level[play] = "".join("%g %s\n" % (t, c) for t, c in lines)
        level["children"] = [{"name": "LevelManager", "components": [manager]}] + self.children
        with open(os.path.join(OUT, "Level_%d.json" % self.number), "w") as f:
            f.write("{\n")
            keys = list(level.keys())
            for i, k in enumerate(keys):
                end = "," if i + 1 < len(keys) else ""
                if k == "children":
                    f.write(' "children": [\n')
                    for j, c in enumerate(level[k]):
                        f.write("  " + json.dumps(c) + ("," if j + 1 < len(level[k]) else "") + "\n")
                    f.write(" ]" + end + "\n")
                else:
                    f.write(" %s: %s%s\n" % (json.dumps(k), json.dumps(level[k]), end))
            f.write("}\n")


LEVELS = {}


def level(fn):
    LEVELS[int(fn.__name__.split("_")[1])] = fn
    return fn


# ---------------------------------------------------------------------------------------------
@level
def level_1():
    """Tap the rig and it rises straight to the helicopter."""
    L = Level(1)
    L.release_rig(1.0, plays=("solution",))
    L.finish()
    return L


@level
def level_2():
    """A spiked bar hangs over the shaft on a track: slide it aside, then let go."""
    L = Level(2)
    L.put("Track", "TrackBar", 0, 0.8, children=[{"name": "Bar", "children": [
        {"name": "Teeth", "template": "Brevik/Parts/Spikes", "position": [0, -0.25], "rotation": 180,
         "scale": [1.1, 1]}], "components": [{"type": "BarDrag", "tutorialObject": "/HandTrack",
                                              "eTypeMouseVibration": "Drag"}]}])
    L.hand("HandTrack", 0, 0.8, "Hand_L_R")
    L.drag(1.0, 1.7, 0, 0.8, 1.6, 0.8)
    L.release_rig(2.0, plays=("solution", "losingPlay"))
    L.drag(1.0, 1.7, 0, 0.8, 0.2, 0.8, plays=("losingPlay",))
    L.finish()
    return L


def fan_room_push_left(L, hand=None):
    """The first switch: a fan on the right wall blows left, the spikes leave a gap at the left."""
    fan = L.fan("FanHolder%d" % L.room, 3.3, -0.9, mirrored=True)
    btn = L.switch("Button%d" % L.room, 2.6, -5.2, fan, "Right", hand=hand)
    if hand:
        L.hand(hand, 2.6, -5.2)
    L.spikes("Spikes%d" % L.room, -1.0, 3.65, 2.2)
    return btn


@level
def level_3():
    """Hold the button: the fan blows the rising balloon through the gap on the left."""
    L = Level(3)
    btn = fan_room_push_left(L, hand="HandButton")
    L.release_rig(1.0)
    L.hold(1.2, 3.4, *btn)
    L.finish(x=-2.6)
    return L


def fan_room_pull(L, hand=None):
    """One fan, two buttons: the left one pulls towards the fan, the right one pushes away."""
    fan = L.fan("FanHolder%d" % L.room, 3.3, -1.4, mirrored=True)
    pull = L.switch("PullButton%d" % L.room, 1.0, -5.2, fan, "Left", hand=hand, flip=True)
    push = L.switch("PushButton%d" % L.room, 2.5, -5.2, fan, "Right")
    if hand:
        L.hand(hand, 1.0, -5.2)
    L.spikes("Spikes%d" % L.room, -3.65, 0.5, 2.2)
    return pull, push


@level
def level_4():
    """The same fan both ways: pull the balloon to the right; pushing sends it into the spikes."""
    L = Level(4)
    pull, push = fan_room_pull(L, hand="HandPull")
    L.release_rig(1.0)
    L.hold(1.2, 3.4, *pull)
    L.hold(1.2, 3.4, *push, plays=("losingPlay",))
    L.finish(x=2.2)
    return L


@level
def level_5():
    """Two rooms. Turn the valve to slide the spiked gate open; then the fan room again."""
    L = Level(5, rooms=2)
    L.put("Gate", None, 0, 0.8, children=[
        {"name": "Plank", "template": "Brevik/Parts/Bar", "scale": [3.6, 1]},
        {"name": "Teeth", "template": "Brevik/Parts/Spikes", "position": [0, -0.28], "rotation": 180,
         "scale": [3.4, 1]}])
    L.put("GateStop", "Wall", -3.0, 0.8, scale=[1.3, 0.3])
    L.put("Valve", "Valve", 2.4, -4.2, components=[{"type": "Rolver", "tutorialObject": "/HandValve"}],
          children=[{"name": "Receiver", "components": [
              {"type": "RolverMove", "bar": "/Gate", "horizontal": True, "offsetMin": -2.6, "offsetMax": 0,
               "speed": 3}]}])
    L.hand("HandValve", 2.4, -4.2, "Hand_Rotate")
    L.coin("Coin0", 2.6, 1.8)
    L.turn(1.2, 2.5, 2.4, -4.2)
    L.release_rig(2.7)
    L.room = 1
    btn = fan_room_push_left(L)
    L.coin("Coin1", -2.6, 4.5)
    L.release_rig(10.7)
    L.hold(10.9, 13.1, *btn)
    L.finish(x=-2.6)
    return L


def spiked_track(L, name, x, y, hand=None, width=1.2, teeth=1.1):
    """A track bar with teeth under it: slid away it opens the shaft, left in place it pops."""
    bar = {"name": "Bar", "children": [
        {"name": "Teeth", "template": "Brevik/Parts/Spikes", "position": [0, -0.25], "rotation": 180,
         "scale": [teeth, 1]}]}
    comps = [{"type": "BarDrag", "eTypeMouseVibration": "Drag"}]
    if hand:
        comps[0]["tutorialObject"] = "/" + hand
    if L.room:
        comps[0]["roomID"] = L.room
    bar["components"] = comps
    L.put(name, "TrackBar", x, y, children=[bar])


@level
def level_6():
    """A ventilator always blows: it carries the balloon to the gap once the spiked bar is
    slid off it."""
    L = Level(6)
    L.put("VentLow", "Ventilator", -3.0, -1.8)
    L.put("VentHigh", "Ventilator", -3.0, -0.4)
    L.spikes("Spikes", -3.65, 1.2, 1.2)
    spiked_track(L, "Track", 2.0, 1.2)
    L.drag(1.0, 1.7, 2.0, 1.2, 0.6, 1.2)
    L.release_rig(2.0)
    L.finish(x=2.6)
    return L


@level
def level_7():
    """Turn the valve the other way: the spiked plank swings up about its end."""
    L = Level(7)
    L.put("Plank", None, -2.4, 0.8, children=[
        {"name": "Board", "template": "Brevik/Parts/Bar", "position": [1.8, 0], "scale": [3.6, 1]},
        {"name": "Teeth", "template": "Brevik/Parts/Spikes", "position": [1.8, -0.28], "rotation": 180,
         "scale": [3.4, 1]}])
    L.put("Valve", "Valve", 2.4, -4.2, components=[{"type": "Rolver", "tutorialObject": "/HandValve"}],
          children=[{"name": "Receiver", "components": [
              {"type": "RolverRotate", "bar": "/Plank", "isAngeLimit": True, "minAngle": 0, "maxAngle": 90,
               "speedBar": 4000}]}])
    L.hand("HandValve", 2.4, -4.2, "Hand_Rotate")
    L.turn(1.2, 2.8, 2.4, -4.2, clockwise=False)
    L.turn(1.2, 2.8, 2.4, -4.2, plays=("losingPlay",))
    L.release_rig(3.0)
    L.finish()
    return L


@level
def level_8():
    """A stone rests on a spiked shelf over the shaft. Slide the shelf right and it carries the
    stone away; slide it left and the stone drops on the balloon."""
    L = Level(8)
    L.put("Shelf", "TrackBar", 0, 0.8, children=[{"name": "Bar", "children": [
        {"name": "Teeth", "template": "Brevik/Parts/Spikes", "position": [0, -0.25], "rotation": 180,
         "scale": [1.1, 1]},
        {"name": "Lip", "template": "Brevik/Parts/Wall", "position": [-0.55, 0.5], "scale": [0.1, 0.8]}],
        "components": [{"type": "BarDrag", "eTypeMouseVibration": "Drag"}]}])
    L.put("Stone", "Stone", -0.14, 1.33)
    L.drag(1.0, 1.8, 0, 0.8, 1.6, 0.8)
    L.drag(1.0, 1.8, 0, 0.8, -1.6, 0.8, plays=("losingPlay",))
    L.release_rig(2.2, plays=("solution",))
    L.release_rig(3.5, plays=("losingPlay",))
    L.finish()
    return L


@level
def level_9():
    """A laser from the right wall sweeps the shaft up to a pillar: blow the balloon past the
    pillar's far side."""
    L = Level(9)
    fan = L.fan("FanHolder", 3.3, -0.9, mirrored=True)
    btn = L.switch("Button", 2.6, -5.2, fan, "Right")
    L.put("Laser", "Laser", 3.45, 1.8, rotation=90)
    L.put("Pillar", "Wall", -1.4, 1.8, scale=[0.4, 0.6])
    L.release_rig(1.0)
    L.hold(1.2, 3.4, *btn)
    L.finish(x=-2.6)
    return L


@level
def level_10():
    """The handle fan: slide its handle to choose which way it blows, against a ventilator that
    pushes the balloon towards a spiked wall."""
    L = Level(10)
    L.put("Vent", "Ventilator", -3.0, -0.6)
    L.put("SpikeWall", "Spikes", 3.45, 1.6, rotation=90, scale=[4.0, 1])
    L.put("FanHolder", None, 3.1, -1.2, scale=[-1, 1],
          children=[{"name": "Fan", "template": "Brevik/Parts/HandleFan"}])
    L.hand("HandHandle", 3.25, -2.15, "Hand_R_L")
    L.release_rig(1.0)
    L.drag(1.2, 3.2, 3.25, -2.15, 2.65, -2.15, steps=1)
    L.drag(1.2, 3.2, 3.25, -2.15, 3.85, -2.15, steps=1, plays=("losingPlay",))
    L.finish()
    return L


NAIL = [{"type": "Rigidbody2D", "mass": 0.3}, {"type": "BoxCollider2D", "size": [0.3, 0.7]},
        {"type": "SpriteRenderer", "sprite": "Brevik/Nail", "sortingLayer": "Level", "sortingOrder": 3},
        {"type": "Nail"}]


def nail(L, name, x, y):
    L.put(name, None, x, y, tag="spike", layer="Hazard", components=NAIL)


@level
def level_11():
    """Blow the balloon into the shield box: shielded, it passes the spike curtain and the
    nail; unshielded, the curtain pops it."""
    L = Level(11)
    fan = L.fan("FanHolder", 3.3, -0.9, mirrored=True)
    btn = L.switch("Button", 2.6, -5.2, fan, "Right")
    L.put("Shield", "ShieldBox", -2.9, 0.2)
    L.put("Curtain", "SpikeCurtain", 0, 1.5, scale=[7.3, 1])
    L.put("NailLedge", "Ledge", -1.2, 2.4, scale=[1.2, 1])
    nail(L, "Nail", -1.2, 2.9)
    L.release_rig(1.0)
    L.hold(1.2, 3.4, *btn)
    L.hold(1.2, 1.5, *btn, plays=("losingPlay",))
    L.finish(x=-2.6)
    return L


@level
def level_12():
    """A free bar carries a nail over spikes: drag it all the way aside, not half."""
    L = Level(12)
    L.put("Carrier", "DragBar", 0, 0.6, children=[{"name": "Bar", "children": [
        {"name": "Teeth", "template": "Brevik/Parts/Spikes", "position": [0, -0.25], "rotation": 180,
         "scale": [1.5, 1]}], "components": [{"type": "DragBar", "tutorialObject": "/HandCarrier"}]}])
    nail(L, "Nail", 0.3, 1.1)
    L.hand("HandCarrier", 0, 0.6, "Hand_L_R")
    L.drag(1.0, 1.8, 0, 0.6, -1.8, 0.6)
    L.drag(1.0, 1.8, 0, 0.6, -0.5, 0.6, plays=("losingPlay",))
    L.release_rig(2.2)
    L.finish()
    return L


@level
def level_13():
    """A lesser balloon held under a lid by the fan catches its wind first. Slide the lid and
    it floats up into the spikes, showing what they do; then the wind reaches your balloon."""
    L = Level(13)
    fan = L.fan("FanHolder", 3.3, -0.6, mirrored=True)
    btn = L.switch("Button", 2.6, -5.2, fan, "Right")
    L.spikes("Spikes", -1.0, 3.65, 1.4)
    L.put("Lid", "TrackBar", 2.1, 0.25, children=[
        {"name": "Track", "components": [{"type": "SpriteRenderer", "size": [2.0, 0.12]}]},
        {"name": "Min", "position": [-0.4, 0]}, {"name": "Max", "position": [0.8, 0]},
        {"name": "Bar", "components": [{"type": "BarDrag", "tutorialObject": "/HandLid",
                                        "eTypeMouseVibration": "Drag"}]}])
    L.hand("HandLid", 2.1, 0.25, "Hand_L_R")
    L.put("Lesser", "FloatingBalloon", 2.1, -0.4)
    L.put("Lesser2", "FloatingBalloon", 2.1, -1.0)
    L.drag(1.0, 1.6, 2.1, 0.25, 2.9, 0.25)
    L.release_rig(1.8, plays=("solution",))
    L.hold(2.0, 4.2, *btn)
    L.release_rig(1.0, plays=("losingPlay",))
    L.hold(1.2, 3.4, *btn, plays=("losingPlay",))
    L.finish(x=-2.6)
    return L


@level
def level_14():
    """Two rooms of what came before: a track bar and a valve gate, then a shield for the
    curtain."""
    L = Level(14, rooms=2)
    spiked_track(L, "Track", 0, -0.4)
    L.put("Gate", None, 0, 1.4, children=[
        {"name": "Plank", "template": "Brevik/Parts/Bar", "scale": [3.6, 1]},
        {"name": "Teeth", "template": "Brevik/Parts/Spikes", "position": [0, -0.28], "rotation": 180,
         "scale": [3.4, 1]}])
    L.put("GateStop", "Wall", -3.0, 1.4, scale=[1.3, 0.3])
    L.put("Valve", "Valve", 2.4, -4.2, children=[{"name": "Receiver", "components": [
        {"type": "RolverMove", "bar": "/Gate", "horizontal": True, "offsetMin": -2.6, "offsetMax": 0,
         "speed": 3}]}])
    L.coin("Coin0", -2.6, -0.4)
    L.drag(1.0, 1.6, 0, -0.4, 1.4, -0.4)
    L.turn(1.8, 3.1, 2.4, -4.2)
    L.release_rig(3.3)
    # The losing play opens the gate but leaves the bar.
    L.turn(1.8, 3.1, 2.4, -4.2, plays=("losingPlay",))
    L.room = 1
    fan = L.fan("FanHolder1", 3.3, -0.9, mirrored=True)
    btn = L.switch("Button1", 2.6, -5.2, fan, "Right")
    L.put("Shield", "ShieldBox", -2.9, 0.2)
    L.put("Curtain", "SpikeCurtain", 0, 1.5, scale=[7.3, 1])
    L.coin("Coin1", 2.6, 0.2)
    L.release_rig(11.3)
    L.hold(11.5, 13.7, *btn)
    L.finish(x=-2.6)
    return L


@level
def level_15():
    """Two rooms: the fan against a ventilator, then a plank swung up past a laser."""
    L = Level(15, rooms=2)
    L.put("Vent", "Ventilator", -3.0, -1.2)
    fan = L.fan("FanHolder0", 3.3, -1.4, mirrored=True)
    pull = L.switch("PullButton0", 1.0, -5.2, fan, "Left", flip=True)
    push = L.switch("PushButton0", 2.5, -5.2, fan, "Right")
    L.spikes("Spikes0", -0.5, 3.65, 1.2)
    L.release_rig(1.0)
    L.hold(1.2, 3.4, *push)
    L.hold(1.2, 3.4, *pull, plays=("losingPlay",))
    L.room = 1
    L.put("Plank", None, 2.4, 0.4, children=[
        {"name": "Board", "template": "Brevik/Parts/Bar", "position": [-1.8, 0], "scale": [3.6, 1]},
        {"name": "Teeth", "template": "Brevik/Parts/Spikes", "position": [-1.8, -0.28], "rotation": 180,
         "scale": [3.4, 1]}])
    L.put("Valve", "Valve", 2.4, -4.2, components=[{"type": "Rolver", "roomID": 1}],
          children=[{"name": "Receiver", "components": [
              {"type": "RolverRotate", "bar": "/Plank", "isAngeLimit": True, "minAngle": -90, "maxAngle": 0,
               "speedBar": 4000}]}])
    L.put("Laser", "Laser", 3.45, 1.6, rotation=90, components=[{"type": "LaserBrevik", "ID": 1}])
    L.put("LaserStop", "Wall", -1.7, 1.6, scale=[0.4, 0.5])
    L.turn(9.8, 11.4, 2.4, -4.2)
    L.turn(9.8, 11.4, 2.4, -4.2, clockwise=False, plays=("losingPlay",))
    L.release_rig(11.6, x=-3.05)
    L.finish(x=-2.9)
    return L


def hazard(L, name, part, x, y, **extra):
    """A part from data/Brevik/Hazards in the current room."""
    return L.put(name, None, x, y, template="Brevik/Hazards/" + part, **extra)


def plank(L, name, y, start=0.0, hand=None, kind="Hand_L_R"):
    """The free bar: it follows the finger along its track (x from -1.8 to 1.8)."""
    bar = {"name": "Bar", "position": [start, 0]}
    comp = {"type": "DragBar"}
    if hand:
        comp["tutorialObject"] = "/" + hand
        L.hand(hand, start, y, kind)
    if L.room:
        comp["roomID"] = L.room
    if len(comp) > 1:
        bar["components"] = [comp]
    L.put(name, "DragBar", 0, y, children=[bar])


@level
def level_16():
    """A bat flutters over the middle of the shaft: blow the balloon along the left wall, past
    it and through the gap."""
    L = Level(16)
    fan = L.fan("FanHolder", 3.3, -0.9, mirrored=True)
    btn = L.switch("Button", 2.6, -5.2, fan, "Right")
    hazard(L, "Bat", "Bat", 0.8, 0.6, components=[
        {"type": "BatEnemy", "minXY": [-0.2, -0.2], "maxXY": [2.4, 1.4], "speed": 0.5}])
    L.spikes("Spikes", -1.0, 3.65, 2.0)
    L.release_rig(1.0)
    L.hold(1.2, 3.4, *btn)
    L.hold(1.2, 1.5, *btn, plays=("losingPlay",))
    L.finish(x=-2.6)
    return L


class Moves:
    """Which recorded plays make a room's moves: in a level of several rooms the losing play
    goes wrong in one room, plays the others right before it, and stops there."""

    def __init__(self, mode):
        self.right = ("solution", "losingPlay") if mode == "both" else ("solution",)
        self.wrong = ("losingPlay",) if mode == "lose" else ()
        self.all = self.right + self.wrong


# Rooms: each places one idea in the level's current room and records its moves from t, the
# moment the rig waits on the room's checkpoint with the room on screen. Each returns when the
# rig is let go; the next room is ready NEXT_ROOM seconds later.
NEXT_ROOM = 8.0


def room_flier(L, t, m, hand=None):
    """A flier sleeps by the left wall and wakes when the balloon comes level with it: slide
    the plank against the wall to shut it in."""
    plank(L, L.n("Plank"), 0.3, start=1.8, hand=hand, kind="Hand_R_L")
    hazard(L, L.n("Flier"), "Flier", -3.0, 0.3, components=[{"type": "EnemyFly", "speed": 3}])
    L.drag(t + 1.0, t + 1.8, 1.8, 0.3, -1.8, 0.3, plays=m.right)
    L.drag(t + 1.0, t + 1.8, 1.8, 0.3, 1.2, 0.3, plays=m.wrong)
    L.release_rig(t + 2.2, plays=m.all)
    return t + 2.2


def room_bumper(L, t, m):
    """A spiked bumper plugs the gap in the spikes. It only looks dangerous: it bursts when the
    balloon touches it. Slide the spiked bar away and fly straight at it."""
    spiked_track(L, L.n("Track"), 0, -0.2)
    L.spikes(L.n("SpikesLeft"), -3.65, -0.6, 1.6)
    L.spikes(L.n("SpikesRight"), 0.6, 3.65, 1.6)
    hazard(L, L.n("Bumper"), "Bumper", 0, 1.7)
    L.drag(t + 1.0, t + 1.7, 0, -0.2, 1.4, -0.2, plays=m.right)
    L.drag(t + 1.0, t + 1.7, 0, -0.2, 0.3, -0.2, plays=m.wrong)
    L.release_rig(t + 2.0, plays=m.all)
    return t + 2.0


def room_bomb(L, t, m):
    """A bomb hangs over the shaft and goes off at a touch: blow the balloon round it to the gap
    on the left."""
    fan = L.fan(L.n("FanHolder"), 3.3, -0.9, mirrored=True)
    btn = L.switch(L.n("Button"), 2.6, -5.2, fan, "Right")
    hazard(L, L.n("Bomb"), "Bomb", 0.4, 0.4)
    L.spikes(L.n("Spikes"), -1.0, 3.65, 2.0)
    L.release_rig(t + 1.0, plays=m.all)
    L.hold(t + 1.2, t + 3.4, *btn, plays=m.right)
    L.hold(t + 1.2, t + 1.5, *btn, plays=m.wrong)
    return t + 1.0


def room_shooter(L, t, m, hand=None):
    """A rider on a balloon shoots across the shaft: slide the plank into his line of fire and
    it catches every shot."""
    y = -0.95
    plank(L, L.n("Plank"), y, start=-1.8, hand=hand)
    hazard(L, L.n("Shooter"), "Shooter", 3.0, y + 1.45, components=[
        {"type": "EnemyShoot", "ID": L.room, "shootDelay": 0.3}])
    L.drag(t + 1.0, t + 1.8, -1.8, y, 1.8, y, plays=m.right)
    L.drag(t + 1.0, t + 1.8, -1.8, y, -1.2, y, plays=m.wrong)
    L.release_rig(t + 2.2, plays=m.all)
    return t + 2.2


def room_shield_shots(L, t, m):
    """The shooter with no plank: blow the balloon into the shield box, and shielded it flies
    through the shots."""
    fan = L.fan(L.n("FanHolder"), 3.3, -2.3, mirrored=True)
    btn = L.switch(L.n("Button"), 2.6, -5.2, fan, "Right")
    L.put(L.n("Shield"), "ShieldBox", -2.9, -0.9)
    hazard(L, L.n("Shooter"), "Shooter", 3.0, 1.9, components=[
        {"type": "EnemyShoot", "ID": L.room, "shootDelay": 0.3}])
    L.put(L.n("Curtain"), "SpikeCurtain", 0, 1.4, scale=[7.3, 1])
    L.release_rig(t + 1.0, plays=m.all)
    L.hold(t + 1.1, t + 3.4, *btn, plays=m.right)
    L.hold(t + 1.2, t + 1.5, *btn, plays=m.wrong)
    return t + 1.0


def room_laser(L, t, m, hand=None):
    """A fixed laser beam crosses the shaft: slide the plank into the beam near the emitter."""
    y = -0.6
    plank(L, L.n("Plank"), y, start=1.8, hand=hand, kind="Hand_R_L")
    hazard(L, L.n("Laser"), "LaserEmitter", -3.3, y, rotation=-90)
    L.drag(t + 1.0, t + 1.8, 1.8, y, -1.8, y, plays=m.right)
    L.drag(t + 1.0, t + 1.8, 1.8, y, 1.2, y, plays=m.wrong)
    L.release_rig(t + 2.2, plays=m.all)
    return t + 2.2


def arrow(L, name, x, y, hand=None, direction=None, rotation=None):
    comp = {"type": "Rocket"}
    if hand:
        comp["tutorialObject"] = "/" + hand
        L.hand(hand, x, y)
    if direction:
        comp["directionFire"] = direction
    if L.room:
        comp["roomID"] = L.room
    extra = {"rotation": rotation} if rotation else {}
    hazard(L, name, "FireArrow", x, y, components=[comp], **extra)


def room_stone(L, t, m, hand=None):
    """A big stone plugs the only gap. Tap the fire arrow under it: it flies up and blows the
    stone apart. Let the balloon go first and it passes the arrow, which is deadly up close."""
    L.put(L.n("LedgeLeft"), "Ledge", -2.2, 0.5, scale=[2.9, 1])
    L.put(L.n("LedgeRight"), "Ledge", 2.2, 0.5, scale=[2.9, 1])
    # Wider than the gap, the stone rests on the ledges' edges, clear of the arrow: a stone
    # lying on an arrow before it fires is only pushed up by it, never blasted (the arrow
    # blasts what it runs into once fired).
    L.put(L.n("Stone"), "Stone", 0, 0.9, scale=[2.2, 2.2])
    arrow(L, L.n("Arrow"), 0, -1.1, hand=hand)
    L.tap(t + 1.0, 0, -1.1, plays=m.right)
    L.release_rig(t + 2.6, plays=m.right)
    L.release_rig(t + 1.0, plays=m.wrong)
    L.tap(t + 1.6, 0, -1.1, plays=m.wrong)
    return t + 2.6


def room_bat(L, t, m):
    """A bat hangs in the gap of the spikes. Fire the arrow through it, then fly up."""
    L.spikes(L.n("Spikes"), -3.65, -0.7, 1.4)
    L.spikes(L.n("Spikes2"), 0.7, 3.65, 1.4)
    # A bat with no parent wanders in world space: a small box round where it hangs.
    y = L.y(1.3)
    hazard(L, L.n("Bat"), "Bat", 0, 1.3, components=[
        {"type": "BatEnemy", "minXY": [-0.1, round(y - 0.1, 3)], "maxXY": [0.1, round(y + 0.1, 3)],
         "speed": 0.5}])
    arrow(L, L.n("Arrow"), 0, -0.8)
    L.tap(t + 1.0, 0, -0.8, plays=m.right)
    L.release_rig(t + 3.0, plays=m.right)
    L.release_rig(t + 1.0, plays=m.wrong)
    return t + 3.0


def room_two_arrows(L, t, m):
    """Two arrows beside the shaft and nothing to shoot: an arrow is deadly to pass, so fire
    both away before the balloon rises between them."""
    arrow(L, L.n("ArrowLeft"), -0.9, -0.4)
    arrow(L, L.n("ArrowRight"), 0.9, 0.6)
    L.tap(t + 1.0, -0.9, -0.4, plays=m.right)
    L.tap(t + 1.4, 0.9, 0.6, plays=m.right)
    L.release_rig(t + 3.0, plays=m.right)
    L.tap(t + 1.0, -0.9, -0.4, plays=m.wrong)
    L.release_rig(t + 1.6, plays=m.wrong)
    return t + 3.0


def lid(L, name, x, y, slide, hand=None):
    """A short track bar held over something that wants to rise; it slides `slide` units to one
    side to let it go."""
    lo, hi = (0, slide) if slide > 0 else (slide, 0)
    comp = {"type": "BarDrag", "eTypeMouseVibration": "Drag"}
    if hand:
        comp["tutorialObject"] = "/" + hand
        L.hand(hand, x, y, "Hand_L_R" if slide > 0 else "Hand_R_L")
    if L.room:
        comp["roomID"] = L.room
    L.put(name, "TrackBar", x, y, children=[
        {"name": "Track", "components": [{"type": "SpriteRenderer", "size": [abs(slide) + 1.4, 0.12]}],
         "position": [slide / 2, 0]},
        {"name": "Min", "position": [lo, 0]}, {"name": "Max", "position": [hi, 0]},
        {"name": "Bar", "components": [comp]}])
    L.drag_lid = (x, y, slide)


def slide_lid(L, t0, t1, plays=("solution",)):
    x, y, slide = L.drag_lid
    L.drag(t0, t1, x, y, x + slide, y, plays=plays)


def room_load_balloon(L, t, m, hand=None):
    """A bomb hangs in the only gap. Under it a load balloon waits beneath a lid: slide the lid
    and it rises into the bomb, which takes both away; then blow your balloon through."""
    r = L.room
    fan = L.fan(L.n("FanHolder"), 3.3, -1.6, mirrored=True)
    btn = L.switch(L.n("Button"), 2.6, -5.2, fan, "Right")
    L.spikes(L.n("Spikes"), -1.6, 3.65, 1.4)
    hazard(L, L.n("Bomb"), "Bomb", -2.8, 1.45)
    L.put(L.n("Load"), None, -2.8, -0.5, template="Brevik/Hazards/LoadBalloon")
    lid(L, L.n("Lid"), -2.8, 0.2, 3.8, hand=hand)
    slide_lid(L, t + 1.0, t + 1.6, plays=m.right)
    L.release_rig(t + 3.0, plays=m.right)
    L.hold(t + 3.2, t + 5.4, *btn, plays=m.right)
    L.release_rig(t + 1.0, plays=m.wrong)
    L.hold(t + 1.2, t + 3.4, *btn, plays=m.wrong)
    return t + 3.0


# Where a gunman's balloon hangs: low enough to stay clear of the room bars at the top.
GUNMAN_Y = 0.9


def gunman(L, name, x, y, delay=0.3, facing_right=False):
    """A gunman under his own balloon, firing left (or, mirrored, right); his balloon pops like
    any other."""
    shoot = {"type": "EnemyShoot", "ID": L.room, "shootDelay": delay}
    extra = {}
    if facing_right:
        shoot["enemyShootType"] = "Right"
        extra["scale"] = [-1, 1]
    hazard(L, name, "BalloonShooter", x, y, children=[{"name": "Balloon", "components": [shoot]}], **extra)


def spiked_shuttle(L, name, x, y, reach, hand=None):
    """A track bar with teeth on both ends, free to slide `reach` units either way."""
    comp = {"type": "BarDrag", "eTypeMouseVibration": "Drag"}
    if hand:
        comp["tutorialObject"] = "/" + hand
        L.hand(hand, x, y, "Hand_L_R")
    if L.room:
        comp["roomID"] = L.room
    teeth = [{"name": "Teeth" + side, "template": "Brevik/Parts/Spikes", "position": [k * 0.72, 0],
              "rotation": -90 * k, "scale": [0.5, 1]} for side, k in (("Right", 1), ("Left", -1))]
    L.put(name, "TrackBar", x, y, children=[
        {"name": "Track", "components": [{"type": "SpriteRenderer", "size": [2 * reach + 1.4, 0.12]}]},
        {"name": "Min", "position": [-reach, 0]}, {"name": "Max", "position": [reach, 0]},
        {"name": "Bar", "components": [comp], "children": teeth}])


def spiked_lid(L, name, x, y, slide, hand=None):
    """A track bar with teeth on its leading end: slid `slide` units it drives them into what
    waits beside it."""
    comp = {"type": "BarDrag", "eTypeMouseVibration": "Drag"}
    if hand:
        comp["tutorialObject"] = "/" + hand
        L.hand(hand, x, y, "Hand_L_R" if slide > 0 else "Hand_R_L")
    if L.room:
        comp["roomID"] = L.room
    lo, hi = (0, slide) if slide > 0 else (slide, 0)
    side = 1 if slide > 0 else -1
    L.put(name, "TrackBar", x, y, children=[
        {"name": "Track", "components": [{"type": "SpriteRenderer", "size": [abs(slide) + 1.4, 0.12]}],
         "position": [slide / 2, 0]},
        {"name": "Min", "position": [lo, 0]}, {"name": "Max", "position": [hi, 0]},
        {"name": "Bar", "components": [comp], "children": [
            {"name": "Teeth", "template": "Brevik/Parts/Spikes", "position": [side * 0.72, 0],
             "rotation": -90 * side, "scale": [0.5, 1]}]}])
    L.drag_lid = (x, y, slide)


def room_gunman(L, t, m, hand=None):
    """A gunman hangs under his own balloon beside the shaft and fires across it. Drive the
    spiked bar into his balloon: it pops, he drops, and the shots stop."""
    L.put(L.n("Roof"), "Ledge", 2.9, GUNMAN_Y + 0.65, scale=[1.3, 1])
    gunman(L, L.n("Gunman"), 2.9, GUNMAN_Y)
    spiked_lid(L, L.n("Spiker"), 1.0, GUNMAN_Y, 0.9, hand=hand)
    slide_lid(L, t + 1.0, t + 1.6, plays=m.right)
    L.release_rig(t + 2.4, plays=m.right)
    L.release_rig(t + 1.2, plays=m.wrong)
    return t + 2.4


def room_gunman_arrow(L, t, m):
    """The gunman again, and no bar to reach him: an arrow on the far wall points at his
    balloon. Fire it across, then go."""
    L.put(L.n("Roof"), "Ledge", 2.9, GUNMAN_Y + 0.65, scale=[1.3, 1])
    gunman(L, L.n("Gunman"), 2.9, GUNMAN_Y)
    arrow(L, L.n("Arrow"), -2.6, GUNMAN_Y + 0.05, rotation=-90)
    L.tap(t + 1.0, -2.6, GUNMAN_Y + 0.05, plays=m.right)
    L.release_rig(t + 2.4, plays=m.right)
    L.release_rig(t + 1.2, plays=m.wrong)
    return t + 2.4


def room_two_gunmen(L, t, m, hand=None):
    """Two gunmen face each other across the shaft, and one bar with teeth at both ends hangs
    between them: drive it into one balloon, then back across into the other."""
    y = GUNMAN_Y
    for side, k in (("Right", 1), ("Left", -1)):
        L.put(L.n("Roof" + side), "Ledge", k * 2.9, y + 0.65, scale=[1.3, 1])
        gunman(L, L.n("Gunman" + side), k * 2.9, y, facing_right=k < 0)
    spiked_shuttle(L, L.n("Shuttle"), 0, y, 1.8, hand=hand)
    L.drag(t + 1.0, t + 1.6, 0, y, 1.8, y, plays=m.all)
    L.drag(t + 2.0, t + 2.8, 1.8, y, -1.8, y, plays=m.right)
    L.release_rig(t + 3.4, plays=m.all)
    return t + 3.4


def room_timed_gunman(L, t, m):
    """A fused bomb hangs beside the gunman: wait for its blast to take him away, then go. Only
    in a level's first room, since the fuse burns from the start."""
    assert L.room == 0
    L.put(L.n("Roof"), "Ledge", 2.9, GUNMAN_Y + 0.65, scale=[1.3, 1])
    gunman(L, L.n("Gunman"), 2.9, GUNMAN_Y)
    hazard(L, L.n("TimedBomb"), "TimedBomb", 1.6, GUNMAN_Y)
    L.release_rig(t + 4.0, plays=m.right)
    L.release_rig(t + 1.0, plays=m.wrong)
    return t + 4.0


# A lone ventilator strong enough to carry the rising balloon across the shaft.
VENT_STRONG = 120


def room_ventilator(L, t, m):
    """A ventilator blows the shaft into a spiked wall. Fire the arrow across into it: the
    ventilator breaks and falls silent, and the way up is clear."""
    r = L.room
    L.put(L.n("Vent"), "Ventilator", -3.0, 0.0,
          components=[{"type": "Vanilator", "force": VENT_STRONG, **({"ID": r} if r else {})}])
    L.spike_wall(L.n("SpikeWall"), 3.45, -1.2, 1.6, facing_right=False)
    arrow(L, L.n("Arrow"), 2.5, 0.0, rotation=90)
    L.tap(t + 1.0, 2.5, 0.0, plays=m.right)
    L.release_rig(t + 2.6, plays=m.right)
    L.release_rig(t + 1.0, plays=m.wrong)
    return t + 2.6


def one_room(number, room, finish_x=0.0, **kw):
    """A level of one room: the room's moves, the losing play going wrong in it."""
    L = Level(number)
    room(L, 0.0, Moves("lose"), **kw)
    L.finish(x=finish_x)
    return L


def rooms(number, plan, lose_in, finish_x=0.0):
    """A level of several rooms, one idea each from the list `plan` (room functions, or
    (function, keyword arguments) pairs); the losing play goes wrong in room `lose_in`."""
    L = Level(number, rooms=len(plan))
    t = 0.0
    for r, step in enumerate(plan):
        fn, kw = step if isinstance(step, tuple) else (step, {})
        L.room = r
        mode = "both" if r < lose_in else ("lose" if r == lose_in else "win")
        t = fn(L, t, Moves(mode), **kw) + NEXT_ROOM
    L.finish(x=finish_x)
    return L


@level
def level_20():
    """A fused bomb beside the shaft blows the spikes above away after three seconds. Wait for
    the blast before letting go."""
    L = Level(20)
    L.put("Spikes", "Spikes", 0, 0.6, rotation=180, scale=[2.4, 1])
    hazard(L, "TimedBomb", "TimedBomb", -1.9, -0.4)
    L.release_rig(4.0, plays=("solution",))
    L.release_rig(1.0, plays=("losingPlay",))
    L.finish()
    return L


@level
def level_24():
    """A timed laser blinks across the shaft: lit a moment, dark a while. The spiked bar below
    must go first; then let the balloon go so that it crosses while the beam is dark."""
    L = Level(24)
    spiked_track(L, "Track", 0, -1.2)
    hazard(L, "TimedLaser", "TimedLaser", 3.3, 1.0, rotation=90, components=[
        {"type": "AutoLaser", "time1": LIT, "time2": DARK}])
    L.drag(1.0, 1.7, 0, -1.2, 1.4, -1.2)
    L.release_rig(TIMED_RELEASE, plays=("solution",))
    L.drag(1.0, 1.7, 0, -1.2, 1.4, -1.2, plays=("losingPlay",))
    L.release_rig(TIMED_WRONG, plays=("losingPlay",))
    L.finish()
    return L


# The beam's clock starts about a second before the level is placed (under the title card):
# lit until 0.5 s, dark until 4 s, lit until 5.5 s, dark until 9 s. The balloon needs about
# 2 s from its checkpoint to the beam: let go at 5.5 s it crosses in the second dark spell, let
# go at 3 s it meets the beam lit.
LIT = 1.5
DARK = 3.5
TIMED_RELEASE = 5.5
TIMED_WRONG = 3.0


# Levels of one room: number -> (room, keyword arguments; finish_x puts the helicopter where
# the room leaves the balloon).
ONE_ROOM = {
    17: (room_flier, {"hand": "HandPlank"}),
    18: (room_bumper, {}),
    19: (room_bomb, {"finish_x": -2.6}),
    21: (room_shooter, {"hand": "HandPlank"}),
    22: (room_shield_shots, {"finish_x": -2.6}),
    23: (room_laser, {"hand": "HandPlank"}),
    25: (room_stone, {"hand": "HandArrow"}),
    26: (room_bat, {}),
    27: (room_two_arrows, {}),
    28: (room_load_balloon, {"finish_x": -2.6, "hand": "HandLid"}),
    29: (room_gunman, {"hand": "HandSpiker"}),
    30: (room_ventilator, {}),
}

# Mixes: rooms met before, two or three to a level, and the room the losing play goes wrong in.
# A room that blows the balloon to a wall comes last, since the next room would take it at the
# wall rather than in the middle.
MIXES = {
    31: ([room_gunman_arrow, room_bomb], 1, -2.6),
    32: ([room_flier, room_load_balloon], 0, -2.6),
    33: ([(room_two_gunmen, {"hand": "HandShuttle"}), room_shield_shots], 0, -2.6),
    34: ([room_timed_gunman, room_stone], 1, 0.0),
    35: ([room_two_arrows, room_gunman], 0, 0.0),
    36: ([room_shooter, room_bat, room_load_balloon], 2, -2.6),
    37: ([room_laser, room_two_gunmen, room_bomb], 1, -2.6),
    38: ([room_ventilator, room_two_gunmen, room_stone], 2, 0.0),
}

for _n, (_room, _kw) in ONE_ROOM.items():
    LEVELS[_n] = functools.partial(one_room, _n, _room, **_kw)
for _n, (_plan, _lose_in, _x) in MIXES.items():
    LEVELS[_n] = functools.partial(rooms, _n, _plan, _lose_in, _x)


if __name__ == "__main__":
    import sys
    wanted = [int(a) for a in sys.argv[1:]] or sorted(LEVELS)
    for n in wanted:
        LEVELS[n]().write()
        print("wrote Level_%d" % n)
