#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class WARWorld;
class myUnit;

// The one factory of map objects, by type code, with the pool of the kinds that are reused
// instead of destroyed (`ObjectCache`). Everything is static; the pool is emptied when a game
// ends. The type code of every kind of map object is defined here too: the values travel in
// saves, replays and the server protocol, so they never change.
class MemoryManager {
 public:
  // Builds a new object of one kind at (x, y) for a side, with its identifier text.
  using Maker = std::function<std::shared_ptr<myUnit>(int32_t x, int32_t y, int32_t side,
                                                      const std::optional<std::string>& id)>;
  // A maker for a kind that draws from its world while it is built, before the world adopts it.
  using WorldMaker = std::function<std::shared_ptr<myUnit>(
      WARWorld* world, int32_t x, int32_t y, int32_t side, const std::optional<std::string>& id)>;

  // An object of the code at (x, y), not yet in the world: a pooled one of the same code and
  // side when the pool has one (moved, shown, alive again, reset, keeping its identifier),
  // else a new one; none for a code no kind answers. `world` (none: the object stays outside
  // any) adopts and is told of every object handed out, and a war unit's army points count for
  // its side.
  static std::shared_ptr<myUnit> CreateUnit(WARWorld* world, int32_t code, int32_t x, int32_t y,
                                            int32_t side = -1,
                                            const std::optional<std::string>& id = std::nullopt);
  // The same for the current world, for the interface that shows it.
  static std::shared_ptr<myUnit> CreateUnit(int32_t code, int32_t x, int32_t y, int32_t side = -1,
                                            const std::optional<std::string>& id = std::nullopt);
  // The death bookkeeping of an object its layer has just removed (MemoryManagerRemoval.cpp):
  // army use, score and kill streak, its own leaving step, the pool, the opponents' notice, the
  // side's technology bits, then the mission's lose and win rules of the game type.
  static void DeleteAndAdd2Cache(myUnit* object);
  // At world teardown: a pooled kind goes to the pool without bookkeeping; others are left to
  // the caller.
  static void DeleteAndAdd2CacheSystem(myUnit* object);
  // The kill streak to 0 and the pool emptied, newest first.
  static void NewGame();
  // As at the program's start: a new game, no kinds in the factory table, no dead enemies.
  static void ResetStatics();
  static bool IsIndexInCash(int32_t index);
  static myUnit* GetUnitFromCash(int32_t index);
  static std::size_t CacheSize() { return cache.size(); }

  // The row of the factory table for a code; a later row for a code replaces the earlier, and
  // an empty maker removes the row.
  static void RegisterKind(int32_t code, Maker maker);
  static void RegisterWorldKind(int32_t code, WorldMaker maker);

  // What the player sees of a kind, and what a map file calls it (MemoryManagerNames.cpp).
  // The display name in the current interface language; "unknow" for a code without one.
  static std::string GetUnitName(int32_t code);
  // The texture key of the kind's icon, or none.
  static std::optional<std::string> GetUnitIcon(int32_t code);
  // The code of a map object name (exact, case-sensitive), or -1.
  static int32_t GetUnitTypeCode(std::string_view name);
  // The other faction's counterpart when the code lacks the bits of `faction`, else the code.
  static int32_t MirrorUnit(int32_t code, int32_t faction);

  // Deaths of other sides in a row since the local side last lost a unit.
  static inline int32_t killCounter = 0;
  // Deaths of objects of other sides since the program started; never set back.
  static inline int32_t deadEnemyCount = 0;

  // Human faction.
  static constexpr int32_t cTanker = 0x01080001;
  static constexpr int32_t cSimpleShip = 0x01080002;
  static constexpr int32_t cBuildingFoundation = 0x01100001;
  static constexpr int32_t cFarm = 0x01100007;
  static constexpr int32_t cCastl = 0x01100008;
  static constexpr int32_t cBlacksmith = 0x01100009;
  static constexpr int32_t cBarrack = 0x0110000A;
  static constexpr int32_t cSawmill = 0x0110000B;
  static constexpr int32_t cShipyard = 0x0110000C;
  // Serves both factions.
  static constexpr int32_t cMarket = 0x0110000D;
  static constexpr int32_t cMagic = 0x0110000E;
  // The gold mine and the oil patch belong to no faction but carry the Human building bits.
  static constexpr int32_t cMiner = 0x01100032;
  static constexpr int32_t cOil = 0x01100033;
  static constexpr int32_t cTower = 0x01120014;
  static constexpr int32_t cTower2 = 0x01120015;
  static constexpr int32_t cTower3 = 0x01120016;
  static constexpr int32_t cBallista = 0x01200001;
  static constexpr int32_t cPeasant = 0x01400001;
  static constexpr int32_t cWarrior = 0x01400002;
  static constexpr int32_t cKnight = 0x01400003;
  static constexpr int32_t cArcher = 0x01400004;
  static constexpr int32_t cVarik = 0x0140000E;
  static constexpr int32_t cAirship = 0x01800001;

