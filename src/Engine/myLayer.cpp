/*
 * Keeps map objects in drawing order, runs their orders each tick and answers searches for them.
 * The child list is the authority on order, and two things mirror it: `passed_` holds one entry
 * per place for children the walk may skip, and `layerSlot.rank` grows along the list so that
 * search results can be sorted. Code that inserts, removes or swaps children must update `passed_`
 * too, and the ranks when it inserts or swaps. After indexPlaces the area searches read two grids
 * instead of walking all children, and sort what they find by rank.
 */
#include "Engine/myLayer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <typeinfo>

#include "Engine/WARWorld.h"
#include "Engine/myUnit.h"
#include "Units/MemoryManager.h"

namespace {

// Ranks leave room for this many insertions between two neighbours before all are ranked anew.
constexpr int64_t kRankStep = int64_t{1} << 24;

// The box test spares the square root for distant points. The border is outside: an offset of (3,
// 4) is not within radius 5, and a radius of 0 finds nothing, not even the centre.
bool inCircle(const myPoint& centre, const myPoint& point, double radius) {
  double dx = centre.x - point.x;
  double dy = centre.y - point.y;
  if (std::abs(dx) >= radius || std::abs(dy) >= radius) return false;
  return std::sqrt(dx * dx + dy * dy) < radius;
}

bool codeMatches(const myUnit& unit, int32_t code) {
  return code == -1 || unit.toString() == code;
}

// Found by the queries that look for live, finished, fighting objects.
bool activeTarget(const myUnit& unit) {
  return unit.VisibleForRadar && unit.m_ready() && !unit.Dead() && unit.testArround &&
         unit.IdCommand != -1;
}

// The cast of a child, cached by its dynamic type: a layer holds many children of few types, and
// a full cast per child and tick was the walks' main cost. A slot whose type differs is cast
// anew, so a clash costs only time.
myUnit* asUnit(platform::DisplayObject* object) {
  if (!object) return nullptr;
  struct Known {
    const std::type_info* type = nullptr;
    bool unit = false;
  };
  static std::array<Known, 64> known;
  const std::type_info* type = &typeid(*object);
  Known& slot = known[(reinterpret_cast<std::uintptr_t>(type) >> 4) & 63];
  if (slot.type != type) slot = {type, dynamic_cast<myUnit*>(object) != nullptr};
  // The static cast is sound because the slot was filled by a dynamic cast of an object of this
  // very type.
  return slot.unit ? static_cast<myUnit*>(object) : nullptr;
}

// How many of the object's next ticks change nothing but its count: none while it has orders.
int32_t restingTicks(const myUnit& unit) {
  return unit.orderList.ArrayLength() == 0 ? unit.RestingTicks() : 0;
}

// `myLayer::IsSecondDown(a, b)` with the bottom edge of `a` worked out once for a whole walk.
bool isSecondDown(const myUnit& a, int32_t aDown, const myUnit& b) {
  if (a.mySortDown && !b.mySortDown) return false;
  if (b.mySortUp && !a.mySortUp) return false;
  return b.Down() > aDown;
}

}  // namespace

myLayer::myLayer(std::string name, bool needSort) : NameLayer(std::move(name)), needSort(needSort) {
  setName(NameLayer);
}

myLayer::~myLayer() {
  for (Passed& entry : passed_) release(entry);
}

// Tells whether `b` belongs behind `a` in the list, which is where the larger Down() goes. It is
// false whenever only `a` has mySortDown or only `b` has mySortUp, whatever their bottoms. Equal
// bottoms give false both ways, so ZSort never swaps equals back and forth.
bool myLayer::IsSecondDown(const myUnit& a, const myUnit& b) {
  if (a.mySortDown && !b.mySortDown) return false;
  if (b.mySortUp && !a.mySortUp) return false;
  return b.Down() > a.Down();
}

