/*
 * Runs a warship's broadside bursts, its wake and the saving of both. TryFire turns the hull,
 * counts ticks and decides when a shot is due; Fire then places a stone core beside the ship and
 * sends it to the target. The two share indexFireCount, which TryFire must advance before Fire
 * turns it into a position along the hull. The wake moves on only from MoveUnit and is hidden when
 * a move order ends.
 */
#include "Units/Warship.h"

#include <cmath>
#include <numbers>

#include <pugixml.hpp>

#include "Engine/Numbers.h"
#include "Engine/SaveFields.h"
#include "Engine/WARWorld.h"
#include "Engine/mySeparateImage.h"
#include "Units/MemoryManager.h"
#include "Units/UnitSettings.h"
#include "framework/Sound/SoundIds.h"

namespace {

constexpr int32_t kProjectileSide = -1;
// The heading that shows the ship's side to its target.
constexpr double kBroadside = std::numbers::pi / 2;

}  // namespace

// The ship keeps a reference to its row, so the row must outlive it.
Warship::Warship(const ShipData& data, int32_t x, int32_t y, int32_t side, std::string guid)
    : Ship(x, y, 0, 0, data.width, data.height, side, std::move(guid),
           UnitSettings::GetHealth(side, data.code)),
      data_(data) {
  AttackDistance = data.attackDistance;
  sYes_sir = data.selectSound;
  soundMoveOut = data.moveSound;
  soundAttack = data.attackSound;
  sReady = data.readySound;
  if (data.body) body = data.body();
  if (data.wreck) deadImage = data.wreck();
}

// The wake lies beneath the hull and shows only while the ship sails.
void Warship::OnCreate() {
  Ship::OnCreate();
  if (!data_.wake || wake_) return;
  wake_ = data_.wake();
  wake_->setVisible(false);
  addChildAt(wake_, 0);
}

void Warship::MoveUnit(double dx, double dy, myPoint& centre) {
  Ship::MoveUnit(dx, dy, centre);
  if (wake_ && everyNTicks(EventTime, kWakePeriod)) wakeStep();
}

void Warship::wakeStep() {
  // The counter may rest at 3 between two calls, so it is wrapped before use.
  if (indexAnimation >= kWakeFrames) indexAnimation = 0;
  const int heading = body ? body->currentFrame() : 0;
  // The wake's frames lie in groups of three, one group for each heading: heading 5 at step 2
  // shows frame 5 * 3 + 2 = 17.
  wake_->ShowIndex(heading * kWakeFrames + indexAnimation);
  wake_->setVisible(true);
  ++indexAnimation;
  RotateLoop();
}

bool Warship::MoveDone(int32_t code, const myPoint& end) {
  if (code == Order::MOVE && wake_) wake_->setVisible(false);
  return Ship::MoveDone(code, end);
}

void Warship::TryFire(const myPoint& source, const myPoint& target, myUnit* targetUnit,
                      double angle, double distance) {
  // Ticks spent turning do not count towards the reload.
  if (body && body->Turn(angle + kBroadside, !OnScreen())) return;
  if (++indexFire <= kReload) return;
  if (++indexFireCount < kBurst) {
    // With a gap of 10, the first shot comes at 81 and sets the counter back to 71, so the next
    // one follows ten ticks later. The third shot sets it to 0 instead, which starts the long
    // reload.
    indexFire -= data_.burstGap;
  } else {
    indexFire = 0;
    indexFireCount = 0;
  }
  Fire(source, target, targetUnit, angle, distance);
}

// The burst's shots start from the middle, then the bow, then the stern.
void Warship::Fire(const myPoint& source, const myPoint& target, myUnit* targetUnit, double angle,
                   double distance) {
  // The counter has already moved on: the first shot sees 1 and gets offset 0, the second sees 2
  // and gets -20, and the third sees 0 after the reset and gets +20.
  const double along = -kShotSpacing * (indexFireCount - 1);
  const double hull = angle + kBroadside;
  const myPoint centre = GetCenterPoint();
  const myPoint from(centre.x + along * std::cos(hull), centre.y + along * std::sin(hull));
  auto core =
      MemoryManager::CreateUnit(world(), MemoryManager::cCatapultCore, saturatingInt(from.x),
                                saturatingInt(from.y), kProjectileSide);
  if (WARWorld* world = this->world(); core && world) {
    // The order is given before the core enters the world, so it has its target from the start.
    core->AddOrder(core.get(), Order::FIRE, targetUnit ? targetUnit->GetCenterPoint() : target);
    world->AddObject(core, this);
  }
  PlaySound(SoundIds::S_weapons_GUN_TURRET_FIRE);
  Ship::Fire(source, target, targetUnit, angle, distance);
}

void Warship::Dispose() {
  wake_.reset();
  Ship::Dispose();
}

std::string Warship::SaveAdditionalData() {
  return Ship::SaveAdditionalData() +
         SaveFields::Field("burst",
                           SaveFields::Triple({indexFire, indexFireCount, indexAnimation}));
}

void Warship::RestoreAdditionalData(const pugi::xml_node& element) {
  Ship::RestoreAdditionalData(element);
  if (!ExactSave(element)) return;
  const auto burst = SaveFields::ReadTriple(element, "burst");
  // Without a readable triple the counters keep their present values.
  if (!burst) return;
  indexFire = (*burst)[0];
  indexFireCount = (*burst)[1];
  indexAnimation = (*burst)[2];
}
