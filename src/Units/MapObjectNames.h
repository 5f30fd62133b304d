#pragma once

#include <array>
#include <cstdint>
#include <string_view>

// The names under which map files store their objects (the image names of the object tiles,
// without their folder), with the type code each one makes. The map tool writes maps with
// exactly these names, so this header stands alone: it needs nothing but the standard library.
// The codes are the values of the `MemoryManager` constants named beside them.
class MapObjectNames {
 public:
  struct Row {
    std::string_view name;
    int32_t code;
  };

  // Matching is exact and case-sensitive; some kinds are known under two names.
  static constexpr std::array<Row, 44> table{{
      {"farm", 0x01100007},         // cFarm
      {"castl", 0x01100008},        // cCastl
      {"blacksmith", 0x01100009},   // cBlacksmith
      {"Blacksmith", 0x01100009},   // cBlacksmith
      {"barrack", 0x0110000A},      // cBarrack
      {"sawmill", 0x0110000B},      // cSawmill
      {"shipyard", 0x0110000C},     // cShipyard
      {"magicrun", 0x0110000E},     // cMagic
      {"tower1", 0x01120014},       // cTower
      {"tower2", 0x01120015},       // cTower2
      {"tower3", 0x01120016},       // cTower3
      {"tower4", 0x01120016},       // cTower3
      {"gminer", 0x01100032},       // cMiner
      {"oil", 0x01100033},          // cOil
      {"tiberium", 30},             // cTiberium
      {"zone1", 2000},              // cZone
      {"peas", 0x01400001},         // cPeasant
      {"warrior", 0x01400002},      // cWarrior
      {"knight", 0x01400003},       // cKnight
      {"arch", 0x01400004},         // cArcher
      {"bal", 0x01200001},          // cBallista
      {"airship", 0x01800001},      // cAirship
      {"tanker", 0x01080001},       // cTanker
      {"ship", 0x01080002},         // cSimpleShip
      {"nbarracks", 0x02100001},    // cNbarracks
      {"nblacksmith", 0x02100002},  // cNblacksmith
      {"ncastle", 0x02100003},      // cNcastle
      {"nfarm", 0x02100005},        // cNfarm
      {"nmagic", 0x02100006},       // cNmagic
      {"nmagica", 0x02100006},      // cNmagic
      {"nsawmill", 0x02100007},     // cNsawmill
      {"nshipyard", 0x0210000B},    // cNshipyard
      {"ntower1", 0x02100008},      // cNtower
      {"ntower2", 0x02100009},      // cNtower2
      {"ntower3", 0x0210000A},      // cNtower3
      {"nskeleton", 0x02400004},    // cSkeleton
      {"nworker", 0x02400005},      // cWorker
      {"nbrute", 0x02400006},       // cBrute
      {"nberserk", 0x02400007},     // cBerserk
      {"molral", 0x0240000A},       // cMolral
      {"ncatapult", 0x02200002},    // cCatapult
      {"arsh", 0x02800001},         // cNAirship
      {"ntanker", 0x02080003},      // cNTanker
      {"nship", 0x02080004},        // cNShip
  }};

  // The folders of the object tiles (the folder gives the map side): "units1/peas" is a Peasant
  // of side 2. The art holds a see-through picture under every folder and name, since a restored
  // game draws the object tiles as terrain.
  static constexpr std::array<std::string_view, 4> folders{"units", "units1", "units2", "units3"};

  // The code of a map object name, or -1 for a name no object has.
  static constexpr int32_t CodeOf(std::string_view name) {
    for (const Row& row : table)
      if (row.name == name) return row.code;
    return -1;
  }
};
