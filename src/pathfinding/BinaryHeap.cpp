#include "pathfinding/BinaryHeap.h"

#include <algorithm>

#include "pathfinding/Cell.h"

BinaryHeap::BinaryHeap(ScoreFunction scoreFunction, const Cell* first, std::size_t cells)
    : _scoreFunction(scoreFunction), _first(first), _slots(cells) {
  grow();
}

void BinaryHeap::reset() {
  std::fill(_content, _content + _size, Entry::none());
  _size = 0;
}

void BinaryHeap::push(Cell* cell) {
  pushIndex(static_cast<uint32_t>(cell - _first), static_cast<uint32_t>(_scoreFunction(*cell)));
}

Cell* BinaryHeap::pop() {
  return const_cast<Cell*>(_first + popIndex());
}

void BinaryHeap::rescoreElement(Cell* cell) {
  rescoreIndex(static_cast<uint32_t>(cell - _first), static_cast<uint32_t>(_scoreFunction(*cell)));
}

// The plain rule: the entry goes down while the smaller child (the first on a tie) scores
// below it. Taking the second child only when it scores below the first, and moving only when
// the child taken scores below the entry, is the same rule in one comparison per choice.
void BinaryHeap::sinkDown(Entry entry) {
  const std::size_t length = _size;
  const uint32_t score = entry.score();
  std::size_t hole = 0;
  for (std::size_t first = 1; first < length; first = 2 * hole + 1) {
    const std::size_t child = first + (_content[first].score() > _content[first + 1].score());
    if (!(_content[child].score() < score)) break;
    place(hole, _content[child]);
    hole = child;
  }
  place(hole, entry);
}

// Twice the room, the new slots holding the no-cell entry like every slot past the last.
void BinaryHeap::grow() {
  _capacity = std::max<std::size_t>(2 * _capacity, 64);
  std::vector<Entry> larger(_capacity + 1, Entry::none());
  if (_size > 0) std::copy(_content, _content + _size, larger.begin() + 1);
  _array.swap(larger);
  _content = _array.data() + 1;
}
