// The world's selection: who is selected, the control groups and the selection rectangle.
#include <algorithm>
#include <cstdint>

#include "Engine/Numbers.h"
#include "Engine/WARWorld.h"
#include "Engine/myLayer.h"
#include "Engine/myMultiTouchRect.h"
#include "Engine/myUnit.h"
#include "Units/UnitKinds.h"
#include "Units/UnitMask.h"

namespace {

// A double press of a group number within this many world ticks centres the camera.
constexpr int32_t kGroupDoublePressTicks = 45;

// Looks the unit's type code up in the table of unit facts, so a new kind of worker needs no
// change here.
bool isWorker(const myUnit& unit) {
  return UnitKinds::Facts(unit.toString()).isWorker;
}

// A single bit shared with SHIPS is enough here, whereas SelectByMask wants every bit of its mask.
bool isShip(const myUnit& unit) {
  return (unit.toString() & UnitMask::SHIPS) != 0;
}

struct Corners {
  double left, top, right, bottom;
};

// Puts two corners in order whichever way the drag went: (300, 50) and (100, 200) give left 100,
// top 50, right 300, bottom 200, so width and height never come out negative.
Corners ordered(const myPoint& a, const myPoint& b) {
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

}  // namespace

// Tells the units already in CurObj and adds none itself. To change the selection, first call it
// with (false, true) to release the old units, then fill CurObj, then call it with (true, false).
void WARWorld::SelectUnits(bool select, bool clear, bool tellPanel) {
  // A selected object may change the selection while it is told; the walk keeps to a copy.
  const std::vector<myUnit*> told = CurObj;
  for (myUnit* unit : told) {
    if (select)
      unit->Select(-1);
    else
      unit->Deselect();
  }
  // Passes on CurObj as it stands after the Select calls, not the copy, and only for two units or
  // more.
  if (select && tellPanel && CurObj.size() > 1) events().UnitsSelected(CurObj);
  if (clear) CurObj.clear();
}

void WARWorld::DeselectAllObject() {
  SelectUnits(false, true);
}

// Picks the ready units of side 1 whose type code holds all bits of the mask: mask 6 takes code 7
// but not code 4, and mask 0 takes every code. The result is CurObj itself, so the next selection
// changes it under the caller.
std::vector<myUnit*>& WARWorld::SelectByMask(int32_t mask) {
  SelectUnits(false, true);
  for (myUnit* unit : unitList)
    if (unit->IdCommand == 1 && unit->m_ready() && (unit->toString() & mask) == mask)
      CurObj.push_back(unit);
  SelectUnits(true, false);
  return CurObj;
}

// The list must be separate from CurObj, because the first step empties CurObj before the list is
// read.
void WARWorld::selectFrom(const std::vector<myUnit*>& objects, bool tellPanel) {
  SelectUnits(false, true);
  for (myUnit* unit : objects) {
    if (!unit || unit->IdCommand != IdCommand || unit->isBuilding()) continue;
    if (unit->isWarUnit() || isWorker(*unit) || isShip(*unit)) CurObj.push_back(unit);
  }
  SelectUnits(true, false, tellPanel);
}

// No list means the whole army of side 1, while an empty list merely clears the selection.
void WARWorld::SelectUnitsArray(const std::optional<std::vector<myUnit*>>& objects,
                                bool tellPanel) {
  if (objects) {
    selectFrom(*objects, tellPanel);
    return;
  }
  std::vector<myUnit*> army;
  for (myUnit* unit : unitList)
    if (unit->IdCommand == 1 && !unit->isBuilding() && !isWorker(*unit) && !isShip(*unit))
      army.push_back(unit);
  selectFrom(army, tellPanel);
}

// Without a list it picks the workers of side 1 that have no orders. A given list is treated as in
// SelectUnitsArray, so it may hold more than workers.
void WARWorld::SelectUnitsPeasantArray(const std::optional<std::vector<myUnit*>>& objects,
                                       bool tellPanel) {
  if (objects) {
    selectFrom(*objects, tellPanel);
    return;
  }
  std::vector<myUnit*> idle;
  for (myUnit* unit : unitList)
    if (unit->IdCommand == 1 && isWorker(*unit) && unit->orderList.RealOrderLength() == 0)
      idle.push_back(unit);
  selectFrom(idle, tellPanel);
}

void WARWorld::SelectUnitsRect(const platform::Rectangle& rectangle) {
  SelectUnitsArray(GetUnits(rectangle.x, rectangle.y, rectangle.right(), rectangle.bottom()));
}

void WARWorld::GroupKey(int32_t number, bool controlHeld) {
  if (number < 0 || number > 9) return;
  // The ten groups come into being with the first valid key, whether it stores or recalls.
  if (!GroupArray) GroupArray.emplace();
  std::vector<UnitHandle>& group = (*GroupArray)[number];
  if (controlHeld) {
    group.clear();
    // Workers and ships that are no war units stay selected but do not enter the group. Without a
    // war unit in the selection, the group ends up empty.
    for (myUnit* unit : CurObj)
      if (unit->isWarUnit()) group.emplace_back(unit);
    for (const UnitHandle& member : group) member.get()->Select(number);
    return;
  }
  // After a press at tick 100, one at 144 is a double press (44 < 45) and one at 145 is not. The
  // test for an empty CurObj protects the front() below.
  const bool doublePress = oldGroupKey == number && !CurObj.empty() &&
                           static_cast<int64_t>(EventTime) - oldEventKey < kGroupDoublePressTicks;
  // Has to come before the deselection, which empties CurObj.
  if (doublePress) SetFocusOnThisUnit(CurObj.front());
  oldGroupKey = number;
  oldEventKey = EventTime;
  SelectUnits(false, true);
  // Members that are gone or dead are passed over but keep their place in the group.
  for (const UnitHandle& member : group)
    if (myUnit* unit = member.get(); unit && !unit->Dead()) CurObj.push_back(unit);
  SelectUnits(true, false);
}

void WARWorld::MultiRectAdd(const myPoint& a, const myPoint& b) {
  // A rectangle that has already selected has left its layer; only a resting one is removed.
  if (multitouchRect) {
    if (myLayer* layer = layerOf(LAYER2); layer && multitouchRect->parent() == layer)
      layer->Delete(multitouchRect.get());
    multitouchRect.reset();
  }
  const Corners c = ordered(a, b);
  multitouchRect = std::make_shared<myMultiTouchRect>(saturatingInt(c.left), saturatingInt(c.top),
                                                      saturatingInt(c.right - c.left),
                                                      saturatingInt(c.bottom - c.top));
  AddObject(multitouchRect);
}

// Does nothing until MultiRectAdd has made a rectangle.
void WARWorld::MultiRectChangeSize(const myPoint& a, const myPoint& b) {
  if (!multitouchRect) return;
  const Corners c = ordered(a, b);
  // The size first, so that the layer's index files the rectangle under its new centre.
  multitouchRect->_DDX = saturatingInt(c.right - c.left);
  multitouchRect->_DDY = saturatingInt(c.bottom - c.top);
  multitouchRect->setPosition(c.left, c.top);
  multitouchRect->ShowRect();
}

void WARWorld::MultiRectEnd() {
  if (!multitouchRect) return;
  multitouchRect->AddOrder(multitouchRect.get(), Order::TIMER);
  multitouchRect->End();
  // Once the pointer is dropped, further size changes or ends do nothing until the next
  // MultiRectAdd.
  multitouchRect.reset();
}
