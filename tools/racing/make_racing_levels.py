#!/usr/bin/env python3
"""Writes the racing levels data/RacingLevels/Level_1..4 from the layouts below.

    python3 tools/racing/make_racing_levels.py

A level is a list of rows: how far ahead of the car a row lies when the level is placed (in
units; the car sits at y -4) and what stands in each lane (L -1.3, M 0, R +1.3). The path is
the lane the player should be in when each row arrives; the recorded solution (an input
script, seconds from placement, on a 540x960 surface) is derived from it with the road's speed
curve, and tools/levelcheck replays it through the real game.

Road travel after the first swipe: 5 units/s for 1 s (the police falls back), easing to 4 over
the next 2 s, then 4 units/s.
"""

import json
import os

ROOT = os.path.join(os.path.dirname(__file__), "..", "..", "data", "RacingLevels")
LANE = {"L": -1.3, "M": 0.0, "R": 1.3}
INDEX = {"L": -1, "M": 0, "R": 1}
CAR_Y = -4.0
START = 2.4          # first swipe, seconds after placement (the police settles at 2.125 s)
REACH = 1.2          # a row touches the car this far ahead of its centre, and has passed it as far behind
HELD_DRAG = 0.55     # seconds a held two-lane swipe keeps the finger down


def travel(t):
    """Units the road has moved t seconds after the race started."""
    if t <= 1:
        return 5 * t
    if t <= 3:
        u = t - 1
        return 5 + 5 * u - 0.25 * u * u
    return 14 + 4 * (t - 3)


def time_at(d):
    lo, hi = 0.0, 60.0
    for _ in range(60):
        mid = (lo + hi) / 2
        if travel(mid) < d:
            lo = mid
        else:
            hi = mid
    return hi


def swipe(lane_from, lane_to):
    steps = INDEX[lane_to] - INDEX[lane_from]
    if abs(steps) == 1:
        return "swipe " + ("right" if steps > 0 else "left")
    x0, x1 = (170, 370) if steps > 0 else (370, 170)
    return "drag %d 700 %d 700 %.2f" % (x0, x1, HELD_DRAG)


def solution(rows, path):
    """Swipes between rows: after the previous row has passed the car and early enough that the
    lane change ends before the next row arrives."""
    lines = ["%.2f %s" % (START, swipe("M", path[0]))]
    for i in range(1, len(rows)):
        if path[i] == path[i - 1]:
            continue
        passed = rows[i - 1][0] + REACH
        arrives = rows[i][0] - REACH
        lanes = abs(INDEX[path[i]] - INDEX[path[i - 1]])
        d = (passed + arrives - 4.5 * 0.3 * lanes) / 2
        lines.append("%.2f %s" % (START + time_at(d), swipe(path[i - 1], path[i])))
    return "\n".join(lines) + "\n"


def check(rows, path):
    for (a, lanes), p in zip(rows, path):
        assert p not in lanes, "the path runs into row %s" % a
        assert 6 <= a <= 78, "row %s is outside the window" % a
    for i in range(1, len(rows)):
        changed = abs(INDEX[path[i]] - INDEX[path[i - 1]])
        assert rows[i][0] - rows[i - 1][0] >= 3.5 * max(1, changed), "rows %s and %s too close" % (
            rows[i - 1][0], rows[i][0])
    for lane in "LMR":
        hits = [a for a, lanes in rows if lane in lanes]
        assert len(hits) >= 2 and hits[-1] - hits[0] >= 16, "lane %s is not blocked twice far apart" % lane