// Finds the first child that has to come after the object. With plain children at bottoms 10, 20,
// 20 and 30, a new 20 gets index 3, behind its equals. A mySortUp object stops at the first child
// without that flag, while a mySortDown object passes all children without its own.
int myLayer::insertionIndex(const myUnit& object) const {
  if (!needSort) return numChildren();
  const int32_t down = object.Down();
  for (int i = 0; i < numChildren(); ++i) {
    const myUnit* child = unitAt(i);
    if (!child) continue;
    bool before = object.mySortUp     ? !child->mySortUp || isSecondDown(object, down, *child)
                  : object.mySortDown ? child->mySortDown && isSecondDown(object, down, *child)
                                      : isSecondDown(object, down, *child);
    if (before) return i;
  }
  return numChildren();
}

myUnit* myLayer::addChild(std::shared_ptr<myUnit> object) {
  if (!object) return nullptr;
  // A child re-added is placed anew, as if it had just arrived.
  if (object->parent() == this) removeAt(indexOf(object.get()));
  // Worked out after the removal, which shifts the places behind the old one.
  const int index = insertionIndex(*object);
  return insertAt(std::move(object), index);
}

// Skips the sorting even in a layer with `needSort`; the object takes the last place whatever its
// bottom.
myUnit* myLayer::appendChild(std::shared_ptr<myUnit> object) {
  if (!object) return nullptr;
  if (object->parent() == this) removeAt(indexOf(object.get()));
  return insertAt(std::move(object), numChildren());
}

myUnit* myLayer::insertAt(std::shared_ptr<myUnit> object, int index) {
  // An object rests in no walk but that of its place.
  object->wake();
  auto* added = static_cast<myUnit*>(addChildAt(std::move(object), index));
  if (!added) return nullptr;
  // The entry and the rank must go by the place the child really got, which may differ from the
  // one asked for.
  if (getChildAt(index) != added) index = getChildIndex(added);
  passedInserted(index);
  rankAt(index);
  if (grid_) planeFor(*added).add(*added);
  return added;
}

// Gives the child a rank between its neighbours' without touching theirs. Between 0 and 2^24 it
// gets 2^23; in front of the first child it gets that child's rank less one step. Repeated
// insertion beside the same neighbour halves the gap each time, so a fresh gap takes 24 insertions
// and the next one ranks the whole layer anew.
void myLayer::rankAt(int index) {
  myUnit* unit = unitAt(index);
  if (!unit) return;
  const myUnit* before = index > 0 ? unitAt(index - 1) : nullptr;
  const myUnit* after = index + 1 < numChildren() ? unitAt(index + 1) : nullptr;
  // A neighbour that is not a map object has no rank to go by.
  if ((index > 0 && !before) || (index + 1 < numChildren() && !after)) return rankAll();
  if (!after) {
    unit->layerSlot.rank = before ? before->layerSlot.rank + kRankStep : 0;
    return;
  }
  const int64_t high = after->layerSlot.rank;
  const int64_t low = before ? before->layerSlot.rank : high - 2 * kRankStep;
  // A gap below 2 has no whole number strictly inside it.
  if (high - low < 2) return rankAll();
  unit->layerSlot.rank = low + (high - low) / 2;
}

void myLayer::rankAll() {
  for (int i = 0; i < numChildren(); ++i)
    if (myUnit* unit = unitAt(i)) unit->layerSlot.rank = i * kRankStep;
}

// Until this is called the searches walk the whole list. A second call does nothing, since
// insertAt and Delete keep the grids up to date from then on.
void myLayer::indexPlaces() {
  if (grid_) return;
  grid_ = std::make_unique<LayerGrid>(*this);
  trees_ = std::make_unique<LayerGrid>(*this);
  rankAll();
  forEachUnit([this](myUnit& unit) { planeFor(unit).add(unit); });
}

// The plane is picked from the unit's code at every call, so the code must not change while the
// unit is in the layer: Delete would look for it in the other plane.
LayerGrid& myLayer::planeFor(const myUnit& unit) const {
  return unit.toString() == MemoryManager::cTiberium ? *trees_ : *grid_;
}

// During DoOrders the object asked about is mostly the one acting, so its place is tried before a
// search of the list.
int myLayer::indexOf(const myUnit* object) const {
  if (walkIndex_ >= 0 && getChildAt(walkIndex_) == object) return walkIndex_;
  return getChildIndex(object);
}

