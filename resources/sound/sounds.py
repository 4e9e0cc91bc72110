"""Recipes for every sound the game plays: the voice lines (spoken by RHVoice, then brightened,
trimmed and levelled), the effects (resources/sound/effects.py) and the background tune
(resources/sound/music.py). The keys are the file names the game loads."""

import manifest  # tools/assetgen: the names as the game's code uses them

# A young, bright voice: RHVoice's US English female voice "clb" (about 175 Hz) spoken at 180 %
# of its own pitch by the synthesiser itself, near 300 Hz, with its own lively contour. The
# formants stay the voice's own, so the words stay clear.
VOICE = {"name": "clb", "pitch": 180, "speed": 100, "rate": 24000}

# Rumble below the voice is cut, then the brightness, one of three curves:
# - PRESENCE: a shelf lifts everything above 3 kHz by 10 dB, the presence that makes consonants
#   carry over the music and the final stops of "Fantastic!" heard;
# - AIR, for a line whose stops are fragile ("like"): its 3-5 kHz band stays as the voice speaks
#   it, a shelf lifts everything above 7 kHz by 12 dB, and the body round 320 Hz is lifted by
#   6 dB, so the line's loudness sits in the voice's own pitch and first formant rather than in
#   every band. Lifted at 3 kHz, or with every band as loud, a recogniser fed the file as it
#   stands hears "I did";
# - BODY, for the lines whose stops and nasals are more fragile still ("Perfect", "come",
#   "cool"): the body lifted by 8 dB and a shelf lifting everything above 6 kHz by 14 dB, so the
#   vowels carry the loudness and the final stops their hiss. With AIR they are heard only within
#   about a decibel of one level and one decoder's timing; 2 dB louder, or the 12 ms later that a
#   decoder which keeps its own delay plays them, they are "first and two", "well done" and "oh".
# The synthesiser's leading pause is cut down to 15 ms of silence before the first sound (a cheer
# must land on the moment it celebrates; a stop consonant still needs its moment of closure to be
# heard as one).
VOICE_RUMBLE = ["highpass", "140"]
PRESENCE = ["treble", "+10", "3000"]
AIR = ["equalizer", "320", "1q", "+6", "treble", "+12", "7000"]
BODY = ["equalizer", "320", "1q", "+8", "treble", "+14", "6000"]
VOICE_TRIM = ["gain", "-n", "-1", "silence", "1", "0.002", "-42d", "fade", "0.003", "pad", "0.015"]
# Every line equally loud, above the tune (mastered at -14 LUFS, and played at half volume) and
# near speech's own level: mastered hotter, the lines' loudest frames lie far above what a
# recogniser's level normalisation starts from, and short words are misheard; 2 dB softer than
# this they are still heard, 2 dB louder too.
VOICE_LOUDNESS = -13.2


def spoken(pitch=VOICE["pitch"], speed=VOICE["speed"]):
    """The voice at another pitch or pace, for a line whose words carry better so."""
    return dict(VOICE, pitch=pitch, speed=speed)


# file -> the words as the synthesiser reads them, the brightness and the voice. "Well come" is
# "welcome" spelt for the voice: written as one word it comes out close to "well done". "Perrfect"
# is read by the voice's letter-to-sound rules with a firmer "purr"; spelt as the dictionary word,
# its first syllable comes out close to "first". "Perfect" a little lower and brisker, "cool"
# a little lower and slower and "welcome" slower are heard at every level and timing above.
VOICE_LINES = {
    "I like it.mp3": ("I like it!", AIR, VOICE),
    "nice.mp3": ("Nice!", PRESENCE, VOICE),
    "nice1.mp3": ("Oh, nice!", PRESENCE, VOICE),
    "Perfect.mp3": ("Perrfect!", BODY, spoken(pitch=175, speed=110)),
    "Fantastic!.mp3": ("Fantastic!", PRESENCE, VOICE),
    "good.mp3": ("Good job!", PRESENCE, VOICE),
    "welcome.mp3": ("Well come!", BODY, spoken(speed=90)),
    "ohwow.mp3": ("Oh, wow!", PRESENCE, VOICE),
    "cool.mp3": ("Cool!", BODY, spoken(pitch=175, speed=95)),
    "pretty.mp3": ("So pretty!", PRESENCE, VOICE),
    "ohono.mp3": ("Oh no!", PRESENCE, VOICE),
}

# effect file -> function in effects.py
EFFECTS = {
    "Button_touch.mp3": "button_touch",
    "Button_Click.mp3": "button_click",
    "click.mp3": "click",
    "done.mp3": "done",
    "play_btn.mp3": "play_button",
    "tap_sound.mp3": "tap",
    "tools_picked.mp3": "tools_picked",
    "Change_Sound.mp3": "change",
    "texture_change.mp3": "texture_change",
    "Particle_sound.mp3": "sparkle",
    "shower.mp3": "shower_loop",
    "towel_playing.mp3": "towel_loop",
    "Cream_playing.mp3": "cream_loop",
    "steam_playing.mp3": "steam_loop",
}

# The sounds the game plays looping, made to repeat without a seam: the spa tools' work sounds, as
# the code starts them (spa/tools.cpp).
LOOPS = set(manifest.derive().screen("spa_screen_playarea").arguments_of("start_work_sound"))


def recipes():
    out = {}
    for name, (text, brightness, voice) in VOICE_LINES.items():
        out[name] = {"module": "sounds", "kind": "voice", "text": text, "voice": voice,
                     "post": VOICE_RUMBLE + brightness + VOICE_TRIM, "loudness": VOICE_LOUDNESS,
                     "gapless": False}
    for name, func in EFFECTS.items():
        out[name] = {"module": "effects", "kind": "synth", "func": func,
                     "loop": name in LOOPS}
    out["Rezorurev_main.mp3"] = {"module": "music", "kind": "synth", "func": "tune",
                                 "channels": 2, "bitrate": 160, "loop": True}
    return out
