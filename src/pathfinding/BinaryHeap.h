#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class Cell;

// The open list of the search: an array binary heap of cells, smallest score on top. Every
// comparison is strict, so cells of equal score never swap. Cells are held by their place in
// one array, so the search can drive the heap by number without visiting the cells.
class BinaryHeap {
 public:
  using ScoreFunction = double (*)(const Cell&);

  // The heap holds cells of one array, `cells` long from `first`.
  BinaryHeap(ScoreFunction scoreFunction, const Cell* first, std::size_t cells)
      : _scoreFunction(scoreFunction), _first(first), _slots(cells) {}

  void reset() { _content.clear(); }
  void push(Cell* cell);
  // Removes and answers the cell of smallest score; the heap must not be empty.
  Cell* pop();
  std::size_t size() const { return _content.size(); }
  // Moves a cell in the heap up after its score has dropped.
  void rescoreElement(Cell* cell);

  // The same by cell number, with the score given by the caller.
  void pushIndex(uint32_t index, double score);
  uint32_t popIndex();
  void rescoreIndex(uint32_t index, double score);

 private:
  // A cell with its score as it was when pushed or rescored, so comparisons stay in the heap
  // array.
  struct Entry {
    double score;
    uint32_t index;
  };

  void place(std::size_t slot, const Entry& entry);
  void sinkDown(std::size_t slot);
  // Moves `entry` up from `slot`, whose old content it replaces.
  void bubbleUp(std::size_t slot, const Entry& entry);

  std::vector<Entry> _content;
  ScoreFunction _scoreFunction;
  const Cell* _first;
  // The slot of each cell while it is in the heap, so a rescore needs no lookup.
  std::vector<uint32_t> _slots;
};
