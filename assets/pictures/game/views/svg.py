"""Small drawing helpers shared by every room: shapes, gradients and the glint that marks what
a player may tap. Every routine returns SVG text in the coordinates it is given."""

import math


def f(v):
    """A number written short: 12, 12.5, 0.333."""
    s = f"{v:.3f}".rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


def attrs(**kw):
    out = []
    for k, v in kw.items():
        if v is None:
            continue
        k = k.rstrip("_").replace("_", "-")
        out.append(f'{k}="{f(v) if isinstance(v, (int, float)) else v}"')
    return " ".join(out)


def rect(x, y, w, h, fill, rx=0, **kw):
    return f'<rect {attrs(x=x, y=y, width=w, height=h, rx=rx or None, fill=fill, **kw)}/>'


def circle(cx, cy, r, fill, **kw):
    return f'<circle {attrs(cx=cx, cy=cy, r=r, fill=fill, **kw)}/>'


def ellipse(cx, cy, rx, ry, fill, **kw):
    return f'<ellipse {attrs(cx=cx, cy=cy, rx=rx, ry=ry, fill=fill, **kw)}/>'


def path(d, fill="none", **kw):
    return f'<path {attrs(d=d, fill=fill, **kw)}/>'


# A gradient spans its shape's box, and a straight line along an axis has an empty box, so a
# line drawn with one would not show: such lines take the gradient's middle colour.
LINE_COLOURS = {"url(#iron)": "#555a63", "url(#brass)": "#c99a3a", "url(#gold)": "#e6c46a",
                "url(#copper)": "#c8703a"}


def line(x1, y1, x2, y2, stroke, width, **kw):
    stroke = LINE_COLOURS.get(stroke, stroke)
    return (f'<path {attrs(d=f"M{f(x1)} {f(y1)} L{f(x2)} {f(y2)}", fill="none", stroke=stroke, stroke_width=width, stroke_linecap="round", **kw)}/>')


def poly(points, fill, **kw):
    d = "M" + " L".join(f"{f(x)} {f(y)}" for x, y in points) + " Z"
    return path(d, fill, **kw)


def group(body, transform=None, **kw):
    return f'<g {attrs(transform=transform, **kw)}>{body}</g>'


def star(cx, cy, r, fill, points=5, inner=0.45, rot=-90, **kw):
    pts = []
    for i in range(points * 2):
        rr = r if i % 2 == 0 else r * inner
        a = math.radians(rot + i * 180 / points)
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    return poly(pts, fill, **kw)


def sparkle(cx, cy, r, opacity=0.9):
    """The four-pointed glint of the title screen, on things that can be tapped."""
    d = (f"M{f(cx)} {f(cy - r)} Q{f(cx + r * 0.12)} {f(cy - r * 0.12)} {f(cx + r)} {f(cy)} "
         f"Q{f(cx + r * 0.12)} {f(cy + r * 0.12)} {f(cx)} {f(cy + r)} "
         f"Q{f(cx - r * 0.12)} {f(cy + r * 0.12)} {f(cx - r)} {f(cy)} "
         f"Q{f(cx - r * 0.12)} {f(cy - r * 0.12)} {f(cx)} {f(cy - r)} Z")
    return (circle(cx, cy, r * 0.9, "url(#glintGlow)", opacity=opacity * 0.7) +
            path(d, "#fff6d5", opacity=opacity))


def moon(cx, cy, r, phase, fill="#fff1c7", dark="#1b2150"):
    """phase: 'full', 'half' (lit on the right) or 'crescent' (a thin lit edge on the right)."""
    if phase == "full":
        return circle(cx, cy, r, fill)
    if phase == "half":
        return (circle(cx, cy, r, dark) +
                path(f"M{f(cx)} {f(cy - r)} A{f(r)} {f(r)} 0 0 1 {f(cx)} {f(cy + r)} Z", fill))
    # crescent: the lit disc less a disc shifted to the left
    return (circle(cx, cy, r, dark) +
            path(f"M{f(cx)} {f(cy - r)} A{f(r)} {f(r)} 0 0 1 {f(cx)} {f(cy + r)} "
                 f"A{f(r * 0.72)} {f(r)} 0 0 0 {f(cx)} {f(cy - r)} Z", fill))


