"""Particle descriptions (XML plists in the common particle-description format) and the white
textures they name; the colours in each description tint the texture.

Angles are in degrees with 0 to the right and 90 up, speeds in points a second, gravity in
points a second squared (y up), times in seconds; a duration of -1 emits for ever. Particles are
emitted at max particles / life span a second.
"""

from art.common import Pic, circle, heart, path, snowflake, sparkle, star

ALPHA = (770, 771)  # source alpha, one minus source alpha
ADD = (770, 1)  # source alpha, one: glowing, colours add up

TEXTURES = {
    "particle_snowflake.png": lambda: _tex(32, lambda p: snowflake(16, 16, 14, "#ffffff", 2.6)),
    # The colours tint these textures, so the grey edges come out a deeper shade of the
    # particle's colour: that keeps a burst readable on the light walls as well as the dark sky.
    "particle_star.png": lambda: _tex(48, lambda p: _glow(p, 24, 0.45)
                                      + star(24, 25, 19, "#ffffff", stroke="#b0b0b0", sw=2.5,
                                             inner=0.45)
                                      + circle(19, 19, 3.5, fill="#ffffff")),
    "particle_heart.png": lambda: _tex(40, lambda p: heart(20, 21, 32, "#ffffff",
                                                           stroke="#b0b0b0", sw=2.5)
                                       + circle(13, 14, 3.5, fill="#ffffff")),
    "particle_spark.png": lambda: _tex(48, lambda p: _glow(p, 24, 0.7)
                                       + sparkle(24, 24, 22, "#ffffff")
                                       + sparkle(24, 24, 12, "#ffffff", 0.9)),
    "particle_puff.png": lambda: _tex(64, lambda p: _puff(p)),
    "particle_drop.png": lambda: _tex(24, lambda p: path(
        "M12,2 C16,9 20,13 20,17 C20,21 16,23 12,23 C8,23 4,21 4,17 C4,13 8,9 12,2Z",
        fill="#ffffff")),
}


def _tex(size, draw):
    pic = Pic(size, size)
    pic.add(draw(pic))
    return pic.svg()


def _glow(pic, c, strength=1.0):
    g = pic.rad([(0, "#ffffff", strength), (0.35, "#ffffff", 0.8 * strength),
                 (1, "#ffffff", 0)])
    return f'<circle cx="{c}" cy="{c}" r="{c}" fill="{g}"/>'


def _puff(pic):
    g = pic.rad([(0, "#ffffff", 0.9), (0.5, "#ffffff", 0.5), (1, "#ffffff", 0)])
    return f'<circle cx="32" cy="32" r="32" fill="{g}"/>'


def describe(texture, blend=ALPHA, emitter=0, max_particles=100, duration=-1.0, life=1.0,
             life_var=0.0, angle=90.0, angle_var=0.0, speed=100.0, speed_var=0.0,
             gravity=(0.0, 0.0), pos_var=(0.0, 0.0), radial=0.0, radial_var=0.0, tangential=0.0,
             tangential_var=0.0, size=20.0, size_var=0.0, end_size=-1.0, end_size_var=0.0,
             spin=(0.0, 0.0, 0.0, 0.0), start=(1, 1, 1, 1), start_var=(0, 0, 0, 0),
             end=(1, 1, 1, 0), end_var=(0, 0, 0, 0), max_radius=0.0, max_radius_var=0.0,
             min_radius=0.0, rotate=0.0, rotate_var=0.0):
    """The keys of one description, in the order they are written."""
    keys = [
        ("configName", "string", texture.rsplit(".", 1)[0]),
        ("emitterType", "integer", emitter),
        ("maxParticles", "integer", max_particles),
        ("duration", "real", duration),
        ("particleLifespan", "real", life), ("particleLifespanVariance", "real", life_var),
        ("angle", "real", angle), ("angleVariance", "real", angle_var),
        ("speed", "real", speed), ("speedVariance", "real", speed_var),
        ("gravityx", "real", gravity[0]), ("gravityy", "real", gravity[1]),
        ("sourcePositionx", "real", 0.0), ("sourcePositiony", "real", 0.0),
        ("sourcePositionVariancex", "real", pos_var[0]),
        ("sourcePositionVariancey", "real", pos_var[1]),
        ("radialAcceleration", "real", radial), ("radialAccelVariance", "real", radial_var),
        ("tangentialAcceleration", "real", tangential),
        ("tangentialAccelVariance", "real", tangential_var),
        ("startParticleSize", "real", size), ("startParticleSizeVariance", "real", size_var),
        ("finishParticleSize", "real", end_size),
        ("finishParticleSizeVariance", "real", end_size_var),
        ("rotationStart", "real", spin[0]), ("rotationStartVariance", "real", spin[1]),
        ("rotationEnd", "real", spin[2]), ("rotationEndVariance", "real", spin[3]),
    ]
    for prefix, values in (("startColor", start), ("startColorVariance", start_var),
                           ("finishColor", end), ("finishColorVariance", end_var)):
        for channel, v in zip(("Red", "Green", "Blue", "Alpha"), values):
            keys.append((prefix + channel, "real", float(v)))
    keys += [
        ("maxRadius", "real", max_radius), ("maxRadiusVariance", "real", max_radius_var),
        ("minRadius", "real", min_radius),
        ("rotatePerSecond", "real", rotate), ("rotatePerSecondVariance", "real", rotate_var),
        ("blendFuncSource", "integer", blend[0]),
        ("blendFuncDestination", "integer", blend[1]),
        ("textureFileName", "string", texture),
    ]
    return keys


