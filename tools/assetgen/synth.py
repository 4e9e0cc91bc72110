"""Small sound synthesis kit for the effects and the music: oscillators, envelopes, filters,
noise and mixing on plain lists of float samples at 44.1 kHz (mono, -1..1).

Pure standard library so the generator needs no extra packages; every random draw comes from a
seeded random.Random, so the same recipe gives the same samples.
"""

import math
import random
import struct
import wave

RATE = 44100
TAU = 2 * math.pi


def n_samples(seconds):
    return int(round(seconds * RATE))


def silence(seconds):
    return [0.0] * n_samples(seconds)


def note_hz(name):
    """'A4' -> 440.0; sharps as 'C#5', flats as 'Bb3'."""
    letters = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}
    semi = letters[name[0]]
    rest = name[1:]
    if rest.startswith("#"):
        semi, rest = semi + 1, rest[1:]
    elif rest.startswith("b"):
        semi, rest = semi - 1, rest[1:]
    midi = 12 * (int(rest) + 1) + semi
    return 440.0 * 2 ** ((midi - 69) / 12)


# ----------------------------------------------------------------------------------------------
# Tones


def tone(freq, seconds, partials=((1, 1.0),), vibrato=0.0, vib_rate=5.5, sweep_to=None):
    """A sum of sine partials (multiple, amplitude); optional vibrato (in semitones) and a
    exponential pitch sweep to sweep_to Hz."""
    n = n_samples(seconds)
    out = [0.0] * n
    phase = 0.0
    for i in range(n):
        t = i / RATE
        f = freq
        if sweep_to:
            f = freq * (sweep_to / freq) ** (i / max(1, n - 1))
        if vibrato:
            f *= 2 ** (vibrato * math.sin(TAU * vib_rate * t) / 12)
        phase += TAU * f / RATE
        s = 0.0
        for mult, amp in partials:
            s += amp * math.sin(phase * mult)
        out[i] = s
    return out


def envelope(samples, attack=0.005, decay=0.0, sustain=1.0, release=0.05, curve=1.0):
    """Attack-decay-sustain-release over the whole length; the release ends at the last sample."""
    n = len(samples)
    a, d, r = n_samples(attack), n_samples(decay), n_samples(release)
    out = list(samples)
    for i in range(n):
        if i < a:
            g = i / a
        elif i < a + d:
            g = 1 - (1 - sustain) * (i - a) / d
        else:
            g = sustain
        if i >= n - r:
            g *= (n - i) / r
        out[i] *= g ** curve if g > 0 else 0.0
    return out


def decay_env(samples, half_life):
    """Exponential decay (a struck or plucked sound), with a 2 ms attack and a 10 ms fade out."""
    n = len(samples)
    k = math.log(2) / (half_life * RATE)
    a = n_samples(0.002)
    f = n_samples(0.01)
    out = [0.0] * n
    for i in range(n):
        g = math.exp(-k * i)
        if i < a:
            g *= i / a
        if i >= n - f:
            g *= (n - i) / f
        out[i] = samples[i] * g
    return out


def bell(freq, seconds, half_life=0.35, bright=1.0):
    """A glockenspiel-like bell: inharmonic partials that decay fast."""
    parts = ((1, 1.0), (2.76, 0.42 * bright), (5.40, 0.20 * bright), (8.93, 0.08 * bright))
    return decay_env(tone(freq, seconds, parts), half_life)


def pluck(freq, seconds, half_life=0.18, seed=1):
    """Karplus-Strong plucked string."""
    rng = random.Random(seed)
    period = max(2, int(round(RATE / freq)))
    buf = [rng.uniform(-1, 1) for _ in range(period)]
    n = n_samples(seconds)
    out = [0.0] * n
    # Each trip round the delay line averages two neighbours (a gentle low-pass) and loses a
    # little energy, so the string's tone darkens and dies away within about half_life.
    damp = 0.5 * (0.5 ** (1 / (half_life * freq)))
    for i in range(n):
        j = i % period
        out[i] = buf[j]
        buf[j] = (buf[j] + buf[(i + 1) % period]) * damp
    return decay_env(out, half_life * 3)


# ----------------------------------------------------------------------------------------------
# Noise and filters


def noise(seconds, seed):
    rng = random.Random(seed)
    return [rng.uniform(-1, 1) for _ in range(n_samples(seconds))]


def lowpass(samples, cutoff):
    k = 1 - math.exp(-TAU * cutoff / RATE)
    out = [0.0] * len(samples)
    y = 0.0
    for i, x in enumerate(samples):
        y += k * (x - y)
        out[i] = y
    return out


def highpass(samples, cutoff):
    low = lowpass(samples, cutoff)
    return [x - y for x, y in zip(samples, low)]


def bandpass(samples, low_hz, high_hz):
    return highpass(lowpass(samples, high_hz), low_hz)


# ----------------------------------------------------------------------------------------------
# Mixing


def gain(samples, g):
    return [x * g for x in samples]


def mix_into(dest, src, at_seconds=0.0, g=1.0, wrap=False):
    """Adds src into dest from the given time; with wrap, what runs past the end continues at the
    start (so a loop's ringing tails join its beginning)."""
    start = n_samples(at_seconds)
    n = len(dest)
    for i, x in enumerate(src):
        j = start + i
        if j >= n:
            if not wrap:
                break
            j %= n
        dest[j] += x * g
    return dest


def concat(*parts):
    out = []
    for p in parts:
        out.extend(p)
    return out


def modulate(samples, fn):
    """Multiplies each sample by fn(t)."""
    return [x * fn(i / RATE) for i, x in enumerate(samples)]


def normalize(samples, peak=0.89):
    m = max((abs(x) for x in samples), default=0.0)
    if m == 0:
        return list(samples)
    return [x * peak / m for x in samples]


def fade(samples, fade_in=0.0, fade_out=0.0):
    out = list(samples)
    n = len(out)
    a, b = n_samples(fade_in), n_samples(fade_out)
    for i in range(min(a, n)):
        out[i] *= i / a
    for i in range(min(b, n)):
        out[n - 1 - i] *= i / b
    return out


def seamless_loop(samples, crossfade):
    """Makes a loop that repeats without a click: the last `crossfade` seconds are blended
    (equal power) into the beginning and cut off, so the end runs into the start continuously."""
    f = n_samples(crossfade)
    body = list(samples[: len(samples) - f])
    tail = samples[len(samples) - f:]
    for i in range(f):
        t = i / f
        body[i] = body[i] * math.sin(t * math.pi / 2) + tail[i] * math.cos(t * math.pi / 2)
    return body


# ----------------------------------------------------------------------------------------------
# Output


def write_wav(path, samples, channels=1):
    """16-bit PCM WAV at 44.1 kHz; `samples` interleaved when channels is 2. No metadata chunks,
    so the bytes depend on the samples only."""
    frames = bytearray()
    pack = struct.Struct("<h").pack
    for x in samples:
        v = int(round(max(-1.0, min(1.0, x)) * 32767))
        frames += pack(v)
    with wave.open(path, "wb") as w:
        w.setnchannels(channels)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(bytes(frames))
