#!/usr/bin/env python3
"""Writes the prison-escape levels data/Tunnelix/Level_New/Level_N.json from the layouts below.

Each level is laid out from the part templates (floors, walls) and the level objects of
data/Tunnelix/Objects, left to right, with its recorded plays: "solution" (timed taps that
win) and, from level 4 on, "losingPlay" (a wrong move that loses). Times are seconds from when
the level is placed. Prove every level after a change:

    tools/escape_levels/make_escape_levels.py [N ...]      (no N: every level)
    build/debug/tools/levelcheck escape -v

The checker replays each play through the real input path and refuses taps that are off
screen, under the menu, or not on a tappable obstacle.
"""
import json, sys, os
# Ground reaches this far down, so no floor shows its underside even on the tallest screens.
DEEP = 8
OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "data", "Tunnelix", "Level_New")

class L:
    def __init__(s, name):
        s.name = name; s.kids = []; s.start = []; s.n = {}; s.items = []; s.item_nodes = []
    def add(s, t, name, x, y, **o):
        d = {"template": t, "name": name, "position": [round(x, 3), round(y, 3)]}
        d.update(o); s.kids.append(d); return d
    def uniq(s, base):
        s.n[base] = s.n.get(base, 0) + 1
        return base if s.n[base] == 1 else "%s%d" % (base, s.n[base])
    def floor(s, x0, x1, top=0, depth=DEEP, name="Floor"):
        return s.add("Tunnelix/Parts/Floor", s.uniq(name), (x0 + x1) / 2, top - depth / 2, scale=[round(x1 - x0, 3), depth])
    def wall(s, x, y0, y1, w=0.6, name="Wall"):
        return s.add("Tunnelix/Parts/Wall", s.uniq(name), x, (y0 + y1) / 2, scale=[w, round(y1 - y0, 3)])
    def prisoner(s, x, top=0, name=None, **o):
        name = name or s.uniq("Prisoner"); s.start.append(name)
        return s.add("Characters/Prisoner", name, x, top + 0.91, **o)
    def captive(s, x, top=0, name=None):
        return s.add("Characters/Captive", name or s.uniq("Captive"), x, top + 0.91)
    def obj(s, t, x, y, name=None, **o):
        return s.add("Tunnelix/Objects/" + t, name or s.uniq(t), x, y, **o)
    def car(s, x, top=0): return s.obj("Car", x, top, name="Car")
    def item(s, kind, x, top=0):
        """A coin, key or diamond at a prisoner's chest height; numbered in level order."""
        d = s.obj(kind, x, top + 1.0, components=[{"type": "ItemCollected", "ID": len(s.items)}])
        s.items.append(d["name"]); s.item_nodes.append(d); return d
    def promote(s, kind):
        """Turns the last coin laid so far into a key or diamond."""
        d = s.item_nodes[-1]
        d["template"] = "Tunnelix/Objects/" + kind
        d["name"] = s.items[-1] = s.uniq(kind)
    def coins(s, x0, x1, top=0, n=3):
        for i in range(n): s.item("Coin", x0 + (x1 - x0) * i / max(1, n - 1), top)
    def crate(s, x, top=0, name=None): return s.obj("TapCrate", x, top + 0.5, name=name or s.uniq("Crate"))
    def spikes(s, x0, x1, top): return s.obj("Spikes", (x0 + x1) / 2, top + 0.2, scale=[round(x1 - x0, 3), 1])
    def plank(s, x0, x1, top, name=None):  # a tappable plank floor, top at `top`
        return s.obj("TapPlank", (x0 + x1) / 2, top - 0.15, name=name or s.uniq("Plank"), scale=[round(x1 - x0, 3), 1])
    def save(s, number, solution, losing=None, target=None):
        d = {"name": "Level_%d" % number, "solution": solution}
        if losing: d["losingPlay"] = losing
        d["components"] = [{"type": "LevelController", "characterTarget": target or s.start[-1], "characterStart": s.start}]
        if s.items: d["components"][0]["temp"] = s.items
        d["children"] = s.kids
        with open(os.path.join(OUT, "Level_%d.json" % number), "w") as f:
            f.write("{\n")
            f.write('  "name": %s,\n' % json.dumps(d["name"]))
            f.write('  "solution": %s,\n' % json.dumps(solution))
            if losing: f.write('  "losingPlay": %s,\n' % json.dumps(losing))
            f.write('  "components": %s,\n' % json.dumps(d["components"]))
            f.write('  "children": [\n')
            f.write(",\n".join("    " + json.dumps(k) for k in s.kids))
            f.write("\n  ]\n}\n")

