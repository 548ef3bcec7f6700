#!/usr/bin/env python3
"""Draws every view of the game into one SVG each (room1/, room2/, room3/ next to this file).

A room's four walls are drawn once each (room1.py, room2.py, room3.py). A close-up is a window
onto its wall's drawing: a rectangle of the wall, brought up to the full 700 x 600 view, in the
states that view shows (a door open, a box opened). So a thing on a wall and in every close-up
of it is the same drawing, and cannot drift apart.

Every thing a player may tap carries a small glint. Its place is also written to things.json,
in each view's layout units (origin in the view's centre, y up), so that the hotspots laid over
a picture can be checked against it.

It draws the things a lock changes, opened, over every view that shows them, and the clock's
hands at every position (states.py), into ../states/, and writes each view's State_<VIEW>
group of switches that show them by the saved game.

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
from objects import OBJECT_DEFS, OBJECTS, PLACED_ITEMS, defs_for  # noqa: E402
from states import CLOCK, POSITIONS, THINGS, WAITING_GHOST, clock_hand  # noqa: E402
from svg import COMMON_DEFS, f, sparkle  # noqa: E402
from view_table import CLUES, VIEWS  # noqa: E402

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


def render(name, entry, unglinted=()):
    """unglinted: the views whose taps carry no glint here (a lock's way in, once it is open
    with nothing left to do there)."""
    room = ROOMS[entry["room"]]
    x0, y0, k = frame(entry)
    state = dict(entry.get("state", {}))
    body = room.WALLS[entry["wall"]](state, k)
    # a view drawn with a room object in it (an emerald set in a state picture) takes the
    # object's gradients too
    used = set(re.findall(r"url\(#([A-Za-z0-9_-]+)\)", body))
    defs = "".join(COMMON_DEFS + room.DEFS + [d for d in OBJECT_DEFS
                                              if re.match(r'<\w+ id="([^"]+)"', d).group(1) in used])
    marks = []
    things = []
    for label, leads, (tx, ty, tw, th) in entry.get("taps", []):
        # into view pixels
        vx, vy, vw, vh = (tx - x0) * k, (ty - y0) * k, tw * k, th * k
        things.append({"thing": label, "leads": leads,
                       "position": [round(vx + vw / 2 - W / 2), round(H / 2 - (vy + vh / 2))],
                       "size": [round(vw), round(vh)]})
        if leads in unglinted:
            continue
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


def clues_in(entry):
    """The clues a view shows whole, each with its rectangle in the view's layout units."""
    x0, y0, k = frame(entry)
    w, h = W / k, H / k
    state = entry.get("state", {})
    shown = []
    for label, (cx, cy, cw, ch), wants in CLUES.get((entry["room"], entry["wall"]), []):
        if any(bool(state.get(key)) != value for key, value in wants.items()):
            continue
        if cx < x0 or cy < y0 or cx + cw > x0 + w or cy + ch > y0 + h:
            continue
        position, size = in_view(entry, (cx, cy, cw, ch))
        shown.append({"clue": label, "position": position, "size": size})
    return shown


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


def fix_to_door(view, name, key):
    """Puts a room object fixed to a lock's door below a StateSwitch that shows it only while
    the door is shut; the object keeps its line, and is still shown and hidden by the game
    (the switch turns the plain group between them)."""
    part = os.path.join(LAYOUTS, VIEWS[view]["room"], view + ".json")
    with open(part, encoding="utf-8") as fh:
        rows = fh.read().split("\n")
    at = [i for i, r in enumerate(rows) if f'{{"name": "{name}",' in r]
    if len(at) != 1:
        sys.exit(f"{part}: no single line for the object {name}")
    row = rows[at[0]]
    if f'"name": "Shut_{name}"' in row:
        return
    indent = row[:len(row) - len(row.lstrip())]
    body = row.strip()
    comma = body.endswith(",")
    body = body.rstrip(",")
    rows[at[0]] = (f'{indent}{{"name": "Shut_{name}", "components": [{{"type": "StateSwitch", "key": "{key}", '
                   f'"values": [0]}}], "children": [{{"name": "Shut_{name}_Door", "children": [{body}]}}]}}'
                   + ("," if comma else ""))
    with open(part, "w", encoding="utf-8") as fh:
        fh.write("\n".join(rows))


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


# ------------------------------------------------------------------ the changed things

def view_pixels(entry, box):
    """A rectangle of the wall in the view's pixels, widened to whole pixels and kept inside
    the view: left, top, right, bottom."""
    x0, y0, k = frame(entry)
    x, y, w, h = box
    return (max(0, math.floor((x - x0) * k)), max(0, math.floor((y - y0) * k)),
            min(W, math.ceil((x + w - x0) * k)), min(H, math.ceil((y + h - y0) * k)))


def draws(entry, room, wall, box):
    """Whether a view shows any of a rectangle of that wall."""
    if (entry["room"], entry["wall"]) != (room, wall):
        return False
    left, top, right, bottom = view_pixels(entry, box)
    return right > left and bottom > top


