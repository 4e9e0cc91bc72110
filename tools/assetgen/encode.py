"""Turns a sound recipe into an MP3: speech through Festival and the HTS engine, or samples from
a synthesis module in resources/sound, then an optional sox effects chain, then lame.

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

HTS_VOICE = ("/usr/share/festival/voices/us/cmu_us_slt_arctic_hts/hts/"
             "cmu_us_slt_arctic_hts.htsvoice")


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


def scheme_string(text):
    return '"' + text.replace("\\", "\\\\").replace('"', '\\"') + '"'


def speak(text, voice, tmp, wav):
    """Festival's front end turns the text into the HTS voice's full-context labels; the HTS
    engine then speaks them with the voice's own pitch raised by `half_tones`, at `speed`, with
    the pitch contour's liveliness weighted by `f0_gv`. The engine raises the excitation's pitch
    and keeps the voice's spectral envelope, so the formants stay where they are (a waveform
    pitch shift would move them and make a chipmunk). Festival's built-in HTS module offers no
    pitch setting, hence the separate engine."""
    labels = os.path.join(tmp, "voice.lab")
    script = os.path.join(tmp, "labels.scm")
    with open(script, "w", encoding="utf-8") as f:
        f.write("(voice_cmu_us_slt_arctic_hts)\n"
                f"(hts_dump_feats (utt.synth (Utterance Text {scheme_string(text)}))"
                f" hts_feats_list {scheme_string(labels)})\n")
    run(["festival", "-b", script])
    run(["hts_engine", "-m", HTS_VOICE, "-fm", str(voice["half_tones"]), "-r",
         str(voice["speed"]), "-jf", str(voice["f0_gv"]), "-ow", wav, labels])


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
        speak(recipe["text"], recipe["voice"], tmp, raw)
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
