"""Every picture the game loads, gathered from the drawing modules: name -> SVG text.

The spa and makeup screens squeeze their layer to 0.8 of its height and the dress-up screen to
0.9. A picture that lives on such a layer is narrowed here by the same factor, so that it shows
as drawn (a round button stays round) without changing its size, which is its hit box. Tools
narrow about their working point, so the tip stays where the screen looks for it. Pictures that
several layers share take a factor between theirs. The face and everything placed on it are left
alone: their features must land on the points the screen's tools and paths use.
"""

from art import dressup, makeup, menus, spa, ui
from art.common import for_layer

SPA, MAKEUP, DRESS_UP = 0.8, 0.8, 0.9

# name (or pattern with %d for items 1..10) -> (factor, fixed x in picture pixels or None)
LAYER_FACTORS = {
    # the round Back, More and Video buttons: one picture for each squeeze they are seen at (the
    # menus' More and Video are not squeezed)
    "More_Button_80.png": (SPA, None), "video_button_80.png": (SPA, None),
    "level_btn.png": (SPA, None),  # spa and makeup, both squeezed as the spa is
    "More_Button_90.png": (DRESS_UP, None), "video_button_90.png": (DRESS_UP, None),
    "level_btn_90.png": (DRESS_UP, None),
    # the makeup screen's page arrows, and the dress-up screen's
    "Up_Button.png": (MAKEUP, None), "Down_Button.png": (MAKEUP, None),
    "Up_Button_90.png": (DRESS_UP, None), "Down_Button_90.png": (DRESS_UP, None),
    # makeup and dress-up
    "Side_Panel.png": (0.8, None),
    # spa
    "menu_next.png": (SPA, 40), "menu_back.png": (SPA, 56),
    "1471709227_Star Red.png": (SPA, None),
    "Bubble_Use.png": (SPA, None), "Water_Drop.png": (SPA, None), "Pimpal.png": (SPA, None),
    **{name: (SPA, None) for name in spa.TOOLS},
    # tools narrowed about their tips, which stand off the picture's centre
    "Shower_Use.png": (SPA, 55), "eye_dirt_tool_use.png": (SPA, 55),
    "Pimple_Remover_Use.png": (SPA, 235),
    "Hair_Remover_Use_01.png": (SPA, spa.TWEEZER_TIP[0]),
    "Hair_Remover_Use_02.png": (SPA, spa.TWEEZER_TIP[0]),
    **{name: (SPA, None) for name in spa.TRAY_BUTTONS},
    # makeup
    "Next_Button.png": (MAKEUP, None), "Back_Button.png": (MAKEUP, None),
    **{name: (MAKEUP, None) for name in makeup.CATEGORY_BUTTONS},
    **{name: (MAKEUP, None) for name in makeup.ITEM_BUTTONS},
    "Lips_Button_Use_(0%d).png": (MAKEUP, None), "Eye_Lash_Applier_(0%d).png": (MAKEUP, None),
    "Eye_Shadow_Applier_(0%d).png": (MAKEUP, None), "Eye_Brow_Use.png": (MAKEUP, None),
    "Blush_Brush_Use_%d.png": (MAKEUP, makeup.brush_anchor()[0]),
    # dress-up
    "Done_Button.png": (DRESS_UP, None),
    **{name: (DRESS_UP, None) for name in dressup.CATEGORY_BUTTONS},
    **{name: (DRESS_UP, None) for name in dressup.ITEM_BUTTONS},
}


def layer_factors():
    out = {}
    for name, factor in LAYER_FACTORS.items():
        names = [name % n for n in range(1, 11)] if "%d" in name else [name]
        for n in names:
            out[n] = factor
    return out


def all_pictures():
    out = {}
    for module in (ui, menus, spa, makeup, dressup):
        for name, svg in module.pictures().items():
            if name in out:
                raise ValueError(f"{name} drawn twice")
            out[name] = svg
    for name, (k, fixed_x) in layer_factors().items():
        if name not in out:
            raise ValueError(f"layer factor for {name}, which is not drawn")
        out[name] = for_layer(out[name], k, fixed_x)
    return sorted(out.items())
