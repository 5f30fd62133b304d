#pragma once

// Every frame count the game's code relies on, in one place. The sprites find "frames per
// heading" by dividing a sequence's length by its heading count, so these numbers are behaviour:
struct FrameCounts {
  // Soldiers and workers face 8 headings; the stand sequence has one frame per heading.
  static constexpr int kFootHeadings = 8;
  // Walk cycle per heading. A unit leaving a factory shows run frames 1 to 16 of one heading, so
  // the cycle needs at least 17 frames to keep its direction.
  static constexpr int kRunPerHeading = 17;
  // Soldier attack per heading. The blow lands on frame 1 and once per cycle, so a soldier hits
  // every AttackSpeed x 5 ticks: 50 ticks (1.7 s) for the melee soldiers, 15 for the archers and
  // the caster, 25 for the hero. Five frames give a swing with wind-up and follow-through.
  static constexpr int kFirePerHeading = 5;
  // Worker strokes per heading: the stroke lands on frame 5, so at least 6 frames.
  static constexpr int kWorkPerHeading = 6;
  static constexpr int kDeathPerHeading = 6;
  // Ballista, catapult, ships and tankers turn one frame at a time, so the count is even.
  static constexpr int kVehicleHeadings = 16;
  static constexpr int kBallistaFirePerHeading = 3;
  static constexpr int kCatapultFirePerHeading = 4;
  static constexpr int kWakePerHeading = 3;
  static constexpr int kAirshipHeadings = 16;
  // Turrets turn one frame at a time; their fire sequence holds 3 frames per pair of turret frames.
  static constexpr int kTurretHeadings = 16;
  static constexpr int kTurretFirePerPair = 3;
  // The same for all eight trees; frame 0 is the full tree. The oil patch likewise.
  static constexpr int kTreeStages = 8;
  static constexpr int kOilStages = 8;
  // Construction stages; frame 0 is the finished building, the last one the bare site.
  static constexpr int kConstructionStages = 10;
  static constexpr int kWorkLoop = 8;
  static constexpr int kUpgradeLoop = 4;
  static constexpr int kSinking = 8;
  // The spinner drops its first and last four frames and cycles through the rest.
  static constexpr int kProgress = 18;
  static constexpr int kExplosion = 10;
  static constexpr int kBuildingExplosion = 14;
  static constexpr int kDust = 8;
  static constexpr int kLamp = 8;
  static constexpr int kCommandMarker = 6;
  // One frame per rank from 0 to 7.
  static constexpr int kRanks = 8;
  static constexpr int kStatus = 4;
  static constexpr int kGunTowerFire = 6;
};
