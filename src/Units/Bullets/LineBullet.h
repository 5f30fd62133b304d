#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "Primitives/Bullet.h"
#include "Units/Bullets/BulletKind.h"

namespace platform {
class Image;
}

// The projectiles that fly a computed path, arc or straight, with one picture: the kind's record
// says which path, how fast, where it starts and whether it vanishes or blasts on arrival.
class LineBullet : public Bullet {
 public:
  LineBullet(int32_t x, int32_t y, const BulletKind& kind);

  int32_t toString() const override { return kind_.code; }
  void CalculatePath() override;
  void AddOrder(UnitHandle target, int32_t code, std::optional<myPoint> point = std::nullopt,
                bool net = false) override;

  const BulletKind& kind() const { return kind_; }
  // The picture, or null for a kind without one.
  const std::shared_ptr<platform::Image>& image() const { return image_; }

 private:
  void addPicture();
  void arcPath(double dy, double angle, double length);
  void straightPath(double angle, double length);

  const BulletKind& kind_;
  std::shared_ptr<platform::Image> image_;
};
