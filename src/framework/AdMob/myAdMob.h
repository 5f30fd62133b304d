#pragma once

#include <memory>
#include <string>

#include "Menu/myOptions.h"

// The advertising facade. The base does nothing by itself; the run's one facade is the
// desktop's, which has no advertising network to offer.
class myAdMob {
 public:
  // The result a rewarded video reports when it earned nothing.
  static constexpr int RewardFailed = -1;
  // Advertising consent: -1 not asked, 2 non-personalised ads. The settings keep it.
  static inline int& targetFlag = myOptions::AdTargetFlag;

  virtual ~myAdMob() = default;

  static myAdMob& getInstance();
  static bool RewardIsSupported() { return getInstance().IRewardIsSupported(); }

  virtual void InitAds() {}
  // A full-screen interstitial; both arguments are ignored.
  virtual void ShowBanner(int index, double delay = 30100) {}
  // A rewarded video, whose result reaches WinDialog::RewardComplete.
  virtual void ShowReward() {}
  virtual void Hide(bool small) {}
  virtual void Clear() {}
  virtual bool IRewardIsSupported() { return false; }

 protected:
  static void log(const std::string& text);
};
