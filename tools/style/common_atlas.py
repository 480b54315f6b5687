#!/usr/bin/env python3
"""Writes the shared "Common" atlas: assets/Atlas/Common/<sprite>.svg and, for sliced sprites,
<sprite>.json with the borders. One palette and one set of shapes for every window of the game,
so a button drawn by one screen looks like a button drawn by any other.

Run from the repository root: python3 tools/style/common_atlas.py
The SVGs stay within what the toolkit's rasteriser reads: paths, basic shapes, groups with
transforms, linear and radial gradients, opacities; no filters, masks, <use> or text.
"""
import json
import math
import os
import sys

OUT = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "Atlas", "Common")

# --- palette (the README lists the same values)
INK = "#2B2D42"
WHITE = "#FFFFFF"
PANEL = "#FFF7E8"
PANEL_BORDER = "#E9C99B"
RIBBON = "#FF8A3D"
GREEN, GREEN_DARK = "#60C929", "#3E8E1A"
ORANGE = "#FFA02E"
BLUE = "#3FA9F5"
PURPLE = "#8E5CF7"
GREY = "#A7A9AC"
RED = "#E84A4A"
YELLOW = "#FBF400"
MUTED_INK = "#6B6F85"
NEXT_GREEN = "#1E7A34"
BACKGROUND = "#1E2A3A"
BAR_GREEN = "#2B7A12"  # dark enough for white and yellow numbers on the filling
BAR_ORANGE = "#A84F00"  # the tint of a light filling: a full bar, a gain to come
RED_TEXT = "#C0392B"  # red words on panels (red itself is too light for text)
CHIP_OPACITY = 0.8

STROKE = 4  # outline width of every outlined shape


def mix(a, b, t):
    """Colour a moved toward b by t (0..1)."""
    ca = [int(a[i:i + 2], 16) for i in (1, 3, 5)]
    cb = [int(b[i:i + 2], 16) for i in (1, 3, 5)]
    return "#" + "".join("%02X" % round(x + (y - x) * t) for x, y in zip(ca, cb))


def lighter(c, t):
    return mix(c, WHITE, t)


def darker(c, t):
    return mix(c, "#000000", t)


sprites = {}


def svg(name, w, h, body, border=None, comment=""):
    text = ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">\n' % (w, h, w, h))
    if comment:
        text += "  <!-- %s -->\n" % comment
    text += body.strip("\n") + "\n</svg>\n"
    sprites[name] = (text, border)


def vgrad(gid, stops):
    s = "".join('<stop offset="%s" stop-color="%s"%s/>' % (o, c, (' stop-opacity="%s"' % a) if a is not None else "")
                for o, c, a in stops)
    return '<linearGradient id="%s" x1="0" y1="0" x2="0" y2="1">%s</linearGradient>' % (gid, s)


def rgrad(gid, stops, cx=0.5, cy=0.5, r=0.5):
    s = "".join('<stop offset="%s" stop-color="%s" stop-opacity="%s"/>' % (o, c, a) for o, c, a in stops)
    return '<radialGradient id="%s" cx="%s" cy="%s" r="%s">%s</radialGradient>' % (gid, cx, cy, r, s)


