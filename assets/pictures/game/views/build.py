#!/usr/bin/env python3
"""Draws every view of the game into one SVG each (room1/, room2/, room3/ next to this file).

A room's four walls are drawn once each (room1.py, room2.py, room3.py). A close-up is a window
onto its wall's drawing: a rectangle of the wall, brought up to the full 700 x 600 view, in the
states that view shows (a door open, a box opened). So a thing on a wall and in every close-up
of it is the same drawing, and cannot drift apart.

Every thing a player may tap carries a small glint. Its place is also written to things.json,
in each view's layout units (origin in the view's centre, y up), so that the hotspots laid over
a picture can be checked against it.

It also draws the room objects (objects.py) into ../objects/ and lays each over the views it
shows in: its sprite, position and size in the view's part file follow from where its
rectangle of the wall lands in that view.

Run: python3 assets/pictures/game/views/build.py"""

import json
import math
import os
import re
import sys

sys.dont_write_bytecode = True
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import room1  # noqa: E402
import room2  # noqa: E402
import room3  # noqa: E402
from objects import OBJECTS, PLACED_ITEMS, defs_for  # noqa: E402
from svg import COMMON_DEFS, f, sparkle  # noqa: E402
from view_table import VIEWS  # noqa: E402

ROOMS = {"room1": room1, "room2": room2, "room3": room3}
W, H = 700, 600
ASSETS = os.path.normpath(os.path.join(HERE, "..", "..", ".."))
LAYOUTS = os.path.join(ASSETS, "layouts", "GameScene")


def frame(entry):
    """The part of its wall a view shows: its top left corner in the wall's units, and the zoom."""
    cx, cy, w = entry.get("crop", (350, 300, 700))
    h = w * H / W
    # a close-up stays inside its wall's drawing
    return min(max(cx - w / 2, 0), W - w), min(max(cy - h / 2, 0), H - h), W / w


def in_view(entry, box):
    """A rectangle of the wall (x, y, w, h) in the view's layout units: centre and size."""
    x0, y0, k = frame(entry)
    tx, ty, tw, th = box
    vx, vy, vw, vh = (tx - x0) * k, (ty - y0) * k, tw * k, th * k
    return [round(vx + vw / 2 - W / 2), round(H / 2 - (vy + vh / 2))], [round(vw), round(vh)]


def render(name, entry):
    room = ROOMS[entry["room"]]
    x0, y0, k = frame(entry)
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


def render_object(o):
    """An object's picture: its drawing cut to its rectangle of the wall, at the size of the
    largest view it shows in, so the close-up is as sharp as the rest of it."""
    x, y, w, h = o["box"]
    k = max(frame(VIEWS[view])[2] for view, _, _, _ in o["shows"])
    body = o["draw"]()
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{math.ceil(w * k)}" '
            f'height="{math.ceil(h * k)}" viewBox="{f(x)} {f(y)} {f(w)} {f(h)}">\n'
            f"<defs>{defs_for(o['room'], body)}</defs>\n{body}\n</svg>\n")


def edit_object(text, part, name, position, size, image):
    """The part file's text with one object's position, size and picture set. Part files keep
    an object to a line, children after their parent's own fields, so the first of each field
    on the line is the object's own."""
    lines = text.split("\n")
    at = [i for i, ln in enumerate(lines) if f'{{"name": "{name}",' in ln]
    if len(at) != 1:
        sys.exit(f"{part}: no single line for the object {name}")
    ln = lines[at[0]]
    start = ln.index(f'{{"name": "{name}",')
    head, tail = ln[:start], ln[start:]
    if '"position": ' not in tail.split('"size": ')[0]:
        tail = tail.replace(f'"name": "{name}",', f'"name": "{name}", "position": [0, 0],', 1)
    tail = re.sub(r'"position": \[[^\]]*\]', f'"position": {json.dumps(position)}', tail, count=1)
    tail = re.sub(r'"size": \[[^\]]*\]', f'"size": {json.dumps(size)}', tail, count=1)
    if image:
        tail = re.sub(r'\{"type": "Image"[^}]*\}', image, tail, count=1)
    lines[at[0]] = head + tail
    return "\n".join(lines)


