"""The room objects: what a use of an item, a brew or an opened lock changes in the rooms (a
stain on the painting, a handle on the cupboard, fire under the cauldrons, the brew in a great
pumpkin, ...), each drawn once, in its wall's units, into a picture of its own under
../objects/.

A thing seen on a wall and in that wall's close-ups is one picture, laid over each of those
views where its rectangle of the wall lands in them (the same sum as the views' own pictures
use), so the far view and the close-up cannot disagree. Where a change takes something away
or opens it (the iron plate gone, the lamp chest open), the picture is the wall itself, drawn
again in that state and cut to the thing's rectangle. A name "Parent/Child" in an object's
views is a picture below a room object, shown and hidden with it.

build.py writes the pictures and sets each object's sprite, position and size in the view's
part file (assets/layouts/GameScene/roomN/VIEW.json)."""

import math
import re

import room1
import room2
import room3
from room2 import brew
from svg import COMMON_DEFS, circle, ellipse, f, line, linear, path, poly, radial, rect, sparkle

ROOMS = {"room1": room1, "room2": room2, "room3": room3}

OBJECT_DEFS = [
    *room2.BREW_DEFS,
    radial("fireLight", [(0, "#ffe08a", 0.85), (0.35, "#e88a2c", 0.45), (1, "#6e1e0a", 0)]),
    radial("coldFlame", [(0, "#e8f4ff", 0.95), (0.3, "#9fd8ff", 0.55), (1, "#4a78d0", 0)]),
    radial("stainBlot", [(0, "#b89a6a", 0.18), (0.7, "#8a6a3a", 0.35), (1, "#6b4a22", 0.55)]),
    linear("emerald", [(0, "#b9f5c8", 1), (0.5, "#2fa35a", 1), (1, "#0d4a2a", 1)], x2=1, y2=1),
    linear("bone", [(0, "#fbf4e2", 1), (1, "#cdbb94", 1)]),
    radial("emeraldLight", [(0, "#d8ffe0", 0.95), (0.4, "#5ad08a", 0.5), (1, "#0d4a2a", 0)]),
    radial("moonLight", [(0, "#e4eeff", 0.7), (0.4, "#9fb8e8", 0.32), (1, "#3d6fd6", 0)]),
    radial("screwSeat", [(0, "#2a1a08", 1), (0.5, "#6b4a1a", 1), (1, "#b08a3a", 1)], cx=0.58, cy=0.6, r=0.6),
    linear("chairWood", [(0, "#a06a34", 1), (1, "#5a3818", 1)], x2=1, y2=0),
]


# ------------------------------------------------------------------------- the drawings

def smooth_closed(pts):
    """A closed curve through the points (Catmull-Rom, as cubic Beziers)."""
    n = len(pts)
    d = [f"M{f(pts[0][0])} {f(pts[0][1])}"]
    for i in range(n):
        p0, p1, p2, p3 = pts[i - 1], pts[i], pts[(i + 1) % n], pts[(i + 2) % n]
        c1 = (p1[0] + (p2[0] - p0[0]) / 6, p1[1] + (p2[1] - p0[1]) / 6)
        c2 = (p2[0] - (p3[0] - p1[0]) / 6, p2[1] - (p3[1] - p1[1]) / 6)
        d.append(f"C{f(c1[0])} {f(c1[1])} {f(c2[0])} {f(c2[1])} {f(p2[0])} {f(p2[1])}")
    return " ".join(d) + " Z"


def stain():
    """A damp stain soaked into the painted sky and hill: paler inside, a brown tide line round
    its uneven edge, two runs below it."""
    cx, cy = 216, 194
    radii = (16, 13, 17, 14, 12, 16, 18, 13, 15, 17, 12, 14)
    pts = [(cx + r * 1.15 * math.cos(i * math.tau / len(radii)), cy + r * 0.9 * math.sin(i * math.tau / len(radii)))
           for i, r in enumerate(radii)]
    d = smooth_closed(pts)
    return (path(d, "url(#stainBlot)") +
            path(d, stroke="#6b4a22", stroke_width=1.2, opacity=0.5, stroke_linejoin="round") +
            path(f"M{cx + 8} {cy + 12} q1.5 6 -0.5 13", stroke="#6b4a22", stroke_width=1.8, opacity=0.45,
                 stroke_linecap="round") +
            path(f"M{cx - 10} {cy + 11} q-1 4 0.5 8", stroke="#6b4a22", stroke_width=1.4, opacity=0.4,
                 stroke_linecap="round"))


