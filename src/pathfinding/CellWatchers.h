#pragma once

#include <cstdint>
#include <vector>

class myUnit;

// The units watching one cell, in the order they began to watch. Ending a watch is one write in
// the watcher's own record, however many cells the watch covers: the lists pass over the
// subscriptions of a watcher that has stopped and drop them the next time they close their gaps.
// The watcher removes each subscription by its ticket before it watches again or goes, which
// finds the entry at its slot without a walk; the entry is only marked there. The lists close
// their gaps, keeping the order, at the start of a notice or when the marked entries outnumber
// the others, never during a notice, and give back their room when it is mostly empty.
//
// Serials are 31 bits and wrap in a long game. A watcher that passes itself when it removes a
// ticket only ever takes an entry of its own, and its live entries in one list all come from one
// watch, whose serials differ; once a list has wrapped, its serials no longer rise along it, so a
// moved entry is looked for by a walk over the part before its slot instead of by halving.
class CellWatchers {
 public:
  // What the lists read of one watcher. It must outlive its subscriptions until they are removed.
  struct Watcher {
    myUnit* unit = nullptr;
    bool watching = false;
  };
  struct Ticket {
    // Grows with every subscription to one list, modulo the serial count.
    uint64_t serial : 32;
    // Where the entry was put; closing gaps only moves it nearer the front.
    uint64_t slot : 32;
  };
  static constexpr uint64_t kSerials = uint64_t{1} << 31;

  // `given` counts subscriptions as if the list had already handed out that many.
  explicit CellWatchers(uint64_t given = 0) : next_(given) {}

  Ticket add(Watcher& watcher);
  // A ticket whose subscription has been removed, or that the list never gave, changes nothing.
  // With its `owner`, the ticket takes only an entry of that watcher.
  void remove(Ticket ticket, const Watcher* owner = nullptr);

  // Calls `notice(myUnit&)` for each subscription listed when the pass starts, in order. A
  // receiver may subscribe, leave or stop watching during its notice: a newcomer is not told in
  // this pass, and a watcher is passed over when none of its subscriptions counts by its turn.
  template <typename Notice>
  void notifyEach(Notice notice);

  // The units of the subscriptions that count, once per subscription, in order.
  std::vector<myUnit*> units() const;

 private:
  // Packed to 12 bytes: copy `watcher` out rather than bind a reference to it.
  struct [[gnu::packed, gnu::aligned(4)]] Entry {
    Watcher* watcher;
    uint32_t serial : 31;
    uint32_t gone : 1;
  };
  static_assert(sizeof(Entry) == 12);

  // Keeps the count of passes running while a receiver calls back.
  class Pass {
   public:
    explicit Pass(CellWatchers& list) : list_(list) { ++list_.passes_; }
    ~Pass() { --list_.passes_; }
    Pass(const Pass&) = delete;
    Pass& operator=(const Pass&) = delete;

   private:
    CellWatchers& list_;
  };

  static bool counts(const Entry& entry) { return !entry.gone && entry.watcher->watching; }
  bool wrapped() const { return next_ > kSerials; }
  bool listed(const Watcher* watcher) const;
  std::vector<Watcher*> watchers() const;
  void compact();

  std::vector<Entry> entries_;
  uint64_t next_ = 0;
  uint32_t gone_ = 0;
  uint32_t passes_ = 0;
};

// The outermost pass closes the gaps first, so every entry it meets that no longer counts has
// stopped counting during it: that watcher is still told if another subscription of it counts. A
// pass inside another pass on the same list cannot tell what stopped before it started, so it
// works from a copy of the watchers that count at its start, as the outermost pass does in effect.
template <typename Notice>
void CellWatchers::notifyEach(Notice notice) {
  if (entries_.empty()) return;
  if (passes_ > 0) {
    const std::vector<Watcher*> present = watchers();
    const Pass pass(*this);
    for (Watcher* watcher : present)
      if (listed(watcher)) notice(*watcher->unit);
    return;
  }
  compact();
  const Pass pass(*this);
  const std::size_t end = entries_.size();
  for (std::size_t i = 0; i < end; ++i) {
    const Entry entry = entries_[i];
    if (counts(entry) || listed(entry.watcher)) notice(*entry.watcher->unit);
  }
}
