#pragma once

#include <cstdint>
#include <memory>

#include "platform/Juggler.h"
#include "platform/MovieClip.h"
#include "platform/Sprite.h"

namespace img::atlas {

// The busy spinner of the windows that wait for the server, a download or a page: the progress
// frames of the atlases in a loop. It stands still until Start.
class ProgressAnimation : public platform::Sprite {
 public:
  // `needQuad` has no effect. `juggler` is the clock Start puts the frames on.
  explicit ProgressAnimation(bool needQuad = true,
                             platform::Juggler& juggler = platform::Juggler::main());

  int numFrames() const { return clip_->numFrames(); }
  void removeFrameAt(std::int32_t index) { clip_->removeFrameAt(index); }
  // Loops the frames at `_fps` frames per second; calling it again only changes the rate.
  void Start(std::int32_t _fps);
  // Stops and rewinds; does nothing unless started.
  void Stop();
  bool starting() const { return starting_; }

  const platform::MovieClip& clip() const { return *clip_; }
  const char* typeName() const override { return "ProgressAnimation"; }

 private:
  platform::Juggler& juggler_;
  std::shared_ptr<platform::MovieClip> clip_;
  bool starting_ = false;
};

}  // namespace img::atlas
