#!/usr/bin/env python3
# Writes assets/Atlas/Quiz/, the pictures of the quiz's picture answers; run from anywhere.
import os
OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "Atlas", "Quiz")
os.makedirs(OUT, exist_ok=True)
INK = "#2B2D42"; SKIN = "#F4C6A0"; SHIRT = "#FF8A3D"; PANTS = "#3F4A6B"; METAL = "#5C6275"; PLATE = "#2B2D42"

def svg(name, comment, bg, body):
    text = (f'<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" viewBox="0 0 256 256">\n'
            f'  <!-- {comment} -->\n'
            f'  <circle cx="128" cy="132" r="118" fill="{bg}" fill-opacity="0.55"/>\n'
            f'  <circle cx="128" cy="128" r="118" fill="{bg}"/>\n'
            f'{body}</svg>\n')
    with open(os.path.join(OUT, name + ".svg"), "w") as f: f.write(text)

def line(points, color, width):
    d = "M" + " L".join(f"{x} {y}" for x, y in points)
    return (f'  <path d="{d}" fill="none" stroke="{INK}" stroke-width="{width + 10}" stroke-linecap="round" stroke-linejoin="round"/>\n'
            f'  <path d="{d}" fill="none" stroke="{color}" stroke-width="{width}" stroke-linecap="round" stroke-linejoin="round"/>\n')

def head(x, y, r=20):
    return f'  <circle cx="{x}" cy="{y}" r="{r}" fill="{SKIN}" stroke="{INK}" stroke-width="5"/>\n'

def barbell(x1, y1, x2, y2, plate_h=56):
    s = line([(x1, y1), (x2, y2)], "#9AA3B8", 8)
    for x, y in ((x1 + 8, y1), (x2 - 8, y2)):
        s += f'  <rect x="{x - 9}" y="{y - plate_h / 2}" width="18" height="{plate_h}" rx="6" fill="#E84A4A" stroke="{INK}" stroke-width="5"/>\n'
    return s

def dumbbell(cx, cy, w=56, angle=0):
    return (f'  <g transform="rotate({angle} {cx} {cy})">\n'
            f'    <rect x="{cx - w / 2}" y="{cy - 5}" width="{w}" height="10" rx="5" fill="#9AA3B8" stroke="{INK}" stroke-width="4"/>\n'
            f'    <rect x="{cx - w / 2 - 6}" y="{cy - 16}" width="14" height="32" rx="5" fill="#E84A4A" stroke="{INK}" stroke-width="4"/>\n'
            f'    <rect x="{cx + w / 2 - 8}" y="{cy - 16}" width="14" height="32" rx="5" fill="#E84A4A" stroke="{INK}" stroke-width="4"/>\n'
            f'  </g>\n')

def floor(y=206):
    return f'  <rect x="40" y="{y}" width="176" height="10" rx="5" fill="{INK}" fill-opacity="0.25"/>\n'

O = f'stroke="{INK}" stroke-width="6" stroke-linejoin="round"'

svg("quiz_apple", "A red apple with a leaf.", "#FFE3D6",
    f'  <path d="M128 78 C104 60 56 66 56 122 C56 172 92 210 112 210 C122 210 124 204 128 204 C132 204 134 210 144 210 C164 210 200 172 200 122 C200 66 152 60 128 78 Z" fill="#E84A4A" {O}/>\n'
    f'  <path d="M80 112 C82 94 94 84 108 84" fill="none" stroke="#FFFFFF" stroke-opacity="0.6" stroke-width="10" stroke-linecap="round"/>\n'
    f'  <path d="M128 80 C128 64 132 52 140 44" fill="none" stroke="#7A4A2A" stroke-width="8" stroke-linecap="round"/>\n'
    f'  <path d="M136 60 C148 40 172 40 180 46 C172 64 152 70 136 60 Z" fill="#60C929" {O}/>\n')

svg("quiz_avocado", "Half an avocado with its stone.", "#E6F6D5",
    f'  <path d="M128 36 C96 36 88 84 72 112 C52 148 60 212 128 214 C196 212 204 148 184 112 C168 84 160 36 128 36 Z" fill="#3E8E1A" {O}/>\n'
    f'  <path d="M128 52 C104 52 100 92 86 118 C70 148 78 198 128 198 C178 198 186 148 170 118 C156 92 152 52 128 52 Z" fill="#D8F08A"/>\n'
    f'  <circle cx="128" cy="150" r="32" fill="#9B5B2E" {O}/>\n'
    f'  <circle cx="118" cy="140" r="8" fill="#FFFFFF" fill-opacity="0.45"/>\n')

