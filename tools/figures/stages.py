#!/usr/bin/env python3
"""Generates the stage backgrounds that scenes.py does not draw, so that every trainer stage of
trainer_config has a scene of its own (assets/Atlas/Backgrounds/, 1080 x 1200, in the same flat
style and with the same floor line). The build never runs it; the generated files are committed."""
import os

from scenes import ASSETS, FLOOR, H, INK, W, cloud, doc, grad, tree, write


def backyard():
    b = [f'<rect width="{W}" height="{H}" fill="url(#sky)"/>',
         f'<circle cx="900" cy="150" r="70" fill="#FBF400"/>', cloud(300, 160, 0.9),
         # the house's back wall and a window
         f'<rect x="0" y="180" width="330" height="{FLOOR - 180}" fill="#F4E3C1" stroke="{INK}" stroke-width="8"/>',
         f'<path d="M-20,200 L165,70 L350,200 Z" fill="#E84A4A" stroke="{INK}" stroke-width="8" stroke-linejoin="round"/>',
         f'<rect x="90" y="300" width="150" height="150" rx="10" fill="#BFE6FF" stroke="{INK}" stroke-width="8"/>',
         f'<path d="M165,300 L165,450 M90,375 L240,375" stroke="{INK}" stroke-width="6"/>',
         # picket fence
         *[f'<path d="M{x},{FLOOR - 10} L{x},{FLOOR - 150} L{x + 25},{FLOOR - 180} L{x + 50},{FLOOR - 150} L{x + 50},{FLOOR - 10} Z" '
           f'fill="#FFF7E8" stroke="{INK}" stroke-width="5" stroke-linejoin="round"/>' for x in range(340, W, 75)],
         f'<rect x="330" y="{FLOOR - 120}" width="{W - 330}" height="18" fill="#FFF7E8" stroke="{INK}" stroke-width="5"/>',
         tree(900, FLOOR - 150, 0.9),
         f'<rect y="{FLOOR}" width="{W}" height="{H - FLOOR}" fill="#8FD46B"/>',
         *[f'<path d="M{x},{y} l10,-24 l10,24" fill="none" stroke="#60C929" stroke-width="5"/>' for x, y in
           ((80, 880), (260, 1010), (700, 900), (940, 1060), (480, 1120), (860, 860))],
         # a clothesline and a paddling pool
         f'<path d="M430,260 Q640,330 850,260" fill="none" stroke="{INK}" stroke-width="4"/>',
         f'<rect x="500" y="290" width="60" height="80" fill="#3FA9F5" stroke="{INK}" stroke-width="4"/>',
         f'<rect x="640" y="300" width="70" height="60" fill="#FFA02E" stroke="{INK}" stroke-width="4"/>',
         f'<ellipse cx="540" cy="960" rx="330" ry="80" fill="#3FA9F5" stroke="{INK}" stroke-width="8"/>',
         f'<ellipse cx="540" cy="955" rx="270" ry="55" fill="#9AD8FF"/>']
    return doc("\n".join(b), grad("sky", "#9AD8FF", "#E6F7FF"))


def rooftop():
    b = [f'<rect width="{W}" height="{H}" fill="url(#sky)"/>',
         cloud(200, 140, 0.8), cloud(820, 220, 1.0),
         # the skyline behind the roof's edge
         *[f'<rect x="{x}" y="{y}" width="{w}" height="{FLOOR - y}" fill="{c}" stroke="{INK}" stroke-width="5"/>' for x, y, w, c in
           ((-10, 380, 170, "#8FA3C0"), (150, 250, 140, "#A6B8D3"), (290, 420, 120, "#8FA3C0"), (410, 300, 180, "#7A8FB0"),
            (590, 360, 130, "#A6B8D3"), (720, 200, 150, "#8FA3C0"), (870, 330, 220, "#7A8FB0"))],
         *[f'<rect x="{x}" y="{y}" width="26" height="34" fill="#FFF3B0"/>' for x, y in
           ((40, 430), (90, 500), (180, 300), (230, 380), (450, 350), (520, 430), (760, 260), (810, 340), (910, 400), (990, 470))],
         # water tank on stilts
         f'<rect x="760" y="{FLOOR - 190}" width="14" height="150" fill="{INK}"/><rect x="900" y="{FLOOR - 190}" width="14" height="150" fill="{INK}"/>',
         f'<rect x="740" y="{FLOOR - 330}" width="190" height="150" rx="20" fill="#C98F5E" stroke="{INK}" stroke-width="8"/>',
         f'<path d="M730,{FLOOR - 330} L835,{FLOOR - 400} L940,{FLOOR - 330} Z" fill="#8A5A3C" stroke="{INK}" stroke-width="8" stroke-linejoin="round"/>',
         # roof deck and railing
         f'<rect y="{FLOOR}" width="{W}" height="{H - FLOOR}" fill="#B9A89A"/>',
         *[f'<rect x="0" y="{y}" width="{W}" height="5" fill="#A39282"/>' for y in range(FLOOR + 70, H, 90)],
         f'<rect y="{FLOOR - 70}" width="{W}" height="12" fill="#E84A4A" stroke="{INK}" stroke-width="4"/>',
         *[f'<rect x="{x}" y="{FLOOR - 70}" width="10" height="70" fill="#E84A4A" stroke="{INK}" stroke-width="3"/>' for x in range(20, W, 120)],
         # a yoga mat and a kettlebell
         f'<rect x="300" y="900" width="480" height="110" rx="20" fill="#8E5CF7" stroke="{INK}" stroke-width="8"/>',
         f'<circle cx="140" cy="960" r="48" fill="{INK}"/><path d="M110,925 Q140,870 170,925" fill="none" stroke="{INK}" stroke-width="16"/>']
    return doc("\n".join(b), grad("sky", "#FFB38A", "#FFE9D6"))


