#pragma once

#include <cstdint>
#include <string>

#include "Primitives/Soldier.h"
#include "Units/FootSoldierData.h"

// The one implementation of the eight foot fighting units of both factions: the row of the
// kind's data sets its constants, sprites, sounds, layer and ring offset, and picks what its
// attack step does. The named classes are one-line leaves over this.
class FootSoldier : public Soldier {
 public:
  FootSoldier(const FootSoldierData& data, int32_t x, int32_t y, int32_t side,
              std::string guid = {});

  const FootSoldierData& data() const { return data_; }

  bool CanAttack() override { return true; }
  int32_t toString() const override { return data_.code; }
  int32_t GetLayer() const override { return data_.layer; }
  void OnCreate() override;
  void Fire(myUnit& target, int32_t indexFire) override;

 private:
  static constexpr int32_t kBlowStep = 1;

  void strike(myUnit& target);
  void launch(myUnit& target);
  void cast(myUnit& target);
  void weaponSound();

  const FootSoldierData& data_;
};
