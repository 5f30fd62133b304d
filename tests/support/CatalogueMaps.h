#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "framework/MissionXML.h"

// Every map of the mission catalogue, one test parameter each, with the table it comes from.
struct CatalogueMap {
  enum class Table { Humans, Necromants, Network, Menu };

  std::string name;
  MissionXML::Row row;
  Table table;
  // The row's place in its table.
  int index;

  // 1 or 2 for a campaign mission, else 0.
  int campaign() const { return table == Table::Humans ? 1 : table == Table::Necromants ? 2 : 0; }
  int32_t gameType() const { return row->getInt("GameType"); }
};

// ctest shows the map's name rather than the record's bytes.
inline void PrintTo(const CatalogueMap& map, std::ostream* out) {
  *out << map.name;
}

// Both campaigns, the network maps and the menu maps, in table order. The tables are built anew,
// since test parameters are made before the catalogue's own statics may be.
inline std::vector<CatalogueMap> CatalogueMaps() {
  MissionXML::Reset();
  std::vector<CatalogueMap> maps;
  auto add = [&maps](const std::vector<MissionXML::Row>& rows, CatalogueMap::Table table) {
    for (int i = 0; i < static_cast<int>(rows.size()); ++i)
      maps.push_back({rows[i]->getText("Name").value_or(""), rows[i], table, i});
  };
  add(MissionXML::missions, CatalogueMap::Table::Humans);
  add(MissionXML::missions2, CatalogueMap::Table::Necromants);
  add(MissionXML::multipleerMissions, CatalogueMap::Table::Network);
  add(MissionXML::menuMissions, CatalogueMap::Table::Menu);
  return maps;
}