def check_things():
    """Every view that draws a changing thing says what it does with it."""
    for t in THINGS:
        listed = t["views"] + t["closed_only"] + t["by_object"] + t["unseen"]
        for name in listed:
            if name not in VIEWS or not draws(VIEWS[name], t["room"], t["wall"], t["box"]):
                sys.exit(f"{t['name']}: {name} does not draw the thing")
        for name, entry in VIEWS.items():
            if name in listed or not draws(entry, t["room"], t["wall"], t["box"]):
                continue
            if all(entry.get("state", {}).get(k) == v for k, v in t["state"].items()):
                continue  # the view draws it changed already (its OPEN view)
            sys.exit(f"{t['name']}: {name} draws the thing; list it among its views or closed_only")


def placed_rect(rect):
    """A rectangle of view pixels as a layout position and size."""
    left, top, right, bottom = rect
    return [(left + right) / 2 - W / 2, H / 2 - (top + bottom) / 2], [right - left, bottom - top]


def number(v):
    return int(v) if float(v).is_integer() else v


def switch_line(name, key, children):
    """One StateSwitch object of a State_ group: children are (name, sprite, position, size),
    one for each value 0, 1, ... or, for a flag, the one picture shown at 1."""
    values = [1] if len(children) == 1 else list(range(len(children)))
    kids = ", ".join(
        f'{{"name": "{cname}", "position": {json.dumps([number(v) for v in pos])}, '
        f'"size": {json.dumps([number(v) for v in size])}, '
        f'"components": [{{"type": "Image", "sprite": "{sprite}", "catchesTaps": false}}]}}'
        for cname, sprite, pos, size in children)
    return (f'{{"name": "{name}", "components": [{{"type": "StateSwitch", "key": "{key}", '
            f'"values": {json.dumps(values)}}}], "children": [{kids}]}}')


def draw_states(out_dir):
    """Draws the changed things and the clock's hands; returns, for each view, its switches
    (one line each) and the sprites they name."""
    os.makedirs(out_dir, exist_ok=True)
    for old in os.listdir(out_dir):
        if old.endswith(".svg"):
            os.remove(os.path.join(out_dir, old))
    groups = {}  # view -> ([switch lines], {sprite: source})

    def add(view, line_, sprites):
        lines, known = groups.setdefault(view, ([], {}))
        lines.append(line_)
        known.update(sprites)

    for t in THINGS:
        for view in t["views"]:
            entry = VIEWS[view]
            # A thing emptied once open loses its glint with the change laid over it.
            unglinted = t["closed_only"] if t["emptied"] else ()
            svg, _ = render(view, {**entry, "state": {**entry.get("state", {}), **t["state"]}},
                            unglinted)
            rect = view_pixels(entry, t["box"])
            left, top, right, bottom = rect
            svg = svg.replace(f'width="{W}" height="{H}" viewBox="0 0 {W} {H}"',
                              f'width="{right - left}" height="{bottom - top}" '
                              f'viewBox="{left} {top} {right - left} {bottom - top}"', 1)
            sprite = f"state_{t['name'].lower()}_{view}"
            with open(os.path.join(out_dir, sprite + ".svg"), "w", encoding="utf-8") as fh:
                fh.write(svg)
            position, size = placed_rect(rect)
            sprites = {sprite: f"pictures/game/states/{sprite}.svg"}
            outer = next((o for o in THINGS if o["name"] == t["within"] and view in o["views"]), None)
            if outer is None:
                add(view, switch_line(f"{t['name']}_{view}", t["key"],
                                      [(f"{t['name']}_{view}_Pic", sprite, position, size)]), sprites)
                continue
            # shown only inside the changed thing it lies in: a switch within that one's picture,
            # placed from its centre
            outer_at, _ = placed_rect(view_pixels(entry, outer["box"]))
            inner = switch_line(f"{t['name']}_{view}", t["key"],
                                [(f"{t['name']}_{view}_Pic", sprite,
                                  [a - b for a, b in zip(position, outer_at)], size)])
            lines, known = groups[view]
            at = next(i for i, ln in enumerate(lines) if ln.startswith(f'{{"name": "{outer["name"]}_{view}", '))
            if not lines[at].endswith("}]}]}"):
                sys.exit(f"{t['name']}: {outer['name']}_{view} is not a single picture to lie within")
            lines[at] = lines[at][:-len("}]}]}")] + f'}}], "children": [{inner}]}}]}}'
            known.update(sprites)

    # The ghost that waits in the opened panel with the last key shows in the kitchen's front
    # wall as in the panel's close-up, by the same pictures: while the panel is open and the
    # key not yet taken.
    for view, (gx, gy), scale in WAITING_GHOST["views"]:
        key_x, key_y = WAITING_GHOST["key_at"]
        key_size = WAITING_GHOST["key_size"]
        gw, gh = WAITING_GHOST["size"]
        key_pic = (f'{{"name": "Ghost_{view}_Key", "position": {json.dumps([number(round(key_x * scale, 1)), number(round(key_y * scale, 1))])}, '
                   f'"size": {json.dumps([number(round(key_size * scale, 1))] * 2)}, '
                   f'"components": [{{"type": "Image", "sprite": "item23", "catchesTaps": false}}]}}')
        ghost_pic = (f'{{"name": "Ghost_{view}_Pic", "position": {json.dumps([number(gx), number(gy)])}, '
                     f'"size": {json.dumps([number(round(gw * scale, 1)), number(round(gh * scale, 1))])}, '
                     f'"components": [{{"type": "Image", "sprite": "ghost", "catchesTaps": false}}], '
                     f'"children": [{key_pic}]}}')
        waiting = (f'{{"name": "Ghost_{view}_Waiting", "components": [{{"type": "StateSwitch", '
                   f'"key": "{WAITING_GHOST["key_held"]}", "values": [0]}}], "children": [{ghost_pic}]}}')
        add(view, f'{{"name": "Ghost_{view}", "components": [{{"type": "StateSwitch", '
                  f'"key": "{WAITING_GHOST["panel_open"]}", "values": [1]}}], "children": [{waiting}]}}', {})

    x, y, w, h = CLOCK["box"]
    k = max(frame(VIEWS[v])[2] for v in CLOCK["views"])
    for hand, key, length, width in CLOCK["hands"]:
        sprites = {}
        for at in range(POSITIONS):
            sprite = f"clock_{hand.lower()}_{at:02d}"
            body = clock_hand(length, width, at, cap=hand == CLOCK["hands"][-1][0])
            with open(os.path.join(out_dir, sprite + ".svg"), "w", encoding="utf-8") as fh:
                fh.write(f'<svg xmlns="http://www.w3.org/2000/svg" width="{math.ceil(w * k)}" '
                         f'height="{math.ceil(h * k)}" viewBox="{f(x)} {f(y)} {f(w)} {f(h)}">\n{body}\n</svg>\n')
            sprites[sprite] = f"pictures/game/states/{sprite}.svg"
        for view in CLOCK["views"]:
            position, size = in_view(VIEWS[view], CLOCK["box"])
            add(view, switch_line(f"Clock{hand}_{view}", key,
                                  [(f"Clock{hand}_{view}_{at:02d}", s, position, size)
                                   for at, s in enumerate(sprites)]), sprites)
    return groups