def drop_handle(x, y, h):
    """A brass drop handle: a back plate with two screws and the bow hanging from it."""
    return (rect(x, y, 8, h, "url(#brass)", rx=3) +
            rect(x + 1, y + 1, 2, h - 2, "#fff3c4", opacity=0.5, rx=1) +
            circle(x + 4, y + 4, 1.4, "#7a5418") + circle(x + 4, y + h - 4, 1.4, "#7a5418") +
            path(f"M{x + 6} {y + 7} Q{x + 14} {y + 7} {x + 14} {y + h / 2} Q{x + 14} {y + h - 7} {x + 6} {y + h - 7}",
                 stroke="url(#brass)", stroke_width=2.6, stroke_linecap="round") +
            path(f"M{x + 7} {y + 8} Q{x + 12} {y + 9} {x + 12.5} {y + h / 2 - 2}", stroke="#fff3c4",
                 stroke_width=0.8, opacity=0.7))


def cupboard_handle():
    return drop_handle(490, 156, 34)


def box_handle():
    """A carrying handle on the ghost box's lid."""
    x, y = 595, 294
    return (rect(x - 3, y - 3, 8, 4, "url(#brass)", rx=1) + rect(x + 27, y - 3, 8, 4, "url(#brass)", rx=1) +
            path(f"M{x + 1} {y - 2} V{y - 9} Q{x + 1} {y - 13} {x + 5} {y - 13} H{x + 27} Q{x + 31} {y - 13} {x + 31} {y - 9} V{y - 2}",
                 stroke="url(#brass)", stroke_width=2.8, stroke_linecap="round") +
            path(f"M{x + 5} {y - 12} H{x + 25}", stroke="#fff3c4", stroke_width=0.8, opacity=0.7))


def scribbles():
    """Chalk scribbles on a panel of the wainscot: a spiral, a ghost, a star and tally marks."""
    chalk = dict(stroke="#efe6cf", stroke_width=1.5, opacity=0.75, stroke_linecap="round",
                 stroke_linejoin="round")
    sx, sy = 428, 392
    spiral = " ".join(f"{'M' if i == 0 else 'L'}{f(sx + (1 + i * 0.45) * math.cos(i * 0.5))} "
                      f"{f(sy + (1 + i * 0.45) * math.sin(i * 0.5))}" for i in range(22))
    out = [path(spiral, **chalk),
           path("M452 398 Q452 382 462 382 Q472 382 472 398 L469 395 L466 399 L462 395 L458 399 L455 395 Z", **chalk),
           circle(459, 389, 1.1, "#efe6cf", opacity=0.75), circle(465, 389, 1.1, "#efe6cf", opacity=0.75),
           path("M430 418 L433 426 L441 426 L435 431 L437 439 L430 434 L423 439 L425 431 L419 426 L427 426 Z",
                **chalk)]
    for i in range(4):
        out.append(path(f"M{452 + i * 6} {418} L{451 + i * 6} {434}", **chalk))
    out.append(path("M448 430 L478 422", **chalk))
    out.append(path("M416 376 q8 -2 14 3 t14 0", **chalk))
    return "".join(out)


def pliers():
    """Pliers hung by their jaws on a nail at the side of the clock case."""
    x = 400
    return (circle(x, 194, 1.8, "#2e3238") +
            path(f"M{x - 3} 195 L{x - 1} 206 L{x + 1} 206 L{x + 3} 195 Q{x} 192 {x - 3} 195 Z", "url(#iron)") +
            circle(x, 208, 2.6, "url(#iron)") + circle(x, 208, 0.9, "#c9ced6") +
            path(f"M{x - 1.5} 210 Q{x - 5} 222 {x - 5} 236", stroke="#b84a3a", stroke_width=3.4,
                 stroke_linecap="round") +
            path(f"M{x + 1.5} 210 Q{x + 5} 222 {x + 5} 236", stroke="#b84a3a", stroke_width=3.4,
                 stroke_linecap="round") +
            path(f"M{x - 2.3} 213 Q{x - 4.5} 222 {x - 4.6} 232", stroke="#e88a6a", stroke_width=0.8, opacity=0.7))


def wine():
    """Wine poured into the first bottle, to the shoulders; the marbles show through it."""
    bx, by, r = 361, 304, 13
    body = (f"M{f(bx - r * 0.25)} {f(by - r * 0.8)} Q{f(bx - r)} {f(by - r * 0.5)} {f(bx - r)} {f(by + r * 0.2)} "
            f"V{f(by + r)} H{f(bx + r)} V{f(by + r * 0.2)} Q{f(bx + r)} {f(by - r * 0.5)} {f(bx + r * 0.25)} {f(by - r * 0.8)} Z")
    level = by - 4
    return ('<clipPath id="bottleBody"><path d="' + body + '"/></clipPath>' +
            f'<g clip-path="url(#bottleBody)">' +
            rect(bx - r, level, 2 * r, by + r - level, "#7a1430", opacity=0.62) +
            rect(bx - r, level, 2 * r, 1.6, "#d0506e", opacity=0.7) + "</g>" +
            ellipse(bx + 5, level + 6, 2, 5, "#ff9ab0", opacity=0.25))


