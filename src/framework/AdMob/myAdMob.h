#pragma once

// The advertising service; for now only the consent flag the settings file keeps.
class myAdMob {
 public:
  // Advertising consent: -1 not asked, 2 non-personalised ads.
  static inline int targetFlag = -1;
};
