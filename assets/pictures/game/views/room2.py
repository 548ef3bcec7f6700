"""The second room, a kitchen and pantry: ochre plaster, terracotta tiles, copper, pumpkins, and
through an iron grate the night garden with its grave and the second great pumpkin.

Drawn like the study (room1.py): each wall once, in 700 x 600 units, floor line at y = 470;
the garden beyond the grate is a drawing of its own ("garden"), shown small behind the bars
and full size in its close-ups."""

import math

from room1 import button_panel, code_panel, flying_bat, ghost, lock_box, pips, pumpkin
from svg import (circle, ellipse, f, grain, group, line, linear, moon, path, poly, radial, rect,
                 star, vgrain)

FLOOR = 470

DEFS = [
    linear("kitchenWall", [(0, "#b98d48", 1), (0.55, "#9c7236", 1), (1, "#6e4e24", 1)]),
    linear("tiles", [(0, "#7a3e26", 1), (1, "#3e1e12", 1)]),
    linear("wood", [(0, "#8b5a2b", 1), (1, "#5a3818", 1)]),
    linear("woodDark", [(0, "#5a3818", 1), (1, "#3a2410", 1)]),
    linear("woodSide", [(0, "#3a2410", 1), (1, "#6b4322", 1)], x2=1, y2=0),
    linear("brick", [(0, "#8a4a2e", 1), (1, "#5e2e1a", 1)]),
    linear("iron", [(0, "#6a707a", 1), (1, "#2e3238", 1)]),
    linear("stone", [(0, "#9aa0a8", 1), (1, "#5a6068", 1)]),
    linear("boxGreen", [(0, "#6a9a5a", 1), (1, "#3a5a30", 1)]),
    linear("boxOrange", [(0, "#f0a050", 1), (1, "#b0601e", 1)]),
    linear("boxCream", [(0, "#f6e6c8", 1), (1, "#c8a878", 1)]),
    linear("grass", [(0, "#1d2a2a", 1), (1, "#0e1616", 1)]),
    radial("embers", [(0, "#ffe08a", 0.9), (0.4, "#e88a2c", 0.6), (1, "#6e1e0a", 0)]),
    radial("recess", [(0, "#4a3420", 1), (1, "#1e140a", 1)]),
]
# The brew's glow, here for the garden seen through the grate and shared with the room objects.
BREW_DEFS = [
    radial("brewLight", [(0, "#f3c6ff", 0.9), (0.4, "#a447c9", 0.45), (1, "#4a1466", 0)]),
    radial("brewPool", [(0, "#f3c6ff", 1), (0.5, "#a447c9", 1), (1, "#4a1466", 1)], cx=0.45, cy=0.4, r=0.6),
]
DEFS += BREW_DEFS


def walls(z, light=(350, 160)):
    lx, ly = light
    out = [rect(-400, -400, 1500, 1400, "#0b0d1c"),
           rect(0, 0, 700, FLOOR, "url(#kitchenWall)")]
    # plaster: a few soft patches and hairline cracks
    for x, y, rx, ry in ((90, 120, 60, 30), (520, 80, 80, 26), (300, 300, 90, 30), (640, 260, 40, 50)):
        out.append(ellipse(x, y, rx, ry, "#d6aa5e", opacity=0.12))
    for d in ("M60 40 l12 18 l-4 14 l10 16", "M610 330 l-10 14 l6 12", "M400 28 l8 10 l-3 12"):
        out.append(path(d, stroke="#5a3c18", stroke_width=1, opacity=0.45))
    # the ceiling beam
    out.append(rect(0, 0, 700, 26, "url(#woodDark)"))
    out.append(rect(0, 24, 700, 4, "#8b5a2b"))
    # a band of tiles along the bottom of the wall
    out.append(rect(0, 420, 700, 50, "#6e4e24"))
    for i in range(28):
        out.append(rect(i * 25 + 1, 422, 23, 23, "#c8a878" if i % 2 else "#3e6a6a", rx=2, opacity=0.85))
        out.append(rect(i * 25 + 1, 447, 23, 21, "#3e6a6a" if i % 2 else "#c8a878", rx=2, opacity=0.85))
    # terracotta floor
    out.append(rect(0, FLOOR, 700, 130, "url(#tiles)"))
    y, step = FLOOR, 14
    while y < 600:
        out.append(line(0, y, 700, y, "#2a120a", 1.4, opacity=0.7))
        y += step
        step *= 1.4
    for i in range(-6, 14):
        out.append(line(350 + i * 60, FLOOR, 350 + i * 110, 600, "#2a120a", 1.2, opacity=0.5))
    out.append(ellipse(lx, ly, 340, 280, "url(#lampPool)", opacity=0.55))
    return "".join(out)


def floor_light(cx, w):
    return ellipse(cx, FLOOR + 45, w, 40, "url(#lampPool)", opacity=0.45)


def copper_pan(cx, y, r, handle=True):
    out = [line(cx, y - r - 18, cx, y - r - 2, "#3a2410", 1.6)]
    if handle:
        out.append(rect(cx - 3, y - r - 16, 6, 16, "url(#copper)", rx=2))
    out.append(circle(cx, y, r, "url(#copper)"))
    out.append(circle(cx, y, r * 0.78, "#8a4422", opacity=0.55))
    out.append(ellipse(cx - r * 0.35, y - r * 0.35, r * 0.25, r * 0.14, "#ffd0a0", opacity=0.6))
    return "".join(out)


def hanging_lamp(cx, y):
    return (line(cx, 26, cx, y - 14, "#3a2410", 1.4) +
            path(f"M{cx - 16} {y} L{cx - 8} {y - 16} H{cx + 8} L{cx + 16} {y} Z", "url(#copper)") +
            ellipse(cx, y + 2, 9, 5, "#fff6d5") +
            circle(cx, y + 10, 60, "url(#candleGlow)", opacity=0.7))


# ------------------------------------------------------------------------- front wall

