/*
 * Hands out one shared prompt object that adds nothing to its base.
 */
#include "framework/AdMob/myRatedBox.h"

namespace {

class DesktopRatedBox final : public myRatedBox {};

}  // namespace

myRatedBox& myRatedBox::getInstance() {
  static DesktopRatedBox prompt;
  return prompt;
}
