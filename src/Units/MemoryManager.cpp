/*
 * Hands out map objects by type code, from a pool of retired ones or else through a maker in the
 * factory table. Kinds must be registered before their code is asked for, or CreateUnit finds no
 * maker. Retired objects enter the pool through AddToCache and leave it by reuse, by trimming or
 * when a new game starts.
 */
#include "Units/MemoryManager.h"

#include <algorithm>
#include <unordered_map>

#include "Engine/Ledger.h"
#include "Engine/WARWorld.h"
#include "Engine/myGameType.h"
#include "Engine/myUnit.h"
#include "Primitives/WARUnit.h"

namespace {

// The factory table: one row per type code, each making its kind with the arguments that kind
// takes. The kinds add their rows as they come.
std::unordered_map<int32_t, MemoryManager::WorldMaker>& kinds() {
  // Built on the first call, so a kind may register itself during static initialisation of another
  // source file.
  static std::unordered_map<int32_t, MemoryManager::WorldMaker> table;
  return table;
}

// The object must already be owned by a shared_ptr, otherwise shared_from_this throws.
std::shared_ptr<myUnit> sharedUnit(myUnit* unit) {
  return std::static_pointer_cast<myUnit>(unit->shared_from_this());
}

}  // namespace

void MemoryManager::RegisterKind(int32_t code, Maker maker) {
  // Caught before the wrapping below: a lambda around an empty maker would itself count as
  // non-empty, and the row would stay.
  if (!maker) {
    kinds().erase(code);
    return;
  }
  RegisterWorldKind(code, [maker = std::move(maker)](WARWorld*, int32_t x, int32_t y, int32_t side,
                                                     const std::optional<std::string>& id) {
    return maker(x, y, side, id);
  });
}

void MemoryManager::RegisterWorldKind(int32_t code, WorldMaker maker) {
  if (maker)
    kinds()[code] = std::move(maker);
  else
    kinds().erase(code);
}

const MemoryManager::WorldMaker* MemoryManager::FindMaker(int32_t code) {
  auto found = kinds().find(code);
  return found == kinds().end() ? nullptr : &found->second;
}

std::shared_ptr<myUnit> MemoryManager::CreateUnit(int32_t code, int32_t x, int32_t y, int32_t side,
                                                  const std::optional<std::string>& id) {
  return CreateUnit(WARWorld::getInstance(), code, x, y, side, id);
}

std::shared_ptr<myUnit> MemoryManager::CreateUnit(WARWorld* world, int32_t code, int32_t x,
                                                  int32_t y, int32_t side,
                                                  const std::optional<std::string>& id) {
  // The local player owns nothing in the menu's demo game.
  if (WARWorld::GameType() == myGameType::GAME_MENUAI && side == 1) side = 2;
  // Looked up after the side change, so in the demo game a request for side 1 searches the pool
  // under side 2.
  std::shared_ptr<myUnit> unit = GetFromCashe(code, x, y, side);
  // Trimmed after the lookup, so that the object wanted now is not disposed of just before its
  // reuse.
  TrimCache();
  if (!unit) {
    if (const WorldMaker* maker = FindMaker(code)) unit = (*maker)(world, x, y, side, id);
  }
  if (!unit) return nullptr;
  if (world) {
    world->Adopt(unit);
    world->InformEnemysAboutAdding(unit.get());
  }
  // A reused unit counts again: its death took its points off.
  if (const auto* warUnit = dynamic_cast<const WARUnit*>(unit.get()); warUnit && world)
    world->ledger().Increase(warUnit->armyPoints, Ledger::PUnits, unit->IdCommand);
  return unit;
}

std::shared_ptr<myUnit> MemoryManager::GetFromCashe(int32_t code, int32_t x, int32_t y,
                                                    int32_t side) {
  auto found = std::find_if(cache.begin(), cache.end(), [&](const auto& unit) {
    return unit->IdCommand == side && unit->toString() == code;
  });
  if (found == cache.end()) return nullptr;
  // This copy keeps the object alive when its pool entry is erased.
  std::shared_ptr<myUnit> unit = *found;
  cache.erase(found);
  unit->setPosition(x, y);
  unit->setVisible(true);
  unit->setDead(false);
  unit->Reset();
  return unit;
}

void MemoryManager::TrimCache() {
  // A pool of 60 is left alone; at 61 the ten oldest are disposed of and 51 remain.
  if (cache.size() <= kCacheLimit) return;
  for (std::size_t i = 0; i < kCacheTrim; ++i) cache[i]->Dispose();
  cache.erase(cache.begin(), cache.begin() + kCacheTrim);
}

void MemoryManager::AddToCache(myUnit* object) {
  // A second entry for one object would let the pool hand it out twice.
  bool held = std::any_of(cache.begin(), cache.end(),
                          [&](const auto& unit) { return unit.get() == object; });
  if (!held) cache.push_back(sharedUnit(object));
}

void MemoryManager::DeleteAndAdd2CacheSystem(myUnit* object) {
  if (!object || !object->ObjectCache) return;
  object->Cache();
  object->RemoveFromScene();
  AddToCache(object);
}

void MemoryManager::NewGame() {
  killCounter = 0;
  // Taken out first: disposing may reach the factory again.
  std::vector<std::shared_ptr<myUnit>> pooled = std::move(cache);
  // A moved-from vector has no guaranteed content, so it is emptied explicitly.
  cache.clear();
  for (auto it = pooled.rbegin(); it != pooled.rend(); ++it) (*it)->Dispose();
}

void MemoryManager::ResetStatics() {
  // Runs while the factory table is still filled, since disposing may reach the factory.
  NewGame();
  kinds().clear();
  deadEnemyCount = 0;
}

bool MemoryManager::IsIndexInCash(int32_t index) {
  return GetUnitFromCash(index) != nullptr;
}

// The pool keeps ownership; the pointer is only good while the object stays pooled or someone else
// holds it.
myUnit* MemoryManager::GetUnitFromCash(int32_t index) {
  auto found = std::find_if(cache.begin(), cache.end(),
                            [&](const auto& unit) { return unit->ItemIndex() == index; });
  return found == cache.end() ? nullptr : found->get();
}