def last_door(z, s):
    x, y, w, h = 250, 110, 200, 360
    out = [path(f"M{x - 22} {y + h} V{y + 90} A{w / 2 + 22} {w / 2 + 22} 0 0 1 {x + w + 22} {y + 90} V{y + h} Z",
                "url(#brick)"),
           path(f"M{x} {y + h} V{y + 90} A{w / 2} {w / 2} 0 0 1 {x + w} {y + 90} V{y + h} Z", "url(#woodDark)")]
    for i in range(5):
        bx = x + 20 + i * 40
        out.append(line(bx, y + 30 if i in (0, 4) else y + 12, bx, y + h - 4, "#3a2410", 2, opacity=0.6))
    for by in (y + 120, y + 260):
        out.append(rect(x, by, w, 12, "url(#iron)"))
        for k in range(6):
            out.append(circle(x + 12 + k * 35, by + 6, 2.4, "#9aa0a8"))
    # the great lock: a keyhole made for a key of its own
    out.append(circle(x + w / 2, y + 200, 26, "url(#brass)"))
    out.append(circle(x + w / 2, y + 200, 20, "#7a5418"))
    out.append(circle(x + w / 2, y + 194, 6, "#1e1208"))
    out.append(path(f"M{x + w / 2 - 3} {y + 196} L{x + w / 2 - 6} {y + 214} H{x + w / 2 + 6} L{x + w / 2 + 3} {y + 196} Z",
                    "#1e1208"))
    out.append(circle(x + w - 30, y + 230, 8, "url(#brass)"))
    # a pumpkin carved over the door
    out.append(pumpkin(x + w / 2, y - 6, 16))
    return "".join(out)