// Moves the object past neighbours one swap at a time; only the sign of `dy` counts. With bottom
// 25 and followers at 20, 24 and 30, a move down makes two swaps. It stops at the list's end, at a
// child that is no map object, and at a mySortDown neighbour going down or a mySortUp one going
// up.
void myLayer::ZSort(myUnit* object, double dy) {
  int index = indexOf(object);
  if (index < 0 || dy == 0) return;
  if (dy > 0) {
    for (myUnit* next = unitAt(index + 1);
         next && !next->mySortDown && IsSecondDown(*next, *object); next = unitAt(index + 1)) {
      swapChildrenAt(index, index + 1);
      passedSwapped(index, index + 1);
      // Trading ranks along with places keeps them rising along the list, with no new ranks
      // needed.
      std::swap(object->layerSlot.rank, next->layerSlot.rank);
      ++index;
    }
  } else {
    for (myUnit* prev = unitAt(index - 1); prev && !prev->mySortUp && IsSecondDown(*object, *prev);
         prev = unitAt(index - 1)) {
      swapChildrenAt(index, index - 1);
      passedSwapped(index, index - 1);
      std::swap(object->layerSlot.rank, prev->layerSlot.rank);
      --index;
    }
  }
}

void myLayer::DoOrders() {
  int32_t runs = 0;
  // Children leave, arrive and re-sort during the walk, so it goes by index over the live list.
  for (int i = 0; i < numChildren(); ++i) {
    if (passed_.size() < static_cast<std::size_t>(numChildren())) passed_.resize(numChildren());
    platform::DisplayObject* child = getChildAt(i);
    // An entry counts only while its place still holds the same child. After any other change the
    // unit simply runs its orders.
    if (passed_[i].child.get() == child) {
      PassedTicks* record = passed_[i].ticks;
      // An entry without a record stands for a child that is no map object and has no orders to
      // run.
      if (!record) continue;
      // A unit resting for 3 ticks is only counted in the next three walks and runs its orders
      // again in the fourth, or sooner if woken.
      if (!record->woken && record->left > 0) {
        --record->left;
        ++record->ticks;
        continue;
      }
    }
    release(passed_[i]);
    myUnit* unit = asUnit(child);
    if (!unit) {
      rest(i, nullptr, 0);
      continue;
    }
    // Held, so that a child leaving in its own step lives to the step's end.
    std::shared_ptr<platform::DisplayObject> held = getChildPtrAt(i);
    walkIndex_ = i;
    unit->DoOrders();
    ++runs;
    // A unit that left or was re-sorted in its own step gets no entry, because place `i` now
    // belongs to another child.
    if (!passesRestingOver || getChildAt(i) != unit) continue;
    if (const int32_t ticks = restingTicks(*unit); ticks > 0) rest(i, unit, ticks);
  }
  walkIndex_ = -1;
  lastWalkRuns_ = runs;
  // Shrinking alone would drop entries whose units still rest on a record.
  for (std::size_t i = numChildren(); i < passed_.size(); ++i) release(passed_[i]);
  passed_.resize(std::min(passed_.size(), static_cast<std::size_t>(numChildren())));
}

// Records are reused through `freeRecords_`. The entry keeps a pointer to its record, so
// `records_` must not move its elements as it grows.
void myLayer::rest(int index, myUnit* unit, int32_t ticks) {
  release(passed_[index]);
  PassedTicks* record = nullptr;
  if (unit) {
    if (freeRecords_.empty()) {
      record = &records_.emplace_back();
    } else {
      record = freeRecords_.back();
      freeRecords_.pop_back();
    }
    *record = PassedTicks{.ticks = 0, .left = ticks, .woken = false};
    unit->EventTime.rest(*record);
  }
  passed_[index] = {getChildPtrAt(index), unit, record};
}

