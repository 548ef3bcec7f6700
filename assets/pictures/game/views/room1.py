"""The first room, a study: green-grey walls, dark wood, brass and lamp light.

Each wall is drawn once, in its own 700 x 600 units, with the floor line at y = 470 on all four.
A close-up is a window onto the same drawing, nearer (see views.py), so a thing on a wall and in
its close-ups is always the same shapes. `s` holds the states a view draws things in (a door
open, a button pressed); `z` is how much nearer the view is than the wall, for detail that only
shows close up."""

import math

from svg import (circle, ellipse, f, grain, group, line, linear, moon, path, poly, radial, rect, setting,
                 star, vgrain)

FLOOR = 470

DEFS = [
    linear("studyWall", [(0, "#5f7366", 1), (0.6, "#4a5c51", 1), (1, "#35433b", 1)]),
    # the lit kitchen beyond the study's door, seen through its window
    linear("kitchenBeyond", [(0, "#8a5a2a", 1), (0.55, "#d8a452", 1), (1, "#b07a34", 1)]),
    linear("studyFloor", [(0, "#4a2e16", 1), (1, "#2a1a0c", 1)]),
    linear("wood", [(0, "#8b5a2b", 1), (1, "#5a3818", 1)]),
    linear("woodDark", [(0, "#5a3818", 1), (1, "#3a2410", 1)]),
    linear("woodSide", [(0, "#3a2410", 1), (1, "#6b4322", 1)], x2=1, y2=0),
    linear("curtain", [(0, "#6e2f52", 1), (0.5, "#8c3e66", 1), (1, "#52223e", 1)], x2=1, y2=0),
    linear("iron", [(0, "#8a9099", 1), (1, "#454a52", 1)]),
    linear("boxPink", [(0, "#e9a0b8", 1), (1, "#b56682", 1)]),
    linear("boxBlack", [(0, "#3a3550", 1), (1, "#1b1830", 1)]),
    linear("boxWhite", [(0, "#eef0f8", 1), (1, "#aab0c8", 1)]),
    linear("boxRed", [(0, "#b84a3a", 1), (1, "#6e2418", 1)]),
    linear("fabric", [(0, "#7a4a8c", 1), (1, "#4a2858", 1)]),
    radial("recess", [(0, "#2b1f3d", 1), (1, "#0b0d1c", 1)]),
]


# ---------------------------------------------------------------- the room around the things

def walls(z, light=(350, 140)):
    lx, ly = light
    out = [rect(-400, -400, 1500, 1400, "#0b0d1c"),
           rect(0, 0, 700, FLOOR, "url(#studyWall)")]
    # faint wallpaper stripes
    for i in range(21):
        out.append(rect(i * 35 + 16, 22, 3, 338, "#27332c", opacity=0.22))
    out.append(rect(0, 0, 700, 22, "url(#woodDark)"))
    out.append(rect(0, 20, 700, 5, "#8b5a2b"))
    # wainscot under the chair rail
    out.append(rect(0, 360, 700, 110, "url(#woodDark)"))
    out.append(rect(0, 356, 700, 8, "#8b5a2b"))
    for i in range(7):
        out.append(rect(i * 100 + 12, 374, 76, 70, "#4a2e16", rx=3))
        out.append(rect(i * 100 + 12, 374, 76, 2, "#6b4322", opacity=0.8))
    out.append(rect(0, 452, 700, 18, "#2a1a0c"))
    # floor boards, seen from standing height
    out.append(rect(0, FLOOR, 700, 130, "url(#studyFloor)"))
    y, step = FLOOR, 12
    while y < 600:
        out.append(line(0, y, 700, y, "#1e1208", 1.2, opacity=0.7))
        y += step
        step *= 1.35
    out.append(ellipse(lx, ly, 330, 270, "url(#lampPool)", opacity=0.6))
    return "".join(out)


def floor_light(cx, w):
    return ellipse(cx, FLOOR + 45, w, 40, "url(#lampPool)", opacity=0.5)


# ------------------------------------------------------------------------------ front wall

def door(z):
    x, y, w, h = 55, 185, 150, 285
    out = [rect(x - 14, y - 14, w + 28, h + 14, "url(#woodDark)", rx=3),
           rect(x - 14, y - 14, w + 28, 5, "#8b5a2b"),
           rect(x, y, w, h, "url(#wood)")]
    # arched window onto the way through: the kitchen beyond, lit, its hanging lamp glowing
    out.append(path(f"M{x + 28} {y + 80} V{y + 48} A47 40 0 0 1 {x + w - 28} {y + 48} "
                    f"V{y + 80} Z", "url(#kitchenBeyond)"))
    out.append(circle(x + 96, y + 40, 24, "url(#candleGlow)", opacity=0.85))
    out.append(line(x + 96, y + 8, x + 96, y + 32, "#3a2410", 1.2))
    out.append(path(f"M{x + 90} {y + 38} L{x + 102} {y + 38} L{x + 99} {y + 31} L{x + 93} {y + 31} Z", "#6b4322"))
    out.append(ellipse(x + 96, y + 39, 3.5, 1.8, "#fff6d5"))
    out.append(path(f"M{x + 75} {y + 10} V{y + 80} M{x + 28} {y + 52} H{x + w - 28}",
                    stroke="#5a3818", stroke_width=4))
    out.append(path(f"M{x + 28} {y + 80} V{y + 48} A47 40 0 0 1 {x + w - 28} {y + 48} V{y + 80} Z",
                    stroke="#3a2410", stroke_width=4))
    # panels
    for px, py, pw, ph in ((x + 18, y + 100, 50, 70), (x + 82, y + 100, 50, 70),
                           (x + 18, y + 185, 50, 82), (x + 82, y + 185, 50, 82)):
        out.append(rect(px, py, pw, ph, "#6b4322", rx=3))
        out.append(rect(px + 4, py + 4, pw - 8, ph - 8, "#7a4e26", rx=2))
        out.append(vgrain(px + 4, py + 4, pw - 8, ph - 8, "#3a2410", 2, 0.8))
    # brass lock plate with the keyhole the second key fits
    out.append(rect(x + 122, y + 150, 18, 44, "url(#brass)", rx=4))
    out.append(circle(x + 131, y + 165, 5, "#fff3c4"))
    out.append(circle(x + 131, y + 179, 3, "#2a1a0c"))
    out.append(path(f"M{x + 129.5} {y + 179} L{x + 128.5} {y + 187} H{x + 133.5} L{x + 132.5} {y + 179} Z",
                    "#2a1a0c"))
    return "".join(out)


def switch_plate(z, s):
    x, y, w, h = 228, 298, 30, 46
    state = s.get("switch", "closed")
    out = []
    if state == "closed":
        out.append(rect(x, y, w, h, "url(#brass)", rx=3))
        out.append(rect(x + 2, y + 2, w - 4, h - 4, "none", rx=2, stroke="#fff3c4",
                        stroke_width=0.6, opacity=0.7))
        out.append(rect(x + 11, y + 10, 8, 11, "#3a2410", rx=1.5))
        out.append(rect(x + 12, y + 11, 6, 5, "#e9dcc0", rx=1))
        out.append(rect(x + 11, y + 26, 8, 11, "#3a2410", rx=1.5))
        out.append(rect(x + 12, y + 31, 6, 5, "#e9dcc0", rx=1))
        for cy in (y + 5, y + h - 5):
            out.append(circle(x + w / 2, cy, 1.3, "#7a5418"))
        # the plate stands a hair off the wall: a screw missing, a dark gap on its right
        out.append(rect(x + w - 0.6, y + 3, 1.4, h - 6, "#1e1208", opacity=0.8))
    else:
        # the plate swings open on its left hinge: a hidden button behind it
        out.append(rect(x, y, w, h, "#1e1208", rx=2))
        out.append(rect(x + 3, y + 3, w - 6, h - 6, "#2b2a36", rx=2))
        pushed = state == "pushed"
        out.append(circle(x + w / 2, y + h / 2 + 1, 9, "#3a3a44"))
        out.append(circle(x + w / 2, y + h / 2 + (2.5 if pushed else 0), 7,
                          "#7a1e1e" if pushed else "#d8402e"))
        if not pushed:
            out.append(circle(x + w / 2 - 2, y + h / 2 - 2.5, 2.2, "#ff9a7a", opacity=0.8))
        out.append(poly([(x, y), (x - 13, y - 4), (x - 13, y + h + 4), (x, y + h)], "url(#brass)"))
        out.append(poly([(x - 2, y + 4), (x - 11, y + 1), (x - 11, y + h - 1), (x - 2, y + h - 4)],
                        "#c99a3a", opacity=0.6))
    return "".join(out)


