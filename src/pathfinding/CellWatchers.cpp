/*
 * Stores the subscriptions to one cell and hands out tickets that lead back to them. Removing a
 * ticket only marks its entry; `compact` later erases the marked entries along with those of
 * stopped watchers. A notice walks the entries by index, so nothing may move while one runs.
 */
#include "pathfinding/CellWatchers.h"

#include <algorithm>

CellWatchers::Ticket CellWatchers::add(Watcher& watcher) {
  const auto serial = static_cast<uint32_t>(next_++ % kSerials);
  const Ticket ticket{serial, entries_.size()};
  entries_.push_back({&watcher, serial, 0});
  return ticket;
}

// The entry is at its slot unless gaps before it were closed; until the serials wrap the entries
// stay in serial order, gaps included, so it is then found by halving the part before the slot.
void CellWatchers::remove(Ticket ticket, const Watcher* owner) {
  if (entries_.empty()) return;
  const auto serial = static_cast<uint32_t>(ticket.serial);
  const auto held = [serial, owner](const Entry& entry) {
    return entry.serial == serial && !entry.gone && (!owner || entry.watcher == owner);
  };
  // Closed gaps can leave the slot past the end, so it is clamped. If serials 0 to 4 lose 0, 1 and
  // 2, then 3 and 4 move to slots 0 and 1: ticket 4 is clamped to slot 1 and matches at once,
  // while ticket 3 is found by the search before it.
  const auto slot = entries_.begin() + std::min<std::size_t>(ticket.slot, entries_.size() - 1);
  auto found = slot;
  if (!held(*found)) {
    found = wrapped() ? std::find_if(entries_.begin(), slot, held)
                      : std::lower_bound(entries_.begin(), slot, serial,
                                         [](const Entry& entry, uint32_t wanted) {
                                           return entry.serial < wanted;
                                         });
    if (found == slot || !held(*found)) return;
  }
  found->gone = 1;
  ++gone_;
  if (passes_ == 0 && gone_ * 2 > entries_.size()) compact();
}

std::vector<myUnit*> CellWatchers::units() const {
  std::vector<myUnit*> listed;
  for (const Entry& entry : entries_)
    if (counts(entry)) listed.push_back(entry.watcher->unit);
  return listed;
}

std::vector<CellWatchers::Watcher*> CellWatchers::watchers() const {
  std::vector<Watcher*> listed;
  for (const Entry& entry : entries_)
    if (counts(entry)) listed.push_back(static_cast<Watcher*>(entry.watcher));
  return listed;
}

bool CellWatchers::listed(const Watcher* watcher) const {
  return std::any_of(entries_.begin(), entries_.end(), [watcher](const Entry& entry) {
    return entry.watcher == watcher && counts(entry);
  });
}

void CellWatchers::compact() {
  // Every marked entry goes here, so the count restarts at zero. `counts` tests the mark first and
  // thus does not read the watcher of a removed entry.
  std::erase_if(entries_, [](const Entry& entry) { return !counts(entry); });
  if (entries_.capacity() > 2 * entries_.size() + 8) entries_.shrink_to_fit();
  gone_ = 0;
}