def plist(keys):
    lines = ['<?xml version="1.0" encoding="UTF-8"?>',
             '<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" '
             '"http://www.apple.com/DTDs/PropertyList-1.0.dtd">',
             '<plist version="1.0">', "<dict>"]
    for key, kind, value in keys:
        if kind == "real":
            value = repr(round(float(value), 4))
        lines.append(f"\t<key>{key}</key>")
        lines.append(f"\t<{kind}>{value}</{kind}>")
    lines += ["</dict>", "</plist>", ""]
    return "\n".join(lines)


DESCRIPTIONS = {
    # Falling snow from above the top edge, for ever.
    "snow.plist": describe(
        "particle_snowflake.png", max_particles=90, life=16, life_var=2, angle=270,
        angle_var=12, speed=70, speed_var=25, gravity=(0, -4), pos_var=(430, 10), size=20,
        size_var=10, end_size=14, end_size_var=6, spin=(0, 180, 120, 180),
        start=(1, 1, 1, 0.95), end=(1, 1, 1, 0.35)),
    # The cheers. Each lasts as long as it always has and bursts from where it always did, but
    # none covers the change it cheers: they are rings (radial emitters) that appear well away
    # from their centre and open outward, so the new item, the head or the face stays clear in
    # the middle. The makeup and dress-up cheers are arches over the top and the sides (90
    # degrees, give or take 120), starting 230 points or more out: on the makeup screen their
    # centre lies between her eyes, and the gap under the arch keeps her mouth and chin clear.
    # They blend by alpha, not by adding light, so their colours hold on the pale pink walls.
    # An arch of gold and pink twinkles that flashes open and fades.
    "ExplodingRing.plist": describe(
        "particle_spark.png", emitter=1, max_particles=1800, duration=0.15, life=1.6,
        life_var=0.3, angle=90, angle_var=120, size=34, size_var=14, end_size=10,
        spin=(0, 180, 180, 180), start=(1, 0.8, 0.2, 1), start_var=(0, 0.2, 0.2, 0),
        end=(1, 0.35, 0.7, 0), end_var=(0, 0.2, 0.2, 0), max_radius=230, max_radius_var=15,
        min_radius=420, rotate=0, rotate_var=20),
    # Stars in every blue and violet, with some gold, tumbling as their arch opens.
    "Complete_Star_Blue_Particle.plist": describe(
        "particle_star.png", emitter=1, max_particles=1000, duration=0.3, life=1.8,
        life_var=0.4, angle=90, angle_var=120, size=40, size_var=16, end_size=16,
        spin=(0, 180, 540, 180), start=(0.35, 0.6, 1, 1), start_var=(0.35, 0.3, 0, 0),
        end=(0.85, 0.7, 1, 0), max_radius=245, max_radius_var=20, min_radius=380, rotate=0,
        rotate_var=25),
    # Hearts in pink, red, gold and violet thrown wide round a new outfit, like confetti.
    "dress.plist": describe(
        "particle_heart.png", emitter=1, max_particles=900, duration=0.35, life=2.0,
        life_var=0.4, angle=90, angle_var=120, size=30, size_var=12, end_size=18,
        spin=(0, 40, 0, 240), start=(1, 0.45, 0.6, 1), start_var=(0, 0.45, 0.4, 0),
        end=(1, 0.75, 0.85, 0), max_radius=235, max_radius_var=20, min_radius=440, rotate=0,
        rotate_var=35),
    # A few big hearts that pop up round her and drift gently outward: "I like it".
    "like.plist": describe(
        "particle_heart.png", emitter=1, max_particles=260, duration=0.6, life=2.0,
        life_var=0.4, angle=90, angle_var=115, size=42, size_var=16, end_size=26,
        spin=(0, 30, 0, 90), start=(1, 0.25, 0.5, 1), start_var=(0, 0.25, 0.3, 0),
        end=(1, 0.6, 0.85, 0), max_radius=240, max_radius_var=25, min_radius=330, rotate=0,
        rotate_var=15),
    # Golden and pink stars in a whole ring round the face, turning as it opens outward: it
    # starts beyond the edge of her face, and is gone soon after the next tool is picked up.
    "attrection_star.plist": describe(
        "particle_star.png", emitter=1, max_particles=420, duration=1.0, life=1.2,
        life_var=0.2, angle=0, angle_var=180, speed=0, size=32, size_var=12, end_size=8,
        spin=(0, 90, 540, 90), start=(1, 0.78, 0.2, 1), start_var=(0, 0.2, 0.4, 0),
        end=(1, 0.5, 0.8, 0), max_radius=265, max_radius_var=10, min_radius=400, rotate=60,
        rotate_var=20),
    # Water spraying from the shower head onto the skin just under it.
    "shower_particle.plist": describe(
        "particle_drop.png", max_particles=160, life=0.35, life_var=0.1, angle=250,
        angle_var=22, speed=170, speed_var=40, gravity=(0, -400), pos_var=(10, 6), size=13,
        size_var=4, end_size=7, start=(0.62, 0.85, 1, 0.95), start_var=(0.1, 0.05, 0, 0),
        end=(0.55, 0.8, 1, 0.3)),
    # Soft steam rising and spreading.
    "steam.plist": describe(
        "particle_puff.png", max_particles=60, life=1.8, life_var=0.4, angle=100, angle_var=20,
        speed=60, speed_var=20, gravity=(0, 20), pos_var=(6, 4), size=40, size_var=15,
        end_size=90, end_size_var=20, start=(1, 1, 1, 0.45), end=(1, 1, 1, 0)),
    # The little pink puff of a plucked hair.
    "eyebrow.plist": describe(
        "particle_spark.png", max_particles=80, duration=0.12, life=0.5, life_var=0.15,
        angle=90, angle_var=180, speed=90, speed_var=30, gravity=(0, -100), size=14,
        size_var=6, end_size=4, start=(1, 0.85, 0.9, 1), end=(1, 0.6, 0.8, 0)),
    # Sparkles of every colour around the powder puff and the final brush.
    "multicolor_shine_star copy.plist": describe(
        "particle_star.png", ADD, max_particles=120, life=0.9, life_var=0.3, angle=90,
        angle_var=180, speed=40, speed_var=20, pos_var=(40, 40), size=22, size_var=10,
        end_size=4, spin=(0, 180, 180, 180), start=(0.85, 0.6, 0.9, 1),
        start_var=(0.15, 0.4, 0.1, 0), end=(1, 1, 1, 0)),
}


def textures():
    return [(name, make()) for name, make in TEXTURES.items()]


def descriptions():
    """(file name, plist text, texture file name) for every description."""
    out = []
    for name, keys in DESCRIPTIONS.items():
        texture = [v for k, _, v in keys if k == "textureFileName"][0]
        out.append((name, plist(keys), texture))
    return out
