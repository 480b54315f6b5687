#!/usr/bin/env python3
"""Generates the stage backgrounds (assets/Atlas/Backgrounds/, 1080 x 1200 flat scenes; with
stages.py's, one per stage of trainer_config) and the character portraits (assets/Atlas/Portraits/,
256 x 256).
The figure stands on the floor line, about three fifths down the scene. The build never runs
it; the generated files are committed."""
import os

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
ASSETS = os.path.join(ROOT, "assets")
W, H = 1080, 1200
INK = "#2B2D42"
FLOOR = 760  # where the floor meets the wall, from the top


def doc(body, defs=""):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{W}" height="{H}" viewBox="0 0 {W} {H}">\n'
            f"<defs>{defs}</defs>\n{body}</svg>\n")


def grad(name, top, bottom):
    return (f'<linearGradient id="{name}" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="{top}"/>'
            f'<stop offset="1" stop-color="{bottom}"/></linearGradient>')


def tree(x, y, s, leaf="#60C929", dark="#3E8E1A"):
    return (f'<rect x="{x - 14 * s}" y="{y - 120 * s}" width="{28 * s}" height="{120 * s}" rx="8" fill="#8A5A3C"/>'
            f'<circle cx="{x}" cy="{y - 170 * s}" r="{90 * s}" fill="{dark}"/>'
            f'<circle cx="{x - 50 * s}" cy="{y - 140 * s}" r="{60 * s}" fill="{leaf}"/>'
            f'<circle cx="{x + 45 * s}" cy="{y - 200 * s}" r="{62 * s}" fill="{leaf}"/>'
            f'<circle cx="{x + 10 * s}" cy="{y - 130 * s}" r="{55 * s}" fill="{leaf}"/>')


def cloud(x, y, s, colour="#FFFFFF", op=0.9):
    return (f'<g fill="{colour}" fill-opacity="{op}"><ellipse cx="{x}" cy="{y}" rx="{90 * s}" ry="{34 * s}"/>'
            f'<circle cx="{x - 35 * s}" cy="{y - 18 * s}" r="{36 * s}"/><circle cx="{x + 25 * s}" cy="{y - 30 * s}" r="{44 * s}"/></g>')


def home():
    b = [f'<rect width="{W}" height="{FLOOR}" fill="#F4E3C1"/>',
         # wallpaper stripes
         *[f'<rect x="{x}" y="0" width="40" height="{FLOOR}" fill="#EBD3A8" fill-opacity="0.5"/>' for x in range(0, W, 120)],
         f'<rect y="{FLOOR}" width="{W}" height="{H - FLOOR}" fill="#C98F5E"/>',
         *[f'<rect x="0" y="{y}" width="{W}" height="6" fill="#B07A4C"/>' for y in range(FLOOR + 60, H, 80)],
         f'<rect y="{FLOOR - 18}" width="{W}" height="22" fill="#FFF7E8" stroke="{INK}" stroke-width="4"/>',
         # window with sky
         f'<rect x="90" y="130" width="300" height="340" rx="14" fill="#BFE6FF" stroke="{INK}" stroke-width="8"/>',
         cloud(200, 250, 0.7), f'<rect x="236" y="130" width="8" height="340" fill="{INK}"/>',
         f'<rect x="90" y="296" width="300" height="8" fill="{INK}"/>',
         f'<rect x="70" y="460" width="340" height="26" rx="8" fill="#FFF7E8" stroke="{INK}" stroke-width="6"/>',
         # picture frame and a clock
         f'<rect x="700" y="170" width="220" height="160" rx="10" fill="#FFA02E" stroke="{INK}" stroke-width="8"/>',
         f'<path d="M720,310 L790,230 L840,280 L870,250 L900,310 Z" fill="#60C929"/>',
         f'<circle cx="860" cy="215" r="18" fill="#FBF400"/>',
         f'<circle cx="600" cy="170" r="50" fill="#FFFFFF" stroke="{INK}" stroke-width="8"/>',
         f'<path d="M600,170 L600,135 M600,170 L625,180" stroke="{INK}" stroke-width="6" stroke-linecap="round"/>',
         # sofa at the back right, a plant on the left, a rug
         f'<rect x="720" y="560" width="320" height="150" rx="30" fill="#8E5CF7" stroke="{INK}" stroke-width="8"/>',
         f'<rect x="700" y="620" width="360" height="110" rx="30" fill="#A57BFA" stroke="{INK}" stroke-width="8"/>',
         f'<rect x="730" y="728" width="20" height="30" fill="{INK}"/><rect x="1010" y="728" width="20" height="30" fill="{INK}"/>',
         f'<path d="M110,740 L90,640 L190,640 L170,740 Z" fill="#E84A4A" stroke="{INK}" stroke-width="8" stroke-linejoin="round"/>',
         f'<ellipse cx="115" cy="590" rx="30" ry="60" fill="#60C929" stroke="{INK}" stroke-width="6" transform="rotate(-25 115 590)"/>',
         f'<ellipse cx="170" cy="585" rx="30" ry="62" fill="#3E8E1A" stroke="{INK}" stroke-width="6" transform="rotate(25 170 585)"/>',
         f'<ellipse cx="540" cy="930" rx="420" ry="110" fill="#FF8A3D" stroke="{INK}" stroke-width="8"/>',
         f'<ellipse cx="540" cy="930" rx="330" ry="75" fill="none" stroke="#FFF7E8" stroke-width="10"/>']
    return doc("\n".join(b))


