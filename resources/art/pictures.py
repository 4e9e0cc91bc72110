"""Every picture the game loads, gathered from the drawing modules: name -> SVG text."""

from art import dressup, makeup, menus, spa, ui


def all_pictures():
    out = {}
    for module in (ui, menus, spa, makeup, dressup):
        for name, svg in module.pictures().items():
            if name in out:
                raise ValueError(f"{name} drawn twice")
            out[name] = svg
    return sorted(out.items())