def clock(z, s):
    cx = 350
    out = [rect(312, 72, 76, 300, "url(#woodDark)", rx=6),
           path("M306 80 Q350 40 394 80 Z", "url(#wood)"),
           circle(350, 54, 6, "url(#gold)"),
           rect(306, 78, 88, 10, "#8b5a2b", rx=2),
           rect(318, 176, 64, 160, "#3a2410", rx=4),
           rect(323, 181, 54, 150, "url(#glass)", rx=3),
           rect(306, 336, 88, 14, "#8b5a2b", rx=2),
           path("M316 350 H384 L372 376 H328 Z", "url(#woodDark)")]
    out.append(vgrain(314, 92, 72, 80, "#8b5a2b", 2, 0.8))
    # pendulum, resting: this clock is stopped
    out.append(line(cx, 181, cx, 296, "url(#brass)", 2.2))
    out.append(circle(cx, 302, 13, "url(#brass)"))
    out.append(circle(cx - 4, 298, 4, "#fff3c4", opacity=0.7))
    # the face
    out.append(circle(cx, 130, 42, "url(#brass)"))
    out.append(circle(cx, 130, 37, "#f3ead2"))
    out.append(circle(cx, 130, 37, "none", stroke="#c99a3a", stroke_width=1))
    for i in range(12):
        import math
        a = math.radians(i * 30)
        r1 = 30 if i % 3 else 27
        out.append(line(cx + r1 * math.sin(a), 130 - r1 * math.cos(a),
                        cx + 34 * math.sin(a), 130 - 34 * math.cos(a), "#3a2410",
                        1.6 if i % 3 else 2.6))
    for numeral, nx, ny in (("XII", cx, 115.5), ("III", cx + 18, 132.2), ("VI", cx, 149.5),
                            ("IX", cx - 18, 132.2)):
        out.append(f'<text x="{f(nx)}" y="{f(ny)}" font-family="DejaVu Serif" font-size="6" '
                   f'font-weight="bold" text-anchor="middle" fill="#3a2410">{numeral}</text>')
    if not s.get("nohands"):
        out.append(line(cx, 130, cx, 108, "#1e1208", 3))
        out.append(line(cx, 130, cx, 100, "#1e1208", 1.8))
    out.append(circle(cx, 130, 2.6, "#3a2410"))
    return "".join(out)


def uetana(z):
    """The high shelf on the right of the front wall, out of reach without something to stand on."""
    out = [rect(470, 126, 205, 11, "url(#wood)"),
           rect(470, 136, 205, 3, "#2a1a0c", opacity=0.6),
           path("M490 137 V160 L512 137 Z", "#5a3818"),
           path("M655 137 V160 L633 137 Z", "#5a3818")]
    # an old tool box and books on the shelf
    out.append(rect(492, 86, 70, 40, "url(#woodDark)", rx=3))
    out.append(rect(492, 86, 70, 8, "#8b5a2b", rx=2))
    out.append(rect(520, 98, 14, 10, "url(#brass)", rx=2))
    for i, (c, hh) in enumerate((("#5a2a3a", 44), ("#2e4a5a", 38), ("#6b5a22", 46),
                                 ("#3a2a4a", 40))):
        out.append(rect(590 + i * 14, 126 - hh, 12, hh, c, rx=1.5))
        out.append(rect(590 + i * 14, 132 - hh, 12, 2, "#d9a441", opacity=0.6))
    return "".join(out)


# The bulbs under the high shelf, three rows of six, where the shelf's close-up lays its bulbs
# that light (centres in the wall's units).
BULB_COLUMNS = (464.8, 503.2, 540.8, 579.2, 617.2, 655.2)
BULB_ROWS = (171, 211, 251)


def bulb_grid(z):
    """The bulbs under the high shelf, unlit: small glass globes on brass caps, wired in rows."""
    out = []
    for cy in BULB_ROWS:
        out.append(line(BULB_COLUMNS[0], cy - 1.6, BULB_COLUMNS[-1], cy - 1.6, "#2a1a0c", 0.8,
                        opacity=0.5))
        for cx in BULB_COLUMNS:
            out.append(circle(cx, cy - 1.6, 9.6, "#262c5a", stroke="#3a2410", stroke_width=0.8))
            out.append(path(f"M{f(cx - 3.2)} {f(cy)} L{f(cx - 1.6)} {f(cy - 3.2)} L{f(cx)} {f(cy)} "
                            f"L{f(cx + 1.6)} {f(cy - 3.2)} L{f(cx + 3.2)} {f(cy)}", "none",
                            stroke="#7a7fa8", stroke_width=0.8))
            out.append(rect(cx - 4, cy + 7.2, 8, 6.4, "url(#brass)", rx=1.2))
    return "".join(out)


def screw(cx, cy, r, cross=True):
    out = [circle(cx, cy, r, "#c9ced6"), circle(cx - r * 0.3, cy - r * 0.3, r * 0.35, "#ffffff", opacity=0.5)]
    if cross:
        out.append(line(cx - r * 0.6, cy - r * 0.6, cx + r * 0.6, cy + r * 0.6, "#454a52", r * 0.28))
        out.append(line(cx - r * 0.6, cy + r * 0.6, cx + r * 0.6, cy - r * 0.6, "#454a52", r * 0.28))
    else:
        out.append(line(cx - r * 0.7, cy, cx + r * 0.7, cy, "#454a52", r * 0.28))
    return "".join(out)


def iron_plate(z):
    """An iron plate over the garden door, held by a rivet and one big screw."""
    out = [rect(92, 148, 76, 20, "url(#iron)", rx=2),
           rect(93, 149, 74, 2, "#c9ced6", opacity=0.5)]
    out.append(circle(101, 158, 2.6, "#6a707a"))
    out.append(screw(158, 158, 4.4))
    return "".join(out)


BAT_GROUPS = (1, 3, 4, 2, 1, 2)


def bat(cx, cy, r, fill="#1b1830"):
    """A bat hanging head down from its hook."""
    ears = (poly([(cx - r * 0.45, cy + r * 0.75), (cx - r * 0.55, cy + r * 1.3), (cx - r * 0.15, cy + r * 0.95)], fill) +
            poly([(cx + r * 0.45, cy + r * 0.75), (cx + r * 0.55, cy + r * 1.3), (cx + r * 0.15, cy + r * 0.95)], fill))
    return ears + (path(f"M{f(cx)} {f(cy - r)} Q{f(cx - r * 1.4)} {f(cy - r * 0.6)} {f(cx - r * 1.1)} {f(cy + r * 0.6)} "
                 f"Q{f(cx - r * 0.5)} {f(cy + r * 0.2)} {f(cx)} {f(cy + r)} "
                 f"Q{f(cx + r * 0.5)} {f(cy + r * 0.2)} {f(cx + r * 1.1)} {f(cy + r * 0.6)} "
                 f"Q{f(cx + r * 1.4)} {f(cy - r * 0.6)} {f(cx)} {f(cy - r)} Z", fill) +
            circle(cx - r * 0.22, cy + r * 0.55, r * 0.1, "#e88a2c") +
            circle(cx + r * 0.22, cy + r * 0.55, r * 0.1, "#e88a2c"))


