#!/usr/bin/env python3
"""Writes the inventory's pictures: every item at bar size (itemN.svg, 100 x 100) and as its
close-up (itemN_large.svg, 400 x 400: the same drawing on the lamp-lit cloth, with the
close-up's extra detail), and the item bar's own pieces. Each item is drawn once, below, so
the bar and the close-up cannot drift apart. Run it after changing a drawing:
    python3 assets/pictures/game/items/compose.py
"""
import os

HERE = os.path.dirname(os.path.abspath(__file__))
INK = "#3a2410"

DEFS = """
  <linearGradient id="gold" x1="0" y1="0" x2="0" y2="1">
    <stop offset="0" stop-color="#fff3c4"/><stop offset="1" stop-color="#d9a441"/></linearGradient>
  <linearGradient id="brass" x1="0" y1="0" x2="1" y2="1">
    <stop offset="0" stop-color="#f2d488"/><stop offset="1" stop-color="#a8741f"/></linearGradient>
  <linearGradient id="wood" x1="0" y1="0" x2="1" y2="1">
    <stop offset="0" stop-color="#8b5a2b"/><stop offset="1" stop-color="#3a2410"/></linearGradient>
  <linearGradient id="lightwood" x1="0" y1="0" x2="1" y2="0">
    <stop offset="0" stop-color="#c08a4e"/><stop offset="1" stop-color="#8b5a2b"/></linearGradient>
  <linearGradient id="steel" x1="0" y1="0" x2="1" y2="1">
    <stop offset="0" stop-color="#eef1f6"/><stop offset="1" stop-color="#7d8596"/></linearGradient>
  <linearGradient id="iron" x1="0" y1="0" x2="1" y2="1">
    <stop offset="0" stop-color="#6f7585"/><stop offset="1" stop-color="#2c303c"/></linearGradient>
  <linearGradient id="emerald" x1="0" y1="0" x2="1" y2="1">
    <stop offset="0" stop-color="#b9f5c8"/><stop offset="0.5" stop-color="#2fa35a"/>
    <stop offset="1" stop-color="#0d4a2a"/></linearGradient>
  <linearGradient id="ice" x1="0" y1="0" x2="1" y2="1">
    <stop offset="0" stop-color="#ffffff"/><stop offset="0.6" stop-color="#cfe6ff"/>
    <stop offset="1" stop-color="#7fa6d6"/></linearGradient>
  <linearGradient id="bone" x1="0" y1="0" x2="0" y2="1">
    <stop offset="0" stop-color="#fbf4e2"/><stop offset="1" stop-color="#cdbb94"/></linearGradient>
  <linearGradient id="paper" x1="0" y1="0" x2="1" y2="1">
    <stop offset="0" stop-color="#fbf1d6"/><stop offset="1" stop-color="#d8c398"/></linearGradient>
  <radialGradient id="potion" cx="0.45" cy="0.4" r="0.6">
    <stop offset="0" stop-color="#f3c6ff"/><stop offset="0.5" stop-color="#a447c9"/>
    <stop offset="1" stop-color="#4a1466"/></radialGradient>
  <radialGradient id="glint" cx="0.5" cy="0.5" r="0.5">
    <stop offset="0" stop-color="#fff6d5" stop-opacity="0.95"/>
    <stop offset="1" stop-color="#fff6d5" stop-opacity="0"/></radialGradient>
  <radialGradient id="cloth" cx="0.5" cy="0.42" r="0.7">
    <stop offset="0" stop-color="#3b2e5c"/><stop offset="0.6" stop-color="#1b2150"/>
    <stop offset="1" stop-color="#070b24"/></radialGradient>
  <radialGradient id="lamp" cx="0.5" cy="0.45" r="0.5">
    <stop offset="0" stop-color="#ffe08a" stop-opacity="0.35"/>
    <stop offset="1" stop-color="#ffe08a" stop-opacity="0"/></radialGradient>
"""

S = f'stroke="{INK}" stroke-width="1.6" stroke-linejoin="round"'


def glint(x, y, r=5):
    return f'<circle cx="{x}" cy="{y}" r="{r}" fill="url(#glint)"/>'


