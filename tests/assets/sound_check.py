#!/usr/bin/env python3
"""Listens to the generated voice lines and the tune, as a player's ears and a loudness meter
would.

Voice lines: an offline recogniser (pocketsphinx, US English), fed a 16 kHz mono decode of each
line at the level the file carries, as anyone listening to the shipped file would feed it, must
pick the right phrase among the game's eleven, and must hear every line's key word with its
whole vocabulary, whichever decoder reads the file (lame strips the decoder's delay, libmad
through sox plays it: the speech then lies 12 ms later) and 2 dB softer or louder. The voice is
young and bright: a median pitch near 300 Hz, presence (at least 4 % of the speech energy between
2 and 8 kHz), final consonants that carry and no clipped sample. The speech must start at once,
with each decoder's own delay, so a cheer lands on the moment it celebrates. Every line must sit
clearly above the tune as the game mixes them (the tune at half volume).

The tune: 60 to 90 s before it repeats, a warm low end (at least 5 % of its energy below
250 Hz) and holiday sparkle (at least 3 % above 4 kHz), in stereo, with sections 4 to 6 LU
apart, mastered at about -14 LUFS, and no click, gap or jump in level where it loops.

The tools' work loops: low-passed (little hiss above 8 kHz) and no louder than the tune in the
game.

    sound_check.py ASSET_DIR
"""

import concurrent.futures
import math
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import unittest
import wave

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, os.pardir, os.pardir, "tools", "assetgen"))

import synth  # noqa: E402  (the generator's loudness meter, checked against references below)

MODEL = "/usr/share/pocketsphinx/model/en-us"

# file, the phrase as the recogniser writes it, the key word to hear freely
VOICE_LINES = (
    ("I like it.mp3", "i like it", "like"),
    ("nice.mp3", "nice", "nice"),
    ("nice1.mp3", "oh nice", "nice"),
    ("Perfect.mp3", "perfect", "perfect"),
    ("Fantastic!.mp3", "fantastic", "fantastic"),
    ("good.mp3", "good job", "good"),
    ("welcome.mp3", "welcome", "welcome"),
    ("ohwow.mp3", "oh wow", "wow"),
    ("cool.mp3", "cool", "cool"),
    ("pretty.mp3", "so pretty", "pretty"),
    ("ohono.mp3", "oh no", "no"),
)
# (how far under the line's loudest 5 ms the first sound may be, by when it must come): the first
# sound at all, and the voice's body.
ONSETS = ((40, 60), (30, 80))
# Lines that end on a voiceless stop or hiss, whose last consonant must carry: its 2-8 kHz
# energy within this many dB of the line's loudest 5 ms.
FINAL_CONSONANTS = ("I like it.mp3", "nice.mp3", "nice1.mp3", "Perfect.mp3", "Fantastic!.mp3")
FINAL_CONSONANT_DB = 25
# (decoder, dB) each line's key word is listened for with the whole vocabulary: at the file's own
# level through both decoders, and 2 dB either side of it.
FREE_LISTENINGS = tuple((decoder, db) for decoder in ("lame", "sox") for db in (0, -2, 2))
PITCH_HZ = (270, 340)  # the lines' median pitch
PRESENCE_SHARE = 0.04  # of the speech energy in 2-8 kHz
MUSIC = "Rezorurev_main.mp3"
MUSIC_VOLUME_DB = 20 * math.log10(0.5)  # the game plays the tune at half volume
VOICE_OVER_MUSIC_LU = 6.0
SECTION_BARS = (("A", 8), ("B", 8), ("bridge", 4), ("A2", 8), ("B2", 8))
BAR_SECONDS = 2.0
TOOL_LOOPS = ("shower.mp3", "towel_playing.mp3", "steam_playing.mp3")

ASSETS = None  # set from the command line
SCRATCH = None


def run(cmd):
    return subprocess.run(cmd, check=True, capture_output=True, text=True).stdout