def flying_bat(cx, cy, r, fill="#1b1830"):
    return path(f"M{f(cx)} {f(cy + r * 0.3)} L{f(cx - r * 0.4)} {f(cy - r * 0.2)} Q{f(cx - r * 0.8)} {f(cy - r * 0.6)} "
                f"{f(cx - r * 1.2)} {f(cy - r * 0.3)} Q{f(cx - r)} {f(cy + r * 0.2)} {f(cx - r * 0.7)} {f(cy + r * 0.5)} "
                f"Q{f(cx - r * 0.3)} {f(cy + r * 0.2)} {f(cx)} {f(cy + r * 0.7)} "
                f"Q{f(cx + r * 0.3)} {f(cy + r * 0.2)} {f(cx + r * 0.7)} {f(cy + r * 0.5)} Q{f(cx + r)} {f(cy + r * 0.2)} "
                f"{f(cx + r * 1.2)} {f(cy - r * 0.3)} Q{f(cx + r * 0.8)} {f(cy - r * 0.6)} {f(cx + r * 0.4)} {f(cy - r * 0.2)} Z",
                fill)


def uetana2(z):
    """The shelf above the door, with bats hung under it in groups (the bat box's clue)."""
    out = [rect(28, 112, 204, 10, "url(#wood)"),
           rect(28, 121, 204, 3, "#2a1a0c", opacity=0.6),
           path("M40 124 V142 L58 124 Z", "#5a3818"),
           path("M220 124 V142 L202 124 Z", "#5a3818")]
    for i, (c, w, h) in enumerate((("#6e8a7a", 18, 26), ("#c8703a", 22, 20), ("#6e8a7a", 16, 30),
                                   ("#8c3e66", 20, 22))):
        x = 56 + i * 42
        out.append(rect(x, 112 - h, w, h, c, rx=4, opacity=0.9))
        out.append(rect(x + 2, 112 - h + 2, 4, h - 6, "#fff6d5", opacity=0.25, rx=2))
    # six hooks, each holding its group of bats
    gap, between = 11, 18
    total = sum((n - 1) * gap for n in BAT_GROUPS) + between * (len(BAT_GROUPS) - 1)
    x = 130 - total / 2
    for n in BAT_GROUPS:
        hx = x + (n - 1) * gap / 2
        out.append(line(hx, 124, hx, 131, "url(#brass)", 1.6))
        if n > 1:
            out.append(line(x - 2, 131, x + (n - 1) * gap + 2, 131, "url(#brass)", 1.6))
        for k in range(n):
            bx = x + k * gap
            out.append(line(bx, 131, bx, 134, "#7a5418", 0.7))
            out.append(bat(bx, 140, 4.8))
        x += (n - 1) * gap + between
    return "".join(out)


def front_wall(s, z):
    out = [walls(z, light=(430, 150)), floor_light(350, 260)]
    # a wall lamp between clock and shelf lights the wall
    out.append(rect(438, 250, 18, 6, "url(#brass)"))
    out.append(path("M447 256 v10 q0 6 -8 8", stroke="#c99a3a", stroke_width=2))
    out.append(rect(443, 234, 8, 18, "#f3ead2"))
    out.append(path("M447 218 q6 9 0 16 q-6 -7 0 -16 Z", "#ffe08a"))
    out.append(circle(447, 228, 38, "url(#candleGlow)", opacity=0.8))
    out.append(door(z))
    out.append(switch_plate(z, s))
    out.append(clock(z, s))
    out.append(uetana(z))
    out.append(bulb_grid(z))
    out.append(uetana2(z))
    if s.get("plate_gone"):
        # where the plate hung: the paint it kept from the light, the rivet's and screw's holes
        out.append(rect(92, 148, 76, 20, "#6f8576", rx=2, opacity=0.3))
        out.append(circle(101, 158, 1.6, "#1e1208"))
        out.append(circle(158, 158, 2.2, "#1e1208"))
    else:
        out.append(iron_plate(z))
    # a round rug and a small stool by the clock
    out.append(ellipse(350, 530, 230, 38, "#3a2a4a", opacity=0.75))
    out.append(ellipse(350, 530, 200, 30, "none", stroke="#d9a441", stroke_width=2,
                       opacity=0.45))
    if s.get("dark"):
        out.append(rect(-400, -400, 1500, 1400, "#070b24", opacity=0.72))
    return "".join(out)


# ------------------------------------------------------------------------------ right wall

PAINTING = (70, 85, 190, 150)


def painting_scene(x, y, w, h):
    """Dusk over a garden: a pumpkin on the left, the sun going down in the middle, the moon on
    the right: the symbols of the wall cupboard's lock, read left to right."""
    out = [rect(x, y, w, h, "url(#nightSky)")]
    out.append(path(f"M{x} {y + h * 0.72} Q{x + w * 0.3} {y + h * 0.62} {x + w * 0.55} {y + h * 0.7} "
                    f"T{x + w} {y + h * 0.66} V{y + h} H{x} Z", "#1d2a2a"))
    # the sun going down behind the middle hill
    sx, sy = x + w * 0.5, y + h * 0.6
    out.append(circle(sx, sy, 34, "url(#candleGlow)", opacity=0.8))
    for k in range(8):
        a = math.radians(k * 45)
        out.append(poly([(sx + 13 * math.cos(a - 0.2), sy + 13 * math.sin(a - 0.2)),
                         (sx + 23 * math.cos(a), sy + 23 * math.sin(a)),
                         (sx + 13 * math.cos(a + 0.2), sy + 13 * math.sin(a + 0.2))], "#ffc04a"))
    out.append(circle(sx, sy, 11, "#ffd070"))
    out.append(path(f"M{x + w * 0.3} {y + h} V{y + h * 0.68} Q{x + w * 0.5} {y + h * 0.56} {x + w * 0.7} {y + h * 0.68} V{y + h} Z",
                    "#1d2a2a"))
    # pumpkin in the grass
    px, py = x + w * 0.18, y + h * 0.78
    out.append(ellipse(px, py, 17, 13, "url(#pumpkinBody)"))
    out.append(path(f"M{f(px)} {f(py - 13)} Q{f(px - 6)} {f(py)} {f(px)} {f(py + 13)} "
                    f"M{f(px)} {f(py - 13)} Q{f(px + 6)} {f(py)} {f(px)} {f(py + 13)}",
                    stroke="#9a4a10", stroke_width=1))
    out.append(path(f"M{f(px)} {f(py - 13)} q1 -5 4 -6", stroke="#3a5a22", stroke_width=2.4))
    # moon
    mx, my = x + w * 0.82, y + h * 0.26
    out.append(circle(mx, my, 26, "url(#moonGlow)"))
    out.append(moon(mx, my, 12, "crescent", dark="#1b2150"))
    return "".join(out)


def painting(z, s):
    x, y, w, h = PAINTING
    out = []
    if s.get("painting_open"):
        # swung away on its left hinge: a niche in the wall with four ghost figures
        out.append(rect(x + 10, y + 12, w - 20, h - 24, "url(#recess)", rx=4))
        out.append(rect(x + 10, y + h - 30, w - 20, 18, "#2a1a0c"))
        out.append(ellipse(x + w / 2, y + h / 2, w * 0.45, h * 0.4, "url(#candleGlow)", opacity=0.25))
        for i, phase in enumerate(MOON_CLUE):
            gx, gy = x + 45 + i * 34, y + h - 52
            out.append(ghost(gx, gy, 13, "smile"))
            out.append(phase_disc(gx, gy - 24, 8.5, phase))
        out.append(poly([(x - 8, y - 8), (x + 26, y + 6), (x + 26, y + h - 6), (x - 8, y + h + 8)],
                        "url(#gold)"))
        out.append(poly([(x - 2, y + 2), (x + 20, y + 12), (x + 20, y + h - 12), (x - 2, y + h - 2)],
                        "#2b1f3d"))
        return "".join(out)
    out.append(rect(x - 10, y - 10, w + 20, h + 20, "url(#gold)", rx=3))
    out.append(rect(x - 5, y - 5, w + 10, h + 10, "#7a5418", rx=2))
    out.append(painting_scene(x, y, w, h))
    out.append(setting(x - 5, y + h / 2, 4.2))
    # it swings on two hinges down its left edge (the loose corner's setting between them);
    # its right edge stands a little off the wall, with a brass catch to pull it by
    for hy in (y + 2, y + h - 20):
        out.append(rect(x - 14, hy, 5, 18, "url(#brass)", rx=1.5))
        out.append(line(x - 14, hy + 9, x - 9, hy + 9, "#7a5418", 0.8))
    out.append(rect(x + w + 10, y - 6, 2.4, h + 12, "#0b0d1c", opacity=0.7))
    out.append(rect(x + w + 6, y + h / 2 - 13, 7, 26, "url(#brass)", rx=2))
    out.append(rect(x + w + 12, y + h / 2 - 4, 5, 8, "url(#brass)", rx=2))
    out.append(circle(x + w + 9.5, y + h / 2, 1.4, "#7a5418"))
    return "".join(out)


