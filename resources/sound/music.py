"""The background tune: a cheerful holiday tune in C major at 120 beats a minute, 36 bars (72 s)
before it repeats, written as notes in five sections: a theme (A), a second tune (B), a quiet
four-bar bridge, the theme again in a livelier variation (A2) and the second tune again, ending
on the dominant that leads back into the top (B2).

A flute-like melody in the middle doubled by a celesta, a warm round bass and a soft pad under
it, bells on the off-beats, sleigh bells on every eighth and a soft kick on the strong beats; the
bridge drops the drums and the sleigh bells and lets the pad carry it.

In stereo: the bass, kick and melody in the middle, the celesta and the bells to either side
with a faint echo on the other, the pad's two detuned voices one a side, the sleigh bells'
down- and off-beats on opposite sides. The sections rise and fall (SECTIONS' levels): the theme
enters lightly, the bridge drops back, the livelier variation is the loudest, about 5 LU apart.

The tune is mixed into a circular buffer exactly one loop long, so the tails of the last notes
ring on into the first bar and the loop repeats without a seam. It is mastered at -14 LUFS, its
few highest peaks held under full scale by a limiter that treats it as the loop it is.
"""

import math
import random

from synth import (bell, decay_env, envelope, highpass, interleave, level_channels, lowpass,
                   mix_into, n_samples, noise, note_hz, tone)

BPM = 120
BEAT = 60.0 / BPM
LOUDNESS = -14.0

# Melody, one bar a line: note:beats, "r" a rest. Each bar holds four beats.
MELODY = """
E5:1 G5:.5 E5:.5 C5:1 G4:1
A4:1 C5:.5 E5:.5 A5:2
F5:1 A5:.5 F5:.5 C5:1 F5:1
G5:1.5 F5:.5 E5:1 D5:1
E5:1 G5:.5 E5:.5 C6:1 G5:1
A5:1 G5:.5 E5:.5 C5:2
D5:1 F5:1 G5:1 B4:1
C5:3 r:.5 G4:.5

A5:1.5 G5:.5 F5:1 C5:1
E5:1.5 D5:.5 C5:1 G4:1
F5:1 E5:.5 D5:.5 A5:1 F5:1
G5:3 r:1
A5:.5 C6:.5 A5:1 G5:.5 F5:.5 A5:1
G5:.5 E5:.5 C5:1 E5:1 G5:1
F5:1 A5:1 G5:1 D5:1
C5:2 r:1 E5:.5 F5:.5

E5:2 C5:1 A4:1
B4:2 G4:1 E4:1
A4:1 C5:1 F5:1 A5:1
G5:2 F5:1 D5:1

E5:.5 F5:.5 G5:.5 E5:.5 C6:1 G5:1
A5:1 C6:.5 A5:.5 E5:2
F5:.5 G5:.5 A5:.5 F5:.5 C6:1 A5:1
B5:1.5 A5:.5 G5:1 D5:1
E5:1 G5:.5 C6:.5 E6:1 C6:1
A5:1 G5:.5 E5:.5 C5:1 E5:1
D5:1 F5:1 B5:1 D6:1
C6:3 r:1

A5:1.5 G5:.5 F5:1 C5:1
E5:1.5 D5:.5 C5:1 G4:1
F5:1 E5:.5 D5:.5 A5:1 F5:1
G5:2 A5:1 B5:1
C6:1.5 A5:.5 F5:1 A5:1
G5:1 E5:1 C5:1 E5:1
F5:1 A5:1 D6:1 C6:1
B5:1 G5:1 D5:1 G4:1
"""

# One chord a bar, or two (each two beats) joined by "/". Root first.
CHORDS = """
C Am F G C Am Dm/G C
F C Dm G F C Dm/G C
Am Em F G
C Am F G C Am Dm/G C
F C Dm G F C Dm G
"""

CHORD_NOTES = {
    "C": ("C", "E", "G"), "Am": ("A", "C", "E"), "F": ("F", "A", "C"), "G": ("G", "B", "D"),
    "Dm": ("D", "F", "A"), "Em": ("E", "G", "B"),
}

# The sections in the order they are played, their length in bars, what plays in them and how
# loud they are (dB, eased over a beat into the next). The bridge is the quiet one.
SECTIONS = (
    {"name": "A", "bars": 8, "drums": True, "bass": "beats", "lead": 1.0, "db": -3.5},
    {"name": "B", "bars": 8, "drums": True, "bass": "bounce", "lead": 1.0, "db": -1.0},
    {"name": "bridge", "bars": 4, "drums": False, "bass": "long", "lead": 0.75, "db": -3.0},
    {"name": "A2", "bars": 8, "drums": True, "bass": "beats", "lead": 1.0, "db": 0.0},
    {"name": "B2", "bars": 8, "drums": True, "bass": "bounce", "lead": 1.0, "db": -0.5},
)

