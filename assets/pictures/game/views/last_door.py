#!/usr/bin/env python3
"""Draws the last door of the kitchen's front wall unlocked and swinging open, into
../last_door/: pictures laid over the door on the wall's own view while the door is unlocked.

The door is the wall's own drawing (room2.last_door), cut to the arch, so an unlocked door is
the same door as the locked one. Unlocked, its keyhole glows and a seam of moonlight shows
where the leaf has come free of its frame; two brightnesses of that light take turns, so the
door is seen to wait for a tap. Opening, the leaf turns on its left hinges in four steps and
the night outside shines in over the tiles.

Run: python3 assets/pictures/game/views/last_door.py"""

import math
import os
import sys

sys.dont_write_bytecode = True
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import room2  # noqa: E402
from svg import COMMON_DEFS, circle, ellipse, f, linear, path, radial, rect, sparkle  # noqa: E402

OUT = os.path.normpath(os.path.join(HERE, "..", "last_door"))
# The door in the wall's units (room2.last_door), and the arch's brick rim around it.
X, Y, W, H = 250, 110, 200, 360
RIM = 22
# The picture: the arch with its rim, and room below it for the light on the floor.
BOX = (X - RIM - 2, Y + 90 - W / 2 - RIM - 2, W + 2 * RIM + 4, H + 44)
HOLE = (X + W / 2, Y + 200)

DEFS = [
    radial("keyLight", [(0, "#fff6d5", 1), (0.3, "#ffe08a", 0.75), (1, "#e88a2c", 0)]),
    linear("nightOut", [(0, "#070b24", 1), (0.6, "#1b2150", 1), (1, "#2b3a4a", 1)]),
    radial("moonOut", [(0, "#fff6d5", 0.85), (0.4, "#fff6d5", 0.35), (1, "#fff6d5", 0)]),
    linear("seam", [(0, "#fff6d5", 0), (0.3, "#fff6d5", 1), (1, "#ffe08a", 1)]),
]


def arch(x, w):
    """The doorway's outline: straight sides, a round top."""
    return (f"M{f(x)} {Y + H} V{Y + 90} A{f(w / 2)} {f(w / 2)} 0 0 1 {f(x + w)} {Y + 90} "
            f"V{Y + H} Z")


def key_glow(bright):
    """The great lock turned: light through the keyhole, and a glint to tap."""
    cx, cy = HOLE
    return (circle(cx, cy, 46 if bright else 36, "url(#keyLight)", opacity=0.9 if bright else 0.7) +
            circle(cx, cy - 6, 6, "#fff6d5") +
            path(f"M{cx - 3} {cy - 4} L{cx - 6} {cy + 14} H{cx + 6} L{cx + 3} {cy - 4} Z", "#fff6d5") +
            sparkle(X + W - 28, Y + 150, 15 if bright else 11, 0.95))


def seam(bright):
    """The leaf come free of its frame: a line of moonlight down its free edge and under it."""
    width = 7 if bright else 4
    return (path(f"M{X + W - width} {Y + 70} Q{X + W} {Y + 80} {X + W} {Y + 95} V{Y + H} "
                 f"H{X + W - width} Z", "url(#seam)", opacity=0.95 if bright else 0.75) +
            path(f"M{X + W - 6} {Y + H} L{X + W + 40} {Y + H + 36} H{X + W + 10} Z", "#fff6d5",
                 opacity=0.35 if bright else 0.22))


def outside():
    """What the open doorway shows: the night garden and the moon."""
    return (path(arch(X, W), "url(#nightOut)") +
            circle(X + W * 0.68, Y + 90, 70, "url(#moonOut)") +
            circle(X + W * 0.68, Y + 90, 16, "#fff1c7") +
            path(f"M{X} {Y + H} C{X + 40} {Y + H - 50} {X + 90} {Y + H - 60} {X + 120} {Y + H - 38} "
                 f"C{X + 150} {Y + H - 60} {X + 180} {Y + H - 44} {X + W} {Y + H - 50} V{Y + H} Z",
                 "#0b0d1c"))


def leaf(turn):
    """The door's leaf turned on its left hinges by `turn` (0 shut, 1 flat against the wall),
    seen from inside: its free edge comes nearer, so it grows taller as it narrows."""
    c = math.cos(turn * math.pi / 2)
    edge = X + W * c
    grow = 26 * math.sin(turn * math.pi / 2)
    top = Y + 90 - (W / 2) * c
    d = (f"M{X} {Y + H} V{Y + 90} Q{X} {f(top - grow)} {f(edge)} {f(Y + 90 - grow)} "
         f"V{f(Y + H + grow)} Z")
    out = [path(d, "url(#woodDark)", stroke="#1e1208", stroke_width=2)]
    for by in (Y + 120, Y + 260):
        out.append(path(f"M{X} {by} L{f(edge)} {f(by - grow * (by - Y - 90) / (H - 90) * 0 - grow * 0.3)} "
                        f"V{f(by + 12 + grow * 0.3)} L{X} {by + 12} Z", "url(#iron)"))
    out.append(circle(X + (edge - X) * 0.85, Y + 230, 8 * max(c, 0.3), "url(#brass)"))
    return "".join(out)


def floor_light(turn):
    """The moonlight that the opening lets in, a wedge across the tiles."""
    s = math.sin(turn * math.pi / 2)
    return path(f"M{X + 10} {Y + H} H{X + W} L{f(X + W + 30 * s)} {f(Y + H + 40)} "
                f"H{f(X - 10 + 20 * s)} Z", "#fff6d5", opacity=f(0.15 + 0.35 * s))


def picture(body):
    x, y, w, h = BOX
    defs = "".join(COMMON_DEFS + room2.DEFS + DEFS)
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{f(w)}" height="{f(h)}" '
            f'viewBox="{f(x)} {f(y)} {f(w)} {f(h)}">\n<defs>{defs}</defs>\n{body}\n</svg>\n')


def pictures():
    door = room2.last_door(1, {})
    out = {}
    for i, bright in enumerate((False, True)):
        out[f"lastdoor_unlocked_{i}"] = picture(door + seam(bright) + key_glow(bright))
    for step, turn in enumerate((0.2, 0.45, 0.7, 0.92), start=1):
        brick = path(f"M{X - RIM} {Y + H} V{Y + 90} A{W / 2 + RIM} {W / 2 + RIM} 0 0 1 "
                     f"{X + W + RIM} {Y + 90} V{Y + H} Z", "url(#brick)")
        carved = room2.pumpkin(X + W / 2, Y - 6, 16)
        out[f"lastdoor_open_{step}"] = picture(brick + outside() + floor_light(turn) + leaf(turn) +
                                               carved)
    return out


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, svg in pictures().items():
        with open(os.path.join(OUT, name + ".svg"), "w", encoding="utf-8") as fh:
            fh.write(svg)
    x, y, w, h = BOX
    # where the pictures lie in the wall's view: centre and size in its layout units
    print(f"{len(pictures())} pictures; position [{f(x + w / 2 - 350)}, {f(300 - (y + h / 2))}], "
          f"size [{f(w)}, {f(h)}]")


if __name__ == "__main__":
    main()
