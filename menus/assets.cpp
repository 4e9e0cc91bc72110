// What the main menu, the description screen and the mode select load; see app/screen_assets.h.
#include "app/screen_assets.h"
#include "menus/Description_screen.h"

const ScreenAssets& main_menu_assets() {
  static const ScreenAssets assets = {
      "HelloWorld",
      {"More_Button.png", "Rate_Us_Button.png", "video_button.png", "Share_Button.png",
       "help_btn.png", "Main_Screen_Bg.png", "Glamberly_Title.png", "Character.png",
       "Play_Button.png", "particle_snowflake.png"},
      {"play_btn.mp3", "Button_touch.mp3", "done.mp3", "welcome.mp3"},
      {"snow.plist"},
      {"level_screen", "Description_screen"},
  };
  return assets;
}

const ScreenAssets& description_assets() {
  static const ScreenAssets assets = {
      "Description_screen",
      {"Level_Screen_Bg.png", "home_btn.png"},
      {"play_btn.mp3", "Button_touch.mp3", "done.mp3"},
      {},
      {"HelloWorld"},
      Description_screen::shown_lines(),
  };
  return assets;
}

const ScreenAssets& mode_select_assets() {
  static const ScreenAssets assets = {
      "level_screen",
      {"Spa_View.png", "Make_Up_View.png", "Dress_Up_View.png", "Level_Screen_Bg.png",
       "home_btn.png", "video_button.png", "More_Button.png", "particle_spark.png",
       "particle_heart.png", "particle_star.png", "particle_snowflake.png"},
      {"click.mp3", "Button_touch.mp3", "done.mp3"},
      {"ExplodingRing.plist", "dress.plist", "Complete_Star_Blue_Particle.plist", "snow.plist"},
      {"spa_screen_playarea", "makeover_screen_playarea", "Dressup_playarea", "HelloWorld"},
  };
  return assets;
}