MOON_CLUE = ("full", "right", "new", "left")  # the moons the four ghosts hold, left to right


def ghost(cx, cy, r, face):
    out = [path(f"M{f(cx - r)} {f(cy + r)} V{f(cy)} A{f(r)} {f(r)} 0 0 1 {f(cx + r)} {f(cy)} "
                f"V{f(cy + r)} L{f(cx + r * 0.5)} {f(cy + r * 0.7)} L{f(cx)} {f(cy + r)} "
                f"L{f(cx - r * 0.5)} {f(cy + r * 0.7)} Z", "url(#ghostBody)")]
    ex, ey, er = r * 0.38, cy - r * 0.1, r * 0.14
    ink = "#1b2150"
    if face == "wink":
        out.append(circle(cx - ex, ey, er, ink))
        out.append(line(cx + ex - er, ey, cx + ex + er, ey, ink, r * 0.09))
    elif face == "sad":
        out.append(circle(cx - ex, ey, er, ink))
        out.append(circle(cx + ex, ey, er, ink))
        out.append(line(cx - ex - er * 1.3, ey - er * 1.4, cx - ex + er * 1.1, ey - er * 2.3, ink, r * 0.07))
        out.append(line(cx + ex + er * 1.3, ey - er * 1.4, cx + ex - er * 1.1, ey - er * 2.3, ink, r * 0.07))
        out.append(path(f"M{f(cx + ex)} {f(ey + er * 1.4)} q{f(r * 0.06)} {f(r * 0.12)} 0 {f(r * 0.18)} "
                        f"q{f(-r * 0.06)} {f(-r * 0.06)} 0 {f(-r * 0.18)} Z", "#6ab0e0"))
    else:
        out.append(circle(cx - ex, ey, er, ink))
        out.append(circle(cx + ex, ey, er, ink))
    my = cy + r * 0.32
    if face == "surprised":
        out.append(ellipse(cx, my, r * 0.16, r * 0.22, ink))
    elif face == "sad":
        out.append(path(f"M{f(cx - r * 0.3)} {f(my + r * 0.12)} Q{f(cx)} {f(my - r * 0.18)} "
                        f"{f(cx + r * 0.3)} {f(my + r * 0.12)}", stroke=ink, stroke_width=r * 0.09))
    else:
        out.append(path(f"M{f(cx - r * 0.3)} {f(my - r * 0.08)} Q{f(cx)} {f(my + r * 0.25)} "
                        f"{f(cx + r * 0.3)} {f(my - r * 0.08)}", stroke=ink, stroke_width=r * 0.09))
    return "".join(out)


def phase_disc(cx, cy, r, phase):
    """The moon as the ghost box's dials show it: dark, lit on the right, full, lit on the left."""
    out = [circle(cx, cy, r * 1.5, "url(#moonGlow)"),
           circle(cx, cy, r, "#0b0d1c", stroke="#ffe08a", stroke_width=r * 0.12)]
    if phase == "full":
        out.append(circle(cx, cy, r, "#ffe08a"))
    elif phase in ("right", "left"):
        sweep = 1 if phase == "right" else 0
        out.append(path(f"M{f(cx)} {f(cy - r)} A{f(r)} {f(r)} 0 0 {sweep} {f(cx)} {f(cy + r)} Z", "#ffe08a"))
    return "".join(out)


def hat(cx, cy, w, band=True):
    """A tall hat; its band carries dots in groups of one and two (the hat box's clue)."""
    h = w * 0.8
    out = [ellipse(cx, cy, w * 0.75, w * 0.13, "#1b1830"),
           path(f"M{f(cx - w * 0.42)} {f(cy)} L{f(cx - w * 0.38)} {f(cy - h)} "
                f"Q{f(cx)} {f(cy - h - w * 0.08)} {f(cx + w * 0.38)} {f(cy - h)} L{f(cx + w * 0.42)} {f(cy)} Z",
                "#2b2840"),
           rect(cx - w * 0.41, cy - w * 0.22, w * 0.82, w * 0.14, "#8c3e66")]
    if band:
        y = cy - w * 0.15
        marks = HAT_CODE
        step = w * 0.7 / len(marks)
        for i, m in enumerate(marks):
            mx = cx - w * 0.35 + step * (i + 0.5)
            for k in range(m):
                out.append(circle(mx + (k - (m - 1) / 2) * w * 0.055, y, w * 0.022, "#ffe08a"))
    out.append(path(f"M{f(cx - w * 0.32)} {f(cy - h + w * 0.05)} L{f(cx - w * 0.36)} {f(cy - w * 0.26)}",
                    stroke="#5a5670", stroke_width=w * 0.05, stroke_linecap="round"))
    return "".join(out)


HAT_CODE = (1, 2, 1, 2, 2)  # groups of dots on the band: the hat box's buttons of one and two pips


def lock_box(x, y, w, h, fill, emblem, screw=False, open_=False, z=1):
    """A small box with a code panel on its front; open_ shows it with the lid up."""
    out = []
    if open_:
        out.append(poly([(x, y), (x + w, y), (x + w - w * 0.06, y - h * 0.55), (x + w * 0.06, y - h * 0.55)],
                        fill, opacity=0.85))
        out.append(rect(x + w * 0.06, y - h * 0.04, w * 0.88, h * 0.2, "#1e1208"))
        out.append(ellipse(x + w / 2, y + h * 0.05, w * 0.3, h * 0.15, "url(#candleGlow)", opacity=0.5))
    out.append(rect(x, y, w, h, fill, rx=h * 0.08))
    out.append(rect(x, y, w, h * 0.18, "#fff6d5", rx=h * 0.08, opacity=0.12))
    if not open_:
        out.append(line(x + w * 0.02, y + h * 0.2, x + w * 0.98, y + h * 0.2, "#0b0d1c", h * 0.03,
                        opacity=0.5))
    out.append(emblem)
    if screw and not open_:
        sx, sy, r = x + w * 0.9, y + h * 0.1, h * 0.07
        out.append(circle(sx, sy, r, "#c9ced6"))
        out.append(line(sx - r * 0.7, sy, sx + r * 0.7, sy, "#454a52", r * 0.35))
    return "".join(out)


def code_panel(x, y, w, h, cells):
    """The dark strip of a dial lock with one window per dial (the dials are laid over it)."""
    out = [rect(x, y, w, h, "url(#brass)", rx=h * 0.2),
           rect(x + h * 0.08, y + h * 0.08, w - h * 0.16, h * 0.84, "#3a2410", rx=h * 0.15)]
    cw = (w - h * 0.2) / cells
    for i in range(cells):
        out.append(rect(x + h * 0.1 + i * cw + cw * 0.1, y + h * 0.16, cw * 0.8, h * 0.68,
                        "#f3ead2", rx=h * 0.08))
    return "".join(out)


def button_panel(x, y, w, h, buttons, marks=None):
    """A row of round brass buttons; marks(i, cx, cy, r) draws what button i + 1 shows."""
    out = [rect(x, y, w, h, "url(#brass)", rx=h * 0.2),
           rect(x + h * 0.08, y + h * 0.08, w - h * 0.16, h * 0.84, "#3a2410", rx=h * 0.15)]
    cw = (w - h * 0.2) / buttons
    for i in range(buttons):
        cx = x + h * 0.1 + i * cw + cw / 2
        out.append(circle(cx, y + h / 2, min(cw, h) * 0.32, "#6b4322"))
        out.append(circle(cx, y + h / 2 - h * 0.04, min(cw, h) * 0.27, "#c99a3a"))
        if marks:
            out.append(marks(i, cx, y + h / 2 - h * 0.04, min(cw, h) * 0.27))
    return "".join(out)


