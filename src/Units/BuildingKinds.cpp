/*
 * Holds the rows that tell the plain buildings, production buildings and castles apart, and serves
 * them to the rest of the program. RegisterKinds hands the rows to the factory, and the make entry
 * of a row creates the class that belongs to it. The building keeps a reference to its row, from
 * which BuildingLook takes the constants and calls the sprite functions, so filling the table
 * makes no sprite. The table is built during static initialisation and is constant from then on,
 * which keeps those references valid. The three methods must not be called before that point.
 */
#include "Units/BuildingKinds.h"
#include "Units/KindTable.h"

#include <stdexcept>
#include <string>

#include "Engine/Resources.h"
#include "Units/Humans/Barrack.h"
#include "Units/Humans/Blacksmith.h"
#include "Units/Humans/Castl.h"
#include "Units/Humans/Farm.h"
#include "Units/Humans/Magic.h"
#include "Units/Humans/Market.h"
#include "Units/Humans/Sawmill.h"
#include "Units/MemoryManager.h"
#include "Units/Necr/Nbarracks.h"
#include "Units/Necr/Nblacksmith.h"
#include "Units/Necr/Ncastle.h"
#include "Units/Necr/Nfarm.h"
#include "Units/Necr/Nmagic.h"
#include "Units/Necr/Nsawmill.h"
#include "framework/Sound/SoundIds.h"
#include "img/atlas/code/buildingsHumBarracksAnim.h"
#include "img/atlas/code/buildingsHumBarracksMake.h"
#include "img/atlas/code/buildingsHumBlacksmithAnim.h"
#include "img/atlas/code/buildingsHumBlacksmithAnim2.h"
#include "img/atlas/code/buildingsHumBlacksmithMake.h"
#include "img/atlas/code/buildingsHumCastleAnim.h"
#include "img/atlas/code/buildingsHumCastleMake.h"
#include "img/atlas/code/buildingsHumCastleUp1.h"
#include "img/atlas/code/buildingsHumCastleUp2.h"
#include "img/atlas/code/buildingsHumFarmAnim.h"
#include "img/atlas/code/buildingsHumFarmMake.h"
#include "img/atlas/code/buildingsHumMagicAnim.h"
#include "img/atlas/code/buildingsHumMagicMake.h"
#include "img/atlas/code/buildingsHumMarketAnim.h"
#include "img/atlas/code/buildingsHumMarketMake.h"
#include "img/atlas/code/buildingsHumSawmillAnim.h"
#include "img/atlas/code/buildingsHumSawmillAnim2.h"
#include "img/atlas/code/buildingsHumSawmillMake.h"
#include "img/atlas/code/buildingsNecrNbarracksAnim.h"
#include "img/atlas/code/buildingsNecrNbarracksAnim2.h"
#include "img/atlas/code/buildingsNecrNbarracksMake.h"
#include "img/atlas/code/buildingsNecrNblacksmithAnim.h"
#include "img/atlas/code/buildingsNecrNblacksmithAnim2.h"
#include "img/atlas/code/buildingsNecrNblacksmithMake.h"
#include "img/atlas/code/buildingsNecrNcastleAnim.h"
#include "img/atlas/code/buildingsNecrNcastleAnim2.h"
#include "img/atlas/code/buildingsNecrNcastleAnim3.h"
#include "img/atlas/code/buildingsNecrNcastleMake.h"
#include "img/atlas/code/buildingsNecrNcastleUp1.h"
#include "img/atlas/code/buildingsNecrNcastleUp2.h"
#include "img/atlas/code/buildingsNecrNfarmAnim.h"
#include "img/atlas/code/buildingsNecrNfarmMake.h"
#include "img/atlas/code/buildingsNecrNmagicAnim.h"
#include "img/atlas/code/buildingsNecrNmagicMake.h"
#include "img/atlas/code/buildingsNecrNsawmillAnim.h"
#include "img/atlas/code/buildingsNecrNsawmillMake.h"
#include "img/atlas/code/myTranslator.h"

