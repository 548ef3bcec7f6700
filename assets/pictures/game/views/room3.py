"""The third room, the cellar under the study: blue-grey stone, vaults, barrels, and the green
glow of a cauldron. Drawn like the other rooms: each wall once, floor line at y = 470."""

import math

from room1 import ghost
from room2 import LAST_CODE, big_pumpkin, sym_skull
from svg import circle, ellipse, f, group, line, linear, path, poly, radial, rect, setting

FLOOR = 470

DEFS = [
    linear("stoneWall", [(0, "#4a586c", 1), (0.6, "#3a4658", 1), (1, "#262e3c", 1)]),
    linear("stoneFloor", [(0, "#2a303c", 1), (1, "#14181f", 1)]),
    linear("wood", [(0, "#8b5a2b", 1), (1, "#5a3818", 1)]),
    linear("woodDark", [(0, "#5a3818", 1), (1, "#3a2410", 1)]),
    linear("iron", [(0, "#6a707a", 1), (1, "#2e3238", 1)]),
    radial("brewGlow", [(0, "#c8ff9a", 0.85), (0.35, "#7fd36a", 0.45), (1, "#2a6a3a", 0)]),
    radial("coldLight", [(0, "#9fb8d8", 0.45), (1, "#9fb8d8", 0)]),
]


def walls(z, glow=None, light=(350, 150)):
    out = [rect(-400, -400, 1500, 1400, "#0b0d1c"),
           rect(0, 0, 700, FLOOR, "url(#stoneWall)")]
    # stone blocks in courses
    for row in range(12):
        y = 10 + row * 38
        if y > FLOOR:
            break
        off = 0 if row % 2 else 44
        for k in range(-1, 9):
            x = off + k * 88
            out.append(rect(x + 2, y + 2, 84, 34, "#56667c" if (row + k) % 3 else "#4a586c", rx=5,
                            opacity=0.55))
    # vaults: two dark arches springing from the wall
    for cx in (175, 525):
        out.append(path(f"M{cx - 175} 0 Q{cx} 90 {cx + 175} 0 Z", "#1b2230", opacity=0.85))
        out.append(path(f"M{cx - 175} 0 Q{cx} 90 {cx + 175} 0", stroke="#6a7890", stroke_width=4, opacity=0.5))
    out.append(rect(0, FLOOR, 700, 130, "url(#stoneFloor)"))
    for i in range(-5, 14):
        out.append(line(350 + i * 70, FLOOR, 350 + i * 130, 600, "#0b0d1c", 1.4, opacity=0.6))
    y, step = FLOOR, 16
    while y < 600:
        out.append(line(0, y, 700, y, "#0b0d1c", 1.4, opacity=0.6))
        y += step
        step *= 1.45
    out.append(ellipse(light[0], light[1], 330, 260, "url(#coldLight)", opacity=0.5))
    out.append(cobweb(0, 0, 70))
    out.append(cobweb(700, 0, 60, flip=-1))
    if glow:
        out.append(ellipse(glow[0], glow[1], 300, 240, "url(#brewGlow)", opacity=0.5))
    return "".join(out)


def cobweb(cx, cy, r, flip=1):
    """A web in a corner of the vault."""
    out = []
    for k in range(5):
        a = math.radians(k * 22.5)
        out.append(line(cx, cy, cx + flip * r * math.cos(a), cy + r * math.sin(a), "#c9cfe8", 0.8, opacity=0.35))
    for t in (0.35, 0.6, 0.85):
        pts = [(cx + flip * r * t * math.cos(math.radians(k * 22.5)), cy + r * t * math.sin(math.radians(k * 22.5)))
               for k in range(5)]
        d = f"M{f(pts[0][0])} {f(pts[0][1])}" + "".join(
            f" Q{f((pts[i][0] + pts[i + 1][0]) / 2 - flip * 3)} {f((pts[i][1] + pts[i + 1][1]) / 2 - 3)} {f(pts[i + 1][0])} {f(pts[i + 1][1])}"
            for i in range(4))
        out.append(path(d, stroke="#c9cfe8", stroke_width=0.7, opacity=0.3))
    return "".join(out)