svg("quiz_biceps_curl", "A standing figure curling a dumbbell.", "#E3F0FF",
    floor() + line([(118, 150), (108, 204)], PANTS, 20) + line([(138, 150), (148, 204)], PANTS, 20)
    + line([(128, 96), (128, 150)], SHIRT, 34)
    + line([(116, 100), (92, 136), (96, 100)], SKIN, 16) + line([(140, 100), (160, 140), (172, 162)], SKIN, 16)
    + dumbbell(96, 92, 48, 0) + dumbbell(174, 168, 48, 0) + head(128, 66, 22))

svg("quiz_candy", "A wrapped striped sweet.", "#FFE3F1",
    f'  <path d="M88 128 L40 92 L52 128 L40 164 Z" fill="#FF7AB8" {O}/>\n'
    f'  <path d="M168 128 L216 92 L204 128 L216 164 Z" fill="#FF7AB8" {O}/>\n'
    f'  <circle cx="128" cy="128" r="46" fill="#FF4F9A" {O}/>\n'
    f'  <path d="M100 100 C120 120 120 140 104 160 M128 84 C148 108 148 148 128 172 M156 100 C172 120 170 140 152 160" fill="none" stroke="#FFFFFF" stroke-width="9" stroke-linecap="round"/>\n'
    f'  <circle cx="112" cy="108" r="8" fill="#FFFFFF" fill-opacity="0.7"/>\n')

svg("quiz_chicken_breast", "A grilled chicken breast on a plate.", "#FFF1D6",
    f'  <ellipse cx="128" cy="150" rx="96" ry="52" fill="#FFFFFF" {O}/>\n'
    f'  <ellipse cx="128" cy="146" rx="74" ry="36" fill="#EEF2F7"/>\n'
    f'  <path d="M70 138 C70 96 120 86 162 96 C196 104 196 140 174 156 C150 172 96 172 80 160 C72 154 70 146 70 138 Z" fill="#E8A45A" {O}/>\n'
    f'  <path d="M96 112 L118 150 M124 104 L146 148 M152 104 L170 138" fill="none" stroke="#8A4B1E" stroke-width="8" stroke-linecap="round"/>\n'
    f'  <path d="M88 118 C94 106 106 100 118 100" fill="none" stroke="#FFFFFF" stroke-opacity="0.5" stroke-width="7" stroke-linecap="round"/>\n')

svg("quiz_cola", "A can of fizzy cola.", "#FFE0DC",
    f'  <path d="M86 62 L170 62 L176 76 L176 196 L170 210 L86 210 L80 196 L80 76 Z" fill="#D8343A" {O}/>\n'
    f'  <rect x="90" y="50" width="76" height="14" rx="6" fill="#B8BFCC" {O}/>\n'
    f'  <path d="M80 140 C104 120 140 160 176 132 L176 156 C140 184 104 144 80 164 Z" fill="#FFFFFF"/>\n'
    f'  <rect x="94" y="80" width="12" height="46" rx="6" fill="#FFFFFF" fill-opacity="0.45"/>\n'
    f'  <circle cx="196" cy="70" r="8" fill="#FFFFFF" stroke="{INK}" stroke-width="4"/><circle cx="208" cy="100" r="6" fill="#FFFFFF" stroke="{INK}" stroke-width="4"/><circle cx="62" cy="88" r="7" fill="#FFFFFF" stroke="{INK}" stroke-width="4"/>\n')

svg("quiz_deadlift", "A figure lifting a barbell from the floor.", "#EDE6FF",
    floor(212) + line([(118, 150), (108, 180), (112, 208)], PANTS, 20) + line([(138, 150), (150, 180), (146, 208)], PANTS, 20)
    + line([(128, 94), (128, 150)], SHIRT, 34)
    + line([(118, 102), (104, 150), (104, 170)], SKIN, 14) + line([(138, 102), (152, 150), (152, 170)], SKIN, 14)
    + barbell(54, 172, 202, 172, 64) + head(128, 64, 22))