# ---------------------------------------------------------------- panels
def panels():
    svg("Panel", 160, 160, f"""
  <defs>{vgrad("face", [(0, "#FFFDF8", None), (0.55, PANEL, None), (1, "#FBEBD0", None)])}</defs>
  <rect x="2" y="10" width="156" height="148" rx="44" fill="{darker(PANEL_BORDER, 0.18)}"/>
  <rect x="2" y="2" width="156" height="148" rx="44" fill="{PANEL_BORDER}"/>
  <rect x="8" y="8" width="144" height="136" rx="38" fill="url(#face)"/>
  <rect x="20" y="14" width="120" height="14" rx="7" fill="{WHITE}" fill-opacity="0.55"/>""",
        {"left": 56, "bottom": 60, "right": 56, "top": 56},
        "The window panel: a warm cream card with a tan rim and a darker lip along the bottom.")

    svg("PanelInner", 96, 96, f"""
  <defs>{vgrad("inset", [(0, "#F3E0C2", None), (0.3, "#F8EBD6", None), (1, "#FBF1E1", None)])}</defs>
  <rect x="1" y="1" width="94" height="94" rx="26" fill="url(#inset)"/>
  <rect x="1" y="1" width="94" height="94" rx="26" fill="none" stroke="{PANEL_BORDER}" stroke-width="3"/>
  <rect x="10" y="4" width="76" height="5" rx="2.5" fill="{darker(PANEL_BORDER, 0.1)}" fill-opacity="0.35"/>""",
        {"left": 30, "bottom": 30, "right": 30, "top": 30},
        "An inset on a panel (rows, value boxes): a slightly deeper cream with a soft top shadow.")

    svg("Header", 240, 128, f"""
  <defs>{vgrad("band", [(0, lighter(RIBBON, 0.25), None), (0.5, RIBBON, None), (1, darker(RIBBON, 0.06), None)])}</defs>
  <path d="M4 34 L44 34 L44 116 L4 116 L20 75 Z" fill="{darker(RIBBON, 0.32)}"/>
  <path d="M236 34 L196 34 L196 116 L236 116 L220 75 Z" fill="{darker(RIBBON, 0.32)}"/>
  <path d="M30 100 L44 116 L44 100 Z" fill="{darker(RIBBON, 0.5)}"/>
  <path d="M210 100 L196 116 L196 100 Z" fill="{darker(RIBBON, 0.5)}"/>
  <rect x="24" y="12" width="192" height="94" rx="26" fill="{darker(RIBBON, 0.25)}"/>
  <rect x="24" y="4" width="192" height="94" rx="26" fill="url(#band)"/>
  <rect x="40" y="11" width="160" height="16" rx="8" fill="{WHITE}" fill-opacity="0.3"/>""",
        {"left": 70, "bottom": 56, "right": 70, "top": 48},
        "The title ribbon across the top of a window; its folded tails keep their size when sliced.")

    svg("Mask02", 16, 16, f"""
  <rect x="0" y="0" width="16" height="16" fill="#000000"/>""", None,
        "Opaque black: the window manager stretches it over the screen at alpha 0.6 to dim what is behind.")

    svg("Chip", 80, 56, f"""
  <rect x="1" y="1" width="78" height="54" rx="27" fill="{BACKGROUND}" fill-opacity="{CHIP_OPACITY}"/>
  <rect x="1" y="1" width="78" height="54" rx="27" fill="none" stroke="{WHITE}" stroke-opacity="0.35" stroke-width="3"/>""",
        {"left": 28, "bottom": 27, "right": 28, "top": 27},
        "A small dark pill behind a short label or counter.")


# ---------------------------------------------------------------- buttons
BUTTONS = {
    "BtnGreen": (GREEN, GREEN_DARK),
    "BtnOrange": (ORANGE, "#C7711A"),
    "BtnBlue": (BLUE, "#1F78C1"),
    "BtnPurple": (PURPLE, "#5F35C0"),
    "BtnGrey": (GREY, "#77797C"),
}


def button(name, base, dark, pressed):
    # Same outer size in both looks, so swapping the sprite never moves the label: pressed, the
    # face sits 8 units lower on a shorter lip and is a shade darker.
    drop = 8 if pressed else 0
    face_top = lighter(base, 0.28) if not pressed else base
    face_bot = base if not pressed else darker(base, 0.1)
    body = f"""
  <defs>{vgrad("face", [(0, face_top, None), (1, face_bot, None)])}</defs>
  <rect x="2" y="{2 + drop}" width="156" height="{124 - drop}" rx="42" fill="{dark}"/>
  <rect x="{2 + STROKE}" y="{2 + STROKE + drop}" width="{156 - 2 * STROKE}" height="{104 - 2 * STROKE}" rx="{42 - STROKE}" fill="url(#face)"/>
  <rect x="26" y="{13 + drop}" width="108" height="22" rx="11" fill="{WHITE}" fill-opacity="{0.35 if not pressed else 0.22}"/>
  <rect x="{2 + STROKE}" y="{70 + drop}" width="{156 - 2 * STROKE}" height="{36 - STROKE}" rx="18" fill="{dark}" fill-opacity="0.12"/>"""
    svg(name + ("_pressed" if pressed else ""), 160, 128, body,
        {"left": 50, "bottom": 54, "right": 50, "top": 46},
        ("Pressed look: " if pressed else "") + "a rounded game button with a darker lip along the bottom.")