def level1():
    l = L("1"); l.floor(-6, 16); l.prisoner(-3); l.crate(2); l.car(10)
    l.save(1, "2.5 tap Crate\n")

levels = {1: level1}

# ---- a trap for the wrong move: a tappable plank bridging a spike pit
def bridge_trap(l, x0, x1, top=0, name="Bridge", depth=2.5, bed=DEEP):
    l.floor(x0, x1, top - depth, depth=bed, name="PitBed")
    l.spikes(x0, x1, top - depth)
    l.plank(x0, x1, top, name=name)

def level2():
    l = L("2"); l.floor(-6, 3); l.floor(3, 18, top=0.5, name="Step"); l.prisoner(-3)
    l.crate(7, top=0.5); l.car(13, top=0.5)
    l.save(2, "4.2 tap Crate\n")

def level3():
    l = L("3"); l.floor(-6, 7); l.wall(7.3, 0, 3.2); l.prisoner(-3)
    l.floor(3.3, 18, top=3, depth=0.4, name="Ledge")
    l.obj("Ladder", 3.8, 1.5, name="Ladder", scale=[1, 3], components=[{"type": "Ladder", "finishPositionY": 3.95}])
    l.crate(8.5, top=3); l.car(14, top=3)
    l.save(3, "4.5 tap Crate\n")

def level4():
    l = L("4"); l.floor(-6, 2); l.prisoner(-3)
    bridge_trap(l, 2, 5)
    l.floor(5, 18)
    l.obj("TapPlank", 7.5, 1.0, name="Door", rotation=90, scale=[2, 1])
    l.car(13)
    l.save(4, "3.5 tap Door\n", "1.5 tap Bridge\n")

def level5():
    l = L("5"); l.floor(-6, 2); l.prisoner(-3)
    l.floor(2, 9, top=-2.5, name="PoolBed")
    l.add("Tunnelix/Parts/Water", "Pool", 5.5, -1.35, components=[{"type": "WaterBody", "size": [7, 2.3]}])
    l.floor(8.2, 9.8, top=0.5, depth=0.3, name="Pier")
    l.obj("Ladder", 8.6, -0.9, name="Ladder", scale=[1, 2.6], components=[{"type": "Ladder", "finishPositionY": 1.45}])
    l.wall(9.3, -2.5, 0.2, w=0.6)
    l.floor(9.6, 13.2, top=0.5, name="Bank")
    l.crate(12, top=0.5)
    bridge_trap(l, 13.2, 15.2, top=0.5)
    l.floor(15.2, 24, top=0.5, name="Bank")
    l.car(20, top=0.5)
    l.save(5, "6.5 tap Crate\n", "6.5 tap Crate\n7.0 tap Bridge\n")

def level6():
    l = L("6"); l.floor(-6, 11.2); l.prisoner(-3)
    l.obj("CellDoor", 4, 0, name="Door"); l.captive(7.4, name="Captive")
    l.crate(10)
    bridge_trap(l, 11.2, 13.2)
    l.floor(13.2, 24)
    l.car(17)
    l.save(6, "5.0 tap Crate\n", "5.0 tap Crate\n5.5 tap Bridge\n", target="Prisoner")

def level9():
    l = L("9"); l.floor(-6, 6); l.floor(6, 6.6, name="Under"); l.wall(6.3, 0, 7); l.prisoner(-3)
    l.obj("Teleport", 3, 0, name="Tele", children=[{"name": "Out", "position": [5.5, 0.91]}])
    l.floor(6.6, 13.2)
    l.crate(12)
    bridge_trap(l, 13.2, 15.2)
    l.floor(15.2, 24); l.car(19)
    l.save(9, "3.0 tap Crate\n", "3.0 tap Crate\n3.5 tap Bridge\n")

