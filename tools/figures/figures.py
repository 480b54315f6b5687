#!/usr/bin/env python3
"""Generates the trainer figures: per stage a skeleton (assets/Animation/<Name>_<n>.skel.json),
its object template (assets/Animation/<Name>_<n>.json) and the SVG parts of both builds
(assets/Atlas/Figure_Male/, Figure_Female/). Body proportions are parametrised by stage, so the
figure grows from a thin beginner with a soft belly (stage 1) to a broad athlete (stage 15).

Run from anywhere: python3 tools/figures/figures.py. The build never runs it; the generated
files are committed.
"""
import json
import math
import os
import shutil

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
ASSETS = os.path.join(ROOT, "assets")
STAGES = 15

INK = "#2B2D42"
STROKE = 5


def lerp(a, b, t):
    return a + (b - a) * t


def ease(t):
    """Growth is fastest in the middle stages, so neighbours differ visibly everywhere."""
    return t * t * (3 - 2 * t) * 0.6 + t * 0.4


class Build:
    """What differs between the male and the female figure."""

    def __init__(self, male):
        self.male = male
        self.name = "Skinny" if male else "Candy"
        self.atlas = "Figure_Male" if male else "Figure_Female"
        self.skin = "#F4C6A0" if male else "#F8D2B4"
        self.skin_shade = "#E3A982" if male else "#EDB995"
        self.hair = "#5A3A22" if male else "#7A3E1D"

    def top_colour(self, n):
        if self.male:
            return ["#A7A9AC", "#3FA9F5", "#60C929", "#FFA02E", "#E84A4A"][(n - 1) // 3]
        return ["#A7A9AC", "#3FA9F5", "#8E5CF7", "#FF8A3D", "#E84A4A"][(n - 1) // 3]

    def shorts_colour(self, n):
        if self.male:
            return "#2F4B7C" if n < 13 else "#2B2D42"
        return "#2B2D42" if n < 7 else "#4A3A8C"


def body(build, n):
    """Body measurements in units for stage n (1..15)."""
    t = ease((n - 1) / (STAGES - 1))
    m = build.male
    p = {
        "shoulder": lerp(56, 112, t) if m else lerp(50, 84, t),   # half width at the shoulders
        "waist": lerp(46, 60, t) if m else lerp(42, 48, t),        # half width at the waist
        "belly": lerp(22, 0, min(1, t * 1.25)) if m else lerp(16, 0, min(1, t * 1.3)),
        "hip": lerp(48, 58, t) if m else lerp(50, 60, t),
        "torso": lerp(200, 226, t) if m else lerp(192, 208, t),
        "upper_arm": lerp(24, 62, t) if m else lerp(21, 40, t),    # thickness
        "forearm": lerp(20, 48, t) if m else lerp(18, 32, t),
        "thigh": lerp(32, 62, t) if m else lerp(32, 50, t),
        "shin": lerp(25, 46, t) if m else lerp(24, 36, t),
        "neck": lerp(22, 46, t) if m else lerp(20, 28, t),
        "arm_len": lerp(90, 98, t),
        "fore_len": lerp(80, 86, t),
        "thigh_len": lerp(128, 138, t),
        "shin_len": lerp(122, 130, t),
        "head": 54 if m else 52,
        "t": t,
        "n": n,
    }
    p["dumbbell"] = lerp(0.75, 1.35, t)
    return p


# --- SVG parts ---------------------------------------------------------------------------

def svg(width, height, body_text):
    w, h = int(math.ceil(width)), int(math.ceil(height))
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n'
            f"{body_text}</svg>\n")


def f(v):
    return f"{v:.1f}".rstrip("0").rstrip(".")


def limb(length, thick_a, thick_b, bulge, colour, shade):
    """A limb drawn along x: round ends of thickness a (start) and b (end), fuller in the middle
    by `bulge` (a biceps, a calf). Symmetric about its axis, so either side may face the body."""
    pad = STROKE
    h = max(thick_a, thick_b) + 2 * bulge + 2 * pad
    w = length + thick_a / 2 + thick_b / 2 + 2 * pad
    cy = h / 2
    x0 = pad + thick_a / 2
    x1 = x0 + length
    ra, rb = thick_a / 2, thick_b / 2
    mid = x0 + length * 0.45
    top = cy - max(ra, rb) - bulge
    bot = cy + max(ra, rb) + bulge
    d = (f"M{f(x0)},{f(cy - ra)} C{f(mid - length * 0.25)},{f(top)} {f(mid + length * 0.2)},{f(top)} {f(x1)},{f(cy - rb)} "
         f"A{f(rb)},{f(rb)} 0 0 1 {f(x1)},{f(cy + rb)} "
         f"C{f(mid + length * 0.2)},{f(bot)} {f(mid - length * 0.25)},{f(bot)} {f(x0)},{f(cy + ra)} "
         f"A{f(ra)},{f(ra)} 0 0 1 {f(x0)},{f(cy - ra)} Z")
    shine = (f'<path d="M{f(mid - length * 0.25)},{f(cy - ra * 0.45 - bulge * 0.5)} Q{f(mid)},{f(top + 5)} '
             f'{f(mid + length * 0.25)},{f(cy - rb * 0.5 - bulge * 0.4)}" fill="none" stroke="#FFFFFF" '
             f'stroke-opacity="0.35" stroke-width="{f(max(3, ra * 0.25))}" stroke-linecap="round"/>\n')
    text = (f'<path d="{d}" fill="{colour}" stroke="{INK}" stroke-width="{STROKE}" stroke-linejoin="round"/>\n'
            + shine)
    # Drawn along x above, then stood up (start at the top), as the slots expect.
    upright = f'<g transform="translate({f(h)},0) rotate(90)">\n{text}</g>\n'
    return svg(h, w, upright), h, w


def torso_svg(build, p):
    """The trunk seen from the front: shoulders, chest and belly, in the stage's top; the
    female top is a crop top over a bare midriff."""
    sw, wa, be, hp, th = p["shoulder"], p["waist"], p["belly"], p["hip"], p["torso"]
    half = max(sw, wa + be, hp) + 8
    w = 2 * half + 2 * STROKE
    h = th + 2 * STROKE
    cx, y0 = w / 2, STROKE
    waist_y = y0 + th * 0.62
    right = (f"M{f(cx - sw * 0.5)},{f(y0)} L{f(cx + sw * 0.5)},{f(y0)} "
             f"Q{f(cx + sw + 4)},{f(y0)} {f(cx + sw)},{f(y0 + 20)} "
             f"C{f(cx + sw)},{f(y0 + th * 0.36)} {f(cx + wa + be * 1.2)},{f(y0 + th * 0.42)} {f(cx + wa + be)},{f(waist_y)} "
             f"C{f(cx + wa + be * 0.9)},{f(y0 + th * 0.84)} {f(cx + hp)},{f(y0 + th * 0.9)} {f(cx + hp)},{f(y0 + th)} "
             f"L{f(cx - hp)},{f(y0 + th)} "
             f"C{f(cx - hp)},{f(y0 + th * 0.9)} {f(cx - wa - be * 0.9)},{f(y0 + th * 0.84)} {f(cx - wa - be)},{f(waist_y)} "
             f"C{f(cx - wa - be * 1.2)},{f(y0 + th * 0.42)} {f(cx - sw)},{f(y0 + th * 0.36)} {f(cx - sw)},{f(y0 + 20)} "
             f"Q{f(cx - sw - 4)},{f(y0)} {f(cx - sw * 0.5)},{f(y0)} Z")
    top = build.top_colour(p["n"])
    t = p["t"]
    parts = []
    # Skin first, the clothes over it, so the outline stays one closed shape.
    parts.append(f'<path d="{right}" fill="{build.skin}" stroke="{INK}" stroke-width="{STROKE}" stroke-linejoin="round"/>')
    neck_r = p["neck"] * 0.5 + 6
    if build.male:
        # A tank top: everything but the shoulders and a scoop at the neck.
        strap = sw * 0.42
        parts.append(
            f'<path d="M{f(cx - strap)},{f(y0 + 2)} Q{f(cx)},{f(y0 + neck_r * 2.2)} {f(cx + strap)},{f(y0 + 2)} '
            f'C{f(cx + sw * 0.82)},{f(y0 + th * 0.2)} {f(cx + wa + be * 1.15)},{f(y0 + th * 0.4)} {f(cx + wa + be)},{f(waist_y)} '
            f'C{f(cx + wa + be * 0.9)},{f(y0 + th * 0.84)} {f(cx + hp)},{f(y0 + th * 0.9)} {f(cx + hp)},{f(y0 + th)} '
            f'L{f(cx - hp)},{f(y0 + th)} '
            f'C{f(cx - hp)},{f(y0 + th * 0.9)} {f(cx - wa - be * 0.9)},{f(y0 + th * 0.84)} {f(cx - wa - be)},{f(waist_y)} '
            f'C{f(cx - wa - be * 1.15)},{f(y0 + th * 0.4)} {f(cx - sw * 0.82)},{f(y0 + th * 0.2)} {f(cx - strap)},{f(y0 + 2)} Z" '
            f'fill="{top}" stroke="{INK}" stroke-width="{STROKE}" stroke-linejoin="round"/>')
        belly_y = waist_y + 4
    else:
        # A crop top down to below the chest; the midriff stays bare.
        crop_y = y0 + th * 0.45
        strap = sw * 0.38
        parts.append(
            f'<path d="M{f(cx - strap)},{f(y0 + 2)} Q{f(cx)},{f(y0 + neck_r * 2.4)} {f(cx + strap)},{f(y0 + 2)} '
            f'C{f(cx + sw * 0.85)},{f(y0 + th * 0.16)} {f(cx + sw * 0.98)},{f(y0 + th * 0.3)} {f(cx + sw * 0.92)},{f(crop_y)} '
            f'Q{f(cx)},{f(crop_y + 12)} {f(cx - sw * 0.92)},{f(crop_y)} '
            f'C{f(cx - sw * 0.98)},{f(y0 + th * 0.3)} {f(cx - sw * 0.85)},{f(y0 + th * 0.16)} {f(cx - strap)},{f(y0 + 2)} Z" '
            f'fill="{top}" stroke="{INK}" stroke-width="{STROKE}" stroke-linejoin="round"/>')
        belly_y = waist_y + 8
        parts.append(f'<circle cx="{f(cx)}" cy="{f(belly_y + 14)}" r="3" fill="{INK}"/>')
    # The belly's roundness, fading as it goes.
    if p["belly"] > 2:
        r = wa * 0.75 + be
        parts.append(f'<ellipse cx="{f(cx)}" cy="{f(belly_y)}" rx="{f(r)}" ry="{f(r * 0.72)}" fill="#FFFFFF" '
                     f'fill-opacity="{f(0.10 + be / 120)}"/>')
        parts.append(f'<path d="M{f(cx - r * 0.7)},{f(belly_y + r * 0.62)} Q{f(cx)},{f(belly_y + r * 0.85)} '
                     f'{f(cx + r * 0.7)},{f(belly_y + r * 0.62)}" fill="none" stroke="{INK}" stroke-opacity="0.45" '
                     f'stroke-width="3" stroke-linecap="round"/>')
    # Chest lines from the middle stages on, deeper with the stage.
    if t > 0.22:
        op = f(min(0.75, (t - 0.15) * 1.1))
        chest_y = y0 + th * (0.3 if build.male else 0.26)
        pw = sw * 0.62
        parts.append(f'<path d="M{f(cx - pw)},{f(chest_y)} Q{f(cx - pw * 0.5)},{f(chest_y + 16 + t * 12)} {f(cx - 3)},{f(chest_y + 4)} '
                     f'M{f(cx + pw)},{f(chest_y)} Q{f(cx + pw * 0.5)},{f(chest_y + 16 + t * 12)} {f(cx + 3)},{f(chest_y + 4)}" '
                     f'fill="none" stroke="{INK}" stroke-opacity="{op}" stroke-width="4" stroke-linecap="round"/>')
    # Abs once the belly is gone.
    if t > 0.55:
        op = f(min(0.6, (t - 0.5) * 1.4))
        ax, ay = wa * 0.32, waist_y - th * 0.1 + (th * 0.06 if not build.male else 0)
        lines = [f"M{f(cx)},{f(ay - 10)} L{f(cx)},{f(ay + th * 0.3)}"]
        for k in range(3):
            yy = ay + k * th * 0.1
            lines.append(f"M{f(cx - ax)},{f(yy)} Q{f(cx - ax * 0.5)},{f(yy + 5)} {f(cx - 4)},{f(yy)}")
            lines.append(f"M{f(cx + ax)},{f(yy)} Q{f(cx + ax * 0.5)},{f(yy + 5)} {f(cx + 4)},{f(yy)}")
        parts.append(f'<path d="{" ".join(lines)}" fill="none" stroke="{INK}" stroke-opacity="{op}" stroke-width="3.5" '
                     f'stroke-linecap="round"/>')
    # A stripe on the top: the one detail that reads from afar.
    if build.male:
        parts.append(f'<path d="M{f(cx - wa - be * 0.4)},{f(y0 + th * 0.8)} L{f(cx + wa + be * 0.4)},{f(y0 + th * 0.8)}" '
                     f'stroke="#FFFFFF" stroke-opacity="0.55" stroke-width="8" stroke-linecap="round"/>')
    return svg(w, h, "\n".join(parts) + "\n"), w, h


def shorts_svg(build, p):
    hp = p["hip"] + 6
    th = p["thigh"]
    w = 2 * hp + 2 * STROKE + 10
    h = 96 if build.male else 70
    cx, y0 = w / 2, STROKE
    leg = h - STROKE
    gap = 6
    d = (f"M{f(cx - hp)},{f(y0)} L{f(cx + hp)},{f(y0)} L{f(cx + hp + 5)},{f(leg)} "
         f"L{f(cx + gap)},{f(leg)} L{f(cx)},{f(y0 + h * 0.45)} L{f(cx - gap)},{f(leg)} L{f(cx - hp - 5)},{f(leg)} Z")
    colour = build.shorts_colour(p["n"])
    text = (f'<path d="{d}" fill="{colour}" stroke="{INK}" stroke-width="{STROKE}" stroke-linejoin="round"/>\n'
            f'<rect x="{f(cx - hp)}" y="{f(y0)}" width="{f(2 * hp)}" height="12" fill="#FFFFFF" fill-opacity="0.3"/>\n')
    if p["n"] >= 13:
        # The champion's belt.
        text += (f'<rect x="{f(cx - hp)}" y="{f(y0)}" width="{f(2 * hp)}" height="18" fill="#FBC02D" stroke="{INK}" stroke-width="4"/>\n'
                 f'<rect x="{f(cx - 16)}" y="{f(y0 - 2)}" width="32" height="22" rx="5" fill="#FFE9B0" stroke="{INK}" stroke-width="4"/>\n')
    _ = th
    return svg(w, h, text), w, h


def head_svg(build, with_band):
    r = 54 if build.male else 52
    w = h = 2 * r + 2 * STROKE + 20
    cx, cy = w / 2, h / 2 + 4
    ear = f'<circle cx="{f(cx - r + 2)}" cy="{f(cy + 4)}" r="12" fill="{build.skin}" stroke="{INK}" stroke-width="{STROKE}"/>\n' \
          f'<circle cx="{f(cx + r - 2)}" cy="{f(cy + 4)}" r="12" fill="{build.skin}" stroke="{INK}" stroke-width="{STROKE}"/>\n'
    face = f'<ellipse cx="{f(cx)}" cy="{f(cy)}" rx="{f(r - 4)}" ry="{f(r)}" fill="{build.skin}" stroke="{INK}" stroke-width="{STROKE}"/>\n'
    if build.male:
        hair = (f'<path d="M{f(cx - r + 2)},{f(cy - 4)} C{f(cx - r)},{f(cy - r - 14)} {f(cx + r)},{f(cy - r - 14)} {f(cx + r - 2)},{f(cy - 4)} '
                f'Q{f(cx + r * 0.5)},{f(cy - r * 0.55)} {f(cx + 6)},{f(cy - r * 0.5)} Q{f(cx - r * 0.3)},{f(cy - r * 0.7)} {f(cx - r + 2)},{f(cy - 4)} Z" '
                f'fill="{build.hair}" stroke="{INK}" stroke-width="{STROKE}" stroke-linejoin="round"/>\n')
    else:
        hair = (f'<path d="M{f(cx - r + 2)},{f(cy + 30)} C{f(cx - r - 8)},{f(cy - r - 18)} {f(cx + r + 8)},{f(cy - r - 18)} {f(cx + r - 2)},{f(cy + 30)} '
                f'Q{f(cx + r * 0.8)},{f(cy - r * 0.3)} {f(cx + r * 0.1)},{f(cy - r * 0.6)} Q{f(cx - r * 0.5)},{f(cy - r * 0.2)} {f(cx - r * 0.78)},{f(cy + 30)} Z" '
                f'fill="{build.hair}" stroke="{INK}" stroke-width="{STROKE}" stroke-linejoin="round"/>\n')
    band = ""
    if with_band:
        band = (f'<path d="M{f(cx - r + 3)},{f(cy - r * 0.42)} Q{f(cx)},{f(cy - r * 0.72)} {f(cx + r - 3)},{f(cy - r * 0.42)}" '
                f'fill="none" stroke="#E84A4A" stroke-width="11" stroke-linecap="round"/>\n')
    eyes = (f'<ellipse cx="{f(cx - r * 0.36)}" cy="{f(cy + 2)}" rx="6" ry="8" fill="{INK}"/>\n'
            f'<ellipse cx="{f(cx + r * 0.36)}" cy="{f(cy + 2)}" rx="6" ry="8" fill="{INK}"/>\n'
            f'<circle cx="{f(cx - r * 0.36 + 2)}" cy="{f(cy - 1)}" r="2.2" fill="#FFFFFF"/>\n'
            f'<circle cx="{f(cx + r * 0.36 + 2)}" cy="{f(cy - 1)}" r="2.2" fill="#FFFFFF"/>\n')
    if not build.male:
        # lashes at the outer corners
        eyes += (f'<path d="M{f(cx - r * 0.36 - 6)},{f(cy - 3)} L{f(cx - r * 0.36 - 12)},{f(cy - 8)} '
                 f'M{f(cx + r * 0.36 + 6)},{f(cy - 3)} L{f(cx + r * 0.36 + 12)},{f(cy - 8)}" stroke="{INK}" stroke-width="3" stroke-linecap="round"/>\n')
    brows = (f'<path d="M{f(cx - r * 0.5)},{f(cy - 14)} Q{f(cx - r * 0.36)},{f(cy - 19)} {f(cx - r * 0.2)},{f(cy - 14)} '
             f'M{f(cx + r * 0.2)},{f(cy - 14)} Q{f(cx + r * 0.36)},{f(cy - 19)} {f(cx + r * 0.5)},{f(cy - 14)}" '
             f'fill="none" stroke="{INK}" stroke-width="3.5" stroke-linecap="round"/>\n')
    cheeks = (f'<ellipse cx="{f(cx - r * 0.55)}" cy="{f(cy + 20)}" rx="9" ry="6" fill="#FF8A8A" fill-opacity="0.55"/>\n'
              f'<ellipse cx="{f(cx + r * 0.55)}" cy="{f(cy + 20)}" rx="9" ry="6" fill="#FF8A8A" fill-opacity="0.55"/>\n')
    mouth = (f'<path d="M{f(cx - 14)},{f(cy + 24)} Q{f(cx)},{f(cy + 38)} {f(cx + 14)},{f(cy + 24)} Z" fill="#FFFFFF" '
             f'stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>\n')
    return svg(w, h, ear + face + hair + band + eyes + brows + cheeks + mouth), w, h


def ponytail_svg(build):
    w, h = 70, 120
    d = (f"M35,8 C62,10 64,50 52,80 C46,98 38,110 30,114 C36,96 20,80 14,60 C8,36 14,10 35,8 Z")
    return svg(w, h, f'<path d="{d}" fill="{build.hair}" stroke="{INK}" stroke-width="{STROKE}" stroke-linejoin="round"/>\n'
                     f'<rect x="22" y="4" width="28" height="14" rx="7" fill="#8E5CF7" stroke="{INK}" stroke-width="4"/>\n'), w, h


def neck_svg(build, p):
    nw = p["neck"]
    w, h = nw + 2 * STROKE, 44
    return svg(w, h, f'<rect x="{STROKE}" y="{STROKE}" width="{f(nw)}" height="{h - 2 * STROKE}" rx="6" fill="{build.skin_shade}" '
                     f'stroke="{INK}" stroke-width="{STROKE}"/>\n'), w, h


def hand_svg(build, p):
    r = p["forearm"] * 0.42 + 9
    w = h = 2 * r + 2 * STROKE
    return svg(w, h, f'<circle cx="{f(w / 2)}" cy="{f(h / 2)}" r="{f(r)}" fill="{build.skin}" stroke="{INK}" stroke-width="{STROKE}"/>\n'), w, h


def foot_svg():
    w, h = 78, 40
    return svg(w, h, f'<path d="M6,34 L6,20 Q6,6 24,6 L44,6 Q72,8 72,26 L72,34 Z" fill="#FFFFFF" stroke="{INK}" '
                     f'stroke-width="{STROKE}" stroke-linejoin="round"/>\n'
                     f'<rect x="6" y="27" width="66" height="8" fill="#E84A4A"/>\n'
                     f'<path d="M6,34 L72,34" stroke="{INK}" stroke-width="{STROKE}" stroke-linecap="round"/>\n'), w, h


def dumbbell_svg(scale):
    plate_h = 44 * scale + 10
    plate_w = 16 + 6 * scale
    bar = 56 + 8 * scale
    w = bar + 2 * plate_w * 2 + 2 * STROKE
    h = plate_h + 2 * STROKE
    cy = h / 2
    x0 = STROKE
    parts = [f'<rect x="{f(x0 + plate_w)}" y="{f(cy - 5)}" width="{f(w - 2 * STROKE - 2 * plate_w)}" height="10" rx="4" fill="#A7A9AC" stroke="{INK}" stroke-width="4"/>']
    for x in (x0, x0 + plate_w * 0.9, w - STROKE - plate_w, w - STROKE - plate_w * 1.9):
        parts.append(f'<rect x="{f(x)}" y="{f(STROKE)}" width="{f(plate_w)}" height="{f(plate_h)}" rx="5" fill="#3FA9F5" '
                     f'stroke="{INK}" stroke-width="4"/>')
    return svg(w, h, "\n".join(parts) + "\n"), w, h


def wristband_svg(p):
    t = p["forearm"] + 6
    w, h = t + 2 * STROKE, 24 + 2 * STROKE
    return svg(w, h, f'<rect x="{STROKE}" y="{STROKE}" width="{f(t)}" height="24" rx="6" fill="#FFFFFF" stroke="{INK}" stroke-width="4"/>\n'
                     f'<rect x="{STROKE}" y="{STROKE + 9}" width="{f(t)}" height="6" fill="#E84A4A"/>\n'), w, h


def mirrored(made):
    """The same part facing the other way (the left foot)."""
    text, w, _ = made
    start = text.index(">") + 1
    end = text.rindex("</svg>")
    return text[:start] + f'\n<g transform="translate({f(w)},0) scale(-1,1)">' + text[start:end] + "</g>\n" + text[end:]


# --- skeleton ---------------------------------------------------------------------------

EASE = [0.42, 0, 0.58, 1]


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as out:
        out.write(text)


def figure(build, n, atlas_dir):
    p = body(build, n)
    parts = {}

    def part(name, made):
        text, w, h = made
        write(os.path.join(atlas_dir, name + ".svg"), text)
        parts[name] = (w, h)
        return name

    s = f"_{n}"
    torso = part("torso" + s, torso_svg(build, p))
    shorts = part("shorts" + s, shorts_svg(build, p))
    neck = part("neck" + s, neck_svg(build, p))
    upper = part("upperarm" + s, limb(p["arm_len"], p["upper_arm"] * 0.9, p["upper_arm"] * 0.75,
                                      p["upper_arm"] * 0.18 * (0.4 + p["t"]), build.skin, build.skin_shade))
    fore = part("forearm" + s, limb(p["fore_len"], p["forearm"], p["forearm"] * 0.75,
                                    p["forearm"] * 0.1, build.skin, build.skin_shade))
    thigh = part("thigh" + s, limb(p["thigh_len"], p["thigh"], p["thigh"] * 0.78, p["thigh"] * 0.06,
                                   build.skin, build.skin_shade))
    shin = part("shin" + s, limb(p["shin_len"], p["shin"], p["shin"] * 0.7, p["shin"] * 0.14,
                                 build.skin, build.skin_shade))
    hand = part("hand" + s, hand_svg(build, p))
    dumbbell = part("dumbbell" + s, dumbbell_svg(p["dumbbell"]))
    band = "wristband" + s
    if n >= 10:
        part(band, wristband_svg(p))

    foot_h = 30
    hip_y = foot_h + p["thigh_len"] + p["shin_len"] - 6
    sw = p["shoulder"]
    arm_x = sw - p["upper_arm"] * 0.3
    leg_x = p["hip"] - p["thigh"] * 0.5
    shoulder_y = p["torso"] - 18
    splay = 6 + 6 * p["t"]  # strong arms hang further out

    bones = [
        {"name": "root"},
        {"name": "hip", "parent": "root", "x": 0, "y": hip_y},
        {"name": "torso", "parent": "hip"},
        {"name": "head", "parent": "torso", "y": p["torso"] - 6, "rotation": 90, "length": 60},
    ]
    for side, sign in (("L", -1), ("R", 1)):
        bones += [
            {"name": "thigh_" + side, "parent": "hip", "x": sign * leg_x, "y": 6, "rotation": -90 + sign * 2,
             "length": p["thigh_len"]},
            {"name": "shin_" + side, "parent": "thigh_" + side, "x": p["thigh_len"], "rotation": -sign * 2,
             "length": p["shin_len"]},
            {"name": "foot_" + side, "parent": "shin_" + side, "x": p["shin_len"], "rotation": 90},
            {"name": "upperarm_" + side, "parent": "torso", "x": sign * arm_x, "y": shoulder_y,
             "rotation": -90 + sign * splay, "length": p["arm_len"]},
            {"name": "forearm_" + side, "parent": "upperarm_" + side, "x": p["arm_len"], "rotation": sign * 4,
             "length": p["fore_len"]},
            {"name": "hand_" + side, "parent": "forearm_" + side, "x": p["fore_len"] + 4},
        ]
    for b in bones:
        for k, v in list(b.items()):
            if isinstance(v, float):
                b[k] = round(v, 2)

    def slot(name, bone, sprite, **kw):
        entry = {"name": name, "bone": bone, "sprite": sprite}
        entry.update({k: round(v, 2) if isinstance(v, float) else v for k, v in kw.items()})
        return entry

    slots = []
    if not build.male:
        slots.append(slot("ponytail", "head", "ponytail", x=44, y=-6, rotation=-90))
    for side, sign in (("L", -1), ("R", 1)):
        slots += [
            slot("thigh_" + side, "thigh_" + side, thigh, x=p["thigh_len"] / 2, rotation=90),
            slot("shin_" + side, "shin_" + side, shin, x=p["shin_len"] / 2, rotation=90),
            slot("foot_" + side, "foot_" + side, "foot" if sign > 0 else "foot_left", x=sign * 14, y=-foot_h / 2 + 3),
        ]
    slots += [
        slot("neck", "head", neck, x=6, rotation=-90),
        slot("torso", "torso", torso, y=p["torso"] / 2),
        slot("shorts", "hip", shorts, y=-parts[shorts][1] / 2 + 16),
        slot("head", "head", "head_band" if n >= 8 else "head", x=58, rotation=-90),
    ]
    for side in ("L", "R"):
        slots += [
            slot("upperarm_" + side, "upperarm_" + side, upper, x=p["arm_len"] / 2, rotation=90),
            slot("dumbbell_" + side, "hand_" + side, dumbbell, rotation=90),
            slot("forearm_" + side, "forearm_" + side, fore, x=p["fore_len"] / 2, rotation=90),
        ]
        if n >= 10:
            slots.append(slot("wristband_" + side, "forearm_" + side, band, x=p["fore_len"] - 10, rotation=90))
        slots.append(slot("hand_" + side, "hand_" + side, hand))

    # One curl a second: both arms lift outward into a flex and come back down; the body dips
    # a little at the top and the head nods with it.
    def keys(prop, values, times=(0, 0.42, 0.62, 1.0)):
        out = []
        for t, v in zip(times, values):
            key = {"time": t}
            if prop == "rotate":
                key["angle"] = v
            else:
                key["x"], key["y"] = v
            if t < times[-1]:
                key["curve"] = EASE
            out.append(key)
        return out

    curl = 132
    lift = 24 + 10 * p["t"]
    anim_bones = {
        "upperarm_L": {"rotate": keys("rotate", [0, -lift, -lift, 0])},
        "upperarm_R": {"rotate": keys("rotate", [0, lift, lift, 0])},
        "forearm_L": {"rotate": keys("rotate", [0, -curl, -curl, 0])},
        "forearm_R": {"rotate": keys("rotate", [0, curl, curl, 0])},
        "torso": {"translate": keys("translate", [(0, 0), (0, -5), (0, -5), (0, 0)]),
                  "scale": keys("scale", [(1, 1), (1.03, 0.985), (1.03, 0.985), (1, 1)])},
        "head": {"rotate": keys("rotate", [0, -4, 3, 0])},
        "hip": {"translate": keys("translate", [(0, 0), (0, -3), (0, -3), (0, 0)])},
        "thigh_L": {"rotate": keys("rotate", [0, -2, -2, 0])},
        "thigh_R": {"rotate": keys("rotate", [0, 2, 2, 0])},
        "shin_L": {"rotate": keys("rotate", [0, 2, 2, 0])},
        "shin_R": {"rotate": keys("rotate", [0, -2, -2, 0])},
    }
    data = {
        "atlas": build.atlas,
        "bones": bones,
        "slots": slots,
        "animations": {
            "exercise": {"duration": 1.0, "bones": anim_bones},
            "idle": {"duration": 2.0, "bones": {
                "torso": {"scale": [{"time": 0, "x": 1, "y": 1, "curve": EASE}, {"time": 1, "x": 1.01, "y": 1.015, "curve": EASE},
                                    {"time": 2, "x": 1, "y": 1}]}}},
        },
    }
    name = f"{build.name}_{n}"
    write(os.path.join(ASSETS, "Animation", name + ".skel.json"), json.dumps(data, indent=1) + "\n")
    height = hip_y + p["torso"] + 2 * p["head"] + 20
    template = {
        "name": name,
        "components": [{"type": "SkeletonAnimation", "fields": {
            "width": int(2 * sw + 200), "height": int(height), "pivot": [0.5, 0],
            "skeletonData": f"Animation/{name}", "animationName": "exercise", "loop": True, "timeScale": 1}}],
    }
    write(os.path.join(ASSETS, "Animation", name + ".json"), json.dumps(template, indent=2) + "\n")


def main():
    for male in (True, False):
        build = Build(male)
        atlas_dir = os.path.join(ASSETS, "Atlas", build.atlas)
        if os.path.isdir(atlas_dir):
            shutil.rmtree(atlas_dir)
        os.makedirs(atlas_dir)
        write(os.path.join(atlas_dir, "head.svg"), head_svg(build, False)[0])
        write(os.path.join(atlas_dir, "head_band.svg"), head_svg(build, True)[0])
        write(os.path.join(atlas_dir, "foot.svg"), foot_svg()[0])
        write(os.path.join(atlas_dir, "foot_left.svg"), mirrored(foot_svg()))
        if not male:
            write(os.path.join(atlas_dir, "ponytail.svg"), ponytail_svg(build)[0])
        for n in range(1, STAGES + 1):
            figure(build, n, atlas_dir)


if __name__ == "__main__":
    main()
