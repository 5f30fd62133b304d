/*
 * Plays a list of timed frames by spending each clock step on them, running frame actions and
 * announcing the end of a pass on the way. The frame list comes from a pool shared between clips,
 * and each method that changes it goes through ownFrames() first. The current frame, the time
 * spent in it and the pending-action flag form the playback position; show() sets the first two,
 * and its callers decide about the action. Actions and listeners may destroy the clip, so playback
 * checks a life token after each of them.
 */
#include "platform/MovieClip.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <unordered_map>

#include "platform/Log.h"

namespace platform {

namespace {

// A frame end closer than this counts as reached, so that short steps adding up to a frame's
// duration do not show the frame one step too long.
constexpr double kTolerance = 1e-9;

Texture firstOf(const std::vector<Texture>& textures) {
  return textures.empty() ? Texture() : textures.front();
}

// Clips are made by the thousand from a few sequences; a lookup compares the whole list anyway,
// so the hash only needs to tell sequences apart.
std::size_t hashOf(const std::vector<Texture>& textures, double duration) {
  std::size_t hash = std::hash<double>{}(duration) ^ textures.size();
  const auto mix = [&hash](std::size_t value) {
    hash ^= value + 0x9e3779b97f4a7c15ULL + (hash << 6) + (hash >> 2);
  };
  for (const Texture& texture : textures) {
    mix(std::hash<const void*>{}(texture.bitmap().get()));
    mix(std::hash<double>{}(texture.region().x));
    mix(std::hash<double>{}(texture.region().y));
  }
  return hash;
}

// Forgotten lists are swept out of the pool after this many new ones.
constexpr std::size_t kSweepAfter = 1024;

bool validFps(double fps) {
  // NaN fails the comparison. An infinite rate would give frames of no length, and a looping clip
  // would then never use up its step in advanceTime.
  if (fps > 0 && std::isfinite(fps)) return true;
  Log::warning("MovieClip: invalid frame rate " + std::to_string(fps) + " ignored");
  return false;
}

}  // namespace

MovieClip::MovieClip(const std::vector<Texture>& textures, double fps)
    : Image(firstOf(textures)), defaultDuration_(1.0 / (validFps(fps) ? fps : kDefaultFps)) {
  if (textures.empty()) Log::warning("MovieClip: made without frames");
  frames_ = sharedFrames(textures, defaultDuration_);
}

std::shared_ptr<MovieClip::Frames> MovieClip::sharedFrames(const std::vector<Texture>& textures,
                                                           double duration) {
  // Weak, so a list goes with the last clip showing it.
  static std::unordered_multimap<std::size_t, std::weak_ptr<Frames>> pool;
  static std::size_t added = 0;
  // Compares the present contents, not just the hash: a clip that is the sole owner changes its
  // list in place, and the pool still holds that list under its old hash.
  const auto same = [&](const Frames& frames) {
    return std::equal(frames.begin(), frames.end(), textures.begin(), textures.end(),
                      [&](const Frame& frame, const Texture& texture) {
                        return frame.texture == texture && frame.duration == duration &&
                               !frame.action;
                      });
  };
  const std::size_t hash = hashOf(textures, duration);
  // lock() takes a share before comparing, and yields null for a list whose last clip is gone.
  for (auto [it, end] = pool.equal_range(hash); it != end; ++it)
    if (std::shared_ptr<Frames> frames = it->second.lock(); frames && same(*frames)) return frames;
  auto frames = std::make_shared<Frames>();
  frames->reserve(textures.size());
  for (const auto& texture : textures) frames->push_back({texture, duration, nullptr});
  if (++added % kSweepAfter == 0)
    std::erase_if(pool, [](const auto& entry) { return entry.second.expired(); });
  pool.emplace(hash, frames);
  return frames;
}

MovieClip::Frames& MovieClip::ownFrames() {
  // The pool's weak references do not count here, so a sole owner skips the copy. References into
  // the old list must not be used after this call.
  if (frames_.use_count() > 1) frames_ = std::make_shared<Frames>(*frames_);
  return *frames_;
}

void MovieClip::addFrame(Texture texture, double duration, std::function<void()> action) {
  addFrameAt(numFrames(), std::move(texture), duration, std::move(action));
}

void MovieClip::addFrameAt(int index, Texture texture, double duration,
                           std::function<void()> action) {
  if (index < 0 || index > numFrames()) {
    Log::warning("MovieClip: cannot add a frame at " + std::to_string(index) + " of " +
                 std::to_string(numFrames()));
    return;
  }
  // Read before the insertion, since a clip without frames has no valid shown frame and must then
  // show its first one. Otherwise an insertion at or before the shown frame only moves its index:
  // showing 2 and inserting at 1 makes it 3.
  bool wasEmpty = frames_->empty();
  Frames& frames = ownFrames();
  frames.insert(
      frames.begin() + index,
      {std::move(texture), duration > 0 ? duration : defaultDuration_, std::move(action)});
  if (wasEmpty)
    show(0);
  else if (index <= currentFrame_)
    ++currentFrame_;
}

void MovieClip::removeFrameAt(int index) {
  if (!validIndex(index, "remove")) return;
  if (frames_->size() == 1) {
    Log::warning("MovieClip: cannot remove the only frame");
    return;
  }
  Frames& frames = ownFrames();
  frames.erase(frames.begin() + index);
  if (index < currentFrame_) {
    --currentFrame_;
    return;
  }
  if (index > currentFrame_) return;
  // The following frame has slid into this index. If the last frame was removed there is none, so
  // with four frames showing 3, frame 2 is shown.
  show(std::min(currentFrame_, numFrames() - 1));
  actionPending_ = true;
}

void MovieClip::setFrameTexture(int index, Texture texture) {
  if (!validIndex(index, "set the texture of")) return;
  Frame& frame = ownFrames()[index];
  frame.texture = std::move(texture);
  if (index == currentFrame_) setTexture(frame.texture);
}

void MovieClip::setCurrentFrame(int index) {
  if (!validIndex(index, "show")) return;
  show(index);
  actionPending_ = true;
}

void MovieClip::setFps(double fps) {
  if (!validFps(fps)) return;
  // Relative to the old rate, so frames with durations of their own keep their proportions: from
  // 12 to 24 the factor is 0.5, and a frame of 0.2 seconds lasts 0.1.
  double factor = (1.0 / fps) / defaultDuration_;
  for (auto& frame : ownFrames()) frame.duration *= factor;
  frameTime_ *= factor;
  defaultDuration_ = 1.0 / fps;
}

void MovieClip::play() {
  if (!frames_->empty() && !isComplete()) playing_ = true;
}

void MovieClip::stop() {
  playing_ = false;
  if (!frames_->empty()) show(0);
  actionPending_ = true;
}

double MovieClip::totalTime() const {
  double total = 0;
  for (const auto& frame : *frames_) total += frame.duration;
  return total;
}

double MovieClip::currentTime() const {
  double time = frameTime_;
  for (int i = 0; i < currentFrame_; ++i) time += (*frames_)[i].duration;
  return time;
}

void MovieClip::advanceTime(double seconds) {
  // Written as a negation so that NaN is turned away along with zero and negative steps.
  if (!playing_ || !(seconds > 0)) return;
  // Held on the stack, so it can still be asked after the clip is destroyed; once it has expired
  // no member may be touched.
  auto life = Animatable::watch();
  double rest = seconds;
  // Listeners and actions may change the clip, so each round starts from its state as it is.
  while (playing_ && !frames_->empty()) {
    if (actionPending_ && !runAction(life)) return;
    // Reached when a pass ended earlier. The rewind waits until there is time to spend, which
    // keeps the last frame on show when a step ends exactly with it.
    if (atEnd()) {
      if (!loop_) {
        playing_ = false;
        return;
      }
      show(0);
      if (!runAction(life)) return;
      continue;
    }
    // With frames of 0.1, a step of 0.25 uses up two of them and leaves 0.05 spent in the third.
    double left = (*frames_)[currentFrame_].duration - frameTime_;
    if (rest + kTolerance < left) {
      frameTime_ += rest;
      return;
    }
    // The tolerance can accept a frame end slightly beyond the step, which would leave a tiny
    // negative rest.
    rest = std::max(rest - left, 0.0);
    if (currentFrame_ + 1 < numFrames()) {
      show(currentFrame_ + 1);
      if (!runAction(life)) return;
    } else if (!passEnd(life) || rest <= 0) {
      return;
    }
  }
}

bool MovieClip::getTweenProperty(std::string_view name, double& value) const {
  if (name != "currentFrame") return Image::getTweenProperty(name, value);
  value = currentFrame_;
  return true;
}

bool MovieClip::setTweenProperty(std::string_view name, double value) {
  if (name != "currentFrame") return Image::setTweenProperty(name, value);
  // The name is known, so the answer is true even though nothing changes; NaN would pass through
  // the clamp and has no valid conversion to int.
  if (frames_->empty() || std::isnan(value)) return true;
  // Eases that overshoot aim past the ends; they stop at the first and the last frame.
  double last = numFrames() - 1;
  // Fractions are cut, so 2.9 shows frame 2. Clamping comes before the cast because a double
  // beyond int's range cannot be converted.
  int index = static_cast<int>(std::clamp(std::trunc(value), 0.0, last));
  // Setting the same frame again would restart its time and its action on each tween step.
  if (index != currentFrame_) setCurrentFrame(index);
  return true;
}

bool MovieClip::validIndex(int index, const char* operation) const {
  if (index >= 0 && index < numFrames()) return true;
  Log::warning(std::string("MovieClip: cannot ") + operation + " frame " + std::to_string(index) +
               " of " + std::to_string(numFrames()));
  return false;
}

bool MovieClip::atEnd() const {
  return !frames_->empty() && currentFrame_ == numFrames() - 1 &&
         frameTime_ >= frames_->back().duration;
}

void MovieClip::show(int index) {
  currentFrame_ = index;
  frameTime_ = 0;
  setTexture((*frames_)[index].texture);
}

// Runs the current frame's action; false when it destroyed the clip.
bool MovieClip::runAction(const Life& life) {
  // Cleared before the call, so an action that jumps to another frame can set it again for that
  // frame.
  actionPending_ = false;
  // A copy, because the action may change the frame list or destroy the clip, and with it the
  // function being run.
  auto action = (*frames_)[currentFrame_].action;
  if (action) action();
  return !life.expired();
}

// Playback has reached the end of the last frame; false when a listener destroyed the clip.
bool MovieClip::passEnd(const Life& life) {
  // Set to the exact duration, as the tolerance may have accepted slightly less and atEnd()
  // compares without one.
  frameTime_ = frames_->back().duration;
  // Done before the event, so a listener that calls stop() and play() to start over is not
  // overruled afterwards.
  if (!loop_) playing_ = false;
  dispatchEventWith(Event::COMPLETE);
  return !life.expired();
}

}  // namespace platform
