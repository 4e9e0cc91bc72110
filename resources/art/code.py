"""The game's screens as its C++ sources describe them (tools/assetgen/manifest.py): the names and
places the drawings are made for, read from the screens' tables instead of copied here."""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir, os.pardir,
                                "tools", "assetgen"))
import manifest  # noqa: E402

SPA = "spa_screen_playarea"
MAKEUP = "makeover_screen_playarea"
DRESS_UP = "Dressup_playarea"


def screen(name):
    return manifest.derive().screen(name)


def column(screen_name, table, field):
    """A table column's values, each once, in the rows' order."""
    return list(dict.fromkeys(screen(screen_name).column(table, field)))


def pictures_of_members(screen_name, table, field):
    """The pictures placed for the members a table column names (`.button = &Self::x`)."""
    s = screen(screen_name)
    return [s.picture_of(row.member(field)) for row in s.rows(table) if row.member(field)]


def anchor(screen_name, member):
    """A member's anchor, (x, y) fractions of its picture from the lower left."""
    return screen(screen_name).anchor_of(member)


def waypoints(screen_name, path):
    """The design points of a sweep's steps (`{seconds, {x, y}}` each)."""
    n = screen(screen_name).numbers_of(path)
    return [(n[i + 1], n[i + 2]) for i in range(0, len(n), 3)]