# Where each part sits, from -1 (left) to 1 (right).
PAN = {"celesta": 0.6, "bell": (-0.7, 0.7), "sleigh": (-0.75, 0.75), "pad": (-0.9, 0.9)}
# The echo of the celesta and the bells on the other side: delay (s) and gain.
ECHO = (0.017, 0.5)

# Bass figures, one bar of (beat, length in beats, chord tone: 0 root, 2 fifth).
BASS_FIGURES = {
    "beats": ((0, 0.9, 0), (1, 0.9, 2), (2, 0.9, 0), (3, 0.9, 2)),
    "bounce": ((0, 1.4, 0), (1.5, 0.45, 2), (2, 0.9, 0), (3, 0.45, 2), (3.5, 0.45, 0)),
    "long": ((0, 3.8, 0),),
}


def parse_melody(text):
    """(start beat, note, beats) of every note, and the number of bars; every bar must hold
    exactly four beats, so a slip in the notes fails here rather than shifting the tune."""
    notes, bars = [], 0
    for line in text.split("\n"):
        if not line.strip():
            continue
        t = bars * 4.0
        for item in line.split():
            name, beats = item.split(":")
            if name != "r":
                notes.append((t, name, float(beats)))
            t += float(beats)
        assert t == (bars + 1) * 4.0, (bars + 1, line)
        bars += 1
    return notes, bars


