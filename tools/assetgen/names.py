"""Every asset file the game loads, by the exact name the game asks for.

The names are read from the game's own sources (manifest.py), where each is written once: the
generator makes exactly these files (plus the particle textures the descriptions name and the
licences) and the asset tests read them back. Item patterns are expanded for items 1 to 10, so
"(0%d)" gives "(01)" .. "(09)" and "(010)".
"""

import manifest


def _names(kind):
    return manifest.derive().all_names(kind)


def all_pictures():
    return _names("pictures")


def all_sounds():
    return _names("sounds")


def all_particles():
    return _names("particles")


def font():
    """The one font the game's labels use."""
    fonts = _names("fonts")
    if len(fonts) != 1:
        raise SystemExit(f"the game loads {len(fonts)} fonts ({fonts}); the generator ships one")
    return fonts[0]


def all_names():
    return all_pictures() + all_sounds() + all_particles() + [font()]
