// The world's input side: taps on objects and on the ground become selections and orders in
// the next frame, the ground's drags draw the selection rectangle, and keys command directly.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <exception>
#include <string>
#include <variant>

#include "Engine/Global.h"
#include "Engine/Ground.h"
#include "Engine/Numbers.h"
#include "Engine/WARWorld.h"
#include "Engine/myUnit.h"
#include "Menu/myOptions.h"
#include "Units/MemoryManager.h"
#include "framework/Sound/SoundManager.h"
#include "pathfinding/Cell.h"
#include "platform/KeyCodes.h"
#include "platform/Log.h"
#include "platform/TextInput.h"
#include "platform/TouchEvent.h"

using platform::KeyCodes;

namespace {

// Player orders that a new move replaces.
constexpr int32_t kReplacedByMove[] = {Order::MOVEAROUND, Order::MOVE, Order::FIREMOVE, Order::FIRE,
                                       Order::WARFACTORY_GETOUT};
// Formation spacing in stage pixels.
constexpr double kFormationSpacing = 32;
// A touch that ends within this many pixels of its start on both axes is a ground tap.
constexpr double kTapThreshold = 50;
// Scaled by scaleX() before the search, so the radius passed on changes with the zoom: 300 at
// scale 1, 600 at scale 2.
constexpr double kDoubleTapRadius = 300;
// Key presses of one key closer together than this many ticks scroll faster.
constexpr int32_t kFastScrollTicks = 10;
// Anything at or above kFastScrollTicks would do here: it makes scrollByKey take a single step.
constexpr int32_t kNoRecentScroll = 100;
constexpr int32_t kCellSize = 32;
// The blue lamp sits a little off the red one's point.
constexpr int32_t kWaterLampOffset = 5;
constexpr int32_t kWaterLampSide = 666;

// Negative ids mean there is nothing to play and are dropped. A sound already in the list is not
// added again, so ten units sharing one sound give one entry.
void addSound(std::vector<int32_t>& sounds, int32_t id) {
  if (id >= 0 && std::find(sounds.begin(), sounds.end(), id) == sounds.end()) sounds.push_back(id);
}

// Each once, the last collected first.
void playSounds(const std::vector<int32_t>& sounds) {
  // With no player set, the sounds are skipped and the orders still stand.
  if (!myUnit::soundPlayer) return;
  for (auto id = sounds.rbegin(); id != sounds.rend(); ++id) myUnit::soundPlayer(*id);
}

// Relies on the letter codes being consecutive, so 'D' gives A + 3. It is constexpr so that its
// results can serve as case labels in scrollByKey.
constexpr int32_t letter(char name) {
  return KeyCodes::A + (name - 'A');
}

bool isLetterOrDigit(int32_t keyCode) {
  return (keyCode >= KeyCodes::NUMBER_0 && keyCode <= KeyCodes::NUMBER_0 + 9) ||
         (keyCode >= KeyCodes::A && keyCode <= KeyCodes::A + 25);
}

// Both limits are strict and each axis is tested alone: (49, 49) is a tap, (50, 0) is not.
bool withinTap(double dx, double dy) {
  return std::abs(dx) < kTapThreshold && std::abs(dy) < kTapThreshold;
}

void setScroll(WorldEvents& events, bool enabled) {
  if (enabled)
    events.EnableScroll();
  else
    events.DisableScroll();
}

bool anyPhase(const platform::TouchEvent& event, platform::TouchPhase phase) {
  const auto& touches = event.touches();
  return std::any_of(touches.begin(), touches.end(),
                     [phase](const platform::Touch& touch) { return touch.phase() == phase; });
}

}  // namespace

// The two click callbacks are static members of myUnit, so the world that installed them last
// receives the clicks of all units.
void WARWorld::installInput() {
  myUnit::worldMouseClick = [this](myUnit* unit) { MouseClick(unit); };
  myUnit::worldMouseDoubleClick = [this](myUnit* unit) { MouseDoubleClick(unit); };
  // The trailing this marks the listener's owner, which lets removeInput take it off again by
  // owner.
  _scrollContainer->addEventListener(
      platform::ScrollContainer::SCROLL, [this](platform::Event&) { UpdateScroll(); }, this);
  // Held weakly, so removeInput can tell whether the container it listened to still exists, even
  // if _scrollContainer has changed since.
  listenedContainer_ = _scrollContainer->shared_from_this();
}

