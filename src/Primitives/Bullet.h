#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Engine/myPoint.h"
#include "Engine/myUnit.h"

// The base of every shot that flies: it takes its impact point from `FIRE`, works the whole
// flight out at once (`CalculatePath`), steps along it on the ticks that are multiples of
// `SpeedFPS` and then blasts the objects around the impact point. Projectiles are side -1, never
// sent, never saved, never found by area queries and never frozen: every client flies the shots
// it runs itself.
class Bullet : public myUnit {
 public:
  // `speed` and `code` come from the kind; the code is not used here.
  Bullet(int32_t x, int32_t y, int32_t dx, int32_t dy, int32_t ddx, int32_t ddy, int32_t side,
         int32_t targetX, int32_t targetY, int32_t speed, int32_t code);

  // What a shooter does to fire: the projectile of `code` made at `from` with side -1, `FIRE` at
  // `target`, then into the world's top layer with the shooter as owner. Null when no kind
  // answers the code.
  static Bullet* Launch(int32_t code, myUnit& shooter, const myPoint& from, const myPoint& target);

  int32_t GetLayer() const override;
  std::optional<std::string> GetXMLState() override { return std::nullopt; }
  void OnCreate() override;
  void InsertIntoScene() override;
  bool Do(Order& order) override;

  // Fills `path` from the current position to the target point and sets `SpeedFPS`; may skip
  // the first points by raising `bulletIndex`.
  virtual void CalculatePath() {}
  // Runs after each step of the flight.
  virtual void ShowBullet() {}

  int32_t targetX = 0;
  int32_t targetY = 0;
  std::vector<myPoint> path;
  int32_t bulletIndex = 0;
  int32_t SpeedFPS = 1;
  // The blast stops after the kill that makes the count exceed this, so it destroys at most one
  // more than this.
  int32_t DeadCountMax = 1;
  // Layer mask of the blast's area query.
  int32_t damageDestination = 3;

 protected:
  // The blast around (`targetX`, `targetY`): damage falls with the distance up to the weapon's
  // `maxDistance` for the own type code. Every listed object is hit once; side -1 and the
  // shooter's side are spared. Only fresh kills count towards the cap: an object that was already
  // dying is damaged but not counted.
  void Explode();

 private:
  bool fire(const Order& order);
  bool move();
  bool spared(const myUnit& candidate) const;

  // The shooter's side at launch: the shooter's death, or its reuse by the pool, does not make
  // its own units fair game.
  std::optional<int32_t> ownerSide_;
};
