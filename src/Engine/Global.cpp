/*
 * Turns screen density into a scale: 288 dpi gives 1.5, 96 gives 1.
 */
#include "Engine/Global.h"

#include <algorithm>

double Global::ScaleForDpi(double dpi) {
  return std::max(dpi / 96 / 2, 1.0);
}