def emerald_pair():
    """Both emeralds in the plaque: the cross between them lights, a green line joins them."""
    px, py = 424, 142
    out = [ellipse(px, py, 50, 22, "url(#emeraldLight)", opacity=0.8)]
    out.append(rect(px - 42, py - 16, 84, 32, "none", rx=5, stroke="#5ad08a", stroke_width=1.2, opacity=0.7))
    out.append(line(px - 12, py, px + 12, py, "#b9f5c8", 1.8, opacity=0.9))
    out.append(path(f"M{px - 7} {py} h14 M{px} {py - 7} v14", stroke="#d8ffe0", stroke_width=2.2))
    out.append(circle(px, py, 3, "#ffffff", opacity=0.8))
    return "".join(out)


def emerald(sx, sy, cut):
    """An emerald set in its place in the alcove's plaque: the round one (item 16) or the
    eight-sided step-cut one (item 17), as the item bar draws them."""
    r = 8.2
    if cut == "round":
        stone = circle(sx, sy, r, "url(#emerald)", stroke="#0d3a20", stroke_width=0.8)
        facets = circle(sx, sy, r * 0.5, "none", stroke="#b9f5c8", stroke_width=0.6, opacity=0.7)
    else:
        a = r * 0.42
        pts = [(sx - a, sy - r), (sx + a, sy - r), (sx + r, sy - a), (sx + r, sy + a), (sx + a, sy + r),
               (sx - a, sy + r), (sx - r, sy + a), (sx - r, sy - a)]
        stone = poly(pts, "url(#emerald)", stroke="#0d3a20", stroke_width=0.8)
        facets = rect(sx - a, sy - a, 2 * a, 2 * a, "none", stroke="#b9f5c8", stroke_width=0.6, opacity=0.7)
    return (circle(sx, sy, r * 1.6, "url(#emeraldLight)", opacity=0.5) + stone + facets +
            circle(sx - r * 0.35, sy - r * 0.4, r * 0.22, "#ffffff", opacity=0.8))


def skull_on_pedestal():
    """The skull (item 13) set into the skull-shaped hollow of the cellar's pedestal."""
    cx, cy, r = 615, 384, 24
    return (ellipse(cx, cy, 34, 30, "url(#coldLight)") +
            room2.sym_skull(cx, cy, r, "#2a2018", "url(#bone)") +
            circle(cx - r * 0.32, cy - r * 0.45, r * 0.16, "#ffffff", opacity=0.5))


def plate_in_slot():
    """The iron plate (item 29) pushed into the pedestal's slot, its top edge standing out."""
    x, y = 586, 432
    return (rect(x, y, 58, 18, "url(#iron)", rx=1.5) + rect(x + 1, y + 1, 56, 2, "#c9ced6", opacity=0.5) +
            circle(x + 9, y + 8, 1.8, "#2e3238") + circle(x + 49, y + 8, 2.2, "#2e3238") +
            rect(x - 4, y + 14, 66, 9, "#151a22", rx=2, opacity=0.6))


def brew_far_corner():
    """The first great pumpkin round the corner from the hearth: only its brew's light and steam."""
    out = [ellipse(712, 352, 70, 56, "url(#brewLight)", opacity=0.8)]
    for k, x0 in enumerate((676, 690)):
        out.append(path(f"M{x0} 356 q-8 -22 0 -44 t0 -44", stroke="#d9a0f0", stroke_width=4, opacity=0.45 - k * 0.1,
                        stroke_linecap="round"))
    for cx, cy, r in ((682, 330, 2.6), (672, 304, 2), (686, 282, 1.6)):
        out.append(circle(cx, cy, r, "#e8b0ff", opacity=0.7))
    return "".join(out)


def brew_done():
    """The third pot's brew once made: a still, glowing surface under a soft light and one
    thin wisp, against the bubbling of the two that brew."""
    cx, cy, rx, ry = 423.95, 410.7, 29.0, 6.4
    return (ellipse(cx, cy - 14, rx * 1.2, 22, "url(#glintGlow)", opacity=0.55) +
            ellipse(cx, cy, rx, ry, "#1f8a4a") +
            ellipse(cx, cy, rx * 0.82, ry * 0.7, "#6fe39a", opacity=0.85) +
            ellipse(cx - 8, cy - 1.5, 7, 1.6, "#eafff0", opacity=0.9) +
            path(f"M{cx + 4} {cy - 6} c-5 -9 5 -13 0 -22", "none", stroke="#fff6d5",
                 stroke_width=1.6, opacity=0.6))