def chords_per_beat():
    out = []
    for bar in CHORDS.split():
        parts = bar.split("/")
        for p in parts:
            out += [p] * (4 // len(parts))
    return out


def section_of(bar):
    for section in SECTIONS:
        if bar < section["bars"]:
            return section
        bar -= section["bars"]
    raise ValueError("bar past the end of the tune")


class NoteCache:
    """Renders each distinct note once; the tune repeats its notes a lot."""

    def __init__(self):
        self.cache = {}

    def get(self, key, make):
        if key not in self.cache:
            self.cache[key] = make()
        return self.cache[key]


def flute(freq, seconds):
    s = tone(freq, seconds + 0.08, ((1, 1.0), (2, 0.28), (3, 0.1), (4, 0.04)), vibrato=0.12)
    return envelope(s, attack=0.025, decay=0.12, sustain=0.7, release=0.09)


def warm_bass(freq, seconds):
    """A round bass: a strong fundamental with a little second and third harmonic (so a small
    speaker still suggests it), softly plucked and then held."""
    s = tone(freq, seconds, ((1, 1.0), (2, 0.35), (3, 0.12)))
    return lowpass(envelope(s, attack=0.008, decay=0.25, sustain=0.6, release=0.08), 900)


def pad(names, seconds, detune):
    """A soft chord, swelling in and out slowly; its two voices, detuned a little apart, are
    played one on each side."""
    out = [0.0] * n_samples(seconds)
    for name in names:
        mix_into(out, tone(note_hz(name) * detune, seconds, ((1, 1.0), (2, 0.3), (3, 0.08))),
                 0.0, 0.5)
    return lowpass(envelope(out, attack=0.35, decay=0.0, sustain=1.0, release=0.45), 1800)


def kick():
    """A soft, round thump: a sine falling from 110 to 45 Hz."""
    return decay_env(tone(110, 0.3, sweep_to=45), 0.07)


def sleigh(seed):
    """One shake of sleigh bells: a cluster of tiny jingles, each a few inharmonic partials
    between 4 and 10 kHz ringing for some tens of milliseconds, struck a few milliseconds apart
    over a breath of bright noise."""
    rng = random.Random(seed)
    out = decay_env(highpass(noise(0.16, seed=seed), 6000), 0.012)
    out = [x * 0.25 for x in out]
    for _ in range(7):
        f = rng.uniform(4200, 6800)
        ring = tone(f, 0.14, ((1, 1.0), (1.47, 0.6), (1.93, 0.35)))
        mix_into(out, decay_env(ring, rng.uniform(0.025, 0.05)), rng.uniform(0, 0.018),
                 rng.uniform(0.12, 0.22))
    return out


def bass_note(letter):
    """Keeps the bass between E2 and D#3."""
    return letter + ("2" if letter in "EFGAB" else "3")


def pad_voicing(chord):
    """The chord's tones laid out upwards from the root within the octave above G3."""
    out = []
    for letter in CHORD_NOTES[chord]:
        octave = 3 if letter in "GAB" else 4
        out.append(f"{letter}{octave}")
    return tuple(out)


class StereoMix:
    """Two circular buffers one loop long; a sound is placed at a pan position with equal power."""

    def __init__(self, seconds):
        self.left = [0.0] * n_samples(seconds)
        self.right = [0.0] * n_samples(seconds)

    def add(self, src, at, g, pan=0.0, echo=False):
        angle = (pan + 1) * math.pi / 4
        sides = ((self.left, math.cos(angle)), (self.right, math.sin(angle)))
        for side, k in sides:
            mix_into(side, src, at, g * k, wrap=True)
        if echo:
            delay, k = ECHO
            mix_into(sides[0 if pan > 0 else 1][0], src, at + delay, g * k, wrap=True)


def section_levels(bars):
    """The gain at every sample: each section's level, eased (raised cosine) from one to the next
    over one beat centred on the bar line where they meet, the last one into the first."""
    n, ease = n_samples(bars * 4 * BEAT), n_samples(BEAT / 2)
    out, bar, bounds = [0.0] * n, 0, []
    for section in SECTIONS:
        start, g = n_samples(bar * 4 * BEAT), 10 ** (section["db"] / 20)
        out[start:] = [g] * (n - start)
        bounds.append((start, g))
        bar += section["bars"]
    for k, (start, g) in enumerate(bounds):
        before = bounds[k - 1][1]
        for i in range(-ease, ease):
            out[(start + i) % n] = before + (g - before) * 0.5 * (1 - math.cos(
                math.pi * (i + ease) / (2 * ease)))
    return out


def tune():
    notes, bars = parse_melody(MELODY)
    chords = chords_per_beat()
    assert len(chords) == bars * 4, (len(chords), bars)
    assert sum(s["bars"] for s in SECTIONS) == bars
    mix = StereoMix(bars * 4 * BEAT)
    cache = NoteCache()

    for t, name, dur in notes:
        f = note_hz(name)
        sec = dur * BEAT
        lead = section_of(int(t // 4))["lead"]
        mix.add(cache.get(("flute", name, dur), lambda: flute(f, sec)), t * BEAT, 0.30 * lead)
        mix.add(cache.get(("celesta", name), lambda: bell(f * 2, 0.9, 0.22, 0.9)), t * BEAT,
                0.11 * lead, PAN["celesta"], echo=True)

    for bar in range(bars):
        section = section_of(bar)
        beat0 = bar * 4
        # Pad: one swell a chord.
        in_bar = list(dict.fromkeys(chords[beat0:beat0 + 4]))
        length = 4 // len(in_bar)
        for half, chord in enumerate(in_bar):
            voicing = pad_voicing(chord)
            for pan, detune in zip(PAN["pad"], (0.9977, 1.0023)):
                mix.add(cache.get(("pad", voicing, length, detune),
                                  lambda: pad(voicing, length * BEAT + 0.3, detune)),
                        (beat0 + half * 2) * BEAT, 0.05 if section["drums"] else 0.08, pan)
        # Bass: the section's figure on the chord under each note.
        for at, length, degree in BASS_FIGURES[section["bass"]]:
            chord = chords[beat0 + int(at)]
            fb = note_hz(bass_note(CHORD_NOTES[chord][degree]))
            mix.add(cache.get(("bass", fb, length), lambda: warm_bass(fb, length * BEAT)),
                    (beat0 + at) * BEAT, 0.28)
        for beat in range(beat0, beat0 + 4):
            root, third, fifth = CHORD_NOTES[chords[beat]]
            # Bells on the off-beat: a chord tone high up, walking up the chord, from side to
            # side.
            tone_name = (root, third, fifth)[beat % 3] + "6"
            fbell = note_hz(tone_name)
            mix.add(cache.get(("bell", tone_name), lambda: bell(fbell, 0.6, 0.12)),
                    (beat + 0.5) * BEAT, 0.08, PAN["bell"][beat % 2], echo=True)
            if not section["drums"]:
                continue
            if beat % 2 == 0:
                mix.add(cache.get(("kick",), kick), beat * BEAT, 0.2)
            # Sleigh bells on every eighth, the off-beats louder.
            for half in (0, 1):
                jingle = cache.get(("sleigh", half), lambda: sleigh(90 + half))
                mix.add(jingle, (beat + half * 0.5) * BEAT, 0.24 if half == 0 else 0.38,
                        PAN["sleigh"][half])

    levels = section_levels(bars)
    channels = [[x * g for x, g in zip(side, levels)] for side in (mix.left, mix.right)]
    return interleave(*level_channels(channels, LOUDNESS, loop=True))
