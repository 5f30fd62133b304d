#include "pathfinding/CellWatchers.h"

#include <algorithm>

CellWatchers::Ticket CellWatchers::add(Watcher& watcher) {
  const Ticket ticket{next_++, static_cast<uint32_t>(entries_.size())};
  entries_.push_back({&watcher, ticket.serial, 0});
  return ticket;
}

// The entry is at its slot unless gaps before it were closed; the entries stay in serial order,
// gaps included, so it is then found by halving the part before the slot.
void CellWatchers::remove(Ticket ticket) {
  if (entries_.empty()) return;
  auto found = entries_.begin() + std::min<std::size_t>(ticket.slot, entries_.size() - 1);
  if (found->serial != ticket.serial) {
    found =
        std::lower_bound(entries_.begin(), found, ticket.serial,
                         [](const Entry& entry, uint64_t wanted) { return entry.serial < wanted; });
  }
  if (found == entries_.end() || found->serial != ticket.serial || found->gone) return;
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
    if (counts(entry)) listed.push_back(entry.watcher);
  return listed;
}

bool CellWatchers::listed(const Watcher* watcher) const {
  return std::any_of(entries_.begin(), entries_.end(), [watcher](const Entry& entry) {
    return entry.watcher == watcher && counts(entry);
  });
}

void CellWatchers::compact() {
  std::erase_if(entries_, [](const Entry& entry) { return !counts(entry); });
  gone_ = 0;
}