def buttons():
    for name, (base, dark) in BUTTONS.items():
        button(name, base, dark, False)
        button(name, base, dark, True)

    svg("CloseBtn", 112, 112, f"""
  <defs>{vgrad("red", [(0, lighter(RED, 0.25), None), (1, RED, None)])}</defs>
  <circle cx="56" cy="60" r="52" fill="{darker(RED, 0.3)}"/>
  <circle cx="56" cy="54" r="52" fill="{WHITE}"/>
  <circle cx="56" cy="54" r="44" fill="url(#red)"/>
  <path d="M38 36 L74 72 M74 36 L38 72" stroke="{darker(RED, 0.35)}" stroke-width="14" stroke-linecap="round" transform="translate(0 3)"/>
  <path d="M38 36 L74 72 M74 36 L38 72" stroke="{WHITE}" stroke-width="13" stroke-linecap="round"/>""",
        None, "The round red close button with a white cross.")

    for name, on in (("ToggleOn", True), ("ToggleOff", False)):
        base = GREEN if on else GREY
        dark = GREEN_DARK if on else "#77797C"
        knob_x = 122 if on else 46
        svg(name, 168, 92, f"""
  <defs>{vgrad("track", [(0, darker(base, 0.12), None), (1, lighter(base, 0.1), None)])}
  {vgrad("knob", [(0, WHITE, None), (1, "#E6E8EC", None)])}</defs>
  <rect x="2" y="6" width="164" height="84" rx="42" fill="{dark}"/>
  <rect x="2" y="2" width="164" height="84" rx="42" fill="{dark}"/>
  <rect x="{2 + STROKE}" y="{2 + STROKE}" width="{164 - 2 * STROKE}" height="{84 - 2 * STROKE}" rx="{42 - STROKE}" fill="url(#track)"/>
  <circle cx="{knob_x}" cy="48" r="33" fill="{dark}" fill-opacity="0.45"/>
  <circle cx="{knob_x}" cy="44" r="33" fill="url(#knob)"/>
  <circle cx="{knob_x}" cy="44" r="33" fill="none" stroke="{dark}" stroke-opacity="0.35" stroke-width="3"/>""",
            None, "A switch, " + ("on: green track, knob right." if on else "off: grey track, knob left."))


# ---------------------------------------------------------------- bars
def bars():
    svg("BarFrame", 96, 52, f"""
  <rect x="1" y="1" width="94" height="50" rx="25" fill="{INK}"/>
  <rect x="5" y="5" width="86" height="42" rx="21" fill="#1B1D2E"/>
  <rect x="10" y="8" width="76" height="6" rx="3" fill="#000000" fill-opacity="0.3"/>""",
        {"left": 26, "bottom": 26, "right": 26, "top": 26},
        "The track of a progress bar: a dark groove with a rounded ink rim.")
    svg("BarFill", 84, 42, f"""
  <defs>{vgrad("fill", [(0, BAR_GREEN, None), (1, darker(BAR_GREEN, 0.3), None)])}</defs>
  <rect x="1" y="1" width="82" height="40" rx="20" fill="url(#fill)"/>
  <rect x="12" y="5" width="60" height="6" rx="3" fill="{WHITE}" fill-opacity="0.3"/>""",
        {"left": 21, "bottom": 20, "right": 21, "top": 20},
        "The filling of a progress bar, drawn inside BarFrame with a small inset.")


# ---------------------------------------------------------------- icons
def coin_face(cx, cy, r, gid="gold"):
    """A coin seen from the front, centred at cx, cy; needs gradient `gid` in defs."""
    rim = r * 0.1
    return f"""
  <circle cx="{cx}" cy="{cy + rim}" r="{r}" fill="#C9770A"/>
  <circle cx="{cx}" cy="{cy}" r="{r}" fill="url(#{gid})"/>
  <circle cx="{cx}" cy="{cy}" r="{r * 0.74}" fill="none" stroke="#E8950E" stroke-width="{max(2, r * 0.1):.1f}"/>
  {star(cx, cy, r * 0.42, r * 0.18, "#E8950E")}
  <path d="M{cx - r * 0.62:.1f} {cy - r * 0.3:.1f} A{r * 0.68:.1f} {r * 0.68:.1f} 0 0 1 {cx - r * 0.05:.1f} {cy - r * 0.67:.1f}" fill="none" stroke="{WHITE}" stroke-opacity="0.75" stroke-width="{max(2, r * 0.12):.1f}" stroke-linecap="round"/>"""


