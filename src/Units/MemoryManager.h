#pragma once

#include <cstdint>

// The type code of every kind of map object. The values travel in saves, replays and the
// server protocol, so they never change.
class MemoryManager {
 public:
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
};