def flame(cx, base, w, h, colour, opacity=1.0):
    return path(f"M{f(cx - w / 2)} {f(base)} Q{f(cx - w / 2)} {f(base - h * 0.55)} {f(cx)} {f(base - h)} "
                f"Q{f(cx + w * 0.15)} {f(base - h * 0.6)} {f(cx + w / 2)} {f(base - h * 0.35)} "
                f"Q{f(cx + w * 0.55)} {f(base - h * 0.1)} {f(cx + w / 2)} {f(base)} Z", colour, opacity=opacity)


def flames(x0, x1, base, h, glow_c, glow_r):
    """A row of flames from x0 to x1, their tips at about base - h."""
    out = [ellipse(glow_c[0], glow_c[1], glow_r[0], glow_r[1], "url(#fireLight)")]
    n = max(3, int((x1 - x0) / (h * 0.55)))
    for i in range(n):
        cx = x0 + (i + 0.5) * (x1 - x0) / n
        hh = h * (0.7 + 0.3 * ((i * 7) % 5) / 4)
        out.append(flame(cx, base, h * 0.62, hh, "#e8602c", 0.9))
    for i in range(n):
        cx = x0 + (i + 0.5) * (x1 - x0) / n
        hh = h * (0.45 + 0.25 * ((i * 3) % 4) / 3)
        out.append(flame(cx + h * 0.05, base, h * 0.4, hh, "#ffc04a", 0.95))
        out.append(flame(cx + h * 0.05, base, h * 0.18, hh * 0.5, "#fff6d5", 0.9))
    return "".join(out)


def hearth_fire():
    """Fire lit on the hearth's embers, under the three cauldrons."""
    return flames(262, 448, 470, 30, (355, 460), (110, 30))


def cellar_fire():
    """Fire lit under the cellar's cauldron, between its legs."""
    return flames(392, 528, 500, 34, (460, 492), (96, 24))


def firelight_from_the_left():
    """The cellar cauldron's fire seen from the next wall: its light on the stones and floor."""
    return ellipse(0, 452, 200, 120, "url(#fireLight)", opacity=0.7)


def cold_lantern(cx=300, y=140):
    """An iron lantern of the cellar burning with a cold flame, drawn over the lantern at
    (cx, y) as room3.lantern draws it (scaled 1.7 round its middle)."""
    my = y - 6
    return (circle(cx, my, 46, "url(#coldFlame)", opacity=0.8) +
            rect(cx - 18.7, my - 27.2, 37.4, 51, "#9fd8ff", opacity=0.3) +
            path(f"M{cx} {my - 24} q9 12 0 26 q-9 -12 0 -26 Z", "#cfeaff") +
            path(f"M{cx} {my - 14} q4 7 0 14 q-4 -7 0 -14 Z", "#ffffff"))


def cold_floor_light(cx=300):
    """The cold flame's light on the floor under the lantern at (cx, 140)."""
    return ellipse(cx, 512, 120, 30, "url(#coldFlame)", opacity=0.35)


def skull_eyes():
    """The cold flame kindled in the eyes of the skull on the pedestal."""
    cx, cy, r = 615, 384, 24
    out = []
    for ex in (cx - r * 0.3, cx + r * 0.3):
        ey = cy - r * 0.12
        out.append(circle(ex, ey, r * 0.42, "url(#coldFlame)", opacity=0.7))
        out.append(circle(ex, ey, r * 0.17, "#cfeaff"))
        out.append(circle(ex, ey, r * 0.08, "#ffffff"))
    return "".join(out)


def moonlight_from_the_left():
    """The moon orb set in the niche of the next wall, round the corner: its cold light on the
    stones and jars at this wall's left end."""
    return ellipse(0, 280, 170, 150, "url(#moonLight)", opacity=0.75)


def moon_halo():
    """The moon orb's light in its niche: a halo on the stones round the arch, the sill lit."""
    return (ellipse(600, 280, 56, 50, "url(#moonLight)") +
            rect(572, 300, 56, 2.4, "#cfe0ff", opacity=0.55, rx=1))


def moonlight_on_barrels():
    """The moon orb's light falling from the niche on the lids of the barrels beneath it."""
    return ellipse(592, 372, 96, 30, "url(#moonLight)", opacity=0.9)