def convert(src, out, options=(), effects=()):
    """sox with fixed dither (-R), so the same file always gives the same samples; `options`
    set the output's format."""
    run(["sox", "-R", src] + list(options) + [out] + list(effects))
    return out


def decode(mp3, decoder, out, options=(), effects=()):
    """Decodes with lame, which reads the gapless header (as the game's decoder does), or with
    sox, whose libmad does not."""
    if decoder == "lame":
        plain = out + ".lame.wav"
        run(["lame", "--silent", "--decode", mp3, plain])
        return convert(plain, out, options, effects)
    return convert(mp3, out, options, effects)


def read_wav(path):
    """Channels of float samples and the rate."""
    with wave.open(path, "rb") as w:
        count, rate = w.getnchannels(), w.getframerate()
        frames = w.readframes(w.getnframes())
    values = [v / 32768 for v in struct.unpack(f"<{len(frames) // 2}h", frames)]
    return [values[c::count] for c in range(count)], rate


def scratch(name):
    return os.path.join(SCRATCH, name.replace(" ", "_").replace("!", ""))


def recognise(wav, *search):
    words = run(["pocketsphinx_continuous", "-infile", wav, "-hmm", f"{MODEL}/en-us", "-dict",
                 f"{MODEL}/cmudict-en-us.dict", "-logfn", os.devnull] + list(search))
    return " ".join(words.split())


def frame_power(samples, rate):
    """Energy of each 5 ms frame."""
    width = rate // 200
    return [sum(x * x for x in samples[i:i + width]) for i in range(0, len(samples), width)]


def onset_ms(power, within_db):
    """Start of the first 5 ms frame within `within_db` of the loudest frame."""
    threshold = max(power) * 10 ** (-within_db / 10)
    return next(i for i, p in enumerate(power) if p > threshold) * 5