levels.update({2: level2, 3: level3, 4: level4, 5: level5, 6: level6, 9: level9})

# A switch on a bracket above the prisoners' heads, a weight on a tappable shelf above it.
def raised_switch(l, group, x, driven_children, bracket_top=2.4):
    l.floor(x - 0.7, x + 0.7, top=bracket_top, depth=0.3, name="Bracket")
    l.obj(group, x, bracket_top + 0.65, name="Gate", children=driven_children)
    l.obj("TapPlank", x, bracket_top + 2.0, name="Shelf", scale=[1.6, 1])
    l.obj("HeavyCrate", x, bracket_top + 2.35, name="Weight")

def level7():
    l = L("7"); l.floor(-6, 7.5); l.prisoner(-3)
    sx, top = 2, 2.4
    raised_switch(l, "SwitchBarrier", sx, [{"name": "Barrier", "position": [6 - sx, 1.5 - (top + 0.65)],
        "components": [{"type": "Barrier", "targetPos": [6, 7]}]}], top)
    bridge_trap(l, 7.5, 9.5)
    l.floor(9.5, 22); l.car(14)
    l.save(7, "3.0 tap Shelf\n", "3.0 tap Shelf\n3.8 tap Bridge\n")

def level8():
    l = L("8"); l.floor(-6, 9); l.prisoner(-3)
    sx, top = 4, 2.4
    # The bridge waits inside the far bank and slides out across the pit.
    raised_switch(l, "SwitchPlatform", sx, [{"name": "Platform", "position": [13.6 - sx, -0.2 - (top + 0.65)],
        "components": [{"type": "PlatformMovement", "targetPos": [10.5 - sx, -0.2 - (top + 0.65)], "duration": 0.8},
                       {"type": "SpriteRenderer", "sortingOrder": -1}]}], top)
    l.floor(9, 12, top=-3, name="PitBed"); l.spikes(9, 12, -3)
    l.floor(12, 22); l.car(16)
    l.save(8, "1.6 tap Shelf\n", "4.6 tap Shelf\n")

def level10():
    l = L("10"); l.floor(-6, 20); l.prisoner(-3)
    l.obj("Fire", 6, 0, name="Fire")
    l.wall(4.7, 2.5, 4.3, w=0.2); l.wall(7.3, 2.5, 4.3, w=0.2)
    l.obj("TapPlank", 6, 2.4, name="Tank", scale=[2.8, 1])
    l.obj("WaterPool", 6, 2.75, name="Water")
    l.car(13)
    l.save(10, "2.3 tap Tank\n", "3.1 tap Tank\n")
levels.update({7: level7, 8: level8, 10: level10})

def level11():
    l = L("11"); l.floor(-6, 3); l.prisoner(-3); l.crate(1.5, name="Gate")
    l.floor(3, 5.6, top=-1.0, name="PitBed")
    l.add("Tunnelix/Objects/LavaPool", "Lava", 4.3, -0.88)
    l.floor(5.6, 20); l.car(12)
    l.wall(2.8, 2.5, 4.3, w=0.2); l.wall(5.4, 2.5, 4.3, w=0.2)
    l.obj("TapPlank", 4.1, 2.4, name="Tank", scale=[2.8, 1])
    l.obj("WaterPool", 4.1, 2.75, name="Water")
    l.save(11, "2.5 tap Tank\n4.5 tap Gate\n", "2.5 tap Gate\n")

def level12():
    l = L("12"); l.floor(-6, 6.5); l.prisoner(-3)
    l.crate(0.8); l.obj("Bomb", 3, 0.3, name="Bomb"); l.obj("BrickWall", 4.8, 1.25, name="Wall", scale=[0.6, 2.5])
    bridge_trap(l, 6.5, 8.5)
    l.floor(8.5, 20); l.car(12.5)
    l.save(12, "1.2 tap Crate\n", "1.2 tap Crate\n5.6 tap Bridge\n")