def park():
    b = [f'<rect width="{W}" height="{H}" fill="url(#sky)"/>',
         f'<circle cx="860" cy="170" r="80" fill="#FBF400" fill-opacity="0.9"/>',
         cloud(250, 180, 1.1), cloud(650, 110, 0.8),
         f'<path d="M0,640 Q270,480 560,600 T1080,560 L1080,{H} L0,{H} Z" fill="#8FD46B"/>',
         f'<path d="M0,720 Q300,620 620,700 T1080,690 L1080,{H} L0,{H} Z" fill="#60C929"/>',
         tree(130, 720, 1.3), tree(930, 700, 1.1), tree(760, 640, 0.7, "#8FD46B", "#60C929"),
         f'<path d="M380,{H} Q520,900 540,760 L620,760 Q640,900 820,{H} Z" fill="#F1DDB0"/>',
         # bench
         f'<rect x="820" y="800" width="220" height="26" rx="8" fill="#C98F5E" stroke="{INK}" stroke-width="6"/>',
         f'<rect x="820" y="760" width="220" height="24" rx="8" fill="#C98F5E" stroke="{INK}" stroke-width="6"/>',
         f'<rect x="840" y="826" width="14" height="50" fill="{INK}"/><rect x="1006" y="826" width="14" height="50" fill="{INK}"/>',
         *[f'<circle cx="{x}" cy="{y}" r="9" fill="{c}"/>' for x, y, c in
           ((80, 980, "#FFFFFF"), (200, 1060, "#FBF400"), (300, 940, "#E84A4A"), (920, 1000, "#FFFFFF"), (1000, 1100, "#FBF400"))]]
    return doc("\n".join(b), grad("sky", "#9AD8FF", "#E6F7FF"))


def garage():
    b = [f'<rect width="{W}" height="{FLOOR}" fill="#D9D4CC"/>',
         f'<rect y="{FLOOR}" width="{W}" height="{H - FLOOR}" fill="#A7A9AC"/>',
         *[f'<path d="M{x},{FLOOR} L{x - 140},{H}" stroke="#95979A" stroke-width="4"/>' for x in range(100, 1300, 220)],
         # roll-up door
         f'<rect x="300" y="90" width="480" height="{FLOOR - 90}" fill="#C7C0B5" stroke="{INK}" stroke-width="8"/>',
         *[f'<rect x="300" y="{y}" width="480" height="8" fill="#ADA597"/>' for y in range(140, FLOOR, 50)],
         f'<rect x="500" y="{FLOOR - 60}" width="80" height="20" rx="8" fill="{INK}"/>',
         # shelf with boxes and paint cans
         f'<rect x="40" y="300" width="210" height="14" fill="#8A5A3C"/><rect x="40" y="480" width="210" height="14" fill="#8A5A3C"/>',
         f'<rect x="60" y="220" width="90" height="80" fill="#E9C99B" stroke="{INK}" stroke-width="5"/>',
         f'<rect x="160" y="250" width="70" height="50" fill="#FFA02E" stroke="{INK}" stroke-width="5"/>',
         f'<rect x="60" y="420" width="50" height="60" rx="6" fill="#3FA9F5" stroke="{INK}" stroke-width="5"/>',
         f'<rect x="125" y="420" width="50" height="60" rx="6" fill="#E84A4A" stroke="{INK}" stroke-width="5"/>',
         # tyres and a toolboard
         f'<circle cx="930" cy="680" r="70" fill="{INK}"/><circle cx="930" cy="680" r="30" fill="#7A7C80"/>',
         f'<circle cx="930" cy="560" r="70" fill="#3A3C50"/><circle cx="930" cy="560" r="30" fill="#7A7C80"/>',
         f'<rect x="830" y="150" width="200" height="220" rx="8" fill="#FFF7E8" stroke="{INK}" stroke-width="6"/>',
         f'<path d="M870,190 L870,320 M930,190 L930,280 M990,190 L990,330" stroke="#2B2D42" stroke-width="12" stroke-linecap="round"/>',
         f'<circle cx="540" cy="40" r="22" fill="#FBF400" stroke="{INK}" stroke-width="5"/>',
         f'<ellipse cx="540" cy="980" rx="300" ry="60" fill="#8C8E91" fill-opacity="0.5"/>']
    return doc("\n".join(b))