# Each item: (bar drawing, close-up detail), both in a 100 x 100 box.
ITEMS = {
    # 1: a sewing needle with red thread through its eye.
    1: (f'''<path d="M22 82 L76 20 L80 24 L27 85 Z" fill="url(#steel)" {S}/>
<ellipse cx="75" cy="24" rx="2.2" ry="4.5" transform="rotate(41 75 24)" fill="#1b2150"/>
<path d="M76 23 C92 8 96 40 70 46 C52 50 60 70 44 72" fill="none" stroke="#c0392b" stroke-width="3"
 stroke-linecap="round"/>''', glint(50, 52, 6)),
    # 2: a brass pocket compass with its ring and needle.
    2: (f'''<circle cx="50" cy="12" r="6" fill="none" stroke="url(#brass)" stroke-width="4"/>
<circle cx="50" cy="55" r="34" fill="url(#brass)" {S}/>
<circle cx="50" cy="55" r="27" fill="#fbf1d6" {S}/>
<path d="M50 32 L56 55 L50 78 L44 55 Z" fill="#c0392b" {S}/>
<path d="M50 55 L56 55 L50 78 L44 55 Z" fill="#eef1f6"/>
<circle cx="50" cy="55" r="3" fill="{INK}"/>''',
        '''<g stroke="#8b5a2b" stroke-width="1"><path d="M50 29 V33 M50 77 V81 M24 55 H28 M72 55 H76"/></g>
<text x="50" y="39" font-family="DejaVu Serif" font-size="7" text-anchor="middle" fill="#3a2410">N</text>'''),
    # 3: a small brass key with a round bow.
    3: (f'''<circle cx="30" cy="50" r="17" fill="url(#gold)" {S}/>
<circle cx="30" cy="50" r="7" fill="#1b2150" {S}/>
<rect x="45" y="45" width="42" height="10" rx="3" fill="url(#gold)" {S}/>
<path d="M72 55 V68 H78 V55 M82 55 V64 H87 V55" fill="url(#gold)" {S}/>''', glint(26, 42)),
    # 4: a long wooden ladle.
    4: (f'''<path d="M80 12 L86 18 L46 60 L40 54 Z" fill="url(#lightwood)" {S}/>
<ellipse cx="32" cy="68" rx="20" ry="15" transform="rotate(-45 32 68)" fill="url(#wood)" {S}/>
<ellipse cx="31" cy="67" rx="12" ry="8" transform="rotate(-45 31 67)" fill="#2b1f3d"/>''',
        '<path d="M58 44 L74 28 M62 46 L78 30" stroke="#c08a4e" stroke-width="0.8"/>'),
    # 5: a screwdriver's steel blade with its square tang, lying across.
    5: (f'''<g transform="rotate(-30 50 50)">
<rect x="6" y="40" width="22" height="20" rx="2" fill="url(#iron)" {S}/>
<path d="M10 44 H24 M10 50 H24 M10 56 H24" stroke="#9aa3b5" stroke-width="1.2"/>
<rect x="28" y="44" width="54" height="12" fill="url(#steel)" {S}/>
<path d="M82 44 L96 47 V53 L82 56 Z" fill="url(#steel)" {S}/></g>''',
        # The close-up shows what it lacks: the outline of a handle over its bare tang.
        glint(56, 46, 5) + '''<g transform="rotate(-30 50 50)" fill="#ffe08a" fill-opacity="0.1"
 stroke="#ffe08a" stroke-opacity="0.8" stroke-width="1.1" stroke-dasharray="3 2.2">
<path d="M-4 38 C-10 38 -12 62 -4 62 L18 60 L30 57 V43 L18 40 Z"/>
<path d="M18 40 V60"/></g>
<text x="2" y="62" font-family="DejaVu Sans" font-weight="bold" font-size="11" fill="#ffe08a"
 fill-opacity="0.9">?</text>'''),
    # 6: a fluted wooden handle with a hole for the blade.
    6: (f'''<path d="M20 38 C14 38 12 62 20 62 L66 58 C72 58 74 42 66 42 Z" fill="url(#lightwood)" {S}/>
<path d="M66 42 L80 45 V55 L66 58 Z" fill="url(#brass)" {S}/>
<rect x="78" y="47" width="6" height="6" fill="#1b2150"/>
<path d="M24 45 H60 M24 50 H62 M24 55 H60" stroke="#5a3a1c" stroke-width="1.2"/>''',
        # The close-up shows what it lacks: the outline of a blade in its empty socket.
        '''<path d="M30 44 H50" stroke="#fff3c4" stroke-opacity="0.5" stroke-width="1"/>
<g fill="#ffe08a" fill-opacity="0.1" stroke="#ffe08a" stroke-opacity="0.8" stroke-width="1.1"
 stroke-dasharray="3 2.2"><path d="M80 47 H104 L110 48.5 V51.5 L104 53 H80 Z"/></g>
<text x="90" y="42" font-family="DejaVu Sans" font-weight="bold" font-size="11" fill="#ffe08a"
 fill-opacity="0.9">?</text>'''),
    # 7: a crimped bottle cap.
    7: (f'''<path d="M50 24 L56 28 L63 26 L66 33 L73 35 L72 42 L77 48 L72 54 L73 61 L66 63 L63 70 L56 68
 L50 72 L44 68 L37 70 L34 63 L27 61 L28 54 L23 48 L28 42 L27 35 L34 33 L37 26 L44 28 Z"
 fill="#c0392b" {S}/>
<circle cx="50" cy="48" r="15" fill="#e25b45" stroke="#7a1f14" stroke-width="1.2"/>
<path d="M43 48 L50 40 L57 48 L50 56 Z" fill="url(#gold)"/>''', glint(44, 40)),
    # 8: a lamp-oil can with its long spout.
    8: (f'''<path d="M22 86 H70 L66 46 H26 Z" fill="url(#brass)" {S}/>
<path d="M26 46 L40 36 H54 L66 46 Z" fill="url(#gold)" {S}/>
<path d="M62 52 L90 20 L93 23 L68 58 Z" fill="url(#brass)" {S}/>
<path d="M26 62 C10 62 10 80 24 80" fill="none" stroke="{INK}" stroke-width="4"/>
<rect x="43" y="30" width="8" height="7" fill="url(#iron)" {S}/>''',
        '<path d="M30 70 H62" stroke="#fff3c4" stroke-opacity="0.5"/>' + glint(40, 58, 6)),
    # 9: a long iron key with a three-lobed bow, drawn a little short of the frame's edges so
    # that its bow does not reach past its slot.
    9: (f'''<g fill="url(#iron)" {S}>
<circle cx="26" cy="42" r="8"/><circle cx="26" cy="58" r="8"/><circle cx="17" cy="50" r="8"/>
<rect x="30" y="46" width="52" height="8" rx="2"/>
<path d="M68 54 V68 H74 V61 H78 V54 Z"/></g>
<circle cx="24" cy="50" r="4.5" fill="#1b2150"/>''', glint(34, 44, 4)),
    # 10: a brilliant-cut diamond.
    10: (f'''<path d="M28 36 L40 24 H60 L72 36 L50 80 Z" fill="url(#ice)" {S}/>
<path d="M28 36 H72 M40 24 L44 36 L50 80 M60 24 L56 36 L50 80 M44 36 L50 24 L56 36"
 fill="none" stroke="#7fa6d6" stroke-width="1"/>''', glint(42, 32, 7)),
    # 11: a slice of cake with a strawberry.
    11: (f'''<path d="M16 70 L80 48 V74 L16 86 Z" fill="#f6e3b5" {S}/>
<path d="M16 70 L50 36 L80 48 Z" fill="#fffaf0" {S}/>
<path d="M16 78 L80 60" stroke="#e06a8a" stroke-width="4"/>
<path d="M52 36 C44 30 46 20 54 22 C62 20 64 30 56 36 Z" fill="#d33a4f" {S}/>
<path d="M50 22 L54 17 L58 22" fill="#3f8a3a"/>''',
        '<g fill="#fff3c4"><circle cx="52" cy="28" r="0.9"/><circle cx="56" cy="30" r="0.9"/></g>'),
    # 12: a box of matches, two standing out.
    12: (f'''<rect x="18" y="48" width="64" height="34" rx="3" fill="#c0392b" {S}/>
<rect x="18" y="60" width="64" height="10" fill="#fff3c4" opacity="0.8"/>
<path d="M38 48 L34 18 M52 48 L56 16" stroke="#d9a441" stroke-width="4" stroke-linecap="round"/>
<circle cx="34" cy="17" r="4.5" fill="#7a1f14"/><circle cx="56" cy="15" r="4.5" fill="#7a1f14"/>''',
        '<path d="M26 76 H74" stroke="#7a1f14" stroke-width="1.5" stroke-dasharray="2 2"/>'),
    # 13: a skull.
    13: (f'''<path d="M50 14 C24 14 18 38 24 54 C26 60 32 62 34 66 V80 H66 V66 C68 62 74 60 76 54
 C82 38 76 14 50 14 Z" fill="url(#bone)" {S}/>
<ellipse cx="38" cy="46" rx="8" ry="9" fill="#2b1f3d"/><ellipse cx="62" cy="46" rx="8" ry="9" fill="#2b1f3d"/>
<path d="M50 56 L45 64 H55 Z" fill="#2b1f3d"/>
<path d="M40 72 V80 M46 72 V80 M52 72 V80 M58 72 V80" stroke="{INK}" stroke-width="1.4"/>''',
        '<path d="M62 22 C58 28 60 32 56 36" fill="none" stroke="#9d8a64" stroke-width="0.8"/>'),
    # 14: a sealed letter.
    14: (f'''<rect x="16" y="28" width="68" height="46" fill="url(#paper)" {S}/>
<path d="M16 28 L50 56 L84 28" fill="none" {S}/>
<circle cx="50" cy="56" r="8" fill="#a8262f" {S}/>
<path d="M46 56 H54 M50 52 V60" stroke="#e88a8a" stroke-width="1.4"/>''',
        '<path d="M20 70 L40 54 M80 70 L60 54" stroke="#b9a277" stroke-width="0.8"/>'),
    # 15: a framed photograph of a lady.
    15: (f'''<rect x="24" y="14" width="52" height="70" rx="3" fill="url(#wood)" {S}/>
<rect x="31" y="21" width="38" height="56" fill="#d8c398"/>
<circle cx="50" cy="42" r="9" fill="#5a3a1c"/>
<path d="M34 77 C34 60 66 60 66 77 Z" fill="#5a3a1c"/>
<path d="M44 84 L40 92 M56 84 L60 92" stroke="{INK}" stroke-width="3"/>''',
        '<path d="M44 32 C46 28 54 28 56 32" fill="none" stroke="#3a2410" stroke-width="1"/>'),
    # 16: a round-cut emerald.
    16: (f'''<circle cx="50" cy="50" r="30" fill="url(#emerald)" {S}/>
<circle cx="50" cy="50" r="16" fill="none" stroke="#b9f5c8" stroke-opacity="0.7" stroke-width="1.2"/>
<path d="M50 20 V34 M50 66 V80 M20 50 H34 M66 50 H80 M29 29 L39 39 M71 71 L61 61 M71 29 L61 39 M29 71 L39 61"
 stroke="#b9f5c8" stroke-opacity="0.5" stroke-width="1"/>''', glint(40, 38, 7)),
    # 17: a step-cut emerald, eight-sided.
    17: (f'''<path d="M34 18 H66 L80 32 V68 L66 82 H34 L20 68 V32 Z" fill="url(#emerald)" {S}/>
<path d="M40 28 H60 L70 38 V62 L60 72 H40 L30 62 V38 Z" fill="none" stroke="#b9f5c8"
 stroke-opacity="0.7" stroke-width="1.2"/>
<rect x="40" y="40" width="20" height="20" fill="none" stroke="#b9f5c8" stroke-opacity="0.5"/>''',
        glint(36, 30, 6)),
    # 18: the brew in a round flask.
    18: (f'''<rect x="42" y="10" width="16" height="10" rx="2" fill="url(#lightwood)" {S}/>
<path d="M44 20 H56 V38 C74 44 80 60 74 74 C68 88 32 88 26 74 C20 60 26 44 44 38 Z"
 fill="#cfe6ff" fill-opacity="0.35" {S}/>
<path d="M44 40 C50 43 54 39 56 40 C71 46 77 60 74 72 C70 86 30 86 26 72 C23 60 29 46 44 40 Z"
 fill="url(#potion)"/>
<circle cx="44" cy="62" r="3" fill="#f3c6ff"/><circle cx="56" cy="72" r="2" fill="#f3c6ff"/>
<circle cx="50" cy="50" r="2" fill="#f3c6ff"/>''',
        glint(36, 52, 7)),
    # 19: a little wooden chair, seen from the front and a little above.
    19: (f'''<g fill="url(#wood)" {S}>
<rect x="26" y="10" width="7" height="50"/><rect x="67" y="10" width="7" height="50"/>
<rect x="26" y="12" width="48" height="9" rx="2"/>
<rect x="33" y="27" width="34" height="5"/><rect x="33" y="37" width="34" height="5"/>
<rect x="28" y="70" width="7" height="22"/><rect x="65" y="70" width="7" height="22"/>
<rect x="34" y="64" width="5" height="20"/><rect x="61" y="64" width="5" height="20"/></g>
<path d="M22 62 L30 54 H70 L78 62 V70 H22 Z" fill="url(#lightwood)" {S}/>''',
        '<path d="M30 16 H70" stroke="#c08a4e" stroke-width="0.8"/>'),
    # 20: a wrapped bonbon.
    20: (f'''<ellipse cx="50" cy="50" rx="20" ry="15" fill="#e88a2c" {S}/>
<path d="M30 50 L12 36 L16 50 L12 64 Z M70 50 L88 36 L84 50 L88 64 Z" fill="#ffe08a" {S}/>
<path d="M40 38 C36 46 36 54 40 62 M50 35 V65 M60 38 C64 46 64 54 60 62" fill="none"
 stroke="#fff3c4" stroke-width="1.5"/>''', glint(44, 44, 5)),
    # 21: a lollipop with a spiral.
    21: (f'''<rect x="47" y="54" width="6" height="38" rx="2" fill="#fbf1d6" {S}/>
<circle cx="50" cy="36" r="24" fill="#f06a9a" {S}/>
<path d="M50 36 m0 -4 a4 4 0 1 1 -4 4 a8 8 0 1 1 8 8 a12 12 0 1 1 -12 -12 a16 16 0 1 1 16 16"
 fill="none" stroke="#fff3c4" stroke-width="3"/>''', ''),
    # 22: a ring doughnut with sprinkles.
    22: (f'''<circle cx="50" cy="52" r="32" fill="#c08a4e" {S}/>
<path d="M22 46 C24 30 40 22 54 22 C70 24 80 36 80 48 C74 44 70 52 64 48 C58 56 52 46 46 54
 C40 46 34 56 28 48 C26 50 24 48 22 46 Z" fill="#8b4aa8"/>
<circle cx="50" cy="52" r="11" fill="#1b2150" {S}/>
<g stroke-width="2.5" stroke-linecap="round"><path d="M36 34 l4 -2" stroke="#ffe08a"/>
<path d="M58 30 l3 3" stroke="#7fd6ff"/><path d="M68 40 l4 1" stroke="#fff"/>
<path d="M46 28 l-2 3" stroke="#7fd6ff"/></g>''', ''),
    # 23: the last key, large and gilded, with a crown bow and a red stone.
    23: (f'''<path d="M10 34 L16 20 L24 30 L32 16 L40 30 L48 20 L54 34 Z" fill="url(#gold)" {S}/>
<circle cx="32" cy="48" r="18" fill="url(#gold)" {S}/>
<circle cx="32" cy="48" r="6" fill="#a8262f" {S}/>
<rect x="48" y="44" width="40" height="9" rx="2" fill="url(#gold)" {S}/>
<path d="M70 53 V70 H76 V62 H81 V70 H87 V53 Z" fill="url(#gold)" {S}/>''', glint(28, 44, 6)),
    # 24: a playing card, the ace of hearts.
    24: (f'''<rect x="24" y="12" width="52" height="76" rx="6" fill="#fffaf0" {S} transform="rotate(-8 50 50)"/>
<path d="M50 62 C34 50 38 36 46 38 C49 39 50 42 50 44 C50 42 51 39 54 38 C62 36 66 50 50 62 Z"
 fill="#c0392b" transform="rotate(-8 50 50)"/>''',
        '<text x="30" y="26" font-family="DejaVu Serif" font-size="9" fill="#c0392b" transform="rotate(-8 50 50)">A</text>'),
    # 25: a short stack of gold coins.
    25: (f'''<g fill="url(#gold)" {S}>
<path d="M24 70 V80 C24 88 76 88 76 80 V70"/><ellipse cx="50" cy="70" rx="26" ry="8"/>
<path d="M24 56 V66 C24 74 76 74 76 66 V56"/><ellipse cx="50" cy="56" rx="26" ry="8"/>
<path d="M28 40 V50 C28 58 80 58 80 50 V40"/><ellipse cx="54" cy="40" rx="26" ry="8"/></g>
<path d="M54 35 L56 39 L60 39 L57 42 L58 46 L54 43.5 L50 46 L51 42 L48 39 L52 39 Z" fill="#a8741f"/>''',
        ''),
    # 26: a quill feather.
    26: (f'''<path d="M20 86 C30 60 46 30 82 12 C80 40 62 66 30 76 Z" fill="#eef1f6" {S}/>
<path d="M16 92 L24 80 C40 60 60 36 80 16" fill="none" stroke="{INK}" stroke-width="2"/>
<path d="M40 58 L58 54 M48 46 L68 40 M34 68 L48 66" stroke="#9aa3b5" stroke-width="1.2"/>''', ''),
    # 27: a gold ring with a blue stone.
    27: (f'''<ellipse cx="50" cy="60" rx="28" ry="22" fill="none" stroke="url(#gold)" stroke-width="9"/>
<ellipse cx="50" cy="60" rx="28" ry="22" fill="none" stroke="{INK}" stroke-width="1"/>
<path d="M40 38 L50 24 L60 38 L50 44 Z" fill="#3d6fd6" {S}/>
<path d="M40 38 H60" stroke="#9fc0ff" stroke-width="1"/>''', glint(47, 32, 4)),
    # 28: a hand bell.
    28: (f'''<rect x="45" y="8" width="10" height="22" rx="4" fill="url(#wood)" {S}/>
<path d="M50 28 C34 28 32 44 30 62 C28 72 22 74 20 78 H80 C78 74 72 72 70 62 C68 44 66 28 50 28 Z"
 fill="url(#brass)" {S}/>
<circle cx="50" cy="84" r="6" fill="url(#brass)" {S}/>''', glint(40, 46, 6)),
    # 29: an iron plate with four rivets.
    29: (f'''<path d="M14 30 L80 20 L88 68 L22 80 Z" fill="url(#iron)" {S}/>
<g fill="#9aa3b5" stroke="{INK}" stroke-width="1"><circle cx="22" cy="35" r="3.5"/>
<circle cx="76" cy="26" r="3.5"/><circle cx="82" cy="64" r="3.5"/><circle cx="27" cy="73" r="3.5"/></g>''',
        '<path d="M30 50 L70 44" stroke="#9aa3b5" stroke-width="0.8"/>'),
    # 30: an hourglass.
    30: (f'''<rect x="24" y="10" width="52" height="8" rx="2" fill="url(#wood)" {S}/>
<rect x="24" y="82" width="52" height="8" rx="2" fill="url(#wood)" {S}/>
<path d="M32 18 H68 C68 40 54 44 54 50 C54 56 68 60 68 82 H32 C32 60 46 56 46 50 C46 44 32 40 32 18 Z"
 fill="#cfe6ff" fill-opacity="0.35" {S}/>
<path d="M38 30 H62 C60 40 52 44 50 48 C48 44 40 40 38 30 Z M36 82 C38 70 46 66 50 64 C54 66 62 70 64 82 Z"
 fill="#ffe08a"/>''', ''),
}

