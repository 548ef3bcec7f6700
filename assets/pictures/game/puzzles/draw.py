#!/usr/bin/env python3
"""Draws the puzzle pictures of the game screen: dials, colour tiles, candles, lamps, pad
buttons, code-lock panels, cards and the OK button. Run it from anywhere; it rewrites the SVG
files next to it. Shapes are drawn once here and put together per picture, so a symbol on a
dial and on a card cannot drift apart."""

import math
import os

HERE = os.path.dirname(os.path.abspath(__file__))

GOLD = ('<linearGradient id="gold" x1="0" y1="0" x2="0" y2="1">'
        '<stop offset="0" stop-color="#fff3c4"/><stop offset="1" stop-color="#d9a441"/>'
        '</linearGradient>')
WOOD = ('<linearGradient id="wood" x1="0" y1="0" x2="0" y2="1">'
        '<stop offset="0" stop-color="#7a4a24"/><stop offset="1" stop-color="#4a2a12"/>'
        '</linearGradient>')
NIGHT = ('<radialGradient id="night" cx="0.5" cy="0.4" r="0.7">'
         '<stop offset="0" stop-color="#2b2f66"/><stop offset="1" stop-color="#070b24"/>'
         '</radialGradient>')
GLOW = ('<radialGradient id="glow" cx="0.5" cy="0.5" r="0.5">'
        '<stop offset="0" stop-color="#fff6d5" stop-opacity="0.9"/>'
        '<stop offset="0.45" stop-color="#ffe08a" stop-opacity="0.55"/>'
        '<stop offset="1" stop-color="#e88a2c" stop-opacity="0"/></radialGradient>')


def svg(w, h, defs, body):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" '
            f'viewBox="0 0 {w} {h}">\n  <defs>{"".join(defs)}</defs>\n{body}</svg>\n')


def write(name, text):
    with open(os.path.join(HERE, name), 'w', encoding='utf-8') as f:
        f.write(text)


def polygon(points, **attrs):
    pts = ' '.join(f'{x:.1f},{y:.1f}' for x, y in points)
    extra = ' '.join(f'{k.replace("_", "-")}="{v}"' for k, v in attrs.items())
    return f'<polygon points="{pts}" {extra}/>'


