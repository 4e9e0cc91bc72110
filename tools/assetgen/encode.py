"""Turns a sound recipe into an MP3: speech through the RHVoice synthesiser, or samples from a
synthesis module in resources/sound, then an optional sox effects chain, then lame.

Every step is repeatable: sox runs with -R (fixed seeds, no time stamps) and without dither,
lame writes no ID3 tag and no replay-gain analysis, and our WAV files carry no metadata.
The MP3s are 44.1 kHz (the game's mixer rate). Loops carry lame's gapless header, so they decode
to exactly their own length; one-shots are written without it (see lame below).
"""

import importlib
import os
import struct
import subprocess
import wave

import synth

def run(cmd):
    subprocess.run(cmd, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)


def sox(src, dst, effects):
    run(["sox", "-R", "-D", "-V1", src, "-r", str(synth.RATE), "-b", "16", dst] + list(effects))


def lame(src, dst, bitrate, mono, gapless):
    """Without the gapless header a decoder that does not read it (libmad, so sox) no longer
    plays the header as a frame of silence: a one-shot then starts at most lame's 1105-sample
    encoder delay (25 ms) late in any decoder, instead of 51 ms in some."""
    cmd = ["lame", "--silent", "--noreplaygain", "--nohist", "-q", "2", "-b", str(bitrate)]
    if mono:
        cmd += ["-m", "m"]
    if not gapless:
        cmd += ["-t"]
    run(cmd + [src, dst])


def speak(text, voice, wav):
    """RHVoice speaks the text with its own voice model at `rate` 24 kHz, its pitch raised by
    the synthesiser itself to `pitch` percent of the voice's own: the vocoder is driven at the new
    pitch while the spectral envelope stays the voice's, so the formants stay where they are (a
    waveform pitch shift would move them and make a chipmunk). The text goes in on standard input,
    so no character in it can act as an option."""
    subprocess.run(["RHVoice-test", "-p", voice["name"], "-t", str(voice["pitch"]), "-r",
                    str(voice["speed"]), "-R", str(voice["rate"]), "-o", wav],
                   input=text, text=True, check=True, stdout=subprocess.DEVNULL,
                   stderr=subprocess.PIPE)


def level(src, target, dst):
    """Brings a mono WAV to `target` LUFS (synth.level)."""
    with wave.open(src, "rb") as w:
        frames = w.readframes(w.getnframes())
    values = [v / 32768 for v in struct.unpack(f"<{len(frames) // 2}h", frames)]
    synth.write_wav(dst, synth.level(values, target))
    return dst


def make_sound(recipe, tmp, final):
    raw = os.path.join(tmp, "raw.wav")
    if recipe["kind"] == "voice":
        speak(recipe["text"], recipe["voice"], raw)
    else:
        module = importlib.import_module("sound." + recipe["module"])
        samples = getattr(module, recipe["func"])(**recipe.get("args", {}))
        synth.write_wav(raw, samples, channels=recipe.get("channels", 1))
    wav = os.path.join(tmp, "out.wav")
    sox(raw, wav, recipe.get("post", []))
    if "loudness" in recipe:
        wav = level(wav, recipe["loudness"], os.path.join(tmp, "levelled.wav"))
    mp3 = os.path.join(tmp, "out.mp3")
    lame(wav, mp3, recipe.get("bitrate", 128), recipe.get("channels", 1) == 1,
         recipe.get("gapless", True))
    os.replace(mp3, final)