void WARWorld::removeInput() {
  if (auto container = listenedContainer_.lock()) container->removeEventListenersOf(this);
  multitouchRect.reset();
  commands_.DropTaps();
}

// Undoes the global scale, then the container's and the world's offsets, then the zoom. With
// scaleG 1, container x 0, world x -100 and scale 2, stage x 300 becomes (300 + 100) / 2 = 200.
// The horizontal scale serves both axes, so the map must be scaled evenly.
myPoint WARWorld::StageToMap(const platform::Point& stagePoint) const {
  const double k = scaleX();
  return {(stagePoint.x * Global::scaleG - _scrollContainer->x() - x()) / k,
          (stagePoint.y * Global::scaleG - _scrollContainer->y() - y()) / k};
}

// Exact inverse of StageToMap, and the two must be changed together: map x 200 with the same
// numbers gives 200 * 2 - 100 = 300.
platform::Point WARWorld::MapToStage(const myPoint& mapPoint) const {
  const double k = scaleX();
  return {(mapPoint.x * k + x() + _scrollContainer->x()) / Global::scaleG,
          (mapPoint.y * k + y() + _scrollContainer->y()) / Global::scaleG};
}

// --- Taps ---

void WARWorld::MouseClick(myUnit* unit) {
  commands_.HoldObjectTap(unit);
}

void WARWorld::onRightClick(const platform::Point& stagePoint) {
  commands_.HoldGroundTap(stagePoint);
}

// Carries out one held tap. The ground point is still in stage pixels here, so it is turned into a
// map point with the scroll and zoom of this moment, not those of the touch.
void WARWorld::runTap(const CommandQueue::Command& tap) {
  if (const auto* object = std::get_if<CommandQueue::ObjectTap>(&tap)) {
    myUnit* unit = object->unit.get();
    // The held unit can be gone by now; the tap then has no effect at all.
    if (!unit) return;
    tappedUnit(unit);
  } else if (const auto* ground = std::get_if<CommandQueue::GroundTap>(&tap)) {
    MoveCurrentUnits(ground->stagePoint);
  }
  // Each player command counts the repeats of its effects afresh.
  SoundManager::IUpdate();
}

// An object whose IdCommand is -1 belongs to no side that can be selected or attacked, so tapping
// it does nothing.
void WARWorld::tappedUnit(myUnit* unit) {
  if (unit->IdCommand == IdCommand)
    tappedOwnUnit(unit);
  else if (unit->IdCommand != -1)
    tappedOtherUnit(unit);
}

void WARWorld::tappedOwnUnit(myUnit* unit) {
  // Iterating over a copy keeps the loop valid even if ClickOn changes CurObj.
  const std::vector<myUnit*> selected = CurObj;
  for (myUnit* member : selected) member->ClickOn(unit);
  // Has to be worked out before the selection is dropped below. Tapping the only selected unit
  // deselects it; tapping one of three selected units leaves just that one.
  const bool alone = unit->IsSelect && CurObj.size() <= 1;
  SelectUnits(false, true);
  if (alone) return;
  CurObj.push_back(unit);
  SelectUnits(true, false);
}