def level13():
    l = L("13"); l.floor(-6, 11.5); l.prisoner(-3)
    l.obj("Bomb", 1.5, 0.3, name="Bomb"); l.obj("BrickWall", 3.3, 1.25, name="Wall", scale=[0.6, 2.5])
    l.crate(5.5)
    l.obj("Bomb", 8, 0.3, name="Bomb2"); l.obj("BrickWall", 9.8, 1.25, name="Wall2", scale=[0.6, 2.5])
    bridge_trap(l, 11.5, 13.5)
    l.floor(13.5, 24); l.car(17)
    l.save(13, "5.0 tap Crate\n", "5.0 tap Crate\n9.5 tap Bridge\n")

def level14():
    l = L("14"); l.floor(-6, 20); l.prisoner(-3)
    l.obj("TapPlank", 2.5, 2.4, name="Shelf", scale=[1.4, 1]); l.obj("GasMask", 2.5, 2.9, name="Mask")
    l.obj("GasCloud", 7.5, 1.2, name="Gas", scale=[2.4, 2.4])
    l.car(13)
    l.save(14, "1.6 tap Shelf\n", "3.0 tap Shelf\n")

def fan_cliff(l, x, top=0, active=True):
    """A fan at the foot of a cliff 2.5 high starting at x; returns the cliff's far edge."""
    fan = l.obj("FanZone", x - 1.05, top + 2.5, name="Fan", scale=[1.05, 1.25],
                components=[{"type": "WindZone", "force": [0.07, 0.24], "active": active}])
    l.wall(x + 1, top - 2.5, top + 2.5, w=2, name="Cliff")
    return fan

def level15():
    l = L("15"); l.floor(-6, 7); l.prisoner(-3)
    fan_cliff(l, 7)
    l.floor(9, 17.5, top=2.5, name="Ledge")
    l.crate(16, top=2.5)
    bridge_trap(l, 17.5, 19.5, top=2.5)
    l.floor(19.5, 28, top=2.5, name="Ledge"); l.car(23, top=2.5)
    l.save(15, "9.0 tap Crate\n", "9.0 tap Crate\n9.4 tap Bridge\n")

def level16():
    l = L("16"); l.floor(-6, 7); l.prisoner(-3)
    sx, top = 2, 2.4
    gx, gy = sx, top + 0.65
    raised_switch(l, "SwitchFan", sx, [{"name": "Fan", "position": [5.95 - gx, 2.5 - gy], "scale": [1.05, 1.25],
        "components": [{"type": "WindZone", "force": [0.07, 0.24], "active": False}]}], top)
    l.wall(8, -2.5, 2.5, w=2, name="Cliff")
    l.floor(9, 13, top=2.5, name="Ledge")
    bridge_trap(l, 13, 15, top=2.5)
    l.floor(15, 24, top=2.5, name="Ledge"); l.car(19, top=2.5)
    l.save(16, "3.0 tap Shelf\n", "3.0 tap Shelf\n7.0 tap Bridge\n")

def level17():
    # Up the ladder, turned round at the top, back along the upper floor to the car.
    up = 4.5
    l = L("17"); l.floor(-6, 9.5); l.wall(9.8, 0, up - 0.4); l.prisoner(-3)
    l.floor(1.5, 9.2, top=up, depth=0.4, name="Upper")
    l.wall(9.4, up, up + 2.5, w=0.4, name="Stop")
    l.obj("Ladder", 7.5, up / 2, name="Ladder", scale=[1, up], components=[{"type": "Ladder", "finishPositionY": up + 0.95}])
    l.obj("Trigger", 8.6, up, name="TurnLeft")
    l.crate(4, top=up)
    bridge_trap(l, -0.5, 1.5, top=up, depth=1.2, bed=1)  # the lower floor runs beneath
    l.floor(-8, -0.5, top=up, depth=0.4, name="Upper")
    l.car(-4, top=up)["scale"] = [-1, 1]
    l.save(17, "7.5 tap Crate\n", "7.5 tap Crate\n7.9 tap Bridge\n")

levels.update({11: level11, 12: level12, 13: level13, 14: level14, 15: level15, 16: level16, 17: level17})

