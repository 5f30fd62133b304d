/*
 * Answers how a type code is shown to the player and how codes relate to map names and to the
 * other faction. Names, icons and counterparts sit in constant tables that are scanned from the
 * top, so a lookup changes nothing and the first matching row wins. The interface language is read
 * at each name lookup, so a changed setting shows at the next call. Map names are passed on to
 * MapObjectNames.
 */
#include "Units/MemoryManager.h"

#include <array>

#include "Menu/myOptions.h"
#include "Units/MapObjectNames.h"
#include "img/atlas/code/myTranslator.h"

namespace {

using M = MemoryManager;

// One row of display names. The array size must match the number of rows: a size set too high
// would leave zeroed rows at the end, which code 0 would match, and their null texts cannot be
// made into a string.
struct NameRow {
  int32_t code;
  const char* ru;
  const char* uk;
  const char* ch;
  const char* de;
  // Every other interface language.
  const char* other;
};

// clang-format off
constexpr std::array<NameRow, 38> kNames{{
    {M::cTanker, "Танкер", "Танкер", "油轮小船", "Tanker", "Tanker"},
    {M::cSimpleShip, "Корабль", "Корабель", "简易战船", "Schiff", "SimpleShip"},
    {M::cFarm, "Ферма", "Ферма", "农场", "Farm", "Farm"},
    {M::cCastl, "Замок", "Замок", "城堡", "Schloss", "Castl"},
    {M::cBlacksmith, "Кузница", "Кузня", "铁匠铺", "Schmied", "Blacksmith"},
    {M::cBarrack, "Барак", "Бараки", "兵舍", "Kasserne", "Barrack"},
    {M::cSawmill, "Пилорама", "Пилорама", "锯木场", "Sägewerk", "Sawmill"},
    {M::cShipyard, "Порт", "Порт", "船坞", "Werft", "Shipyard"},
    {M::cMarket, "Рынок", "Рынок", "市场", "Market", "Market"},
    {M::cMagic, "Алтарь", "Алтар", "祭坛", "Zauber", "Magic"},
    {M::cMiner, "Шахта", "Шахта", "金矿", "Miner", "Miner"},
    {M::cTower, "Башня", "Башня", "瞭望塔1", "Turm", "Tower"},
    {M::cTower2, "Башня", "Башня", "弓箭塔2", "Turm2", "Tower2"},
    {M::cBallista, "Балиста", "Баліста", "弓弩战车", "Ballista", "Ballista"},
    {M::cPeasant, "Крестьянин", "Медик", "村民", "Bauer", "Peasant"},
    {M::cWarrior, "Воин", "Воїн", "战士", "Soldat", "Warrior"},
    {M::cKnight, "Рыцарь", "Лицар", "骑士", "Ritter", "Knight"},
    {M::cArcher, "Лучник", "Лучник", "精灵弓箭手", "Bogenschütze", "Archer"},
    {M::cVarik, "Варик", "Варик", "瓦里克", "Varik", "Varik"},
    {M::cAirship, "Дирижабль", "Повітряне судно", "飞艇", "Luftschiff", "Airship"},
    {M::cNShip, "Корабль", "Корабель", "简易战船", "Nschiff", "Nship"},
    {M::cNbarracks, "Бараки", "Бараки", "兵舍", "kasserne", "Nbarracks"},
    {M::cNblacksmith, "Кузня", "Кузня", "铁匠铺", "schmied", "Nblacksmith"},
    {M::cNcastle, "Замок", "Замок", "城堡", "schloss", "Ncastle"},
    {M::cNfarm, "Ферма", "Ферма", "农场", "farm", "Nfarm"},
    {M::cNmagic, "Алтарь", "Алтар", "魔法水晶", "zauber", "Nmagic"},
    {M::cNsawmill, "Пилорама", "Пилорама", "据木场", "sägewerk", "Nsawmill"},
    {M::cNtower, "Башня", "Башня", "瞭望塔1", "turm", "Ntower"},
    {M::cNtower2, "Башня", "Башня", "攻炮塔2", "turm2", "Ntower2"},
    {M::cNtower3, "Башня", "Башня", "魔法塔3", "turm3", "Ntower3"},
    {M::cNshipyard, "Порт", "Порт", "船坞", "werft", "Nshipyard"},
    {M::cCatapult, "Катапульта", "Катапульта", "弹射战车", "Katapult", "Catapult"},
    {M::cSkeleton, "Скелет", "Скелет", "骷髅战士", "Skelett", "Skeleton"},
    {M::cWorker, "Рабочий", "Працівник", "骷髅村民", "Arbeiter", "Worker"},
    {M::cBrute, "Брут", "Грубий", "大野兽", "Brut", "Brute"},
    {M::cBerserk, "Берсерк", "Берсерк", "狂暴武士", "Berserker", "Berserk"},
    {M::cMolral, "Маг", "Маг", "莫拉尔", "Molral", "Molral"},
    {M::cNAirship, "Дирижабль", "Повітряне судно", "飞艇", "luftschiff", "NAirship"},
}};
// clang-format on

struct IconRow {
  int32_t code;
  const char* key;
};

// Independent of kNames: cOil has an icon here but no display name, so a caller must not take one
// as proof of the other. A new kind needs a row in each table that should answer for it.
constexpr std::array<IconRow, 42> kIcons{{
    {M::cTanker, myTranslator::unitsHumTankerIcon},
    {M::cSimpleShip, myTranslator::unitsHumShipIcon},
    {M::cBuildingFoundation, myTranslator::otherbuild_on},
    {M::cFarm, myTranslator::buildingsHumFarmIcon},
    {M::cCastl, myTranslator::buildingsHumCastleIcon},
    {M::cBlacksmith, myTranslator::buildingsHumBlacksmithIcon},
    {M::cBarrack, myTranslator::buildingsHumBarracksIcon},
    {M::cSawmill, myTranslator::buildingsHumSawmillIcon},
    {M::cShipyard, myTranslator::buildingsHumShipyardIcon},
    {M::cMarket, myTranslator::buildingsHumMarketIcon},
    {M::cMagic, myTranslator::buildingsHumMagicIcon},
    {M::cMiner, myTranslator::otheric_gold},
    {M::cOil, myTranslator::otheric_oil},
    {M::cTower, myTranslator::buildingsHumTowerIcon},
    {M::cTower2, myTranslator::buildingsHumTower2Icon},
    {M::cTower3, myTranslator::buildingsHumTower3Icon},
    {M::cBallista, myTranslator::unitsHumBallistaIcon},
    {M::cPeasant, myTranslator::unitsHumPeasantIcon},
    {M::cWarrior, myTranslator::unitsHumWarriorIcon},
    {M::cKnight, myTranslator::unitsHumKnigthIcon},
    {M::cArcher, myTranslator::unitsHumArcherIcon},
    {M::cVarik, myTranslator::unitsHumVarikIcon},
    {M::cAirship, myTranslator::unitsHumAirshipIcon},
    {M::cNTanker, myTranslator::unitsNecrNtankerIcon},
    {M::cNShip, myTranslator::unitsNecrNshipIcon},
    {M::cNbarracks, myTranslator::buildingsNecrNbarracksIcon},
    {M::cNblacksmith, myTranslator::buildingsNecrNblacksmithIcon},
    {M::cNcastle, myTranslator::buildingsNecrNcastleIcon},
    {M::cNfarm, myTranslator::buildingsNecrNfarmIcon},
    {M::cNmagic, myTranslator::buildingsNecrNmagicIcon},
    {M::cNsawmill, myTranslator::buildingsNecrNsawmillIcon},
    {M::cNtower, myTranslator::buildingsNecrNtowerIcon},
    {M::cNtower2, myTranslator::buildingsNecrNtower2Icon},
    {M::cNtower3, myTranslator::buildingsNecrNtower3Icon},
    {M::cNshipyard, myTranslator::buildingsNecrNshipyardIcon},
    {M::cCatapult, myTranslator::unitsNecrCatapultIcon},
    {M::cSkeleton, myTranslator::unitsNecrSkeletonIcon},
    {M::cWorker, myTranslator::unitsNecrWorkerIcon},
    {M::cBrute, myTranslator::unitsNecrBruteIcon},
    {M::cBerserk, myTranslator::unitsNecrBerserkIcon},
    {M::cMolral, myTranslator::unitsNecrMolralIcon},
    {M::cNAirship, myTranslator::unitsNecrNairshipIcon},
}};

// Each pair maps both ways.
constexpr std::array<std::array<int32_t, 2>, 7> kCounterparts{{
    {M::cCastl, M::cNcastle},
    {M::cPeasant, M::cWorker},
    {M::cWarrior, M::cSkeleton},
    {M::cArcher, M::cBerserk},
    {M::cKnight, M::cBrute},
    {M::cBallista, M::cCatapult},
    {M::cAirship, M::cNAirship},
}};

// The row lives in a constant table, so the pointer stays valid for the whole run. Null means that
// the code has no name.
const NameRow* findName(int32_t code) {
  for (const NameRow& row : kNames)
    if (row.code == code) return &row;
  return nullptr;
}

// Picks the text by exact language code. Any value other than the four tested, an empty one
// included, gets the last column: cWarrior is "Soldat" for "de" but "Warrior" for "fr".
std::string columnFor(const NameRow& row, const std::string& language) {
  if (language == "ru") return row.ru;
  if (language == "de") return row.de;
  if (language == "ch") return row.ch;
  // Returns early for all other languages, so that only the Ukrainian text goes through the letter
  // change below.
  if (language != "uk") return row.other;
  // The Ukrainian names show "ї" as the Latin "i".
  std::string text = row.uk;
  // In UTF-8 this letter takes two bytes, hence the size arithmetic below instead of a single
  // character swap.
  constexpr std::string_view yi = "ї";
  // Not replace(): g++ warns of overlapping copies (-Wrestrict) in it.
  if (auto at = text.find(yi); at != std::string::npos) {
    // The first byte becomes the Latin letter and the rest of the character is erased. In "Воїн"
    // the letter is found at byte 4; byte 4 is overwritten, byte 5 is removed, and the text
    // shrinks from 8 bytes to 7. Only the first occurrence is changed, which is enough for the
    // names in the table, as none has two.
    text[at] = 'i';
    text.erase(at + 1, yi.size() - 1);
  }
  return text;
}

}  // namespace

