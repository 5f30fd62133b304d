/*
 * Answers two questions from fixed tables, searched from the top: which cells and surface an
 * object name needs, and which object name a faction uses for a role. A caller that has only a
 * role goes through NameFor and then looks the result up with Of. A failed search throws, so no
 * caller has to handle an empty answer.
 */
#include "Kinds.h"

#include <array>
#include <stdexcept>
#include <string>

#include "Units/MapObjectNames.h"

namespace {

using S = Kind::Surface;

// A row gives name, width, height, surface and whether it is a building, which Layout takes as
// solid to walkers. The length must be kept in step: with fewer than 40 rows the rest would be
// nameless kinds of 0 by 0 cells.
constexpr std::array<Kind, 40> kKinds{{
    {"castl", 6, 7, S::Land, true},       {"barrack", 7, 6, S::Land, true},
    {"farm", 5, 5, S::Land, true},        {"sawmill", 5, 5, S::Land, true},
    {"blacksmith", 6, 7, S::Land, true},  {"shipyard", 6, 5, S::Coast, true},
    {"magicrun", 4, 4, S::Land, true},    {"tower1", 4, 5, S::Land, true},
    {"tower2", 4, 5, S::Land, true},      {"tower3", 4, 5, S::Land, true},
    {"ncastle", 6, 6, S::Land, true},     {"nbarracks", 6, 6, S::Land, true},
    {"nfarm", 5, 5, S::Land, true},       {"nsawmill", 5, 5, S::Land, true},
    {"nblacksmith", 6, 6, S::Land, true}, {"nshipyard", 6, 6, S::Coast, true},
    {"nmagic", 4, 4, S::Land, true},      {"ntower1", 4, 4, S::Land, true},
    {"ntower2", 4, 4, S::Land, true},     {"ntower3", 4, 4, S::Land, true},
    {"gminer", 3, 3, S::Land, true},      {"oil", 2, 3, S::Water, false},
    {"tiberium", 1, 1, S::Land, false},   {"peas", 1, 1, S::Land, false},
    {"warrior", 1, 1, S::Land, false},    {"knight", 1, 1, S::Land, false},
    {"arch", 1, 1, S::Land, false},       {"bal", 2, 2, S::Land, false},
    {"nworker", 1, 1, S::Land, false},    {"nskeleton", 1, 1, S::Land, false},
    {"nbrute", 1, 1, S::Land, false},     {"nberserk", 1, 1, S::Land, false},
    {"molral", 1, 1, S::Land, false},     {"ncatapult", 2, 2, S::Land, false},
    {"tanker", 2, 2, S::Water, false},    {"ship", 2, 2, S::Water, false},
    {"ntanker", 2, 2, S::Water, false},   {"nship", 2, 2, S::Water, false},
    {"airship", 2, 2, S::Land, false},    {"arsh", 2, 2, S::Land, false},
}};

struct Role {
  std::string_view role, human, necro;
};

// Both names of a row need an entry in kKinds as well, or placing that role throws.
constexpr std::array<Role, 10> kRoles{{
    {"castle", "castl", "ncastle"},
    {"barracks", "barrack", "nbarracks"},
    {"farm", "farm", "nfarm"},
    {"sawmill", "sawmill", "nsawmill"},
    {"blacksmith", "blacksmith", "nblacksmith"},
    {"shipyard", "shipyard", "nshipyard"},
    {"tower", "tower1", "ntower1"},
    {"worker", "peas", "nworker"},
    {"tanker", "tanker", "ntanker"},
    {"ship", "ship", "nship"},
}};

}  // namespace

// The game's own names are asked first, so a misspelt name and a known name without a size give
// different errors.
const Kind& Kinds::Of(std::string_view name) {
  if (MapObjectNames::CodeOf(name) < 0)
    throw std::runtime_error("the game knows no object named " + std::string(name));
  for (const Kind& kind : kKinds)
    if (kind.name == name) return kind;
  throw std::runtime_error("the map tool has no size for " + std::string(name));
}

std::string Kinds::NameFor(std::string_view faction, std::string_view role) {
  // Checked first because the choice below takes every faction but human as necro.
  if (faction != "human" && faction != "necro")
    throw std::runtime_error("unknown faction " + std::string(faction));
  for (const Role& row : kRoles)
    if (row.role == role) return std::string(faction == "human" ? row.human : row.necro);
  throw std::runtime_error("unknown role " + std::string(role));
}
