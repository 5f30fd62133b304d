// The world's saved game: writing it, starting a restore and applying the save once the map of
// the restored game has loaded.
#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <exception>
#include <functional>
#include <limits>
#include <pugixml.hpp>
#include <sstream>
#include <string_view>

#include "Engine/AI/EnemyAI.h"
#include "Engine/Ledger.h"
#include "Engine/Numbers.h"
#include "Engine/SaveFields.h"
#include "Engine/SaveName.h"
#include "Engine/WARWorld.h"
#include "Engine/WarFog/TiledFog.h"
#include "Engine/myGameType.h"
#include "Engine/myLayer.h"
#include "Engine/myUnit.h"
#include "Menu/myOptions.h"
#include "Units/MemoryManager.h"
#include "framework/Files/myFile.h"
#include "framework/GooglePlay/Research.h"
#include "framework/MissionXML.h"
#include "platform/DeferredQueue.h"
#include "platform/Log.h"
#include "platform/XmlText.h"

namespace {

// The layers in the order of the save, with the element each is written under.
constexpr std::array<std::pair<int32_t, const char*>, 5> kLayerElements = {{
    {WARWorld::LAYER0, "layer0"},
    {WARWorld::LAYER1, "layer1"},
    {WARWorld::LAYER2, "layer2"},
    {WARWorld::LAYER3, "layerJap"},
    {WARWorld::LAYER4, "topLayer"},
}};
constexpr std::string_view kEnemyPrefix = "enemy";
// The world's own running values: its tick, its number counters and its generator.
constexpr const char* kWorldElement = "world";
constexpr int32_t kHighestUserTech = 3;

template <class Number>
bool parseWhole(std::string_view text, Number& out) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
  return error == std::errc() && end == text.data() + text.size();
}

// A number attribute; none when it is absent, and none with a log line when it is no number.
template <class Number>
std::optional<Number> number(const pugi::xml_node& node, const char* name) {
  const pugi::xml_attribute attribute = node.attribute(name);
  if (!attribute) return std::nullopt;
  Number value{};
  if (parseWhole(attribute.value(), value) && std::isfinite(static_cast<double>(value)))
    return value;
  platform::Log::warning(std::string("save: ") + node.name() + " " + name + " '" +
                         attribute.value() + "' is no number, ignored");
  return std::nullopt;
}

// Never inside the map load that holds the world: the way back to the menu destroys it.
void tellNotLoaded(std::function<void(const std::string&)> failed) {
  platform::DeferredQueue::post([failed = std::move(failed)] {
    if (failed) failed("The saved game could not be loaded.");
  });
}

bool isLayerElement(std::string_view name) {
  return name.find("layer") != std::string_view::npos || name == "topLayer";
}

}  // namespace

// The objects made from a save so far, with the saved objects that counted against the cap.
struct WARWorld::RestoredObjects {
  struct Made {
    myUnit* unit;
    pugi::xml_node element;
  };
  std::vector<Made> made;
  std::size_t counted = 0;
  std::size_t skipped = 0;
};

// --- Writing ---

std::string WARWorld::SaveText() {
  const auto& record = optionsMap_;
  const std::string mapName = record ? record->getText("Name").value_or("") : "";
  std::string text = "<save UserTech ='" + std::to_string(userTech) + "' index='" +
                     std::to_string(myOptions::currentMission()) + "' mapName='" +
                     platform::XmlText::escapeAttribute(mapName) + "' gameType='" +
                     std::to_string(GameType()) + "' campaingGame = '" +
                     (campaingGame ? "1" : "0") + "' CampaingID='" +
                     std::to_string(MissionXML::ID) + "' custom = '" +
                     (record && record->has("custom") ? "1" : "0") + "'>";
  text += ledger_.GetStateXML();
  // The objects the walks pass over get their counts, which the save holds.
  for (const auto& layer : layers_)
    if (layer) layer->wakeAll();
  for (const auto& [code, element] : kLayerElements) {
    const myLayer* layer = layerOf(code);
    // Appended piece by piece: g++ warns of overlapping copies (-Wrestrict) in "<" + element.
    text.append("<").append(element).append(">");
    if (layer) text += layer->GetXmlState();
    text.append("</").append(element).append(">");
  }
  text += "<gglService level='" + std::to_string(Research::levelInUse()) + "' " +
          Research::GetXml() + "/>";
  text += "<view h='" + SaveFields::Real(horizontalScrollPosition()) + "' v='" +
          SaveFields::Real(verticalScrollPosition()) + "'/>";
  if (warFog_)
    text += "<fog data ='" + platform::XmlText::escapeAttribute(warFog_->GetXmlState()) + "'" +
            (warFog_->first() ? "" : SaveFields::Field("revealed", 1)) + "/>";
  for (std::size_t i = 0; i < enemys.size(); ++i) {
    const std::string name = std::string(kEnemyPrefix) + std::to_string(i + 1);
    text += "<" + name + ">" + enemys[i]->GetXml() + "</" + name + ">";
  }
  return text + worldElement() + "</save>";
}

