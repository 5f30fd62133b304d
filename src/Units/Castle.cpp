/*
 * Runs the castle's in-place upgrade on top of Factory. A panel message with the building bit
 * starts, cancels or completes an upgrade, while others pass through to Factory. Completion raises
 * levelUpgrade, from which grantLevel derives the technology bits and showLevel the overlay image;
 * saving writes the same number and restoring rebuilds both from it. Finishing, removing or
 * capturing a castle also resets the miners' choice of castle.
 */
#include "Units/Castle.h"

#include <charconv>
#include <string_view>

#include <pugixml.hpp>

#include "Engine/Ledger.h"
#include "Engine/mySeparateImage.h"
#include "Units/MemoryManager.h"
#include "Units/Nature/Dust.h"
#include "Units/Nature/Miner.h"
#include "Units/UnitMask.h"
#include "platform/Log.h"

Castle::Castle(const BuildingData& data, int32_t x, int32_t y, int32_t side, std::string guid)
    : Factory(data, x, y, side, std::move(guid)) {}

bool Castle::isUpgrade(int32_t message) {
  return (message & UnitMask::BUILDING) != 0;
}

bool Castle::StartPanelMessage(int32_t id, int32_t message, int32_t cmd) {
  if (isUpgrade(message)) {
    m_upgradeProgress = true;
    // Steps the building image back for the work; cancelling or completing steps it forward again,
    // so the calls must stay paired.
    if (buildImage) buildImage->Prev();
    // A cloud that is still referenced is kept instead of adding a second.
    if (!dust.get()) {
      auto cloud = MemoryManager::CreateUnit(world(), MemoryManager::cDust, 0, 0, -1);
      if (auto* made = dynamic_cast<Dust*>(cloud.get())) {
        made->numIndex = kDustLoops;
        AddObjectToScene(cloud, 0, 0);
        dust = made;
      }
    }
  }
  return Factory::StartPanelMessage(id, message, cmd);
}

bool Castle::CancelPanelMessage(int32_t id, int32_t message, int32_t cmd) {
  if (isUpgrade(message)) {
    m_upgradeProgress = false;
    // Unlike completion, cancelling ends the cloud at once.
    if (myUnit* cloud = dust.get()) cloud->setDead(true);
    dust = nullptr;
    if (buildImage) buildImage->Next();
  }
  return Factory::CancelPanelMessage(id, message, cmd);
}

// The dust cloud of a completed upgrade plays out by itself.
bool Castle::PanelMessage(int32_t id, int32_t message, int32_t cmd) {
  if (!isUpgrade(message)) return Factory::PanelMessage(id, message, cmd);
  // The level must rise first, since grantLevel and showLevel both read it.
  ++levelUpgrade;
  m_upgradeProgress = false;
  dust = nullptr;
  grantLevel();
  showLevel();
  if (buildImage) buildImage->Next();
  return false;
}

void Castle::grantLevel() {
  Ledger* book = ledger();
  if (!book) return;
  // Covers every level reached, so a castle restored at level 2 gets both bits from one call.
  if (levelUpgrade >= 1) book->Increase(TechCastle2, Ledger::PTech, IdCommand);
  if (levelUpgrade >= 2) book->Increase(TechCastle3, Ledger::PTech, IdCommand);
}

void Castle::showLevel() {
  if (upgradeImage) upgradeImage->removeFromParent(true);
  upgradeImage.reset();
  // Capped at 2 to stay within the overlays: level 1 uses upgrades[0], level 2 upgrades[1].
  const std::size_t level = static_cast<std::size_t>(std::min(levelUpgrade, 2));
  if (level == 0 || !data().upgrades[level - 1]) return;
  upgradeImage = data().upgrades[level - 1](false);
  addChild(upgradeImage);
}

std::string Castle::SaveAdditionalData() {
  // The spaces keep the attribute apart from its neighbours; RestoreAdditionalData reads it by
  // this name.
  return Factory::SaveAdditionalData() + " levelUpgrade='" + std::to_string(levelUpgrade) + "' ";
}

void Castle::RestoreAdditionalData(const pugi::xml_node& element) {
  Factory::RestoreAdditionalData(element);
  const pugi::xml_attribute saved = element.attribute("levelUpgrade");
  if (!saved) return;
  const std::string_view text = saved.value();
  int32_t level = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), level);
  // The whole text must be a number in range: "2x", "-1" and empty text are refused, and the level
  // stays as it was.
  if (error != std::errc() || end != text.data() + text.size() || level < 0 ||
      level > static_cast<int32_t>(data().upgrades.size())) {
    platform::Log::warning(std::string("saved castle: levelUpgrade is not a level: \"") +
                           saved.value() + "\"");
    return;
  }
  levelUpgrade = level;
  showLevel();
  // A finished castle of an exact save stands finished: its level's bits come at once.
  if (ExactSave(element)) {
    if (m_ready()) grantLevel();
    return;
  }
  // A castle read back as a construction site earns its bits when it is finished.
  if (!OrderExist(Order::RESTORE) && !OrderExist(Order::BUILD)) return;
  // Given separately because grantLevel starts at TechCastle2.
  if (Ledger* book = ledger()) book->Increase(TechCastle, Ledger::PTech, IdCommand);
  grantLevel();
  TechLevel = TechCastle;
  preventTechLevel = true;
}

void Castle::Dispose() {
  if (upgradeImage) upgradeImage->removeFromParent();
  upgradeImage.reset();
  Factory::Dispose();
}

void Castle::OnBuild() {
  // Read before the base call, which may change it, so the miners are reset only when the castle
  // was not ready before.
  const bool wasReady = m_ready();
  Factory::OnBuild();
  if (!wasReady) Miner::ClearCastl(IdCommand);
}

void Castle::RemoveFromScene() {
  Factory::RemoveFromScene();
  Miner::ClearCastl(IdCommand);
}

// A captured castle is no longer its old side's home.
void Castle::ChangeCmd(int32_t side, myUnit* unit) {
  // Saved before the base call replaces the owner; both the old and the new side must choose
  // again.
  const int32_t old = IdCommand;
  Factory::ChangeCmd(side, unit);
  Miner::ClearCastl(old);
  Miner::ClearCastl(side);
}
