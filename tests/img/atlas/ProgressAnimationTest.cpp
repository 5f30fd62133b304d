/*
 * Checks the progress spinner, a clip of atlas frames that moves only while a juggler advances it.
 * Start puts the clip on the juggler at a given rate, and Stop takes it off and rewinds it. The
 * tests advance a juggler of their own by fixed steps and read the frame shown from the width of
 * its texture, so no real time passes.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <vector>

#include "img/atlas/ProgressAnimation.h"
#include "img/atlas/code/myAtlases.h"
#include "platform/Juggler.h"
#include "support/FreshStatics.h"

using img::atlas::ProgressAnimation;
using platform::Texture;

namespace {

// The progress sequence with 18 frames, frame i of width i + 1 so that each is
// told apart, and a picture of another sequence that must not join it.
class SpinnerTest : public FreshStatics {
 protected:
  SpinnerTest() {
    for (int i = 0; i < 18; ++i) {
      char key[16];
      std::snprintf(key, sizeof key, "446a%03d", i);
      myAtlases::AddTexture(key, Texture::fromSize(i + 1, 1));
    }
    // This key begins with 446 as well, so a lookup by too short a prefix would give 19 frames.
    myAtlases::AddTexture("4460a000", Texture::fromSize(100, 1));
  }

  // The sequence frame the spinner shows.
  static int shown(const ProgressAnimation& spinner) {
    return static_cast<int>(spinner.clip().texture().width()) - 1;
  }

  // What every window does before it shows the spinner: frames 1 to n - 5 remain.
  std::shared_ptr<ProgressAnimation> trimmed() {
    auto spinner = std::make_shared<ProgressAnimation>(false, juggler);
    spinner->removeFrameAt(0);
    // The last index is read anew each time because the list shrinks: 18 frames less the first and
    // the last four leave 1 to 13.
    for (int i = 0; i < 4; ++i) spinner->removeFrameAt(spinner->numFrames() - 1);
    return spinner;
  }

  // Samples after each advance, so the frame shown before the first step is not in the result.
  std::vector<int> step(const ProgressAnimation& spinner, double seconds, int times) {
    std::vector<int> frames;
    for (int i = 0; i < times; ++i) {
      juggler.advanceTime(seconds);
      frames.push_back(shown(spinner));
    }
    return frames;
  }

  // Belongs to the fixture and so outlives the spinners that the test bodies create on it.
  platform::Juggler juggler;
};

}  // namespace

TEST_F(SpinnerTest, NewSpinnerHoldsTheSequenceAndStandsStill) {
  ProgressAnimation spinner(false, juggler);
  EXPECT_EQ(spinner.numFrames(), 18);
  EXPECT_DOUBLE_EQ(spinner.clip().fps(), 18);
  EXPECT_FALSE(spinner.starting());
  EXPECT_FALSE(juggler.contains(&spinner.clip()));
  EXPECT_EQ(spinner.numChildren(), 1);
  // 18 frames at 18 per second would make a full pass in this second, so staying on frame 0 alone
  // proves little; the contains check above shows that the clip is not running.
  juggler.advanceTime(1);
  EXPECT_EQ(shown(spinner), 0);
}

TEST_F(SpinnerTest, TrimmedSpinnerCyclesThroughThirteenFramesAtThreePerSecond) {
  auto spinner = trimmed();
  ASSERT_EQ(spinner->numFrames(), 13);
  spinner->Start(3);
  EXPECT_TRUE(spinner->starting());
  EXPECT_EQ(shown(*spinner), 1);
  // Half a frame in, so that every sample falls inside a frame rather than on its edge.
  juggler.advanceTime(1.0 / 6);
  EXPECT_EQ(shown(*spinner), 1);
  std::vector<int> expected;
  // Each pass is 2 to 13 and then 1 again. The first sample comes half a second after the start,
  // 1.5 frames in, and so shows frame 2.
  for (int pass = 0; pass < 2; ++pass)
    for (int frame = 2; frame <= 14; ++frame) expected.push_back(frame > 13 ? 1 : frame);
  EXPECT_EQ(step(*spinner, 1.0 / 3, 26), expected);
}

TEST_F(SpinnerTest, SecondStartOnlyChangesTheRate) {
  auto spinner = trimmed();
  spinner->Start(3);
  // If this put the clip on the juggler a second time, each step below would move it twice.
  spinner->Start(6);
  EXPECT_EQ(step(*spinner, 1.0 / 6, 3), (std::vector<int>{2, 3, 4}));
  spinner->Stop();
  EXPECT_FALSE(spinner->starting());
  EXPECT_FALSE(juggler.contains(&spinner->clip()));
  EXPECT_FALSE(spinner->clip().isPlaying());
  EXPECT_EQ(step(*spinner, 1.0 / 6, 2), (std::vector<int>{1, 1}));
}

TEST_F(SpinnerTest, StopWithoutStartOrTwiceDoesNothing) {
  auto spinner = trimmed();
  spinner->Stop();
  EXPECT_FALSE(spinner->starting());
  spinner->Start(3);
  step(*spinner, 1.0 / 3, 2);
  spinner->Stop();
  spinner->Stop();
  EXPECT_EQ(shown(*spinner), 1);
  EXPECT_FALSE(juggler.contains(&spinner->clip()));
}

TEST_F(SpinnerTest, StoppedSpinnerStartsAgainFromItsFirstFrame) {
  auto spinner = trimmed();
  spinner->Start(3);
  // Five steps leave it on frame 6, so the restart below can show 2 only if it was rewound.
  step(*spinner, 1.0 / 3, 5);
  spinner->Stop();
  spinner->Start(3);
  EXPECT_TRUE(juggler.contains(&spinner->clip()));
  EXPECT_EQ(step(*spinner, 1.0 / 3, 2), (std::vector<int>{2, 3}));
}

TEST_F(SpinnerTest, SpinnerDroppedWhileRunningLeavesTheClockSafe) {
  auto spinner = trimmed();
  spinner->Start(3);
  // Drops the last owner while the clip is still running. The next advance would touch a dead clip
  // if the juggler still held it, so getting through the test is the check.
  spinner.reset();
  juggler.advanceTime(1);
}

TEST_F(SpinnerTest, WithoutProgressFramesItStartsAndStopsHarmlessly) {
  // Empties the store, so the clip has no frame to show and none to wrap around to.
  myAtlases::Reset();
  ProgressAnimation spinner(false, juggler);
  EXPECT_EQ(spinner.numFrames(), 0);
  spinner.Start(3);
  juggler.advanceTime(1);
  spinner.Stop();
  EXPECT_FALSE(spinner.starting());
}
