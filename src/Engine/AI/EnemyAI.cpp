#include "Engine/AI/EnemyAI.h"

#include "Engine/MissionRecord.h"
#include "Engine/Panel/InformPanel.h"
#include "Engine/WARWorld.h"
#include "Menu/myOptions.h"

EnemyAI::EnemyAI(int32_t side, myUnit*, int32_t aitime, std::shared_ptr<const MissionRecord> record)
    : IdCommand(side), _aitime(aitime + aistart), waitTime(_aitime * TicksPerSecond) {
  if (record) {
    InformPanel::Increase(record->getNumber("G"), InformPanel::PGold, side);
    InformPanel::Increase(record->getNumber("W"), InformPanel::PWood, side);
    InformPanel::Increase(record->getNumber("O"), InformPanel::POil, side);
  }
  const int32_t level = myOptions::userLevel();
  if (WARWorld::campaingGame && level < 0) {
    InformPanel::Increase(HandicapMoney * level, InformPanel::PGold, side);
    InformPanel::Increase(HandicapMoney * level, InformPanel::PWood, side);
    waitTime += HandicapTicks * -level;
  }
}

void EnemyAI::AddFreePlace(int32_t column, int32_t row) {
  freeplace.push_back(
      {SkirmishInfoItem::T_BUILDING, myPoint((column + 1) * 32.0, (row + 1) * 32.0)});
}
