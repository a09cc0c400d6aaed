#!/usr/bin/env python3
"""Writes the campaign (levelConfig.Lv in data/config/remote_defaults.json) from the levels
that ship, as a curve.

  tools/campaign/make_campaign.py          rewrite the list
  tools/campaign/make_campaign.py --print  show it, one entry a line, and change nothing

The rules it follows:
- each mode is introduced with its first (easiest) levels, a few at a time, pull-the-pin first;
- after that the modes take turns in runs of one to three entries, the mode furthest behind
  (by the share of its levels already placed) going next, so every mode runs out near the end;
- a level marked hard below never comes within two entries of another hard one;
- every template is used once, in its mode's own order, except that after a hard entry a
  mode may play one of its next two easy levels first;
- the backgrounds come in four runs of near-equal length, one per city area (the store opens
  the first area at gameConfig.levelOpenMap and each later one at the first entry of a run);
- every run holds an escape entry followed by another mode's, so the race for that run
  (racing level = background + 1) is inserted there.

Adding a level of a mode is one re-run: the script counts the templates in data/.
Run `levelcheck --campaign` afterwards.
"""
import json
import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parents[2]
DATA = ROOT / "data"
CONFIG = DATA / "config" / "remote_defaults.json"

PINPULL, ESCAPE, BALLOON = 3, 2, 1
FOLDERS = {PINPULL: "PinPullLevels/Level_", ESCAPE: "Tunnelix/Level_New/Level_",
           BALLOON: "Brevik/Level/Level_"}
MAX_LEVEL = 38 + 2  # the campaign's own levels; test levels (101 and up) are left out

# Levels that take more than one idea at once or a tight timing. Pull-the-pin: the levels
# where a quarter or fewer of the pull orders win (the checker's --search table). Escape: the
# sweep timing, the later mixed families and the two-prisoner levels. Balloon: the last level
# of each hazard family, the two gunmen facing across one shaft (33) and the three-room mixes.
HARD = {
    PINPULL: {17, 20, 22, 23, 24, 25, 27, 33, 36, 38, 39, 40},
    ESCAPE: {10, 19, 24, 28, 31, 34, 36, 38},
    BALLOON: {12, 18, 24, 30, 33, 36, 37, 38},
}
INTRO = [PINPULL, PINPULL, PINPULL, ESCAPE, ESCAPE, ESCAPE, BALLOON, BALLOON, BALLOON]
TAKE_TURNS_FROM = 10  # from this entry on, no mode plays more than three in a row
AREAS = 4


def shipped(mode):
    n = 0
    while n < MAX_LEVEL and (DATA / (FOLDERS[mode] + str(n + 1) + ".json")).exists():
        n += 1
    return n


def curve(counts):
    total = sum(counts.values())
    left = {m: list(range(1, counts[m] + 1)) for m in counts}  # each mode's levels, in order
    order = []  # (mode, level)

    def share(mode):
        return 1 - len(left[mode]) / counts[mode]

    def recent_hard():
        return any(level in HARD[m] for m, level in order[-2:])

    def next_level(mode):
        # The mode's next level; after a hard entry, an easy one at most two further on.
        if recent_hard():
            for level in left[mode][:3]:
                if level not in HARD[mode]:
                    return level
        return left[mode][0]

    def take(mode, level=None):
        level = level or next_level(mode)
        left[mode].remove(level)
        order.append((mode, level))

    for mode in INTRO:
        if mode in counts and left[mode]:
            take(mode, left[mode][0])
    while len(order) < total:
        modes = [m for m in counts if left[m]]
        run_mode, run = (order[-1][0], 0) if order else (None, 0)
        for m, _ in reversed(order):
            if m != run_mode:
                break
            run += 1
        # No mode more than three in a row; two in a row is the usual step.
        allowed = [m for m in modes if not (m == run_mode and run >= 3 and
                                            len(order) + 1 >= TAKE_TURNS_FROM)] or modes
        behind = sorted(allowed, key=lambda m: (share(m), m != run_mode))
        if run_mode in allowed and run == 1 and \
                share(run_mode) <= share(behind[0]) + 2.0 / counts[run_mode]:
            behind.remove(run_mode)
            behind.insert(0, run_mode)
        easy = [m for m in behind if not (next_level(m) in HARD[m] and recent_hard())]
        take((easy or behind)[0])
    return order


def backgrounds(order):
    n = len(order)
    bg = [min(AREAS - 1, i * AREAS // n) for i in range(n)]
    # Each run needs an escape entry followed by another mode's, where its race goes.
    for area in range(AREAS):
        idx = [i for i in range(n) if bg[i] == area]
        if not any(i > 0 and order[i - 1][0] == ESCAPE and order[i][0] != ESCAPE and
                   bg[i - 1] == area for i in idx):
            sys.exit(f"background run {area} has no escape entry followed by another mode: "
                     "no race would be inserted there")
    return bg


def main():
    counts = {m: shipped(m) for m in (PINPULL, ESCAPE, BALLOON)}
    counts = {m: c for m, c in counts.items() if c > 0}
    order = curve(counts)
    bgs = backgrounds(order)
    lv = [f"{m}-{level}-{bg}" for (m, level), bg in zip(order, bgs)]
    if "--print" in sys.argv:
        for i, e in enumerate(lv, 1):
            m, level, _ = map(int, e.split("-"))
            print(f"{i:3d} {e:9s}{' hard' if level in HARD[m] else ''}")
        return
    text = CONFIG.read_text()
    lines, line = [], '    "Lv": ['
    for e in lv:
        item = json.dumps(e) + ", "
        if len(line) + len(item) > 100:
            lines.append(line.rstrip())
            line = "           "
        line += item
    lines.append(line.rstrip().rstrip(",") + "]")
    new, n = re.subn(r'    "Lv": \[[^\]]*\]', "\n".join(lines), text)
    if n != 1:
        sys.exit(f"{CONFIG}: no levelConfig.Lv list to replace")
    CONFIG.write_text(new)
    print(f"{CONFIG.relative_to(ROOT)}: {len(lv)} entries "
          + ", ".join(f"{c} of mode {m}" for m, c in counts.items()))


if __name__ == "__main__":
    main()