def level18():
    l = L("18"); l.floor(-6, 20); l.prisoner(-3)
    l.crate(2, name="Gate")
    # A glass shelf: it holds the crate but lets the beam through.
    l.floor(3.7, 5.1, top=2.4, depth=0.3, name="Glass").update(
        {"layer": "Hazard", "components": [{"type": "SpriteRenderer", "sprite": "Level/Glass", "color": "#bfe9ffc0"}]})
    l.crate(4.4, top=2.4, name="Shield")
    l.obj("Laser", 4.4, 6.2, name="Laser")
    l.car(12)
    l.save(18, "3.0 tap Gate\n", "2.6 tap Shield\n3.0 tap Gate\n")

def level19():
    l = L("19"); l.floor(-6, 20); l.prisoner(-3)
    l.crate(3, name="Gate")
    l.obj("SweepLaser", 6, 6.2, name="Laser", rotation=210,
          components=[{"type": "LaserTunnelix", "minAngle": 170, "maxAngle": 210}])
    l.car(8.8)
    l.save(19, "8.6 tap Gate\n", "3.0 tap Gate\n")

def level20():
    l = L("20"); l.floor(-6, 3); l.prisoner(-3)
    l.crate(1.6, name="Gate")
    l.floor(3, 5, top=-1.6, name="SawPit")
    l.obj("Saw", 4, -1.0, name="Saw")
    l.plank(3, 5, 0, name="Bridge")
    l.floor(5, 20)
    l.floor(6.2, 7.8, top=2.6, depth=0.3, name="Shelf")
    l.obj("TapRock", 7.5, 3.1, name="Rock", scale=[0.6, 0.6])
    l.obj("Stone", 6.7, 2.95, name="Stone")
    l.car(12)
    l.save(20, "2.0 tap Gate\n", "2.6 tap Bridge\n3.0 tap Gate\n")

levels.update({18: level18, 19: level19, 20: level20})


# ---- levels 21 to 38: the ideas above in pairs, then in threes, with more prisoners.
# Every hazard waits behind a tappable crate, so the player can mend it (tap the tank, the
# shelf) while the prisoners stand still, and then lets them go; the wrong move is a bridge
# or a shield tapped away. Segments run left to right on the floor at height 0 and return where
# they end; `Plan` keeps the taps and when the front prisoner gets there (an upper bound:
# prisoners wait at crates, so a late tap only makes them wait longer).
SPEED = 2.5

class Plan:
    def __init__(self, l, x, t):
        self.l, self.x, self.t = l, x, t
        self.solution, self.losing, self.losing_done = [], [], False
    def walk(self, to):
        self.t += max(0, to - self.x) / SPEED
        self.x = to
    def tap(self, name, extra=0.6, wrong=None):
        self.t += extra + 0.5
        if wrong and not self.losing_done:
            # The wrong tap, then the crate: the prisoners walk into what the wrong tap opened.
            self.losing = list(self.solution) + [(self.t, wrong), (self.t + 0.5, name)]
            self.losing_done = True
        self.solution.append((self.t, name))
        self.t += 0.4

def seg_gate(p, name):
    p.l.floor(p.x, p.x + 3); p.l.crate(p.x + 2, name=name)
    p.walk(p.x + 1.2); p.tap(name)
    p.walk(p.x + 3)

def seg_trap(p, name, gate):
    """A crate, then a tappable bridge over spikes: tapping the bridge is the wrong move."""
    p.l.floor(p.x, p.x + 1.6); p.l.crate(p.x + 1, name=gate)
    p.walk(p.x + 0.2); p.tap(gate, wrong=name)
    x = p.x + 1.4
    bridge_trap(p.l, x, x + 2, name=name)
    p.walk(x + 2)

