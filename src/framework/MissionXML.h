#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Engine/MissionRecord.h"

// The built-in maps: the missions of both campaigns, the multiplayer maps, the campaigns and the
// maps the main menu plays. A row is a mission record itself: a game started from it holds that
// row, not a copy, so what a start writes into a multiplayer row stays there.
class MissionXML {
 public:
  using Row = std::shared_ptr<MissionRecord>;

  struct Campaign {
    int32_t ID;
    // The briefing page shown for the campaign.
    std::string Name;
    // The campaign's tile picture, without ".png".
    std::string img;
  };

  // The Human campaign, by mission index.
  static std::vector<Row> missions;
  // The Necromant campaign, by mission index.
  static std::vector<Row> missions2;
  // By map number, the number the server and the rooms use.
  static std::vector<Row> multipleerMissions;
  static std::vector<Campaign> Campaings;
  // The main menu plays the first row.
  static std::vector<Row> menuMissions;

  // The active campaign: 1 and 2 name the first two, any other value the third slot.
  static inline int ID = 1;

  // The mission table of the active campaign; empty for an `ID` other than 1 and 2.
  static const std::vector<Row>& CampaignMissions();

  // The file-name suffix of the custom maps of a game type.
  static std::optional<std::string> GetExtensionCustomMap(int32_t gameType);
  // Whether the custom maps folder holds the unpacked map of that number.
  static bool CustomMapOnDevice(int32_t mapNumber);

  // The records of the starts that use a multiplayer map. Each writes its game type first, so no
  // start depends on what an earlier one left in a row. A map number without a row gives none,
  // with a log line.
  static Row ForNetworkGame(int32_t mapNumber);
  // The map number a start request names for a row of the multiplayer table: a downloaded map's
  // `Chunk`, else the first row of the same map name (the built-in maps' numbering).
  static int32_t NetworkMapNumber(std::size_t row);
  // A built-in map's row, or a new record for a custom map (numbers above 30).
  static Row ForWatching(int32_t mapNumber, int32_t gameId);
  static Row ForReplay(int32_t mapNumber);
  // A new record for a saved game; none, with a log line, when the saved map name is unsafe.
  static Row ForRestore(const std::string& name, int32_t gameType, bool custom);

  // The catalogue as the program starts with it, and `ID` 1.
  static void Reset();

 private:
  // Map numbers above this name downloaded maps.
  static constexpr int32_t kLastReservedMapNumber = 30;

  static Row MultiplayerRow(int32_t mapNumber, int32_t gameType);
  static Row CustomRow(int32_t mapNumber, int32_t gameType);
};
