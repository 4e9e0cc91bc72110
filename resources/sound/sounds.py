"""Recipes for every sound the game plays: the voice lines (spoken by Festival, then made
brighter and younger by sox), the effects (resources/sound/effects.py) and the background tune
(resources/sound/music.py). The keys are the file names the game loads."""

# A light, bright voice: Festival's US English female voice raised in pitch and a little quicker,
# with the low end trimmed and the presence lifted so it reads clearly over the music.
VOICE_POST = ["highpass", "120", "treble", "+4", "3500", "reverb", "12", "50", "40",
              "gain", "-n", "-1", "pad", "0.03", "0.08"]

# text, pitch shift in cents, tempo factor. The voice speaks at about 165 Hz; some six semitones
# up it sits near 230 Hz, young and bright without sounding like a cartoon chipmunk.
VOICE_LINES = {
    "I like it.mp3": ("I like it!", 560, 1.04),
    "nice.mp3": ("Nice!", 560, 1.0),
    "nice1.mp3": ("Oh, nice!", 620, 0.96),
    "Perfect.mp3": ("Perfect!", 560, 1.02),
    "Fantastic!.mp3": ("Fantastic!", 600, 1.05),
    "good.mp3": ("Good job!", 560, 1.02),
    "welcome.mp3": ("Welcome!", 540, 1.0),
    "ohwow.mp3": ("Oh, wow!", 620, 0.98),
    "cool.mp3": ("Cool!", 560, 1.0),
    "pretty.mp3": ("So pretty!", 580, 1.0),
    "ohono.mp3": ("Oh no!", 580, 1.0),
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

# The sounds the game plays looping: they are made to repeat without a seam.
LOOPS = {"shower.mp3", "towel_playing.mp3", "Cream_playing.mp3", "steam_playing.mp3"}


def recipes():
    out = {}
    for name, (text, cents, tempo) in VOICE_LINES.items():
        out[name] = {"module": "sounds", "kind": "voice", "text": text,
                     "post": ["pitch", str(cents), "tempo", "-s", str(tempo)] + VOICE_POST}
    for name, func in EFFECTS.items():
        out[name] = {"module": "effects", "kind": "synth", "func": func,
                     "loop": name in LOOPS}
    out["Rezorurev_main.mp3"] = {"module": "music", "kind": "synth", "func": "tune",
                                 "bitrate": 160, "loop": True}
    return out