def lantern(cx, y):
    """An iron lantern on a chain, its candle nearly out: the cellar's only warm light."""
    body = (path(f"M{cx - 12} {y - 22} h24 l-4 -8 h-16 Z", "url(#iron)") +
            rect(cx - 11, y - 22, 22, 30, "#ffe08a", opacity=0.35) +
            path(f"M{cx} {y - 14} q4 6 0 11 q-4 -5 0 -11 Z", "#ffe08a") +
            path(f"M{cx - 11} {y - 22} v30 M{cx + 11} {y - 22} v30 M{cx} {y - 22} v30", stroke="#2e3238", stroke_width=1.6) +
            rect(cx - 13, y + 8, 26, 5, "url(#iron)", rx=1) +
            circle(cx, y - 6, 54, "url(#candleGlow)", opacity=0.55))
    return (line(cx, 0, cx, y - 40, "#555a63", 1.8) +
            group(body, transform=f"translate({cx} {y - 6}) scale(1.7) translate({-cx} {-(y - 6)})"))


def barrel(x, y, w, h):
    out = [rect(x, y, w, h, "url(#wood)", rx=w * 0.18)]
    for t in (0.18, 0.5, 0.82):
        out.append(rect(x - 2, y + h * t - 4, w + 4, 8, "url(#iron)", rx=3))
    for k in (0.3, 0.55, 0.78):
        out.append(line(x + w * k, y + 6, x + w * k, y + h - 6, "#3a2410", 1.2, opacity=0.5))
    return "".join(out)


def cauldron(cx, cy, r):
    out = [ellipse(cx, cy + r * 0.9, r * 1.4, r * 0.25, "#0b0d1c", opacity=0.6),
           path(f"M{f(cx - r)} {f(cy - r * 0.4)} Q{f(cx - r * 1.1)} {f(cy + r * 0.8)} {f(cx)} {f(cy + r * 0.85)} "
                f"Q{f(cx + r * 1.1)} {f(cy + r * 0.8)} {f(cx + r)} {f(cy - r * 0.4)} Z", "url(#iron)"),
           ellipse(cx, cy - r * 0.4, r, r * 0.22, "#1b1f24"),
           ellipse(cx, cy - r * 0.42, r * 0.86, r * 0.16, "#7fd36a"),
           ellipse(cx, cy - r * 0.44, r * 0.5, r * 0.08, "#c8ff9a", opacity=0.8)]
    for dx, dy, rr in ((-0.3, -0.7, 0.09), (0.2, -0.9, 0.07), (0.05, -1.15, 0.05)):
        out.append(circle(cx + dx * r, cy + dy * r, rr * r, "#c8ff9a", opacity=0.7))
    out.append(circle(cx, cy - r * 0.5, r * 1.6, "url(#brewGlow)", opacity=0.7))
    for k in (-0.6, 0.6):
        out.append(line(cx + k * r, cy + r * 0.7, cx + k * r * 1.2, cy + r * 1.0, "#1b1f24", r * 0.12))
    return "".join(out)


def light_switch(x, y):
    """The cellar's switch: turn the light on again and the stairs lead up to the study."""
    return (rect(x, y, 30, 46, "url(#brass)", rx=3) +
            rect(x + 11, y + 10, 8, 26, "#3a2410", rx=2) +
            rect(x + 12, y + 12, 6, 10, "#e9dcc0", rx=1) +
            circle(x + 15, y + 5, 1.3, "#7a5418") + circle(x + 15, y + 41, 1.3, "#7a5418"))


def droom1(s, z):
    """The foot of the stairs down from the study, with the switch beside them."""
    out = [walls(z, light=(260, 120))]
    # the stairs, climbing to a faintly lit door
    for i in range(8):
        y = FLOOR - i * 40
        out.append(rect(150 + i * 12, y - 40, 200 - i * 24, 40, "#56667c" if i % 2 else "#4a586c"))
        out.append(rect(150 + i * 12, y - 40, 200 - i * 24, 5, "#8a98b0", opacity=0.6))
    out.append(rect(234, 110, 72, 30, "#ffe08a", opacity=0.35))
    out.append(line(140, 470, 240, 140, "url(#iron)", 4))
    out.append(light_switch(392, 250))
    out.append(lantern(470, 150))
    # a small arched niche in the stone, an empty setting at its back
    out.append(path("M575 300 V262 A25 22 0 0 1 625 262 V300 Z", "#151a22"))
    out.append(rect(570, 300, 60, 8, "#6a7890", rx=2))
    out.append(setting(600, 278, 7))
    out.append(barrel(500, 360, 90, 110))
    out.append(barrel(600, 380, 80, 90))
    return "".join(out)


JAR_COLOURS = ("#6a9a5a", "#a06a3a", "#6a5aa0", "#4a8a8a", "#9a4a4a", "#8a8a4a")


