#pragma once

#include <functional>
#include <vector>

#include "platform/Juggler.h"
#include "platform/MovieClip.h"
#include "platform/Texture.h"

// The sprite of one frame sequence: units, buildings, trees and effects. Direction sets hold one
// frame, or one block of frames, per heading, frame 0 facing north and the rest turning
// clockwise. Angles are radians; a caller passes θ = atan2(own y - target y, own x - target x) in
// map pixels (y down), and Angle() turns it into the clockwise heading from north.
class mySeparateImage : public platform::MovieClip {
 public:
  static constexpr double PI2 = 6.283185307179586;
  static constexpr double PI_p_Pi_d_2 = 4.71238898038469;
  static constexpr double PI_d_18 = 0.17453292519943295;

  // `reverse` turns the order of the frames round (construction sequences end on the finished
  // building). The sprite shows frame 0 and is not on `juggler` until it plays.
  explicit mySeparateImage(std::vector<platform::Texture> textures, bool reverse = false,
                           platform::Juggler& juggler = platform::Juggler::main());

  static double Angle(double angle) { return angle + PI_p_Pi_d_2; }
  // The frame of a shifted heading in a set of `NumFrames` frames: the heading is reduced by
  // whole turns, and an index of `NumFrames` (rounding just short of a turn) folds to 0.
  static int Angle2IndexFrames(double angle, int NumFrames);

  // Puts the sprite on its clock, then plays.
  void play();
  // Takes the sprite off its clock, stops and returns to frame 0.
  void stop();
  int Layer() const { return -1; }
  // The one callback run at every pass of the last frame; a new one replaces the old.
  void SetOnComplete(std::function<void()> listener);
  void RemoveOnComplete();

  // `offScreen` is what callers know about visibility; showing a frame costs the same either way.
  // False, and nothing changes, for an index outside the frames.
  bool ShowIndex(int index, bool offScreen = false);
  bool Next(bool offScreen = false) { return ShowIndex(currentFrame() + 1, offScreen); }
  bool Prev(bool offScreen = false) { return ShowIndex(currentFrame() - 1, offScreen); }
  void Update() { ShowIndex(currentFrame()); }
  // Shows the frame of heading θ at once; returns its index.
  int ShowAngle(double angle, bool offScreen = false);
  int Angle2Index(double angle) const { return Angle2IndexFrames(angle, numFrames()); }
  // Turns one frame the shorter way towards heading θ, biased by 10°; true while the sprite does
  // not face it yet.
  bool Turn(double angle, bool offScreen = false);

 private:
  static std::vector<platform::Texture> ordered(std::vector<platform::Texture> textures,
                                                bool reverse);

  platform::Juggler& juggler_;
  std::function<void()> onComplete_;
  platform::ListenerId completeListener_ = 0;
};