def star(cx, cy, outer, inner, fill, points=5, rot=-90, extra=""):
    pts = []
    for i in range(points * 2):
        a = math.radians(rot + i * 180 / points)
        rr = outer if i % 2 == 0 else inner
        pts.append("%.1f,%.1f" % (cx + rr * math.cos(a), cy + rr * math.sin(a)))
    return '<polygon points="%s" fill="%s"%s/>' % (" ".join(pts), fill, extra)


GOLD = vgrad("gold", [(0, "#FFE782", None), (1, "#FFB21E", None)])


def coin_edge(cx, cy, rx, ry, t):
    """One coin lying flat in a stack: its edge band and its top, centred at cx, cy (top)."""
    return f"""
  <path d="M{cx - rx} {cy} L{cx - rx} {cy + t} A{rx} {ry} 0 0 0 {cx + rx} {cy + t} L{cx + rx} {cy} Z" fill="#D98A0F"/>
  <ellipse cx="{cx}" cy="{cy}" rx="{rx}" ry="{ry}" fill="url(#gold)"/>
  <ellipse cx="{cx}" cy="{cy}" rx="{rx * 0.66:.1f}" ry="{ry * 0.62:.1f}" fill="none" stroke="#E8950E" stroke-width="2.5"/>"""


def coin_stack(cx, base_y, n, rx=30, ry=11, t=9):
    out = ""
    for i in range(n):
        out += coin_edge(cx, base_y - i * t, rx, ry, t)
    return out


def diamond(cx, cy, s, light="#9BDBFF", mid=BLUE, dark="#1E7AC4"):
    """A cut gem s units wide, centred at cx, cy."""
    w, h = s, s * 0.86
    x0, y0 = cx - w / 2, cy - h / 2
    top = y0 + h * 0.3
    p = lambda x, y: "%.1f,%.1f" % (x0 + w * x, y0 + h * y)
    return f"""
  <polygon points="{p(0.2, 0)} {p(0.8, 0)} {p(1, 0.3)} {p(0.5, 1)} {p(0, 0.3)}" fill="{dark}"/>
  <polygon points="{p(0.2, 0)} {p(0.8, 0)} {p(1, 0.3)} {p(0, 0.3)}" fill="{light}"/>
  <polygon points="{p(0.35, 0)} {p(0.65, 0)} {p(0.72, 0.3)} {p(0.28, 0.3)}" fill="{WHITE}" fill-opacity="0.55"/>
  <polygon points="{p(0, 0.3)} {p(0.28, 0.3)} {p(0.5, 1)}" fill="{mid}"/>
  <polygon points="{p(0.28, 0.3)} {p(0.72, 0.3)} {p(0.5, 1)}" fill="{lighter(mid, 0.25)}"/>
  <polygon points="{p(0.72, 0.3)} {p(1, 0.3)} {p(0.5, 1)}" fill="{darker(mid, 0.12)}"/>"""


