// Bridge to the host activity. Each method asks the host-call facility for one static ()V method
// of the activity class and then writes its debug line, whether or not the host had the method.
#include "app/admob_helper.h"

#include "engine/runtime/engine.h"

const char* AppActivityClassName = "org/glamberly/game/AppActivity";

namespace {

void call_host(const char* method, const char* log_line = nullptr) {
  eng::engine().call_host(AppActivityClassName, method, "()V");
  if (log_line) eng::engine().log(log_line);
}

}  // namespace

void AdmobHelper::moreGames() { call_host("moreGames"); }
void AdmobHelper::rateUs() { call_host("rateUs"); }
void AdmobHelper::shareApp() { call_host("shareApp"); }
// The host activity spells its exit dialog method this way.
void AdmobHelper::exitDialog() { call_host("extiDialog"); }
void AdmobHelper::showVideo() { call_host("displayVideoAds", "showVideo"); }
void AdmobHelper::showAdFullScreen() { call_host("showFullAd", "Android full screen called"); }
void AdmobHelper::AppLovin_FullAd() { call_host("AppLovin_FullAd", "AppLovin_FullAd CALLED"); }
void AdmobHelper::SHOW_CHARTBOOST_FULLSCREEN() {
  call_host("showChartboost_FULLAD", "CHARTBOOST FULLAD CALLED");
}

// The rest of the host's interface: each reaches the host method of its own name, silently.
void AdmobHelper::hideAd() { call_host("hideAd"); }
void AdmobHelper::showAd() { call_host("showAd"); }
void AdmobHelper::Prealod_fullad() { call_host("Prealod_fullad"); }
void AdmobHelper::game_desc() { call_host("game_desc"); }
void AdmobHelper::playphone_showLederBoard() { call_host("playphone_showLederBoard"); }
void AdmobHelper::playphone_submitscore() { call_host("playphone_submitscore"); }
void AdmobHelper::SHOW_SHARTBOOST_MOREAPP() { call_host("SHOW_SHARTBOOST_MOREAPP"); }
void AdmobHelper::SHOW_SHARTBOOST_VIDEO_ADD() { call_host("SHOW_SHARTBOOST_VIDEO_ADD"); }
void AdmobHelper::SHOW_SHARTBOOST_REWARDED_VIDEO() { call_host("SHOW_SHARTBOOST_REWARDED_VIDEO"); }
void AdmobHelper::SHOW_ADCOLONY_REWARDED_VIDEO() { call_host("SHOW_ADCOLONY_REWARDED_VIDEO"); }
void AdmobHelper::APPNEXT_VIDEO_AD() { call_host("APPNEXT_VIDEO_AD"); }
void AdmobHelper::LeaderBoard() { call_host("LeaderBoard"); }
void AdmobHelper::viewBoard() { call_host("viewBoard"); }
void AdmobHelper::shareTwitter() { call_host("shareTwitter"); }
void AdmobHelper::ShareFb() { call_host("ShareFb"); }
void AdmobHelper::isSignedIn() { call_host("isSignedIn"); }
void AdmobHelper::signIn() { call_host("signIn"); }
void AdmobHelper::signOut() { call_host("signOut"); }
void AdmobHelper::submitScore() { call_host("submitScore"); }
void AdmobHelper::unlockAchievement() { call_host("unlockAchievement"); }
void AdmobHelper::incrementAchievement() { call_host("incrementAchievement"); }
void AdmobHelper::showAchievements() { call_host("showAchievements"); }
void AdmobHelper::showLeaderboards() { call_host("showLeaderboards"); }
void AdmobHelper::showLeaderboard() { call_host("showLeaderboard"); }
