// Stands in for the app's host activity in the JNI tests: every host method of the bridge, as a
// public static void method that records its name, so a test can read back what reached Java.
package glamberly.test;

public final class HostActivity {
  private static final StringBuilder calls = new StringBuilder();

  private static synchronized void record(String name) {
    if (calls.length() > 0) calls.append(' ');
    calls.append(name);
  }

  // The names of the methods called since the last time, in order, separated by spaces.
  public static synchronized String takeCalls() {
    String taken = calls.toString();
    calls.setLength(0);
    return taken;
  }

  // Faults a host might have.
  public static void throwing() {
    record("throwing");
    throw new IllegalStateException("the host failed");
  }

  public static void withArgument(int value) { record("withArgument"); }

  public static int withResult() {
    record("withResult");
    return 1;
  }

  public void notStatic() { record("notStatic"); }

  // The host methods the game calls.
  public static void moreGames() { record("moreGames"); }
  public static void rateUs() { record("rateUs"); }
  public static void shareApp() { record("shareApp"); }
  public static void extiDialog() { record("extiDialog"); }
  public static void displayVideoAds() { record("displayVideoAds"); }
  public static void showFullAd() { record("showFullAd"); }
  public static void AppLovin_FullAd() { record("AppLovin_FullAd"); }
  public static void showChartboost_FULLAD() { record("showChartboost_FULLAD"); }

  // The rest of the host's interface, which no screen calls today.
  public static void hideAd() { record("hideAd"); }
  public static void showAd() { record("showAd"); }
  public static void Prealod_fullad() { record("Prealod_fullad"); }
  public static void game_desc() { record("game_desc"); }
  public static void playphone_showLederBoard() { record("playphone_showLederBoard"); }
  public static void playphone_submitscore() { record("playphone_submitscore"); }
  public static void SHOW_SHARTBOOST_MOREAPP() { record("SHOW_SHARTBOOST_MOREAPP"); }
  public static void SHOW_SHARTBOOST_VIDEO_ADD() { record("SHOW_SHARTBOOST_VIDEO_ADD"); }
  public static void SHOW_SHARTBOOST_REWARDED_VIDEO() { record("SHOW_SHARTBOOST_REWARDED_VIDEO"); }
  public static void SHOW_ADCOLONY_REWARDED_VIDEO() { record("SHOW_ADCOLONY_REWARDED_VIDEO"); }
  public static void APPNEXT_VIDEO_AD() { record("APPNEXT_VIDEO_AD"); }
  public static void LeaderBoard() { record("LeaderBoard"); }
  public static void viewBoard() { record("viewBoard"); }
  public static void shareTwitter() { record("shareTwitter"); }
  public static void ShareFb() { record("ShareFb"); }
  public static void isSignedIn() { record("isSignedIn"); }
  public static void signIn() { record("signIn"); }
  public static void signOut() { record("signOut"); }
  public static void submitScore() { record("submitScore"); }
  public static void unlockAchievement() { record("unlockAchievement"); }
  public static void incrementAchievement() { record("incrementAchievement"); }
  public static void showAchievements() { record("showAchievements"); }
  public static void showLeaderboards() { record("showLeaderboards"); }
  public static void showLeaderboard() { record("showLeaderboard"); }
}
