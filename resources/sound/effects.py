"""The game's sound effects, synthesised: button clicks and taps, chimes, a sparkle, and the
spa's looping work sounds (shower, towel, cream, steam), which repeat without a click.
Each function returns mono samples at 44.1 kHz."""

import math
import random

from synth import (RATE, bandpass, bell, decay_env, envelope, fade, highpass, level, lowpass,
                   lowpass_steep, mix_into, modulate, noise, normalize, note_hz, seamless_loop,
                   silence, tone)

PEAK = 0.85


def click():
    """A short, bright click for picks and page turns."""
    body = decay_env(tone(2200, 0.05, ((1, 1.0), (2.4, 0.3))), 0.008)
    tick = decay_env(highpass(noise(0.05, seed=11), 3000), 0.003)
    out = silence(0.08)
    mix_into(out, body, 0.0, 0.8)
    mix_into(out, tick, 0.0, 0.5)
    return normalize(out, PEAK)


def button_touch():
    """A soft bubbly pop for the host-request buttons."""
    pop = envelope(tone(520, 0.09, ((1, 1.0), (2, 0.25)), sweep_to=1500), 0.003, 0.0, 1.0, 0.05)
    ding = bell(note_hz("G6"), 0.3, half_life=0.06)
    out = silence(0.32)
    mix_into(out, pop, 0.0, 0.8)
    mix_into(out, ding, 0.05, 0.35)
    return normalize(out, PEAK)


def button_click():
    """Two quick ticks for the paging buttons."""
    out = silence(0.12)
    for at, f in ((0.0, 1400), (0.045, 1900)):
        mix_into(out, decay_env(tone(f, 0.06, ((1, 1.0), (3, 0.2))), 0.01), at, 0.7)
    return normalize(out, PEAK)


def tap():
    """A woody tap (like a xylophone bar struck softly)."""
    body = decay_env(tone(note_hz("A5"), 0.14, ((1, 1.0), (3.9, 0.35), (9.2, 0.1))), 0.03)
    knock = decay_env(lowpass(noise(0.03, seed=5), 1500), 0.004)
    out = silence(0.16)
    mix_into(out, body, 0.0, 0.8)
    mix_into(out, knock, 0.0, 0.6)
    return normalize(out, PEAK)


def done():
    """A two-note rising chime."""
    out = silence(0.75)
    mix_into(out, bell(note_hz("E6"), 0.6, 0.16), 0.0, 0.8)
    mix_into(out, bell(note_hz("B6"), 0.65, 0.2), 0.09, 0.8)
    return normalize(fade(out, 0, 0.1), PEAK)


def play_button():
    """A rising four-note arpeggio with a shimmer: off we go."""
    out = silence(0.95)
    for i, n in enumerate(("C6", "E6", "G6", "C7")):
        mix_into(out, bell(note_hz(n), 0.7, 0.18), i * 0.06, 0.7)
    mix_into(out, shimmer(0.6, seed=3), 0.2, 0.25)
    return normalize(fade(out, 0, 0.15), PEAK)


def tools_picked():
    """A round 'bloop' for choosing a category."""
    sweep = envelope(tone(300, 0.14, ((1, 1.0), (2, 0.2)), sweep_to=900), 0.004, 0, 1.0, 0.08)
    out = silence(0.3)
    mix_into(out, sweep, 0.0, 0.8)
    mix_into(out, bell(note_hz("E6"), 0.25, 0.06), 0.1, 0.3)
    return normalize(out, PEAK)


def change():
    """A magic shimmer: a quick run of bells up the scale."""
    out = silence(1.0)
    run = ("C6", "D6", "E6", "G6", "A6", "C7", "D7", "E7")
    for i, n in enumerate(run):
        mix_into(out, bell(note_hz(n), 0.5, 0.12), i * 0.035, 0.55)
    mix_into(out, shimmer(0.7, seed=9), 0.05, 0.3)
    return normalize(fade(out, 0, 0.2), PEAK)


def texture_change():
    """A swish and a ding: something new was put on."""
    swish = modulate(bandpass(noise(0.35, seed=21), 1500, 7000),
                     lambda t: math.sin(math.pi * min(1.0, t / 0.35)) ** 2)
    out = silence(0.7)
    mix_into(out, swish, 0.0, 0.6)
    mix_into(out, bell(note_hz("A6"), 0.5, 0.12), 0.18, 0.7)
    mix_into(out, bell(note_hz("E7"), 0.4, 0.09), 0.22, 0.35)
    return normalize(fade(out, 0, 0.12), PEAK)


def shimmer(seconds, seed, density=40):
    """Tiny high pings scattered in time, thinning out: the sound of sparkles."""
    rng = random.Random(seed)
    out = silence(seconds + 0.2)
    count = int(density * seconds)
    for _ in range(count):
        at = seconds * rng.random() ** 1.6
        f = rng.uniform(2500, 6500)
        mix_into(out, bell(f, 0.12, 0.025, bright=0.5), at, rng.uniform(0.2, 0.6))
    return out