def pips(i, cx, cy, r):
    """A pad's buttons: button k shows k pips."""
    n = i + 1
    pts = {1: [(0, 0)], 2: [(-0.3, -0.3), (0.3, 0.3)], 3: [(-0.36, -0.36), (0, 0), (0.36, 0.36)],
           4: [(-0.32, -0.32), (0.32, -0.32), (-0.32, 0.32), (0.32, 0.32)],
           5: [(-0.36, -0.36), (0.36, -0.36), (0, 0), (-0.36, 0.36), (0.36, 0.36)],
           6: [(-0.3, -0.42), (0.3, -0.42), (-0.3, 0), (0.3, 0), (-0.3, 0.42), (0.3, 0.42)]}[n]
    return "".join(circle(cx + dx * r, cy + dy * r, r * 0.15, "#3a2410") for dx, dy in pts)


CANDY_CLUE = ("round", "triangle", "round", "round", "square", "triangle")  # the jars, left to right


def candy(cx, cy, r, kind, colour):
    if kind == "triangle":
        return (poly([(cx, cy - r * 1.15), (cx + r * 1.1, cy + r * 0.8), (cx - r * 1.1, cy + r * 0.8)], colour) +
                poly([(cx - r * 0.2, cy - r * 0.6), (cx + r * 0.05, cy - r * 0.75), (cx - r * 0.55, cy + r * 0.3)],
                     "#fff6d5", opacity=0.55))
    if kind == "square":
        return (rect(cx - r * 0.9, cy - r * 0.9, r * 1.8, r * 1.8, colour, rx=r * 0.25) +
                rect(cx - r * 0.6, cy - r * 0.6, r * 0.5, r * 0.5, "#fff6d5", rx=r * 0.15, opacity=0.55))
    if kind == "round":
        return circle(cx, cy, r, colour) + circle(cx - r * 0.35, cy - r * 0.35, r * 0.3, "#fff6d5",
                                                  opacity=0.6)
    if kind == "wrapped":
        return (poly([(cx - r * 0.6, cy), (cx - r * 1.5, cy - r * 0.7), (cx - r * 1.5, cy + r * 0.7)], colour) +
                poly([(cx + r * 0.6, cy), (cx + r * 1.5, cy - r * 0.7), (cx + r * 1.5, cy + r * 0.7)], colour) +
                ellipse(cx, cy, r * 0.8, r * 0.6, colour) +
                ellipse(cx - r * 0.2, cy - r * 0.2, r * 0.3, r * 0.15, "#fff6d5", opacity=0.6))
    return (line(cx, cy, cx, cy + r * 2.2, "#f3ead2", r * 0.25) + circle(cx, cy, r, colour) +
            path(f"M{f(cx)} {f(cy)} m{f(-r * 0.6)} 0 a{f(r * 0.6)} {f(r * 0.6)} 0 1 1 {f(r * 0.6)} {f(r * 0.6)}",
                 stroke="#fff6d5", stroke_width=r * 0.2, opacity=0.8))


def curtain_emblem(cx, cy, r):
    """Two drawn curtains under a crescent: the box that belongs to the windows."""
    return (path(f"M{f(cx - r * 1.6)} {f(cy - r)} H{f(cx - r * 0.4)} Q{f(cx - r * 0.9)} {f(cy)} {f(cx - r * 1.6)} {f(cy + r)} Z",
                 "#e9a0b8") +
            path(f"M{f(cx + r * 1.6)} {f(cy - r)} H{f(cx + r * 0.4)} Q{f(cx + r * 0.9)} {f(cy)} {f(cx + r * 1.6)} {f(cy + r)} Z",
                 "#e9a0b8") +
            moon(cx, cy, r * 0.45, "crescent", fill="#ffe08a", dark="#4a2858"))


def cabinet(z, s):
    """The dresser: glass doors above (locked), wooden doors below."""
    x, y, w = 330, 45, 240
    out = [rect(x - 8, y - 12, w + 16, 14, "url(#wood)", rx=2),
           rect(x, y, w, 205, "url(#woodDark)"),
           rect(x - 10, 248, w + 20, 16, "url(#wood)", rx=2),
           rect(x, 262, w, 208, "url(#woodDark)")]
    # inside the top: shelves, the hat, the two boxes, a few plates
    ix, iw = x + 10, w - 20
    out.append(rect(ix, y + 10, iw, 188, "#241a14"))
    out.append(ellipse(x + w / 2, y + 90, 110, 90, "url(#candleGlow)", opacity=0.25))
    for sy in (y + 70, y + 135):
        out.append(rect(ix, sy, iw, 5, "#6b4322"))
    out.append(hat(405, y + 68, 56))
    out.append(rect(434, y + 71, 22, 9, "url(#brass)", rx=2))
    out.append(screw(449, y + 75.5, 3.2))
    for i in range(3):
        out.append(circle(480 + i * 26, y + 44, 16, "#e9dcc0"))
        out.append(circle(480 + i * 26, y + 44, 10, "none", stroke="#8ca0c8", stroke_width=1.2))
    out.append(lock_box(352, y + 97, 72, 38, "url(#fabric)", curtain_emblem(388, y + 106, 7),
                        open_=s.get("curtainbox_open", False)))
    if not s.get("curtainbox_open"):
        out.append(code_panel(364, y + 119, 48, 11, 3))
    out.append(lock_box(468, y + 97, 76, 38, "url(#boxBlack)", flying_bat(506, y + 107, 8, "#8c88a8"),
                        open_=s.get("batbox_open", False)))
    if not s.get("batbox_open"):
        out.append(button_panel(478, y + 120, 56, 11, 4, pips))
    for i in range(5):
        out.append(path(f"M{360 + i * 36} {y + 195} h22 l-3 -18 h-16 Z", "#c9cfe8", opacity=0.75))
    # the glass doors, shut or open
    if s.get("upper_open"):
        out.append(poly([(x, y), (x - 34, y + 10), (x - 34, y + 195), (x, y + 205)], "url(#woodSide)"))
        out.append(poly([(x - 4, y + 14), (x - 30, y + 22), (x - 30, y + 184), (x - 4, y + 192)],
                        "url(#glass)"))
        out.append(poly([(x + w, y), (x + w + 34, y + 10), (x + w + 34, y + 195), (x + w, y + 205)],
                        "url(#woodSide)"))
        out.append(poly([(x + w + 4, y + 14), (x + w + 30, y + 22), (x + w + 30, y + 184), (x + w + 4, y + 192)],
                        "url(#glass)"))
    else:
        for dx in (x, x + w / 2):
            out.append(rect(dx + 4, y + 4, w / 2 - 8, 197, "none", stroke="#6b4322", stroke_width=8))
            out.append(rect(dx + 8, y + 8, w / 2 - 16, 189, "url(#glass)"))
            out.append(line(dx + 22, y + 20, dx + 52, y + 90, "#fff6d5", 2.5, opacity=0.25))
        out.append(rect(x + w / 2 - 6, y + 140, 12, 26, "url(#brass)", rx=3))
        out.append(circle(x + w / 2, y + 149, 2.6, "#1e1208"))
        out.append(rect(x + w / 2 - 1, y + 150, 2, 8, "#1e1208"))
    # lower part
    if s.get("lower_open"):
        out.append(rect(ix, 272, iw, 188, "#241a14"))
        out.append(ellipse(x + w / 2, 370, 110, 90, "url(#candleGlow)", opacity=0.22))
        out.append(rect(ix, 336, iw, 5, "#6b4322"))
        colours = ("#e05a6a", "#6ab0e0", "#e0c05a", "#8ad07a", "#c07ae0", "#f09a4a")
        for i, kind in enumerate(CANDY_CLUE):
            jx = 352 + i * 34
            out.append(rect(jx - 12, 304, 24, 32, "url(#glass)", rx=5))
            out.append(rect(jx - 12, 304, 24, 32, "none", rx=5, stroke="#c9cfe8", stroke_width=0.8,
                            opacity=0.7))
            out.append(rect(jx - 9, 298, 18, 7, "#8b5a2b", rx=2))
            out.append(candy(jx, 321, 6, kind, colours[i]))
        out.append(lock_box(350, 398, 92, 56, "url(#boxRed)", hat(396, 420, 26, band=False),
                            open_=s.get("hatbox_open", False)))
        if not s.get("hatbox_open"):
            out.append(button_panel(366, 430, 60, 16, 2, pips))
        # the compass stand: a brass ring with an empty seat
        out.append(rect(468, 440, 86, 14, "url(#wood)", rx=3))
        out.append(circle(511, 410, 30, "url(#brass)"))
        out.append(circle(511, 410, 24, "#2a1a0c"))
        for i in range(4):
            import math
            a = math.radians(i * 90)
            out.append(poly([(511 + 27 * math.sin(a), 410 - 27 * math.cos(a)),
                             (511 + 4 * math.sin(a + 1.2), 410 - 4 * math.cos(a + 1.2)),
                             (511 + 4 * math.sin(a - 1.2), 410 - 4 * math.cos(a - 1.2))],
                            "#fff3c4", opacity=0.5))
        if s.get("compass_set"):
            # the compass sits in it, drawn as its own close-up draws it
            from objects import compass_in_stand
            out.append(compass_in_stand())
        # the doors swung wide, seen almost edge on: they keep clear of the sweet box beside
        out.append(poly([(x, 262), (x - 16, 270), (x - 16, 462), (x, 470)], "url(#woodSide)"))
        out.append(poly([(x + w, 262), (x + w + 16, 270), (x + w + 16, 462), (x + w, 470)], "url(#woodSide)"))
    else:
        for dx in (x, x + w / 2):
            out.append(rect(dx + 8, 272, w / 2 - 16, 186, "#4a2e16", rx=3))
            out.append(rect(dx + 18, 284, w / 2 - 36, 162, "#5a3818", rx=3))
            out.append(vgrain(dx + 18, 284, w / 2 - 36, 162, "#3a2410", 3, 1))
        out.append(circle(x + w / 2 - 14, 365, 5, "url(#brass)"))
        out.append(circle(x + w / 2 + 14, 365, 5, "url(#brass)"))
    return "".join(out)


