/*
 * Answers both advertising requests with log lines, and reports a reward request as failed before
 * returning.
 */
#include "framework/AdMob/DesktopAds.h"

#include "Menu/WinDialog.h"

void DesktopAds::ShowBanner(int, double) {
  log("ad NOT SUPPORTED");
}

void DesktopAds::ShowReward() {
  log("rewardedVideo_load");
  log("Rewarded Video Ads NOT SUPPORTED");
  WinDialog::RewardComplete(RewardFailed);
}