def gym():
    b = [f'<rect width="{W}" height="{FLOOR}" fill="#BFD7F2"/>',
         f'<rect y="0" width="{W}" height="90" fill="#FF8A3D"/>',
         f'<rect y="90" width="{W}" height="14" fill="#FFFFFF"/>',
         f'<rect y="{FLOOR}" width="{W}" height="{H - FLOOR}" fill="#3A3C50"/>',
         *[f'<rect x="{x}" y="{FLOOR}" width="4" height="{H - FLOOR}" fill="#2B2D42"/>' for x in range(0, W, 180)],
         # mirror
         f'<rect x="280" y="180" width="520" height="420" rx="12" fill="#E6F3FF" stroke="{INK}" stroke-width="8"/>',
         f'<path d="M330,560 L480,220 M420,580 L600,200" stroke="#FFFFFF" stroke-width="26" stroke-opacity="0.8"/>',
         # weight rack left
         f'<rect x="40" y="420" width="18" height="{FLOOR - 420}" fill="{INK}"/><rect x="200" y="420" width="18" height="{FLOOR - 420}" fill="{INK}"/>',
         f'<rect x="30" y="500" width="200" height="12" fill="{INK}"/><rect x="30" y="640" width="200" height="12" fill="{INK}"/>',
         *[f'<circle cx="{x}" cy="{y}" r="{r}" fill="{c}" stroke="{INK}" stroke-width="5"/>' for x, y, r, c in
           ((70, 470, 28, "#E84A4A"), (125, 470, 28, "#3FA9F5"), (180, 470, 28, "#60C929"),
            (80, 600, 38, "#FFA02E"), (160, 600, 38, "#8E5CF7"))],
         # bench press right
         f'<rect x="830" y="630" width="210" height="34" rx="12" fill="#E84A4A" stroke="{INK}" stroke-width="6"/>',
         f'<rect x="850" y="664" width="16" height="90" fill="{INK}"/><rect x="1000" y="664" width="16" height="90" fill="{INK}"/>',
         f'<rect x="1010" y="420" width="16" height="220" fill="{INK}"/>',
         f'<rect x="790" y="440" width="280" height="12" rx="6" fill="#A7A9AC" stroke="{INK}" stroke-width="4"/>',
         f'<rect x="800" y="400" width="30" height="90" rx="6" fill="#2B2D42"/><rect x="1030" y="400" width="30" height="90" rx="6" fill="#2B2D42"/>',
         f'<ellipse cx="540" cy="960" rx="380" ry="70" fill="#60C929" fill-opacity="0.9"/>',
         f'<ellipse cx="540" cy="960" rx="380" ry="70" fill="none" stroke="{INK}" stroke-width="6"/>']
    return doc("\n".join(b))