# Item 11's second picture: the slice laid on its side, the candle hidden in the sponge.
CAKE_INSIDE = (f'''<path d="M14 78 H86 V64 H14 Z" fill="#f6e3b5" {S}/>
<path d="M14 64 C30 54 70 54 86 64 Z" fill="#fffaf0" {S}/>
<path d="M14 71 H86" stroke="#e06a8a" stroke-width="4"/>
<rect x="44" y="30" width="12" height="36" rx="2" fill="#f06a9a" {S}/>
<path d="M50 30 V24" stroke="{INK}" stroke-width="1.5"/>
<path d="M50 8 C56 16 56 22 50 24 C44 22 44 16 50 8 Z" fill="#ffe08a"/>''', glint(50, 18, 10))

# The brew's flask once one great pumpkin has had its half: the brew down to the bottom of the
# bulb, the glass above it empty.
HALF_BREW = (f'''<rect x="42" y="10" width="16" height="10" rx="2" fill="url(#lightwood)" {S}/>
<path d="M44 20 H56 V38 C74 44 80 60 74 74 C68 88 32 88 26 74 C20 60 26 44 44 38 Z"
 fill="#cfe6ff" fill-opacity="0.35" {S}/>
<path d="M25 66 C40 62 60 70 75 64 C76 72 72 80 62 84 C54 87 40 87 32 82 C26 78 24 72 25 66 Z"
 fill="url(#potion)"/>
<circle cx="46" cy="74" r="2.5" fill="#f3c6ff"/>''', glint(36, 52, 7))