def screw_hole(cx, cy, r):
    """Where a screw was undone and taken out: its countersunk seat in the brass, shadowed on
    the side the light comes from, and the threaded hole dark in the middle."""
    return (circle(cx, cy, r * 1.05, "url(#screwSeat)") +
            circle(cx, cy, r * 1.05, "none", stroke="#3a2410", stroke_width=r * 0.09, opacity=0.7) +
            circle(cx, cy, r * 0.42, "#0b0704") +
            circle(cx, cy, r * 0.42, "none", stroke="#8a6a2a", stroke_width=r * 0.07, opacity=0.8,
                   stroke_dasharray=f"{f(r * 0.12)} {f(r * 0.1)}") +
            path(f"M{f(cx + r * 0.2)} {f(cy + r * 0.78)} A{f(r * 0.8)} {f(r * 0.8)} 0 0 0 {f(cx + r * 0.8)} {f(cy + r * 0.2)}",
                 stroke="#f3d98a", stroke_width=r * 0.1, opacity=0.6, stroke_linecap="round"))


def chair(cx=622, floor=470):
    """The tall ladder-back chair (item 19) set against the wall under the high shelf, for
    climbing up to it: its back posts on the floor line, the front legs a little nearer."""
    w, top, seat = 56, 292, 388
    post = 5.5
    out = [ellipse(cx, floor + 9, w * 0.72, 5, "#0b0704", opacity=0.45)]
    # back posts with their finials, and the ladder between them
    for x in (cx - w / 2, cx + w / 2 - post):
        out.append(rect(x, top + 6, post, floor - top - 6, "url(#chairWood)", rx=1.5))
        out.append(circle(x + post / 2, top + 4, post * 0.62, "url(#chairWood)"))
        out.append(rect(x + 0.8, top + 10, 1.2, floor - top - 16, "#d9a441", opacity=0.25))
    for y, h in ((top + 10, 9), (top + 36, 7), (top + 60, 7)):
        out.append(rect(cx - w / 2 + post, y, w - 2 * post, h, "url(#chairWood)", rx=2))
        out.append(rect(cx - w / 2 + post, y, w - 2 * post, 1.4, "#e8b878", opacity=0.35))
    # the rush seat, seen a little from above, its front rail and the front legs
    out.append(poly([(cx - w / 2 + 1, seat - 3), (cx + w / 2 - 1, seat - 3), (cx + w / 2 + 5, seat + 6),
                     (cx - w / 2 - 5, seat + 6)], "#b08a4a"))
    for k in range(1, 5):
        out.append(line(cx - w / 2 - 3 + k * (w + 6) / 5, seat + 5, cx - w / 2 + 1 + k * (w - 2) / 5, seat - 2,
                        "#8a6a34", 0.8, opacity=0.6))
    out.append(rect(cx - w / 2 - 6, seat + 6, w + 12, 6, "url(#chairWood)", rx=1.5))
    for x in (cx - w / 2 - 6, cx + w / 2 + 6 - post - 0.5):
        out.append(rect(x, seat + 11, post + 0.5, floor + 8 - seat - 11, "url(#chairWood)", rx=1.5))
    out.append(rect(cx - w / 2 - 1, seat + 48, w + 2, 3.5, "url(#chairWood)", rx=1.2))
    return "".join(out)


def compass_in_stand():
    """The pocket compass (item 2) set in the stand's seat: its brass case and bow round the
    stand's turning dial, which shows through as its face, and the glass over it."""
    cx, cy, r_in, r_out = 511, 410, 17.6, 22
    ring = (f"M{f(cx - r_out)} {f(cy)} a{f(r_out)} {f(r_out)} 0 1 0 {f(2 * r_out)} 0 "
            f"a{f(r_out)} {f(r_out)} 0 1 0 {f(-2 * r_out)} 0 Z "
            f"M{f(cx - r_in)} {f(cy)} a{f(r_in)} {f(r_in)} 0 1 0 {f(2 * r_in)} 0 "
            f"a{f(r_in)} {f(r_in)} 0 1 0 {f(-2 * r_in)} 0 Z")
    return (circle(cx, cy, r_out + 1.6, "none", stroke="#0b0704", stroke_width=2.4, opacity=0.5) +
            rect(cx - 2.6, cy - r_out - 4, 5.2, 5, "url(#brass)", rx=1, stroke="#3a2410", stroke_width=0.5) +
            circle(cx, cy - r_out - 7.4, 3.6, "none", stroke="url(#brass)", stroke_width=2.2) +
            circle(cx, cy - r_out - 7.4, 4.7, "none", stroke="#3a2410", stroke_width=0.4, opacity=0.7) +
            path(ring, "url(#brass)", fill_rule="evenodd", stroke="#3a2410", stroke_width=0.6) +
            path(f"M{f(cx - r_out + 2.2)} {f(cy - 4)} A{f(r_out - 2.2)} {f(r_out - 2.2)} 0 0 1 {f(cx + 4)} {f(cy - r_out + 2.2)}",
                 stroke="#fff3c4", stroke_width=1.1, opacity=0.7, stroke_linecap="round") +
            path(f"M{f(cx - r_in + 3)} {f(cy - 5)} A{f(r_in - 3)} {f(r_in - 3)} 0 0 1 {f(cx + 2)} {f(cy - r_in + 3)}",
                 stroke="#ffffff", stroke_width=2.2, opacity=0.28, stroke_linecap="round"))