def droom2(s, z):
    """Shelves of jars and the glowing cauldron."""
    out = [walls(z, glow=(460, 380))]
    for sy in (150, 250):
        out.append(rect(60, sy, 250, 10, "url(#wood)", rx=2))
        for i in range(7):
            c = JAR_COLOURS[(i + sy // 50) % 6]
            out.append(rect(72 + i * 34, sy - 44, 26, 44, c, rx=6, opacity=0.85))
            out.append(rect(72 + i * 34, sy - 50, 26, 8, "#3a2410", rx=2))
            out.append(rect(76 + i * 34, sy - 40, 5, 32, "#ffffff", opacity=0.25, rx=2))
    out.append(cauldron(460, 400, 90))
    out.append(lantern(620, 130))
    out.append(barrel(610, 370, 70, 100))
    return "".join(out)


def droom3(s, z):
    """A high window onto the night; a ghost looks in, holding a string of charms."""
    out = [walls(z, light=(350, 170))]
    x, y, w, h = 250, 70, 200, 170
    out.append(rect(x - 14, y - 14, w + 28, h + 28, "#262e3c", rx=6))
    out.append(rect(x, y, w, h, "url(#nightSky)"))
    out.append(circle(x + 160, y + 40, 10, "#fff1c7"))
    out.append(circle(x + 160, y + 40, 26, "url(#moonGlow)"))
    # the ghost at the glass
    gx, gy = x + 96, y + 86
    out.append(circle(gx, gy, 70, "url(#glintGlow)", opacity=0.35))
    out.append(ghost(gx, gy - 6, 44, "smile"))
    # its arms hold a string with six charms
    out.append(path(f"M{gx - 64} {gy + 30} Q{gx} {gy + 50} {gx + 64} {gy + 30}", stroke="#c99a3a", stroke_width=1.6))
    # hung clear of the window's bars, so that every bead shows
    for cx, code in zip((gx - 59, gx - 35, gx - 19, gx - 4, gx + 18, gx + 42), LAST_CODE):
        t = (cx - (gx - 64)) / 128
        cy = gy + 30 + 20 * 2 * t * (1 - t)
        out.append(line(cx, cy, cx, cy + 4, "#c99a3a", 1))
        for k in range(code):
            out.append(circle(cx, cy + 7 + k * 6, 2.8, "url(#gold)"))
            out.append(circle(cx - 0.8, cy + 6.2 + k * 6, 0.8, "#fff6d5"))
    for i in range(1, 4):
        out.append(line(x + i * w / 4, y, x + i * w / 4, y + h, "url(#iron)", 4))
    out.append(rect(x, y + h / 2 - 2, w, 4, "url(#iron)"))
    out.append(rect(x - 20, y + h + 12, w + 40, 10, "#56667c", rx=2))
    out.append(barrel(60, 360, 90, 110))
    out.append(barrel(560, 370, 80, 100))
    out.append(lantern(130, 150))
    return "".join(out)


def droom4(s, z):
    """A pumpkin store: a great pumpkin left there, sacks, and an iron-bound pedestal."""
    out = [walls(z, glow=(120, 420))]
    out.append(big_pumpkin(420, 400, 70))
    out.append(lantern(300, 140))
    for i in range(3):
        x = 90 + i * 70
        out.append(path(f"M{x} 470 Q{x - 8} 400 {x + 10} 380 Q{x + 30} 372 {x + 50} 380 Q{x + 66} 400 {x + 58} 470 Z",
                        "#8a7a50"))
        out.append(line(x + 14, 388, x + 46, 388, "#5a4a30", 2))
    # an iron-bound stone pedestal: a hollow shaped like a skull, and under it a slot
    x, y, w, h = 560, 300, 110, 170
    out.append(rect(x - 8, y - 12, w + 16, 16, "#6a7890", rx=3))
    out.append(rect(x, y, w, h, "#56667c"))
    out.append(rect(x, y + 40, w, 8, "url(#iron)"))
    out.append(rect(x, y + 126, w, 8, "url(#iron)"))
    for k in range(4):
        out.append(circle(x + 14 + k * 27, y + 44, 2.4, "#9aa0a8"))
        out.append(circle(x + 14 + k * 27, y + 130, 2.4, "#9aa0a8"))
    out.append(ellipse(x + w / 2, y + 86, 40, 34, "url(#coldLight)"))
    out.append(sym_skull(x + w / 2, y + 84, 24, "#3a4658", "#151a22"))
    out.append(rect(x + 22, y + 146, w - 44, 9, "#151a22", rx=2))
    return "".join(out)


WALLS = {"1": droom1, "2": droom2, "3": droom3, "4": droom4}