def last_panel(z, s):
    """The panel beside the last door: four buttons under a lid; open, a niche with three
    small plates."""
    x, y, w, h = 474, 238, 72, 100
    out = [rect(x - 6, y - 6, w + 12, h + 12, "url(#woodDark)", rx=4)]
    if s.get("panel_open"):
        out.append(rect(x, y, w, h, "url(#recess)", rx=3))
        out.append(ellipse(x + w / 2, y + h * 0.6, w * 0.45, h * 0.3, "url(#candleGlow)", opacity=0.35))
        for i, py in enumerate((y + 30, y + 58, y + 86)):
            out.append(ellipse(x + w / 2, py, 22, 6, "#e9dcc0"))
            out.append(ellipse(x + w / 2, py - 1, 16, 3.6, "#f6efe0"))
            out.append(ellipse(x + w / 2, py, 22, 6, "none", stroke="#8ca0c8", stroke_width=0.8))
            if s.get(PLATE_SWEETS[i]):
                out.append(SWEETS[PLATE_SWEETS[i]](x + w / 2, py - 4))
        out.append(poly([(x + w, y), (x + w + 26, y + 8), (x + w + 26, y + h - 8), (x + w, y + h)], "url(#brass)"))
    else:
        out.append(rect(x, y, w, h, "url(#brass)", rx=3))
        out.append(rect(x + 4, y + 4, w - 8, h - 8, "#4d5566", rx=2))
        out.append(rect(x + 8, y + 8, w - 16, h - 16, "#1d2130", rx=2))
        for i in range(0 if s.get("buttons_laid_over") else 4):
            bx, by = x + 22 + (i % 2) * 28, y + 30 + (i // 2) * 40
            out.append(circle(bx, by, 10, "#6b4322"))
            out.append(circle(bx, by - 1, 8.5, "#c99a3a"))
            out.append(f'<text x="{f(bx)}" y="{f(by + 2)}" font-family="DejaVu Serif" font-weight="bold" '
                       f'font-size="8" text-anchor="middle" fill="#3a2410">{("I", "II", "III", "IV")[i]}</text>')
    return "".join(out)


def bonbon(cx, cy):
    """The wrapped sweet as the bar shows it: an orange drop striped white, its wrapper twisted
    into two gold tails."""
    ink = "#3a2410"
    return "".join([
        poly([(cx - 6, cy), (cx - 13, cy - 5), (cx - 13, cy + 5)], "#f2c14e", stroke=ink, stroke_width=0.6),
        poly([(cx + 6, cy), (cx + 13, cy - 5), (cx + 13, cy + 5)], "#f2c14e", stroke=ink, stroke_width=0.6),
        ellipse(cx, cy, 7.5, 5, "#e88a2c", stroke=ink, stroke_width=0.6),
        line(cx - 2.5, cy - 4.5, cx - 2.5, cy + 4.5, "#fff3e0", 0.9),
        line(cx + 2.5, cy - 4.5, cx + 2.5, cy + 4.5, "#fff3e0", 0.9)])


def doughnut(cx, cy):
    """The doughnut: brown, purple icing, its hole dark."""
    ink = "#3a2410"
    return "".join([
        ellipse(cx, cy + 0.5, 11, 5.5, "#c8894a", stroke=ink, stroke_width=0.6),
        ellipse(cx, cy - 0.5, 8.5, 4, "#8a4fc0"),
        ellipse(cx, cy - 0.3, 3.2, 1.6, "#1d2130"),
        line(cx - 5, cy - 2.2, cx - 3.5, cy - 2.8, "#f6efe0", 0.7),
        line(cx + 4, cy - 2.6, cx + 5.5, cy - 1.8, "#7fd0ff", 0.7)])


def lollipop(cx, cy):
    """The lollipop lying on its plate: a pink swirl on a pale stick."""
    ink = "#3a2410"
    return "".join([
        line(cx - 1, cy + 1, cx + 14, cy + 3, ink, 3.2),
        line(cx - 1, cy + 1, cx + 13.6, cy + 3, "#f6efe0", 2),
        circle(cx - 4, cy - 1, 6, "#f06a9a", stroke=ink, stroke_width=0.6),
        path(f"M{f(cx - 4)} {f(cy - 1)} m-3 0 a3 3 0 1 1 3 3 a1.6 1.6 0 1 1 -1.4 -1.6",
             stroke="#fff0c8", stroke_width=1.1)])


# The sweet each plate of the opened panel takes, top to bottom, by the state that shows it.
SWEETS = {"sweet1": bonbon, "sweet2": doughnut, "sweet3": lollipop}
PLATE_SWEETS = ("sweet1", "sweet2", "sweet3")


LAST_CODE = (1, 2, 3, 4, 3, 2)  # beads on the ghost's six charms: buttons I to IV of the last lock


def candle_table(z, s):
    """A round table with an empty cake plate and four new candles in a row behind it."""
    out = [rect(126, 356, 16, 114, "url(#woodDark)"),
           ellipse(134, 468, 44, 7, "#2a120a"),
           ellipse(134, 352, 108, 16, "url(#wood)"),
           ellipse(134, 349, 108, 14, "#8b5a2b"),
           ellipse(134, 349, 96, 10, "#f6efe0", opacity=0.85)]
    for i in range(4):
        cx = 70 + i * 43
        out.append(ellipse(cx, 336, 11, 4, "url(#brass)"))
        out.append(rect(cx - 2.5, 326, 5, 10, "url(#brass)"))
        out.append(ellipse(cx, 326, 8, 3, "url(#brass)"))
        out.append(rect(cx - 4, 284, 8, 42, "#f6efe0", rx=2))
        out.append(rect(cx - 4, 284, 3, 42, "#ffffff", opacity=0.6, rx=1.5))
        out.append(line(cx, 284, cx, 279, "#1e1208", 1.2))
        if s.get("table_open"):
            # once the order is right the candles stay alight: the table shows it is solved
            out.append(ellipse(cx, 272, 12, 14, "url(#candleGlow)", opacity=0.9))
            out.append(path(f"M{f(cx)} 262 Q{f(cx + 4.5)} 272 {f(cx)} 279 Q{f(cx - 4.5)} 272 {f(cx)} 262 Z", "#ffd27a"))
            out.append(path(f"M{f(cx)} 268 Q{f(cx + 2)} 274 {f(cx)} 278 Q{f(cx - 2)} 274 {f(cx)} 268 Z", "#fff6d5"))
    if s.get("table_open"):
        # a drawer hidden under the table top, slid out. It holds nothing to take, so no light
        # of its own marks a thing there; its bare bottom shows, with two burnt-out matches and
        # a drip of wax, so it reads as emptied, not as a thing left unfound.
        out.append(rect(96, 358, 76, 22, "url(#wood)", rx=2))
        out.append(rect(100, 358, 68, 8, "#3a2414"))
        out.append(rect(100, 358, 68, 2.2, "#1e1208"))
        out.append(rect(102, 363, 64, 2.4, "#6b4422", opacity=0.8, rx=1))
        for x0, x1, y0, y1 in ((112, 127, 364.4, 362.6), (131, 145, 362.8, 364.2)):
            out.append(line(x0, y0, x1, y1, "#c9a46a", 1.1))
            out.append(circle(x1, y1, 1.1, "#1b1410"))
        out.append(ellipse(154, 364, 3.2, 1.2, "#f6efe0", opacity=0.85))
        out.append(rect(128, 370, 12, 5, "url(#brass)", rx=2))
    out.append(ellipse(134, 346, 50, 8, "#e9dcc0"))
    out.append(ellipse(134, 345, 40, 5.5, "#fbf6ea"))
    out.append(ellipse(134, 346, 50, 8, "none", stroke="#d9a441", stroke_width=1))
    return "".join(out)


def nfront_wall(s, z):
    out = [walls(z, light=(350, 150)), floor_light(350, 280)]
    out.append(hanging_lamp(580, 70))
    # copper pans on a rail, upper left
    out.append(rect(40, 64, 180, 6, "url(#iron)", rx=3))
    for i, r in enumerate((22, 16, 26, 18)):
        out.append(copper_pan(64 + i * 44, 110 + r, r))
    out.append(last_door(z, s))
    out.append(last_panel(z, s))
    out.append(candle_table(z, s))
    # the end of the work table that stands against the right wall
    out.append(rect(646, 300, 60, 14, "url(#wood)"))
    out.append(rect(654, 314, 50, 34, "url(#woodDark)"))
    out.append(rect(660, 348, 12, 122, "url(#woodDark)"))
    out.append(ellipse(690, 290, 18, 12, "url(#pumpkinBody)"))
    # a string of garlic and dried herbs by the panel
    for i in range(4):
        out.append(ellipse(640, 100 + i * 26, 9, 11, "#efe6d0"))
        out.append(line(640, 90 + i * 26, 640, 96 + i * 26, "#8a7a50", 1.2))
    out.append(line(640, 28, 640, 190, "#8a7a50", 1))
    return "".join(out)


# ------------------------------------------------------------------------- right wall

CAKE_BERRIES = (1, 6, 5, 3, 4, 2)  # blueberries in the six heaps of cream on the cake, left to right


def cake_picture(x, y, w, h):
    """A little framed picture of a cake: on its top, six heaps of cream with their berries."""
    out = [rect(x, y, w, h, "url(#gold)", rx=w * 0.04),
           rect(x + w * 0.05, y + w * 0.05, w * 0.9, h - w * 0.1, "#f6efe0", rx=w * 0.03)]
    cw, ch = w * 0.78, h * 0.42
    cx0, cy0 = x + (w - cw) / 2, y + h * 0.46
    out.append(rect(cx0, cy0, cw, ch, "#f6e6c8", rx=w * 0.03))
    out.append(rect(cx0, cy0 + ch * 0.45, cw, ch * 0.18, "#d8283a", opacity=0.8))
    for i, n in enumerate(CAKE_BERRIES):
        out.append(berry_heap(cx0 + cw * (i + 0.5) / 6, cy0 - w * 0.035, w * 0.06, n))
    return "".join(out)


def berry_heap(cx, cy, r, n):
    """A heap of cream with n blueberries on it."""
    spots = {1: [(0, -0.2)], 2: [(-0.35, -0.1), (0.35, -0.1)], 3: [(-0.4, 0), (0.4, 0), (0, -0.45)],
             4: [(-0.4, 0.05), (0.4, 0.05), (-0.2, -0.45), (0.2, -0.45)],
             5: [(-0.5, 0.1), (0, 0.1), (0.5, 0.1), (-0.25, -0.4), (0.25, -0.4)],
             6: [(-0.5, 0.15), (0, 0.15), (0.5, 0.15), (-0.25, -0.3), (0.25, -0.3), (0, -0.72)]}[n]
    out = [ellipse(cx, cy + r * 0.35, r * 1.05, r * 0.55, "#fbf6ea")]
    for dx, dy in spots:
        out.append(circle(cx + dx * r, cy + dy * r, r * 0.24, "#3a4a9a"))
        out.append(circle(cx + dx * r - r * 0.07, cy + dy * r - r * 0.07, r * 0.07, "#a0b0f0"))
    return "".join(out)


COOKIE_CLUE = (1, 2, 2, 2, 1, 2)  # chocolate chips on the cookies of the plate, left to right


def cookie(cx, cy, r, chips):
    spots = [(0, 0)] if chips == 1 else [(-0.35, -0.25), (0.35, 0.25)]
    return (circle(cx, cy, r, "#c88a4a") + circle(cx, cy, r * 0.82, "#d8a060") +
            "".join(circle(cx + dx * r, cy + dy * r, r * 0.2, "#4a220c") for dx, dy in spots))


GRAVE_CODE = (1, 2, 2, 1, 2)  # crosses cut into the gravestone, in groups, left to right


def sym_cross(cx, cy, r, fill="#3a3f48"):
    return (rect(cx - r * 0.16, cy - r, r * 0.32, r * 2, fill, rx=r * 0.08) +
            rect(cx - r * 0.65, cy - r * 0.5, r * 1.3, r * 0.32, fill, rx=r * 0.08))


def sym_skull(cx, cy, r, fill="#3a3f48", bone="#e9e4d8"):
    return (circle(cx, cy - r * 0.15, r * 0.75, bone) +
            rect(cx - r * 0.42, cy + r * 0.3, r * 0.84, r * 0.5, bone, rx=r * 0.12) +
            circle(cx - r * 0.3, cy - r * 0.12, r * 0.2, fill) + circle(cx + r * 0.3, cy - r * 0.12, r * 0.2, fill) +
            poly([(cx, cy + r * 0.12), (cx - r * 0.1, cy + r * 0.3), (cx + r * 0.1, cy + r * 0.3)], fill))


def work_table(z, s):
    """The work table in the corner: a cake under a glass cloche, a plate of cookies, and a
    small box shaped like a gravestone."""
    out = [rect(-10, 300, 210, 14, "url(#wood)", rx=2),
           rect(-10, 300, 210, 3, "#c99a3a", opacity=0.6),
           rect(0, 314, 190, 40, "url(#woodDark)"),
           rect(170, 354, 14, 116, "url(#woodDark)"),
           rect(8, 354, 14, 116, "url(#woodDark)")]
    # a cake stand under its cloche, waiting for the cake; propped behind it, the picture of
    # the cake as it is to be decorated
    cx = 48
    out.append(path(f"M{cx - 12} 296 L{cx - 6} 270 M{cx + 12} 296 L{cx + 6} 270 M{cx} 296 L{cx + 2} 266",
                    stroke="#c99a3a", stroke_width=1.4))
    out.append(group(cake_picture(0, 0, 40, 30), transform=f"translate({cx - 20} 244) rotate(-4 20 15)"))
    out.append(ellipse(cx, 298, 30, 5, "#e9dcc0"))
    out.append(ellipse(cx, 297, 24, 3.4, "#fbf6ea"))
    out.append(rect(cx - 3, 298, 6, 2, "url(#brass)"))
    out.append(path(f"M{cx - 34} 298 V262 A34 34 0 0 1 {cx + 34} 262 V298", "url(#glass)"))
    out.append(path(f"M{cx - 34} 298 V262 A34 34 0 0 1 {cx + 34} 262 V298", stroke="#c9cfe8", stroke_width=1, opacity=0.7))
    out.append(circle(cx, 226, 4, "url(#brass)"))
    out.append(path(f"M{cx - 24} 250 Q{cx - 20} 236 {cx - 8} 232", stroke="#fff6d5", stroke_width=2, opacity=0.45))
    # the plate of cookies
    out.append(ellipse(112, 297, 28, 5.5, "#e9dcc0"))
    out.append(ellipse(112, 296, 22, 3.6, "#fbf6ea"))
    for i, kind in enumerate(COOKIE_CLUE):
        out.append(cookie(92 + i * 8, 290, 3.7, kind))
    # the gravestone box
    gx, gy = 150, 252
    out.append(path(f"M{gx} 298 V{gy + 14} A20 16 0 0 1 {gx + 40} {gy + 14} V298 Z", "url(#stone)"))
    out.append(path(f"M{gx + 3} 296 V{gy + 15} A17 13 0 0 1 {gx + 37} {gy + 15} V296 Z", "none", stroke="#5a6068",
                    stroke_width=0.8))
    out.append(sym_cross(gx + 20, gy + 16, 5, "#5a6068"))
    if s.get("gravebox_open"):
        # the hollow behind the buttons: nothing to take, so no light of its own; its bare
        # stone shows, dust on its floor and a cobweb across its corner, so it reads as empty
        # and done, not as a thing left unfound
        out.append(rect(gx + 4, 278, 32, 10, "#2c2a2e", rx=2))
        out.append(rect(gx + 4, 278, 32, 2, "#151519", rx=1))
        out.append(rect(gx + 6, 284, 28, 3, "#4a4c52", rx=1))
        out.append(ellipse(gx + 14, 284.6, 6, 0.8, "#8a8c90", opacity=0.6))
        out.append(ellipse(gx + 27, 284.8, 4, 0.6, "#8a8c90", opacity=0.5))
        web = dict(stroke="#d8dce4", stroke_width=0.25, opacity=0.7)
        ox, oy = gx + 36, 280
        for ex, ey in ((gx + 28, 280), (gx + 29, 283.5), (gx + 32, 286), (gx + 36, 287.5)):
            out.append(line(ox, oy, ex, ey, web["stroke"], web["stroke_width"], opacity=web["opacity"]))
        for k in (0.45, 0.8):
            out.append(path(f"M{f(ox - 8 * k)} {f(oy)} Q{f(ox - 6 * k)} {f(oy + 3 * k)} {f(ox - 4 * k)} {f(oy + 6 * k)} "
                            f"Q{f(ox - 1.5 * k)} {f(oy + 6.5 * k)} {f(ox)} {f(oy + 7.5 * k)}", **web))
    else:
        out.append(rect(gx + 6, 278, 28, 12, "#3a3f48", rx=2))
        for k in range(2):
            out.append(circle(gx + 13 + k * 14, 284, 4, "#c9ced6"))
            out.append(pips(k, gx + 13 + k * 14, 284, 3.6))
    return "".join(out)


def hearth(z, s):
    """The brick hearth with two cauldrons on the embers and a stone plaque with two empty
    settings above them."""
    x, y, w, h = 228, 96, 254, 374
    out = [rect(x, y, w, h, "url(#brick)")]
    for row in range(int(h / 16)):
        yy = y + row * 16
        out.append(line(x, yy, x + w, yy, "#3e1e12", 1, opacity=0.6))
        off = 0 if row % 2 else 17
        for k in range(8):
            xx = x + off + k * 34
            if xx < x + w:
                out.append(line(xx, yy, xx, yy + 16, "#3e1e12", 1, opacity=0.6))
    out.append(rect(x - 12, y - 12, w + 24, 16, "url(#woodDark)", rx=2))
    out.append(rect(x - 12, y - 12, w + 24, 3, "#c99a3a", opacity=0.5))
    # the fire opening
    out.append(path(f"M{x + 24} {y + h} V{y + 200} A{w / 2 - 24} 70 0 0 1 {x + w - 24} {y + 200} V{y + h} Z", "#1e0e08"))
    out.append(ellipse(x + w / 2, y + h - 24, 110, 56, "url(#embers)"))
    for i in range(7):
        out.append(ellipse(x + 60 + i * 22, y + h - 10, 12, 5, "#e88a2c", opacity=0.7))
    # three cauldrons on the embers
    for cx in (x + w / 2 - 69, x + w / 2, x + w / 2 + 69):
        cy = y + h - 44
        r = 28
        out.append(ellipse(cx, cy - r * 0.65, r, r * 0.22, "#1b1f24"))
        out.append(path(f"M{f(cx - r * 1.04)} {f(cy - r * 0.65)} Q{f(cx - r * 1.14)} {f(cy + r * 0.5)} {f(cx)} {f(cy + r * 0.62)} "
                        f"Q{f(cx + r * 1.14)} {f(cy + r * 0.5)} {f(cx + r * 1.04)} {f(cy - r * 0.65)} Z", "url(#iron)"))
        out.append(ellipse(cx, cy - r * 0.67, r * 0.86, r * 0.15, "#24302a"))
        out.append(path(f"M{f(cx - r * 0.68)} {f(cy - r * 0.5)} Q{f(cx - r * 0.68)} {f(cy)} {f(cx - r * 0.27)} {f(cy + r * 0.27)}",
                        stroke="#9aa0a8", stroke_width=2, opacity=0.5))
        out.append(line(cx - r * 0.45, cy + r * 0.58, cx - r * 0.6, cy + r * 0.9, "#1b1f24", 4))
        out.append(line(cx + r * 0.45, cy + r * 0.58, cx + r * 0.6, cy + r * 0.9, "#1b1f24", 4))
    # a carved keystone over the fire
    px, py = x + w / 2, y + 150
    out.append(poly([(px - 22, py - 30), (px + 22, py - 30), (px + 15, py + 16), (px - 15, py + 16)], "url(#stone)"))
    out.append(pumpkin(px, py - 8, 9))
    return "".join(out)


# The hatch's colours, each with its own shape, in the order of its windows' pictures.
COLOURS = (("#d94a3a", "circle"), ("#e88a2c", "triangle"), ("#f2d04b", "star"), ("#5aa05a", "square"),
           ("#4a78d0", "diamond"), ("#8a5ac8", "hexagon"), ("#f0ece0", "plus"), ("#e07aa8", "heart"))
CARD_CLUE = (1, 7, 6)  # orange triangle, pink heart, white cross: on the card, top to bottom


def hatch(z, s):
    """A wooden hatch in the wall with three round colour windows; open, it shows the night
    outside, six pumpkins on the garden wall, and a bottle box on the sill."""
    x, y, w, h = 512, 108, 140, 176
    out = [rect(x - 10, y - 10, w + 20, h + 20, "url(#woodDark)", rx=4),
           rect(x - 16, y + h + 4, w + 32, 12, "url(#wood)", rx=2)]
    if s.get("hatch_open"):
        out.append(rect(x, y, w, h, "url(#nightSky)"))
        out.append(circle(x + 108, y + 34, 11, "#fff1c7"))
        out.append(circle(x + 108, y + 34, 28, "url(#moonGlow)"))
        out.append(rect(x, y + 104, w, 40, "#3a3550"))
        for i in range(4):
            out.append(line(x, y + 114 + i * 10, x + w, y + 114 + i * 10, "#2b2840", 0.8))
        inner, between = 9.5, 17
        px = x + w / 2 - (sum(n - 1 for n in OUTSIDE_PUMPKINS) * inner + (len(OUTSIDE_PUMPKINS) - 1) * between) / 2
        for n in OUTSIDE_PUMPKINS:
            for k in range(n):
                out.append(pumpkin(px + k * inner, y + 99, 4.6))
            px += (n - 1) * inner + between
        out.append(rect(x, y + 144, w, h - 144, "#1e140a"))
        out.append(poly([(x, y), (x - 40, y + 14), (x - 40, y + h - 14), (x, y + h)], "url(#woodSide)"))
        out.append(lock_box(x + 34, y + h - 40, 72, 36, "url(#boxGreen)", bottle(x + 70, y + h - 32, 7, "#8ac0a0"),
                            open_=s.get("bottlebox_open", False)))
        if not s.get("bottlebox_open"):
            out.append(code_panel(x + 46, y + h - 18, 48, 12, 3))
    else:
        out.append(rect(x, y, w, h, "url(#wood)"))
        out.append(vgrain(x, y, w, h, "#3a2410", 4, 1.2))
        out.append(rect(x + 10, y + 60, w - 20, 56, "url(#brass)", rx=6))
        out.append(rect(x + 14, y + 64, w - 28, 48, "#3a2410", rx=5))
        for i in range(3):
            out.append(circle(x + 36 + i * 34, y + 88, 15, "#7a5418"))
            out.append(circle(x + 36 + i * 34, y + 88, 12, "#1e1208"))
        out.append(circle(x + w - 14, y + h / 2 + 50, 5, "url(#brass)"))
    return "".join(out)


OUTSIDE_PUMPKINS = (2, 1, 2, 2, 1, 2)  # pumpkins on the garden wall, in groups, left to right


def bottle(cx, cy, r, colour, opacity=1):
    return (rect(cx - r * 0.25, cy - r * 1.6, r * 0.5, r * 0.8, colour, opacity=opacity) +
            path(f"M{f(cx - r * 0.25)} {f(cy - r * 0.8)} Q{f(cx - r)} {f(cy - r * 0.5)} {f(cx - r)} {f(cy + r * 0.2)} "
                 f"V{f(cy + r)} H{f(cx + r)} V{f(cy + r * 0.2)} Q{f(cx + r)} {f(cy - r * 0.5)} {f(cx + r * 0.25)} {f(cy - r * 0.8)} Z",
                 colour, opacity=opacity))


def nright_wall(s, z):
    out = [walls(z, light=(355, 140)), floor_light(355, 260)]
    out.append(work_table(z, s))
    out.append(hearth(z, s))
    out.append(hatch(z, s))
    # the first great pumpkin, just round the corner on the back wall
    out.append(ellipse(730, 410, 70, 60, "url(#pumpkinBody)"))
    out.append(copper_pan(205, 150, 16))
    return "".join(out)


# -------------------------------------------------------------------------- back wall

MARBLES = (10, 6, 8)  # marbles in the three bottles, left to right


def brew(cx, cy, r):
    """The brew poured into a great pumpkin's hollow: violet, bubbling, steaming, lit from within."""
    hy = cy - r * 0.72
    out = [ellipse(cx, hy - r * 0.1, r * 0.9, r * 0.6, "url(#brewLight)", opacity=0.85),
           ellipse(cx, hy, r * 0.46, r * 0.1, "url(#brewPool)"),
           ellipse(cx - r * 0.1, hy - r * 0.02, r * 0.22, r * 0.035, "#f3c6ff", opacity=0.7)]
    for dx, dy, rr in ((-0.22, -0.04, 0.05), (0.15, -0.03, 0.04), (0.3, -0.01, 0.03), (-0.05, -0.2, 0.035),
                       (0.1, -0.42, 0.028), (-0.15, -0.58, 0.022)):
        out.append(circle(cx + dx * r, hy + dy * r, rr * r, "#e8b0ff", opacity=0.8))
    for k, (dx, sway) in enumerate(((-0.25, -1), (0.05, 1), (0.3, -1))):
        x0 = cx + dx * r
        out.append(path(f"M{f(x0)} {f(hy - r * 0.08)} q{f(sway * r * 0.12)} {f(-r * 0.25)} 0 {f(-r * 0.45)} "
                        f"t0 {f(-r * 0.45)}", stroke="#d9a0f0", stroke_width=r * 0.05, opacity=0.45 - k * 0.08,
                        stroke_linecap="round"))
    return "".join(out)


def big_pumpkin(cx, cy, r):
    out = [ellipse(cx, cy, r * 1.2, r, "url(#pumpkinBody)")]
    for k in (-0.75, -0.35, 0, 0.35, 0.75):
        out.append(path(f"M{f(cx + k * r * 0.6)} {f(cy - r * 0.96)} Q{f(cx + k * r * 1.5)} {f(cy)} {f(cx + k * r * 0.6)} {f(cy + r * 0.98)}",
                        stroke="#9a4a10", stroke_width=r * 0.03, opacity=0.8))
    out.append(path(f"M{f(cx)} {f(cy - r * 0.95)} q{f(r * 0.04)} {f(-r * 0.3)} {f(r * 0.22)} {f(-r * 0.38)}",
                    stroke="#3a5a22", stroke_width=r * 0.12, stroke_linecap="round"))
    # the hollow top, cut open: a cauldron of a pumpkin
    out.append(ellipse(cx, cy - r * 0.72, r * 0.5, r * 0.12, "#3a1a08"))
    out.append(ellipse(cx, cy - r * 0.74, r * 0.4, r * 0.07, "#6e2e0a"))
    out.append(ellipse(cx - r * 0.45, cy - r * 0.35, r * 0.22, r * 0.12, "#ffd08a", opacity=0.35))
    return "".join(out)


def alcove(z, s):
    x, y, w, h = 334, 108, 180, 210
    out = [path(f"M{x - 10} {y + h + 8} V{y + 50} A{w / 2 + 10} 60 0 0 1 {x + w + 10} {y + 50} V{y + h + 8} Z", "#d6aa5e",
                opacity=0.5),
           path(f"M{x} {y + h} V{y + 50} A{w / 2} 50 0 0 1 {x + w} {y + 50} V{y + h} Z", "url(#recess)"),
           rect(x - 14, y + h, w + 28, 12, "url(#wood)", rx=2)]
    out.append(ellipse(x + w / 2, y + 120, 80, 80, "url(#candleGlow)", opacity=0.3))
    # a stone plaque with two empty settings, waiting for two green stones
    px, py = x + w / 2, y + 34
    out.append(rect(px - 46, py - 20, 92, 40, "url(#stone)", rx=6))
    out.append(rect(px - 42, py - 16, 84, 32, "none", rx=5, stroke="#5a6068", stroke_width=1))
    # each setting cut to its own gem: round on the left, eight-sided on the right
    out.append(circle(px - 22, py, 11, "#3a3f48"))
    out.append(circle(px - 22, py, 7.5, "#1e2226"))
    for r, colour in ((11, "#3a3f48"), (7.5, "#1e2226")):
        out.append(poly([(px + 22 + r * math.cos(math.radians(a)), py + r * math.sin(math.radians(a)))
                         for a in range(22, 382, 45)], colour))
    out.append(path(f"M{px - 7} {py} h14 M{px} {py - 7} v14", stroke="#5a6068", stroke_width=1.6))
    # the emeralds once set, as the room objects draw them, for views that show the plaque
    # by a state picture
    from objects import emerald  # objects.py draws from this module: imported when drawn
    for (sx, cut), key in zip(((px - 22, "round"), (px + 22, "step")), ("emerald_round", "emerald_step")):
        if s.get(key):
            out.append(emerald(sx, py, cut))
    # three bottles with marbles
    for i, n in enumerate(MARBLES):
        bx, by = x + 27 + i * 27, y + h - 14
        out.append(bottle(bx, by, 13, ("#4a8a6a", "#6a5aa0", "#a06a3a")[i], opacity=0.75))
        for k in range(n):
            in_row = min(3, n - (k // 3) * 3)
            mx = bx + ((k % 3) - (in_row - 1) / 2) * 6.5
            my = by + 9.5 - (k // 3) * 6
            out.append(circle(mx, my, 2.7, "#f6efe0"))
            out.append(circle(mx - 0.8, my - 0.8, 0.9, "#ffffff"))
        out.append(path(f"M{bx - 9} {by + 8} V{by} Q{bx - 9} {by - 6} {bx - 4} {by - 9}", stroke="#fff6d5",
                        stroke_width=1.4, opacity=0.5))
    # a book lying flat, its spine towards us; its cover, seen from above, shows the candles
    # that are its clue, so the cover is there to tap
    top = y + h - 32
    out.append(poly([(x + 104, top), (x + 158, top), (x + 162, top + 12), (x + 100, top + 12)], "#6e3448"))
    out.append(poly([(x + 107, top + 2), (x + 155, top + 2), (x + 158, top + 10.5), (x + 104, top + 10.5)],
                    "none", stroke="#d9a441", stroke_width=0.7))
    for i, burnt in enumerate(CANDLE_CLUE):
        cx = x + 121 + i * 7
        out.append(rect(cx - 1.2, top + 4 + burnt * 0.8, 2.4, 5.5 - burnt * 0.8, "#f6efe0"))
        out.append(circle(cx, top + 3 + burnt * 0.8, 0.9, "#ffd27a"))
    out.append(rect(x + 100, y + h - 20, 62, 20, "#5a2a3a", rx=2))
    out.append(rect(x + 104, y + h - 16, 54, 12, "#f3ead2", rx=1))
    out.append(rect(x + 100, y + h - 20, 62, 5, "#6e3448", rx=2))
    out.append(rect(x + 126, y + h - 20, 10, 20, "url(#gold)", opacity=0.8))
    # the pumpkin box on the shelf of the alcove, above
    out.append(rect(x + 12, y + 96, w - 24, 6, "url(#wood)"))
    out.append(lock_box(x + 56, y + 60, 68, 36, "url(#boxOrange)", pumpkin(x + 90, y + 70, 6),
                        open_=s.get("pumpkinbox_open", False)))
    if not s.get("pumpkinbox_open"):
        out.append(button_panel(x + 68, y + 80, 44, 12, 2, pips))
    return "".join(out)


def study_door(z):
    x, y, w, h = 176, 186, 130, 284
    out = [rect(x - 12, y - 12, w + 24, h + 12, "url(#woodDark)", rx=3),
           rect(x, y, w, h, "url(#wood)")]
    for py in (y + 20, y + 150):
        out.append(rect(x + 16, py, w - 32, 110, "#6b4322", rx=3))
        out.append(vgrain(x + 16, py, w - 32, 110, "#3a2410", 3, 1))
    out.append(circle(x + w - 18, y + 150, 7, "url(#brass)"))
    return "".join(out)


# The cake box's buttons (1 to 6 pips), centres in the back wall's units: two rows of three.
CAKEBOX_PADS = tuple((554 + c * 26, 288.5 + r * 17.5) for r in range(2) for c in range(3))
CAKEBOX_PAD_R = 7.6


def side_table(z, s):
    """A small table: the cake box with six buttons of one to six pips, and a card propped on a jar."""
    out = [rect(520, 316, 170, 12, "url(#wood)", rx=2),
           rect(530, 328, 150, 26, "url(#woodDark)"),
           rect(534, 354, 12, 116, "url(#woodDark)"),
           rect(664, 354, 12, 116, "url(#woodDark)")]
    x, y, w, h = 532, 268, 96, 48
    if s.get("cakebox_open"):
        out.append(poly([(x, y), (x + w, y), (x + w - 6, y - 30), (x + 6, y - 30)], "url(#boxCream)"))
        out.append(rect(x + 6, y - 2, w - 12, 8, "#1e1208"))
        out.append(ellipse(x + w / 2, y + 2, 30, 6, "url(#candleGlow)", opacity=0.6))
    out.append(rect(x, y, w, h, "url(#boxCream)", rx=5))
    out.append(path(f"M{x} {y + 8} q6 6 12 0 t12 0 t12 0 t12 0 t12 0 t12 0 t12 0 t12 0", stroke="#e9a0b8", stroke_width=4))
    # six buttons in two rows of three, far enough apart to be pressed one at a time
    for i, (bx, by) in enumerate(CAKEBOX_PADS):
        out.append(circle(bx, by + 0.6, 7.6, "#b9822f"))
        out.append(circle(bx, by, 6.8, "#f3d98a"))
        out.append(pips(i, bx, by, 6.8))
    # the card on the jar
    out.append(rect(640, 282, 28, 34, "url(#glass)", rx=4))
    out.append(rect(641, 276, 26, 7, "#8b5a2b", rx=2))
    out.append(group(card(0, 0, 30, 44), transform="translate(646 262) rotate(8)"))
    return "".join(out)


def card(x, y, w, h):
    out = [rect(x, y, w, h, "#f6efe0", rx=w * 0.08),
           rect(x + w * 0.06, y + w * 0.06, w * 0.88, h - w * 0.12, "none", rx=w * 0.06, stroke="#d9a441",
                stroke_width=w * 0.03)]
    for i, c in enumerate(CARD_CLUE):
        cy = y + h * (0.22 + i * 0.28)
        out.append(rect(x + w * 0.2, cy - w * 0.2, w * 0.6, w * 0.4, "#1b2150", rx=w * 0.06))
        out.append(colour_shape(x + w / 2, cy, w * 0.15, *COLOURS[c]))
    return "".join(out)


def colour_shape(cx, cy, r, colour, kind):
    if kind == "triangle":
        return poly([(cx, cy - r), (cx + r, cy + r * 0.75), (cx - r, cy + r * 0.75)], colour)
    if kind == "heart":
        return path(f"M{f(cx)} {f(cy + r)} C{f(cx - r * 1.2)} {f(cy + r * 0.2)} {f(cx - r * 1.1)} {f(cy - r * 0.9)} {f(cx)} {f(cy - r * 0.35)} "
                    f"C{f(cx + r * 1.1)} {f(cy - r * 0.9)} {f(cx + r * 1.2)} {f(cy + r * 0.2)} {f(cx)} {f(cy + r)} Z", colour)
    if kind == "plus":
        return (rect(cx - r * 0.3, cy - r, r * 0.6, r * 2, colour) + rect(cx - r, cy - r * 0.3, r * 2, r * 0.6, colour))
    return circle(cx, cy, r, colour)


def nback_wall(s, z):
    out = [walls(z, light=(420, 150)), floor_light(360, 300)]
    out.append(big_pumpkin(86, 396, 74))
    out.append(study_door(z))
    out.append(alcove(z, s))
    out.append(side_table(z, s))
    out.append(hanging_lamp(430, 64))
    return "".join(out)


# ---------------------------------------------------------------------- left wall, garden

def garden(s, z):
    """The garden behind the grate: the grave on the left, the second great pumpkin on the
    right, a low wall and the night."""
    out = [rect(-400, -400, 1500, 1400, "url(#nightSky)")]
    for sx, sy in ((60, 60), (180, 120), (300, 40), (420, 90), (520, 150), (640, 70), (250, 180)):
        out.append(circle(sx, sy, 2, "#fdf8e6"))
    out.append(circle(560, 110, 70, "url(#moonGlow)"))
    out.append(circle(560, 110, 28, "#fff1c7"))
    out.append(path("M0 360 Q160 320 330 350 T700 340 V600 H0 Z", "#16201e"))
    out.append(rect(0, 330, 700, 40, "#2b2840", opacity=0.9))
    for i in range(14):
        out.append(rect(i * 52, 330, 50, 18, "#3a3550", rx=2))
    out.append(rect(0, 370, 700, 230, "url(#grass)"))
    for i in range(30):
        gx = (i * 47) % 700
        out.append(path(f"M{gx} 600 q3 -20 -2 -34 M{gx + 8} 600 q-2 -16 4 -26", stroke="#2a3a30", stroke_width=2))
    # the grave
    gx, gy = 110, 250
    out.append(path(f"M{gx} 470 V{gy + 50} A70 50 0 0 1 {gx + 140} {gy + 50} V470 Z", "url(#stone)"))
    out.append(path(f"M{gx + 10} 466 V{gy + 54} A60 42 0 0 1 {gx + 130} {gy + 54} V466 Z", "none", stroke="#5a6068",
                    stroke_width=2))
    out.append(rect(gx + 14, gy + 78, 112, 36, "#6a7078", rx=6, opacity=0.6))
    inner, between = 9, 17
    mx = gx + 70 - (sum(n - 1 for n in GRAVE_CODE) * inner + (len(GRAVE_CODE) - 1) * between) / 2
    for n in GRAVE_CODE:
        for k in range(n):
            out.append(sym_cross(mx + k * inner, gy + 96, 7, "#2e3238"))
        mx += (n - 1) * inner + between
    out.append(path(f"M{gx + 40} {gy + 150} h60 M{gx + 30} {gy + 170} h80", stroke="#5a6068", stroke_width=2, opacity=0.6))
    # the offering box at its foot: two buttons, a round cookie and a star
    bx, by = gx + 34, 446
    if s.get("cookiebox_open"):
        out.append(poly([(bx, by), (bx + 72, by), (bx + 66, by - 26), (bx + 6, by - 26)], "url(#stone)"))
        out.append(rect(bx + 4, by - 2, 64, 8, "#1e1208"))
        out.append(ellipse(bx + 36, by + 2, 24, 6, "url(#candleGlow)", opacity=0.6))
    out.append(rect(bx, by, 72, 40, "url(#stone)", rx=4))
    out.append(rect(bx + 10, by + 10, 52, 22, "#3a3f48", rx=4))
    for k in range(2):
        out.append(circle(bx + 24 + k * 24, by + 21, 8, "#c9ced6"))
        out.append(pips(k, bx + 24 + k * 24, by + 21, 7))
    # the second great pumpkin, steaming once it has the brew
    out.append(big_pumpkin(480, 420, 92))
    if s.get("brew2"):
        out.append(brew(480, 420, 92))
    out.append(ellipse(480, 516, 120, 14, "#0b0d1c", opacity=0.5))
    for i in range(3):
        out.append(pumpkin(610 + i * 30, 480 + (i % 2) * 14, 12))
    out.append(path("M350 470 q40 -30 80 -10 q40 20 70 0", stroke="#3a5a22", stroke_width=4))
    return "".join(out)


def grate(z, s):
    x, y, w, h = 130, 70, 440, 380
    out = [path(f"M{x - 24} {y + h + 20} V{y + 100} A{w / 2 + 24} 120 0 0 1 {x + w + 24} {y + 100} V{y + h + 20} Z",
                "url(#brick)")]
    k = w / 700
    clip = f"M{x} {y + h} V{y + 100} A{w / 2} 100 0 0 1 {x + w} {y + 100} V{y + h} Z"
    out.append(f'<clipPath id="grateClip"><path d="{clip}"/></clipPath>')
    out.append(group(group(garden(s, z * k), transform=f"translate({f(x)} {f(y + h - 600 * k)}) scale({f(k)})"),
                     clip_path="url(#grateClip)"))
    for i in range(1, 11):
        bx = x + i * w / 11
        out.append(line(bx, y, bx, y + h, "url(#iron)", 6))
        out.append(circle(bx, y + 40 if 3 < i < 8 else y + 90, 4.5, "#4a4e56"))
    for by in (y + 150, y + 300):
        out.append(rect(x, by, w, 8, "url(#iron)"))
    out.append(path(clip, stroke="#2e3238", stroke_width=8))
    # the crest of the grate, and its latch low on the right
    out.append(circle(x + w / 2, y + 40, 22, "url(#iron)"))
    out.append(pumpkin(x + w / 2, y + 42, 11))
    lx, ly = x + w - 96, y + h - 84
    out.append(rect(lx, ly, 76, 62, "url(#iron)", rx=4))
    out.append(rect(lx + 6, ly + 6, 64, 50, "#2e3238", rx=3))
    # the bolt, shot into the grate's frame
    out.append(rect(lx - 30, ly + 24, 40, 12, "url(#iron)", rx=3))
    out.append(rect(lx - 6, ly + 18, 10, 24, "#4a4e56", rx=2))
    for cx, cy in ((lx + 12, ly + 12), (lx + 64, ly + 12), (lx + 12, ly + 50), (lx + 64, ly + 50)):
        out.append(circle(cx, cy, 2.6, "#9aa0a8"))
    return "".join(out)


def nleft_wall(s, z):
    out = [walls(z, light=(350, 200)), floor_light(350, 300)]
    out.append(grate(z, s))
    for sx in (20, 600):
        out.append(rect(sx, 200, 80, 8, "url(#wood)"))
        out.append(copper_pan(sx + 24, 186, 14, handle=False))
        out.append(rect(sx + 46, 166, 26, 34, "url(#copper)", rx=4))
        out.append(rect(sx, 300, 80, 8, "url(#wood)"))
        for i in range(3):
            out.append(pumpkin(sx + 16 + i * 24, 290, 9))
    return "".join(out)


CANDLE_CLUE = (3, 2, 4, 1)  # how far each candle on the book's cover has burnt down: candle 3 most, 4 least


def book(s, z):
    """The book from the alcove, lying before us: closed, its cover shows four candles burnt
    down to different heights; open, two pages for the page pictures."""
    out = [rect(-400, -400, 1500, 1400, "#1e140a"),
           ellipse(350, 300, 420, 320, "url(#candleGlow)", opacity=0.25),
           rect(0, 520, 700, 80, "url(#wood)")]
    if s.get("book_open"):
        out.append(path("M70 120 Q210 96 350 126 Q490 96 630 120 V500 Q490 476 350 506 Q210 476 70 500 Z", "#5a2a3a"))
        out.append(path("M84 130 Q214 108 346 136 V494 Q214 468 84 488 Z", "#f3ead2"))
        out.append(path("M354 136 Q486 108 616 130 V488 Q486 468 354 494 Z", "#efe4c8"))
        out.append(path("M330 136 Q340 300 330 494 L350 506 L350 126 Z", "#d6c8a4", opacity=0.7))
        out.append(path("M370 136 Q360 300 370 494 L350 506 L350 126 Z", "#d6c8a4", opacity=0.5))
        for x0 in (104, 374):
            out.append(rect(x0, 160, 222, 310, "none", stroke="#d9a441", stroke_width=2, opacity=0.5, rx=6))
    else:
        out.append(rect(150, 90, 400, 430, "#3e1a26", rx=14))
        out.append(rect(160, 84, 390, 430, "#5a2a3a", rx=12))
        out.append(rect(160, 84, 30, 430, "#4a2030", rx=8))
        out.append(rect(200, 110, 326, 380, "none", stroke="url(#gold)", stroke_width=4, rx=10))
        for cx, cy in ((214, 124), (512, 124), (214, 476), (512, 476)):
            out.append(star(cx, cy, 12, "url(#gold)", points=4, inner=0.35))
        # four candles, burnt down: the one lit first is the shortest
        for i, burnt in enumerate(CANDLE_CLUE):
            cx = 262 + i * 66
            hgt = 200 - burnt * 36
            base = 420
            out.append(ellipse(cx, base + 6, 24, 7, "url(#gold)"))
            out.append(rect(cx - 13, base - hgt, 26, hgt, "#f3ead2", rx=3))
            out.append(path(f"M{cx - 13} {base - hgt + 6} q6 10 0 20", stroke="#e9dcc0", stroke_width=4))
            out.append(line(cx, base - hgt, cx, base - hgt - 8, "#1e1208", 2))
            out.append(path(f"M{cx} {base - hgt - 34} q10 14 0 24 q-10 -10 0 -24 Z", "#ffe08a"))
            out.append(circle(cx, base - hgt - 20, 22, "url(#candleGlow)", opacity=0.8))
    return "".join(out)


WALLS = {"front": nfront_wall, "right": nright_wall, "back": nback_wall, "left": nleft_wall,
         "garden": garden, "book": book}