// Attack if at least one selected unit can, otherwise walk there. In a mixed group the units that
// cannot attack get no order: with three able and two unable, three fire and two keep doing what
// they did.
void WARWorld::tappedOtherUnit(myUnit* unit) {
  const auto& allies = myUnit::teams;
  if (CurObj.empty() || std::find(allies.begin(), allies.end(), unit->IdCommand) != allies.end())
    return;
  std::vector<int32_t> sounds;
  bool fired = false;
  bool unable = false;
  const std::vector<myUnit*> selected = CurObj;
  for (myUnit* member : selected) {
    // The question is put to the target, with the would-be attacker as the argument.
    if (!unit->CanUserAttack(member)) {
      unable = true;
      continue;
    }
    addSound(sounds, member->soundAttack);
    member->AddOrderUser(unit, Order::FIRE);
    fired = true;
  }
  if (fired) {
    playSounds(sounds);
    unit->AddObjectToScene(MemoryManager::CreateUnit(this, MemoryManager::cCommandSignalRed, 0, 0),
                           0, 0);
  } else if (unable) {
    // The move to the unit takes the place of a ground tap still waiting.
    commands_.DropTaps();
    // Goes back to stage pixels because the move path takes a stage point and lays out its
    // formation in that space.
    MoveCurrentUnits(MapToStage(unit->GetCenterPoint()));
  }
}

// A failure is logged and goes no further; orders handed out before it remain in place.
void WARWorld::MoveCurrentUnits(const platform::Point& stagePoint) {
  try {
    moveFormation(stagePoint);
  } catch (const std::exception& error) {
    platform::Log::error(std::string("WARWorld: a move order failed: ") + error.what());
  }
}

// Places the selection in a grid whose first slot is the tapped point and which grows right and
// down.
void WARWorld::moveFormation(const platform::Point& stagePoint) {
  const myPoint target = StageToMap(stagePoint);
  std::vector<int32_t> sounds;
  for (myUnit* unit : CurObj) {
    if (unit->Dead()) continue;
    // Must finish before the new orders are added, since MOVE is itself on the list and would be
    // removed again.
    for (int32_t code : kReplacedByMove) unit->OrderRemove(code);
    addSound(sounds, unit->soundMoveOut);
  }
  // The root is rounded down: 10 units give 3 columns in rows of 3, 3, 3 and 1. An empty selection
  // gives 0 columns, but then the loop below never runs.
  const auto columns = static_cast<std::size_t>(std::sqrt(static_cast<double>(CurObj.size())));
  std::size_t column = 0, row = 0;
  bool moved = false;
  for (myUnit* unit : CurObj) {
    if (unit->Dead()) continue;
    // A unit that is not a war unit gets no move but still uses up its slot, while a dead one is
    // skipped without leaving a gap.
    if (unit->isWarUnit()) {
      const platform::Point place{stagePoint.x + kFormationSpacing * static_cast<double>(column),
                                  stagePoint.y + kFormationSpacing * static_cast<double>(row)};
      // Each slot is converted separately, so the spacing on the map shrinks as the zoom grows:
      // with scaleG 1 and scale 2, 32 stage pixels are 16 map units.
      unit->AddOrderUser(unit, Order::MOVE, StageToMap(place));
      moved = true;
    }
    if (++column >= columns) {
      column = 0;
      ++row;
    }
  }
  if (moved) {
    playSounds(sounds);
    AddObject(MemoryManager::CreateUnit(this, MemoryManager::cCommandSignalGreen,
                                        saturatingInt(target.x), saturatingInt(target.y)));
  } else if (CurObj.size() == 1 && CurObj.front()->isBuilding()) {
    CurObj.front()->AddOrderUser(CurObj.front(), Order::MOVE, target);
  }
}

void WARWorld::MouseDoubleClick(myUnit* unit) {
  if (!unit) return;
  // Units on LAYER3 are looked up through LAYER2.
  const int32_t layer = unit->GetLayer() == LAYER3 ? LAYER2 : unit->GetLayer();
  const std::vector<myUnit*> near = GetUnitsArountType(
      layer, nullptr, unit->GetCenterPoint(), kDoubleTapRadius * scaleX(), unit->toString());
  SelectUnits(false, true);
  // The search filters by layer, distance and type name but not by side, so other sides' units are
  // sorted out here.
  for (myUnit* candidate : near)
    if (candidate->IdCommand == IdCommand) CurObj.push_back(candidate);
  SelectUnits(true, false);
}

// --- Keys ---

