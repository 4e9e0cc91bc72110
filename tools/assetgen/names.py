"""Every asset file the game loads, by the exact name the game asks for.

This is the one table of names: the generator makes exactly these files (plus the particle
textures the descriptions reference) and the asset test reads them back from the manifest the
generator writes. Patterns are the game's printf-style patterns, expanded for items 1 to 10, so
"(0%d)" gives "(01)" .. "(09)" and "(010)".
"""

ITEMS = range(1, 11)


def expand(pattern):
    return [pattern % n for n in ITEMS]


# Pictures shown by one screen only are listed under it; shared ones under "shared".
PICTURES = {
    "shared": [
        "More_Button.png", "video_button.png", "home_btn.png", "level_btn.png",
        "Level_Screen_Bg.png", "spa_bg.png", "Panel.png", "Panel_down.png", "Side_Panel.png",
        "Down_Button.png", "Up_Button.png", "Character_Face.png", "Towel.png", "White_eye.png",
        "1471709227_Star Red.png",
    ],
    "main menu": [
        "Main_Screen_Bg.png", "Glamberly_Title.png", "Character.png", "Play_Button.png",
        "Rate_Us_Button.png", "Share_Button.png", "help_btn.png",
    ],
    "mode select": ["Spa_View.png", "Make_Up_View.png", "Dress_Up_View.png"],
    "spa": [
        "Eye_Bro.png", "Eye_Ball.png", "Lips.png", "Dirty_Mask.png", "Hair.png", "Pimpal.png",
        "eye_sujan_left.png", "eye_sujan_right.png", "Close_Eyes.png", "menu_next.png",
        "menu_back.png", "Bubble_Use.png", "Water_Drop.png", "Facial_Toner_Mask.png",
        "Lotion_Face_Mask.png", "Green_Mask.png",
        # tools in hand
        "Soap.png", "Shower_Use.png", "Towel_Use.png", "eye_dirt_tool_use.png",
        "Pimple_Remover_Use.png", "Hair_Remover_Use_01.png", "Hair_Remover_Use_02.png",
        "Steamer_Use.png", "Lemon_Use_Left.png", "Lemon_Use_Right.png", "Hand.png",
        "green_Brush_use.png", "powder_tool_use.png", "finelBrush_Use.png",
        # tray buttons
        "Soap_Button.png", "Shower_Button.png", "Towel_Button.png", "eye_dirt_tool_panal.png",
        "Pimple_Remover_Button.png", "Plucker_Button.png", "Steamer_Button.png",
        "cucumber_panal.png", "Facial_Toner_Button.png", "Lotion_Mask_Button.png",
        "Brush_Button1.png", "powder_panal.png", "Brush_Button_01.png",
    ],
    "makeup": [
        "Next_Button.png", "Back_Button.png", "Eye_Ball_Button.png", "Eye_Lash_Button.png",
        "Eye_Shadow_Button.png", "Lipstick_Button.png", "Blush_Button.png",
        "Eye_Brow_Button.png", "Eye_Brow_Use.png",
        *expand("Eye_Ball_Use_%d.png"), *expand("Eye_Lash_Use_%d.png"),
        *expand("Eye_Shadow_Use_%d.png"), *expand("Lips_Use_%d.png"),
        *expand("Blush_Use_%d.png"), *expand("Eye_Brow_Use_%d.png"),
        *expand("Lips_Button_Use_(0%d).png"), *expand("Eye_Lash_Applier_(0%d).png"),
        *expand("Eye_Shadow_Applier_(0%d).png"), *expand("Blush_Brush_Use_%d.png"),
        *expand("Panel_Eye_Ball_Button_%d.png"), *expand("Panel_Eye_Lash_Button_%d.png"),
        *expand("Panel_Eye_Shadow_Button_%d.png"), *expand("Panel_Lips_Button_%d.png"),
        *expand("Panel_Blush_Button_%d.png"), *expand("Panel_Eye_Brow_Button_%d.png"),
    ],
    "dress-up": [
        "Dress_Up_Bg.png", "dress_Character.png", "dress_White_Part.png", "dress_Lip.png",
        "dress_Eye_Ball.png", "dress_Eye_Bro.png", "Done_Button.png",
        "Dress_Button.png", "Earing_Button.png", "Hair_Button.png", "Nacklace_Button.png",
        "Purse_Button.png", "Shoes_Button.png",
        *expand("Dress_Use_(0%d).png"), *expand("Hair_Use_(0%d).png"),
        *expand("Earing_Use_(0%d).png"), *expand("Nacklace_Use_(0%d).png"),
        *expand("Purse_Use_%d.png"), *expand("Shoes_Use_%d.png"),
        *expand("Panel_Dress_Button_(0%d).png"), *expand("Panel_hair_Button_(0%d).png"),
        *expand("Panel_Earing_Button_(0%d).png"), *expand("Panel_Nacklace_Button_(%d).png"),
        *expand("Panel_Purse_Button_(0%d).png"), *expand("Panel_Shoes_Button_(0%d).png"),
    ],
}

VOICES = [
    "I like it.mp3", "nice.mp3", "nice1.mp3", "Perfect.mp3", "Fantastic!.mp3", "good.mp3",
    "welcome.mp3", "ohwow.mp3", "cool.mp3", "pretty.mp3", "ohono.mp3",
]

EFFECTS = [
    "Button_touch.mp3", "Button_Click.mp3", "click.mp3", "done.mp3", "play_btn.mp3",
    "tap_sound.mp3", "tools_picked.mp3", "Change_Sound.mp3", "texture_change.mp3",
    "Particle_sound.mp3", "shower.mp3", "towel_playing.mp3", "Cream_playing.mp3",
    "steam_playing.mp3",
]

MUSIC = ["Rezorurev_main.mp3"]

PARTICLES = [
    "snow.plist", "like.plist", "Complete_Star_Blue_Particle.plist", "dress.plist",
    "ExplodingRing.plist", "attrection_star.plist", "shower_particle.plist", "steam.plist",
    "eyebrow.plist", "multicolor_shine_star copy.plist",
]

FONT = "Marker_Felt.ttf"


def all_pictures():
    return [name for group in PICTURES.values() for name in group]


def all_sounds():
    return VOICES + EFFECTS + MUSIC


def all_names():
    return all_pictures() + all_sounds() + PARTICLES + [FONT]