svg("quiz_fries", "French fries in a red carton.", "#FFF3C4",
    "".join(f'  <rect x="{x}" y="{y}" width="18" height="110" rx="5" fill="#FFD23F" stroke="{INK}" stroke-width="5" transform="rotate({a} {x + 9} {y + 110})"/>\n'
            for x, y, a in ((84, 52, -12), (106, 40, -5), (128, 46, 4), (150, 40, 10), (118, 58, 0), (96, 66, -2), (142, 62, 6)))
    + f'  <path d="M70 118 L186 118 L170 214 L86 214 Z" fill="#E84A4A" {O}/>\n'
    + f'  <path d="M104 150 C114 170 142 170 152 150" fill="none" stroke="#FFFFFF" stroke-width="9" stroke-linecap="round"/>\n')

svg("quiz_jump_rope", "A figure skipping with a rope.", "#DDF7F0",
    floor(218)
    + f'  <path d="M84 130 C40 210 216 210 172 130" fill="none" stroke="{INK}" stroke-width="10" stroke-linecap="round"/>\n'
    + f'  <path d="M84 130 C40 210 216 210 172 130" fill="none" stroke="#3FA9F5" stroke-width="5" stroke-linecap="round"/>\n'
    + line([(120, 148), (112, 178), (118, 196)], PANTS, 18) + line([(136, 148), (144, 178), (138, 196)], PANTS, 18)
    + line([(128, 96), (128, 148)], SHIRT, 32)
    + line([(118, 104), (96, 120), (86, 130)], SKIN, 13) + line([(138, 104), (160, 120), (170, 130)], SKIN, 13)
    + head(128, 66, 22))

lentils = "".join(f'  <ellipse cx="{x}" cy="{y}" rx="11" ry="8" fill="{c}" stroke="#8A4B1E" stroke-width="2"/>\n'
                  for x, y, c in ((92, 112, "#F2994A"), (114, 104, "#E0803A"), (138, 102, "#F2994A"), (162, 108, "#E0803A"),
                                  (80, 126, "#E0803A"), (104, 122, "#F2994A"), (128, 118, "#E0803A"), (152, 122, "#F2994A"),
                                  (176, 124, "#E0803A"), (116, 132, "#F2994A"), (142, 134, "#E0803A"), (96, 138, "#F2994A"),
                                  (166, 138, "#F2994A")))
svg("quiz_lentils", "A bowl of orange lentils.", "#FFEBD9",
    f'  <ellipse cx="128" cy="124" rx="84" ry="30" fill="#E0803A" {O}/>\n' + lentils
    + f'  <path d="M44 126 C44 190 84 212 128 212 C172 212 212 190 212 126 C190 148 66 148 44 126 Z" fill="#3FA9F5" {O}/>\n'
    + f'  <path d="M70 160 C84 180 104 188 124 190" fill="none" stroke="#FFFFFF" stroke-opacity="0.5" stroke-width="8" stroke-linecap="round"/>\n')

svg("quiz_oatmeal", "A bowl of porridge with berries.", "#F6EEDC",
    f'  <ellipse cx="128" cy="124" rx="84" ry="30" fill="#F3E3C2" {O}/>\n'
    + f'  <path d="M82 118 C98 108 112 126 128 116 C144 106 160 126 176 116" fill="none" stroke="#D9BF8C" stroke-width="6" stroke-linecap="round"/>\n'
    + "".join(f'  <circle cx="{x}" cy="{y}" r="{r}" fill="{c}" stroke="{INK}" stroke-width="4"/>\n'
              for x, y, r, c in ((110, 114, 10, "#5B5BD6"), (132, 124, 10, "#E84A4A"), (150, 110, 9, "#5B5BD6"), (94, 128, 8, "#E84A4A")))
    + f'  <path d="M164 112 L214 56" fill="none" stroke="{INK}" stroke-width="16" stroke-linecap="round"/>\n'
    + f'  <path d="M164 112 L214 56" fill="none" stroke="#C8CED9" stroke-width="8" stroke-linecap="round"/>\n'
    + f'  <path d="M44 126 C44 190 84 212 128 212 C172 212 212 190 212 126 C190 148 66 148 44 126 Z" fill="#FFA02E" {O}/>\n'
    + f'  <path d="M70 160 C84 180 104 188 124 190" fill="none" stroke="#FFFFFF" stroke-opacity="0.5" stroke-width="8" stroke-linecap="round"/>\n')