void WARWorld::CheckKeypress(int32_t keyCode, bool ctrlKey) {
  // Typing into a text field is not commanding.
  if (platform::TextInput::hasFocus() && isLetterOrDigit(keyCode)) return;
  // Only a repeat of the same key counts as recent: W, D, W scrolls one step each time.
  int32_t sinceLastScroll = kNoRecentScroll;
  if (keyCode == CheckKeypressOldCode)
    sinceLastScroll = saturatingInt(
        static_cast<double>(static_cast<int64_t>(EventTime) - CheckKeypressEventTimer));
  CheckKeypressOldCode = keyCode;
  if (keyCode == KeyCodes::NUMPAD_SUBTRACT) Zoom(-1);
  if (keyCode == KeyCodes::NUMPAD_ADD) Zoom(1);
  if (keyCode >= KeyCodes::NUMBER_0 && keyCode <= KeyCodes::NUMBER_0 + 9)
    GroupKey(keyCode - KeyCodes::NUMBER_0, ctrlKey);
  if (keyCode == KeyCodes::ESCAPE) {
    DeselectAllObject();
    events().SelectionDropped();
  }
  // With Ctrl held, letters are commands and never scroll, so Ctrl+A and Ctrl+D do not move the
  // view.
  if (ctrlKey)
    controlKey(keyCode);
  else if (keyCode == letter('Q'))
    ShowBox();
  else
    scrollByKey(keyCode, sinceLastScroll);
}

void WARWorld::scrollByKey(int32_t keyCode, int32_t sinceLastScroll) {
  double dx = 0, dy = 0;
  switch (keyCode) {
    case letter('W'):
    case KeyCodes::UP:
      dy = -1;
      break;
    case letter('S'):
    case KeyCodes::DOWN:
      dy = 1;
      break;
    case KeyCodes::A:
    case KeyCodes::LEFT:
      dx = -1;
      break;
    case letter('D'):
    case KeyCodes::RIGHT:
      dx = 1;
      break;
    default:
      return;
  }
  // Quick repeats go further. With a DiffMult of 8, a gap of 4 ticks gives 6 steps and a gap of 9
  // gives 4; from 10 ticks on it is 1. DiffMult must stay above 4, or a gap of 8 or 9 would stop
  // or reverse the scroll.
  const int32_t steps = sinceLastScroll < kFastScrollTicks ? DiffMult - sinceLastScroll / 2 : 1;
  const double distance = ScrollStep * steps;
  scrollToPosition(horizontalScrollPosition() + dx * distance,
                   verticalScrollPosition() + dy * distance);
  // Set only after a scroll, so gaps are measured between scrolls and not between arbitrary key
  // presses.
  CheckKeypressEventTimer = EventTime;
}

void WARWorld::controlKey(int32_t keyCode) {
  if (keyCode == KeyCodes::A) {
    SelectUnits(false, true);
    for (myUnit* unit : unitList)
      if (unit->isWarUnit() && unit->IdCommand == 1 && unit->OnScreen()) CurObj.push_back(unit);
    SelectUnits(true, false);
    return;
  }
  int32_t code = Order::NOTHING;
  if (keyCode == letter('D')) code = Order::DEPLOY;
  if (keyCode == letter('F')) code = Order::REDEPLOY;
  if (keyCode == letter('R')) code = Order::REPAIR;
  if (code == Order::NOTHING) return;
  const std::vector<myUnit*> selected = CurObj;
  for (myUnit* unit : selected) {
    if (unit->IdCommand != 1 || !unit->isWarUnit()) continue;
    // Only vehicles take the repair order; the rest of the selection is passed over.
    if (code == Order::REPAIR && !unit->isVehicle()) continue;
    unit->AddOrder(nullptr, code);
  }
}

