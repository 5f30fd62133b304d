#include "Engine/mySeparateImage.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "platform/Event.h"

using platform::Texture;

mySeparateImage::mySeparateImage(std::vector<Texture> textures, bool reverse,
                                 platform::Juggler& juggler)
    : MovieClip(ordered(std::move(textures), reverse)), juggler_(juggler) {}

std::vector<Texture> mySeparateImage::ordered(std::vector<Texture> textures, bool reverse) {
  if (reverse) std::reverse(textures.begin(), textures.end());
  return textures;
}

int mySeparateImage::Angle2IndexFrames(double angle, int NumFrames) {
  if (NumFrames <= 0) return 0;
  double turn = std::fmod(angle, PI2);
  if (turn < 0) turn += PI2;
  double x = (NumFrames / PI2) * turn;
  // Not a number (from an infinite or undefined angle) counts as north.
  if (!(x >= 0) || x >= NumFrames) return 0;
  return static_cast<int>(x);
}

void mySeparateImage::play() {
  juggler_.add(this);
  MovieClip::play();
}

void mySeparateImage::stop() {
  juggler_.remove(this);
  MovieClip::stop();
}

void mySeparateImage::SetOnComplete(std::function<void()> listener) {
  onComplete_ = std::move(listener);
  if (completeListener_) return;
  completeListener_ = addEventListener(platform::Event::COMPLETE, [this](platform::Event&) {
    // A copy, as the callback may replace itself or drop the sprite.
    auto callback = onComplete_;
    if (callback) callback();
  });
}

void mySeparateImage::RemoveOnComplete() {
  if (!completeListener_) return;
  removeEventListener(platform::Event::COMPLETE, completeListener_);
  completeListener_ = 0;
  onComplete_ = nullptr;
}

bool mySeparateImage::ShowIndex(int index, bool offScreen) {
  if (index < 0 || index >= numFrames()) return false;
  if (index != currentFrame()) setCurrentFrame(index);
  return true;
}

int mySeparateImage::ShowAngle(double angle, bool offScreen) {
  int index = Angle2Index(Angle(angle));
  ShowIndex(index, offScreen);
  return index;
}

bool mySeparateImage::Turn(double angle, bool offScreen) {
  int n = numFrames();
  int target = Angle2Index(Angle(angle) + PI_d_18);
  int current = currentFrame();
  if (n == 0 || target == current) return false;
  // Round through the seam when that way is no longer, which for an even count is the rule
  // "distance at least half the frames"; with an odd count no target is left out.
  bool throughSeam = 2 * std::abs(current - target) >= n;
  int step = (current > target) == throughSeam ? 1 : -1;
  int next = current + step;
  if (next < 0) next = n - 1;
  if (next >= n) next = 0;
  ShowIndex(next, offScreen);
  return target != currentFrame();
}
