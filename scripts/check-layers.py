#!/usr/bin/env python3
"""Checks that every #include in src/ points down the layers, and that the CMake libraries
link only what their layer may use.

    engine -> shell -> skins -> rewards -> {decor, promo} -> ui -> modes/* -> app

(each layer may include the ones to its left). A mode never includes another mode; decor and
promo never include each other. Skins sit below rewards because the shop needs only the
currency bar (in shell) while the reward screens and the decor hand out skins. Prints one "file:line: error: ..." per offending include (or CMake
dependency) and exits with 1 when there is any. Usage: scripts/check-layers.py [ROOT]
"""
import pathlib
import re
import sys

# Which layers each layer may include, besides itself. "mode" stands for the file's own mode.
BELOW_UI = {"engine", "shell", "skins", "rewards", "decor", "promo"}
MAY_INCLUDE = {
    "engine": set(),
    "shell": {"engine"},
    "skins": {"engine", "shell"},
    "rewards": {"engine", "shell", "skins"},
    "decor": {"engine", "shell", "skins", "rewards"},
    "promo": {"engine", "shell", "skins", "rewards"},
    "ui": BELOW_UI,
    "mode": BELOW_UI | {"ui"},
    "app": None,  # the program on top: everything
}

INCLUDE = re.compile(r'^\s*#\s*include\s*[<"]([^>"]+)[>"]')
# tt_library(name DEPS a b c PRIVATE d e) possibly over several lines.
LIBRARY = re.compile(r"tt_library\s*\(([^)]*)\)", re.S)


def layer_of_path(parts):
    """The layer of a path below src/ given as its parts, e.g. ("modes", "pinpull", "X.h"):
    ("mode", "pinpull"), ("engine", None), ... or None for a folder that is no layer."""
    if not parts:
        return None
    top = parts[0]
    if top == "modes":
        return ("mode", parts[1]) if len(parts) > 2 else None
    if top in MAY_INCLUDE:
        return (top, None)
    return None


def layer_of_library(name):
    """The layer of a CMake library target named after its folder (engine_core, modes_escape,
    shell, ...), or None for an outside one (SDL2::SDL2, box2d::box2d)."""
    if "::" in name or name.startswith("$"):
        return None
    if name.startswith("engine_") or name == "tt_engine":
        return ("engine", None)
    if name.startswith("modes_"):
        return ("mode", name[len("modes_"):])
    if name in MAY_INCLUDE:
        return (name, None)
    return None


def allowed(own, other):
    """Whether layer `own` may use layer `other` (both (layer, mode) pairs)."""
    if own == other:
        return True
    kind, _ = own
    may = MAY_INCLUDE[kind]
    if may is None:
        return True
    if other[0] == "mode":
        return False  # only app (handled above) and the mode itself see a mode
    return other[0] in may


def describe(layer):
    kind, mode = layer
    return f"modes/{mode}" if kind == "mode" else kind


def rule(layer):
    kind, _ = layer
    may = MAY_INCLUDE[kind]
    if may is None:
        return "anything"
    return ", ".join(sorted(may) + [describe(layer)])


def check_includes(root, src, errors):
    for path in sorted(src.rglob("*")):
        if path.suffix not in (".h", ".hpp", ".cpp", ".inl"):
            continue
        rel = path.relative_to(src).parts
        own = layer_of_path(rel)
        if own is None:
            errors.append(f"{path.relative_to(root)}:1: error: src/{rel[0]} is not a known layer; "
                          f"add it to MAY_INCLUDE in scripts/check-layers.py")
            continue
        with open(path, encoding="utf-8", errors="replace") as f:
            for number, line in enumerate(f, 1):
                m = INCLUDE.match(line)
                if not m:
                    continue
                target = m.group(1)
                parts = tuple(target.split("/"))
                if len(parts) == 1:
                    continue  # a sibling header or an outside one
                other = layer_of_path(parts)
                if other is None:
                    continue  # an outside header such as <nlohmann/json.hpp>
                if not allowed(own, other):
                    errors.append(
                        f"{path.relative_to(root)}:{number}: error: {describe(own)} may not "
                        f"include {describe(other)} (\"{target}\"); {describe(own)} includes "
                        f"only {rule(own)}")


def check_libraries(root, src, errors):
    for lists in sorted(src.rglob("CMakeLists.txt")):
        text = lists.read_text(encoding="utf-8")
        for m in LIBRARY.finditer(text):
            words = re.sub(r"#[^\n]*", "", m.group(1)).split()
            if not words:
                continue
            name, deps = words[0], [w for w in words[1:] if w not in ("DEPS", "PRIVATE")]
            own = layer_of_library(name)
            if own is None:
                continue
            line = text.count("\n", 0, m.start()) + 1
            for dep in deps:
                other = layer_of_library(dep)
                if other is not None and not allowed(own, other):
                    errors.append(
                        f"{lists.relative_to(root)}:{line}: error: library {name} "
                        f"({describe(own)}) may not link {dep} ({describe(other)}); "
                        f"{describe(own)} uses only {rule(own)}")


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ".").resolve()
    src = root / "src"
    errors = []
    check_includes(root, src, errors)
    check_libraries(root, src, errors)
    for e in errors:
        print(e)
    if errors:
        print(f"check-layers: {len(errors)} include(s) or link(s) against the layers "
              f"(see scripts/check-layers.py for the rules)")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