def candy_box(z, s):
    """A glass sweet box on a small round table; a six-dial lock holds its lid."""
    out = [rect(628, 380, 10, 90, "url(#woodDark)"),
           ellipse(633, 468, 30, 6, "#2a1a0c"),
           ellipse(633, 380, 46, 9, "url(#wood)"),
           ellipse(633, 378, 46, 8, "#8b5a2b")]
    x, y, w, h = 593, 318, 80, 58
    if s.get("candy_open"):
        out.append(poly([(x, y), (x + w, y), (x + w - 6, y - 34), (x + 6, y - 34)], "url(#glass)"))
        out.append(poly([(x, y), (x + w, y), (x + w - 6, y - 34), (x + 6, y - 34)], "none",
                        stroke="#c9cfe8", stroke_width=1, opacity=0.8))
    out.append(rect(x, y, w, h, "url(#glass)", rx=5))
    for i, (kind, c) in enumerate((("round", "#e05a6a"), ("triangle", "#6ab0e0"), ("square", "#e0c05a"),
                                   ("round", "#8ad07a"), ("triangle", "#c07ae0"), ("round", "#f09a4a"),
                                   ("square", "#6ab0e0"), ("triangle", "#e05a6a"))):
        # set in from the box's left edge, clear of the Back control over the dials' close-up
        out.append(candy(x + 21 + (i % 4) * 16.5, y + 22 + (i // 4) * 13, 4, kind, c))
    out.append(rect(x, y, w, h, "none", rx=5, stroke="#c9cfe8", stroke_width=1.2, opacity=0.8))
    if not s.get("candy_open"):
        out.append(rect(x - 2, y - 4, w + 4, 7, "#c9cfe8", rx=3, opacity=0.7))
    out.append(code_panel(x + 6, y + h - 16, w - 12, 12, 6))
    return "".join(out)


def right_wall(s, z):
    out = [walls(z, light=(300, 150)), floor_light(420, 240)]
    out.append(painting(z, s))
    # a sconce between painting and dresser
    out.append(rect(283, 250, 14, 6, "url(#brass)"))
    out.append(rect(287, 236, 6, 16, "#f3ead2"))
    out.append(path("M290 222 q5 8 0 14 q-5 -6 0 -14 Z", "#ffe08a"))
    out.append(circle(290, 230, 34, "url(#candleGlow)", opacity=0.8))
    out.append(cabinet(z, s))
    out.append(candy_box(z, s))
    return "".join(out)


# ------------------------------------------------------------------------------- back wall

ARROW_CLUE = (180, 180, 90)  # the arrow in the stained glass above windows 1, 2, 3: down, down, right


def window(x, turn, z, s, key):
    y, w, h = 70, 150, 300
    out = [rect(x - 10, y - 10, w + 20, h + 22, "url(#woodDark)", rx=3),
           rect(x, y, w, h, "url(#nightSky)")]
    for sx, sy in ((x + 30, y + 120), (x + 110, y + 150), (x + 70, y + 200), (x + 40, y + 240)):
        out.append(circle(sx, sy, 1.3, "#fdf8e6"))
    out.append(path(f"M{x} {y + h} V{y + h - 50} Q{x + 40} {y + h - 80} {x + 80} {y + h - 60} "
                    f"T{x + w} {y + h - 70} V{y + h} Z", "#0b0d1c"))
    # the stained-glass roundel at the top of the window
    cx, cy = x + w / 2, y + 40
    out.append(circle(cx, cy, 27, "url(#gold)"))
    out.append(circle(cx, cy, 23, "#2b1f3d"))
    for i in range(8):
        import math
        a = math.radians(i * 45 + 22.5)
        out.append(line(cx + 14 * math.cos(a), cy + 14 * math.sin(a), cx + 23 * math.cos(a),
                        cy + 23 * math.sin(a), "#d9a441", 1.2))
    out.append(circle(cx, cy, 15, "#1b2150"))
    out.append(group(path(f"M{cx} {cy - 12} L{cx + 10} {cy - 1} H{cx + 4} V{cy + 12} H{cx - 4} V{cy - 1} H{cx - 10} Z", "#ffe08a"),
                     transform=f"rotate({turn} {cx} {cy})"))
    out.append(path(f"M{x} {y + 80} H{x + w} M{x + w / 2} {y + 80} V{y + h}", stroke="#3a2410",
                    stroke_width=5))
    out.append(rect(x - 14, y + h + 6, w + 28, 10, "url(#wood)", rx=2))
    if key == "curtain3":
        # where the window's bars cross, an empty setting
        out.append(setting(x + w / 2, y + 80, 5))
    # curtains on a brass rod, drawn back on both sides
    out.append(rect(x - 26, y - 26, w + 52, 6, "url(#brass)", rx=3))
    out.append(circle(x - 28, y - 23, 6, "url(#brass)"))
    out.append(circle(x + w + 28, y - 23, 6, "url(#brass)"))
    open_ = s.get(key)
    cw = 20 if open_ else 42
    for side in (-1, 1):
        ex = x - 20 if side < 0 else x + w + 20
        inner = ex - side * cw
        out.append(path(f"M{ex} {y - 22} H{inner} Q{inner + side * 12} {y + 150} {inner - side * 4} {y + 300} "
                        f"Q{inner} {y + 330} {ex} {y + 346} Z", "url(#curtain)"))
        for k in (0.33, 0.66):
            fx = ex - side * cw * k
            out.append(line(fx, y - 18, fx + side * 2, y + 320, "#3a1430", 2, opacity=0.5))
        out.append(ellipse(inner + side * 2, y + 200, 8, 4, "url(#gold)"))
    return "".join(out)


def back_wall(s, z):
    out = [walls(z, light=(350, 120)), floor_light(350, 300)]
    for i, x in enumerate((62, 275, 488)):
        out.append(window(x, ARROW_CLUE[i], z, s, f"curtain{i + 1}"))
    # the end of the writing desk that stands against the left wall
    out.append(rect(652, 296, 60, 14, "url(#wood)"))
    out.append(rect(660, 310, 52, 40, "url(#woodDark)"))
    out.append(rect(664, 350, 12, 120, "url(#woodDark)"))
    out.append(rect(652, 296, 60, 3, "#c99a3a", opacity=0.6))
    out.append(ellipse(350, 535, 260, 40, "#3a2a4a", opacity=0.7))
    return "".join(out)


# ------------------------------------------------------------------------------- left wall

DONUT_CLUE = ("trefoil", "ghost", "crown")  # iced on the three donuts, left to right


def icing_mark(cx, cy, r, kind, ink="#fff6d5"):
    """A shape piped in sugar on a donut: the donut box's symbols."""
    if kind == "trefoil":
        return (circle(cx, cy - r * 0.3, r * 0.26, ink) + circle(cx - r * 0.28, cy + r * 0.05, r * 0.26, ink) +
                circle(cx + r * 0.28, cy + r * 0.05, r * 0.26, ink) +
                poly([(cx - r * 0.06, cy + r * 0.05), (cx + r * 0.06, cy + r * 0.05), (cx + r * 0.12, cy + r * 0.5),
                      (cx - r * 0.12, cy + r * 0.5)], ink))
    if kind == "ghost":
        return (path(f"M{f(cx - r * 0.4)} {f(cy + r * 0.45)} V{f(cy - r * 0.05)} A{f(r * 0.4)} {f(r * 0.4)} 0 0 1 {f(cx + r * 0.4)} {f(cy - r * 0.05)} "
                     f"V{f(cy + r * 0.45)} L{f(cx + r * 0.2)} {f(cy + r * 0.3)} L{f(cx)} {f(cy + r * 0.45)} L{f(cx - r * 0.2)} {f(cy + r * 0.3)} Z", ink) +
                circle(cx - r * 0.14, cy, r * 0.07, "#7a4a22") + circle(cx + r * 0.14, cy, r * 0.07, "#7a4a22"))
    return poly([(cx - r * 0.5, cy + r * 0.4), (cx - r * 0.5, cy - r * 0.25), (cx - r * 0.25, cy + r * 0.05),
                 (cx, cy - r * 0.45), (cx + r * 0.25, cy + r * 0.05), (cx + r * 0.5, cy - r * 0.25),
                 (cx + r * 0.5, cy + r * 0.4)], ink)


def donut(cx, cy, r, mark=None, icing="#e9a0b8"):
    out = [ellipse(cx, cy, r, r * 0.55, "#c88a4a"),
           ellipse(cx, cy - r * 0.08, r * 0.9, r * 0.45, icing)]
    if mark:
        # a filled donut, so the shape on its top shows whole
        out.append(icing_mark(cx, cy - r * 0.1, r * 0.62, mark))
    else:
        out.append(ellipse(cx, cy - r * 0.05, r * 0.3, r * 0.14, "#7a4a22"))
    return "".join(out)


def pocket_watch(cx, cy, r):
    """Stopped at half past nine: the time the wall clock wants."""
    import math
    out = [path(f"M{f(cx)} {f(cy - r)} q{f(r * 0.8)} {f(-r * 0.6)} {f(r * 1.6)} {f(-r * 0.2)}",
                stroke="url(#gold)", stroke_width=r * 0.08),
           circle(cx, cy - r * 1.08, r * 0.16, "url(#gold)"),
           circle(cx, cy, r, "url(#gold)"),
           circle(cx, cy, r * 0.86, "#f3ead2")]
    for i in range(12):
        a = math.radians(i * 30)
        out.append(line(cx + r * 0.68 * math.sin(a), cy - r * 0.68 * math.cos(a),
                        cx + r * 0.8 * math.sin(a), cy - r * 0.8 * math.cos(a), "#3a2410",
                        r * (0.07 if i % 3 == 0 else 0.035)))
    ha = math.radians(9 * 30)
    out.append(line(cx, cy, cx + r * 0.45 * math.sin(ha), cy - r * 0.45 * math.cos(ha), "#1e1208", r * 0.09))
    out.append(line(cx, cy, cx, cy + r * 0.66, "#1e1208", r * 0.05))
    out.append(circle(cx, cy, r * 0.06, "#3a2410"))
    return "".join(out)


def cake_stand(z):
    out = [rect(108, 250, 5, 42, "url(#brass)"),
           ellipse(110, 292, 22, 4, "url(#brass)"),
           ellipse(110, 270, 38, 5, "#e9dcc0"),
           ellipse(110, 269, 36, 3.6, "#f3ead2"),
           ellipse(110, 242, 27, 4, "#e9dcc0"),
           ellipse(110, 241, 25, 3, "#f3ead2"),
           rect(108, 218, 5, 24, "url(#brass)"),
           rect(106.5, 274, 8, 6, "url(#brass)", rx=1.5),
           circle(110, 216, 4, "url(#gold)")]
    for i, n in enumerate(DONUT_CLUE):
        out.append(donut(93 + i * 17, 236, 7.4, n))
    out.append(pocket_watch(104, 262, 6))
    out.append(screw(110.5, 277, 1.7))
    out.append(path("M113 265 q8 3 14 -1", stroke="url(#gold)", stroke_width=0.6))
    return "".join(out)


SUGAR_CLUE = (4, 1, 3, 2)  # sugar cubes by the four cups of the tea tin, left to right


def tea_tin(x, y, w, h, z):
    """The tea tin, its lid off: seen a little from above, its dark mouth shows at the top, and
    what lies at the bottom of it (the screwdriver's handle) shows deep in the shadow there."""
    out = [rect(x, y, w, h, "#2e5a4a", rx=w * 0.08),
           ellipse(x + w / 2, y, w * 0.54, h * 0.085, "url(#gold)"),
           ellipse(x + w / 2, y + h * 0.005, w * 0.47, h * 0.058, "#120c06"),
           ellipse(x + w / 2, y + h * 0.02, w * 0.40, h * 0.035, "#24180c", opacity=0.8),
           rect(x, y + h * 0.16, w, h * 0.66, "#f3ead2", rx=w * 0.04),
           rect(x, y + h * 0.16, w, h * 0.66, "none", stroke="#d9a441", stroke_width=w * 0.02)]
    for i, n in enumerate(SUGAR_CLUE):
        cx = x + w * (0.15 + i * 0.233)
        cy = y + h * 0.45
        cw = w * 0.15
        out.append(path(f"M{f(cx - cw / 2)} {f(cy - cw * 0.4)} h{f(cw)} l{f(-cw * 0.12)} {f(cw * 0.8)} "
                        f"h{f(-cw * 0.76)} Z", "#2e5a4a"))
        out.append(path(f"M{f(cx + cw / 2)} {f(cy - cw * 0.2)} q{f(cw * 0.3)} 0 {f(cw * 0.1)} {f(cw * 0.35)}",
                        stroke="#2e5a4a", stroke_width=cw * 0.08))
        for k in range(n):
            out.append(rect(cx - cw * 0.45 + (k % 2) * cw * 0.5, cy + cw * 0.7 + (k // 2) * cw * 0.45,
                            cw * 0.38, cw * 0.38, "#ffffff", stroke="#c9cfe8",
                            stroke_width=cw * 0.03))
    return "".join(out)


def tea_chest(z, s):
    """A small chest on the desk with four oil lamps on its lid (the lamp puzzle)."""
    x, y, w, h = 166, 262, 124, 33
    out = [rect(x, y, w, h, "url(#wood)", rx=3), grain(x, y, w, h, "#3a2410", 2)]
    if s.get("chest_open"):
        # its drawer out, light inside
        out.append(rect(x + 14, y + 8, w - 28, h - 10, "#1e1208", rx=2))
        out.append(rect(x + 10, y + 16, w - 20, h - 8, "url(#wood)", rx=2))
        out.append(rect(x + 16, y + 16, w - 32, 6, "#1e1208"))
        out.append(ellipse(x + w / 2, y + 18, 34, 6, "url(#candleGlow)", opacity=0.8))
        out.append(rect(x + w / 2 - 7, y + 24, 14, 6, "url(#brass)", rx=2))
    else:
        out.append(rect(x + 14, y + 8, w - 28, h - 14, "none", stroke="#3a2410", stroke_width=1.4, rx=2))
        out.append(rect(x + w / 2 - 7, y + 13, 14, 7, "url(#brass)", rx=2))
    if True:
        for i in range(4):
            lx = x + 19 + i * 28.5
            out.append(ellipse(lx, y - 2, 10, 3.5, "url(#brass)"))
            out.append(path(f"M{lx - 8} {y - 3} Q{lx} {y - 14} {lx + 8} {y - 3} Z", "url(#brass)"))
            out.append(path(f"M{lx + 7} {y - 6} l7 -3", stroke="#c99a3a", stroke_width=1.6))
            out.append(rect(lx - 1, y - 17, 2, 4, "#3a2410"))
    return "".join(out)


def desk(z, s):
    out = [rect(30, 294, 300, 14, "url(#wood)", rx=2),
           rect(30, 294, 300, 3, "#c99a3a", opacity=0.6),
           rect(44, 308, 272, 46, "url(#woodDark)"),
           rect(44, 354, 16, 116, "url(#woodDark)"),
           rect(300, 354, 16, 116, "url(#woodDark)")]
    for dx in (56, 188):
        out.append(rect(dx, 316, 116, 30, "#6b4322", rx=2))
        out.append(grain(dx, 316, 116, 30, "#3a2410", 2))
        out.append(rect(dx + 50, 327, 16, 6, "url(#brass)", rx=3))
    out.append(cake_stand(z))
    out.append(tea_chest(z, s))
    # desk lamp
    out.append(ellipse(310, 292, 14, 4, "url(#brass)"))
    out.append(line(310, 290, 302, 222, "url(#brass)", 3))
    out.append(path("M284 226 L298 198 L322 208 L316 234 Z", "#2e5a4a"))
    out.append(circle(300, 238, 46, "url(#candleGlow)", opacity=0.55))
    return "".join(out)


def wall_cupboard(z, s):
    x, y, w, h = 360, 88, 150, 172
    out = [rect(x - 8, y - 10, w + 16, 12, "url(#wood)", rx=2),
           rect(x, y, w, h, "url(#woodDark)"),
           rect(x - 8, y + h, w + 16, 10, "url(#wood)", rx=2)]
    if s.get("cupboard_open"):
        out.append(rect(x + 8, y + 8, w - 16, h - 16, "#241a14"))
        out.append(ellipse(x + w / 2, y + h / 2, 70, 70, "url(#candleGlow)", opacity=0.25))
        out.append(rect(x + 8, y + 96, w - 16, 5, "#6b4322"))
        out.append(lock_box(376, 122, 62, 38, "url(#boxPink)", donut(407, 134, 9, None, "#fff3c4"),
                            open_=s.get("donut_open", False)))
        if not s.get("donut_open"):
            out.append(code_panel(385, 145, 44, 11, 3))
        out.append(tea_tin(454, 112, 36, 48, z))
        for i, c in enumerate(("#5a2a3a", "#2e4a5a", "#6b5a22", "#3a2a4a", "#2e5a4a")):
            out.append(rect(378 + i * 13, 250 - 40 + (i % 2) * 4, 11, 40 - (i % 2) * 4, c, rx=1.5))
        out.append(rect(448, 236, 46, 14, "url(#wood)", rx=2))
        out.append(rect(452, 226, 38, 10, "#6b4322", rx=2))
        out.append(poly([(x + w, y), (x + w + 40, y + 12), (x + w + 40, y + h - 12), (x + w, y + h)],
                        "url(#woodSide)"))
    else:
        out.append(rect(x + 10, y + 10, w - 20, h - 20, "#5a3818", rx=3))
        out.append(rect(x + 22, y + 22, w - 44, h - 44, "#6b4322", rx=3))
        out.append(vgrain(x + 22, y + 22, w - 44, h - 44, "#3a2410", 3, 1))
        out.append(code_panel(x + w / 2 - 22, y + 104, 44, 14, 3))
    return "".join(out)


def pumpkin(cx, cy, r, open_=False):
    out = [ellipse(cx, cy, r * 1.25, r, "url(#pumpkinBody)")]
    for k in (-0.6, 0, 0.6):
        out.append(path(f"M{f(cx + k * r * 0.5)} {f(cy - r)} Q{f(cx + k * r * 1.3)} {f(cy)} {f(cx + k * r * 0.5)} {f(cy + r)}",
                        stroke="#9a4a10", stroke_width=r * 0.05, opacity=0.8))
    if open_:
        out.append(ellipse(cx, cy - r * 0.82, r * 0.55, r * 0.18, "#3a1a08"))
        out.append(ellipse(cx, cy - r * 0.82, r * 0.4, r * 0.12, "url(#candleGlow)"))
        out.append(ellipse(cx + r * 1.3, cy + r * 0.7, r * 0.5, r * 0.16, "#c86a1a"))
        out.append(path(f"M{f(cx + r * 1.3)} {f(cy + r * 0.6)} q{f(r * 0.05)} {f(-r * 0.25)} {f(r * 0.2)} {f(-r * 0.3)}",
                        stroke="#3a5a22", stroke_width=r * 0.1, stroke_linecap="round"))
    else:
        out.append(path(f"M{f(cx)} {f(cy - r * 0.9)} q{f(r * 0.05)} {f(-r * 0.35)} {f(r * 0.25)} {f(-r * 0.45)}",
                        stroke="#3a5a22", stroke_width=r * 0.14, stroke_linecap="round"))
        # a seam round the top: the lid is cut, and waits for something to open it
        out.append(path(f"M{f(cx - r * 0.55)} {f(cy - r * 0.72)} Q{f(cx)} {f(cy - r * 0.52)} {f(cx + r * 0.55)} {f(cy - r * 0.72)}",
                        stroke="#7a3a0a", stroke_width=r * 0.04, stroke_dasharray=f"{f(r * 0.08)} {f(r * 0.06)}"))
    return "".join(out)


def bookcase(z, s):
    x, y, w, h = 538, 58, 146, 412
    out = [rect(x - 6, y - 10, w + 12, 12, "url(#wood)", rx=2),
           rect(x, y, w, h, "url(#woodDark)"),
           rect(x + 8, y + 6, w - 16, h - 12, "#241a14")]
    for sy in (y + 90, y + 185, y + 285, y + 380):
        out.append(rect(x + 8, sy, w - 16, 7, "#6b4322"))
    colours = ("#5a2a3a", "#2e4a5a", "#6b5a22", "#3a2a4a", "#2e5a4a", "#6e3418", "#4a4a6a")
    for i in range(9):
        hh = 62 + (i * 7) % 20
        out.append(rect(x + 12 + i * 14, y + 90 - hh, 12, hh, colours[i % 7], rx=1.5))
        out.append(rect(x + 12 + i * 14, y + 96 - hh, 12, 2, "#d9a441", opacity=0.5))
    out.append(pumpkin(x + w / 2, y + 160, 22, s.get("pumpkin_open", False)))
    out.append(lock_box(x + 24, y + 236, 98, 49, "url(#boxWhite)", ghost(x + 73, y + 248, 9, "smile"),
                        open_=s.get("ghost_open", False)))
    if not s.get("ghost_open"):
        out.append(code_panel(x + 37, y + 266, 72, 13, 4))
    for i in range(8):
        hh = 70 + (i * 11) % 18
        out.append(rect(x + 14 + i * 15, y + 380 - hh, 13, hh, colours[(i + 3) % 7], rx=1.5))
    out.append(rect(x, y + h - 6, w, 6, "#2a1a0c"))
    return "".join(out)


def left_wall(s, z):
    out = [walls(z, light=(260, 190)), floor_light(200, 220)]
    out.append(desk(z, s))
    out.append(wall_cupboard(z, s))
    out.append(bookcase(z, s))
    # the end of the dresser against the right wall shows at the far left? no: the window wall
    # meets this one on the left, so its curtain edge shows there
    out.append(path("M0 44 H14 Q22 200 10 414 H0 Z", "url(#curtain)"))
    out.append(ellipse(200, 540, 200, 34, "#3a2a4a", opacity=0.6))
    return "".join(out)


WALLS = {"front": front_wall, "right": right_wall, "back": back_wall, "left": left_wall}
