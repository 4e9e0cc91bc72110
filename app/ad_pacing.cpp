// The ad pacing step: the counter runs 1..30 between full-screen ads, across every screen.
#include "app/ad_pacing.h"

#include "app/admob_helper.h"

std::int32_t FullScreen_ad = 0;

void ad_pacing_step() {
  if (FullScreen_ad == 30) {
    FullScreen_ad = 0;
    AdmobHelper::AppLovin_FullAd();
  }
  ++FullScreen_ad;
}
