/*
 * Hands out the single DesktopAds object, built on the first call, and forwards log text to the
 * platform log.
 */
#include "framework/AdMob/myAdMob.h"

#include "framework/AdMob/DesktopAds.h"
#include "platform/Log.h"

myAdMob& myAdMob::getInstance() {
  static DesktopAds facade;
  return facade;
}

void myAdMob::log(const std::string& text) {
  platform::Log::info(text);
}