def beach():
    b = [f'<rect width="{W}" height="{H}" fill="url(#sky)"/>',
         f'<circle cx="220" cy="190" r="90" fill="#FBF400"/>', cloud(760, 150, 1.0), cloud(480, 260, 0.6),
         f'<rect y="520" width="{W}" height="240" fill="#3FA9F5"/>',
         f'<path d="M0,560 Q60,545 120,560 T240,560 T360,560 T480,560 T600,560 T720,560 T840,560 T960,560 T1080,560" fill="none" stroke="#FFFFFF" stroke-width="6" stroke-opacity="0.7"/>',
         f'<path d="M0,650 Q80,635 160,650 T320,650 T480,650 T640,650 T800,650 T960,650 T1120,650" fill="none" stroke="#FFFFFF" stroke-width="6" stroke-opacity="0.5"/>',
         f'<path d="M0,740 Q300,700 560,740 T1080,730 L1080,{H} L0,{H} Z" fill="#FFE2A8"/>',
         # palm
         f'<path d="M930,1000 Q900,800 960,560" fill="none" stroke="#8A5A3C" stroke-width="40" stroke-linecap="round"/>',
         *[f'<path d="M960,560 Q{x1},{y1} {x2},{y2}" fill="none" stroke="#3E8E1A" stroke-width="34" stroke-linecap="round"/>'
           for x1, y1, x2, y2 in ((860, 480, 780, 560), (900, 440, 820, 420), (1030, 440, 1080, 470), (1010, 500, 1070, 600))],
         # umbrella and towel
         f'<path d="M120,980 L190,640" stroke="{INK}" stroke-width="10"/>',
         f'<path d="M40,680 Q190,520 340,680 Z" fill="#E84A4A" stroke="{INK}" stroke-width="6" transform="rotate(10 190 660)"/>',
         f'<rect x="60" y="1020" width="280" height="90" rx="12" fill="#8E5CF7" stroke="{INK}" stroke-width="6" transform="rotate(-6 200 1065)"/>',
         f'<circle cx="820" cy="1080" r="40" fill="#FFFFFF" stroke="{INK}" stroke-width="6"/>',
         f'<path d="M780,1080 L860,1080 M820,1040 L820,1120" stroke="#FF8A3D" stroke-width="12"/>']
    return doc("\n".join(b), grad("sky", "#7CCBFF", "#FFF1CC"))


def stadium():
    b = [f'<rect width="{W}" height="{H}" fill="url(#sky)"/>',
         f'<path d="M0,200 Q540,120 1080,200 L1080,640 L0,640 Z" fill="#5B6178"/>',
         *[f'<path d="M0,{y} Q540,{y - 80} 1080,{y}" fill="none" stroke="#454A5E" stroke-width="10"/>' for y in range(260, 640, 60)],
         *[f'<circle cx="{x}" cy="{y}" r="11" fill="{c}"/>' for i, (x, y, c) in enumerate(
             (((37 * k) % 1080, 240 + (k % 6) * 62 - abs(540 - (37 * k) % 1080) * 0.0 + 30,
               ["#FFA02E", "#E84A4A", "#3FA9F5", "#FBF400", "#FFFFFF", "#8E5CF7"][k % 6]) for k in range(0, 170)))],
         f'<rect y="600" width="{W}" height="40" fill="#FFFFFF"/><rect y="606" width="{W}" height="28" fill="#3FA9F5"/>',
         f'<rect y="640" width="{W}" height="{H - 640}" fill="#60C929"/>',
         f'<path d="M0,740 L{W},740 L{W},{H} L0,{H} Z" fill="#E8663C"/>',
         *[f'<path d="M0,{y} L{W},{y}" stroke="#FFFFFF" stroke-width="6"/>' for y in (740, 850, 980, 1130)],
         # floodlights
         *[f'<rect x="{x}" y="20" width="16" height="200" fill="{INK}"/><rect x="{x - 52}" y="10" width="120" height="56" rx="10" fill="#FFF7E8" stroke="{INK}" stroke-width="6"/>'
           for x in (110, 950)],
         f'<text x="0" y="0"/>']
    return doc("\n".join(b).replace('<text x="0" y="0"/>', ""), grad("sky", "#2F4B7C", "#C9E7D8"))