def seg_fire(p, gate, tank):
    p.l.floor(p.x, p.x + 8); p.l.crate(p.x + 1, name=gate)
    fx = p.x + 2.8
    p.l.obj("Fire", fx, 0, name=p.l.uniq("Fire"))
    p.l.wall(fx - 1.3, 2.5, 4.3, w=0.2); p.l.wall(fx + 1.3, 2.5, 4.3, w=0.2)
    p.l.obj("TapPlank", fx, 2.4, name=tank, scale=[2.8, 1]); p.l.obj("WaterPool", fx, 2.75, name=p.l.uniq("Water"))
    p.l.coins(p.x + 4.8, p.x + 6.8)
    p.walk(p.x + 0.2); p.tap(tank, extra=0.8); p.tap(gate, extra=1.0)
    p.walk(p.x + 8)

def seg_lava(p, gate, tank):
    x = p.x
    p.l.floor(x, x + 3); p.l.crate(x + 2.2, name=gate)
    p.l.floor(x + 3, x + 5.6, top=-1.0, name="PitBed")
    p.l.add("Tunnelix/Objects/LavaPool", p.l.uniq("Lava"), x + 4.3, -0.88)
    p.l.wall(x + 2.8, 2.5, 4.3, w=0.2); p.l.wall(x + 5.4, 2.5, 4.3, w=0.2)
    p.l.obj("TapPlank", x + 4.1, 2.4, name=tank, scale=[2.8, 1]); p.l.obj("WaterPool", x + 4.1, 2.75, name=p.l.uniq("Water"))
    p.l.floor(x + 5.6, x + 8)
    p.l.coins(x + 6.2, x + 7.4, n=2)  # across the pit: only the stone bridge leads there
    p.walk(x + 0.9); p.tap(tank, extra=1.4); p.tap(gate, extra=1.5)
    p.walk(x + 8); p.t += 3.0  # the step up out of the pit, and a stone lump to climb

def seg_gas(p, gate, shelf):
    x = p.x
    p.l.floor(x, x + 9); p.l.crate(x + 1, name=gate)
    p.l.obj("TapPlank", x + 2.4, 2.4, name=shelf, scale=[1.4, 1]); p.l.obj("GasMask", x + 2.4, 2.9, name=p.l.uniq("Mask"))
    p.l.obj("GasCloud", x + 6.2, 1.2, name=p.l.uniq("Gas"), scale=[2.4, 2.4])
    p.l.coins(x + 5.6, x + 6.8, n=2)  # inside the gas: worth it with the mask on
    p.walk(x + 0.2); p.tap(shelf, extra=0.6); p.tap(gate, extra=1.2)
    p.walk(x + 9)

def seg_shield(p, gate, shield):
    x = p.x
    p.l.floor(x, x + 6); p.l.crate(x + 1, name=gate)
    p.l.floor(x + 1.7, x + 3.1, top=2.4, depth=0.3, name="Glass").update(
        {"layer": "Hazard", "components": [{"type": "SpriteRenderer", "sprite": "Level/Glass", "color": "#bfe9ffc0"}]})
    p.l.crate(x + 2.4, top=2.4, name=shield)
    p.l.obj("Laser", x + 2.4, 6.2, name=p.l.uniq("Laser"))
    p.l.coins(x + 4.0, x + 5.4, n=2)
    p.walk(x + 0.2); p.tap(gate, wrong=shield)
    p.walk(x + 6)

def seg_bomb(p, gate):
    x = p.x
    p.l.floor(x, x + 7); p.l.crate(x + 1, name=gate)
    p.l.obj("Bomb", x + 3.2, 0.3, name=p.l.uniq("Bomb"))
    p.l.obj("BrickWall", x + 5.0, 1.25, name=p.l.uniq("BrickWall"), scale=[0.6, 2.5])
    p.l.coins(x + 5.8, x + 6.6, n=2)  # behind the wall: the blast opens the way
    p.walk(x + 0.2); p.tap(gate)
    p.walk(x + 2.6); p.t += 2.5  # carries the bomb for its fuse
    p.walk(x + 7)

def seg_teleport(p):
    x = p.x
    p.l.floor(x, x + 5); p.l.floor(x + 5, x + 5.6, name="Under"); p.l.wall(x + 5.3, 0, 7)
    p.l.obj("Teleport", x + 2, 0, name=p.l.uniq("Tele"), children=[{"name": "Out", "position": [4.6, 0.91]}])
    p.l.floor(x + 5.6, x + 8)
    p.l.coins(x + 0.4, x + 1.3, n=2)  # on the way in: the trip itself moves the prisoner past anything
    p.walk(x + 2); p.t += 0.5; p.x = x + 7.7; p.walk(x + 8)