def level(number, rows, path, coins, losing=None):
    check(rows, path)
    kids = [
        {"name": "Player", "template": "Racing/PlayerCar", "position": [0, CAR_Y]},
        {"name": "PoliceSpawn", "position": [0, CAR_Y - 8.5]},
        {"name": "StartHint", "template": "Racing/StartHint", "position": [0, -1.6]},
        # Below the in-game header even on a 9:16 screen, so the player sees the line it races to.
        {"name": "Finish", "template": "Racing/Finish", "position": [0, CAR_Y + 9]},
    ]
    n = 0
    for a, lanes in rows:
        for lane, kind in lanes.items():
            n += 1
            kids.append({"name": "%s%d" % (kind, n), "template": "Racing/" + kind,
                         "position": [LANE[lane], round(CAR_Y + a, 2)]})
    for i, (lane, a) in enumerate(coins):
        kids.append({"name": "Coin%d" % (i + 1), "template": "Racing/Coin",
                     "position": [LANE[lane], round(CAR_Y + a, 2)]})
    data = {
        "name": "Level_%d" % number,
        "solution": solution(rows, path),
        "components": [{"type": "LevelRacingController", "player": "Player",
                        "policeSpawnPoint": "PoliceSpawn", "tutorial": "StartHint"}],
        "children": kids,
    }
    if losing:
        data["losingPlay"] = losing
    path_out = os.path.join(ROOT, "Level_%d.json" % number)
    with open(path_out, "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")
    print("wrote", os.path.relpath(path_out))
    return data


def trail(lane, start, end, step=2.0):
    out, a = [], start
    while a <= end + 1e-6:
        out.append((lane, a))
        a += step
    return out


def main():
    # 1: one block at a time, wide gaps; coins show the free lane.
    rows = [(10, {"M": "Cone"}), (22, {"L": "Cone"}), (34, {"R": "Barrier"}),
            (46, {"M": "Crate"}), (58, {"L": "Barrier"}), (70, {"R": "Cone"})]
    path = ["R", "R", "M", "L", "M", "M"]
    coins = trail("R", 7, 19) + trail("M", 27, 35) + trail("L", 41, 49) + trail("M", 53, 75)
    level(1, rows, path, coins)

    # 2: roadblocks over two lanes; the free lane moves.
    rows = [(10, {"L": "Barrier", "M": "Barrier"}), (22, {"L": "RoadWorks", "R": "RoadWorks"}),
            (34, {"M": "Barrier", "R": "Barrier"}), (46, {"L": "Cone", "R": "Cone"}),
            (58, {"L": "RoadWorks", "M": "RoadWorks"}), (70, {"L": "Barrier", "R": "Barrier"})]
    path = ["R", "M", "L", "M", "R", "M"]
    coins = trail("R", 8, 12) + trail("M", 20, 24) + trail("L", 32, 36) + trail("M", 44, 48) + \
        trail("R", 56, 60) + trail("M", 68, 72)
    level(2, rows, path, coins)

    # 3: outer lane to outer lane: one held swipe crosses the middle; coins sit beside the blocks.
    rows = [(10, {"L": "Crate", "M": "Barrier"}), (24, {"M": "Barrier", "R": "Crate"}),
            (38, {"L": "RoadWorks", "M": "RoadWorks"}), (52, {"M": "Cone", "R": "Barrier"}),
            (66, {"L": "Barrier", "M": "Crate"})]
    path = ["R", "L", "R", "L", "R"]
    coins = [(p, a + d) for (a, _), p in zip(rows, path) for d in (-1.6, 0, 1.6)]
    level(3, rows, path, coins)

    # 4: everything at the tightest fair spacing.
    rows = [(8, {"M": "Cone"}), (16, {"M": "Barrier", "R": "Barrier"}), (22, {"L": "Crate"}),
            (28, {"M": "RoadWorks", "R": "RoadWorks"}), (36, {"L": "Barrier", "M": "Barrier"}),
            (42, {"R": "Cone"}), (48, {"L": "Crate", "M": "Barrier"}),
            (56, {"M": "Barrier", "R": "Barrier"}), (62, {"L": "Cone"}),
            (68, {"L": "RoadWorks", "M": "RoadWorks"}), (76, {"R": "Crate"})]
    path = ["R", "L", "M", "L", "R", "M", "R", "L", "M", "R", "M"]
    coins = [(p, a) for (a, _), p in zip(rows, path)]
    # Losing: never leaves the middle after the first swipe back.
    losing = "%.2f swipe right\n%.2f swipe left\n" % (START, START + 1.4)
    level(4, rows, path, coins, losing)


if __name__ == "__main__":
    main()