namespace {

using M = MemoryManager;
using T = myTranslator;

// Gives each sprite class a plain function of the type BuildingData::MakeSprite, so that a row can
// name a class without holding a finished sprite. Art must derive from mySeparateImage and have a
// constructor that takes the bool. A place in a row that names no art stays null, and BuildingLook
// tests for that before it calls the construction and work entries.
template <class Art>
std::shared_ptr<mySeparateImage> art(bool reverse) {
  // Each call makes a new sprite, because a sprite has its own playback and its own parent: two
  // farms cannot share one. BuildingLook passes true for the construction sequence, which then
  // plays backwards and ends on the finished look, and false for the work animations.
  return std::make_shared<Art>(reverse);
}

// Local names for the levels in Resources, so that the rows can use them bare. Being constexpr,
// they need constant values there. Both twins of a kind use the same name, so a different level
// here moves both factions together. Market has no name in this list and keeps the default
// techLevel of 1.
constexpr int32_t TECH_CASTLE = Resources::TECH_CASTLE;
constexpr int32_t TECH_FARM = Resources::TECH_FARM;
constexpr int32_t TECH_SAMWILL = Resources::TECH_SAMWILL;
constexpr int32_t TECH_BLACKSMITH = Resources::TECH_BLACKSMITH;
// Barrack and Nbarracks, the two rows at this level, set isBarracks as well as trainsWarUnits.
constexpr int32_t TECH_BARRACK = Resources::TECH_BARRACK;
// Magic and Nmagic share this level and set trainsWarUnits without isBarracks. They differ in
// power: Magic has -8, while Nmagic leaves it at the default 0.
constexpr int32_t TECH_MAGIC = Resources::TECH_MAGIC;

using S = SoundIds;

// Initialisers must follow the field order of BuildingData, and a field left out keeps its
// default: Nfarm names no selectSound and gets -1. The colours are ordered by colour id, not by
// the number in the key. Castl lists 11, 13, 12, 14, so the id after cBlue reads entry 1, which is
// 13; sorting the keys would swap the overlays of two sides. Nfarm has its own order, 11, 14, 13,
// 12. A negative power, as in Market, lowers the army limit. Work places left empty are null and
// are skipped when the animations start.
const std::vector<BuildingData> kKinds = {
    {.name = "Castl",
     .code = M::cCastl,
     .facts = {.isCastle = true},
     .dx = 10,
     .dy = 25,
     .width = 170,
     .height = 180,
     .power = 20,
     .techLevel = TECH_CASTLE,
     .rally = true,
     .construction = art<buildingsHumCastleMake>,
     .work = {art<buildingsHumCastleAnim>},
     .damage = T::buildingsHumCastleDamage,
     .colours = {T::buildingsHumCastleColorCastle_11, T::buildingsHumCastleColorCastle_13,
                 T::buildingsHumCastleColorCastle_12, T::buildingsHumCastleColorCastle_14},
     .upgrades = {art<buildingsHumCastleUp1>, art<buildingsHumCastleUp2>},
     .make = KindMaker<Castl>},
    {.name = "Ncastle",
     .code = M::cNcastle,
     .facts = {.isCastle = true},
     .dx = 10,
     .dy = 10,
     .width = 159,
     .height = 148,
     .power = 20,
     .techLevel = TECH_CASTLE,
     .alwaysTall = true,
     .rally = true,
     .construction = art<buildingsNecrNcastleMake>,
     .work = {art<buildingsNecrNcastleAnim>, art<buildingsNecrNcastleAnim2>,
              art<buildingsNecrNcastleAnim3>},
     .damage = T::buildingsNecrNcastleDamage,
     .colours = {T::buildingsNecrNcastleColorNcastle_25, T::buildingsNecrNcastleColorNcastle_27,
                 T::buildingsNecrNcastleColorNcastle_26, T::buildingsNecrNcastleColorNcastle_28},
     .upgrades = {art<buildingsNecrNcastleUp1>, art<buildingsNecrNcastleUp2>},
     .make = KindMaker<Ncastle>},
    {.name = "Barrack",
     .code = M::cBarrack,
     .facts = {.isBarracks = true, .trainsWarUnits = true},
     .dx = 10,
     .dy = 10,
     .width = 190,
     .height = 160,
     .techLevel = TECH_BARRACK,
     .rally = true,
     .construction = art<buildingsHumBarracksMake>,
     .work = {art<buildingsHumBarracksAnim>},
     .damage = T::buildingsHumBarracksDamage,
     .colours = {T::buildingsHumBarracksColorBarracks_11, T::buildingsHumBarracksColorBarracks_13,
                 T::buildingsHumBarracksColorBarracks_12, T::buildingsHumBarracksColorBarracks_14},
     .make = KindMaker<Barrack>},
    {.name = "Nbarracks",
     .code = M::cNbarracks,
     .facts = {.isBarracks = true, .trainsWarUnits = true},
     .dx = 10,
     .dy = 10,
     .width = 184,
     .height = 158,
     .techLevel = TECH_BARRACK,
     .rally = true,
     .construction = art<buildingsNecrNbarracksMake>,
     .work = {art<buildingsNecrNbarracksAnim>, art<buildingsNecrNbarracksAnim2>},
     .damage = T::buildingsNecrNbarracksDamage,
     .colours = {T::buildingsNecrNbarracksColorNbarracks_17,
                 T::buildingsNecrNbarracksColorNbarracks_19,
                 T::buildingsNecrNbarracksColorNbarracks_18,
                 T::buildingsNecrNbarracksColorNbarracks_20},
     .make = KindMaker<Nbarracks>},
    {.name = "Magic",
     .code = M::cMagic,
     .facts = {.trainsWarUnits = true},
     .dx = 10,
     .dy = 10,
     .width = 97,
     .height = 99,
     .power = -8,
     .techLevel = TECH_MAGIC,
     .alwaysTall = true,
     .rally = true,
     .construction = art<buildingsHumMagicMake>,
     .work = {art<buildingsHumMagicAnim>},
     .damage = T::buildingsHumMagicDamage,
     .colours = {T::buildingsHumMagicColorMagicrune_14, T::buildingsHumMagicColorMagicrune_16,
                 T::buildingsHumMagicColorMagicrune_15, T::buildingsHumMagicColorMagicrune_17},
     .make = KindMaker<Magic>},
    {.name = "Nmagic",
     .code = M::cNmagic,
     .facts = {.trainsWarUnits = true},
     .dx = 10,
     .dy = 10,
     .width = 105,
     .height = 92,
     .techLevel = TECH_MAGIC,
     .alwaysTall = true,
     .rally = true,
     .construction = art<buildingsNecrNmagicMake>,
     .work = {art<buildingsNecrNmagicAnim>},
     .damage = T::buildingsNecrNmagicDamage,
     .colours = {T::buildingsNecrNmagicColorNmagica_8, T::buildingsNecrNmagicColorNmagica_10,
                 T::buildingsNecrNmagicColorNmagica_9, T::buildingsNecrNmagicColorNmagica_11},
     .make = KindMaker<Nmagic>},
    {.name = "Farm",
     .code = M::cFarm,
     .dx = 10,
     .dy = 30,
     .width = 140,
     .height = 130,
     .power = 10,
     .techLevel = TECH_FARM,
     .selectSound = S::S_buildings_hum_FARM_HUM_FARM_SELECT,
     .construction = art<buildingsHumFarmMake>,
     .work = {art<buildingsHumFarmAnim>},
     .damage = T::buildingsHumFarmDamage,
     .colours = {T::buildingsHumFarmColorFarm_7, T::buildingsHumFarmColorFarm_9,
                 T::buildingsHumFarmColorFarm_8, T::buildingsHumFarmColorFarm_10},
     .make = KindMaker<Farm>},
    {.name = "Nfarm",
     .code = M::cNfarm,
     .dx = 10,
     .dy = 10,
     .width = 141,
     .height = 125,
     .power = 10,
     .techLevel = TECH_FARM,
     .construction = art<buildingsNecrNfarmMake>,
     .work = {art<buildingsNecrNfarmAnim>},
     .damage = T::buildingsNecrNfarmDamage,
     .colours = {T::buildingsNecrNfarmColorNfarm_11, T::buildingsNecrNfarmColorNfarm_14,
                 T::buildingsNecrNfarmColorNfarm_13, T::buildingsNecrNfarmColorNfarm_12},
     .make = KindMaker<Nfarm>},
    {.name = "Sawmill",
     .code = M::cSawmill,
     .dx = 10,
     .dy = 20,
     .width = 140,
     .height = 120,
     .techLevel = TECH_SAMWILL,
     .selectSound = S::S_buildings_hum_SAWMILL_HUM_SAWMILL_SELECT,
     .construction = art<buildingsHumSawmillMake>,
     .work = {art<buildingsHumSawmillAnim>, art<buildingsHumSawmillAnim2>},
     .damage = T::buildingsHumSawmillDamage,
     .colours = {T::buildingsHumSawmillColorSawmill_11, T::buildingsHumSawmillColorSawmill_13,
                 T::buildingsHumSawmillColorSawmill_12, T::buildingsHumSawmillColorSawmill_14},
     .make = KindMaker<Sawmill>},
    {.name = "Nsawmill",
     .code = M::cNsawmill,
     .dx = 10,
     .dy = 10,
     .width = 150,
     .height = 124,
     .techLevel = TECH_SAMWILL,
     .construction = art<buildingsNecrNsawmillMake>,
     .work = {art<buildingsNecrNsawmillAnim>},
     .damage = T::buildingsNecrNsawmillDamage,
     .colours = {T::buildingsNecrNsawmillColorNsawmill_6, T::buildingsNecrNsawmillColorNsawmill_8,
                 T::buildingsNecrNsawmillColorNsawmill_7, T::buildingsNecrNsawmillColorNsawmill_9},
     .make = KindMaker<Nsawmill>},
    {.name = "Blacksmith",
     .code = M::cBlacksmith,
     .dx = 10,
     .dy = 40,
     .width = 160,
     .height = 160,
     .techLevel = TECH_BLACKSMITH,
     .selectSound = S::S_buildings_BLACKSMITH_SELECT,
     .construction = art<buildingsHumBlacksmithMake>,
     .work = {art<buildingsHumBlacksmithAnim>, art<buildingsHumBlacksmithAnim2>},
     .damage = T::buildingsHumBlacksmithDamage,
     .colours = {T::buildingsHumBlacksmithColorBlacksmith_16,
                 T::buildingsHumBlacksmithColorBlacksmith_18,
                 T::buildingsHumBlacksmithColorBlacksmith_17,
                 T::buildingsHumBlacksmithColorBlacksmith_19},
     .make = KindMaker<Blacksmith>},
    {.name = "Nblacksmith",
     .code = M::cNblacksmith,
     .dx = 10,
     .dy = 10,
     .width = 166,
     .height = 177,
     .techLevel = TECH_BLACKSMITH,
     .construction = art<buildingsNecrNblacksmithMake>,
     .work = {art<buildingsNecrNblacksmithAnim>, art<buildingsNecrNblacksmithAnim2>},
     .damage = T::buildingsNecrNblacksmithDamage,
     .colours = {T::buildingsNecrNblacksmithColorNblacksmith_14,
                 T::buildingsNecrNblacksmithColorNblacksmith_16,
                 T::buildingsNecrNblacksmithColorNblacksmith_15,
                 T::buildingsNecrNblacksmithColorNblacksmith_17},
     .make = KindMaker<Nblacksmith>},
    {.name = "Market",
     .code = M::cMarket,
     .dx = 10,
     .dy = 10,
     .width = 169,
     .height = 185,
     .power = -8,
     .alwaysTall = true,
     .construction = art<buildingsHumMarketMake>,
     .work = {art<buildingsHumMarketAnim>},
     .damage = T::buildingsHumMarketDamage,
     .colours = {T::buildingsHumMarketColorHmarket_7, T::buildingsHumMarketColorHmarket_9,
                 T::buildingsHumMarketColorHmarket_8, T::buildingsHumMarketColorHmarket_10},
     .make = KindMaker<Market>},
};

}  // namespace

// Returns the table itself, not a copy, so a row found by walking it may be kept by reference for
// as long as the program runs. BuildingBody::Of walks it this way and compares codes. The rows
// come in the order written above, with Market last and without a twin.
const std::vector<BuildingData>& BuildingKinds::All() {
  return kKinds;
}

// For callers that already know the code belongs to this table. Shipyards and towers have tables
// of their own, so their codes have no row here. Code that may hold any type and only needs the
// body box can ask BuildingBody::Of, which answers nullopt instead of throwing.
const BuildingData& BuildingKinds::Row(int32_t code) {
  return KindRow(kKinds, code, "building");
}

// Has to run before the factory is asked for one of these kinds. It takes the codes and make
// functions from the rows, so a new kind needs its row and the include of its class, and no
// further call here.
void BuildingKinds::RegisterKinds() {
  RegisterKindRows(kKinds);
}