def icons():
    svg("IconCoin", 128, 128, f"<defs>{GOLD}</defs>" + coin_face(64, 60, 56), None,
        "A gold coin with a star: the coin currency.")
    svg("IconDiamond", 128, 128, diamond(64, 66, 116), None, "A blue cut gem: the diamond currency.")

    # A dumbbell on a slant: the strength resource.
    plate = lambda x: f"""
    <rect x="{x}" y="34" width="22" height="60" rx="8" fill="#C33A3A"/>
    <rect x="{x}" y="30" width="22" height="60" rx="8" fill="{RED}"/>
    <rect x="{x + 4}" y="36" width="6" height="40" rx="3" fill="{WHITE}" fill-opacity="0.4"/>"""
    svg("IconStrength", 128, 128, f"""
  <g transform="rotate(-35 64 64)">
    <rect x="10" y="52" width="108" height="18" rx="9" fill="#5C6275"/>
    <rect x="10" y="50" width="108" height="16" rx="8" fill="#9AA3B8"/>
    <rect x="14" y="40" width="12" height="38" rx="5" fill="#C33A3A"/>
    <rect x="102" y="40" width="12" height="38" rx="5" fill="#C33A3A"/>
    {plate(24)}{plate(82)}
  </g>""", None, "A red dumbbell: the strength resource.")

    # Gear: teeth made as a star-like polygon with flat tips.
    teeth, ro, ri = 8, 56, 44
    pts = []
    for i in range(teeth):
        a = 2 * math.pi * i / teeth
        for da, rr in ((-0.2, ri), (-0.12, ro), (0.12, ro), (0.2, ri)):
            pts.append("%.1f,%.1f" % (64 + rr * math.cos(a + da), 64 + rr * math.sin(a + da)))
    gear = " ".join(pts)
    svg("IconSettings", 128, 128, f"""
  <defs>{vgrad("steel", [(0, "#9DB0CC", None), (1, "#5E7395", None)])}</defs>
  <polygon points="{gear}" fill="#3F4F6B" transform="translate(0 4)"/>
  <polygon points="{gear}" fill="url(#steel)"/>
  <circle cx="64" cy="64" r="44" fill="url(#steel)"/>
  <circle cx="64" cy="64" r="20" fill="#3F4F6B"/>
  <circle cx="64" cy="64" r="20" fill="none" stroke="{WHITE}" stroke-opacity="0.5" stroke-width="4"/>""",
        None, "A steel-blue gear: settings.")

    svg("IconShop", 128, 128, f"""
  <defs>{vgrad("bag", [(0, lighter(ORANGE, 0.2), None), (1, darker(ORANGE, 0.08), None)])}</defs>
  <path d="M42 46 L42 34 A22 22 0 0 1 86 34 L86 46" fill="none" stroke="#B85F12" stroke-width="9" stroke-linecap="round"/>
  <path d="M22 44 L106 44 L114 118 L14 118 Z" fill="#C7711A"/>
  <path d="M24 40 L104 40 L110 112 L18 112 Z" fill="url(#bag)"/>
  <path d="M30 48 L98 48 L99 58 L29 58 Z" fill="{WHITE}" fill-opacity="0.3"/>
  <circle cx="42" cy="56" r="6" fill="#8F4A0E"/>
  <circle cx="86" cy="56" r="6" fill="#8F4A0E"/>
  {star(64, 86, 18, 8, WHITE, extra=' fill-opacity="0.9"')}""",
        None, "An orange shopping bag with a star: the shop.")

    svg("IconVideo", 128, 128, f"""
  <defs>{vgrad("cam", [(0, lighter(PURPLE, 0.25), None), (1, PURPLE, None)])}</defs>
  <rect x="8" y="30" width="84" height="72" rx="18" fill="#5F35C0"/>
  <rect x="8" y="24" width="84" height="72" rx="18" fill="url(#cam)"/>
  <path d="M92 52 L120 36 L120 92 L92 76 Z" fill="#5F35C0" stroke="#5F35C0" stroke-width="6" stroke-linejoin="round"/>
  <path d="M92 48 L120 32 L120 86 L92 70 Z" fill="{lighter(PURPLE, 0.12)}" stroke="{lighter(PURPLE, 0.12)}" stroke-width="6" stroke-linejoin="round"/>
  <path d="M38 42 L38 78 L68 60 Z" fill="{WHITE}" stroke="{WHITE}" stroke-width="6" stroke-linejoin="round"/>""",
        None, "A purple camera with a play mark: watch a video.")

    svg("IconLock", 128, 128, f"""
  <defs>{vgrad("body", [(0, "#FFD86B", None), (1, "#F2A81D", None)])}</defs>
  <path d="M38 58 L38 42 A26 26 0 0 1 90 42 L90 58" fill="none" stroke="#8A94A8" stroke-width="14" stroke-linecap="round"/>
  <path d="M38 58 L38 42 A26 26 0 0 1 90 42 L90 58" fill="none" stroke="#C9D0DC" stroke-width="7" stroke-linecap="round"/>
  <rect x="18" y="60" width="92" height="62" rx="16" fill="#C47F0E"/>
  <rect x="18" y="54" width="92" height="62" rx="16" fill="url(#body)"/>
  <circle cx="64" cy="80" r="10" fill="#8F5A08"/>
  <rect x="59" y="84" width="10" height="18" rx="4" fill="#8F5A08"/>""",
        None, "A gold padlock: locked.")

    svg("IconClock", 128, 128, f"""
  <circle cx="64" cy="68" r="56" fill="#1F78C1"/>
  <circle cx="64" cy="64" r="56" fill="{BLUE}"/>
  <circle cx="64" cy="64" r="45" fill="{WHITE}"/>
  <g fill="#B9C2D0">
    <rect x="61" y="24" width="6" height="10" rx="3"/><rect x="61" y="94" width="6" height="10" rx="3"/>
    <rect x="24" y="61" width="10" height="6" rx="3"/><rect x="94" y="61" width="10" height="6" rx="3"/>
  </g>
  <path d="M64 64 L64 36 M64 64 L84 76" stroke="{INK}" stroke-width="8" stroke-linecap="round"/>
  <circle cx="64" cy="64" r="6" fill="{RED}"/>""",
        None, "A blue alarm-style clock face: time.")

    svg("IconGlobe", 128, 128, f"""
  <defs>{vgrad("sea", [(0, "#7CCBFF", None), (1, "#2D8FE0", None)])}</defs>
  <circle cx="64" cy="68" r="56" fill="#1B69B0"/>
  <circle cx="64" cy="64" r="56" fill="url(#sea)"/>
  <path d="M30 36 C40 30 52 34 54 44 C56 52 46 56 44 64 C42 72 48 80 40 86 C32 80 20 66 22 50 Z" fill="{GREEN}"/>
  <path d="M74 22 C86 22 98 30 104 42 C96 46 90 40 82 44 C76 48 70 40 74 22 Z" fill="{GREEN}"/>
  <path d="M78 64 C88 58 102 62 106 74 C102 92 92 102 82 106 C80 94 86 86 80 78 C74 72 72 68 78 64 Z" fill="{GREEN}"/>
  <g fill="none" stroke="{WHITE}" stroke-opacity="0.55" stroke-width="4">
    <ellipse cx="64" cy="64" rx="24" ry="55"/>
    <path d="M10 64 L118 64 M18 38 L110 38 M18 90 L110 90"/>
  </g>
  <circle cx="64" cy="64" r="56" fill="none" stroke="#1B69B0" stroke-width="{STROKE}"/>""",
        None, "A blue and green globe: the language choice.")

    svg("IconSound", 128, 128, f"""
  <defs>{vgrad("horn", [(0, lighter(ORANGE, 0.25), None), (1, ORANGE, None)])}</defs>
  <path d="M14 50 L40 50 L72 22 L72 114 L40 86 L14 86 Z" fill="#C7711A" stroke="#C7711A" stroke-width="8" stroke-linejoin="round" transform="translate(0 4)"/>
  <path d="M14 46 L40 46 L72 18 L72 110 L40 82 L14 82 Z" fill="url(#horn)" stroke="url(#horn)" stroke-width="8" stroke-linejoin="round"/>
  <path d="M88 46 A26 26 0 0 1 88 82" fill="none" stroke="{BLUE}" stroke-width="9" stroke-linecap="round"/>
  <path d="M100 30 A48 48 0 0 1 100 98" fill="none" stroke="{BLUE}" stroke-width="9" stroke-linecap="round"/>""",
        None, "An orange loudspeaker with sound waves: sound effects.")

    svg("IconMusic", 128, 128, f"""
  <defs>{vgrad("note", [(0, lighter(PURPLE, 0.3), None), (1, PURPLE, None)])}</defs>
  <g transform="translate(0 4)" fill="#5F35C0">
    <path d="M44 26 L104 12 L104 36 L44 50 Z"/><rect x="42" y="26" width="10" height="70"/><rect x="96" y="12" width="10" height="70"/>
    <ellipse cx="34" cy="96" rx="20" ry="15"/><ellipse cx="88" cy="82" rx="20" ry="15"/>
  </g>
  <g fill="url(#note)">
    <path d="M44 26 L104 12 L104 36 L44 50 Z"/><rect x="42" y="26" width="10" height="70"/><rect x="96" y="12" width="10" height="70"/>
    <ellipse cx="34" cy="96" rx="20" ry="15"/><ellipse cx="88" cy="82" rx="20" ry="15"/>
  </g>
  <ellipse cx="28" cy="91" rx="7" ry="4" fill="{WHITE}" fill-opacity="0.45"/>
  <ellipse cx="82" cy="77" rx="7" ry="4" fill="{WHITE}" fill-opacity="0.45"/>""",
        None, "A purple pair of notes: music.")

    svg("IconPlus", 96, 96, f"""
  <defs>{vgrad("plus", [(0, lighter(GREEN, 0.3), None), (1, GREEN, None)])}</defs>
  <circle cx="48" cy="52" r="44" fill="{GREEN_DARK}"/>
  <circle cx="48" cy="48" r="44" fill="url(#plus)"/>
  <circle cx="48" cy="48" r="44" fill="none" stroke="{GREEN_DARK}" stroke-width="{STROKE}"/>
  <path d="M48 26 L48 70 M26 48 L70 48" stroke="{WHITE}" stroke-width="14" stroke-linecap="round"/>""",
        None, "A green round plus: add or buy more.")

    for name, base, dark in (("gou_green", GREEN, GREEN_DARK), ("gou_gray", GREY, "#77797C")):
        svg(name, 96, 96, f"""
  <circle cx="48" cy="52" r="44" fill="{dark}"/>
  <circle cx="48" cy="48" r="44" fill="{base}"/>
  <circle cx="48" cy="48" r="44" fill="none" stroke="{dark}" stroke-width="{STROKE}"/>
  <path d="M27 50 L42 64 L70 33" fill="none" stroke="{WHITE}" stroke-width="12" stroke-linecap="round" stroke-linejoin="round"/>""",
            None, "A round check mark, " + ("green: chosen or done." if base == GREEN else "grey: not chosen."))

    svg("icon_tick", 96, 96, f"""
  <path d="M16 52 L38 74 L82 24" fill="none" stroke="{GREEN_DARK}" stroke-width="20" stroke-linecap="round" stroke-linejoin="round" transform="translate(0 4)"/>
  <path d="M16 52 L38 74 L82 24" fill="none" stroke="{GREEN}" stroke-width="16" stroke-linecap="round" stroke-linejoin="round"/>""",
        None, "A bare green tick: right or success.")

    svg("icon_error", 96, 96, f"""
  <circle cx="48" cy="52" r="44" fill="{darker(RED, 0.3)}"/>
  <circle cx="48" cy="48" r="44" fill="{RED}"/>
  <circle cx="48" cy="48" r="44" fill="none" stroke="{darker(RED, 0.3)}" stroke-width="{STROKE}"/>
  <rect x="41" y="20" width="14" height="38" rx="7" fill="{WHITE}"/>
  <circle cx="48" cy="72" r="8" fill="{WHITE}"/>""",
        None, "A red round exclamation mark: wrong or failed.")

    svg("icon_diamond1", 160, 160, diamond(50, 104, 70) + diamond(112, 108, 66) + diamond(80, 66, 96) + "\n  "
        + star(132, 40, 14, 4, WHITE, points=4, rot=0), None, "A heap of three gems: a diamond reward.")

    # Coin packs from one coin to a heap, each bigger than the one before.
    packs = [
        coin_face(80, 84, 48),
        coin_stack(62, 116, 3) + coin_face(98, 90, 38),
        coin_stack(56, 128, 5) + coin_stack(106, 128, 3) + coin_face(86, 104, 30),
        coin_stack(42, 134, 6, 26) + coin_stack(86, 134, 8, 26) + coin_stack(128, 134, 4, 26) + coin_face(64, 116, 26),
        coin_stack(36, 138, 5, 24) + coin_stack(80, 138, 9, 26) + coin_stack(124, 138, 7, 24)
        + coin_face(56, 118, 26) + coin_face(108, 120, 24),
        coin_stack(30, 142, 6, 22) + coin_stack(68, 142, 10, 24) + coin_stack(104, 142, 11, 24)
        + coin_stack(138, 142, 6, 20) + coin_face(48, 124, 24) + coin_face(88, 126, 26) + coin_face(126, 126, 22)
        + star(130, 30, 16, 4, WHITE, points=4, rot=0),
    ]
    for i, body in enumerate(packs, 1):
        svg("icon_coin%d" % i, 160, 160, f"<defs>{GOLD}</defs>" + body, None,
            "Coin pack %d of 6: the pile grows with the pack's size." % i)


