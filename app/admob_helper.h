// Bridge to the host activity: each method calls one public static ()V method of the host
// activity class through the engine's host-call facility and writes its debug line.
// A missing class or method costs only that call.
#pragma once

extern const char* AppActivityClassName;

class AdmobHelper {
 public:
  static void moreGames();
  static void rateUs();
  static void shareApp();
  static void exitDialog();
  static void showVideo();
  static void showAdFullScreen();
  static void AppLovin_FullAd();
  static void SHOW_CHARTBOOST_FULLSCREEN();
  // Host methods that no screen calls today; kept so the host's full interface is reachable.
  static void hideAd();
  static void showAd();
  static void Prealod_fullad();
  static void game_desc();
  static void playphone_showLederBoard();
  static void playphone_submitscore();
  static void SHOW_SHARTBOOST_MOREAPP();
  static void SHOW_SHARTBOOST_VIDEO_ADD();
  static void SHOW_SHARTBOOST_REWARDED_VIDEO();
  static void SHOW_ADCOLONY_REWARDED_VIDEO();
  static void APPNEXT_VIDEO_AD();
  static void LeaderBoard();
  static void viewBoard();
  static void shareTwitter();
  static void ShareFb();
  static void isSignedIn();
  static void signIn();
  static void signOut();
  static void submitScore();
  static void unlockAchievement();
  static void incrementAchievement();
  static void showAchievements();
  static void showLeaderboards();
  static void showLeaderboard();
};
