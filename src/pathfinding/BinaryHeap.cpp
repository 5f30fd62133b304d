#include "pathfinding/BinaryHeap.h"

#include "pathfinding/Cell.h"

void BinaryHeap::push(Cell* cell) {
  _content.push_back({_scoreFunction(*cell), cell});
  bubbleUp(_content.size() - 1);
}

Cell* BinaryHeap::pop() {
  Cell* top = _content.front().cell;
  const Entry last = _content.back();
  _content.pop_back();
  if (!_content.empty()) {
    place(0, last);
    sinkDown(0);
  }
  return top;
}

void BinaryHeap::rescoreElement(Cell* cell) {
  const uint32_t slot = _slots[cell - _first];
  _content[slot].score = _scoreFunction(*cell);
  bubbleUp(slot);
}

void BinaryHeap::place(std::size_t slot, const Entry& entry) {
  _content[slot] = entry;
  _slots[entry.cell - _first] = static_cast<uint32_t>(slot);
}

void BinaryHeap::bubbleUp(std::size_t slot) {
  const Entry entry = _content[slot];
  while (slot > 0) {
    const std::size_t parentSlot = (slot + 1) / 2 - 1;
    if (!(entry.score < _content[parentSlot].score)) break;
    place(slot, _content[parentSlot]);
    slot = parentSlot;
  }
  place(slot, entry);
}

void BinaryHeap::sinkDown(std::size_t slot) {
  const std::size_t length = _content.size();
  const Entry entry = _content[slot];
  while (true) {
    const std::size_t second = (slot + 1) * 2;
    const std::size_t first = second - 1;
    std::size_t chosen = slot;
    if (first < length && _content[first].score < entry.score) chosen = first;
    if (second < length) {
      const double bar = chosen == first ? _content[first].score : entry.score;
      if (_content[second].score < bar) chosen = second;
    }
    if (chosen == slot) break;
    place(slot, _content[chosen]);
    slot = chosen;
  }
  place(slot, entry);
}
