#include "pathfinding/BinaryHeap.h"

#include "pathfinding/Cell.h"

void BinaryHeap::push(Cell* cell) {
  pushIndex(static_cast<uint32_t>(cell - _first), _scoreFunction(*cell));
}

Cell* BinaryHeap::pop() {
  return const_cast<Cell*>(_first + popIndex());
}

void BinaryHeap::rescoreElement(Cell* cell) {
  rescoreIndex(static_cast<uint32_t>(cell - _first), _scoreFunction(*cell));
}

void BinaryHeap::pushIndex(uint32_t index, double score) {
  _content.emplace_back();
  bubbleUp(_content.size() - 1, {score, index});
}

uint32_t BinaryHeap::popIndex() {
  const uint32_t top = _content.front().index;
  const Entry last = _content.back();
  _content.pop_back();
  if (!_content.empty()) {
    place(0, last);
    sinkDown(0);
  }
  return top;
}

void BinaryHeap::rescoreIndex(uint32_t index, double score) {
  bubbleUp(_slots[index], {score, index});
}

void BinaryHeap::place(std::size_t slot, const Entry& entry) {
  _content[slot] = entry;
  _slots[entry.index] = static_cast<uint32_t>(slot);
}

// The entry is passed in rather than read back from its slot, which would wait on the store.
void BinaryHeap::bubbleUp(std::size_t slot, const Entry& entry) {
  while (slot > 0) {
    const std::size_t parentSlot = (slot + 1) / 2 - 1;
    if (!(entry.score < _content[parentSlot].score)) break;
    place(slot, _content[parentSlot]);
    slot = parentSlot;
  }
  place(slot, entry);
}

// The first child is taken when it scores below the entry, the second when it scores below
// whichever of the two is taken so far.
void BinaryHeap::sinkDown(std::size_t slot) {
  const std::size_t length = _content.size();
  const Entry entry = _content[slot];
  while (true) {
    const std::size_t first = 2 * slot + 1;
    if (first >= length) break;
    const double firstScore = _content[first].score;
    const bool firstWins = firstScore < entry.score;
    std::size_t chosen = firstWins ? first : slot;
    if (first + 1 < length) {
      const double best = firstWins ? firstScore : entry.score;
      chosen = _content[first + 1].score < best ? first + 1 : chosen;
    }
    if (chosen == slot) break;
    place(slot, _content[chosen]);
    slot = chosen;
  }
  place(slot, entry);
}