std::string WARWorld::worldElement() const {
  std::ostringstream generator;
  generator << random_;
  return std::string("<") + kWorldElement + SaveFields::Field("tick", EventTime) +
         SaveFields::Field("counter", myUnit::ItemIndexCounter) +
         SaveFields::Field("trees", rudaListIndex) + SaveFields::Field("random", generator.str()) +
         "/>";
}

void WARWorld::applyWorldElement(const pugi::xml_node& element) {
  SaveFields::Read(element, "tick", EventTime);
  // Never below a number the restored objects hold.
  int32_t counter = 0, trees = 0;
  if (SaveFields::Read(element, "counter", counter))
    myUnit::ItemIndexCounter = std::max(myUnit::ItemIndexCounter, counter);
  if (SaveFields::Read(element, "trees", trees)) rudaListIndex = std::max(rudaListIndex, trees);
  if (const pugi::xml_attribute state = element.attribute("random")) {
    std::istringstream text(state.value());
    std::mt19937 generator;
    if (text >> generator)
      random_ = generator;
    else
      platform::Log::warning("save: the world's generator does not read, ignored");
  }
}

bool WARWorld::SaveState(const std::string& name) {
  if (!SaveName::IsPlain(name)) {
    platform::Log::error("the game was not saved: \"" + name + "\" is no file name");
    return false;
  }
  if (myFile::WriteXMLtoKalmora2(name, SaveText())) return true;
  platform::Log::error("the game was not saved as \"" + name + "\"");
  return false;
}

uint64_t WARWorld::StateHash() {
  // FNV-1a over the saved text: two worlds whose saves agree hash alike.
  uint64_t hash = 14695981039346656037ull;
  for (const char c : SaveText()) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 1099511628211ull;
  }
  return hash;
}

// --- Starting a restore ---

std::optional<WARWorld::SavedGame> WARWorld::ReadSavedGame(const std::string& name) {
  if (!SaveName::IsPlain(name)) {
    platform::Log::warning("no saved game restored: \"" + name + "\" is no file name");
    return std::nullopt;
  }
  const std::optional<std::string> text = myFile::ReadXML(myFile::FullKalmora2Path(name));
  if (!text) {
    platform::Log::warning("no saved game \"" + name + "\" to restore");
    return std::nullopt;
  }
  pugi::xml_document document;
  const pugi::xml_node root =
      document.load_buffer(text->data(), text->size()) ? document.child("save") : pugi::xml_node();
  if (!root) {
    platform::Log::error("\"" + name + "\" is no saved game");
    return std::nullopt;
  }
  int32_t gameType = number<int32_t>(root, "gameType").value_or(myGameType::GAME_NO);
  // A network game goes on offline: nothing may ask the server for its units.
  if (gameType == myGameType::GAME_MULTIPLEER) gameType = myGameType::GAME_NO;
  const std::string mapName = root.attribute("mapName").value();
  MissionXML::Row record = MissionXML::ForRestore(
      mapName, gameType, std::string_view(root.attribute("custom").value()) == "1");
  if (!record) return std::nullopt;
  setOptionsMap(record);
  return SavedGame{mapName, *text};
}

// --- Applying a save ---

void WARWorld::applyPendingSave() {
  PendingSave save = std::move(*pendingSave_);
  pendingSave_.reset();
  // The menu's demo and a mission started some other way never take a save meant for another.
  if (demoMode || !Restore()) {
    platform::Log::warning("a pending saved game was dropped: this world is not its restore");
    return;
  }
  bool applied = false;
  try {
    applied = ApplyXmlSettings(save.text);
  } catch (const std::exception& error) {
    platform::Log::error(std::string("the saved game stopped applying: ") + error.what());
  }
  if (!applied) tellNotLoaded(std::move(save.failed));
}

