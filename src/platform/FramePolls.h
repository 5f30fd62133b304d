#pragma once

#include <cstdint>
#include <functional>
#include <map>

namespace platform {

// Network and download polls that the frame loop runs once per frame, after input events and
// before the timers. Each service registers its poll while it has work in flight.
class FramePolls {
 public:
  using Id = std::uint64_t;

  static Id add(std::function<void()> poll) {
    State& s = state();
    s.polls[s.next] = std::move(poll);
    return s.next++;
  }
  static void remove(Id id) { state().polls.erase(id); }
  // Runs every registered poll once; a poll may add or remove polls while it runs.
  static void runAll() {
    State& s = state();
    for (Id id = 0; id < s.next;) {
      auto it = s.polls.lower_bound(id);
      if (it == s.polls.end()) break;
      id = it->first + 1;
      auto poll = it->second;
      poll();
    }
  }
  static std::size_t count() { return state().polls.size(); }

 private:
  struct State {
    std::map<Id, std::function<void()>> polls;
    Id next = 1;
  };
  static State& state() {
    static State s;
    return s;
  }
};

}  // namespace platform
