"""Turns a sound recipe into an MP3: speech through Festival, or samples from a synthesis module
in resources/sound, then an optional sox effects chain, then lame.

Every step is repeatable: sox runs with -R (fixed seeds, no time stamps) and without dither,
lame writes no ID3 tag and no replay-gain analysis, and our WAV files carry no metadata.
The MP3s are 44.1 kHz (the game's mixer rate) with lame's gapless header, so a loop decodes to
exactly its own length.
"""

import importlib
import os
import subprocess

import synth

FESTIVAL_VOICE = "(voice_cmu_us_slt_arctic_hts)"


def run(cmd):
    subprocess.run(cmd, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)


def sox(src, dst, effects):
    run(["sox", "-R", "-D", "-V1", src, "-r", str(synth.RATE), "-b", "16", dst] + list(effects))


def lame(src, dst, bitrate, mono):
    cmd = ["lame", "--silent", "--noreplaygain", "--nohist", "-q", "2", "-b", str(bitrate)]
    if mono:
        cmd += ["-m", "m"]
    run(cmd + [src, dst])


def speak(text, wav):
    """Festival's US English female voice reads the text into a WAV (its own sample rate)."""
    txt = wav + ".txt"
    with open(txt, "w", encoding="utf-8") as f:
        f.write(text + "\n")
    run(["text2wave", "-eval", FESTIVAL_VOICE, txt, "-o", wav])


def make_sound(recipe, tmp, final):
    raw = os.path.join(tmp, "raw.wav")
    if recipe["kind"] == "voice":
        speak(recipe["text"], raw)
    else:
        module = importlib.import_module("sound." + recipe["module"])
        samples = getattr(module, recipe["func"])(**recipe.get("args", {}))
        synth.write_wav(raw, samples, channels=recipe.get("channels", 1))
    wav = os.path.join(tmp, "out.wav")
    sox(raw, wav, recipe.get("post", []))
    mp3 = os.path.join(tmp, "out.mp3")
    lame(wav, mp3, recipe.get("bitrate", 128), recipe.get("channels", 1) == 1)
    os.replace(mp3, final)
