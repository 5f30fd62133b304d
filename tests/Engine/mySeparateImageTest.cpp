/*
 * Checks how mySeparateImage picks a frame: directly by index, from an angle at once (ShowAngle),
 * one step at a time towards an angle (Turn), or by the clock. Frame 0 faces north and the numbers
 * run clockwise. Time passes only when a test advances the fixture's juggler, which a sprite joins
 * in play() and leaves in stop(). Textures of different widths let a test see the picture itself,
 * not just the frame number.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "Engine/mySeparateImage.h"
#include "platform/Juggler.h"

using platform::Juggler;
using platform::Texture;

namespace {

constexpr double kPi = 3.141592653589793;

// Frame i of a sprite made here is i + 1 pixels wide, so the texture shown tells the frame.
std::vector<Texture> frames(int count) {
  std::vector<Texture> textures;
  for (int i = 0; i < count; ++i) textures.push_back(Texture::fromSize(i + 1, 1));
  return textures;
}

class mySeparateImageTest : public testing::Test {
 protected:
  std::shared_ptr<mySeparateImage> sprite(int count, bool reverse = false) {
    return std::make_shared<mySeparateImage>(frames(count), reverse, juggler);
  }
  // The angle a caller passes for a target at (x, y) seen from the origin, y growing downwards.
  static double towards(double x, double y) { return std::atan2(0 - y, 0 - x); }
  // An angle in the middle of what `Turn` serves with frame `frame` of `count`.
  static double turnAngleFor(int frame, int count) {
    // Runs the sum of Turn backwards, taking off the ten degrees and the three quarter turns it
    // adds. For frame 0 of 32 the middle is 5.625°, so the heading is -4.375°, and Turn's ten
    // degrees bring it back to 5.625°. The middle keeps rounding away from the frame edges.
    double heading = (frame + 0.5) * mySeparateImage::PI2 / count - mySeparateImage::PI_d_18;
    return heading - mySeparateImage::PI_p_Pi_d_2;
  }
  static int shown(const mySeparateImage& s) { return static_cast<int>(s.texture().width()) - 1; }

  Juggler juggler;
};

}  // namespace

TEST_F(mySeparateImageTest, NewSpriteShowsFrameZeroOffTheClock) {
  auto s = sprite(4);
  EXPECT_EQ(s->currentFrame(), 0);
  EXPECT_EQ(s->numFrames(), 4);
  EXPECT_TRUE(s->loop());
  EXPECT_FALSE(s->isPlaying());
  EXPECT_FALSE(juggler.contains(s.get()));
  EXPECT_EQ(s->Layer(), -1);
  EXPECT_DOUBLE_EQ(mySeparateImage::PI2, 2 * kPi);
  EXPECT_DOUBLE_EQ(mySeparateImage::PI_p_Pi_d_2, 1.5 * kPi);
  EXPECT_DOUBLE_EQ(mySeparateImage::PI_d_18, kPi / 18);
}

TEST_F(mySeparateImageTest, ReverseMakesTheLastFrameFrameZero) {
  auto s = sprite(5, true);
  // The frame number is still 0; only the order of the textures is turned round, so the widest one
  // comes first.
  EXPECT_EQ(shown(*s), 4);
  ASSERT_TRUE(s->ShowIndex(4));
  EXPECT_EQ(shown(*s), 0);
}

TEST_F(mySeparateImageTest, ShowAngleFacesTheTarget) {
  struct Case {
    double x, y;
    int count, frame;
  };
  // East gives atan2(0, -10) = π, plus 1.5π is 2.5π, which is a quarter turn once reduced, so
  // frame 8 of 32. The unit's own position gives angle 0 and so faces west; this relies on
  // towards() subtracting from 0, because a negated zero would make atan2 return -π.
  const Case cases[] = {
      {0, -10, 8, 0},   {0, -10, 16, 0},    {0, -10, 32, 0},    // north: heading exactly 2π
      {10, -10, 32, 4}, {10, 0, 32, 8},     {0, 10, 32, 16},    // north-east, east, south
      {-10, 0, 32, 24}, {0, 0, 32, 24},     {-10, 0, 8, 6},     // west; the unit's own position
      {10, 0, 16, 4},   {-1, -100, 32, 31}, {1, -100, 32, 0}};  // just either side of north
  for (const Case& c : cases) {
    auto s = sprite(c.count);
    // Starts from a frame that no case expects, so that a ShowAngle that changes nothing is
    // noticed.
    s->ShowIndex(c.count / 2 + 1);
    EXPECT_EQ(s->ShowAngle(towards(c.x, c.y)), c.frame) << c.x << "," << c.y << " of " << c.count;
    EXPECT_EQ(s->currentFrame(), c.frame);
    EXPECT_EQ(shown(*s), c.frame);
  }
}

TEST_F(mySeparateImageTest, HeadingsAreReducedByWholeTurnsAndFullTurnFoldsToZero) {
  const double turn = mySeparateImage::PI2;
  for (int count : {8, 16, 32}) {
    // Adding a full turn to -1e-300 rounds to exactly 2π, which would give the index count, one
    // past the last frame, if it were not folded to 0.
    for (double heading : {0.0, turn, 2 * turn, -1e-300})
      EXPECT_EQ(mySeparateImage::Angle2IndexFrames(heading, count), 0)
          << heading << " of " << count;
    // These headings lie inside a frame for every count, so the rounding of an added turn cannot
    // tip them into the next one.
    for (double heading : {0.3, 1.7, 3.2, 4.9, 6.2}) {
      int reduced = mySeparateImage::Angle2IndexFrames(heading, count);
      for (double shifted : {heading + turn, heading + 2 * turn, heading - turn})
        EXPECT_EQ(mySeparateImage::Angle2IndexFrames(shifted, count), reduced) << shifted;
    }
  }
  // The shipyard's range goes down to -π.
  EXPECT_EQ(mySeparateImage::Angle2IndexFrames(-kPi / 2, 32), 24);
  // Neither value can be reduced to a turn, and a count of 0 leaves nothing to index; all of them
  // answer 0.
  EXPECT_EQ(mySeparateImage::Angle2IndexFrames(std::nan(""), 32), 0);
  EXPECT_EQ(mySeparateImage::Angle2IndexFrames(INFINITY, 32), 0);
  EXPECT_EQ(mySeparateImage::Angle2IndexFrames(1.0, 0), 0);
}

TEST_F(mySeparateImageTest, Angle2IndexFramesMatchesASpriteOfThatSize) {
  auto s = sprite(16);
  // The range covers more than a full turn below zero and more than two above it, so the reduction
  // is compared as well.
  for (double a = -7; a < 14; a += 0.01)
    ASSERT_EQ(mySeparateImage::Angle2IndexFrames(a, 16), s->Angle2Index(a)) << a;
  EXPECT_DOUBLE_EQ(mySeparateImage::Angle(1.0), 1.0 + 1.5 * kPi);
}

TEST_F(mySeparateImageTest, TurnStepsOneFrameTheShorterWay) {
  struct Case {
    int from, to;
    std::vector<int> path;
  };
  // The path lists the frame after each call. Where both ways are 16 steps long, as from 0 to 16
  // or from 20 to 4, the turn goes the way that crosses between 31 and 0.
  const Case cases[] = {
      {0, 16, {31, 30, 29, 28, 27, 26, 25, 24, 23, 22, 21, 20, 19, 18, 17, 16}},
      {20, 4, {21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 0, 1, 2, 3, 4}},
      {3, 10, {4, 5, 6, 7, 8, 9, 10}},
      {10, 3, {9, 8, 7, 6, 5, 4, 3}},
      {30, 2, {31, 0, 1, 2}},
      {2, 30, {1, 0, 31, 30}},
      {16, 0, {17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.from << " to " << c.to);
    auto s = sprite(32);
    s->ShowIndex(c.from);
    std::vector<int> path;
    std::vector<bool> turning;
    for (std::size_t i = 0; i < c.path.size(); ++i) {
      turning.push_back(s->Turn(turnAngleFor(c.to, 32)));
      path.push_back(s->currentFrame());
    }
    EXPECT_EQ(path, c.path);
    // Turn answers true while steps remain and false on the very step that arrives, so a caller
    // must not take false to mean that nothing moved.
    std::vector<bool> expected(c.path.size(), true);
    expected.back() = false;
    EXPECT_EQ(turning, expected);
    EXPECT_FALSE(s->Turn(turnAngleFor(c.to, 32)));
    EXPECT_EQ(s->currentFrame(), c.to);
  }
}

TEST_F(mySeparateImageTest, TurnTargetIsBiasedByTenDegrees) {
  for (int count : {8, 16, 32}) {
    auto s = sprite(count);
    s->ShowIndex(1);
    // North plus ten degrees still lies in frame 0, even with 32 frames of 11.25° each, so one
    // step from frame 1 arrives.
    EXPECT_FALSE(s->Turn(towards(0, -10))) << count;
    EXPECT_EQ(s->currentFrame(), 0);
    EXPECT_FALSE(s->Turn(towards(0, -10)));
    EXPECT_EQ(s->currentFrame(), 0);
  }
  // 5° east of north: frame 0 of 32 for ShowAngle, but frame 1 for Turn.
  auto s = sprite(32);
  // With the bias the heading is 15°, and 15 / 11.25 is cut to frame 1.
  double angle = 5 * kPi / 180 - mySeparateImage::PI_p_Pi_d_2;
  EXPECT_EQ(s->ShowAngle(angle), 0);
  EXPECT_FALSE(s->Turn(angle));
  EXPECT_EQ(s->currentFrame(), 1);
}

TEST_F(mySeparateImageTest, TurnWithAnOddFrameCountReachesEveryTarget) {
  for (int from = 0; from < 5; ++from) {
    for (int to = 0; to < 5; ++to) {
      auto s = sprite(5);
      s->ShowIndex(from);
      // The shorter way round five frames is at most two steps; the limit of 5 keeps a turn that
      // never arrives from hanging the test.
      int calls = 0;
      while (s->Turn(turnAngleFor(to, 5)) && calls < 5) ++calls;
      EXPECT_EQ(s->currentFrame(), to) << from << " to " << to;
      EXPECT_LE(calls, 2);
    }
  }
}

TEST_F(mySeparateImageTest, ShowIndexRefusesFramesOutsideTheSequence) {
  auto s = sprite(4);
  ASSERT_TRUE(s->ShowIndex(2));
  EXPECT_FALSE(s->ShowIndex(-1));
  EXPECT_FALSE(s->ShowIndex(4));
  EXPECT_EQ(s->currentFrame(), 2);
  // Stepping by hand stops at both ends and answers false, although a sprite loops by default when
  // it plays.
  EXPECT_TRUE(s->Next());
  EXPECT_FALSE(s->Next());
  EXPECT_EQ(shown(*s), 3);
  s->ShowIndex(0);
  EXPECT_FALSE(s->Prev(true));
  EXPECT_EQ(s->currentFrame(), 0);
  // Without frames there is no valid index and nothing to divide a turn by, so each call has to
  // give up early.
  auto empty = std::make_shared<mySeparateImage>(std::vector<Texture>{}, false, juggler);
  EXPECT_FALSE(empty->ShowIndex(0));
  EXPECT_EQ(empty->ShowAngle(1.0), 0);
  EXPECT_FALSE(empty->Turn(1.0));
}

TEST_F(mySeparateImageTest, ShowingTheCurrentFrameDoesNotRestartIt) {
  auto s = sprite(4);
  s->setFps(4);
  s->play();
  juggler.advanceTime(0.125);
  s->Update();
  // A frame lasts 0.25 s here. The two halves only add up to frame 1 if showing frame 0 again
  // keeps the time already spent on it.
  EXPECT_TRUE(s->ShowIndex(0));
  juggler.advanceTime(0.125);
  EXPECT_EQ(s->currentFrame(), 1);
}

TEST_F(mySeparateImageTest, PlayRunsOnTheClockAndStopReturnsToFrameZero) {
  auto s = sprite(4);
  s->setFps(4);
  s->play();
  // A second play() must not run the sprite twice as fast: 0.5 s at 4 frames a second is two
  // frames.
  s->play();
  EXPECT_TRUE(juggler.contains(s.get()));
  juggler.advanceTime(0.5);
  EXPECT_EQ(s->currentFrame(), 2);
  s->stop();
  EXPECT_FALSE(juggler.contains(s.get()));
  EXPECT_EQ(s->currentFrame(), 0);
  juggler.advanceTime(0.5);
  EXPECT_EQ(s->currentFrame(), 0);
  // Stepping by hand works while stopped too.
  EXPECT_EQ(s->ShowAngle(towards(10, 0)), 1);
}

TEST_F(mySeparateImageTest, FpsChangesTheRateMidFrame) {
  auto s = sprite(4);
  s->setFps(4);
  s->play();
  juggler.advanceTime(0.25);
  EXPECT_EQ(s->currentFrame(), 1);
  juggler.advanceTime(0.125);
  // At the old rate frame 1 would end with the next 0.125 s. At 2 frames a second it lasts longer
  // and gives way only after the 0.25 s that follow.
  s->setFps(2);
  EXPECT_DOUBLE_EQ(s->fps(), 2);
  juggler.advanceTime(0.125);
  EXPECT_EQ(s->currentFrame(), 1);
  juggler.advanceTime(0.25);
  EXPECT_EQ(s->currentFrame(), 2);
}

TEST_F(mySeparateImageTest, CompletionCallbackRunsAtEveryPass) {
  auto s = sprite(4);
  s->setFps(4);
  int first = 0, second = 0;
  s->SetOnComplete([&] { ++first; });
  // Replaces the first callback instead of joining it. A pass takes 1 s, so the 2.5 s below
  // complete two.
  s->SetOnComplete([&] { ++second; });
  s->play();
  juggler.advanceTime(1.0);
  juggler.advanceTime(1.0);
  juggler.advanceTime(0.5);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 2);
  s->RemoveOnComplete();
  s->RemoveOnComplete();
  juggler.advanceTime(1.0);
  EXPECT_EQ(second, 2);
}

TEST_F(mySeparateImageTest, WithoutLoopCompletesOnceAndCallbackMayDropTheSprite) {
  auto s = sprite(3);
  s->setFps(10);
  s->setLoop(false);
  int completions = 0;
  // The callback removes itself and drops the test's pointer to the sprite while the sprite is
  // still advancing, so both must stay alive until the call returns. One pass takes 0.3 s, yet a
  // full second completes it just once.
  s->SetOnComplete([&] {
    ++completions;
    s->RemoveOnComplete();
    s.reset();
  });
  s->play();
  juggler.advanceTime(1.0);
  juggler.advanceTime(1.0);
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(s);
}