// Marks the cells in view: one lamp where the land grid has a wall, another where the water grid
// has none. A cell can get both, hence the offset.
void WARWorld::ShowBox() {
  if (!ground_) return;
  for (int32_t y = myUnit::m_Top; y < myUnit::m_Bottom; y += kCellSize) {
    for (int32_t x = myUnit::m_Left; x < myUnit::m_Rigt; x += kCellSize) {
      const Cell* land = ground_->getTyle(x / kCellSize, y / kCellSize);
      // A position without a land cell is skipped altogether, water check included.
      if (!land) continue;
      if (land->isWall)
        AddObject(MemoryManager::CreateUnit(this, MemoryManager::cRedLamp, x, y, -1));
      const Cell* water = ground_->getTyle(x / kCellSize, y / kCellSize, true);
      if (water && !water->isWall)
        AddObject(MemoryManager::CreateUnit(this, MemoryManager::cRedLamp, x + kWaterLampOffset,
                                            y + kWaterLampOffset, kWaterLampSide));
    }
  }
}

// --- Gestures on the map ground ---

void WARWorld::OnGroundTouch(platform::TouchEvent& event) {
  try {
    const auto& touches = event.touches();
    if (touches.size() >= 2)
      groundTwoTouches(event);
    else if (touches.size() == 1 && (event.shiftKey() || myOptions::ClassicalControl))
      groundRectangleTouch(event);
    else if (touches.size() == 1)
      groundPlainTouch(event);
  } catch (const std::exception& error) {
    platform::Log::error(std::string("WARWorld: a ground touch failed: ") + error.what());
  }
}

void WARWorld::groundRectangleTouch(const platform::TouchEvent& event) {
  const platform::Touch& touch = event.touches().front();
  const platform::Point stagePoint{touch.globalX(), touch.globalY()};
  const myPoint point = StageToMap(stagePoint);
  switch (touch.phase()) {
    case platform::TouchPhase::Began:
      // Scrolling is off during the drag, so that the map does not slide under the rectangle. In
      // classical control it stays off afterwards, until two fingers turn it on.
      setScroll(events(), false);
      // Kept in map coordinates as the fixed corner that every later move stretches from.
      gestureStart_ = point;
      MultiRectAdd(point, point);
      break;
    case platform::TouchPhase::Moved:
      MultiRectChangeSize(gestureStart_, point);
      break;
    case platform::TouchPhase::Ended:
      if (myOptions::ClassicalControl) {
        if (twoFingerGesture_)
          twoFingerGesture_ = false;
        else if (withinTap(point.x - gestureStart_.x, point.y - gestureStart_.y))
          onRightClick(stagePoint);
      } else {
        setScroll(events(), true);
      }
      MultiRectEnd();
      break;
    default:
      break;
  }
}

// Leaves drags alone and only looks for taps. Both ends are compared in stage pixels, so map
// scrolling in between does not distort the distance.
void WARWorld::groundPlainTouch(const platform::TouchEvent& event) {
  const platform::Touch& touch = event.touches().front();
  const platform::Point stagePoint{touch.globalX(), touch.globalY()};
  if (touch.phase() == platform::TouchPhase::Began) {
    tapStart_ = stagePoint;
  } else if (touch.phase() == platform::TouchPhase::Ended) {
    // An end that belongs to a two-finger gesture uses up the flag instead of ordering a move.
    if (twoFingerGesture_)
      twoFingerGesture_ = false;
    else if (withinTap(stagePoint.x - tapStart_.x, stagePoint.y - tapStart_.y))
      onRightClick(stagePoint);
  }
}

void WARWorld::groundTwoTouches(const platform::TouchEvent& event) {
  const bool ended = anyPhase(event, platform::TouchPhase::Ended);
  // In classical control two fingers scroll the map, and lifting either one turns scrolling off
  // again.
  if (myOptions::ClassicalControl) {
    setScroll(events(), !ended);
    return;
  }
  const auto& touches = event.touches();
  const myPoint a = StageToMap({touches[0].globalX(), touches[0].globalY()});
  const myPoint b = StageToMap({touches[1].globalX(), touches[1].globalY()});
  // The two fingers are opposite corners of the rectangle.
  MultiRectChangeSize(a, b);
  if (ended) {
    twoFingerGesture_ = false;
    MultiRectEnd();
  }
  // Handled after the end, so an event holding both closes the old rectangle before opening the
  // new one and leaves the flag set.
  if (anyPhase(event, platform::TouchPhase::Began)) {
    twoFingerGesture_ = true;
    MultiRectAdd(a, b);
  }
}