def boxing():
    b = [f'<rect width="{W}" height="{FLOOR}" fill="#3A3C50"/>',
         # spotlights
         *[f'<path d="M{x},0 L{x - 160},{FLOOR} L{x + 160},{FLOOR} Z" fill="#FFF3B0" fill-opacity="0.12"/>' for x in (270, 810)],
         *[f'<circle cx="{x}" cy="40" r="34" fill="#FFF3B0" stroke="{INK}" stroke-width="6"/>' for x in (270, 810)],
         # banners
         f'<rect x="420" y="120" width="240" height="150" rx="10" fill="#E84A4A" stroke="{INK}" stroke-width="6"/>',
         f'<path d="M490,160 L590,160 L570,230 L510,230 Z" fill="#FBF400" stroke="{INK}" stroke-width="5"/>',
         # punching bag
         f'<path d="M140,0 L140,260" stroke="{INK}" stroke-width="8"/>',
         f'<rect x="90" y="260" width="100" height="300" rx="44" fill="#E84A4A" stroke="{INK}" stroke-width="8"/>',
         f'<rect x="90" y="330" width="100" height="18" fill="#B23434"/><rect x="90" y="480" width="100" height="18" fill="#B23434"/>',
         # the ring: canvas, posts and ropes
         f'<rect y="{FLOOR}" width="{W}" height="{H - FLOOR}" fill="#3FA9F5"/>',
         f'<rect y="{FLOOR}" width="{W}" height="40" fill="#2B7FC0"/>',
         *[f'<rect x="{x}" y="{FLOOR - 330}" width="36" height="{H - FLOOR + 330}" rx="8" fill="#FFF7E8" stroke="{INK}" stroke-width="6"/>' for x in (20, 1024)],
         *[f'<rect x="38" y="{y}" width="1004" height="12" rx="6" fill="{c}" stroke="{INK}" stroke-width="3"/>' for y, c in
           ((FLOOR - 300, "#E84A4A"), (FLOOR - 200, "#FFFFFF"), (FLOOR - 100, "#3FA9F5"))],
         # gloves on the canvas
         f'<ellipse cx="870" cy="1010" rx="60" ry="46" fill="#E84A4A" stroke="{INK}" stroke-width="6"/>',
         f'<ellipse cx="950" cy="1040" rx="60" ry="46" fill="#E84A4A" stroke="{INK}" stroke-width="6"/>']
    return doc("\n".join(b))


