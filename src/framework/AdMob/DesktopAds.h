#pragma once

#include "framework/AdMob/myAdMob.h"

// This desktop has no advertising network: no interstitial is ever shown, and a rewarded video
// ends at once as not supported.
class DesktopAds : public myAdMob {
 public:
  void ShowBanner(int index, double delay = 30100) override;
  void ShowReward() override;
};