def sparkle():
    """The spa's completion sparkle: a glittering run of pings over a soft rising chime."""
    out = silence(1.4)
    mix_into(out, shimmer(1.0, seed=17, density=45), 0.0, 0.7)
    for i, n in enumerate(("G6", "C7", "E7", "G7")):
        mix_into(out, bell(note_hz(n), 0.8, 0.2), 0.05 + i * 0.08, 0.35)
    return normalize(fade(out, 0, 0.3), PEAK)


# ----------------------------------------------------------------------------------------------
# Looping work sounds. Each is made a little longer than its loop and closed with a crossfade
# (synth.seamless_loop), and any rhythm in it has a whole number of cycles in the loop. The
# water, towel and steam loops are low-passed at 8 kHz (their hiss stays soft, under the music)
# and carry a few pitched tones from the tune's key, so that each tool has a voice of its own:
# droplets for the shower, a soft wooden knock for each towel stroke, a kettle's whistle for the
# steam. Their loudness is set against the tune's -14 LUFS (which the game plays at half volume).

LOOP_FADE = 0.3
LOOP_CUTOFF = 8000
LOOP_LOUDNESS = {"shower": -20.2, "towel": -22.2, "steam": -21.7}
# C major pentatonic, high: the notes the droplets fall on.
DROPLET_NOTES = ("C6", "D6", "E6", "G6", "A6", "C7")


def droplet(freq):
    """One drop into water: a sine that jumps up by a fifth as it rings out."""
    return decay_env(tone(freq, 0.09, ((1, 1.0), (2, 0.12)), sweep_to=freq * 1.5), 0.02)


def finish_loop(samples, name):
    """Closes the loop, low-passes it round its seam and sets its loudness."""
    out = lowpass_steep(seamless_loop(samples, LOOP_FADE), LOOP_CUTOFF, loop=True)
    return level(out, LOOP_LOUDNESS[name], loop=True)


def shower_loop():
    """Running water: a soft hiss with a gentle flutter and droplets on the tune's notes."""
    length = 3.0 + LOOP_FADE
    rng = random.Random(31)
    water = bandpass(noise(length, seed=33), 500, 6000)
    water = modulate(water, lambda t: 0.8 + 0.2 * math.sin(2 * math.pi * 4 * t)
                     * math.sin(2 * math.pi * 1 * t))
    drops = silence(length)
    for _ in range(24):
        f = note_hz(rng.choice(DROPLET_NOTES))
        mix_into(drops, droplet(f), rng.uniform(0, length - 0.09), rng.uniform(0.12, 0.3))
    return finish_loop([a * 0.7 + b for a, b in zip(water, drops)], "shower")


def towel_loop():
    """A towel rubbing: soft swishes, four a second, each with a soft wooden knock at its height
    (so the loop's seam falls between two strokes), the knocks walking G4, C5, E5, C5."""
    length = 2.0 + LOOP_FADE
    cloth = bandpass(noise(length, seed=41), 300, 3500)
    strokes = 4.0  # per second; 2 s hold 8 whole strokes
    cloth = modulate(cloth, lambda t: 0.15 + 0.85 * abs(math.sin(math.pi * strokes * t)) ** 1.5)
    knocks = silence(length)
    for i in range(int(length * strokes)):
        f = note_hz(("G4", "C5", "E5", "C5")[i % 4])
        knock = decay_env(tone(f, 0.18, ((1, 1.0), (3.9, 0.2))), 0.04)
        mix_into(knocks, knock, (i + 0.5) / strokes, 0.25)
    return finish_loop([a + b for a, b in zip(cloth, knocks)], "towel")


def cream_loop():
    """Cream being rubbed in: a soft squish with little wet blips."""
    length = 2.0 + LOOP_FADE
    rng = random.Random(51)
    base = bandpass(noise(length, seed=53), 150, 1400)
    base = modulate(base, lambda t: 0.35 + 0.65 * abs(math.sin(math.pi * 2.5 * t)))
    blips = silence(length)
    for _ in range(14):
        f = rng.uniform(250, 600)
        blip = envelope(tone(f, 0.07, ((1, 1.0), (2, 0.3)), sweep_to=f * 2.2), 0.005, 0, 1, 0.04)
        mix_into(blips, blip, rng.uniform(0, length - 0.07), rng.uniform(0.15, 0.3))
    out = [a * 0.8 + b for a, b in zip(base, blips)]
    return normalize(seamless_loop(out, LOOP_FADE), 0.55)


def steam_loop():
    """Steam: an airy hiss that swells gently every 1.5 s, and a soft kettle whistle (G6 over
    C6) that swells with it."""
    length = 3.0 + LOOP_FADE
    hiss = bandpass(noise(length, seed=61), 1500, 7000)
    rumble = lowpass(noise(length, seed=62), 400)
    whistle = [a + 0.6 * b for a, b in zip(tone(note_hz("G6"), length, vibrato=0.08),
                                          tone(note_hz("C6"), length, vibrato=0.06))]

    def swell(i):
        return 0.5 + 0.5 * math.sin(2 * math.pi * i / RATE / 1.5)

    out = [a * (0.75 + 0.25 * swell(i)) + 0.6 * b + 0.05 * swell(i) ** 2 * w
           for i, (a, b, w) in enumerate(zip(hiss, rumble, whistle))]
    return finish_loop(out, "steam")