void myLayer::release(Passed& entry) {
  if (PassedTicks* record = entry.ticks) {
    // A record already marked as woken needs no second wake. The entry is cleared last because its
    // `child` keeps the unit alive until here.
    if (!record->woken) entry.unit->EventTime.wake();
    freeRecords_.push_back(record);
  }
  entry = Passed();
}

// Entries of children that are no map objects stay, as there is nothing in them to wake.
void myLayer::wakeAll() {
  for (Passed& entry : passed_)
    if (entry.unit) release(entry);
}

// Past the end there is nothing to shift; DoOrders lengthens the vector when it gets there.
void myLayer::passedInserted(int index) {
  if (index >= 0 && static_cast<std::size_t>(index) <= passed_.size())
    passed_.insert(passed_.begin() + index, Passed());
}

void myLayer::passedErased(int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= passed_.size()) return;
  release(passed_[index]);
  passed_.erase(passed_.begin() + index);
}

// Entries move with their children, so a resting unit keeps its record when it is re-sorted.
void myLayer::passedSwapped(int a, int b) {
  const std::size_t needed = static_cast<std::size_t>(std::max(a, b)) + 1;
  if (passed_.size() < needed) passed_.resize(needed);
  std::swap(passed_[a], passed_[b]);
}

void myLayer::removeAt(int index) {
  passedErased(index);
  removeChildAt(index);
}

// Takes the object out of the grid, the list and the world, then hands it to the memory manager.
// An object whose parent is not this layer is ignored. Objects with ObjectCache set are not
// disposed here.
void myLayer::Delete(myUnit* object) {
  if (!object || object->parent() != this) return;
  // The list may hold the last reference, and the object is still used after its removal.
  auto keep = object->shared_from_this();
  if (!object->ObjectCache) object->Dispose();
  if (grid_) planeFor(*object).remove(*object);
  object->wake();
  if (const int index = indexOf(object); index >= 0) removeAt(index);
  if (WARWorld* world = object->world()) world->RemoveObject(object);
  MemoryManager::DeleteAndAdd2Cache(object);
}

void myLayer::Dispose() {
  // Units must be woken before `records_` is cleared, as they rest on records stored there.
  for (Passed& entry : passed_) release(entry);
  passed_.clear();
  records_.clear();
  freeRecords_.clear();
  if (grid_) {
    grid_->clear();
    trees_->clear();
  }
  // Disposing of one child may take others along, so the index is clamped to what is left: from 5,
  // with 3 children remaining, it goes on at 2.
  for (int i = numChildren() - 1; i >= 0; i = std::min(i - 1, numChildren() - 1)) {
    std::shared_ptr<platform::DisplayObject> child = getChildPtrAt(i);
    if (auto* unit = dynamic_cast<myUnit*>(child.get())) {
      if (unit->ObjectCache)
        MemoryManager::DeleteAndAdd2CacheSystem(unit);
      else
        unit->Dispose();
      if (WARWorld* world = unit->world()) world->RemoveObject(unit);
    }
    // Removed by pointer, since the disposal above may have shifted its place.
    removeChild(child.get());
  }
}

// Null means either no such place or a child that is no map object; the loops in ZSort end on
// both.
myUnit* myLayer::unitAt(int index) const {
  if (index < 0 || index >= numChildren()) return nullptr;
  return asUnit(getChildAt(index));
}

template <class Keep>
std::vector<myUnit*> myLayer::collect(Keep keep) const {
  std::vector<myUnit*> found;
  forEachUnit([&](myUnit& unit) {
    if (keep(unit)) found.push_back(&unit);
  });
  return found;
}

// Sorting by rank restores the list order, so results come in the same order with or without a
// grid. `keep` must test the exact area itself, because without a grid it is offered every unit.
// With `trees` false the grid path leaves out the cTiberium units.
template <class Keep>
std::vector<myUnit*> myLayer::collectIn(double x0, double y0, double x1, double y1, bool trees,
                                        Keep keep) const {
  if (!grid_) return collect(keep);
  std::vector<myUnit*> found;
  const auto take = [&](myUnit& unit) {
    if (keep(unit)) found.push_back(&unit);
  };
  grid_->forEachInBox(x0, y0, x1, y1, take);
  if (trees) trees_->forEachInBox(x0, y0, x1, y1, take);
  std::sort(found.begin(), found.end(),
            [](const myUnit* a, const myUnit* b) { return a->layerSlot.rank < b->layerSlot.rank; });
  return found;
}