def star_points(cx, cy, r_out, r_in, n=5, turn=-90):
    pts = []
    for i in range(2 * n):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(turn + i * 180 / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def regular(cx, cy, r, n, turn=-90):
    return [(cx + r * math.cos(math.radians(turn + i * 360 / n)),
             cy + r * math.sin(math.radians(turn + i * 360 / n))) for i in range(n)]


# Symbols in a 100 x 100 box centred on (50, 50), filled with `ink`.
def symbol(kind, ink):
    f = f'fill="{ink}"'
    if kind == 'moon':
        return f'<path d="M60 20 A31 31 0 1 0 60 80 A25 25 0 1 1 60 20 Z" {f}/>'
    if kind == 'star':
        return polygon(star_points(50, 52, 32, 13), fill=ink)
    if kind == 'sun':
        rays = ''.join(
            polygon([(50 + 18 * math.cos(math.radians(a - 12)), 50 + 18 * math.sin(math.radians(a - 12))),
                     (50 + 34 * math.cos(math.radians(a)), 50 + 34 * math.sin(math.radians(a))),
                     (50 + 18 * math.cos(math.radians(a + 12)), 50 + 18 * math.sin(math.radians(a + 12)))],
                    fill=ink) for a in range(0, 360, 45))
        return rays + f'<circle cx="50" cy="50" r="15" {f}/>'
    if kind == 'heart':
        return (f'<path d="M50 80 C20 60 16 36 32 28 C42 23 50 30 50 38 C50 30 58 23 68 28 '
                f'C84 36 80 60 50 80 Z" {f}/>')
    if kind == 'diamond':
        return polygon([(50, 18), (76, 50), (50, 82), (24, 50)], fill=ink)
    if kind == 'key':
        return (f'<circle cx="36" cy="50" r="15" fill="none" stroke="{ink}" stroke-width="8"/>'
                f'<path d="M50 46 H82 V54 H76 V64 H68 V54 H62 V60 H54 V54 H50 Z" {f}/>')
    if kind == 'bat':
        return (f'<path d="M50 40 C46 34 44 32 45 28 L48 34 L52 34 L55 28 C56 32 54 34 50 40 Z '
                f'M50 38 C58 38 66 30 84 30 C78 36 78 44 82 50 C74 46 68 50 64 58 C60 52 54 52 '
                f'50 60 C46 52 40 52 36 58 C32 50 26 46 18 50 C22 44 22 36 16 30 C34 30 42 38 50 38 Z" {f}/>')
    if kind == 'pumpkin':
        return (f'<ellipse cx="50" cy="56" rx="32" ry="24" {f}/>'
                f'<path d="M38 56 C38 40 62 40 62 56 C62 72 38 72 38 56" fill="none" stroke="#3a2410" stroke-width="3" opacity="0.6"/>'
                f'<path d="M47 34 C47 26 51 22 56 20 L58 24 C54 26 53 30 53 34 Z" fill="#5aa05a"/>')
    if kind == 'ghost':
        return (f'<path d="M28 82 V46 C28 28 40 18 50 18 C60 18 72 28 72 46 V82 L64 74 L57 82 '
                f'L50 74 L43 82 L36 74 Z" {f}/>'
                '<circle cx="42" cy="44" r="5" fill="#1b2150"/><circle cx="58" cy="44" r="5" fill="#1b2150"/>')
    if kind == 'bell':
        return (f'<path d="M50 18 C36 18 30 32 30 46 C30 60 24 66 20 72 H80 C76 66 70 60 70 46 '
                f'C70 32 64 18 50 18 Z" {f}/><circle cx="50" cy="78" r="7" {f}/>')
    if kind == 'trefoil':
        return (f'<circle cx="50" cy="34" r="14" {f}/><circle cx="35" cy="56" r="14" {f}/>'
                f'<circle cx="65" cy="56" r="14" {f}/><path d="M47 56 H53 L58 84 H42 Z" {f}/>')
    if kind == 'spade':
        return (f'<path d="M50 16 C64 34 80 44 80 58 C80 70 66 74 54 66 L60 84 H40 L46 66 '
                f'C34 74 20 70 20 58 C20 44 36 34 50 16 Z" {f}/>')
    if kind == 'crown':
        return polygon([(20, 74), (20, 34), (35, 52), (50, 24), (65, 52), (80, 34), (80, 74)], fill=ink)
    if kind == 'circle':
        return f'<circle cx="50" cy="50" r="30" {f}/>'
    if kind == 'triangle':
        return polygon(regular(50, 56, 36, 3), fill=ink)
    if kind == 'square':
        return f'<rect x="23" y="23" width="54" height="54" rx="4" {f}/>'
    if kind == 'hexagon':
        return polygon(regular(50, 50, 32, 6, 0), fill=ink)
    if kind == 'plus':
        return f'<path d="M40 18 H60 V40 H82 V60 H60 V82 H40 V60 H18 V40 H40 Z" {f}/>'
    if kind.startswith('arrow'):
        turn = {'arrow_up': 0, 'arrow_right': 90, 'arrow_down': 180}[kind]
        return (f'<g transform="rotate({turn} 50 50)"><path d="M50 16 L78 48 H60 V82 H40 V48 H22 Z" {f}/></g>')
    if kind.startswith('phase'):
        # Moon phases: the lit part in ink over a dark disc.
        n = int(kind[-1])
        dark = '<circle cx="50" cy="50" r="30" fill="#0b0d1c" stroke="{0}" stroke-width="3"/>'.format(ink)
        if n == 0:
            return dark
        if n == 2:
            return f'<circle cx="50" cy="50" r="30" {f}/>'
        side = 1 if n == 1 else 0
        return dark + f'<path d="M50 20 A30 30 0 0 {side} 50 80 Z" {f}/>'
    raise ValueError(kind)


def text(x, y, s, size, fill='url(#gold)'):
    return (f'<text x="{x}" y="{y}" font-family="DejaVu Serif" font-weight="bold" '
            f'font-size="{size}" text-anchor="middle" fill="{fill}" stroke="#3a2410" '
            f'stroke-width="2">{s}</text>')


# Dials: a round plate of the room's colour with a gold rim and the symbol in lamp gold.
PLATES = {
    'change1': ('#3f5a4e', '#1d2b26'),  # the study: green-grey
    'change2': ('#3f5a4e', '#1d2b26'),
    'change3': ('#3f5a4e', '#1d2b26'),
    'change4': ('#3f5a4e', '#1d2b26'),
    'change5': ('#3f5a4e', '#1d2b26'),
    'change6': ('#8a5a2a', '#3a2410'),  # the kitchen: ochre and copper
}
DIAL_SYMBOLS = {
    'change1': ['moon', 'star', 'sun', 'heart', 'diamond', 'key', 'bat', 'pumpkin'],
    'change2': ['ghost', 'bell', 'trefoil', 'spade', 'crown'],
    'change3': ['circle', 'triangle', 'square'],
    'change4': ['arrow_up', 'arrow_right', 'arrow_down'],
    'change5': ['phase0', 'phase1', 'phase2', 'phase3'],
}


def dial(set_name, inner):
    light, dark = PLATES[set_name]
    plate = (f'<radialGradient id="plate" cx="0.4" cy="0.35" r="0.7"><stop offset="0" '
             f'stop-color="{light}"/><stop offset="1" stop-color="{dark}"/></radialGradient>')
    body = ('  <circle cx="60" cy="60" r="56" fill="url(#gold)" stroke="#3a2410" stroke-width="2"/>\n'
            '  <circle cx="60" cy="60" r="48" fill="url(#plate)"/>\n'
            '  <path d="M60 6 L66 14 H54 Z" fill="#3a2410"/>\n'
            f'  <g transform="translate(16 16) scale(0.88)">{inner}</g>\n')
    return svg(120, 120, [GOLD, plate], body)


def draw_dials():
    for set_name, symbols in DIAL_SYMBOLS.items():
        for i, kind in enumerate(symbols):
            write(f'dial_{set_name}_{i}.svg', dial(set_name, symbol(kind, 'url(#gold)')))
    for i in range(11):
        write(f'dial_change6_{i}.svg', dial('change6', text(50, 68, str(i + 1), 50)))


# Colour tiles: every colour also has a shape of its own.
COLOURS = [('#d94a3a', 'circle'), ('#e88a2c', 'triangle'), ('#f2d04b', 'star'),
           ('#5aa05a', 'square'), ('#4a78d0', 'diamond'), ('#8a5ac8', 'hexagon'),
           ('#f0ece0', 'plus'), ('#e07aa8', 'heart')]


def draw_colours():
    for i, (colour, kind) in enumerate(COLOURS):
        body = ('  <rect x="4" y="4" width="112" height="142" rx="14" fill="url(#night)" '
                'stroke="url(#gold)" stroke-width="5"/>\n'
                f'  <g transform="translate(10 25)">{symbol(kind, colour)}</g>\n'
                '  <path d="M20 130 H100" stroke="#d9a441" stroke-width="2" opacity="0.5"/>\n')
        write(f'colour_{i}.svg', svg(120, 150, [GOLD, NIGHT], body))


def draw_candles():
    wax = ('<linearGradient id="wax" x1="0" y1="0" x2="1" y2="0"><stop offset="0" '
           'stop-color="#e9dcc0"/><stop offset="0.5" stop-color="#fff6e2"/><stop offset="1" '
           'stop-color="#cbb994"/></linearGradient>')
    body = ('  <rect x="18" y="50" width="34" height="92" rx="4" fill="url(#wax)"/>\n'
            '  <path d="M18 54 C24 60 28 52 34 58 C40 64 46 54 52 56" fill="none" stroke="#d8c8a4" stroke-width="3"/>\n'
            '  <path d="M35 50 V38" stroke="#3a2410" stroke-width="3" stroke-linecap="round"/>\n'
            '  <ellipse cx="35" cy="146" rx="32" ry="8" fill="url(#gold)" stroke="#3a2410" stroke-width="2"/>\n'
            '  <rect x="10" y="138" width="50" height="10" rx="3" fill="url(#gold)"/>\n')
    write('candle.svg', svg(70, 160, [GOLD, wax], body))
    flame = ('<radialGradient id="flame" cx="0.5" cy="0.7" r="0.6"><stop offset="0" '
             'stop-color="#fff6d5"/><stop offset="0.5" stop-color="#ffe08a"/><stop offset="1" '
             'stop-color="#e88a2c"/></radialGradient>')
    body = ('  <circle cx="35" cy="48" r="34" fill="url(#glow)"/>\n'
            '  <path d="M35 14 C44 30 48 42 46 52 C44 60 26 60 24 52 C22 42 28 30 35 14 Z" fill="url(#flame)"/>\n'
            '  <path d="M35 34 C39 42 40 48 38 53 C36 56 33 56 32 53 C30 48 32 42 35 34 Z" fill="#fff6d5"/>\n')
    write('flame.svg', svg(70, 70, [GLOW, flame], body))


def lantern(lit):
    glass = '#ffe08a' if lit else '#1b2150'
    glass2 = '#e88a2c' if lit else '#0b0d1c'
    g = (f'<linearGradient id="glass" x1="0" y1="0" x2="0" y2="1"><stop offset="0" '
         f'stop-color="{glass}"/><stop offset="1" stop-color="{glass2}"/></linearGradient>')
    halo = '  <circle cx="50" cy="74" r="50" fill="url(#glow)"/>\n' if lit else ''
    body = (halo +
            '  <path d="M50 4 C40 4 40 16 50 16 C60 16 60 4 50 4" fill="none" stroke="url(#gold)" stroke-width="4"/>\n'
            '  <path d="M30 30 L38 16 H62 L70 30 Z" fill="url(#gold)" stroke="#3a2410" stroke-width="2"/>\n'
            '  <rect x="28" y="30" width="44" height="78" rx="6" fill="url(#glass)" stroke="#3a2410" stroke-width="3"/>\n'
            '  <path d="M50 30 V108 M28 69 H72" stroke="#3a2410" stroke-width="3" opacity="0.7"/>\n'
            '  <rect x="24" y="108" width="52" height="14" rx="4" fill="url(#gold)" stroke="#3a2410" stroke-width="2"/>\n')
    if lit:
        body += '  <path d="M50 52 C55 60 56 66 54 70 C52 74 48 74 46 70 C44 66 45 60 50 52 Z" fill="#fff6d5"/>\n'
    return svg(100, 130, [GOLD, GLOW, g], body)


def bulb(on):
    fill = 'url(#lit)' if on else 'url(#dim)'
    lit = ('<radialGradient id="lit" cx="0.45" cy="0.4" r="0.6"><stop offset="0" stop-color="#fff6d5"/>'
           '<stop offset="0.6" stop-color="#ffe08a"/><stop offset="1" stop-color="#e88a2c"/></radialGradient>')
    dim = ('<radialGradient id="dim" cx="0.45" cy="0.4" r="0.6"><stop offset="0" stop-color="#4a4f7a"/>'
           '<stop offset="1" stop-color="#1b2150"/></radialGradient>')
    halo = '  <circle cx="40" cy="38" r="38" fill="url(#glow)"/>\n' if on else ''
    filament = ('#fff6d5' if on else '#7a7fa8')
    body = (halo +
            f'  <circle cx="40" cy="36" r="24" fill="{fill}" stroke="#3a2410" stroke-width="2"/>\n'
            f'  <path d="M32 40 L36 32 L40 40 L44 32 L48 40" fill="none" stroke="{filament}" stroke-width="2"/>\n'
            '  <rect x="30" y="58" width="20" height="16" rx="3" fill="url(#gold)" stroke="#3a2410" stroke-width="2"/>\n'
            '  <path d="M30 64 H50 M30 69 H50" stroke="#3a2410" stroke-width="1.5"/>\n')
    return svg(80, 80, [GOLD, GLOW, lit, dim], body)


def pips(n, cx, cy, ink):
    spots = {1: [(0, 0)], 2: [(-12, -12), (12, 12)], 3: [(-14, -14), (0, 0), (14, 14)],
             4: [(-12, -12), (12, -12), (-12, 12), (12, 12)],
             5: [(-14, -14), (14, -14), (0, 0), (-14, 14), (14, 14)],
             6: [(-12, -16), (12, -16), (-12, 0), (12, 0), (-12, 16), (12, 16)]}[n]
    return ''.join(f'<circle cx="{cx + x}" cy="{cy + y}" r="5.5" fill="{ink}"/>' for x, y in spots)


def pad(n, pressed):
    # A brass push button; pressed it sits lower, darker, with a lit ring.
    top = ('<radialGradient id="dome" cx="0.4" cy="0.3" r="0.8"><stop offset="0" stop-color="{0}"/>'
           '<stop offset="1" stop-color="{1}"/></radialGradient>').format(
               *(('#b98a3a', '#5a3a14') if pressed else ('#fff3c4', '#b9822f')))
    dy = 6 if pressed else 0
    body = '  <circle cx="50" cy="56" r="44" fill="#0b0d1c" opacity="0.6"/>\n'
    body += f'  <circle cx="50" cy="{50 + dy}" r="42" fill="url(#dome)" stroke="#3a2410" stroke-width="3"/>\n'
    if pressed:
        body += f'  <circle cx="50" cy="{50 + dy}" r="36" fill="none" stroke="#ffe08a" stroke-width="4"/>\n'
    else:
        body += '  <path d="M22 38 A32 32 0 0 1 56 16" fill="none" stroke="#fff6d5" stroke-width="4" opacity="0.7" stroke-linecap="round"/>\n'
    body += '  ' + pips(n, 50, 50 + dy, '#ffe08a' if pressed else '#3a2410') + '\n'
    return svg(100, 106, [top], body)


def code_panel(style, buttons, pressed):
    """A lock plate with its buttons; `pressed` is the button shown pressed (0 for none)."""
    face = ('<linearGradient id="face" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="{0}"/>'
            '<stop offset="1" stop-color="{1}"/></linearGradient>').format(
                *({'wood': ('#7a4a24', '#3a2410'), 'iron': ('#4d5566', '#1d2130')}[style]))
    labels = {1: ['☽', '✶'], 2: ['1', '2', '3', '4'], 3: ['I', 'II', 'III', 'IV']}
    body = ('  <rect x="4" y="4" width="292" height="292" rx="26" fill="url(#face)" stroke="url(#gold)" stroke-width="6"/>\n'
            '  <rect x="18" y="18" width="264" height="264" rx="18" fill="none" stroke="#f2c35b" stroke-width="2" opacity="0.45"/>\n')
    centres = [(95, 150), (205, 150)] if len(buttons) == 2 else [(95, 95), (205, 95), (95, 205), (205, 205)]
    for k, ((cx, cy), label) in enumerate(zip(centres, buttons), start=1):
        down = k == pressed
        dy = 6 if down else 0
        cap = '#5a3a14' if down else 'url(#gold)'
        body += f'  <circle cx="{cx}" cy="{cy + 6}" r="44" fill="#0b0d1c" opacity="0.55"/>\n'
        body += f'  <circle cx="{cx}" cy="{cy + dy}" r="42" fill="{cap}" stroke="#3a2410" stroke-width="3"/>\n'
        if down:
            body += f'  <circle cx="{cx}" cy="{cy + dy}" r="36" fill="none" stroke="#ffe08a" stroke-width="4"/>\n'
        ink = '#ffe08a' if down else '#3a2410'
        body += (f'  <text x="{cx}" y="{cy + dy + 14}" font-family="DejaVu Serif" font-weight="bold" '
                 f'font-size="40" text-anchor="middle" fill="{ink}">{label}</text>\n')
    return svg(300, 300, [GOLD, face], body)


def draw_code_locks():
    for lock, style, labels in [(1, 'wood', ['☽', '✶']), (2, 'wood', ['1', '2', '3', '4']),
                                (3, 'iron', ['I', 'II', 'III', 'IV'])]:
        for k in range(len(labels) + 1):
            write(f'code{lock}_{k}.svg', code_panel(style, labels, k))


CARD_FACES = ['moon', 'star', 'sun', 'heart', 'key', 'bat']


def draw_cards():
    back = ('  <rect x="4" y="4" width="102" height="142" rx="10" fill="url(#night)" stroke="url(#gold)" stroke-width="5"/>\n'
            '  <rect x="14" y="14" width="82" height="122" rx="6" fill="none" stroke="#d9a441" stroke-width="2" opacity="0.6"/>\n'
            '  <g transform="translate(25 45) scale(0.6)">' + symbol('moon', 'url(#gold)') + '</g>\n'
            '  <g fill="#fdf8e6"><circle cx="28" cy="30" r="2"/><circle cx="80" cy="118" r="2"/><circle cx="84" cy="34" r="1.5"/><circle cx="26" cy="116" r="1.5"/></g>\n')
    write('card_back.svg', svg(110, 150, [GOLD, NIGHT], back))
    paper = ('<linearGradient id="paper" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#fff6e2"/>'
             '<stop offset="1" stop-color="#e3d2aa"/></linearGradient>')
    for i, kind in enumerate(CARD_FACES, start=1):
        face = ('  <rect x="4" y="4" width="102" height="142" rx="10" fill="url(#paper)" stroke="url(#gold)" stroke-width="5"/>\n'
                f'  <g transform="translate(15 35) scale(0.8)">{symbol(kind, "#7a2a3a")}</g>\n'
                f'  <text x="20" y="32" font-family="DejaVu Serif" font-weight="bold" font-size="20" fill="#7a2a3a">{i}</text>\n')
        write(f'card_face_{i}.svg', svg(110, 150, [GOLD, paper], face))


def draw_ok():
    for pressed in (False, True):
        dy = 5 if pressed else 0
        fill = '#4a2a12' if pressed else 'url(#wood)'
        body = ('  <rect x="4" y="10" width="152" height="76" rx="20" fill="#0b0d1c" opacity="0.55"/>\n'
                f'  <rect x="4" y="{4 + dy}" width="152" height="76" rx="20" fill="{fill}" stroke="url(#gold)" stroke-width="5"/>\n')
        if pressed:
            body += f'  <rect x="12" y="{12 + dy}" width="136" height="60" rx="14" fill="none" stroke="#ffe08a" stroke-width="3"/>\n'
            body += f'  <text x="80" y="{58 + dy}" font-family="DejaVu Serif" font-weight="bold" font-size="40" text-anchor="middle" fill="#ffe08a">OK</text>\n'
        else:
            body += '  ' + text(80, 58, 'OK', 40) + '\n'
        write('ok_pressed.svg' if pressed else 'ok.svg', svg(160, 90, [GOLD, WOOD], body))


def draw_reset():
    # Puts a puzzle back as it started: a round wooden knob with a turning arrow.
    body = ('  <circle cx="40" cy="43" r="36" fill="#0b0d1c" opacity="0.55"/>\n'
            '  <circle cx="40" cy="40" r="34" fill="url(#wood)" stroke="url(#gold)" stroke-width="4"/>\n'
            '  <path d="M58 40 A18 18 0 1 1 50 25" fill="none" stroke="url(#gold)" stroke-width="6" stroke-linecap="round"/>\n'
            '  <path d="M44 16 L60 22 L48 34 Z" fill="url(#gold)"/>\n')
    write('reset.svg', svg(80, 80, [GOLD, WOOD], body))


def sparkle(cx, cy, r, colour='#fff6d5'):
    # A four-pointed glint, the house's sign of something to tap.
    pts = []
    for i in range(8):
        rr = r if i % 2 == 0 else r * 0.22
        a = math.radians(-90 + i * 45)
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    return polygon(pts, fill=colour)


def draw_lock_handle():
    # The lock's brass pull, hanging from its plate under the code: once the lock is set
    # right, pulling it opens the box. The glint says it is there to be pulled.
    bail = 'M52 30 L52 58 Q52 76 70 76 L130 76 Q148 76 148 58 L148 30'
    body = ('  <rect x="10" y="10" width="180" height="34" rx="12" fill="#0b0d1c" opacity="0.55"/>\n'
            '  <rect x="10" y="6" width="180" height="34" rx="12" fill="url(#wood)" stroke="url(#gold)" stroke-width="4"/>\n'
            f'  <path d="{bail}" fill="none" stroke="#3a2410" stroke-width="15" stroke-linecap="round" stroke-linejoin="round"/>\n'
            f'  <path d="{bail}" fill="none" stroke="url(#gold)" stroke-width="9" stroke-linecap="round" stroke-linejoin="round"/>\n'
            '  <path d="M72 72 L128 72" stroke="#fff6d5" stroke-width="2.5" opacity="0.8"/>\n'
            '  <circle cx="52" cy="24" r="11" fill="url(#gold)" stroke="#3a2410" stroke-width="2"/>\n'
            '  <circle cx="148" cy="24" r="11" fill="url(#gold)" stroke="#3a2410" stroke-width="2"/>\n'
            '  <circle cx="52" cy="24" r="3.5" fill="#3a2410"/>\n'
            '  <circle cx="148" cy="24" r="3.5" fill="#3a2410"/>\n'
            '  ' + sparkle(170, 60, 13) + '\n'
            '  ' + sparkle(24, 56, 7) + '\n')
    write('lock_handle.svg', svg(200, 96, [GOLD, WOOD], f'  <g transform="translate(0 6)">\n{body}  </g>\n'))


def draw_signs():
    # What a lock shows when a try does not open it. A wrong answer: the code's frame flushes
    # a dull red for a moment. A lock that waits for something: a screw head glints and the
    # lid rattles (the marks beside it).
    frame = ('<radialGradient id="flush" cx="0.5" cy="0.5" r="0.62">'
             '<stop offset="0.55" stop-color="#c0392b" stop-opacity="0"/>'
             '<stop offset="0.85" stop-color="#e0503a" stop-opacity="0.55"/>'
             '<stop offset="1" stop-color="#c0392b" stop-opacity="0"/></radialGradient>')
    body = ('  <rect x="4" y="4" width="392" height="152" rx="30" fill="url(#flush)"/>\n'
            '  <rect x="10" y="10" width="380" height="140" rx="26" fill="none" stroke="#e0503a" '
            'stroke-width="6" opacity="0.85"/>\n')
    write('sign_wrong.svg', svg(400, 160, [frame], body))
    screw = ('<radialGradient id="head" cx="0.4" cy="0.35" r="0.7"><stop offset="0" stop-color="#fff3c4"/>'
             '<stop offset="1" stop-color="#8b5a2b"/></radialGradient>')
    body = ('  <circle cx="45" cy="45" r="17" fill="url(#head)" stroke="#3a2410" stroke-width="2.5"/>\n'
            '  <path d="M34 56 L56 34" stroke="#3a2410" stroke-width="4" stroke-linecap="round"/>\n'
            '  <circle cx="45" cy="45" r="30" fill="url(#glow)" opacity="0.8"/>\n'
            '  ' + sparkle(62, 26, 15) + '\n'
            '  <path d="M8 28 Q2 45 8 62 M16 34 Q12 45 16 56" fill="none" stroke="#fff6d5" '
            'stroke-width="3" stroke-linecap="round" opacity="0.8"/>\n'
            '  <path d="M82 28 Q88 45 82 62 M74 34 Q78 45 74 56" fill="none" stroke="#fff6d5" '
            'stroke-width="3" stroke-linecap="round" opacity="0.8"/>\n')
    write('sign_waits.svg', svg(90, 90, [screw, GLOW], body))
    # The same rattle for a lock that waits for something other than a screw: only the lid's
    # shake and a glint, no screw to mislead.
    body = ('  <circle cx="45" cy="45" r="26" fill="url(#glow)" opacity="0.7"/>\n'
            '  ' + sparkle(45, 45, 17) + '\n'
            '  <path d="M14 26 Q6 45 14 64 M24 33 Q19 45 24 57" fill="none" stroke="#fff6d5" '
            'stroke-width="3.5" stroke-linecap="round" opacity="0.85"/>\n'
            '  <path d="M76 26 Q84 45 76 64 M66 33 Q71 45 66 57" fill="none" stroke="#fff6d5" '
            'stroke-width="3.5" stroke-linecap="round" opacity="0.85"/>\n')
    write('sign_rattle.svg', svg(90, 90, [GLOW], body))
    # A puzzle that opens nothing, solved: its row glows lamp-gold and stays lit.
    gold = ('<radialGradient id="lit" cx="0.5" cy="0.5" r="0.62">'
            '<stop offset="0.5" stop-color="#ffe08a" stop-opacity="0"/>'
            '<stop offset="0.85" stop-color="#ffe08a" stop-opacity="0.5"/>'
            '<stop offset="1" stop-color="#e88a2c" stop-opacity="0"/></radialGradient>')
    body = ('  <rect x="4" y="4" width="592" height="92" rx="30" fill="url(#lit)"/>\n'
            '  <rect x="10" y="10" width="580" height="80" rx="26" fill="none" stroke="#ffe08a" '
            'stroke-width="4" opacity="0.9"/>\n'
            '  ' + sparkle(578, 18, 14) + '\n  ' + sparkle(22, 82, 9) + '\n')
    write('sign_solved.svg', svg(600, 100, [gold], body))
    # A panel asleep until what it waits for is done: a night-blue veil dims its buttons, and
    # a crescent moon with its z's sleeps in the corner, clear of the row of entered presses.
    zs = ''.join(f'<text x="{x}" y="{y}" font-family="DejaVu Serif" font-weight="bold" '
                 f'font-size="{size}" fill="#fff3c4">z</text>'
                 for x, y, size in ((262, 322, 22), (240, 330, 17), (222, 336, 13)))
    body = ('  <rect x="6" y="6" width="348" height="348" rx="28" fill="#0b1030" opacity="0.55"/>\n'
            '  <path d="M312 298 A20 20 0 1 0 332 330 A16 16 0 1 1 312 298 Z" fill="#fff3c4" '
            'stroke="#3a2410" stroke-width="1.5"/>\n'
            f'  {zs}\n')
    write('sign_asleep.svg', svg(360, 360, [], body))
    # One press of a button lock entered since its last try: a lit pip in a row under the pad.
    body = ('  <circle cx="16" cy="16" r="15" fill="url(#glow)"/>\n'
            '  <circle cx="16" cy="16" r="7" fill="url(#gold)" stroke="#3a2410" stroke-width="1.5"/>\n')
    write('mark_pip.svg', svg(32, 32, [GLOW, GOLD], body))
    # The pumpkin's cut lid comes off as the clock strikes: light spills from the rim and the
    # pumpkin jumps (laid over the pumpkin on the bookcase, its rim at this picture's curve).
    seam = 'M75 105 Q160 136 245 105'
    rays = ''.join(f'<path d="M{x1} {y1} L{x2} {y2}" stroke="#fff6d5" stroke-width="3" '
                   f'stroke-linecap="round" opacity="0.75"/>'
                   for x1, y1, x2, y2 in ((95, 104, 82, 78), (128, 116, 122, 84), (160, 120, 160, 86),
                                          (192, 116, 198, 84), (225, 104, 238, 78)))
    body = (f'  <path d="{seam}" fill="none" stroke="#e88a2c" stroke-width="26" stroke-linecap="round" opacity="0.35"/>\n'
            f'  <path d="{seam}" fill="none" stroke="#ffe08a" stroke-width="12" stroke-linecap="round" opacity="0.8"/>\n'
            f'  <path d="{seam}" fill="none" stroke="#fff6d5" stroke-width="4" stroke-linecap="round"/>\n'
            f'  {rays}\n'
            '  <path d="M52 70 Q40 56 52 42 M268 70 Q280 56 268 42" fill="none" stroke="#fff6d5" '
            'stroke-width="3" stroke-linecap="round" opacity="0.8"/>\n'
            '  ' + sparkle(160, 40, 16) + '\n')
    write('sign_lid_loose.svg', svg(320, 200, [], body))


def main():
    draw_dials()
    draw_colours()
    draw_candles()
    write('lantern.svg', lantern(False))
    write('lantern_lit.svg', lantern(True))
    write('bulb.svg', bulb(False))
    write('bulb_on.svg', bulb(True))
    for n in range(1, 7):
        write(f'pad_{n}.svg', pad(n, False))
        write(f'pad_{n}_pressed.svg', pad(n, True))
    draw_code_locks()
    draw_cards()
    draw_ok()
    draw_reset()
    draw_lock_handle()
    draw_signs()


if __name__ == '__main__':
    main()
