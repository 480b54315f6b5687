#!/usr/bin/env python3
"""Writes the templates of the common dialogs (assets/Windows/SettingView.json, WarningView.json,
LanguageSelectView.json) from one set of building blocks, so that their panels, ribbons, rows and
buttons share the sizes and colours of the Common atlas.

Run from the repository root: python3 tools/style/dialog_windows.py
Coordinates are UI units of the 1080 x 1920 reference screen, origin at the centre, y up.
"""
import json
import os

OUT = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "Windows")
ATLAS = "Common"

INK = "#2B2D42FF"
MUTED_INK = "#6B6F85FF"
WHITE = "#FFFFFFFF"
OUTLINE = "#00000080"

# Type scale (Label fontSize).
FONT = "IPAPGothic:lang=ja"  # proportional, with Latin and Japanese
TITLE, HEADING, BODY, LABEL, CAPTION = 64, 52, 40, 34, 28

# Depths inside a window's panel: cards, then rows, then what sits on rows, then text.
D_CARD, D_ROW, D_ITEM, D_TEXT, D_TOP = 1, 2, 4, 6, 8

# Window settings of the window manager.
POPUP, WITH_BG = 2, 2
SLICED = 1


def node(name, position=(0, 0), components=(), children=(), active=True):
    n = {"name": name, "position": [position[0], position[1], 0]}
    if not active:
        n["active"] = False
    if components:
        n["components"] = list(components)
    if children:
        n["children"] = list(children)
    return n


def sprite(name, size, depth, sliced=None, color=WHITE):
    fields = {"atlas": ATLAS, "spriteName": name, "width": size[0], "height": size[1], "depth": depth, "color": color}
    if sliced is None:
        sliced = name in ("Panel", "PanelInner", "Header", "Chip", "BarFrame", "BarFill") or name.startswith("Btn")
    if sliced:
        fields["type"] = SLICED
    return {"type": "Sprite", "fields": fields}


def label(size, font_size, color=INK, key=None, depth=D_TEXT, outline=False, pivot=None, spacing=0):
    fields = {"width": size[0], "height": size[1], "depth": depth, "font": FONT, "fontSize": font_size,
              "color": color, "overflowMethod": 0}
    if spacing:
        fields["spacingY"] = spacing
    if pivot:
        fields["pivot"] = list(pivot)
    if outline:
        fields.update({"effectStyle": 2, "effectColor": OUTLINE, "effectDistance": [2, 2]})
    comps = [{"type": "Label", "fields": fields}]
    if key:
        comps.append({"type": "Localize", "fields": {"key": key}})
    return comps


def button_parts(sprite_name, size, depth=D_ITEM):
    """The sprite, its collider and the press feedback every button of the game shares."""
    return [sprite(sprite_name, size, depth),
            {"type": "BoxCollider"},
            {"type": "Button", "fields": {"hoverTint": [1.06, 1.06, 1.06, 1], "pressedTint": [0.88, 0.88, 0.88, 1],
                                          "pressedScale": [0.95, 0.95, 1], "duration": 0.08}}]


def key(window, purpose):
    return "Assets/Resources/Windows/%s_%s" % (window, purpose)


def frame(window, size, title_key, title_width=620, close=True):
    """Panel card, title ribbon with its title, and the round close button at the top right."""
    w, h = size
    top = h / 2
    parts = [
        node("Bg", (0, 0), [sprite("Panel", size, D_CARD)]),
        node("Header", (0, top), [sprite("Header", (title_width, 128), D_ITEM)], [
            node("_TitleLabel", (0, 8), label((title_width - 160, 84), TITLE - 4, INK, title_key)),
        ]),
    ]
    if close:
        parts.append(node("_CloseBtn", (w / 2 - 46, top - 40), button_parts("CloseBtn", (112, 112), D_TOP)))
    return parts


def window(name, window_id, children):
    return {
        "name": name,
        "components": [{"type": name, "fields": {"_WindowID": window_id, "_WindowType": POPUP,
                                                 "_ColliderMode": WITH_BG}}],
        "children": [node("Panel", (0, 0), [{"type": "Panel"}], children)],
    }