def place(view, name, sprite, position, size, own_picture=True):
    """Sets a room object's picture (when it is drawn here), position and size in its view's
    part file; everything else in the file stays as it is."""
    part = os.path.join(LAYOUTS, VIEWS[view]["room"], view + ".json")
    with open(part, encoding="utf-8") as fh:
        text = fh.read()
    image = f'{{"type": "Image", "sprite": "{sprite}", "catchesTaps": false}}' if own_picture else None
    text = edit_object(text, part, name, position, size, image)
    if not own_picture:
        with open(part, "w", encoding="utf-8") as fh:
            fh.write(text)
        return
    source = f"pictures/game/objects/{sprite}.svg"
    match = re.search(r'"sprites": (\{[^}]*\})', text)
    sprites = json.loads(match.group(1))
    if sprites.get(sprite) != source:
        sprites[sprite] = source
        if "\n" in match.group(1):  # one sprite to a line
            listed = ",\n".join(f"    {json.dumps(k)}: {json.dumps(v)}" for k, v in sprites.items())
            listed = "{\n" + listed + "\n  }"
        else:
            listed = json.dumps(sprites)
        text = text[:match.start(1)] + listed + text[match.end(1):]
    with open(part, "w", encoding="utf-8") as fh:
        fh.write(text)


def place_cake_box_pads():
    """The cake box's buttons are tapped where its picture draws them: an invisible area over
    each drawn button, its pressed picture laid exactly over the drawing."""
    part = os.path.join(LAYOUTS, "room2", "CAKEPASS.json")
    with open(part, encoding="utf-8") as fh:
        text = fh.read()
    entry = VIEWS["CAKEPASS"]
    r = room2.CAKEBOX_PAD_R
    for i, (bx, by) in enumerate(room2.CAKEBOX_PADS, start=1):
        centre, _ = in_view(entry, (bx, by, 0, 0))
        # as wide as the row leaves room for, as tall as the two rows do
        text = edit_object(text, part, f"Tika3_Button{i}", centre, [120, 98],
                           '{"type": "Image", "color": [1, 1, 1, 0]}')
        # the pressed picture's dome is 84 of its 100 units wide and sits 3 units low
        _, (dome, _) = in_view(entry, (0, 0, 2 * r, 0))
        width = round(dome * 100 / 84)
        text = edit_object(text, part, f"Tika3_Pressed{i}", [0, round(3 * width / 100)],
                           [width, round(width * 106 / 100)],
                           f'{{"type": "Image", "sprite": "pad_{i}_pressed", "catchesTaps": false}}')
    with open(part, "w", encoding="utf-8") as fh:
        fh.write(text)


def main():
    out_dir = os.path.join(ASSETS, "pictures", "game", "objects")
    os.makedirs(out_dir, exist_ok=True)
    placed = {}  # (view, object) -> its position there, for the pictures below it
    for o in OBJECTS + PLACED_ITEMS:
        if o["draw"]:
            with open(os.path.join(out_dir, o["sprite"] + ".svg"), "w", encoding="utf-8") as fh:
                fh.write(render_object(o))
        for view, name, dx, dy in o["shows"]:
            entry = VIEWS[view]
            if (entry["room"], entry["wall"]) != (o["room"], o["wall"]) and (dx, dy) == (0, 0):
                sys.exit(f"{o['sprite']}: {view} shows another wall than the one it is drawn on")
            x, y, w, h = o["box"]
            position, size = in_view(VIEWS[view], (x + dx, y + dy, w, h))
            if "/" in name:
                # a picture below a room object, switched with it: placed from its parent's centre
                parent, name = name.split("/")
                if (view, parent) not in placed:
                    sys.exit(f"{o['sprite']}: {parent} in {view} is placed after the picture below it")
                px, py = placed[(view, parent)]
                position = [position[0] - px, position[1] - py]
            else:
                placed[(view, name)] = position
            place(view, name, o["sprite"], position, size, own_picture=o["draw"] is not None)
    place_cake_box_pads()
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
    print(f"{len(VIEWS)} views and {len(OBJECTS)} room objects drawn, {len(PLACED_ITEMS)} items placed")


if __name__ == "__main__":
    main()
