/*
 * Tests a frame animation: when it moves to the next frame, when it reports completion, and how
 * changes to its rate or frames affect it. The fixture puts a stopped clip of four frames into its
 * own juggler, so a test calls play() and then advances the juggler by chosen steps. Two things
 * are checked side by side: the frame number, and through shown() the texture really displayed.
 * The last test makes its own clips to show that a change to one does not reach others with the
 * same pictures.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Juggler.h"
#include "platform/Log.h"
#include "platform/MovieClip.h"
#include "platform/Tween.h"

using platform::Event;
using platform::Juggler;
using platform::MovieClip;
using platform::Texture;

namespace {

// Four frames of a quarter second each; frame i has size i + 1, so each texture is told apart.
class MovieClipTest : public testing::Test {
 protected:
  MovieClipTest() {
    for (int i = 0; i < 4; ++i) textures.push_back(Texture::fromSize(i + 1, i + 1));
    clip = std::make_shared<MovieClip>(textures, 4);
    clip->addEventListener(Event::COMPLETE, [this](Event&) { ++completes; });
    // The juggler gets a plain pointer. It is declared after the clip and so is destroyed before
    // it.
    juggler.add(clip.get());
  }

  // The index of the texture the clip shows, -1 for none of the four.
  int shown() const {
    for (int i = 0; i < 4; ++i)
      if (clip->texture() == textures[i]) return i;
    return -1;
  }

  std::vector<Texture> textures;
  std::shared_ptr<MovieClip> clip;
  Juggler juggler;
  int completes = 0;
};

}  // namespace

TEST_F(MovieClipTest, NewClipLoopsOnFrameZeroAndWaitsForPlay) {
  EXPECT_TRUE(clip->loop());
  EXPECT_FALSE(clip->isPlaying());
  EXPECT_EQ(clip->numFrames(), 4);
  EXPECT_DOUBLE_EQ(clip->totalTime(), 1.0);
  // The clip is in the juggler but not playing, so 0.6 seconds pass without moving it.
  juggler.advanceTime(0.6);
  EXPECT_EQ(clip->currentFrame(), 0);
  EXPECT_EQ(shown(), 0);
  EXPECT_DOUBLE_EQ(MovieClip(textures).fps(), 12);
}

TEST_F(MovieClipTest, StepsThroughTheFramesAtItsRate) {
  clip->play();
  std::vector<int> frames;
  // The running times are 0.125, 0.25, 0.45, 0.5 and 0.8. A time exactly on a border belongs to
  // the later frame, so 0.25 shows frame 1 and 0.5 shows frame 2.
  for (double step : {0.125, 0.125, 0.2, 0.05, 0.3}) {
    juggler.advanceTime(step);
    frames.push_back(clip->currentFrame());
    EXPECT_EQ(shown(), clip->currentFrame());
  }
  EXPECT_EQ(frames, (std::vector<int>{0, 1, 1, 2, 3}));
  // Compared with a tolerance because steps such as 0.2 and 0.3 have no exact binary form.
  EXPECT_NEAR(clip->currentTime(), 0.8, 1e-12);
  EXPECT_EQ(completes, 0);
}

TEST_F(MovieClipTest, ShortStepsThatAddUpToAFrameReachIt) {
  clip->setFps(12);
  clip->play();
  // Five sixtieths make one twelfth, exactly one frame at 12 per second. The rounded sum may fall
  // a hair short of it, and the clip must move on all the same.
  for (int i = 0; i < 5; ++i) juggler.advanceTime(1.0 / 60);
  EXPECT_EQ(clip->currentFrame(), 1);
}

TEST_F(MovieClipTest, LoopCompletesAtEveryPassAlsoSeveralInOneStep) {
  clip->play();
  juggler.advanceTime(1.0);  // exactly to the end of the last frame
  EXPECT_EQ(completes, 1);
  // Landing exactly on the end reports the pass but keeps the last frame; the wrap to frame 0
  // comes with the next bit of time.
  EXPECT_EQ(clip->currentFrame(), 3);
  juggler.advanceTime(0.125);
  EXPECT_EQ(clip->currentFrame(), 0);
  // From 0.125, the first 0.875 ends this pass, 1.0 makes another, and 0.125 is left over.
  juggler.advanceTime(2.0);  // the rest of this pass, one whole pass, and an eighth
  EXPECT_EQ(completes, 3);
  EXPECT_EQ(clip->currentFrame(), 0);
  EXPECT_NEAR(clip->currentTime(), 0.125, 1e-12);
  EXPECT_TRUE(clip->isPlaying());
  EXPECT_FALSE(clip->isComplete());
}

TEST_F(MovieClipTest, CompleteListenerThatStopsTheClipEndsALongStep) {
  // The fixture's listener was added first, so completes already counts the current pass here. The
  // step holds ten passes, and stopping at the second must end it there and not only at the next
  // step.
  clip->addEventListener(Event::COMPLETE, [this](Event&) {
    if (completes == 2) clip->stop();
  });
  clip->play();
  juggler.advanceTime(10.0);
  EXPECT_EQ(completes, 2);
  EXPECT_FALSE(clip->isPlaying());
  EXPECT_EQ(clip->currentFrame(), 0);
}

TEST_F(MovieClipTest, WithoutALoopItStopsOnTheLastFrameOnce) {
  clip->setLoop(false);
  clip->play();
  juggler.advanceTime(5.0);
  // The clip has already stopped on its own, so this step changes nothing and completes stays 1.
  juggler.advanceTime(5.0);
  EXPECT_EQ(completes, 1);
  EXPECT_EQ(clip->currentFrame(), 3);
  EXPECT_EQ(shown(), 3);
  EXPECT_FALSE(clip->isPlaying());
  EXPECT_TRUE(clip->isComplete());
  clip->play();  // nothing left to play
  EXPECT_FALSE(clip->isPlaying());
  // Rewinds to frame 0, after which play() works again.
  clip->stop();
  clip->play();
  juggler.advanceTime(0.25);
  EXPECT_EQ(clip->currentFrame(), 1);
}

TEST_F(MovieClipTest, StopReturnsToFrameZeroAndPauseStaysPut) {
  clip->play();
  juggler.advanceTime(0.6);
  clip->pause();
  // Would have reached 0.9, in frame 3, if the clip were still playing.
  juggler.advanceTime(0.3);
  EXPECT_EQ(clip->currentFrame(), 2);
  clip->stop();
  EXPECT_EQ(clip->currentFrame(), 0);
  EXPECT_EQ(shown(), 0);
  EXPECT_DOUBLE_EQ(clip->currentTime(), 0);
  EXPECT_FALSE(clip->isPlaying());
  clip->play();
  juggler.advanceTime(0.25);
  EXPECT_EQ(clip->currentFrame(), 1);
}

TEST_F(MovieClipTest, ChangingTheRateMidFrameRescalesTheTimes) {
  clip->play();
  juggler.advanceTime(0.125);  // half of frame 0
  // Halving the rate doubles each frame to 0.5 seconds, and the time spent in the current one
  // grows with it: half of 0.25 becomes half of 0.5. The clip then needs another 0.25 to reach
  // frame 1, which the steps of 0.2 and 0.05 supply.
  clip->setFps(2);
  EXPECT_DOUBLE_EQ(clip->fps(), 2);
  EXPECT_DOUBLE_EQ(clip->currentTime(), 0.25);
  EXPECT_DOUBLE_EQ(clip->totalTime(), 2.0);
  juggler.advanceTime(0.2);
  EXPECT_EQ(clip->currentFrame(), 0);
  juggler.advanceTime(0.05);
  EXPECT_EQ(clip->currentFrame(), 1);
  platform::Log::startCapture();
  // A rate of zero is refused with a log line and the old rate stays.
  clip->setFps(0);
  EXPECT_NE(platform::Log::stopCapture(), "");
  EXPECT_DOUBLE_EQ(clip->fps(), 2);
}

TEST_F(MovieClipTest, RemovingTheCurrentFrameShowsTheOneThatTakesItsPlace) {
  clip->setCurrentFrame(2);
  // Leaves textures 0, 1 and 3, so index 2 now shows texture 3.
  clip->removeFrameAt(2);
  EXPECT_EQ(clip->numFrames(), 3);
  EXPECT_EQ(clip->currentFrame(), 2);
  EXPECT_EQ(shown(), 3);
  clip->removeFrameAt(2);  // the last one: the frame before takes its place
  EXPECT_EQ(clip->currentFrame(), 1);
  EXPECT_EQ(shown(), 1);
  clip->removeFrameAt(0);  // before the current one: the same frame stays shown
  EXPECT_EQ(clip->currentFrame(), 0);
  EXPECT_EQ(shown(), 1);
  platform::Log::startCapture();
  // The only frame left cannot be removed, and there is no frame 5. The check asks for some log
  // text, not for a line from each call.
  clip->removeFrameAt(0);
  clip->removeFrameAt(5);
  EXPECT_NE(platform::Log::stopCapture(), "");
  EXPECT_EQ(clip->numFrames(), 1);
}

TEST_F(MovieClipTest, FramesCanBeAddedWithTheirOwnDurationAndAction) {
  int arrivals = 0;
  clip->addFrame(Texture::fromSize(9, 9), 0.5, [&] { ++arrivals; });
  // Given no duration, the frame gets the clip's own 0.25 seconds: 4 * 0.25 + 0.5 + 0.25 = 1.75.
  // It also moves the others up by one, so the frame with the action is now number 5.
  clip->addFrameAt(0, Texture::fromSize(8, 8));
  EXPECT_EQ(clip->numFrames(), 6);
  EXPECT_DOUBLE_EQ(clip->totalTime(), 1.75);
  clip->setCurrentFrame(4);
  clip->setFrameTexture(4, textures[0]);
  EXPECT_EQ(shown(), 0);
  clip->play();
  // Uses up frame 4 and arrives at frame 5, which runs the action. The two steps after it play
  // through that frame's 0.5 seconds without running it again.
  juggler.advanceTime(0.25);
  EXPECT_EQ(clip->currentFrame(), 5);
  EXPECT_EQ(arrivals, 1);
  juggler.advanceTime(0.25);
  EXPECT_EQ(completes, 0);
  juggler.advanceTime(0.25);
  EXPECT_EQ(completes, 1);
  EXPECT_EQ(arrivals, 1);
}

TEST_F(MovieClipTest, CurrentFrameIsATweenPropertyWithinTheFrames) {
  platform::Tween tween(clip.get(), 1.0);
  tween.animate("currentFrame", 3);
  tween.animate("alpha", 0);
  tween.advanceTime(0.6);
  EXPECT_EQ(clip->currentFrame(), 1);  // 1.8, truncated
  EXPECT_EQ(shown(), 1);
  EXPECT_DOUBLE_EQ(clip->alpha(), 0.4);
  // Through the tween property a value past the end is held at the last frame, while
  // setCurrentFrame() logs it and does nothing.
  EXPECT_TRUE(clip->setTweenProperty("currentFrame", 7.5));
  EXPECT_EQ(clip->currentFrame(), 3);
  double value = 0;
  EXPECT_TRUE(clip->getTweenProperty("currentFrame", value));
  EXPECT_DOUBLE_EQ(value, 3);
}

TEST_F(MovieClipTest, OutOfRangeFrameIsLoggedAndIgnored) {
  clip->setCurrentFrame(1);
  platform::Log::startCapture();
  // One past the last frame, as the four are numbered from 0.
  clip->setCurrentFrame(4);
  clip->setCurrentFrame(-1);
  EXPECT_NE(platform::Log::stopCapture(), "");
  EXPECT_EQ(clip->currentFrame(), 1);
}

// Clips of the same pictures at the same rate share their frames; a change to one clip's frames,
// made while another shows them or after it was the only one, reaches no other clip.
TEST_F(MovieClipTest, ChangingOneClipsFramesLeavesTheOthersOfTheSamePicturesAsTheyWere) {
  // Each row changes a clip of four 0.25 second frames and gives the count and length expected
  // after it. For example, adding 0.5 seconds gives 1.5, and inserting a frame without a duration
  // gives 1.25.
  const struct {
    const char* change;
    std::function<void(MovieClip&)> apply;
    int frames;
    double totalTime;
  } cases[] = {
      {"rate", [](MovieClip& c) { c.setFps(2); }, 4, 2.0},
      {"added", [&](MovieClip& c) { c.addFrame(textures[0], 0.5); }, 5, 1.5},
      {"inserted", [&](MovieClip& c) { c.addFrameAt(0, textures[3]); }, 5, 1.25},
      {"removed", [](MovieClip& c) { c.removeFrameAt(1); }, 3, 0.75},
      {"retextured", [&](MovieClip& c) { c.setFrameTexture(0, textures[2]); }, 4, 1.0},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.change);
    // First with a second clip alive during the change, then with the changed clip as the only
    // one, so both ways of sharing are covered.
    for (bool alone : {false, true}) {
      auto changed = std::make_unique<MovieClip>(textures, 4);
      auto other = alone ? nullptr : std::make_unique<MovieClip>(textures, 4);
      test.apply(*changed);
      EXPECT_EQ(changed->numFrames(), test.frames);
      EXPECT_DOUBLE_EQ(changed->totalTime(), test.totalTime);
      // Made after the change from the same textures and rate, so it would show any change that
      // had leaked into shared frames.
      MovieClip later(textures, 4);
      for (MovieClip* same : {other.get(), &later}) {
        if (!same) continue;
        EXPECT_EQ(same->numFrames(), 4);
        EXPECT_DOUBLE_EQ(same->totalTime(), 1.0);
        for (int i = 0; i < 4; ++i) {
          same->setCurrentFrame(i);
          EXPECT_EQ(same->texture(), textures[i]);
        }
      }
    }
  }
}