def switch(name, path, position):
    """An on/off switch: the toggle on a plain widget the size of the sprites, and its two looks."""
    return node(name, position, [
        {"type": "Widget", "fields": {"width": 168, "height": 92, "depth": D_ITEM}},
        {"type": "BoxCollider"},
        {"type": "Toggle", "fields": {"onLook": path + "/On", "offLook": path + "/Off", "fadeDuration": 0.12}},
    ], [
        node("On", (0, 0), [sprite("ToggleOn", (168, 92), D_ITEM + 1)]),
        node("Off", (0, 0), [sprite("ToggleOff", (168, 92), D_ITEM + 1)]),
    ])


def setting_row(row, icon, text_key, y, right):
    return node(row, (0, y), [sprite("PanelInner", (780, 150), D_ROW)], [
        node("Icon", (-320, 0), [sprite(icon, (96, 96), D_ITEM)]),
        node("Label", (-250, 0), label((310, 70), BODY, INK, text_key, pivot=(0, 0.5))),
        right,
    ])


def setting_view():
    w = "SettingView"
    return window(w, 3, frame(w, (900, 940), key(w, "Title")) + [
        setting_row("SoundRow", "IconSound", key(w, "Sound"), 255,
                    switch("_SoundToggle", "Panel/SoundRow/_SoundToggle", (268, 0))),
        setting_row("MusicRow", "IconMusic", key(w, "Music"), 85,
                    switch("_MusicToggle", "Panel/MusicRow/_MusicToggle", (268, 0))),
        setting_row("LanguageRow", "IconGlobe", key(w, "Language"), -85,
                    node("_LanguageBtn", (210, 0), button_parts("BtnBlue", (300, 112)), [
                        node("_LanguageLabel", (0, 4), label((250, 60), LABEL + 2, INK)),
                    ])),
        node("InfoBox", (0, -290), [sprite("PanelInner", (780, 170), D_ROW)], [
            node("_UserIDLabel", (0, 34), label((720, 50), LABEL, MUTED_INK)),
            node("_VersionLabel", (0, -34), label((720, 50), LABEL, MUTED_INK)),
        ]),
    ])


def warning_view():
    w = "WarningView"
    return window(w, 7, frame(w, (880, 900), key(w, "Title"), close=False) + [
        node("Icon", (0, 250), [sprite("IconClock", (150, 150), D_ITEM)]),
        node("MessageBox", (0, -10), [sprite("PanelInner", (780, 330), D_ROW)], [
            node("_MessageLabel", (0, 0), label((720, 290), BODY, INK, key(w, "Text"), spacing=10)),
        ]),
        node("_CloseBtn", (0, -300), button_parts("BtnGreen", (380, 132)), [
            node("Label", (0, 6), label((320, 70), HEADING, INK, key(w, "Ok"))),
        ]),
    ])


def language_view():
    w = "LanguageSelectView"
    rows = []
    for i, language in enumerate(("English", "German", "French", "Japanese")):
        path = "Panel/_Toggles/%s" % language
        rows.append(node(language, (0, 255 - 170 * i), [
            {"type": "Widget", "fields": {"width": 720, "height": 150, "depth": D_ROW}},
            {"type": "BoxCollider"},
            {"type": "Toggle", "fields": {"onLook": path + "/SelectLook", "offLook": path + "/NormalLook"}},
        ], [
            node("NormalLook", (0, 0), children=[
                node("Row", (0, 0), [sprite("PanelInner", (720, 150), D_ROW)]),
                node("NorLabel", (-40, 0), label((520, 80), HEADING, INK)),
            ]),
            node("SelectLook", (0, 0), children=[
                node("Row", (0, 0), [sprite("BtnGreen", (720, 150), D_ROW)]),
                node("SelectLabel", (-40, 6), label((520, 80), HEADING, INK)),
                node("Mark", (270, 6), [sprite("gou_green", (84, 84), D_ITEM)]),
            ]),
        ]))
    children = frame(w, (860, 900), None)
    # The window puts the title's key on the ribbon's label itself: the label is its field.
    children[1]["children"][0]["name"] = "_TitleLabels"
    return window(w, 5, children + [node("_Toggles", (0, -10), children=rows)])


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, tree in (("SettingView", setting_view()), ("WarningView", warning_view()),
                       ("LanguageSelectView", language_view())):
        with open(os.path.join(OUT, name + ".json"), "w") as f:
            json.dump(tree, f, indent=1, ensure_ascii=False)
            f.write("\n")


if __name__ == "__main__":
    main()
