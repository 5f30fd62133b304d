#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/Animatable.h"
#include "platform/TweenOptions.h"
#include "platform/Tweenable.h"

namespace platform {

// The animation clock: advances the animatables it holds, in the order they were added. One
// added during a step starts with the next step; one removed during a step is not advanced again
// in it; one that was destroyed is dropped untouched. Tweens and delayed calls that send
// Event::REMOVE_FROM_JUGGLER are removed. The juggler owns and frees the tweens and delayed calls
// it makes itself. Code that animates takes a Juggler& so that tests can step one by hand.
class Juggler : public Animatable {
 public:
  // Names a delayed call made by delayCall or repeatCall; 0 names none.
  using CallId = std::uint64_t;

  Juggler() = default;
  Juggler(const Juggler&) = delete;
  Juggler& operator=(const Juggler&) = delete;
  ~Juggler() override;

  // The run's clock, advanced by the frame loop; it keeps running while a dialog pauses the game.
  static Juggler& main();

  void advanceTime(double seconds) override;
  // Adding an object it already holds, or the juggler itself, does nothing.
  void add(Animatable* object);
  void remove(Animatable* object);
  bool contains(const Animatable* object) const;
  // Removes everything, freeing what the juggler made itself.
  void purge();
  double elapsedTime() const { return elapsedTime_; }

  CallId delayCall(std::function<void()> call, double delaySeconds);
  // Calls every `intervalSeconds`, `repeatCount` times (0 = for ever).
  CallId repeatCall(std::function<void()> call, double intervalSeconds, int repeatCount = 0);
  // False when the call already ran its course or was removed.
  bool removeDelayedCall(CallId id);

  void tween(Tweenable* target, double seconds, const TweenOptions& options);
  void removeTweens(const Tweenable* target);
  bool containsTweens(const Tweenable* target) const;

 private:
  struct Entry {
    Animatable* object;
    std::weak_ptr<const void> life;
    std::unique_ptr<Animatable> owned;
    CallId id;
  };

  CallId addOwned(std::unique_ptr<Animatable> object);
  void addEntry(Animatable* object, std::unique_ptr<Animatable> owned, CallId id);
  const Entry* find(const Animatable* object) const;
  void dropStale(const Animatable* object);
  void stopListening(const Entry& entry);
  void release(Entry& entry);
  void compact();

  std::vector<Entry> entries_;
  std::unordered_map<const Animatable*, std::size_t> index_;
  // What the juggler made and removed during a step; freed when the step is over.
  std::vector<std::unique_ptr<Animatable>> released_;
  std::size_t holes_ = 0;
  int depth_ = 0;
  double elapsedTime_ = 0;
  CallId nextId_ = 1;
};

}  // namespace platform