svg("quiz_phone_at_night", "A glowing phone in bed at night.", "#2E3A66",
    f'  <path d="M196 54 C176 54 162 72 166 92 C170 110 190 120 208 112 C194 108 184 94 186 78 C188 66 194 58 196 54 Z" fill="#FBF400" stroke="{INK}" stroke-width="4"/>\n'
    + "".join(f'  <path d="M{x} {y - 9} L{x + 3} {y - 3} L{x + 9} {y} L{x + 3} {y + 3} L{x} {y + 9} L{x - 3} {y + 3} L{x - 9} {y} L{x - 3} {y - 3} Z" fill="#FFFFFF"/>\n'
              for x, y in ((66, 70), (100, 50), (150, 44)))
    + f'  <circle cx="118" cy="140" r="64" fill="#8FD3FF" fill-opacity="0.35"/>\n'
    + f'  <rect x="84" y="82" width="68" height="118" rx="14" fill="{INK}" stroke="#1A1B2A" stroke-width="4"/>\n'
    + f'  <rect x="92" y="96" width="52" height="86" rx="6" fill="#8FD3FF"/>\n'
    + f'  <rect x="100" y="106" width="36" height="8" rx="4" fill="#FFFFFF"/><rect x="100" y="122" width="28" height="8" rx="4" fill="#FFFFFF"/><rect x="100" y="138" width="32" height="8" rx="4" fill="#FFFFFF"/>\n'
    + f'  <path d="M30 196 C70 180 186 180 226 196 L226 230 L30 230 Z" fill="#8E5CF7" stroke="{INK}" stroke-width="5"/>\n')

svg("quiz_push_up", "A figure doing a push-up.", "#FFEBD9",
    floor(196) + line([(70, 150), (150, 150)], SHIRT, 30) + line([(150, 150), (210, 184)], PANTS, 18)
    + line([(82, 152), (80, 192)], SKIN, 14) + line([(104, 152), (104, 192)], SKIN, 14)
    + head(54, 140, 21))

svg("quiz_reading", "An open book.", "#E6F1FF",
    f'  <path d="M128 84 C100 66 64 64 40 72 L40 190 C64 182 100 184 128 202 Z" fill="#FFFFFF" {O}/>\n'
    + f'  <path d="M128 84 C156 66 192 64 216 72 L216 190 C192 182 156 184 128 202 Z" fill="#FFFFFF" {O}/>\n'
    + f'  <path d="M40 190 C64 182 100 184 128 202 C156 184 192 182 216 190 L216 200 C192 194 156 196 128 214 C100 196 64 194 40 200 Z" fill="#3FA9F5" {O}/>\n'
    + "".join(f'  <path d="M{x1} {y} C{(x1 + x2) / 2} {y - 6} {(x1 + x2) / 2} {y - 6} {x2} {y + 4}" fill="none" stroke="#A7A9AC" stroke-width="6" stroke-linecap="round"/>\n'
              for x1, x2, y in ((56, 112, 100), (56, 112, 122), (56, 104, 144), (144, 200, 104), (144, 200, 126), (152, 200, 148))))

def z(x, y, s):
    return f'  <path d="M{x} {y} L{x + s} {y} L{x} {y + s} L{x + s} {y + s}" fill="none" stroke="{INK}" stroke-width="{s / 4 + 6}" stroke-linecap="round" stroke-linejoin="round"/>\n' \
           f'  <path d="M{x} {y} L{x + s} {y} L{x} {y + s} L{x + s} {y + s}" fill="none" stroke="#FFFFFF" stroke-width="{s / 4}" stroke-linecap="round" stroke-linejoin="round"/>\n'