def pool():
    b = [f'<rect width="{W}" height="{FLOOR}" fill="#E6F3FF"/>',
         # big windows
         *[f'<rect x="{x}" y="80" width="220" height="360" rx="10" fill="#BFE6FF" stroke="{INK}" stroke-width="8"/>' for x in (60, 430, 800)],
         *[cloud(x + 110, 200, 0.5) for x in (60, 430, 800)],
         # tiled wall
         *[f'<rect x="0" y="{y}" width="{W}" height="4" fill="#C9DDF0"/>' for y in range(480, FLOOR, 40)],
         *[f'<rect x="{x}" y="460" width="4" height="{FLOOR - 460}" fill="#C9DDF0"/>' for x in range(0, W, 60)],
         # ladder and a lifebuoy
         f'<path d="M900,{FLOOR - 160} L900,{FLOOR + 80} M980,{FLOOR - 160} L980,{FLOOR + 80}" stroke="#A7A9AC" stroke-width="14" stroke-linecap="round"/>',
         *[f'<path d="M900,{y} L980,{y}" stroke="#A7A9AC" stroke-width="10"/>' for y in (FLOOR - 110, FLOOR - 50)],
         f'<circle cx="150" cy="{FLOOR - 150}" r="70" fill="none" stroke="#E84A4A" stroke-width="34"/>',
         f'<circle cx="150" cy="{FLOOR - 150}" r="70" fill="none" stroke="#FFFFFF" stroke-width="34" stroke-dasharray="40 70"/>',
         f'<circle cx="150" cy="{FLOOR - 150}" r="88" fill="none" stroke="{INK}" stroke-width="5"/>',
         f'<circle cx="150" cy="{FLOOR - 150}" r="52" fill="none" stroke="{INK}" stroke-width="5"/>',
         # the deck, then the water with its lanes
         f'<rect y="{FLOOR}" width="{W}" height="90" fill="#F1DDB0"/>',
         f'<rect y="{FLOOR + 90}" width="{W}" height="{H - FLOOR - 90}" fill="#3FA9F5"/>',
         *[f'<path d="M0,{y} L{W},{y}" stroke="{c}" stroke-width="12" stroke-dasharray="40 20"/>' for y, c in
           ((FLOOR + 200, "#E84A4A"), (FLOOR + 320, "#FBF400"))],
         f'<path d="M0,{FLOOR + 140} Q90,{FLOOR + 125} 180,{FLOOR + 140} T360,{FLOOR + 140} T540,{FLOOR + 140} T720,{FLOOR + 140} T900,{FLOOR + 140} T1080,{FLOOR + 140}" '
         f'fill="none" stroke="#FFFFFF" stroke-width="6" stroke-opacity="0.6"/>']
    return doc("\n".join(b))


def trail():
    b = [f'<rect width="{W}" height="{H}" fill="url(#sky)"/>',
         f'<circle cx="780" cy="330" r="110" fill="#FFA02E" fill-opacity="0.9"/>',
         f'<path d="M0,560 L180,380 L330,520 L520,340 L700,540 L880,400 L1080,560 L1080,{FLOOR} L0,{FLOOR} Z" fill="#7A6FA8"/>',
         f'<path d="M0,{FLOOR} Q300,560 600,660 T1080,620 L1080,{H} L0,{H} Z" fill="#3E8E1A"/>',
         # pines either side
         *[f'<path d="M{x},{y} l-{55 * s},{140 * s} l{110 * s},0 Z M{x},{y + 70 * s} l-{70 * s},{150 * s} l{140 * s},0 Z" '
           f'fill="{c}" stroke="{INK}" stroke-width="5" stroke-linejoin="round"/>' for x, y, s, c in
           ((90, 470, 1.3, "#2E6B14"), (230, 560, 1.0, "#3E8E1A"), (880, 500, 1.2, "#2E6B14"), (1010, 560, 1.1, "#3E8E1A"))],
         *[f'<rect x="{x - 10}" y="{y}" width="20" height="50" fill="#8A5A3C"/>' for x, y in ((90, 758), (230, 780), (880, 770), (1010, 800))],
         # the winding trail
         f'<path d="M300,{H} Q480,960 520,840 Q540,760 600,700 L660,700 Q620,780 640,860 Q700,980 860,{H} Z" fill="#D9B98A"/>',
         # a signpost
         f'<rect x="770" y="760" width="16" height="150" fill="#8A5A3C" stroke="{INK}" stroke-width="4"/>',
         f'<path d="M700,770 L860,770 L890,800 L860,830 L700,830 Z" fill="#FFA02E" stroke="{INK}" stroke-width="6" stroke-linejoin="round"/>',
         *[f'<circle cx="{x}" cy="{y}" r="8" fill="{c}"/>' for x, y, c in ((120, 1000, "#FBF400"), (240, 1100, "#FFFFFF"), (960, 1050, "#E84A4A"))]]
    return doc("\n".join(b), grad("sky", "#FF8A3D", "#FFE2A8"))


