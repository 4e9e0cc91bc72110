"""The background tune: a cheerful holiday tune in C major, 16 bars at 120 beats a
minute (32 s), written as notes: a flute-like melody doubled softly by a celesta, a plucked
bass, bells on the off-beats and sleigh bells on every eighth.

The tune is mixed into a circular buffer exactly one loop long, so the tails of the last notes
ring on into the first bar and the loop repeats without a seam. It peaks well below the effects:
at the game's music volume of 0.5 it sits under them.
"""

import random

from synth import (bandpass, bell, decay_env, envelope, mix_into, n_samples, noise,
                   normalize, note_hz, pluck, tone)

BPM = 120
BEAT = 60.0 / BPM

# Melody, one bar a line: note:beats, "r" a rest.
MELODY = """
E5:1 G5:.5 E5:.5 C5:1 G4:1
A4:1 C5:.5 E5:.5 A5:2
F5:1 A5:.5 F5:.5 C5:1 F5:1
G5:1.5 F5:.5 E5:1 D5:1
E5:1 G5:.5 E5:.5 C6:1 G5:1
A5:1 G5:.5 E5:.5 C5:2
D5:1 F5:1 G5:1 B4:1
C5:3 r:.5 G4:.5
A5:.5 A5:.5 A5:1 G5:.5 F5:.5 A5:1
G5:.5 G5:.5 G5:1 E5:.5 C5:.5 E5:1
F5:.5 F5:.5 F5:1 E5:.5 D5:.5 F5:1
G5:1 F5:1 D5:1 B4:1
E5:1 G5:.5 E5:.5 C5:1 G4:1
A4:1 C5:.5 E5:.5 A5:2
A5:1 F5:1 G5:1 D5:1
C5:2 G4:.5 A4:.5 B4:1
"""

# One chord a bar, or two (each two beats) joined by "/". Root first.
CHORDS = "C Am F G C Am Dm/G C F C Dm G C Am F/G C"

CHORD_NOTES = {
    "C": ("C", "E", "G"), "Am": ("A", "C", "E"), "F": ("F", "A", "C"), "G": ("G", "B", "D"),
    "Dm": ("D", "F", "A"),
}


def parse_melody(text):
    notes, t = [], 0.0
    for line in text.strip().splitlines():
        for item in line.split():
            name, beats = item.split(":")
            beats = float(beats)
            if name != "r":
                notes.append((t, name, beats))
            t += beats
    return notes, t


def chord_per_beat():
    out = []
    for bar in CHORDS.split():
        parts = bar.split("/")
        for p in parts:
            out += [p] * (4 // len(parts))
    return out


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


def sleigh(seed):
    """One shake of sleigh bells: a burst of high, jingly noise."""
    jingle = bandpass(noise(0.12, seed=seed), 5000, 11000)
    rng = random.Random(seed)
    out = decay_env(jingle, 0.03)
    for _ in range(3):
        mix_into(out, bell(rng.uniform(4000, 6000), 0.1, 0.02, bright=0.3),
                 rng.uniform(0, 0.02), 0.15)
    return out


def bass_note(letter):
    """Keeps the bass between G2 and F3."""
    return letter + ("2" if letter in "GAB" else "3")


def tune():
    notes, beats = parse_melody(MELODY)
    chords = chord_per_beat()
    assert len(chords) == int(beats), (len(chords), beats)
    length = beats * BEAT
    out = [0.0] * n_samples(length)
    cache = NoteCache()

    for t, name, dur in notes:
        f = note_hz(name)
        sec = dur * BEAT
        mix_into(out, cache.get(("flute", name, dur), lambda: flute(f, sec)), t * BEAT, 0.34,
                 wrap=True)
        mix_into(out, cache.get(("celesta", name), lambda: bell(f * 2, 0.9, 0.22, 0.6)),
                 t * BEAT, 0.07, wrap=True)

    for beat, chord in enumerate(chords):
        root, third, fifth = CHORD_NOTES[chord]
        # Bass: root on the strong beats, the fifth between.
        fb = note_hz(bass_note(root if beat % 2 == 0 else fifth))
        mix_into(out, cache.get(("bass", fb), lambda: pluck(fb, 0.7, 0.25, seed=7)),
                 beat * BEAT, 0.42, wrap=True)
        # Bells on the off-beat: a chord tone high up, walking up the chord.
        tone_name = (root, third, fifth)[beat % 3] + "6"
        fbell = note_hz(tone_name)
        mix_into(out, cache.get(("bell", tone_name), lambda: bell(fbell, 0.6, 0.12)),
                 (beat + 0.5) * BEAT, 0.09, wrap=True)
        # Sleigh bells on every eighth, the off-beats louder.
        for half in (0, 1):
            jingle = cache.get(("sleigh", half), lambda: sleigh(90 + half))
            mix_into(out, jingle, (beat + half * 0.5) * BEAT, 0.05 if half == 0 else 0.09,
                     wrap=True)

    return normalize(out, 0.5)

