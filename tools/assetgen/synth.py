"""Small sound synthesis kit for the effects and the music: oscillators, envelopes, filters,
noise and mixing on plain lists of float samples at 44.1 kHz (mono, -1..1), and the mastering:
a BS.1770 loudness meter and a look-ahead limiter.

Pure standard library so the generator needs no extra packages; every random draw comes from a
seeded random.Random, so the same recipe gives the same samples.
"""

import collections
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


def lowpass_steep(samples, cutoff, loop=False):
    """A fourth-order Butterworth low-pass (two biquads): -24 dB an octave above the cutoff,
    where the one-pole lowpass gives -6. A loop is filtered as the circle it plays: run twice
    round, the second turn kept, so its end flows into its start."""
    k = math.tan(math.pi * cutoff / RATE)
    stages = []
    for q in (0.5411961, 1.3065630):
        a0 = 1 + k / q + k * k
        b = k * k / a0
        stages.append((b, 2 * b, b, 2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0))
    out = list(samples) * 2 if loop else list(samples)
    for coeffs in stages:
        out = biquad(out, coeffs)
    return out[len(samples):] if loop else out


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
# Loudness


def k_weighting(rate):
    """The two biquads (b, a) of the BS.1770 K-weighting at any sample rate: a high shelf that
    models the head (+4 dB above about 1.7 kHz) and a high pass near 38 Hz. They are the analogue
    prototypes of the standard's 48 kHz coefficients, taken through the bilinear transform."""
    k = math.tan(math.pi * 1681.974450955533 / rate)
    q = 0.7071752369554196
    vh = 10 ** (3.999843853973347 / 20)
    vb = vh ** 0.4996667741545416
    a0 = 1 + k / q + k * k
    shelf = ((vh + vb * k / q + k * k) / a0, 2 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0,
             2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0)
    k = math.tan(math.pi * 38.13547087602444 / rate)
    q = 0.5003270373238773
    a0 = 1 + k / q + k * k
    high = (1.0, -2.0, 1.0, 2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0)
    return shelf, high


def biquad(samples, coeffs):
    b0, b1, b2, a1, a2 = coeffs
    out = [0.0] * len(samples)
    x1 = x2 = y1 = y2 = 0.0
    for i, x in enumerate(samples):
        y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2
        x2, x1, y2, y1 = x1, x, y1, y
        out[i] = y
    return out


def loudness(channels, rate=RATE):
    """Integrated loudness in LUFS (ITU-R BS.1770-4) of one or more channels of samples, each a
    front channel of weight 1: K-weighted mean square in 400 ms blocks every 100 ms, blocks below
    -70 LUFS and then those 10 LU below the mean of the rest left out. A sound shorter than one
    block is measured as one block."""
    shelf, high = k_weighting(rate)
    weighted = [biquad(biquad(ch, shelf), high) for ch in channels]
    n = len(weighted[0])
    block, hop = int(0.4 * rate), int(0.1 * rate)
    squares = [0.0] * (n + 1)  # running sum of the summed channels' squares
    for i in range(n):
        squares[i + 1] = squares[i] + sum(ch[i] * ch[i] for ch in weighted)
    starts = range(0, max(1, n - block + 1), hop)
    power = [(squares[min(n, s + block)] - squares[s]) / min(block, n) for s in starts]

    def lufs(p):
        return -0.691 + 10 * math.log10(p) if p > 0 else float("-inf")

    def gated_mean(threshold):
        kept = [p for p in power if lufs(p) > threshold]
        return sum(kept) / len(kept) if kept else 0.0

    return lufs(gated_mean(lufs(gated_mean(-70.0)) - 10.0))


def running_min(values, width):
    """out[i] = min(values[i:i + width]), in one pass (a queue of the candidates, rising)."""
    out = [0.0] * len(values)
    queue = collections.deque()
    for j in range(len(values) + width - 1):
        if j < len(values):
            while queue and values[queue[-1]] >= values[j]:
                queue.pop()
            queue.append(j)
        i = j - width + 1
        if i >= 0:
            while queue[0] < i:
                queue.popleft()
            out[i] = values[queue[0]]
    return out


def limiter_gain(peaks, ceiling, lookahead=0.004, release=0.06, loop=False):
    """The gain of a look-ahead peak limiter for a run of peak values (one a sample, the largest
    of the channels): the gain is already down to what a peak needs when the peak arrives (a
    running minimum over the look-ahead, then a running mean of the same length), and comes back
    up over about `release` seconds. A loop is limited as the circle it plays: its end sees the
    peaks of its start coming, and its start continues the gain its end left, so the seam stays
    seamless."""
    if loop:
        wrap = min(len(peaks), n_samples(release * 10))
        circle = peaks[-wrap:] + peaks + peaks[:wrap]
        return limiter_gain(circle, ceiling, lookahead, release)[wrap: wrap + len(peaks)]
    n, la = len(peaks), max(1, n_samples(lookahead))
    need = [min(1.0, ceiling / x) if x else 1.0 for x in peaks]
    ahead = running_min(need, la + 1)
    back = math.exp(-1 / (release * RATE))
    held, g = [0.0] * n, 1.0
    for i in range(n):
        g = min(ahead[i], 1 - (1 - g) * back)
        held[i] = g
    # Before the start the gain is taken as the gain at it, so a peak in the first moments is
    # already met.
    out, window = [0.0] * n, held[0] * (la + 1)
    for i in range(n):
        window += held[i] - (held[i - la - 1] if i > la else held[0])
        out[i] = window / (la + 1)
    return out


def limit_channels(channels, ceiling, lookahead=0.004, release=0.06, loop=False):
    """Limits the channels together (one gain for all, so the stereo image holds): nothing comes
    out above `ceiling`."""
    peaks = [max(abs(ch[i]) for ch in channels) for i in range(len(channels[0]))]
    g = limiter_gain(peaks, ceiling, lookahead, release, loop)
    return [[x * k for x, k in zip(ch, g)] for ch in channels]


def limit(samples, ceiling, lookahead=0.004, release=0.06, loop=False):
    """limit_channels for one channel."""
    return limit_channels([samples], ceiling, lookahead, release, loop)[0]


def level_channels(channels, target, ceiling=0.89, loop=False):
    """Gain to `target` LUFS, peaks held under `ceiling` by the limiter. Limiting lowers the
    loudness a little, so the gain is measured again and made up until it is within 0.1 LU."""
    out, measured = channels, loudness(channels)
    for _ in range(5):
        k = 10 ** ((target - measured) / 20)
        out = limit_channels([gain(ch, k) for ch in out], ceiling, loop=loop)
        measured = loudness(out)
        if abs(target - measured) < 0.1:
            break
    return out


def level(samples, target, ceiling=0.89, loop=False):
    """level_channels for one channel."""
    return level_channels([samples], target, ceiling, loop)[0]


# ----------------------------------------------------------------------------------------------
# Output


def interleave(left, right):
    out = [0.0] * (2 * len(left))
    out[0::2], out[1::2] = left, right
    return out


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
