#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "Engine/Resources.h"
#include "Units/BuildingKind.h"

class mySeparateImage;

// The main building of each faction: it trains workers by the factory exit, raises the army
// limit, and can be upgraded twice in place, each completed upgrade granting its side a further
// technology bit. The upgrade is local: nothing of it goes to the server.
class Castle : public Factory {
 public:
  // The technology bits of the two upgrades.
  static constexpr int32_t TechCastle = Resources::TECH_CASTLE;
  static constexpr int32_t TechCastle2 = Resources::TECH_CASTLE2;
  static constexpr int32_t TechCastle3 = Resources::TECH_CASTLE3;

  Castle(const BuildingData& data, int32_t x, int32_t y, int32_t side, std::string guid = {});

  // A message with the building bit concerns the upgrade; any other is a unit production.
  bool StartPanelMessage(int32_t id, int32_t message, int32_t cmd = 0) override;
  bool CancelPanelMessage(int32_t id, int32_t message, int32_t cmd = 0) override;
  bool PanelMessage(int32_t id, int32_t message, int32_t cmd = 0) override;
  std::string SaveAdditionalData() override;
  // The saved level grants its bits at once; finishing the replayed construction adds none.
  void RestoreAdditionalData(const pugi::xml_node& element) override;
  void Dispose() override;
  // The gold mines choose their side's castle again whenever one is finished, removed or taken.
  void OnBuild() override;
  void RemoveFromScene() override;
  void ChangeCmd(int32_t side, myUnit* unit) override;

  // Upgrades this castle has completed, 0 to 2.
  int32_t levelUpgrade = 0;
  std::shared_ptr<mySeparateImage> upgradeImage;

 private:
  // The upgrade dust plays this many loops beyond its first two.
  static constexpr int32_t kDustLoops = 14;

  static bool isUpgrade(int32_t message);
  void showLevel();
  void grantLevel();
};
