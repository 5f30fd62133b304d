#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class Cell;

// The open list of the search: an array binary heap of cells, smallest score on top, the
// children of slot i in the slots 2i + 1 and 2i + 2. Every comparison is strict, so cells of
// equal score never swap. Cells are held by their place in one array, so the search can drive
// the heap by number without visiting the cells. Scores are whole numbers below 2^32, as the
// search's are; the cell interface drops any fraction of its score function's answer.
class BinaryHeap {
 public:
  using ScoreFunction = double (*)(const Cell&);

  // The heap holds cells of one array, `cells` long from `first`.
  BinaryHeap(ScoreFunction scoreFunction, const Cell* first, std::size_t cells);
  // It points into its own array.
  BinaryHeap(const BinaryHeap&) = delete;
  BinaryHeap& operator=(const BinaryHeap&) = delete;

  void reset();
  void push(Cell* cell);
  // Removes and answers the cell of smallest score; the heap must not be empty.
  Cell* pop();
  std::size_t size() const { return _size; }
  // Moves a cell in the heap up after its score has dropped.
  void rescoreElement(Cell* cell);

  // The same by cell number, with the score given by the caller. Inline, as the search calls
  // them for nearly every cell it looks at.
  void pushIndex(uint32_t index, uint32_t score) {
    if (_size + 2 > _capacity) grow();
    bubbleUp(_size++, Entry(score, index));
  }
  uint32_t popIndex() {
    const uint32_t top = _content[0].index();
    const Entry last = _content[--_size];
    _content[_size] = Entry::none();
    if (_size > 0) sinkDown(last);
    return top;
  }
  void rescoreIndex(uint32_t index, uint32_t score) {
    bubbleUp(_slots[index], Entry(score, index));
  }
  // Room for `pushes` more cells, so that pushOrRescore need not look.
  void reserve(std::size_t pushes) {
    if (_size + pushes + 1 > _capacity) grow();
  }
  // pushIndex for a fresh cell, rescoreIndex for one in the heap, chosen without a branch:
  // which of the two a neighbour needs is hard to foresee.
  void pushOrRescore(uint32_t index, uint32_t score, bool fresh) {
    const std::size_t slot = fresh ? _size : _slots[index];
    _size += fresh;
    bubbleUp(slot, Entry(score, index));
  }

 private:
  // A cell with its score as it was when pushed or rescored, so comparisons stay in the heap
  // array. One word, so that a slot is always written and read whole: a read of a slot written
  // in two halves would wait for both stores.
  class Entry {
   public:
    Entry() = default;
    Entry(uint32_t score, uint32_t index) : _bits(uint64_t{index} << 32 | score) {}
    // The highest score; every slot past the last holds it, so that a missing second child
    // never wins a strict comparison.
    static Entry none() { return Entry(UINT32_MAX, 0); }
    uint32_t score() const { return static_cast<uint32_t>(_bits); }
    uint32_t index() const { return static_cast<uint32_t>(_bits >> 32); }

   private:
    uint64_t _bits = 0;
  };

  void place(std::size_t slot, Entry entry) {
    _content[slot] = entry;
    _slots[entry.index()] = static_cast<uint32_t>(slot);
  }
  // Moves `entry` up from `slot`, whose old content it replaces.
  void bubbleUp(std::size_t slot, Entry entry) {
    const uint32_t score = entry.score();
    while (slot > 0) {
      const std::size_t parentSlot = (slot - 1) / 2;
      if (!(score < _content[parentSlot].score())) break;
      place(slot, _content[parentSlot]);
      slot = parentSlot;
    }
    place(slot, entry);
  }
  // Puts `entry` in the top slot and moves it down.
  void sinkDown(Entry entry);
  void grow();

  // One slot ahead of the array's start, so the two children of a slot share 16 aligned bytes.
  std::vector<Entry> _array;
  Entry* _content = nullptr;
  std::size_t _size = 0;
  std::size_t _capacity = 0;
  ScoreFunction _scoreFunction;
  const Cell* _first;
  // The slot of each cell while it is in the heap, so a rescore needs no lookup.
  std::vector<uint32_t> _slots;
};