std::string MemoryManager::GetUnitName(int32_t code) {
  const NameRow* row = findName(code);
  // The row must be tested before columnFor, which takes a reference and cannot stand for a
  // missing name.
  return row ? columnFor(*row, myOptions::Language) : "unknow";
}

// The key is copied into the returned string, so the caller may keep it or change it freely.
std::optional<std::string> MemoryManager::GetUnitIcon(int32_t code) {
  for (const IconRow& row : kIcons)
    if (row.code == code) return row.key;
  return std::nullopt;
}

int32_t MemoryManager::GetUnitTypeCode(std::string_view name) {
  return MapObjectNames::CodeOf(name);
}

// Works on the faction bits in the code's high byte. For cPeasant (0x01400001) and faction
// 0x02000000 the masked value is 0, so the pairs are searched and cWorker comes back; for cWorker
// the bits are already there and it is returned as it is.
int32_t MemoryManager::MirrorUnit(int32_t code, int32_t faction) {
  // All bits of the faction must be present, not just one. A faction of 0 therefore returns each
  // code unchanged, and so does cAnyUnit, whose bits are all set.
  if ((code & faction) == faction) return code;
  for (const auto& pair : kCounterparts) {
    // Each code stands in one pair only, so the order of the pairs does not matter. The
    // counterpart is returned without testing it against the faction.
    if (pair[0] == code) return pair[1];
    if (pair[1] == code) return pair[0];
  }
  // Kinds without a pair keep their code even when the faction differs: cFarm stays cFarm, so
  // callers cannot rely on the result carrying the faction's bits.
  return code;
}