  // Necromant faction.
  static constexpr int32_t cNTanker = 0x02080003;
  static constexpr int32_t cNShip = 0x02080004;
  static constexpr int32_t cNbarracks = 0x02100001;
  static constexpr int32_t cNblacksmith = 0x02100002;
  static constexpr int32_t cNcastle = 0x02100003;
  static constexpr int32_t cNfarm = 0x02100005;
  static constexpr int32_t cNmagic = 0x02100006;
  static constexpr int32_t cNsawmill = 0x02100007;
  static constexpr int32_t cNtower = 0x02100008;
  static constexpr int32_t cNtower2 = 0x02100009;
  static constexpr int32_t cNtower3 = 0x0210000A;
  static constexpr int32_t cNshipyard = 0x0210000B;
  static constexpr int32_t cCatapult = 0x02200002;
  static constexpr int32_t cSkeleton = 0x02400004;
  static constexpr int32_t cWorker = 0x02400005;
  static constexpr int32_t cBrute = 0x02400006;
  static constexpr int32_t cBerserk = 0x02400007;
  static constexpr int32_t cMolral = 0x0240000A;
  static constexpr int32_t cNAirship = 0x02800001;

  // Objects of no faction.
  // Matches any code in the world's queries; also the code of an object without one of its own.
  static constexpr int32_t cAnyUnit = -1;
  static constexpr int32_t cEffect = 9;
  static constexpr int32_t cTiberium = 30;
  static constexpr int32_t cCommandSignalRed = 50;
  static constexpr int32_t cCommandSignalGreen = 51;
  static constexpr int32_t cFlag = 55;
  static constexpr int32_t cArcherLineBullet = 100;
  static constexpr int32_t cBalistaLineBullet = 101;
  static constexpr int32_t cCatapultCore = 102;
  static constexpr int32_t cRocketFog = 103;
  static constexpr int32_t cFire = 104;
  static constexpr int32_t cParticleSmoke = 105;
  static constexpr int32_t cElectro = 106;
  static constexpr int32_t cRedLamp = 107;
  static constexpr int32_t cBerserkDsk = 108;
  static constexpr int32_t cBullet80mm = 109;
  static constexpr int32_t cFireBall = 110;
  static constexpr int32_t cTitle = 201;
  // Names no object: a saved object with this code is skipped on restore.
  static constexpr int32_t cTileWood = 1000;
  static constexpr int32_t cCrater = 1001;
  static constexpr int32_t cmyFrag = 1002;
  static constexpr int32_t cDust = 1003;
  static constexpr int32_t cZone = 2000;

 private:
  static constexpr std::size_t kCacheLimit = 60;
  static constexpr std::size_t kCacheTrim = 10;

  static std::shared_ptr<myUnit> GetFromCashe(int32_t code, int32_t x, int32_t y, int32_t side);
  static void TrimCache();
  static void AddToCache(myUnit* object);
  static const WorldMaker* FindMaker(int32_t code);

  // The steps of the death bookkeeping (MemoryManagerRemoval.cpp).
  static void CountArmyAndScore(const myUnit& object);
  static void ClearTechnology(const myUnit& object, const WARWorld& world);
  static void CheckLossOfEverything(const myUnit& object, WARWorld& world);
  static void SoundAndFirstKill(const myUnit& object, const WARWorld& world);
  static void CheckGuardedObject(const myUnit& object, WARWorld& world);
  static void CheckBuildingRules(myUnit& object, WARWorld& world);
  static void RunLastBuildingHook(myUnit& object, const WARWorld& world);
  static void CheckSideWithoutBuildings(int32_t side, WARWorld& world);

  // Oldest first.
  static inline std::vector<std::shared_ptr<myUnit>> cache;
};
