#pragma once

#include <memory>
#include <string>

#include "Engine/GameEvents.h"
#include "Engine/Global.h"
#include "Engine/MissionRecord.h"
#include "Engine/Panel/InformPanel.h"
#include "Engine/Statics.h"
#include "Engine/WARWorld.h"
#include "Engine/myUnit.h"
#include "Menu/myOptions.h"
#include "Units/MemoryManager.h"
#include "framework/GooglePlay/Social.h"
#include "framework/SocketCommandSink.h"
#include "platform/Juggler.h"
#include "platform/ScrollContainer.h"
#include "platform/Stage.h"

// A map object with the traits the end rules read: side, code, building or war unit, ready.
class RuleUnit : public myUnit {
 public:
  enum class Kind { Building, WarUnit, Other };

  RuleUnit(int32_t code, int32_t side, Kind kind)
      : myUnit(0, 0, 0, 0, 10, 10, side), code_(code), kind_(kind) {}

  int32_t toString() const override { return code_; }
  bool isBuilding() const override { return kind_ == Kind::Building; }
  bool isWarUnit() const override { return kind_ == Kind::WarUnit; }
  int32_t GetLayer() const override { return 1; }

 private:
  int32_t code_;
  Kind kind_;
};

// A world on a stage with a mission record of one game type; objects die through their layer,
// the way every death reaches the bookkeeping. It sets every static back as it starts and ends.
class EndRulesWorld {
 public:
  explicit EndRulesWorld(int32_t gameType, const std::string& guid = "board") {
    Statics::ResetAll();
    Global::Scale = 1;
    auto record = std::make_shared<MissionRecord>();
    record->set("Name", "hummission2");
    record->set("GameType", gameType);
    if (!guid.empty()) record->set("guid", guid);
    WARWorld::setOptionsMap(record);
    world = std::make_shared<WARWorld>(0, 0, container, false, juggler);
    world->setEvents(&events);
    // Orders leave through the socket, as in the game, so that a test can read what it got.
    world->setCommandSink(&SocketCommandSink::shared());
    container->addChild(world);
    stage.addChild(container);
  }
  ~EndRulesWorld() {
    world->Dispose();
    Statics::ResetAll();
  }
  EndRulesWorld(const EndRulesWorld&) = delete;
  EndRulesWorld& operator=(const EndRulesWorld&) = delete;

  RuleUnit* add(int32_t side, RuleUnit::Kind kind, int32_t code = 0x01100007, bool ready = true,
                const std::string& id = {}) {
    auto unit = std::make_shared<RuleUnit>(code, side, kind);
    unit->ID = id;
    world->AddObject(unit);
    if (ready) unit->setM_ready(true);
    return unit.get();
  }
  static void kill(myUnit* unit) { unit->setDead(true); }

  // "won", "lost" or "none", by the banner the world put up.
  std::string ending() const {
    for (myUnit* unit : world->unitList) {
      if (unit->ID == "Mission complete") return "won";
      if (unit->ID == "Mission failed") return "lost";
    }
    return "none";
  }
  int banners() const {
    int count = 0;
    for (myUnit* unit : world->unitList)
      if (unit->ID == "Mission complete" || unit->ID == "Mission failed") ++count;
    return count;
  }
  static double points() { return InformPanel::GetResource(1, InformPanel::PPoints); }

  // The account hears of the mission's end as in a running game.
  GameEvents& events = GameEvents::shared();
  platform::Juggler juggler;
  platform::Stage stage{1280, 720};
  std::shared_ptr<platform::ScrollContainer> container =
      std::make_shared<platform::ScrollContainer>(1280, 720);
  std::shared_ptr<WARWorld> world;
};
