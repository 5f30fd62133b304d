#include "pathfinding/BinaryHeap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <utility>
#include <vector>

#include "pathfinding/Cell.h"

namespace {

double score(const Cell& cell) {
  return cell.f;
}

// The heap's rules written out as plainly as possible: an array of cells that swap, strict
// comparisons, the second child taken when it scores below whichever is taken so far.
class PlainHeap {
 public:
  void push(Cell* cell) {
    _slots.push_back(cell);
    moveUp(_slots.size() - 1);
  }

  Cell* pop() {
    Cell* top = _slots.front();
    _slots.front() = _slots.back();
    _slots.pop_back();
    std::size_t slot = 0;
    while (true) {
      const std::size_t first = 2 * slot + 1, second = 2 * slot + 2;
      std::size_t chosen = slot;
      if (first < _slots.size() && _slots[first]->f < _slots[slot]->f) chosen = first;
      if (second < _slots.size() && _slots[second]->f < _slots[chosen]->f) chosen = second;
      if (chosen == slot) return top;
      std::swap(_slots[slot], _slots[chosen]);
      slot = chosen;
    }
  }

  void rescore(Cell* cell) {
    moveUp(
        static_cast<std::size_t>(std::find(_slots.begin(), _slots.end(), cell) - _slots.begin()));
  }

 private:
  void moveUp(std::size_t slot) {
    while (slot > 0 && _slots[slot]->f < _slots[(slot + 1) / 2 - 1]->f) {
      std::swap(_slots[slot], _slots[(slot + 1) / 2 - 1]);
      slot = (slot + 1) / 2 - 1;
    }
  }

  std::vector<Cell*> _slots;
};

// Scores from a narrow range, so most comparisons meet a tie, and heaps large enough to grow:
// every pop answers the cell the plain rules answer.
TEST(BinaryHeapTest, PopsAsThePlainRulesDoThroughPushesPopsAndRescores) {
  constexpr std::size_t kCells = 400;
  std::vector<Cell> cells(kCells);
  for (uint32_t seed = 1; seed <= 6; ++seed) {
    std::mt19937 random(seed);
    BinaryHeap heap(score, cells.data(), kCells);
    PlainHeap plain;
    std::vector<Cell*> waiting, held;
    for (Cell& cell : cells) waiting.push_back(&cell);
    for (int step = 0; step < 4000; ++step) {
      const uint32_t roll = random() % 8;
      if (roll < 4 && !waiting.empty()) {
        Cell* cell = waiting.back();
        waiting.pop_back();
        cell->f = random() % 6;
        heap.push(cell);
        plain.push(cell);
        held.push_back(cell);
      } else if (roll < 6 && !held.empty()) {
        Cell* cell = held[random() % held.size()];
        if (cell->f == 0) continue;
        cell->f -= 1 + random() % cell->f;
        heap.rescoreElement(cell);
        plain.rescore(cell);
      } else if (!held.empty()) {
        Cell* top = plain.pop();
        ASSERT_EQ(heap.pop(), top) << "seed " << seed << " step " << step;
        held.erase(std::find(held.begin(), held.end(), top));
        waiting.push_back(top);
      }
    }
    while (!held.empty()) {
      Cell* top = plain.pop();
      ASSERT_EQ(heap.pop(), top) << "seed " << seed << " draining";
      held.erase(std::find(held.begin(), held.end(), top));
    }
    EXPECT_EQ(heap.size(), 0u);
  }
}

}  // namespace