std::vector<myUnit*> myLayer::GetUnits(double x0, double y0, double x1, double y1) const {
  return collectIn(x0, y0, x1, y1, false, [&](const myUnit& unit) {
    if (!activeTarget(unit)) return false;
    myPoint c = unit.GetCenterPoint(false);
    return x0 < c.x && c.x < x1 && y0 < c.y && c.y < y1;
  });
}

// Applies no other test, so unfinished and dead units are returned as well.
std::vector<myUnit*> myLayer::GetUnitsType(int32_t code) const {
  return collect([&](const myUnit& unit) { return unit.toString() == code; });
}

// Passing `ready` as true drops the readiness test and so lets unfinished units in. The side must
// match exactly: -1 finds only units whose IdCommand is -1, not those of any side.
std::vector<myUnit*> myLayer::GetUnitsTypeCMD(int32_t code, int32_t side, bool ready) const {
  return collect([&](const myUnit& unit) {
    return unit.VisibleForRadar && (ready || unit.m_ready()) && unit.IdCommand == side &&
           codeMatches(unit, code);
  });
}

std::vector<myUnit*> myLayer::GetUnitsArountType(const myUnit* context,
                                                 const std::optional<myPoint>& point, double radius,
                                                 int32_t code) const {
  // A given point wins over the context's centre. With neither, the whole layer is searched and
  // `testArround` is not looked at.
  if (!point && !context) return GetUnitsType(code);
  myPoint centre = point ? *point : context->GetCenterPoint(false);
  return collectAround(centre, radius, true, [&](const myUnit& unit) {
    return unit.testArround && codeMatches(unit, code) &&
           inCircle(unit.GetCenterPoint(false), centre, radius);
  });
}

std::vector<myUnit*> myLayer::GetUnitsArountTypeCMD(const myUnit* context,
                                                    const std::optional<myPoint>& point,
                                                    double radius, int32_t code,
                                                    int32_t side) const {
  if (!point && !context) return GetUnitsTypeCMD(code, side);
  myPoint centre = point ? *point : context->GetCenterPoint(false);
  return collectAround(centre, radius, false, [&](const myUnit& unit) {
    // Here -1 stands for any side, and it also waives the `testArround` condition.
    bool sideFits = side == -1 || (unit.testArround && unit.IdCommand == side);
    return unit.VisibleForRadar && unit.m_ready() && sideFits && codeMatches(unit, code) &&
           inCircle(unit.GetCenterPoint(false), centre, radius);
  });
}

// Without a context there is no side to judge by, so the result is empty rather than the whole
// layer.
std::vector<myUnit*> myLayer::GetEnemyUnitsArountType(const myUnit* context, double radius) const {
  if (!context) return {};
  myPoint centre = context->GetCenterPoint(false);
  return collectAround(centre, radius, false, [&](const myUnit& unit) {
    return activeTarget(unit) && context->isEnemy(unit) &&
           inCircle(unit.GetCenterPoint(false), centre, radius);
  });
}

// Serves callers that have a side and a place but no unit; hostility is asked of the found unit,
// not of a context.
std::vector<myUnit*> myLayer::GetEnemyUnitsArountP(int32_t side, const myPoint& point,
                                                   double radius) const {
  return collectAround(point, radius, false, [&](const myUnit& unit) {
    return activeTarget(unit) && unit.isEnemyCMD(side) &&
           inCircle(unit.GetCenterPoint(false), point, radius);
  });
}

// Elements follow the list order; units not to be saved, or giving no element, leave nothing in
// the text.
std::string myLayer::GetXmlState() const {
  std::string text;
  forEachUnit([&](myUnit& unit) {
    if (!unit.needToSave) return;
    if (std::optional<std::string> element = unit.GetXMLState()) text += *element;
  });
  return text;
}