def mountain():
    b = [f'<rect width="{W}" height="{H}" fill="url(#sky)"/>',
         f'<circle cx="820" cy="160" r="70" fill="#FFF7E8"/>', cloud(260, 150, 0.9),
         f'<path d="M-40,640 L260,230 L480,640 Z" fill="#8C7FC0"/>',
         f'<path d="M260,230 L330,330 L290,310 L250,350 L210,300 Z" fill="#FFFFFF"/>',
         f'<path d="M300,660 L660,170 L1040,660 Z" fill="#6F62A8"/>',
         f'<path d="M660,170 L750,290 L700,270 L660,310 L615,270 L575,290 Z" fill="#FFFFFF"/>',
         f'<path d="M760,660 L1000,340 L1200,660 Z" fill="#8C7FC0"/>',
         f'<path d="M0,640 Q300,580 600,640 T1080,620 L1080,{H} L0,{H} Z" fill="#7CC35B"/>',
         f'<path d="M0,760 Q400,700 700,760 T1080,750 L1080,{H} L0,{H} Z" fill="#60C929"/>',
         *[f'<path d="M{x},{y} L{x - 40 * s},{y + 120 * s} L{x + 40 * s},{y + 120 * s} Z M{x},{y + 50 * s} L{x - 52 * s},{y + 170 * s} L{x + 52 * s},{y + 170 * s} Z" fill="#3E8E1A"/>'
           f'<rect x="{x - 8 * s}" y="{y + 170 * s}" width="{16 * s}" height="{30 * s}" fill="#8A5A3C"/>'
           for x, y, s in ((90, 520, 1.0), (190, 570, 0.8), (920, 520, 1.1), (1010, 580, 0.7))],
         f'<path d="M80,1060 Q140,1000 200,1060 Z" fill="#A7A9AC" stroke="{INK}" stroke-width="6"/>',
         f'<path d="M880,1000 Q960,920 1040,1000 Z" fill="#A7A9AC" stroke="{INK}" stroke-width="6"/>',
         # flag on the summit
         f'<path d="M660,170 L660,90" stroke="{INK}" stroke-width="6"/><path d="M660,90 L720,108 L660,126 Z" fill="#E84A4A"/>']
    return doc("\n".join(b), grad("sky", "#BDB3E0", "#FFE9D6"))


def olympus():
    cols = []
    for x in (170, 370, 710, 910):
        cols.append(f'<rect x="{x - 40}" y="300" width="80" height="420" fill="#FFF7E8" stroke="{INK}" stroke-width="6"/>')
        cols += [f'<path d="M{x + dx},310 L{x + dx},710" stroke="#E9C99B" stroke-width="5"/>' for dx in (-18, 0, 18)]
        cols.append(f'<rect x="{x - 56}" y="280" width="112" height="30" rx="6" fill="#FFF7E8" stroke="{INK}" stroke-width="6"/>')
        cols.append(f'<rect x="{x - 56}" y="712" width="112" height="30" rx="6" fill="#FFF7E8" stroke="{INK}" stroke-width="6"/>')
    b = [f'<rect width="{W}" height="{H}" fill="url(#sky)"/>',
         f'<circle cx="540" cy="420" r="260" fill="#FFFFFF" fill-opacity="0.35"/>',
         cloud(150, 140, 1.2), cloud(930, 110, 1.0), cloud(980, 560, 0.9, "#FFFFFF", 0.7), cloud(90, 600, 0.8, "#FFFFFF", 0.7),
         f'<path d="M80,280 L540,120 L1000,280 Z" fill="#FFF7E8" stroke="{INK}" stroke-width="8" stroke-linejoin="round"/>',
         f'<path d="M300,250 L540,170 L780,250 Z" fill="#FBC02D"/>',
         *cols,
         f'<rect x="40" y="740" width="1000" height="40" fill="#FFF7E8" stroke="{INK}" stroke-width="6"/>',
         f'<rect y="780" width="{W}" height="{H - 780}" fill="#F3E6C6"/>',
         *[f'<path d="M{x},780 L{x * 1.6 - 324},{H}" stroke="#E9C99B" stroke-width="4"/>' for x in range(0, 1200, 135)],
         f'<path d="M0,900 L{W},900 M0,1050 L{W},1050" stroke="#E9C99B" stroke-width="4"/>',
         # laurel
         *[f'<ellipse cx="{540 + sx * (60 + k * 22)}" cy="{200 - k * 4}" rx="16" ry="8" fill="#60C929" transform="rotate({sx * (20 + k * 10)} {540 + sx * (60 + k * 22)} {200 - k * 4})"/>'
           for sx in (-1, 1) for k in range(4)]]
    return doc("\n".join(b), grad("sky", "#FFD27F", "#FFF3D6"))