# ---------------------------------------------------------------- particles
def particles():
    # Stacked translucent discs rather than a radial gradient: the rasteriser drops gradient
    # stops with opacity, and flat fills it draws reliably.
    rings = []
    for i in range(14):
        colour = "#FFE680" if i < 7 else ("#FFF8C8" if i < 11 else WHITE)
        rings.append('<circle cx="64" cy="64" r="%.1f" fill="%s" fill-opacity="%s"/>'
                     % (64 * (1 - i / 14), colour, "0.09" if i < 11 else "0.16"))
    svg("Glow", 128, 128, "\n".join("  " + r for r in rings), None,
        "A soft warm-white light, built from stacked translucent discs; tint it with the widget colour.")
    svg("Sparkle", 64, 64, f"""
  {star(32, 32, 31, 6, "#FFF6B0", points=4, rot=-90)}
  {star(32, 32, 20, 4, WHITE, points=4, rot=-90)}
  <circle cx="32" cy="32" r="5" fill="{WHITE}"/>""", None, "A four-pointed glint.")
    svg("CoinParticle", 48, 48, f"<defs>{GOLD}</defs>" + coin_face(24, 22, 20), None, "A small flying coin.")
    svg("DiamondParticle", 48, 48, diamond(24, 25, 44), None, "A small flying gem.")