def ski():
    b = [f'<rect width="{W}" height="{H}" fill="url(#sky)"/>',
         f'<circle cx="190" cy="170" r="60" fill="#FFFFFF" fill-opacity="0.9"/>',
         f'<path d="M0,600 L260,300 L420,470 L640,220 L900,520 L1080,380 L1080,{FLOOR} L0,{FLOOR} Z" fill="#A6C6EC" stroke="{INK}" stroke-width="6" stroke-linejoin="round"/>',
         *[f'<path d="M{x - 50},{y + 60} L{x},{y} L{x + 50},{y + 60} L{x + 20},{y + 45} L{x - 10},{y + 65} Z" fill="#FFFFFF"/>' for x, y in
           ((260, 300), (640, 220), (1080, 380))],
         # ski lift
         f'<path d="M-20,260 L1100,120" stroke="{INK}" stroke-width="5"/>',
         *[f'<path d="M{x},{260 - (x + 20) * 140 // 1120} l0,80" stroke="{INK}" stroke-width="4"/>'
           f'<rect x="{x - 35}" y="{260 - (x + 20) * 140 // 1120 + 80}" width="70" height="40" rx="8" fill="#E84A4A" stroke="{INK}" stroke-width="5"/>'
           for x in (300, 760)],
         # snowfield, drifts, a snowman
         f'<path d="M0,{FLOOR} Q540,{FLOOR - 60} 1080,{FLOOR} L1080,{H} L0,{H} Z" fill="#FFFFFF"/>',
         f'<path d="M0,{FLOOR + 150} Q300,{FLOOR + 100} 620,{FLOOR + 170} T1080,{FLOOR + 140}" fill="none" stroke="#C9DDF0" stroke-width="10"/>',
         f'<circle cx="920" cy="860" r="80" fill="#FFFFFF" stroke="{INK}" stroke-width="6"/>',
         f'<circle cx="920" cy="740" r="55" fill="#FFFFFF" stroke="{INK}" stroke-width="6"/>',
         f'<path d="M920,742 l40,10 l-40,8 Z" fill="#FFA02E"/><circle cx="905" cy="725" r="6" fill="{INK}"/><circle cx="935" cy="725" r="6" fill="{INK}"/>',
         f'<rect x="880" y="790" width="80" height="16" fill="#E84A4A"/>',
         *[f'<path d="M{x},{y} l-{20},70 M{x + 30},{y} l-20,70" stroke="#3FA9F5" stroke-width="10" stroke-linecap="round"/>' for x, y in ((150, 880),)],
         *[f'<circle cx="{x}" cy="{y}" r="{r}" fill="#FFFFFF"/>' for x, y, r in
           ((80, 120, 6), (350, 90, 5), (520, 160, 7), (700, 80, 5), (860, 200, 6), (1000, 90, 5), (430, 300, 5))]]
    return doc("\n".join(b), grad("sky", "#7CCBFF", "#E6F7FF"))


def space():
    b = [f'<rect width="{W}" height="{H}" fill="url(#sky)"/>',
         *[f'<circle cx="{(x * 397) % W}" cy="{(x * 211) % (FLOOR - 40)}" r="{2 + x % 4}" fill="#FFFFFF" fill-opacity="0.9"/>' for x in range(1, 60)],
         # the planet, its ring, a far moon
         f'<circle cx="820" cy="230" r="120" fill="#FFA02E" stroke="{INK}" stroke-width="6"/>',
         f'<path d="M700,230 Q820,190 940,230" fill="none" stroke="#E84A4A" stroke-width="14" stroke-opacity="0.6"/>',
         f'<ellipse cx="820" cy="240" rx="200" ry="40" fill="none" stroke="#FBF400" stroke-width="10" transform="rotate(-15 820 240)"/>',
         f'<circle cx="200" cy="180" r="40" fill="#C9DDF0"/>',
         # the station's window frame around the view
         f'<rect x="0" y="0" width="{W}" height="{FLOOR}" fill="none" stroke="#A7A9AC" stroke-width="50"/>',
         f'<path d="M540,0 L540,{FLOOR}" stroke="#A7A9AC" stroke-width="24"/>',
         *[f'<circle cx="{x}" cy="{y}" r="8" fill="#7A7C80"/>' for x in (40, 1040) for y in (80, 380, 680)],
         # the deck, glowing strips, a floating dumbbell
         f'<rect y="{FLOOR}" width="{W}" height="{H - FLOOR}" fill="#3A3C50"/>',
         *[f'<rect x="0" y="{y}" width="{W}" height="6" fill="#3FA9F5" fill-opacity="0.8"/>' for y in (FLOOR + 20, FLOOR + 180, FLOOR + 340)],
         f'<g transform="rotate(-20 230 520)"><rect x="170" y="512" width="120" height="16" fill="#A7A9AC" stroke="{INK}" stroke-width="4"/>'
         f'<rect x="140" y="480" width="36" height="80" rx="8" fill="#8E5CF7" stroke="{INK}" stroke-width="5"/>'
         f'<rect x="284" y="480" width="36" height="80" rx="8" fill="#8E5CF7" stroke="{INK}" stroke-width="5"/></g>',
         f'<ellipse cx="540" cy="960" rx="360" ry="70" fill="#3FA9F5" fill-opacity="0.35" stroke="#3FA9F5" stroke-width="6"/>']
    return doc("\n".join(b), grad("sky", "#12142A", "#3A2F6B"))


def main():
    scenes = {"bg_backyard": backyard, "bg_rooftop": rooftop, "bg_boxing": boxing, "bg_pool": pool,
              "bg_trail": trail, "bg_ski": ski, "bg_space": space}
    for name, draw in scenes.items():
        write(os.path.join(ASSETS, "Atlas", "Backgrounds", name + ".svg"), draw())


if __name__ == "__main__":
    main()
