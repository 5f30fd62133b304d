#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/Animatable.h"
#include "platform/Image.h"
#include "platform/Texture.h"

namespace platform {

// An image that shows a sequence of frames, one texture each, played on an animation clock. It
// sends Event::COMPLETE each time playback passes the last frame: at every pass in a loop; once
// without a loop, where it then stays on the last frame and stops playing. A new clip loops,
// shows frame 0 and does not play until play() is called and it is on a juggler. Clips made of the
// same pictures at the same rate share one list of frames (a thousand soldiers show the few
// sequences of their kinds), and a clip that changes its frames first takes a copy of its own.
class MovieClip : public Image, public Animatable {
 public:
  // Starling's default, for clips whose user never sets a rate.
  static constexpr double kDefaultFps = 12;

  explicit MovieClip(const std::vector<Texture>& textures, double fps = kDefaultFps);

  // Both bases track the same object's life; either token will do.
  using Animatable::watch;

  // A duration of 0 or less lasts one frame at the clip's rate. The action runs each time
  // playback arrives at the frame, or starts from it.
  void addFrame(Texture texture, double duration = 0, std::function<void()> action = nullptr);
  void addFrameAt(int index, Texture texture, double duration = 0,
                  std::function<void()> action = nullptr);
  // The shown frame stays shown; removing it shows the frame that takes its place. The last
  // remaining frame cannot be removed.
  void removeFrameAt(int index);
  void setFrameTexture(int index, Texture texture);
  int numFrames() const { return static_cast<int>(frames_->size()); }

  int currentFrame() const { return currentFrame_; }
  // Shows the frame from its start; an index out of range is logged and ignored.
  void setCurrentFrame(int index);
  double fps() const { return 1.0 / defaultDuration_; }
  // Scales every frame's duration, and the time spent in the current frame, to the new rate.
  void setFps(double fps);
  bool loop() const { return loop_; }
  void setLoop(bool loop) { loop_ = loop; }

  // A clip that has played to the end without a loop stays there; stop() rewinds it.
  void play();
  void pause() { playing_ = false; }
  // Pauses and returns to frame 0.
  void stop();
  bool isPlaying() const { return playing_; }
  bool isComplete() const { return !loop_ && atEnd(); }
  double totalTime() const;
  double currentTime() const;

  void advanceTime(double seconds) override;

  // Adds "currentFrame" to the image's properties.
  bool getTweenProperty(std::string_view name, double& value) const override;
  bool setTweenProperty(std::string_view name, double value) override;
  const char* typeName() const override { return "MovieClip"; }

 private:
  struct Frame {
    Texture texture;
    double duration;
    std::function<void()> action;
  };
  using Frames = std::vector<Frame>;
  using Life = std::weak_ptr<const void>;

  // The frames of the pictures at one duration each, shared with every other clip whose frames
  // are those and unchanged.
  static std::shared_ptr<Frames> sharedFrames(const std::vector<Texture>& textures,
                                              double duration);
  // The frames to be changed, no longer shared.
  Frames& ownFrames();

  bool validIndex(int index, const char* operation) const;
  bool atEnd() const;
  void show(int index);
  bool runAction(const Life& life);
  bool passEnd(const Life& life);

  std::shared_ptr<Frames> frames_;
  double defaultDuration_;
  int currentFrame_ = 0;
  // Time spent in the current frame.
  double frameTime_ = 0;
  bool loop_ = true;
  bool playing_ = false;
  // The current frame's action is still to run when playback goes on from it.
  bool actionPending_ = true;
};

}  // namespace platform
