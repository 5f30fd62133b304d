/*
 * Loads a recorded game from XML into the world's replay list and starts it on its map.
 * StartReplay runs Read first and passes the map number it returns to StartGame. That gets the
 * mission record from MissionXML, hands it to the world and only then calls the starter.
 */
#include "framework/ReplayFile.h"

#include <deque>
#include <pugixml.hpp>

#include "Engine/Numbers.h"
#include "Engine/ReplayItem.h"
#include "Engine/WARWorld.h"
#include "Engine/myGameType.h"
#include "framework/MissionXML.h"
#include "platform/Log.h"

namespace {

// The server records time in its own units, a third of a world tick and a bit more.
constexpr double kUnitsPerTick = 3.3333333333333335;

int32_t attribute(const pugi::xml_node& node, const char* name) {
  return node.attribute(name).as_int();
}

ReplayItem itemOf(const pugi::xml_node& node) {
  // Converts server units to world ticks: a `t` of 100 gives 30.
  const double ticks = node.attribute("t").as_double() / kUnitsPerTick;
  return {.ItemIndex = attribute(node, "II"),
          .IdCommand = attribute(node, "IC"),
          .TypeOrder = attribute(node, "TO"),
          .X = attribute(node, "X"),
          .Y = attribute(node, "Y"),
          .atomIndex = attribute(node, "aI"),
          .typeCode = attribute(node, "tC"),
          .atomType = attribute(node, "aT"),
          .ticks = saturatingInt(ticks)};
}

}  // namespace

std::optional<int32_t> ReplayFile::Read(const std::string& text,
                                        std::optional<std::string>* players) {
  pugi::xml_document document;
  const pugi::xml_parse_result parsed = document.load_string(text.c_str());
  const pugi::xml_node root = document.document_element();
  // pugixml can keep a partial tree after a parse error, so the parse result is checked as well as
  // the root.
  if (!parsed || !root || !root.attribute("map")) {
    platform::Log::warning("replay: the file is no replay");
    return std::nullopt;
  }
  std::deque<ReplayItem> items;
  for (const pugi::xml_node& node : root.children()) {
    if (node.type() != pugi::node_element) continue;
    const ReplayItem item = itemOf(node);
    // An element without `t` reads as 0 and is dropped here too.
    if (item.ticks != 0) items.push_back(item);
  }
  // The list is replaced only once the whole text has been read, so a refused text leaves the old
  // one in place.
  WARWorld::replay = std::move(items);
  if (players && root.attribute("desc")) *players = root.attribute("desc").as_string();
  return root.attribute("map").as_int();
}

bool ReplayFile::StartGame(int32_t map, const Starter& start) {
  MissionXML::Row row = MissionXML::ForReplay(map);
  if (!row || !start) return false;
  const std::string name = row->getText("Name").value_or("");
  // Only custom records carry the flag, so built-in maps skip the search for the file.
  if (row->getBool("custom") && !MissionXML::CustomMapOnDevice(map)) {
    platform::Log::warning("replay: map " + name + " is not on the device; fetch it first");
    return false;
  }
  // The world must have the record before the starter runs, as the starter receives just the name
  // and the id.
  WARWorld::setOptionsMap(row);
  start(name, row->getText("guid").value_or(""));
  return true;
}

bool ReplayFile::StartReplay(const std::string& text, const Starter& start) {
  const std::optional<int32_t> map = Read(text);
  return map && StartGame(*map, start);
}