svg("quiz_sleep", "A sleeping head on a pillow under the moon.", "#3A4A7A",
    f'  <path d="M84 48 C60 56 50 86 62 108 C74 128 102 132 120 120 C100 118 84 100 86 80 C86 66 90 56 84 48 Z" fill="#FBF400" stroke="{INK}" stroke-width="4"/>\n'
    + z(150, 50, 26) + z(186, 86, 18)
    + f'  <rect x="36" y="150" width="124" height="56" rx="26" fill="#FFFFFF" {O}/>\n'
    + f'  <circle cx="104" cy="150" r="34" fill="{SKIN}" stroke="{INK}" stroke-width="5"/>\n'
    + f'  <path d="M88 150 C92 156 98 156 102 150 M112 150 C116 156 122 156 126 150" fill="none" stroke="{INK}" stroke-width="4" stroke-linecap="round"/>\n'
    + f'  <path d="M120 168 C140 158 200 158 230 176 L230 222 L110 222 Z" fill="#60C929" stroke="{INK}" stroke-width="5"/>\n')

svg("quiz_squat", "A figure squatting with a barbell on the shoulders.", "#E6F6D5",
    floor(212) + line([(120, 150), (90, 170), (104, 208)], PANTS, 20) + line([(136, 150), (166, 170), (152, 208)], PANTS, 20)
    + line([(128, 104), (128, 150)], SHIRT, 34)
    + line([(116, 110), (96, 96), (88, 86)], SKIN, 13) + line([(140, 110), (160, 96), (168, 86)], SKIN, 13)
    + barbell(48, 88, 208, 88, 62) + head(128, 70, 21))

svg("quiz_water", "A glass of fresh water.", "#DDF1FF",
    f'  <path d="M76 56 L180 56 L166 210 L90 210 Z" fill="#FFFFFF" fill-opacity="0.8" {O}/>\n'
    + f'  <path d="M84 100 C104 92 150 108 172 100 L162 202 L94 202 Z" fill="#3FA9F5"/>\n'
    + f'  <path d="M100 120 L106 186" fill="none" stroke="#FFFFFF" stroke-opacity="0.7" stroke-width="9" stroke-linecap="round"/>\n'
    + f'  <path d="M190 120 C204 140 210 150 210 160 C210 172 200 178 192 178 C184 178 174 172 174 160 C174 150 180 140 190 120 Z" fill="#8FD3FF" stroke="{INK}" stroke-width="5"/>\n'
    + f'  <circle cx="132" cy="150" r="7" fill="#FFFFFF" fill-opacity="0.7"/><circle cx="146" cy="176" r="5" fill="#FFFFFF" fill-opacity="0.7"/>\n')

svg("quiz_white_bread", "A slice of white toast bread.", "#FFF3DC",
    f'  <path d="M64 210 L64 110 C40 100 40 50 84 48 C104 46 116 54 128 56 C140 54 152 46 172 48 C216 50 216 100 192 110 L192 210 Z" fill="#C98A4B" {O}/>\n'
    + f'  <path d="M78 198 L78 102 C60 94 58 64 88 62 C104 62 116 70 128 70 C140 70 152 62 168 62 C198 64 196 94 178 102 L178 198 Z" fill="#FFF4D8"/>\n'
    + "".join(f'  <circle cx="{x}" cy="{y}" r="3" fill="#E6CFA0"/>\n' for x, y in ((100, 100), (130, 120), (152, 96), (112, 150), (148, 160), (120, 180), (160, 132))))

svg("quiz_wrist_curl", "A forearm on a bench curling a small dumbbell.", "#FFE9D0",
    f'  <rect x="36" y="150" width="150" height="26" rx="10" fill="#9B5B2E" {O}/>\n'
    + f'  <rect x="56" y="174" width="14" height="40" fill="{METAL}" {O}/><rect x="150" y="174" width="14" height="40" fill="{METAL}" {O}/>\n'
    + line([(52, 136), (150, 136)], SKIN, 26) + line([(150, 136), (174, 116)], SKIN, 22)
    + dumbbell(184, 106, 44, 50)
    + f'  <path d="M200 160 C222 140 224 112 212 90" fill="none" stroke="{INK}" stroke-width="6" stroke-linecap="round"/>\n'
    + f'  <path d="M204 84 L212 90 L220 80" fill="none" stroke="{INK}" stroke-width="6" stroke-linecap="round" stroke-linejoin="round"/>\n'
    + f'  <path d="M34 128 L52 120 L60 150 L36 152 Z" fill="{SHIRT}" stroke="{INK}" stroke-width="5"/>\n')
print(sorted(os.listdir(OUT)))
