#!/usr/bin/env python3
"""Draws every view of the game into one SVG each (room1/, room2/, room3/ next to this file).

A room's four walls are drawn once each (room1.py, room2.py, room3.py). A close-up is a window
onto its wall's drawing: a rectangle of the wall, brought up to the full 700 x 600 view, in the
states that view shows (a door open, a box opened). So a thing on a wall and in every close-up
of it is the same drawing, and cannot drift apart.

Every thing a player may tap carries a small glint. Its place is also written to things.json,
in each view's layout units (origin in the view's centre, y up), so that the hotspots laid over
a picture can be checked against it.

Run: python3 assets/pictures/game/views/build.py"""

import json
import os
import sys

sys.dont_write_bytecode = True
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import room1  # noqa: E402
import room2  # noqa: E402
import room3  # noqa: E402
from svg import COMMON_DEFS, f, sparkle  # noqa: E402
from view_table import VIEWS  # noqa: E402

ROOMS = {"room1": room1, "room2": room2, "room3": room3}
W, H = 700, 600


def render(name, entry):
    room = ROOMS[entry["room"]]
    cx, cy, w = entry.get("crop", (350, 300, 700))
    h = w * H / W
    k = W / w
    # a close-up stays inside its wall's drawing
    x0 = min(max(cx - w / 2, 0), W - w)
    y0 = min(max(cy - h / 2, 0), H - h)
    state = dict(entry.get("state", {}))
    body = room.WALLS[entry["wall"]](state, k)
    defs = "".join(COMMON_DEFS + room.DEFS)
    marks = []
    things = []
    for label, leads, (tx, ty, tw, th) in entry.get("taps", []):
        # into view pixels
        vx, vy, vw, vh = (tx - x0) * k, (ty - y0) * k, tw * k, th * k
        things.append({"thing": label, "leads": leads,
                       "position": [round(vx + vw / 2 - W / 2), round(H / 2 - (vy + vh / 2))],
                       "size": [round(vw), round(vh)]})
        r = max(7.0, min(13.0, min(vw, vh) * 0.16))
        gx = min(max(vx + vw - r * 0.6, r), W - r)
        gy = min(max(vy + r * 0.6, r), H - r)
        marks.append(sparkle(gx, gy, r, 0.85))
    svg = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{W}" height="{H}" '
           f'viewBox="0 0 {W} {H}">\n'
           f"<!-- {name}: {entry['about']} -->\n"
           f"<defs>{defs}</defs>\n"
           f'<g transform="scale({f(k)}) translate({f(-x0)} {f(-y0)})">{body}</g>\n'
           f'<rect width="{W}" height="{H}" fill="url(#vignette)"/>\n'
           f"{''.join(marks)}\n</svg>\n")
    return svg, things


def main():
    guide = {}
    for name, entry in VIEWS.items():
        svg, things = render(name, entry)
        out = os.path.join(HERE, entry["room"], name + ".svg")
        os.makedirs(os.path.dirname(out), exist_ok=True)
        with open(out, "w", encoding="utf-8") as fh:
            fh.write(svg)
        guide[name] = {"about": entry["about"], "taps": things}
    with open(os.path.join(HERE, "things.json"), "w", encoding="utf-8") as fh:
        json.dump(guide, fh, indent=1, ensure_ascii=False)
        fh.write("\n")
    print(f"{len(VIEWS)} views drawn")


if __name__ == "__main__":
    main()
