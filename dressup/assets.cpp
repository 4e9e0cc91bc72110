// What the dress-up screen loads: the layout, the six categories' buttons and items for the
// items 1 to 10, the shared buttons and the cheers; see app/screen_assets.h.
#include "app/screen_assets.h"

const ScreenAssets& dressup_assets() {
  static const ScreenAssets assets = {
      "Dressup_playarea",
      {"Hair_Button.png",        "Hair_Use_(03).png",
       "Hair_Use_(0%d).png",     "Panel_hair_Button_(0%d).png",
       "Dress_Button.png",       "Dress_Use_(06).png",
       "Dress_Use_(0%d).png",    "Panel_Dress_Button_(0%d).png",
       "Earing_Button.png",      "Earing_Use_(01).png",
       "Earing_Use_(0%d).png",   "Panel_Earing_Button_(0%d).png",
       "Nacklace_Button.png",    "Nacklace_Use_(02).png",
       "Nacklace_Use_(0%d).png", "Panel_Nacklace_Button_(%d).png",
       "Purse_Button.png",       "Purse_Use_10.png",
       "Purse_Use_%d.png",       "Panel_Purse_Button_(0%d).png",
       "Shoes_Button.png",       "Shoes_Use_5.png",
       "Shoes_Use_%d.png",       "Panel_Shoes_Button_(0%d).png",
       "Dress_Up_Bg.png",        "dress_Character.png",
       "Eye_Shadow_Use_10.png",  "dress_White_Part.png",
       "dress_Lip.png",          "Blush_Use_1.png",
       "dress_Eye_Ball.png",     "Eye_Lash_Use_8.png",
       "dress_Eye_Bro.png",      "Side_Panel.png",
       "Down_Button.png",        "Up_Button.png",
       "Done_Button.png",        "level_btn.png",
       "video_button.png",       "More_Button.png",
       "particle_snowflake.png", "particle_star.png",
       "particle_heart.png",     "particle_spark.png"},
      {"texture_change.mp3", "tap_sound.mp3", "pretty.mp3", "Button_touch.mp3", "done.mp3",
       "I like it.mp3", "nice.mp3", "Perfect.mp3", "Fantastic!.mp3", "good.mp3",
       "Particle_sound.mp3"},
      {"snow.plist", "attrection_star.plist", "like.plist", "Complete_Star_Blue_Particle.plist",
       "dress.plist", "ExplodingRing.plist"},
      {"level_screen"},
  };
  return assets;
}