def seg_captive(p, gate):
    x = p.x
    p.l.floor(x, x + 8); p.l.crate(x + 1, name=gate)
    p.l.obj("CellDoor", x + 4, 0, name=p.l.uniq("Door")); p.l.captive(x + 7.2)
    p.l.coins(x + 5.0, x + 6.2, n=2)  # in the cell, beside the captive
    p.walk(x + 0.2); p.tap(gate)
    p.walk(x + 6.5); p.t += 1.0  # the rescue
    p.walk(x + 8)

def compose(n, segs, prisoners=1, prize=None):
    l = L(str(n)); l.floor(-6, -1)
    for i in range(prisoners):
        l.prisoner(-3 - 1.4 * (prisoners - 1 - i) if prisoners > 1 else -3)
    p = Plan(l, -1, 2 / SPEED)
    for k, seg in enumerate(segs):
        seg(p, k)
        # The key or diamond is the last reward behind the first hazard: far enough from the
        # car that its pickup does not crowd the win.
        if k == 0 and prize: l.promote(prize)
    l.floor(p.x, p.x + 10); l.car(p.x + 5)
    fmt = lambda taps: "".join("%.1f tap %s\n" % (t, name) for t, name in taps)
    target = l.start[0]
    l.save(n, fmt(p.solution), fmt(p.losing) if p.losing else None, target=target)

# Segment makers with their tap names.
G = lambda fn: (lambda p, k: fn(p, "Gate%d" % (k + 1)))
GT = lambda fn: (lambda p, k: fn(p, "Gate%d" % (k + 1), "Tank%d" % (k + 1)))
TRAP = lambda p, k: seg_trap(p, "Bridge%d" % (k + 1), "Gate%d" % (k + 1))
FIRE, LAVA = GT(seg_fire), GT(seg_lava)
GAS = lambda p, k: seg_gas(p, "Gate%d" % (k + 1), "Shelf%d" % (k + 1))
SHIELD = lambda p, k: seg_shield(p, "Gate%d" % (k + 1), "Shield%d" % (k + 1))
BOMB, CAPTIVE = G(seg_bomb), G(seg_captive)
TELE = lambda p, k: seg_teleport(p)

# Coins lie behind most hazards; three levels end with a key (three keys open a chest), three
# with a diamond.
COMBOS = {
    21: ([FIRE, TRAP], 1, None), 22: ([TELE, SHIELD], 1, None), 23: ([BOMB, TRAP], 1, "Key"),
    24: ([GAS, TRAP], 1, None), 25: ([LAVA, SHIELD], 1, None), 26: ([CAPTIVE, TRAP], 1, "Diamond"),
    27: ([FIRE, SHIELD], 1, None), 28: ([TELE, GAS, TRAP], 1, None), 29: ([BOMB, FIRE, SHIELD], 1, "Key"),
    30: ([LAVA, TELE, TRAP], 1, None), 31: ([CAPTIVE, GAS, TRAP], 1, "Diamond"), 32: ([FIRE, TRAP], 2, None),
    33: ([SHIELD, BOMB], 2, None), 34: ([LAVA, CAPTIVE, TRAP], 1, "Key"), 35: ([GAS, FIRE, TRAP], 2, None),
    36: ([TELE, LAVA, SHIELD], 2, None), 37: ([CAPTIVE, BOMB, TRAP], 2, None), 38: ([FIRE, LAVA, GAS, TRAP], 2, "Diamond"),
}
for _n, (_segs, _count, _prize) in COMBOS.items():
    levels[_n] = (lambda n, segs, count, prize: lambda: compose(n, segs, count, prize))(_n, _segs, _count, _prize)


if __name__ == "__main__":
    wanted = [int(a) for a in sys.argv[1:]] or sorted(levels)
    for n in wanted:
        levels[n]()