def grain(x, y, w, h, colour, lines=3, width=0.8, opacity=0.35, seed=0):
    """Two or three faint strokes along a wooden board."""
    out = []
    for i in range(lines):
        t = (i + 1) / (lines + 1)
        yy = y + h * t + ((seed * 7 + i * 3) % 5 - 2) * h * 0.04
        wob = h * 0.08
        out.append(path(f"M{f(x + w * 0.04)} {f(yy)} C{f(x + w * 0.35)} {f(yy - wob)} "
                        f"{f(x + w * 0.65)} {f(yy + wob)} {f(x + w * 0.96)} {f(yy)}",
                        stroke=colour, stroke_width=width, opacity=opacity,
                        stroke_linecap="round"))
    return "".join(out)


def vgrain(x, y, w, h, colour, lines=3, width=0.8, opacity=0.35, seed=0):
    out = []
    for i in range(lines):
        t = (i + 1) / (lines + 1)
        xx = x + w * t + ((seed * 5 + i * 3) % 5 - 2) * w * 0.04
        wob = w * 0.08
        out.append(path(f"M{f(xx)} {f(y + h * 0.04)} C{f(xx - wob)} {f(y + h * 0.35)} "
                        f"{f(xx + wob)} {f(y + h * 0.65)} {f(xx)} {f(y + h * 0.96)}",
                        stroke=colour, stroke_width=width, opacity=opacity,
                        stroke_linecap="round"))
    return "".join(out)


def linear(id_, stops, x1=0, y1=0, x2=0, y2=1):
    s = "".join(f'<stop offset="{f(o)}" stop-color="{c}"' +
                (f' stop-opacity="{f(a)}"' if a != 1 else "") + "/>" for o, c, a in stops)
    return (f'<linearGradient id="{id_}" x1="{f(x1)}" y1="{f(y1)}" x2="{f(x2)}" y2="{f(y2)}">'
            f"{s}</linearGradient>")


def radial(id_, stops, cx=0.5, cy=0.5, r=0.5):
    s = "".join(f'<stop offset="{f(o)}" stop-color="{c}"' +
                (f' stop-opacity="{f(a)}"' if a != 1 else "") + "/>" for o, c, a in stops)
    return f'<radialGradient id="{id_}" cx="{f(cx)}" cy="{f(cy)}" r="{f(r)}">{s}</radialGradient>'


# Gradients every picture may use; each room adds its own.
COMMON_DEFS = [
    radial("glintGlow", [(0, "#fff6d5", 0.8), (1, "#fff6d5", 0)]),
    radial("lampPool", [(0, "#ffe08a", 0.55), (0.5, "#e88a2c", 0.18), (1, "#e88a2c", 0)]),
    radial("candleGlow", [(0, "#fff6d5", 0.9), (0.35, "#ffe08a", 0.45), (1, "#e88a2c", 0)]),
    radial("vignette", [(0.55, "#070b24", 0), (1, "#070b24", 0.55)], r=0.75),
    radial("moonGlow", [(0, "#fff6d5", 0.55), (1, "#fff6d5", 0)]),
    linear("gold", [(0, "#fff3c4", 1), (1, "#d9a441", 1)]),
    linear("nightSky", [(0, "#070b24", 1), (0.6, "#1b2150", 1), (1, "#2b1f3d", 1)]),
    linear("glass", [(0, "#9fb8d8", 0.35), (1, "#1b2150", 0.2)]),
    linear("brass", [(0, "#f3d98a", 1), (0.5, "#c99a3a", 1), (1, "#7a5418", 1)]),
    linear("copper", [(0, "#f0a36a", 1), (0.5, "#c8703a", 1), (1, "#6e3418", 1)]),
    radial("pumpkinBody", [(0, "#ffb04a", 1), (0.7, "#e07b22", 1), (1, "#9a4a10", 1)],
           cx=0.42, cy=0.38, r=0.7),
    radial("ghostBody", [(0, "#ffffff", 1), (1, "#c9cfe8", 1)], cx=0.45, cy=0.35, r=0.7),
]


def setting(cx, cy, r):
    """An empty gold setting, waiting for the stone or bead that fits it."""
    return (circle(cx, cy, r * 1.8, "url(#glintGlow)", opacity=0.35) +
            circle(cx, cy, r, "url(#gold)") + circle(cx, cy, r * 0.62, "#1e1208") +
            circle(cx - r * 0.2, cy - r * 0.2, r * 0.16, "#5a3818"))
