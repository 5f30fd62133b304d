#pragma once

#include <gtest/gtest.h>

#include "support/ResetStatics.h"
#include "support/SettingsFiles.h"

// The base of every fixture that touches the game's statics: each test starts with all of them at
// their start values and leaves them so, after its own members are gone, and without the
// settings file that would put them back to what an earlier test's game stored.
class FreshStatics : public ::testing::Test {
 protected:
  FreshStatics() {
    SettingsFiles::forget();
    resetStatics();
  }
  ~FreshStatics() override {
    resetStatics();
    SettingsFiles::forget();
  }
};
