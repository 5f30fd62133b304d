/*
 * Holds the easing curves as plain functions and a name-keyed table that hands them to tweens. The
 * two-part curves are not written out but assembled from an in and an out curve by one template.
 * Lookups return a copy, so replacing an entry affects later lookups and not a tween that already
 * holds its curve.
 */
#include "platform/Transitions.h"

#include <cmath>
#include <map>
#include <numbers>

#include "platform/Log.h"

namespace platform {

namespace {

// Sets how far the back curves leave the 0..1 range: easeInBack dips to about -0.1 near r = 0.42.
constexpr double kBackOvershoot = 1.70158;
// Length of one sine wave in units of progress, so a run swings a little over three times.
constexpr double kElasticPeriod = 0.3;

double linear(double r) {
  return r;
}

double easeIn(double r) {
  return r * r * r;
}

// The cubic of easeIn turned around: 0.5 gives -0.125 + 1 = 0.875, where easeIn gives 0.125.
double easeOut(double r) {
  double inv = r - 1.0;
  return inv * inv * inv + 1.0;
}

double easeInBack(double r) {
  return r * r * ((kBackOvershoot + 1.0) * r - kBackOvershoot);
}

double easeOutBack(double r) {
  double inv = r - 1.0;
  return inv * inv * ((kBackOvershoot + 1.0) * inv + kBackOvershoot) + 1.0;
}

double easeInElastic(double r) {
  // The formula misses the start slightly, giving about -0.0005 at 0, so both ends are returned
  // exactly.
  if (r == 0.0 || r == 1.0) return r;
  double inv = r - 1.0;
  double shift = kElasticPeriod / 4.0;
  return -1.0 * std::pow(2.0, 10.0 * inv) *
         std::sin((inv - shift) * (2.0 * std::numbers::pi) / kElasticPeriod);
}

double easeOutElastic(double r) {
  // Here the formula would end at about 1.0005, leaving the property just off its end value.
  if (r == 0.0 || r == 1.0) return r;
  double shift = kElasticPeriod / 4.0;
  return std::pow(2.0, -10.0 * r) *
             std::sin((r - shift) * (2.0 * std::numbers::pi) / kElasticPeriod) +
         1.0;
}

// Four parabolas that meet at 1, where the ball touches the ground, with low points of 0, 0.75,
// 0.9375 and 0.984375. For r = 0.5 the second applies: r becomes about -0.045 and the result is
// 0.765625.
double easeOutBounce(double r) {
  constexpr double s = 7.5625;
  constexpr double p = 2.75;
  if (r < 1.0 / p) return s * r * r;
  if (r < 2.0 / p) {
    r -= 1.5 / p;
    return s * r * r + 0.75;
  }
  if (r < 2.5 / p) {
    r -= 2.25 / p;
    return s * r * r + 0.9375;
  }
  r -= 2.625 / p;
  return s * r * r + 0.984375;
}

double easeInBounce(double r) {
  return 1.0 - easeOutBounce(1.0 - r);
}

// The first curve over the first half of the time, the second over the second half.
template <double (*First)(double), double (*Second)(double)>
double combined(double r) {
  // Each half is stretched to 0..1 and its result halved: with easeIn first, 0.25 gives 0.5 *
  // 0.125 = 0.0625. At exactly 0.5 the second curve takes over from its start.
  if (r < 0.5) return 0.5 * First(r * 2.0);
  return 0.5 * Second((r - 0.5) * 2.0) + 0.5;
}

// Built on the first call, so it is ready even when used while other globals are being
// initialized.
std::map<std::string, Transition, std::less<>>& table() {
  static std::map<std::string, Transition, std::less<>> t{
      {Transitions::LINEAR, linear},
      {Transitions::EASE_IN, easeIn},
      {Transitions::EASE_OUT, easeOut},
      {Transitions::EASE_IN_OUT, combined<easeIn, easeOut>},
      {Transitions::EASE_OUT_IN, combined<easeOut, easeIn>},
      {Transitions::EASE_IN_BACK, easeInBack},
      {Transitions::EASE_OUT_BACK, easeOutBack},
      {Transitions::EASE_IN_OUT_BACK, combined<easeInBack, easeOutBack>},
      {Transitions::EASE_OUT_IN_BACK, combined<easeOutBack, easeInBack>},
      {Transitions::EASE_IN_ELASTIC, easeInElastic},
      {Transitions::EASE_OUT_ELASTIC, easeOutElastic},
      {Transitions::EASE_IN_OUT_ELASTIC, combined<easeInElastic, easeOutElastic>},
      {Transitions::EASE_OUT_IN_ELASTIC, combined<easeOutElastic, easeInElastic>},
      {Transitions::EASE_IN_BOUNCE, easeInBounce},
      {Transitions::EASE_OUT_BOUNCE, easeOutBounce},
      {Transitions::EASE_IN_OUT_BOUNCE, combined<easeInBounce, easeOutBounce>},
      {Transitions::EASE_OUT_IN_BOUNCE, combined<easeOutBounce, easeInBounce>},
  };
  return t;
}

}  // namespace

Transition Transitions::get(const std::string& name) {
  auto found = table().find(name);
  if (found != table().end()) return found->second;
  Log::warning("Transitions: unknown transition \"" + name + "\", using linear");
  return linear;
}

void Transitions::add(const std::string& name, Transition transition) {
  // An empty function would throw when a tween calls it, so it never enters the table.
  if (!transition) {
    Log::warning("Transitions: empty function for \"" + name + "\" ignored");
    return;
  }
  table()[name] = std::move(transition);
}

}  // namespace platform