# ---------------------------------------------------------------- text on the atlas's colours
# Every colour of text and every colour of this atlas it is printed on, with the lightest (or,
# for dark text, the darkest) part of the face under the words; the tests hold each pair to a
# contrast of 4.5:1 at least, and every label of the templates to a pair of this list.
def face(base):
    """The top of a button's face, its lightest part under a label."""
    return lighter(base, 0.28)


def text_pairs():
    over_light = mix(WHITE, BACKGROUND, CHIP_OPACITY)  # a chip on the lightest stage
    return [
        {"use": "ink on panels and rows", "text": INK,
         "on": {"Panel": PANEL, "PanelInner": PANEL, "Header": lighter(RIBBON, 0.25)}},
        {"use": "ink on buttons", "text": INK,
         "on": {name: face(base) for name, (base, dark) in BUTTONS.items()}},
        {"use": "muted ink for captions on panels", "text": MUTED_INK, "on": {"Panel": PANEL, "PanelInner": PANEL}},
        {"use": "red words on panels", "text": RED_TEXT, "on": {"Panel": PANEL, "PanelInner": PANEL}},
        {"use": "value after an upgrade", "text": NEXT_GREEN, "on": {"PanelInner": PANEL}},
        {"use": "light text on chips and dark screens", "text": WHITE,
         "on": {"Chip": over_light, "BarFrame": "#1B1D2E", "screen": BACKGROUND}},
        {"use": "gain yellow on chips and dark screens", "text": YELLOW,
         "on": {"Chip": over_light, "BarFrame": "#1B1D2E", "screen": BACKGROUND}},
        {"use": "numbers on bar fillings", "text": WHITE,
         "on": {"BarFill": BAR_GREEN, "BarFillLight": BAR_ORANGE}},
        {"use": "gains on bar fillings", "text": YELLOW,
         "on": {"BarFill": BAR_GREEN, "BarFillLight": BAR_ORANGE}},
    ]


def main():
    panels()
    buttons()
    bars()
    icons()
    particles()
    os.makedirs(OUT, exist_ok=True)
    for name, (text, border) in sorted(sprites.items()):
        with open(os.path.join(OUT, name + ".svg"), "w") as f:
            f.write(text)
        meta = os.path.join(OUT, name + ".json")
        if border:
            with open(meta, "w") as f:
                f.write(json.dumps({"border": border}) + "\n")
        elif os.path.exists(meta):
            os.remove(meta)
    with open(os.path.join(OUT, "TextColours.json"), "w") as f:
        f.write(json.dumps(text_pairs(), indent=1) + "\n")
    print("wrote %d sprites to %s" % (len(sprites), os.path.normpath(OUT)), file=sys.stderr)


if __name__ == "__main__":
    main()