def lit_wall_patch(room, wall, change):
    """The wall drawn again with a change laid on it and its view's vignette over both, for a
    wall seen only whole (uncropped, in one view): cut to an object's rectangle it is opaque,
    so two objects that show it at once look as one."""
    return lambda: (ROOMS[room].WALLS[wall]({}, 1) + change() +
                    '<rect width="700" height="600" fill="url(#vignette)"/>')


def hatch_tile(i):
    """A glass tile in the hatch's window i, its colour and its shape."""
    colour, kind = room2.COLOURS[room2.CARD_CLUE[i]]
    cx, cy = 512 + 36 + i * 34, 196
    return (circle(cx, cy, 12.5, colour, opacity=0.9) +
            circle(cx, cy, 12.5, "none", stroke="#fff3c4", stroke_width=1.2, opacity=0.6) +
            room2.colour_shape(cx, cy, 6.5, "#1b2150", kind) +
            ellipse(cx - 4, cy - 5, 4, 2, "#ffffff", opacity=0.45))


def wall_in_state(room, wall, state, z):
    """The wall drawn again in another state: cut to an object's rectangle it shows the change."""
    return lambda: ROOMS[room].WALLS[wall](dict(state), z)


# --------------------------------------------------------------------------- the table

def obj(sprite, room, wall, box, draw, shows, on_door=None):
    """box: x, y, w, h in the wall's units; shows: (view, object, dx, dy), the object laid over
    that view with the box moved by dx, dy on the view's wall (0, 0 for the thing itself);
    on_door: the saved flag of the lock whose door the object is fixed to, which turns it out
    of sight when it swings open."""
    return {"sprite": sprite, "room": room, "wall": wall, "box": box, "draw": draw,
            "shows": [s if len(s) == 4 else (*s, 0, 0) for s in shows], "on_door": on_door}