def write_state_group(view, lines, sprites):
    """Puts the view's State_ group first among its groups, in place of the one it had, and
    the sprites it names among the part's own; nothing else in the file changes."""
    part = os.path.join(LAYOUTS, VIEWS[view]["room"], view + ".json")
    with open(part, encoding="utf-8") as fh:
        text = fh.read()
    rows = text.split("\n")
    start = next((i for i, r in enumerate(rows) if f'{{"name": "State_{view}", ' in r), None)
    if start is not None:
        end = next(i for i in range(start, len(rows)) if rows[i].strip() == "]},")
        del rows[start:end + 1]
    at = next(i for i, r in enumerate(rows) if f'{{"name": "Hotspots_{view}", ' in r)
    indent = rows[at][:len(rows[at]) - len(rows[at].lstrip())]
    if lines:
        block = ([f'{indent}{{"name": "State_{view}", "children": ['] +
                 [f"{indent}  {ln}," for ln in lines[:-1]] + [f"{indent}  {lines[-1]}"] + [f"{indent}]}},"])
        rows[at:at] = block
    text = "\n".join(rows)
    match = re.search(r'"sprites": (\{[^}]*\})', text)
    listed = {k: v for k, v in json.loads(match.group(1)).items()
              if not v.startswith("pictures/game/states/")}
    listed.update(sprites)
    if "\n" in match.group(1):
        new = "{\n" + ",\n".join(f"    {json.dumps(k)}: {json.dumps(v)}" for k, v in listed.items()) + "\n  }"
    else:
        new = json.dumps(listed)
    text = text[:match.start(1)] + new + text[match.end(1):]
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
            if o.get("on_door"):
                fix_to_door(view, name, o["on_door"])
    place_cake_box_pads()
    check_things()
    groups = draw_states(os.path.join(ASSETS, "pictures", "game", "states"))
    for view in VIEWS:
        lines, sprites = groups.get(view, ([], {}))
        write_state_group(view, lines, sprites)
    guide = {}
    for name, entry in VIEWS.items():
        svg, things = render(name, entry)
        out = os.path.join(HERE, entry["room"], name + ".svg")
        os.makedirs(os.path.dirname(out), exist_ok=True)
        with open(out, "w", encoding="utf-8") as fh:
            fh.write(svg)
        guide[name] = {"about": entry["about"], "taps": things}
        clues = clues_in(entry)
        if clues:
            guide[name]["clues"] = clues
    with open(os.path.join(HERE, "things.json"), "w", encoding="utf-8") as fh:
        json.dump(guide, fh, indent=1, ensure_ascii=False)
        fh.write("\n")
    print(f"{len(VIEWS)} views and {len(OBJECTS)} room objects drawn, {len(PLACED_ITEMS)} items placed")


if __name__ == "__main__":
    main()