# The screwdriver: the handle with the blade set in.
SCREWDRIVER = (f'''<g transform="rotate(-35 50 50)">
<path d="M6 40 C0 40 -2 60 6 60 L44 57 C50 57 52 43 44 43 Z" fill="url(#lightwood)" {S}/>
<path d="M10 46 H40 M10 50 H42 M10 54 H40" stroke="#5a3a1c" stroke-width="1.2"/>
<path d="M44 43 L56 46 V54 L44 57 Z" fill="url(#brass)" {S}/>
<rect x="56" y="47" width="32" height="6" fill="url(#steel)" {S}/>
<path d="M88 47 L97 48.5 V51.5 L88 53 Z" fill="url(#steel)" {S}/></g>''', glint(60, 44, 5))


def svg(view, body):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 {view} {view}" '
            f'width="{view}" height="{view}">\n<defs>{DEFS}</defs>\n{body}\n</svg>\n')


def bar(drawing):
    return svg(100, drawing[0])


def large(drawing):
    backdrop = ('<rect width="400" height="400" rx="24" fill="url(#cloth)"/>'
                '<circle cx="200" cy="180" r="190" fill="url(#lamp)"/>'
                '<ellipse cx="200" cy="350" rx="130" ry="16" fill="#070b24" opacity="0.5"/>')
    return svg(400, backdrop + '<g transform="translate(40 30) scale(3.2)">'
               + drawing[0] + drawing[1] + '</g>')