void WARWorld::RestoreNotLoaded() {
  if (!pendingSave_) return;
  std::function<void(const std::string&)> failed = std::move(pendingSave_->failed);
  pendingSave_.reset();
  tellNotLoaded(std::move(failed));
}

bool WARWorld::ApplyXmlSettings(const std::string& text) {
  pugi::xml_document document;
  const pugi::xml_node root =
      document.load_buffer(text.data(), text.size()) ? document.child("save") : pugi::xml_node();
  if (!root) {
    platform::Log::error("the saved game is no save element");
    return false;
  }
  applySaveRoot(root);
  restoring_ = true;
  try {
    applyObjects(root);
  } catch (...) {
    restoring_ = false;
    throw;
  }
  restoring_ = false;
  keepIndexesFree(root);
  // Last, as making the objects draws from the generator and takes numbers.
  if (const pugi::xml_node element = root.child(kWorldElement)) applyWorldElement(element);
  return true;
}

void WARWorld::applyObjects(const pugi::xml_node& root) {
  RestoredObjects objects;
  for (const pugi::xml_node& element : root.children()) {
    if (element.type() == pugi::node_element) applySaveElement(element, objects);
  }
  if (objects.skipped > 0)
    platform::Log::warning("save: " + std::to_string(objects.skipped) + " objects beyond the " +
                           std::to_string(MostSavedObjects) + " a game holds skipped");
  // Once every object has its saved number, so that an order finds a target saved after it.
  for (const RestoredObjects::Made& object : objects.made)
    object.unit->RestoreAdditionalData(object.element);
}

void WARWorld::applySaveRoot(const pugi::xml_node& root) {
  if (optionsMap_) {
    if (const std::optional<int32_t> type = number<int32_t>(root, "gameType"))
      optionsMap_->set("GameType",
                       *type == myGameType::GAME_MULTIPLEER ? myGameType::GAME_NO : *type);
  }
  if (const pugi::xml_attribute campaign = root.attribute("campaingGame")) {
    campaingGame = std::string_view(campaign.value()) == "1";
    // The campaign first, so that the mission index lands in the saved campaign.
    if (const std::optional<int32_t> id = number<int32_t>(root, "CampaingID")) {
      if (*id >= 1 && static_cast<std::size_t>(*id) <= MissionXML::Campaings.size())
        MissionXML::ID = *id;
      else
        platform::Log::warning("save: campaign " + std::to_string(*id) + " unknown, ignored");
    }
    if (const std::optional<int32_t> index = number<int32_t>(root, "index")) {
      const std::size_t missions = MissionXML::CampaignMissions().size();
      // -1: no mission chosen yet.
      if (*index == -1 ||
          (*index >= 0 && (missions == 0 || static_cast<std::size_t>(*index) < missions)))
        myOptions::SetcurrentMission(*index);
      else
        platform::Log::warning("save: mission " + std::to_string(*index) + " unknown, ignored");
    }
  }
  if (const std::optional<int32_t> tech = number<int32_t>(root, "UserTech")) {
    if (*tech >= 0 && *tech <= kHighestUserTech)
      userTech = *tech;
    else
      platform::Log::warning("save: technology stage " + std::to_string(*tech) + " ignored");
  }
}

void WARWorld::applySaveElement(const pugi::xml_node& element, RestoredObjects& objects) {
  const std::string_view name = element.name();
  if (name == "p") {
    ledger_.SetStateXML(element);
  } else if (isLayerElement(name)) {
    for (const pugi::xml_node& object : element.children("i")) restoreObject(object, objects);
  } else if (name == "fog") {
    fogState = element.attribute("data").value();
    SaveFields::Read(element, "revealed", savedFogRevealed_);
  } else if (name == "gglService") {
    if (const std::optional<int32_t> level = number<int32_t>(element, "level"))
      Research::setLevelInUse(*level);
    Research::RestoreFromXML(element);
  } else if (name.substr(0, kEnemyPrefix.size()) == kEnemyPrefix) {
    restoreEnemy(element);
  } else if (name == "view") {
    const std::optional<double> h = number<double>(element, "h");
    const std::optional<double> v = number<double>(element, "v");
    if (h && v) savedView_ = myPoint(*h, *v);
  }
}

