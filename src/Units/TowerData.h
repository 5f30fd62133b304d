#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "Units/KindFacts.h"

class mySeparateImage;
class myUnit;

// One row of the tower table: everything in which one tower kind differs from another. The twins
// of the two factions sit side by side in TowerKinds.cpp.
struct TowerData {
  // What one shot of the kind is. The turret kinds turn to the target before they fire; a bolt
  // and a shell only draw the flight and hit at once, a stone core and a fireball hit by their
  // blast where they land.
  enum class Shot { None, TurretBolt, TurretCore, Shell, FireBall };
  // A frame sequence of the kind; `reverse` turns the frames round.
  using MakeSprite = std::shared_ptr<mySeparateImage> (*)(bool reverse);
  using Make = std::shared_ptr<myUnit> (*)(int32_t x, int32_t y, int32_t side,
                                           const std::optional<std::string>& id);

  const char* name = "";
  int32_t code = 0;
  KindFacts facts{};
  Make make = nullptr;
  // The body box: offset from the position, then size, in pixels.
  int32_t dx = 0;
  int32_t dy = 0;
  int32_t width = 0;
  int32_t height = 0;
  // Ticks between turn steps, and the frame rate of the work or turret sequence.
  int32_t speed = 3;
  int32_t attackSpeed = 90;
  int32_t attackDistance = 150;
  Shot shot = Shot::None;
  // The type code of the projectile; -1 for a tower that does not shoot.
  int32_t projectile = -1;
  // Built reversed, so that it ends on the finished look.
  MakeSprite construction = nullptr;
  // The looping work animation, or the turret of a turret kind.
  MakeSprite work = nullptr;
  MakeSprite fire = nullptr;
  // The rate of a fire sequence that plays by itself; 0 when the shots pick its frames.
  double fireFps = 0;
  // The side-colour overlay lies above the work animation instead of below it.
  bool overlayOverWork = false;
  const char* damage = "";
  // The side-colour overlays by colour id 1 to 4.
  std::array<const char*, 4> colours{};

  bool turret() const { return shot == Shot::TurretBolt || shot == Shot::TurretCore; }
  // The hit lands with the shot, not with the projectile.
  bool directHit() const { return shot == Shot::TurretBolt || shot == Shot::Shell; }
};