def write(name, text):
    with open(os.path.join(HERE, name), "w") as f:
        f.write(text)


# The bar's own pieces.
PIECES = {
    # A slot's tile, drawn under its picture.
    "slot.svg": svg(100, '''<rect x="3" y="3" width="94" height="94" rx="12" fill="#1b2150" stroke="#d9a441"
 stroke-opacity="0.6" stroke-width="2"/><rect x="9" y="9" width="82" height="82" rx="8" fill="#070b24"
 opacity="0.6"/>'''),
    # The empty slot: a faint keyhole of light, so an empty slot reads as empty.
    "empty.svg": svg(100, '''<circle cx="50" cy="50" r="14" fill="url(#lamp)"/><circle cx="50" cy="50"
 r="3" fill="#d9a441" opacity="0.35"/>'''),
    # The mask over a used-up item: dimmed, with a gold tick.
    "mask.svg": svg(100, '''<rect x="3" y="3" width="94" height="94" rx="12" fill="#070b24" opacity="0.62"/>
<path d="M62 80 L72 90 L92 66" fill="none" stroke="url(#gold)" stroke-width="6" stroke-linecap="round"
 stroke-linejoin="round"/>'''),
    # The selection frame: a lit gold border.
    "frame.svg": svg(100, '''<rect x="3" y="3" width="94" height="94" rx="12" fill="none" stroke="#ffe08a"
 stroke-width="6"/><rect x="1" y="1" width="98" height="98" rx="13" fill="none" stroke="#e88a2c"
 stroke-width="1.5"/><circle cx="8" cy="8" r="4" fill="#fff6d5"/><circle cx="92" cy="92" r="4"
 fill="#fff6d5"/>'''),
    # The backing of a slot's other held item, drawn small at the slot's corner.
    "other.svg": svg(100, '''<circle cx="50" cy="50" r="46" fill="#1b2150" stroke="url(#gold)"
 stroke-width="6"/><circle cx="50" cy="50" r="38" fill="#070b24" opacity="0.5"/>'''),
    # The close-up's frame, under its picture.
    "panel.svg": svg(100, '''<rect x="1" y="1" width="98" height="98" rx="6" fill="#0b0d1c" stroke="#d9a441"
 stroke-width="1.5"/><rect x="4" y="4" width="92" height="92" rx="4" fill="none" stroke="#3a2410"/>'''),
    # The close-up's return button.
    "close.svg": svg(100, '''<circle cx="50" cy="50" r="44" fill="#2b1f3d" stroke="url(#gold)" stroke-width="5"/>
<path d="M32 32 L68 68 M68 32 L32 68" stroke="url(#gold)" stroke-width="9" stroke-linecap="round"/>'''),
    # The control that opens the selected item's close-up: a magnifying glass.
    "look.svg": svg(100, '''<rect x="3" y="3" width="94" height="94" rx="14" fill="#2b1f3d" stroke="#d9a441"
 stroke-width="2"/><circle cx="42" cy="42" r="20" fill="#cfe6ff" fill-opacity="0.25" stroke="url(#gold)"
 stroke-width="6"/><path d="M57 57 L80 80" stroke="url(#wood)" stroke-width="11" stroke-linecap="round"/>
<circle cx="36" cy="36" r="5" fill="url(#glint)"/>'''),
    # A loosened screw, for the room objects of the three screws.
    "screw.svg": svg(100, f'''<circle cx="50" cy="50" r="26" fill="url(#steel)" {S}/><path d="M34 50 H66"
 stroke="{INK}" stroke-width="5"/><path d="M20 84 C30 80 40 86 50 80" fill="none" stroke="#9aa3b5"
 stroke-width="2"/>'''),
}