def pitch_track(samples, rate):
    """Pitch (Hz) of each voiced 40 ms frame, 10 ms apart, by autocorrelation between 100 and
    700 Hz: a frame is voiced when it is within 20 dB of the loudest and its best lag repeats it
    with at least half its energy."""
    n, hop = int(0.04 * rate), int(0.01 * rate)
    starts = range(0, len(samples) - n, hop)
    energy = [sum(x * x for x in samples[i:i + n]) for i in starts]
    loudest, out = max(energy), []
    for i, e in zip(starts, energy):
        if e < loudest * 0.01:
            continue
        frame = samples[i:i + n]
        best, lag = max((sum(frame[j] * frame[j + k] for j in range(n - k)), k)
                        for k in range(rate // 700, rate // 100))
        if best > 0.5 * e:
            out.append(rate / lag)
    return out


class Meter(unittest.TestCase):
    """The loudness meter reads the standard's own reference signals right."""

    def test_reference_tones(self):
        # (rate, channels, amplitude, expected LUFS): BS.1770's 997 Hz tone, 0 dBFS on one
        # channel reads -3.01; two channels add 3 dB; the meter works at any rate.
        cases = ((48000, 1, 1.0, -3.01), (48000, 2, 0.1, -20.0), (44100, 1, 0.1, -23.01))
        for rate, channels, amplitude, expected in cases:
            tone = [amplitude * math.sin(2 * math.pi * 997 * i / rate) for i in range(rate * 2)]
            with self.subTest(rate=rate, channels=channels, amplitude=amplitude):
                self.assertAlmostEqual(synth.loudness([tone] * channels, rate), expected,
                                       delta=0.05)

    def test_gating_leaves_out_silence_and_far_quieter_stretches(self):
        # 2 s of the -23 LUFS tone, then 2 s of silence (under the absolute gate) or of the tone
        # 30 dB down (under the relative gate): the 17 blocks wholly in the loud tone count, and
        # so do the three that hold 3/4, 1/2 and 1/4 of it.
        rate = 48000
        tone = [0.1 * math.sin(2 * math.pi * 997 * i / rate) for i in range(rate * 2)]
        expected = -23.01 + 10 * math.log10((17 + 0.75 + 0.5 + 0.25) / 20)
        for after in (0.0, 10 ** (-30 / 20)):
            with self.subTest(after=after):
                signal = tone + [after * x for x in tone]
                self.assertAlmostEqual(synth.loudness([signal], rate), expected, delta=0.02)

    def test_standard_coefficients_at_48k(self):
        shelf, high = synth.k_weighting(48000)
        expected = ((1.53512485958697, -2.69169618940638, 1.19839281085285, -1.69065929318241,
                     0.73248077421585), (1.0, -2.0, 1.0, -1.99004745483398, 0.99007225036621))
        for got, want in zip(shelf + high, expected[0] + expected[1]):
            self.assertAlmostEqual(got, want, places=9)


class Limiter(unittest.TestCase):
    """The generator's limiter, which masters the voice lines and the tune."""

    RATE = synth.RATE

    def burst_then_quiet(self):
        # 100 ms at twice full scale, then 900 ms at a tenth of it.
        n = self.RATE // 10
        return [(2.0 if i < n else 0.1) * math.sin(2 * math.pi * 440 * i / self.RATE)
                for i in range(self.RATE)]

    def test_holds_every_peak_under_the_ceiling_and_lets_quiet_parts_be(self):
        x = self.burst_then_quiet()
        for loop in (False, True):
            with self.subTest(loop=loop):
                y = synth.limit(x, 0.89, loop=loop)
                self.assertLessEqual(max(abs(v) for v in y), 0.89 + 1e-9)
                tail = range(len(x) // 2, len(x))  # 400 ms after the burst
                self.assertAlmostEqual(max(abs(y[i]) for i in tail), 0.1, delta=0.002)

    def test_a_loop_ducks_at_its_end_for_the_peak_at_its_start(self):
        x = self.burst_then_quiet()
        alone, looped = synth.limit(x, 0.89), synth.limit(x, 0.89, loop=True)
        last_ms = range(len(x) - self.RATE // 1000, len(x))
        self.assertAlmostEqual(max(abs(alone[i]) for i in last_ms),
                               max(abs(x[i]) for i in last_ms), places=6)
        self.assertLess(max(abs(looped[i]) for i in last_ms),
                        0.9 * max(abs(x[i]) for i in last_ms))


class VoiceLines(unittest.TestCase):

    @classmethod
    def setUpClass(cls):
        grammar = os.path.join(SCRATCH, "phrases.jsgf")
        with open(grammar, "w", encoding="utf-8") as f:
            phrases = " | ".join(phrase for _, phrase, _ in VOICE_LINES)
            f.write(f"#JSGF V1.0;\ngrammar phrases;\npublic <phrase> = {phrases};\n")

        def listen(line):
            name, _, _ = line
            mp3 = os.path.join(ASSETS, name)
            plain = decode(mp3, "lame", scratch(name) + ".lame.wav")
            (samples,), rate = read_wav(plain)
            speech = {(d, db): decode(mp3, d, scratch(name) + f".{d}{db:+d}.16k.wav",
                                      ("-r", "16000", "-c", "1", "-b", "16"),
                                      ("vol", f"{db}dB") if db else ())
                      for d, db in FREE_LISTENINGS}
            power = {d: frame_power(read_wav(decode(mp3, d, scratch(name) + f".{d}.wav"))[0][0],
                                    rate) for d in ("lame", "sox")}
            (presence,), _ = read_wav(convert(plain, scratch(name) + ".presence.wav",
                                              effects=("sinc", "2000-8000")))
            low = convert(plain, scratch(name) + ".8k.wav", ("-r", "8000"), ("sinc", "-1000"))
            return name, {"among": recognise(speech["lame", 0], "-jsgf", grammar),
                          "free": {how: recognise(wav, "-lm", f"{MODEL}/en-us.lm.bin")
                                   for how, wav in speech.items()},
                          "power": power, "presence": frame_power(presence, rate),
                          "pitch": pitch_track(read_wav(low)[0][0], 8000),
                          "peak": max(abs(x) for x in samples),
                          "loudness": synth.loudness([samples], rate)}

        with concurrent.futures.ThreadPoolExecutor(os.cpu_count() or 2) as pool:
            cls.heard = dict(pool.map(listen, VOICE_LINES))
        channels, rate = read_wav(decode(os.path.join(ASSETS, MUSIC), "lame",
                                         scratch(MUSIC) + ".wav"))
        cls.music_loudness = synth.loudness(channels, rate)

    def test_every_line_is_told_apart_among_the_phrases(self):
        for name, phrase, _ in VOICE_LINES:
            with self.subTest(line=name):
                self.assertEqual(self.heard[name]["among"], phrase)

    def test_every_key_word_is_heard_freely_by_either_decoder_and_2_db_either_side(self):
        for name, _, key in VOICE_LINES:
            for (decoder, db), heard in self.heard[name]["free"].items():
                with self.subTest(line=name, decoder=decoder, db=db, heard=heard):
                    self.assertIn(key, heard.split())

    def test_speech_starts_at_once_with_either_decoder(self):
        for name, _, _ in VOICE_LINES:
            for decoder, power in self.heard[name]["power"].items():
                for within_db, limit_ms in ONSETS:
                    with self.subTest(line=name, decoder=decoder, within_db=within_db):
                        self.assertLessEqual(onset_ms(power, within_db), limit_ms)

    def test_the_voice_is_young_and_bright(self):
        pitches = sorted(f for name, _, _ in VOICE_LINES for f in self.heard[name]["pitch"])
        median = pitches[len(pitches) // 2]
        self.assertGreaterEqual(median, PITCH_HZ[0])
        self.assertLessEqual(median, PITCH_HZ[1])
        presence = sum(sum(self.heard[n]["presence"]) for n, _, _ in VOICE_LINES)
        whole = sum(sum(self.heard[n]["power"]["lame"]) for n, _, _ in VOICE_LINES)
        self.assertGreaterEqual(presence / whole, PRESENCE_SHARE)

    def test_final_consonants_carry(self):
        for name in FINAL_CONSONANTS:
            power, presence = self.heard[name]["power"]["lame"], self.heard[name]["presence"]
            loudest = max(power)
            last = max(i for i, p in enumerate(power) if p > loudest * 10 ** -4.5)
            final = max(presence[max(0, last - 24):last + 1])  # its last 120 ms
            with self.subTest(line=name):
                self.assertGreater(10 * math.log10(final / loudest), -FINAL_CONSONANT_DB)

    def test_no_sample_is_clipped(self):
        for name, _, _ in VOICE_LINES:
            with self.subTest(line=name):
                self.assertLess(self.heard[name]["peak"], 32767 / 32768)

    def test_every_line_sits_clearly_above_the_music_in_the_game(self):
        music = self.music_loudness + MUSIC_VOLUME_DB
        for name, _, _ in VOICE_LINES:
            with self.subTest(line=name):
                self.assertGreaterEqual(self.heard[name]["loudness"], music + VOICE_OVER_MUSIC_LU)


class Music(unittest.TestCase):

    @classmethod
    def setUpClass(cls):
        # Through lame, which reads the gapless header: exactly the loop's own samples.
        path = decode(os.path.join(ASSETS, MUSIC), "lame", scratch(MUSIC) + ".wav")
        cls.channels, cls.rate = read_wav(path)
        cls.bands = {band: read_wav(convert(path, scratch(MUSIC) + f".{band}.wav",
                                            effects=("sinc", effect)))[0]
                     for band, effect in (("low", "-250"), ("high", "4000"))}

    def test_plays_a_minute_or_more_before_it_repeats(self):
        seconds = len(self.channels[0]) / self.rate
        self.assertGreaterEqual(seconds, 60)
        self.assertLessEqual(seconds, 90)

    def test_has_a_warm_low_end_and_holiday_sparkle(self):
        def energy(channels):
            return sum(x * x for ch in channels for x in ch)

        for band, least in (("low", 0.05), ("high", 0.03)):
            with self.subTest(band=band):
                self.assertGreaterEqual(energy(self.bands[band]) / energy(self.channels), least)

    def test_is_stereo_with_width(self):
        # The sides differ by more than a mono mix panned: their correlation stays under 0.95.
        self.assertEqual(len(self.channels), 2)
        left, right = self.channels
        dot = sum(a * b for a, b in zip(left, right))
        self.assertLess(dot / math.sqrt(sum(a * a for a in left) * sum(b * b for b in right)),
                        0.95)

    def test_sections_rise_and_fall(self):
        loudness, bar = {}, 0
        for name, bars in SECTION_BARS:
            part = slice(int(bar * BAR_SECONDS * self.rate), int((bar + bars) * BAR_SECONDS
                                                                    * self.rate))
            loudness[name] = synth.loudness([ch[part] for ch in self.channels], self.rate)
            bar += bars
        spread = max(loudness.values()) - min(loudness.values())
        self.assertGreaterEqual(spread, 4.0, loudness)
        self.assertLessEqual(spread, 6.0, loudness)

    def test_is_mastered_at_about_minus_14_lufs(self):
        self.assertAlmostEqual(synth.loudness(self.channels, self.rate), -14.0, delta=1.0)

    def test_loops_without_a_seam(self):
        for side, x in enumerate(self.channels):
            with self.subTest(channel=side):
                self.assert_seamless(x)

    def assert_seamless(self, x):
        window = self.rate // 20

        def level(part):
            return 10 * math.log10(sum(v * v for v in part) / len(part) + 1e-12)

        # Level: from the last 50 ms into the first, the tune changes level no more than it
        # does anywhere between two 50 ms stretches of its own (a gap or a fade would).
        levels = [level(x[i:i + window]) for i in range(0, len(x) - window + 1, window)]
        inside = max(abs(b - a) for a, b in zip(levels, levels[1:]))
        self.assertLessEqual(abs(level(x[:window]) - level(x[-window:])), inside)
        # Click: the step from the last sample to the first is no bigger than the largest
        # steps around it.
        around = x[-window:] + x[:window]
        steps = sorted(abs(b - a) for a, b in zip(around, around[1:]))
        self.assertLessEqual(abs(x[0] - x[-1]), steps[int(len(steps) * 0.999)])


class ToolLoops(unittest.TestCase):
    """The spa's work loops sit soft under the tune: low-passed, and no louder than it."""

    def test_loops_are_soft_and_under_the_music(self):
        path = decode(os.path.join(ASSETS, MUSIC), "lame", scratch(MUSIC) + ".loops.wav")
        music = synth.loudness(*read_wav(path)) + MUSIC_VOLUME_DB
        for name in TOOL_LOOPS:
            plain = decode(os.path.join(ASSETS, name), "lame", scratch(name) + ".wav")
            (x,), rate = read_wav(plain)
            (hiss,), _ = read_wav(convert(plain, scratch(name) + ".hiss.wav",
                                          effects=("sinc", "8000")))
            with self.subTest(loop=name):
                self.assertLess(sum(v * v for v in hiss) / sum(v * v for v in x), 0.08)
                self.assertLessEqual(synth.loudness([x], rate), music)


def main():
    global ASSETS, SCRATCH
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    ASSETS = os.path.abspath(sys.argv.pop(1))
    SCRATCH = tempfile.mkdtemp(prefix="sound-check-")
    try:
        unittest.main(verbosity=2)
    finally:
        shutil.rmtree(SCRATCH, ignore_errors=True)


if __name__ == "__main__":
    main()