def portrait(male, strong, video):
    """Head and shoulders on a round badge, drawn like the figures."""
    skin = "#F4C6A0" if male else "#F8D2B4"
    hair = "#5A3A22" if male else "#7A3E1D"
    top = ("#E84A4A" if strong else "#A7A9AC") if male else ("#8E5CF7" if strong else "#3FA9F5")
    bg = "#FFA02E" if male else "#FF8A3D"
    sw = 96 if strong else 62
    if not male:
        sw = 70
    p = [f'<circle cx="128" cy="128" r="122" fill="{bg}" stroke="{INK}" stroke-width="8"/>',
         f'<circle cx="128" cy="128" r="104" fill="#FFF7E8" fill-opacity="0.35"/>',
         # shoulders
         f'<path d="M{128 - sw},222 Q{128 - sw},180 {128 - 30},176 L{128 + 30},176 Q{128 + sw},180 {128 + sw},222 Q128,262 {128 - sw},222 Z" fill="{skin}" stroke="{INK}" stroke-width="6"/>',
         f'<path d="M{128 - sw * 0.55},238 Q{128 - sw * 0.5},196 {128 - 22},184 Q128,210 {128 + 22},184 Q{128 + sw * 0.5},196 {128 + sw * 0.55},238 Q128,252 {128 - sw * 0.55},238 Z" fill="{top}" stroke="{INK}" stroke-width="6"/>']
    if not male:
        p.append(f'<path d="M170,70 C214,78 214,150 196,180 C190,150 176,120 168,96 Z" fill="{hair}" stroke="{INK}" stroke-width="6"/>')
    p += [f'<rect x="{128 - 16}" y="150" width="32" height="34" fill="#E3A982" stroke="{INK}" stroke-width="6"/>',
          f'<circle cx="80" cy="118" r="12" fill="{skin}" stroke="{INK}" stroke-width="6"/><circle cx="176" cy="118" r="12" fill="{skin}" stroke="{INK}" stroke-width="6"/>',
          f'<ellipse cx="128" cy="112" rx="48" ry="54" fill="{skin}" stroke="{INK}" stroke-width="6"/>']
    if male:
        p.append(f'<path d="M80,100 C76,44 180,44 176,100 Q150,74 132,78 Q104,66 80,100 Z" fill="{hair}" stroke="{INK}" stroke-width="6" stroke-linejoin="round"/>')
        if not strong:
            # the soft double chin of the beginner
            p.append(f'<path d="M104,158 Q128,172 152,158" fill="none" stroke="{INK}" stroke-opacity="0.5" stroke-width="4" stroke-linecap="round"/>')
    else:
        p.append(f'<path d="M80,116 C70,40 186,40 176,116 Q160,76 128,72 Q96,76 80,116 Z" fill="{hair}" stroke="{INK}" stroke-width="6" stroke-linejoin="round"/>')
    if strong:
        p.append(f'<path d="M82,84 Q128,60 174,84" fill="none" stroke="#E84A4A" stroke-width="11" stroke-linecap="round"/>')
    p += [f'<ellipse cx="110" cy="116" rx="6" ry="8" fill="{INK}"/><ellipse cx="146" cy="116" rx="6" ry="8" fill="{INK}"/>',
          f'<circle cx="112" cy="113" r="2.2" fill="#FFFFFF"/><circle cx="148" cy="113" r="2.2" fill="#FFFFFF"/>',
          f'<ellipse cx="98" cy="134" rx="9" ry="6" fill="#FF8A8A" fill-opacity="0.6"/><ellipse cx="158" cy="134" rx="9" ry="6" fill="#FF8A8A" fill-opacity="0.6"/>',
          f'<path d="M114,138 Q128,152 142,138 Z" fill="#FFFFFF" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>']
    if video:
        p += [f'<circle cx="200" cy="200" r="44" fill="#8E5CF7" stroke="#FFFFFF" stroke-width="8"/>',
              f'<circle cx="200" cy="200" r="44" fill="none" stroke="{INK}" stroke-width="3"/>',
              f'<path d="M186,178 L222,200 L186,222 Z" fill="#FFFFFF" stroke-linejoin="round"/>']
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" viewBox="0 0 256 256">\n'
            + "\n".join(p) + "\n</svg>\n")


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as out:
        out.write(text)


def main():
    scenes = {"bg_home": home, "bg_park": park, "bg_garage": garage, "bg_gym": gym, "bg_beach": beach,
              "bg_stadium": stadium, "bg_mountain": mountain, "bg_olympus": olympus}
    for name, draw in scenes.items():
        write(os.path.join(ASSETS, "Atlas", "Backgrounds", name + ".svg"), draw())
    portraits = {"icon_fatman": (True, False, False), "icon_male": (True, True, False),
                 "icon_female": (False, True, False), "icon_video_fatman": (True, False, True),
                 "icon_video_female": (False, True, True)}
    for name, args in portraits.items():
        write(os.path.join(ASSETS, "Atlas", "Portraits", name + ".svg"), portrait(*args))


if __name__ == "__main__":
    main()