# The orbs that the needle, the cap and the diamond set free: star, moon and sun.
ORBS = {
    "orb1.svg": ("#c0392b", '<path d="M50 34 L54 46 L66 46 L56 53 L60 65 L50 58 L40 65 L44 53 L34 46 L46 46 Z" fill="#fff3c4"/>'),
    "orb2.svg": ("#3d6fd6", '<path d="M58 34 A17 17 0 1 0 58 66 A13 13 0 1 1 58 34 Z" fill="#fff3c4"/>'),
    "orb3.svg": ("#d9a441", '<circle cx="50" cy="50" r="9" fill="#fff3c4"/><path d="M50 32 V38 M50 62 V68 M32 50 H38 M62 50 H68 M37 37 L41 41 M59 59 L63 63 M63 37 L59 41 M41 59 L37 63" stroke="#fff3c4" stroke-width="3"/>'),
}

# The cauldron's brewing, in five pictures: the pot, then rising bubbles and steam.
def cauldron(stage):
    bubbles = "".join(
        f'<circle cx="{30 + (i * 37) % 40}" cy="{40 - stage * 6 - (i * 13) % 14}" r="{2 + (i % 3)}" '
        f'fill="#b9f5c8" opacity="0.9"/>' for i in range(stage * 3))
    steam = "".join(
        f'<path d="M{30 + i * 20} 36 C{24 + i * 20} {28 - stage * 4} {36 + i * 20} {20 - stage * 4} '
        f'{30 + i * 20} {12 - stage * 2}" fill="none" stroke="#eef1f6" stroke-opacity="{0.15 * stage}" '
        f'stroke-width="3"/>' for i in range(3)) if stage else ""
    return svg(100, f'''<path d="M14 44 H86 C86 70 72 86 50 86 C28 86 14 70 14 44 Z" fill="url(#iron)" {S}/>
<ellipse cx="50" cy="44" rx="36" ry="8" fill="#2fa35a" {S}/>
<ellipse cx="50" cy="44" rx="{10 + stage * 5}" ry="{2 + stage}" fill="#b9f5c8" opacity="{0.2 + stage * 0.15}"/>
<path d="M28 86 L22 96 M72 86 L78 96" stroke="{INK}" stroke-width="5"/>
<circle cx="50" cy="92" r="{3 + stage * 2}" fill="#e88a2c" opacity="0.8"/>{bubbles}{steam}''')


def main():
    for n, drawing in ITEMS.items():
        write(f"item{n}.svg", bar(drawing))
        write(f"item{n}_large.svg", large(drawing))
    write("item11_inside_large.svg", large(CAKE_INSIDE))
    write("screwdriver.svg", bar(SCREWDRIVER))
    write("screwdriver_large.svg", large(SCREWDRIVER))
    write("brew_half.svg", bar(HALF_BREW))
    write("brew_half_large.svg", large(HALF_BREW))
    for name, text in PIECES.items():
        write(name, text)
    for name, (colour, mark) in ORBS.items():
        write(name, svg(100, f'<circle cx="50" cy="50" r="30" fill="{colour}" {S}/>{mark}'
                              f'<circle cx="40" cy="38" r="8" fill="url(#glint)"/>'))
    for stage in range(5):
        write(f"cauldron{stage}.svg", cauldron(stage))


if __name__ == "__main__":
    main()
