/*
 * Turns a kind's record into a picture and a list of flight points. CalculatePath reads the target
 * and the current position, so both must be set before it runs; it refills the path, picks the
 * starting point and sets the pace. An arriving shot gets an EXPLOSION order, which either kills
 * it at once or goes on to Bullet, as the kind says.
 */
#include "Units/Bullets/LineBullet.h"

#include <cmath>
#include <numbers>

#include "img/atlas/code/myAtlases.h"
#include "platform/Image.h"

namespace {

constexpr double kPi = std::numbers::pi;
// Shots longer than this many points start at the fifth one, so they leave the shooter's body.
constexpr std::size_t kShortPath = 6;
constexpr int32_t kFifthPoint = 4;
constexpr int32_t kNeutralSide = -1;

}  // namespace

LineBullet::LineBullet(int32_t x, int32_t y, const BulletKind& kind)
    : Bullet(x, y, kind.dx, kind.dy, kind.ddx, kind.ddy, kNeutralSide, 0, 0, 0, kind.code),
      kind_(kind) {
  ObjectCache = true;
  damageDestination = kind.damageDestination;
  if (kind.picture) addPicture();
}

void LineBullet::addPicture() {
  image_ = std::make_shared<platform::Image>(myAtlases::getTexture(kind_.picture));
  switch (kind_.anchor) {
    case BulletKind::Anchor::TopLeft:
      break;
    case BulletKind::Anchor::LeftMiddle:
      image_->setPivotY(image_->texture().height() / 2);
      break;
    case BulletKind::Anchor::Centre:
      // Moving the pivot alone would shift the picture up and left by half its size; the equal
      // position offset makes up for that, and the picture turns about its middle.
      image_->setPivotX(image_->texture().width() / 2);
      image_->setPivotY(image_->texture().height() / 2);
      image_->setPosition(image_->texture().width() / 2, image_->texture().height() / 2);
      break;
  }
  image_->setScaleX(kind_.scaleX);
  image_->setScaleY(kind_.scaleY);
  addChild(image_);
}

void LineBullet::CalculatePath() {
  path.clear();
  const double dx = targetX - x();
  const double dy = targetY - y();
  const double angle = std::atan2(dy, dx);
  const double length = std::sqrt(dx * dx + dy * dy);
  if (kind_.turned && image_) image_->setRotation(angle);
  if (kind_.shape == BulletKind::Shape::Arc) {
    arcPath(dy, angle, length);
  } else {
    straightPath(angle, length);
  }
  const bool skip = kind_.start == BulletKind::Start::Fifth || path.size() > kShortPath;
  bulletIndex = skip ? kFifthPoint : 0;
  SpeedFPS = kind_.ticksPerStep;
}

// Points `step` apart along the line, lifted by half a sine wave that peaks in the middle at a
// tenth of the level part of the shot.
void LineBullet::arcPath(double dy, double angle, double length) {
  const double n = length / kind_.step;
  // With 300 across and 400 down the length is 500 and the peak is 10; a vertical shot gets 0 and
  // flies straight.
  const double hMax = (length - std::abs(dy)) / 10;
  const double mul = targetX < x() ? -1 : 1;
  // The sign makes the arc bulge towards smaller y both ways: a level shot to the right gives -90
  // degrees, one to the left 270.
  const double bulge = angle - mul * kPi / 2;
  for (int i = 0; i < n; ++i) {
    const double r = i * kind_.step;
    const double h = std::sin(kPi * i / n) * hMax;
    path.emplace_back(x() + std::cos(angle) * r + std::cos(bulge) * h,
                      y() + std::sin(angle) * r + std::sin(bulge) * h);
  }
}

void LineBullet::straightPath(double angle, double length) {
  const double n = length / kind_.step;
  // The target itself is not a point of the path: a length of 100 with a step of 30 gives points
  // at 0, 30, 60 and 90. A zero length gives an empty path.
  for (int i = 0; i < n; ++i) {
    const double r = i * kind_.step;
    path.emplace_back(x() + std::cos(angle) * r, y() + std::sin(angle) * r);
  }
}

void LineBullet::AddOrder(UnitHandle target, int32_t code, std::optional<myPoint> point, bool net) {
  // A vanishing kind drops the order here, so Bullet never sees the explosion.
  if (code == Order::EXPLOSION && kind_.arrival == BulletKind::Arrival::Vanish) {
    setDead(true);
    return;
  }
  Bullet::AddOrder(target, code, point, net);
}