OBJECTS = [
    obj("obj_painting_stain", "room1", "right", (194, 178, 46, 42), stain,
        [("E", "Yogore_Go"), ("WALL_RIGHT", "YogoreHiki_Go")]),
    obj("obj_cupboard_handle", "room1", "left", (488, 152, 30, 42), cupboard_handle,
        [("KABETANA", "Totte_Go"), ("WALL_LEFT", "TotteHiki_Go")], on_door="KEY_T1OPEN"),
    obj("obj_ghostbox_handle", "room1", "left", (588, 278, 46, 20), box_handle,
        [("KABETANA2", "Totte2_Go"), ("WALL_LEFT", "Totte2Hiki_Go")]),
    obj("obj_chalk_scribbles", "room1", "left", (412, 372, 78, 72), scribbles,
        [("WALL_LEFT", "Rakugaki_Go")]),
    obj("obj_clock_pliers", "room1", "front", (390, 188, 20, 52), pliers,
        [("TOKEI", "Penti_Go"), ("WALL_FRONT", "PentiHiki_Go")]),
    obj("obj_plate_gone", "room1", "front", (88, 147, 84, 24),
        wall_in_state("room1", "front", {"plate_gone": True}, 3.5),
        [("UETANA2UP", "Nezi3Hiki2_Go"), ("UETANA2", "Nezi3_Go"), ("WALL_FRONT", "Nezi3Hiki_Go")]),
    obj("obj_lamp_chest_open", "room1", "left", (160, 240, 136, 58),
        wall_in_state("room1", "left", {"chest_open": True}, 2.1),
        [("DESK", "T9open_Go")]),
    obj("obj_bottle_wine", "room2", "back", (346, 280, 30, 40), wine,
        [("BIN1", "Wine_Go"), ("BIN", "WineHiki_Go")]),
    obj("obj_hatch_tile1", "room2", "right", (531, 179, 34, 34), lambda: hatch_tile(0),
        [("CARDPASS", "Panel2_1_Go"), ("NWALL_RIGHT", "Panel2_1Hiki_Go")], on_door="KEY_T11OPEN"),
    obj("obj_hatch_tile2", "room2", "right", (565, 179, 34, 34), lambda: hatch_tile(1),
        [("CARDPASS", "Panel2_2_Go"), ("NWALL_RIGHT", "Panel2_2Hiki_Go")], on_door="KEY_T11OPEN"),
    obj("obj_hatch_tile3", "room2", "right", (599, 179, 34, 34), lambda: hatch_tile(2),
        [("CARDPASS", "Panel2_3_Go"), ("NWALL_RIGHT", "Panel2_3Hiki_Go")], on_door="KEY_T11OPEN"),
    obj("obj_emerald_pair", "room2", "back", (372, 118, 104, 48), emerald_pair,
        [("HEKOMI", "Panel3_Go"), ("NWALL_BACK", "Panel3Hiki_Go"), ("KABOTYAPASS", "Panel3Hiki2_Go"),
         ("KABOTYAPASSOPEN", "Panel3Hiki3_Go")]),
    obj("obj_emerald_round", "room2", "back", (388, 128, 28, 28), lambda: emerald(402, 142, "round"),
        [("HEKOMI", "Panel1_Go"), ("NWALL_BACK", "Panel1Hiki_Go")]),
    obj("obj_emerald_stepcut", "room2", "back", (432, 128, 28, 28), lambda: emerald(446, 142, "step"),
        [("HEKOMI", "Panel2_Go"), ("NWALL_BACK", "Panel2Hiki_Go")]),
    obj("obj_hearth_fire", "room2", "right", (244, 424, 222, 46), hearth_fire,
        [("KAMA", "Fire_Go"), ("NWALL_RIGHT", "FireHiki_Go")]),
    obj("obj_pumpkin1_brew", "room2", "back", (20, 268, 132, 92), lambda: brew(86, 396, 74),
        [("DEKABOTYA1", "Kama1_Go"), ("NWALL_BACK", "Kama1Hiki_Go")]),
    obj("obj_pumpkin1_brew_corner", "room2", "right", (636, 250, 64, 130), brew_far_corner,
        [("NWALL_RIGHT", "Kama1Hiki2_Go")]),
    obj("obj_pumpkin2_brew", "room2", "garden", (400, 246, 160, 112), lambda: brew(480, 420, 92),
        [("DEKABOTYA2", "Kama2_Go"), ("MUKOU", "Kama2Hiki_Go")]),
    obj("obj_cellar_fire", "room3", "2", (370, 446, 180, 70), cellar_fire,
        [("DROOM2", "Fire2_Go")]),
    obj("obj_cellar_firelight", "room3", "3", (0, 330, 200, 170), firelight_from_the_left,
        [("DROOM3", "Fire2Hiki_Go")]),
    obj("obj_pedestal_skull", "room3", "4", (579, 352, 72, 66), skull_on_pedestal,
        [("DROOM4", "Dokuro_Go")]),
    obj("obj_pedestal_plate", "room3", "4", (580, 428, 70, 26), plate_in_slot,
        [("DROOM4", "Tetuita_Go")]),
    obj("obj_cold_lantern", "room3", "4", (250, 80, 100, 100), cold_lantern,
        [("DROOM4", "Tetu_Go"), ("DROOM3", "TetuHiki_Go", -170, 10), ("DROOM1", "TetuHiki2_Go", 170, 10)]),
    # the skull on the pedestal, or the plate in its slot, lights the lanterns of every wall
    # (the iron group above answers to either) and their light lies on the floor under them:
    # a picture under each lantern of the iron group
    obj("obj_cold_floor_light", "room3", "4", (170, 470, 260, 80), cold_floor_light,
        [("DROOM4", "Tetu_Go/ColdFloor_DROOM4"), ("DROOM3", "TetuHiki_Go/ColdFloor_DROOM3", -170, 10),
         ("DROOM1", "TetuHiki2_Go/ColdFloor_DROOM1", 170, 10)]),
    # the iron group has no fourth object, so the shelf wall's lantern and its floor are shown
    # by a skull object and a plate object at once: opaque pictures, which look the same
    # whether one of them shows or both
    obj("obj_cold_lantern_jars", "room3", "2", (570, 80, 100, 100),
        lit_wall_patch("room3", "2", lambda: cold_lantern(620, 130)),
        [("DROOM2", "DokuroHiki3_Go"), ("DROOM2", "TetuitaHiki_Go")]),
    obj("obj_cold_floor_jars", "room3", "2", (490, 470, 210, 80),
        lit_wall_patch("room3", "2", lambda: cold_floor_light(620)),
        [("DROOM2", "DokuroHiki_Go"), ("DROOM2", "TetuitaHiki2_Go")]),
    obj("obj_skull_eyes", "room3", "4", (600, 372, 30, 24), skull_eyes,
        [("DROOM4", "DokuroHiki2_Go")]),
    # the niche woken by the seal set in it: its cold light about the niche, on the barrels
    # under it and round the corner on the next wall
    obj("obj_moon_halo", "room3", "1", (540, 228, 120, 110), moon_halo,
        [("DROOM1", "Tama2Hiki2_Go")]),
    obj("obj_moonlight_barrels", "room3", "1", (494, 340, 196, 68), moonlight_on_barrels,
        [("DROOM1", "Tama2Hiki3_Go")]),
    obj("obj_moonlight_jars", "room3", "2", (0, 130, 170, 300), moonlight_from_the_left,
        [("DROOM2", "Tama2Hiki_Go")]),
    # the first and second screws undone and taken out: their holes where they were
    obj("obj_screw1_hole", "room1", "right", (445, 116.5, 8, 8), lambda: screw_hole(449, 120.5, 3.2),
        [("BOUSI", "Nezi_Go"), ("SYOKIUEOPEN", "NeziHiki_Go")]),
    obj("obj_screw2_hole", "room1", "left", (108.5, 275, 4, 4), lambda: screw_hole(110.5, 277, 1.7),
        [("CAKEDESK2", "Nezi2_Go"), ("CAKEDESK", "Nezi2Hiki_Go")]),
    # the chair (item 19) under the high shelf; of the shelf's close-up only its back's top
    obj("obj_chair_under_shelf", "room1", "front", (584, 286, 76, 200), chair,
        [("WALL_FRONT", "Isu_Go"), ("UETANA", "Isu2_Go")]),
    obj("obj_compass_set", "room1", "right", (486, 375, 50, 60), compass_in_stand,
        [("RASINBAN", "RasinbanCase_Go")]),
]