// Each object goes to the layer of its kind, whichever element it was written under.
// An object counts with the soldiers saved inside it, so that no garrison grows a save past the
// cap.
void WARWorld::restoreObject(const pugi::xml_node& element, RestoredObjects& objects) {
  std::size_t count = 1;
  for (const pugi::xml_node& soldiers : element.children("soldiers"))
    for (const pugi::xml_node& soldier : soldiers.children())
      count += soldier.type() == pugi::node_element;
  if (objects.counted + count > MostSavedObjects) {
    ++objects.skipped;
    return;
  }
  objects.counted += count;
  const std::optional<int32_t> code = number<int32_t>(element, "typ");
  const std::optional<int32_t> x = number<int32_t>(element, "x");
  const std::optional<int32_t> y = number<int32_t>(element, "y");
  const std::optional<int32_t> side = number<int32_t>(element, "idc");
  const std::optional<double> health = number<double>(element, "lf");
  if (!code || !x || !y || !side || !health) {
    platform::Log::warning("save: an object without type, place, side or health skipped");
    return;
  }
  if (*code == MemoryManager::cTileWood) return;
  const pugi::xml_attribute guid = element.attribute("guid");
  const std::shared_ptr<myUnit> unit = MemoryManager::CreateUnit(
      this, *code, *x, *y, *side, guid ? std::optional<std::string>(guid.value()) : std::nullopt);
  if (!unit) {
    platform::Log::warning("save: no kind of type " + std::to_string(*code) + ", skipped");
    return;
  }
  unit->restoreFlag = true;
  unit->EventTime = number<int32_t>(element, "EventTime").value_or(0);
  unit->SetCurrentHealth(*health);
  AddObject(unit);
  unit->AddOrder(unit.get(), Order::RESTORE);
  unit->AddOrder(unit.get(), Order::LOADFROMFILE);
  if (const std::optional<int32_t> index = number<int32_t>(element, "ind"))
    unit->setItemIndex(*index);
  objects.made.push_back({unit.get(), element});
}

// Objects made after the restore must not take a saved number, neither that of an object in a
// layer nor that of a soldier inside a tower or an airship. Only where a saved unit can stand is
// looked at, so that no depth of nesting costs more than its length.
void WARWorld::keepIndexesFree(const pugi::xml_node& root) {
  for (const pugi::xml_node& layer : root.children()) {
    if (layer.type() != pugi::node_element || !isLayerElement(layer.name())) continue;
    for (const pugi::xml_node& unit : layer.children("i")) {
      keepIndexFree(unit);
      // A holder makes every element of its list a soldier.
      for (const pugi::xml_node& soldiers : unit.children("soldiers"))
        for (const pugi::xml_node& soldier : soldiers.children())
          if (soldier.type() == pugi::node_element) keepIndexFree(soldier);
    }
  }
}

void WARWorld::keepIndexFree(const pugi::xml_node& unit) {
  const std::optional<int32_t> code = number<int32_t>(unit, "typ");
  const std::optional<int32_t> index = number<int32_t>(unit, "ind");
  if (!code || !index || *index == std::numeric_limits<int32_t>::max()) return;
  if (*code == MemoryManager::cTiberium)
    rudaListIndex = std::max(rudaListIndex, *index + 1);
  else if (*index < myUnit::TreeIndexFirst)
    myUnit::ItemIndexCounter = std::max(myUnit::ItemIndexCounter, *index + 1);
}

void WARWorld::restoreEnemy(const pugi::xml_node& element) {
  const std::string_view name = element.name();
  int32_t number = 0;
  if (!parseWhole(name.substr(kEnemyPrefix.size()), number) || number < 1 ||
      static_cast<std::size_t>(number) > enemys.size()) {
    platform::Log::warning("save: " + std::string(name) + " names no opponent here, skipped");
    return;
  }
  enemys[number - 1]->RestoreAdditionalData(element);
}

void WARWorld::restoreView() {
  if (warFog_ && savedFogRevealed_) warFog_->firstRevealDone();
  savedFogRevealed_ = false;
  if (!savedView_) return;
  scrollToPosition(savedView_->x, savedView_->y);
  savedView_.reset();
}
