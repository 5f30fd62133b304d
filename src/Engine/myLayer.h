#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Engine/LayerGrid.h"
#include "Engine/TickCounter.h"
#include "Engine/myPoint.h"
#include "platform/Sprite.h"

class myUnit;

// A display layer of map objects. Its child order is both the drawing order and the order in
// which its objects run their orders each tick. A sorted layer keeps its children by bottom
// edge, with back objects (`mySortUp`) behind and front objects (`mySortDown`) in front; an
// unsorted one keeps the order of arrival.
class myLayer : public platform::Sprite {
 public:
  explicit myLayer(std::string name, bool needSort = false);
  ~myLayer() override;
  myLayer(const myLayer&) = delete;
  myLayer& operator=(const myLayer&) = delete;

  // Inserts at the depth position in a sorted layer, else at the end.
  myUnit* addChild(std::shared_ptr<myUnit> object);
  // Puts an object after every child: for objects coming back in their saved order.
  myUnit* appendChild(std::shared_ptr<myUnit> object);
  // Whether `b` belongs in front of `a`.
  static bool IsSecondDown(const myUnit& a, const myUnit& b);
  // Moves a child among its neighbours after a vertical move of `dy` map pixels.
  void ZSort(myUnit* object, double dy);

  // One order tick of every child, by index over the live list: a child that leaves closes the
  // gap, so the next one is passed over in this tick; a child added behind the walk runs in it.
  // A child that rests (no orders, and idle ticks that only count) is not touched: the walk
  // counts its ticks beside the child list, and runs it again on the tick its idle work falls
  // due or once it wakes.
  void DoOrders();
  // Every resting child wakes with its ticks counted in, as for a save.
  void wakeAll();
  // Off, the walk runs every child on every tick, as before objects rested: a reference for
  // the walk that passes them over.
  bool passesRestingOver = true;
  // How many map objects the last walk ran.
  int32_t lastWalkRuns() const { return lastWalkRuns_; }
  // Removes a dead child from the layer and the world, with the death bookkeeping.
  void Delete(myUnit* object);
  // At the end of a game: every child off the layer, from the last; pooled objects go back to
  // the pool without bookkeeping, the others are disposed.
  void Dispose();
  // The child at an index as a map object; null out of range or for other display objects.
  myUnit* unitAt(int index) const;
  // Calls `visit(myUnit&)` for each map object child in child order; `visit` leaves the layer as
  // it is.
  template <class Visit>
  void forEachUnit(Visit&& visit) const {
    for (int i = 0; i < numChildren(); ++i)
      if (myUnit* unit = unitAt(i)) visit(*unit);
  }
  // From now on the layer keeps an index of its children by place, which the queries near a
  // point read; only for layers whose children's centres change with their position alone.
  void indexPlaces();
  // Calls `visit(myUnit&)` for the children near `point` first, as `LayerGrid::forEachOutward`
  // does, trees left out; a layer without an index visits every child and never asks `goOn`.
  template <class Visit, class GoOn>
  void forEachOutward(const myPoint& point, Visit&& visit, GoOn&& goOn) const {
    if (grid_)
      grid_->forEachOutward(point, visit, goOn);
    else
      forEachUnit(visit);
  }

  // As `forEachOutward` over the trees alone; a layer without an index visits every child.
  template <class Visit, class GoOn>
  void forEachTreeOutward(const myPoint& point, Visit&& visit, GoOn&& goOn) const {
    if (trees_)
      trees_->forEachOutward(point, visit, goOn);
    else
      forEachUnit(visit);
  }

  // The save elements of the children that are saved, in child order, with nothing between.
  std::string GetXmlState() const;

  // Queries in map pixels, each a new list in child order. A type code of -1 means any type,
  // except in GetUnitsType.
  std::vector<myUnit*> GetUnits(double x0, double y0, double x1, double y1) const;
  std::vector<myUnit*> GetUnitsType(int32_t code) const;
  std::vector<myUnit*> GetUnitsTypeCMD(int32_t code, int32_t side, bool ready = false) const;
  std::vector<myUnit*> GetUnitsArountType(const myUnit* context,
                                          const std::optional<myPoint>& point, double radius,
                                          int32_t code) const;
  std::vector<myUnit*> GetUnitsArountTypeCMD(const myUnit* context,
                                             const std::optional<myPoint>& point, double radius,
                                             int32_t code, int32_t side) const;
  std::vector<myUnit*> GetEnemyUnitsArountType(const myUnit* context, double radius) const;
  std::vector<myUnit*> GetEnemyUnitsArountP(int32_t side, const myPoint& point,
                                            double radius) const;

  const char* typeName() const override { return "myLayer"; }

  std::string NameLayer;
  bool needSort;

 private:
  int insertionIndex(const myUnit& object) const;
  myUnit* insertAt(std::shared_ptr<myUnit> object, int index);
  int indexOf(const myUnit* object) const;
  // Gives the child at `index` a rank between its neighbours' ranks.
  void rankAt(int index);
  void rankAll();
  template <class Keep>
  std::vector<myUnit*> collect(Keep keep) const;
  LayerGrid& planeFor(const myUnit& unit) const;
  // `collect` over the children whose centre may lie in the box; trees only when `trees`.
  template <class Keep>
  std::vector<myUnit*> collectIn(double x0, double y0, double x1, double y1, bool trees,
                                 Keep keep) const;
  template <class Keep>
  std::vector<myUnit*> collectAround(const myPoint& centre, double radius, bool trees,
                                     Keep keep) const {
    return collectIn(centre.x - radius, centre.y - radius, centre.x + radius, centre.y + radius,
                     trees, keep);
  }

  // A child the walk passes over, kept by child index: a resting map object with the record of
  // its ticks, or a display object that is no map object. An entry counts only while its child
  // is the one at its index; any other is handed over when the walk meets it.
  struct Passed {
    std::shared_ptr<platform::DisplayObject> child;
    myUnit* unit = nullptr;
    PassedTicks* ticks = nullptr;
  };
  void rest(int index, myUnit* unit, int32_t ticks);
  // Hands the entry's ticks to its object, unless it woke, and empties the entry.
  void release(Passed& entry);
  // The entries follow the children the layer itself inserts, removes and swaps.
  void passedInserted(int index);
  void passedErased(int index);
  void passedSwapped(int a, int b);
  // Removes the child at an index, with its entry.
  void removeAt(int index);

  // The index the walk is at, so that a unit re-sorting itself is found without a search.
  int walkIndex_ = -1;
  int32_t lastWalkRuns_ = 0;
  std::vector<Passed> passed_;
  // The records of the resting objects, which stay in place while entries move; and the free
  // ones.
  std::deque<PassedTicks> records_;
  std::vector<PassedTicks*> freeRecords_;
  // Searches drop the stale entries they meet, so the index changes under const queries.
  mutable std::unique_ptr<LayerGrid> grid_;
  // Trees apart: they are many and never seen by radar, so no search for
  // targets needs them.
  mutable std::unique_ptr<LayerGrid> trees_;
};