# Things the item bar draws already (the orbs, the cake), set in their places in the rooms:
# their pictures stay the items' own, only where they lie follows from the wall. An orb fills
# 62 of its picture's 100 units, so the box is its setting's size over 0.62.
def orb_box(cx, cy, r):
    side = 2 * r / 0.62
    return (cx - side / 2, cy - side / 2, side, side)


PLACED_ITEMS = [
    obj("item_orb1", "room1", "right", orb_box(65, 160, 4.4), None,
        [("E", "Tama_Go"), ("WALL_RIGHT", "TamaHiki_Go")]),
    obj("item_orb3", "room1", "back", orb_box(563, 150, 5.2), None,
        [("KATEN3", "Tama3_Go"), ("WALL_BACK", "Tama3Hiki_Go")]),
    # the red seal (item 7) set in the niche's hollow: its picture is the item's own, its
    # round middle (half of its 100 units) the hollow's size
    obj("item7", "room3", "1", (600 - 14.4, 278 - 14.4, 28.8, 28.8), None,
        [("DROOM1", "Tama2_Go")]),
    # the turning dial of the compass once set: its face fills the seat, inside the case
    obj("compass_00", "room1", "right", (491, 390, 40, 40), None,
        [("RASINBAN", "Rasinban_Go")]),
    # the slice of cake (item 11) on the stand under the cloche, in front of its picture
    obj("item11", "room2", "right", (30, 266, 36, 36), None,
        [("CAKE", "Cake_Go"), ("SOTODESK", "Cake2_Go"), ("NWALL_RIGHT", "Cake3_Go")]),
    # the box of matches (item 12) on the shelf beside the book's cover, large enough to be
    # seen at once, and a glint on it that goes when it is taken
    obj("item12", "room2", "book", (562, 392, 132, 132), None, [("BOOKUP", "Item12_Ari")]),
    obj("obj_matches_glint", "room2", "book", (652, 384, 44, 44), lambda: sparkle(674, 406, 20),
        [("BOOKUP", "Item12_Ari/Item12_Glint")]),
    # the first two cauldrons full and steaming, for as long as they hold what went in (the
    # last picture of their brewing), over the hearth's pots
    obj("cauldron4", "room2", "right", (245.9, 375.3, 80.5, 80.5), None,
        [("KAMA", "Kama1Full_Go"), ("NWALL_RIGHT", "Kama1FullHiki_Go")]),
    obj("cauldron4", "room2", "right", (314.8, 375.3, 80.5, 80.5), None,
        [("KAMA", "Kama2Full_Go"), ("NWALL_RIGHT", "Kama2FullHiki_Go")]),
    # the finished brew in the third cauldron, still and glowing, while the flask holds it
    obj("obj_brew_done", "room2", "right", (383.7, 375.3, 80.5, 80.5), brew_done,
        [("KAMA", "Kama3Full_Go"), ("NWALL_RIGHT", "Kama3FullHiki_Go")]),
]


def defs_for(room, body):
    """The gradients a drawing uses, of those every picture, its room and the objects have."""
    used = set(re.findall(r"url\(#([A-Za-z0-9_-]+)\)", body))
    return "".join(d for d in COMMON_DEFS + ROOMS[room].DEFS + OBJECT_DEFS
                   if re.match(r'<\w+ id="([^"]+)"', d).group(1) in used)
